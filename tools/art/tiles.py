"""The map tileset (assets/maps/tiles/): floors, ground, marked cells and walls, one SVG per tile, and the
Tiled tileset file Kestrelmoor.tsj that lists them with their class and properties.

A cell is 0.9 world units and TILE pixels. Floors tile seamlessly (no outline on their edges). Walls come
in 16 shapes by which of their four neighbours are walls too: wall_id(n, e, s, w) gives the local id, so
a map generator paints rooms whose walls show their edges, corners and (where the floor lies south) a
brick front face.
"""
import json
import math
import os

from style import Svg, base, dark, light, star_points, write

TILE = 64
FOLDER = "maps/tiles/"
TILESET = "Kestrelmoor.tsj"
FRONT = 18  # height of a wall's brick face when the cell below it is open
WALL_FIRST = 10
N, E, S, W = 1, 2, 4, 8


def wall_id(n, e, s, w):
    """Local tile id of the wall whose north, east, south and west neighbours are (True) or are not walls."""
    return WALL_FIRST + (N if n else 0) + (E if e else 0) + (S if s else 0) + (W if w else 0)


# --- floors ---------------------------------------------------------------------------------------


def planks(s, mat, vertical=False):
    s.rect(0, 0, TILE, TILE, fill=base(mat))
    rows = 4
    h = TILE // rows
    for i in range(rows):
        y = i * h
        shade = light(mat) if i % 2 == 0 else base(mat)
        if vertical:
            s.rect(y, 0, h, TILE, fill=shade, opacity=0.5)
            s.line(y + 0.5, 0, y + 0.5, TILE, stroke=dark(mat), stroke_width=1.5)
        else:
            s.rect(0, y, TILE, h, fill=shade, opacity=0.5)
            s.line(0, y + 0.5, TILE, y + 0.5, stroke=dark(mat), stroke_width=1.5)
            seam = (i * 23 + 11) % TILE
            s.line(seam, y, seam, y + h, stroke=dark(mat), stroke_width=1.5)
            s.ellipse((seam + 30) % (TILE - 8) + 4, y + h / 2, 2.5, 1.5, fill=dark(mat), opacity=0.5)


def floor_room():
    s = Svg(TILE, TILE)
    planks(s, "plank")
    return s


def floor_tiles():
    s = Svg(TILE, TILE)
    s.rect(0, 0, TILE, TILE, fill=base("rug"))
    q = TILE // 2
    for i in range(2):
        for j in range(2):
            mat = "rug" if (i + j) % 2 == 0 else "paper"
            fill = base(mat) if mat == "rug" else dark(mat)
            s.rect(j * q + 1, i * q + 1, q - 2, q - 2, 3, fill=fill)
            s.rect(j * q + 3, i * q + 3, q - 6, 4, 2, fill="#ffffff", opacity=0.1)
    return s


def grass(s):
    s.rect(0, 0, TILE, TILE, fill=base("grass"))
    for x, y, r in ((14, 16, 9), (44, 40, 11), (20, 50, 6), (50, 12, 5)):
        s.circle(x, y, r, fill=light("grass"), opacity=0.18)
    for x, y in ((12, 22), (38, 14), (48, 48), (22, 44), (56, 28)):
        s.path(f"M{x},{y} l-3,-6 M{x},{y} l0,-7 M{x},{y} l3,-6", fill="none", stroke=dark("grass"),
               stroke_width=1.5, stroke_linecap="round", opacity=0.8)


def ground():
    s = Svg(TILE, TILE)
    grass(s)
    return s


def dirt_path():
    s = Svg(TILE, TILE)
    s.rect(0, 0, TILE, TILE, fill=base("dirt"))
    for x, y, rx, ry in ((16, 18, 6, 3), (44, 30, 5, 2.5), (26, 48, 7, 3), (54, 54, 3, 2)):
        s.ellipse(x, y, rx, ry, fill=light("dirt"), opacity=0.5)
        s.ellipse(x, y + 1.5, rx, ry * 0.5, fill=dark("dirt"), opacity=0.35)
    return s


def corridor():
    s = Svg(TILE, TILE)
    s.rect(0, 0, TILE, TILE, fill=dark("flag"))
    for row, (y, h) in enumerate(((0, 32), (32, 32))):
        xs = (0, 40) if row == 0 else (-12, 20, 52)
        for i, x in enumerate(xs):
            w = 40 if row == 0 and i == 0 else 32
            if row == 0 and i == 1:
                w = 24
            s.rect(x + 1.5, y + 1.5, w - 3, h - 3, 4, fill=s.vgrad(light("flag"), base("flag")))
    return s


def doorway():
    s = Svg(TILE, TILE)
    planks(s, "wood", vertical=True)
    s.rect(0, 24, TILE, 16, fill=s.vgrad(light("stone"), base("stone")))
    s.line(0, 24, TILE, 24, stroke=dark("stone"), stroke_width=2)
    s.line(0, 40, TILE, 40, stroke=dark("stone"), stroke_width=2)
    s.rect(0, 26, TILE, 3, fill="#ffffff", opacity=0.25)
    return s


def spawn():
    s = Svg(TILE, TILE)
    grass(s)
    s.glow(32, 32, 30, light("ghost"), 0.45)
    s.circle(32, 32, 21, fill="none", stroke=light("ghost"), stroke_width=3, stroke_dasharray="7 5")
    for d in ("M32,17 L27,24 L37,24 Z", "M32,47 L27,40 L37,40 Z", "M17,32 L24,27 L24,37 Z",
              "M47,32 L40,27 L40,37 Z"):
        s.path(d, fill=light("ghost"), stroke=dark("ghost"), stroke_width=1.5)
    s.circle(32, 32, 4, fill=light("ghost"))
    return s


def heal_cell():
    s = Svg(TILE, TILE)
    s.rect(0, 0, TILE, TILE, fill=dark("flag"))
    s.rect(2, 2, 60, 60, 6, fill=s.vgrad(base("flag"), dark("flag")))
    s.glow(32, 32, 30, base("ghost"), 0.5)
    s.circle(32, 32, 22, fill="none", stroke=base("ghost"), stroke_width=2, opacity=0.8)
    s.path("M26,16 L38,16 L38,26 L48,26 L48,38 L38,38 L38,48 L26,48 L26,38 L16,38 L16,26 L26,26 Z",
           fill=s.vgrad(light("ghost"), base("ghost")), stroke=dark("ghost"), stroke_width=2)
    return s


def trap():
    # An iron spike plate bolted over the ground, its spikes lit from the upper left.
    s = Svg(TILE, TILE)
    s.block(4, 4, 56, 56, 6, "metal", shadow=3)
    s.rect(9, 9, 46, 46, 4, fill=dark("metal"), opacity=0.55)
    for cx, cy in ((10, 10), (54, 10), (10, 54), (54, 54)):
        s.circle(cx, cy, 2.5, fill=light("metal"), stroke=dark("metal"), stroke_width=1)
    for row in range(3):
        for col in range(3):
            x, y = 17 + col * 15, 17 + row * 15
            s.path(f"M{x - 6},{y + 5} L{x},{y - 7} L{x + 6},{y + 5} Z", fill=s.vgrad(light("metal"), base("metal")),
                   stroke=dark("metal"), stroke_width=1.5, stroke_linejoin="round")
            s.path(f"M{x - 2},{y + 3} L{x},{y - 4}", fill="none", stroke="#ffffff", stroke_width=1.2, opacity=0.5)
            s.circle(x, y - 6, 1.3, fill=base("red"), opacity=0.7)
    return s


def water():
    s = Svg(TILE, TILE)
    s.rect(0, 0, TILE, TILE, fill=dark("blue"))
    s.rect(0, 0, TILE, TILE, fill=base("night"), opacity=0.45)
    for x, y in ((10, 14), (38, 26), (18, 44), (46, 54)):
        s.path(f"M{x},{y} q5,-4 10,0 q5,4 10,0", fill="none", stroke=light("ice"), stroke_width=2,
               opacity=0.45, stroke_linecap="round")
    return s


# --- walls ----------------------------------------------------------------------------------------


def corner_path(x0, y0, x1, y1, radii):
    """A rectangle with its own radius per corner (top-left, top-right, bottom-right, bottom-left)."""
    tl, tr, br, bl = radii
    return (f"M{x0 + tl},{y0} L{x1 - tr},{y0} Q{x1},{y0} {x1},{y0 + tr} L{x1},{y1 - br} "
            f"Q{x1},{y1} {x1 - br},{y1} L{x0 + bl},{y1} Q{x0},{y1} {x0},{y1 - bl} L{x0},{y0 + tl} "
            f"Q{x0},{y0} {x0 + tl},{y0} Z")


def wall(mask):
    n, e, sth, w = (bool(mask & b) for b in (N, E, S, W))
    s = Svg(TILE, TILE)
    out = 6  # a closed side runs past the tile, so its outline falls outside the picture
    x0 = -out if w else 1
    x1 = TILE + out if e else TILE - 1
    y0 = -out if n else 1
    y1 = TILE + out if sth else TILE - FRONT
    r = 7

    def rad(a, b):
        return 0 if (a or b) else r

    if not sth:
        # the brick face under the wall's top, seen from the room below
        fx0, fx1 = (-out if w else 1), (TILE + out if e else TILE - 1)
        s.path(corner_path(fx0, y1 - 4, fx1, TILE - 1, (0, 0, rad(e, False), rad(w, False))),
               fill=s.vgrad(light("brick"), base("brick")), stroke=dark("ink"), stroke_width=2)
        for row, yy in enumerate((TILE - FRONT + 5, TILE - FRONT + 11)):
            s.line(max(fx0, 0), yy, min(fx1, TILE), yy, stroke=dark("brick"), stroke_width=1.5)
            for bx in range(4 + row * 8, TILE, 16):
                s.line(bx, yy, bx, yy + 6, stroke=dark("brick"), stroke_width=1.5)
    top = corner_path(x0, y0, x1, y1, (rad(n, w), rad(n, e), rad(sth, e), rad(sth, w)))
    s.path(top, fill=base("wall"), stroke=dark("ink"), stroke_width=2)
    # bevels on the open sides: light from the north-west, shade to the south-east
    if not n:
        s.line(max(x0, 0) + (r if not w else 0), 4, min(x1, TILE) - (r if not e else 0), 4,
               stroke=light("wall"), stroke_width=3, stroke_linecap="round")
    if not w:
        s.line(4, max(y0, 0) + (r if not n else 0), 4, min(y1, TILE) - (r if not sth else 0),
               stroke=light("wall"), stroke_width=3, stroke_linecap="round", opacity=0.7)
    if not e:
        s.line(TILE - 4, max(y0, 0) + (r if not n else 0), TILE - 4, min(y1, TILE) - (r if not sth else 0),
               stroke=dark("wall"), stroke_width=3, stroke_linecap="round")
    if not sth:
        s.line(max(x0, 0) + (r if not w else 0), y1 - 3, min(x1, TILE) - (r if not e else 0), y1 - 3,
               stroke=dark("wall"), stroke_width=3, stroke_linecap="round")
    # a few stones on the wall's top, kept off the edges so neighbours join without a seam
    for cx, cy in ((20, 18), (44, 30), (26, 40)):
        if cy < y1 - 8:
            s.ellipse(cx, cy, 5, 3, fill=light("wall"), opacity=0.25)
    return s


# --- decor (a "Decor" layer over the ground: drawn, never walls) ------------------------------------

DECOR_FIRST = WALL_FIRST + 16


def d_bush(s):
    for x, y, r in ((22, 36, 14), (42, 34, 15), (32, 24, 13)):
        s.disc(x, y, r, "grass", shadow=3)
    for x, y in ((24, 30), (40, 28), (34, 40)):
        s.circle(x, y, 2.2, fill=base("red"))


def d_tree(s):
    s.ellipse(32, 54, 18, 6, fill=dark("ink"), opacity=0.35)
    s.rect(28, 36, 8, 18, 3, fill=s.shade("wood"), stroke=dark("wood"), stroke_width=2)
    s.disc(32, 26, 22, "grass", shadow=0)
    s.circle(25, 19, 8, fill=light("grass"), opacity=0.35)


def d_pumpkin(s):
    s.glow(32, 36, 26, light("fire"), 0.35)
    s.ellipse(32, 50, 20, 5, fill=dark("ink"), opacity=0.35)
    s.ellipse(32, 38, 20, 15, fill=s.shade("orange"), stroke=dark("orange"), stroke_width=2)
    for x in (24, 40):
        s.path(f"M{x},25 Q{x - 4 if x < 32 else x + 4},38 {x},51", fill="none", stroke=dark("orange"), stroke_width=1.5)
    s.rect(30, 18, 5, 8, 2, fill=base("green"), stroke=dark("green"), stroke_width=1.5)
    s.poly([(22, 35), (27, 31), (28, 37)], fill=light("gold"))
    s.poly([(42, 35), (37, 31), (36, 37)], fill=light("gold"))
    s.path("M23,42 L27,45 L30,42 L34,45 L37,42 L41,45 Q32,50 23,42 Z", fill=light("gold"))


def d_grave(s):
    s.ellipse(32, 52, 18, 6, fill=dark("ink"), opacity=0.4)
    s.shape("M20,52 L20,24 Q20,12 32,12 Q44,12 44,24 L44,52 Z", "stone", shadow=0)
    s.path("M32,20 L32,36 M26,26 L38,26", stroke=dark("stone"), stroke_width=3, stroke_linecap="round")
    s.path("M18,52 q4,-4 8,0 M38,52 q4,-4 8,0", fill="none", stroke=base("grass"), stroke_width=3)


def d_lamp(s):
    s.glow(32, 16, 30, light("gold"), 0.5)
    s.ellipse(32, 56, 10, 3, fill=dark("ink"), opacity=0.4)
    s.rect(30, 20, 4, 36, 2, fill=s.shade("ink"), stroke=dark("ink"), stroke_width=1.5)
    s.block(24, 8, 16, 16, 3, "gold", shadow=0)
    s.rect(27, 11, 10, 10, 2, fill=light("fire"))


def d_hay(s):
    s.block(10, 20, 44, 30, 6, "gold")
    for x in (20, 32, 44):
        s.line(x, 22, x - 3, 48, stroke=dark("gold"), stroke_width=1.5)
    s.rect(10, 32, 44, 4, fill=base("brick"))


def d_flowers(s):
    for x, y, c in ((16, 20, "violet"), (40, 16, "gold"), (28, 38, "red"), (48, 44, "white"), (14, 48, "gold")):
        s.line(x, y + 3, x, y + 10, stroke=dark("grass"), stroke_width=2)
        for a in range(0, 360, 72):
            t = math.radians(a)
            s.circle(x + 4 * math.cos(t), y + 4 * math.sin(t), 3, fill=light(c), stroke=dark(c), stroke_width=1)
        s.circle(x, y, 2, fill=light("gold"))


def fence(s, vertical):
    def rails():
        s.rect(0, 24, 64, 5, 2, fill=s.shade("wood"), stroke=dark("wood"), stroke_width=1.5)
        s.rect(0, 38, 64, 5, 2, fill=s.shade("wood"), stroke=dark("wood"), stroke_width=1.5)
        for x in (10, 46):
            s.block(x, 14, 8, 36, 2, "wood", shadow=2, highlight=False)
    if vertical:
        s.group("rotate(90 32 32)", rails)
    else:
        rails()


def d_barrel(s):
    s.ellipse(32, 54, 16, 5, fill=dark("ink"), opacity=0.4)
    s.block(18, 14, 28, 40, 10, "wood", shadow=0)
    for y in (22, 44):
        s.rect(18, y, 28, 4, fill=s.shade("metal"), stroke=dark("metal"), stroke_width=1)
    s.ellipse(32, 16, 12, 4, fill=dark("wood"))


def d_crate(s):
    s.block(14, 14, 36, 36, 3, "wood")
    s.path("M16,16 L48,48 M48,16 L16,48", stroke=dark("wood"), stroke_width=3)
    s.rect(14, 14, 36, 36, 3, fill="none", stroke=dark("wood"), stroke_width=4)


def d_rug(s):
    s.ellipse(32, 32, 30, 24, fill=s.shade("rug"), stroke=dark("rug"), stroke_width=2)
    s.ellipse(32, 32, 22, 16, fill="none", stroke=light("gold"), stroke_width=2, stroke_dasharray="4 3")
    s.poly(star_points(32, 32, 8, 3.5), fill=light("gold"))


def d_table(s):
    s.glow(32, 28, 22, light("gold"), 0.4)
    s.ellipse(32, 40, 22, 14, fill=dark("ink"), opacity=0.35)
    s.ellipse(32, 36, 22, 14, fill=s.shade("wood"), stroke=dark("wood"), stroke_width=2)
    s.rect(30, 24, 4, 10, 1, fill=light("white"), stroke=dark("white"), stroke_width=1)
    s.path("M32,17 Q35,21 32,24 Q29,21 32,17 Z", fill=light("fire"))


def d_mushrooms(s):
    for x, y, r, c in ((20, 40, 9, "violet"), (38, 30, 11, "red"), (46, 46, 7, "violet")):
        s.rect(x - 2.5, y, 5, r, 2, fill=s.shade("white"), stroke=dark("white"), stroke_width=1)
        s.path(f"M{x - r},{y + 2} Q{x},{y - r * 1.2} {x + r},{y + 2} Z", fill=s.shade(c), stroke=dark(c),
               stroke_width=1.5)
        s.circle(x - r * 0.3, y - r * 0.3, 1.6, fill=light("ghost"))


DECOR = [  # name, drawing, blocks movement (a hint for map makers: paint a wall cell under it too)
    ("bush", d_bush, True, "a round berry bush"), ("tree", d_tree, True, "a small tree"),
    ("pumpkin", d_pumpkin, False, "a glowing carved pumpkin"), ("grave", d_grave, True, "a gravestone"),
    ("lamp", d_lamp, False, "a lit lamp post"), ("hay", d_hay, True, "a hay bale"),
    ("flowers", d_flowers, False, "a patch of flowers"), ("fence_h", lambda s: fence(s, False), True,
                                                          "a fence across the cell"),
    ("fence_v", lambda s: fence(s, True), True, "a fence along the cell"), ("barrel", d_barrel, True, "a barrel"),
    ("crate", d_crate, True, "a crate"), ("rug", d_rug, False, "a round rug for a room floor"),
    ("table", d_table, True, "a round table with a candle"), ("mushrooms", d_mushrooms, False, "spooky mushrooms"),
]


def decor(fn):
    s = Svg(TILE, TILE)
    fn(s)
    return s


# --- the tileset ---------------------------------------------------------------------------------

# local id, file, class, properties, what it is for
FLOORS = [
    (0, "floor_room", "Floor", {"kind": "room"}, "wooden planks", "floor of a room"),
    (1, "floor_tiles", "Floor", {"kind": "room"}, "red and cream tiles", "floor of a kitchen or bath room"),
    (2, "ground", "Ground", {"kind": "outdoor"}, "night grass with tufts", "outdoor ground around the house"),
    (3, "corridor", "Floor", {"kind": "corridor"}, "grey stone flags", "corridors and halls between rooms"),
    (4, "doorway", "Door", {"kind": "door"}, "planks with a stone sill", "floor under a door"),
    (5, "spawn", "Spawn", {"kind": "spawn"}, "grass with a dashed green ring and four arrows",
     "where players or hunters appear"),
    (6, "heal_cell", "HealCell", {"kind": "heal"}, "stone with a glowing green cross", "a hunter heal-cell floor"),
    (7, "trap", "Trap", {"kind": "trap"}, "iron plate of nine spikes",
     "the \"Trap\" layer, hidden until a trap building shows it; also marks blocked cells in the never-drawn WallDynamic layer"),
    (8, "water", "Water", {"kind": "water"}, "dark rippled water", "ponds; the water tile of a click test"),
    (9, "dirt_path", "Ground", {"kind": "outdoor"}, "trodden dirt with pebbles", "outdoor paths"),
]
MAKERS = {
    "floor_room": floor_room, "floor_tiles": floor_tiles, "ground": ground, "corridor": corridor,
    "doorway": doorway, "spawn": spawn, "heal_cell": heal_cell, "trap": trap, "water": water,
    "dirt_path": dirt_path,
}


def wall_name(mask):
    sides = "".join(c for c, b in (("n", N), ("e", E), ("s", S), ("w", W)) if mask & b)
    return "wall_" + (sides or "solo")


def tileset_entries():
    entries = []
    for lid, name, cls, props, _, _ in FLOORS:
        entries.append((lid, name, cls, props))
    for mask in range(16):
        entries.append((WALL_FIRST + mask, wall_name(mask), "Wall", {"kind": "wall", "mask": mask}))
    for i, (name, _, blocks, _) in enumerate(DECOR):
        entries.append((DECOR_FIRST + i, "decor_" + name, "Decor", {"kind": "decor", "blocks": blocks}))
    return entries


def prop_list(props):
    out = []
    for k, v in props.items():
        t = "int" if isinstance(v, int) and not isinstance(v, bool) else "bool" if isinstance(v, bool) else "string"
        out.append({"name": k, "type": t, "value": v})
    return out


WALL_LOOK = ("purple-grey wall top, 2 px dark outline and a bevel on each open side, rounded outer "
             "corners, a brick face along the bottom when the south side is open")


def write_readme(path):
    lines = [
        "# Map tiles",
        "",
        "Generated by `python3 tools/art/make_all.py` (tools/art/tiles.py); do not edit by hand.",
        "",
        f"`Kestrelmoor.tsj` is the one tileset of every map: reference it from a map as",
        f'`{{"firstgid": 1, "source": "tiles/{TILESET}"}}` (maps live in `assets/maps/`). Maps use',
        f"`tilewidth` and `tileheight` {TILE}: one cell (0.9 world units) is {TILE} px, so tiles are drawn",
        "about one screen pixel per art pixel. Global id = firstgid + local id.",
        "",
        "Every tile has a class and a `kind` property (`room`, `corridor`, `outdoor`, `door`, `spawn`, `heal`,",
        "`trap`, `water`, `wall`); walls also carry their `mask`.",
        "",
        "| id | file | class | look | use |",
        "|---:|---|---|---|---|",
    ]
    for lid, name, cls, _, look, use in FLOORS:
        lines.append(f"| {lid} | {name}.svg | {cls} | {look} | {use} |")
    lines.append(f"| {WALL_FIRST}-{WALL_FIRST + 15} | wall_*.svg | Wall | {WALL_LOOK} | "
                 "walls of the \"Wall\" layer (and of \"WallStatic\" / \"WallDynamic\") |")
    lines += [
        "",
        "## Walls",
        "",
        f"A wall cell's local id is {WALL_FIRST} + mask, where the mask adds N=1, E=2, S=4, W=8 for each",
        "neighbour (north = up on the map) that is a wall too. From Python: `sys.path.insert(0, 'tools/art')`,",
        "`import tiles`, `tiles.wall_id(n, e, s, w)`. Paint doors into the wall line with the `doorway` tile on",
        "the Ground layer and leave the Wall layer empty there, so the door cell is free for paths.",
        "",
        "| mask | file | neighbours that are walls |",
        "|---:|---|---|",
    ]
    for mask in range(16):
        sides = ", ".join(n for n, b in (("north", N), ("east", E), ("south", S), ("west", W)) if mask & b)
        lines.append(f"| {mask} | {wall_name(mask)}.svg | {sides or 'none (a post)'} |")
    lines += [
        "",
        "## Decor",
        "",
        "Decor tiles have transparent surroundings: paint them on a tile layer named \"Decor\" above \"Ground\".",
        "That layer is only drawn; where a piece should stop walkers (`blocks` true), also paint a wall there on",
        "the path-finding layers.",
        "",
        "| id | file | look | blocks |",
        "|---:|---|---|---|",
    ]
    for i, (name, _, blocks, look) in enumerate(DECOR):
        lines.append(f"| {DECOR_FIRST + i} | decor_{name}.svg | {look} | {'yes' if blocks else 'no'} |")
    lines += [
        "",
        "A layout can be previewed as a picture: `python3 tools/art/preview.py --room OUT.png`",
        "(a sample house; edit `room()` there to try another).",
        "",
    ]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def make(root, written):
    for _, name, *_ in FLOORS:
        write(root, FOLDER + name + ".svg", MAKERS[name](), written=written)
    for mask in range(16):
        write(root, FOLDER + wall_name(mask) + ".svg", wall(mask), written=written)
    for name, fn, _, _ in DECOR:
        write(root, FOLDER + "decor_" + name + ".svg", decor(fn), written=written)
    tiles = []
    for lid, name, cls, props in tileset_entries():
        tiles.append({"id": lid, "image": name + ".svg", "imagewidth": TILE, "imageheight": TILE, "type": cls,
                      "properties": prop_list(props)})
    doc = {
        "type": "tileset", "version": "1.10", "tiledversion": "1.10.2", "name": "Kestrelmoor",
        "tilewidth": TILE, "tileheight": TILE, "tilecount": len(tiles), "columns": 0, "margin": 0, "spacing": 0,
        "grid": {"orientation": "orthogonal", "width": 1, "height": 1}, "tiles": tiles,
    }
    write_readme(os.path.join(root, FOLDER, "README.md"))
    path = os.path.join(root, FOLDER, TILESET)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    written.append(path)
