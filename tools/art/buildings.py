"""Buildings on build spots (assets/sprites/TileImage/): beds, doors, towers (base, turning head, bullet),
power generators and gold mines by level, the skill buildings, spot floors, the tomb and the dismantle icon;
the placeable store items (assets/sprites/Item/).

Every picture is one cell (CELL px, drawn 0.9 world units wide through its pixelsPerUnit); turning parts
(tower heads, bullets, throwers) point up. Levels of one building grow: more detail, warmer material, and a
level pip in the lower right corner.
"""
import math

from style import Svg, base, dark, light, star_points, write

CELL = 64
PPU = CELL / 0.9
TILE_FOLDER = "sprites/TileImage/"
ITEM_FOLDER = "sprites/Item/"


def material(k, n):
    """The frame material of level k of n: rough planks, wood, iron, then gold."""
    f = (k - 1) / max(1, n - 1)
    return "plank" if f < 0.2 else "wood" if f < 0.45 else "metal" if f < 0.75 else "gold"


def accent(k, n):
    """The cloth / light colour of level k of n, from plain to royal."""
    ramp = ["grey", "blue", "green", "orange", "red", "violet", "gold"]
    return ramp[min(len(ramp) - 1, (k - 1) * len(ramp) // max(1, n))]


def pips(s, k, bottom=CELL - 2):
    """The level pip: k small gold dots on a dark tag (two rows above five) ending at `bottom`."""
    rows = [min(k, 5), max(0, k - 5)]
    width = 5 * rows[0] + 3
    h = 8 if rows[1] == 0 else 13
    x0, y0 = CELL - width - 2, bottom - h
    s.rect(x0, y0, width, h, 3, fill=dark("ink"), opacity=0.85)
    for r, count in enumerate(rows):
        for i in range(count):
            s.circle(x0 + 4 + i * 5, y0 + 4 + r * 5, 1.8, fill=light("gold"))


def spot_shadow(s, inset=6):
    s.rect(inset, inset + 3, CELL - 2 * inset, CELL - 2 * inset, 8, fill=dark("ink"), opacity=0.3)


# --- beds ---------------------------------------------------------------------------------------


def bed(k, n=8):
    s = Svg(CELL, CELL)
    frame, cloth = material(k, n).replace("metal", "brick"), accent(k, n)  # beds stay warm
    spot_shadow(s, 8)
    if k >= 5:  # canopy posts at the four corners
        for x, y in ((10, 6), (54, 6), (10, 58), (54, 58)):
            s.circle(x, y, 4, fill=s.shade(frame), stroke=dark(frame), stroke_width=2)
    if k == 1:  # a humble cot: rough planks and a patched blanket
        cloth = "dirt"
    s.block(12, 6, 40, 54, 6, frame)  # bed frame
    if k >= 3:  # headboard
        s.block(10, 4, 44, 9, 4, frame, shadow=0)
    s.rect(15, 12, 34, 44, 4, fill=s.shade("white"), stroke=dark("white"), stroke_width=1.5)
    s.block(18, 14, 28, 11, 5, "white", shadow=1)  # pillow
    s.shape("M15,30 L49,30 L49,52 Q49,56 45,56 L19,56 Q15,56 15,52 Z", cloth, shadow=0)  # quilt
    s.path("M15,31 L49,31", stroke=light(cloth), stroke_width=3, opacity=0.8)  # folded edge
    if k == 1:
        for x, y in ((22, 38), (38, 46)):
            s.rect(x, y, 8, 7, 1, fill=light("dirt"), stroke=dark("dirt"), stroke_width=1)
    if k >= 4:  # a quilt pattern
        for x in (24, 32, 40):
            s.line(x, 34, x, 54, stroke=dark(cloth), stroke_width=1, opacity=0.5)
    if k >= 6:
        s.poly(star_points(32, 43, 6, 2.6), fill=light("gold"), stroke=dark("gold"), stroke_width=1)
    if k >= 8:
        s.glow(32, 32, 30, light("gold"), 0.3)
    pips(s, k)
    return s


def tomb():
    s = Svg(CELL, CELL)
    s.ellipse(32, 50, 22, 9, fill=dark("dirt"), opacity=0.7)
    s.ellipse(32, 48, 18, 6, fill=base("dirt"))
    s.shape("M18,50 L18,22 Q18,8 32,8 Q46,8 46,22 L46,50 Z", "stone", shadow=3)
    s.path("M32,17 L32,36 M25,24 L39,24", fill="none", stroke=dark("stone"), stroke_width=3,
           stroke_linecap="round")
    s.path("M22,42 q4,-3 8,0 M36,44 q3,-2 6,0", fill="none", stroke=base("ghost"), stroke_width=2, opacity=0.7)
    s.glow(32, 30, 28, light("ghost"), 0.18)
    return s


# --- doors ---------------------------------------------------------------------------------------


def door(k, n=8):
    """The door slab across its doorway (it slides aside to open, so the wall beside it holds no posts)."""
    s = Svg(CELL, CELL)
    mat = material(k, n)
    slab = "plank" if k <= 2 else "wood"
    s.block(1, 18, 62, 28, 3, slab)
    for x in range(9, 62, 8):
        s.line(x, 20, x, 44, stroke=dark(slab), stroke_width=1.2, opacity=0.7)
    bands = min(3, (k + 1) // 2)
    if k >= 2:
        ys = {1: [32], 2: [25, 39], 3: [23, 32, 41]}[bands]
        band = "metal" if k < 7 else "gold"
        for y in ys:
            s.rect(1, y - 2, 62, 4, 1, fill=s.shade(band), stroke=dark(band), stroke_width=1)
            if k >= 4:
                for x in (6, 32, 58):
                    s.circle(x, y, 1.5, fill=light(band))
    if k >= 5:  # a heavy lock
        s.block(27, 25, 10, 14, 2, mat if mat != "plank" else "metal", shadow=1)
        s.circle(32, 31, 1.8, fill=dark("ink"))
    if k >= 8:
        s.glow(32, 32, 28, light("blue"), 0.35)
    pips(s, k, 52)
    return s


# --- towers -------------------------------------------------------------------------------------


def tower_base(k, n=10):
    s = Svg(CELL, CELL)
    mat = "wood" if k <= 2 else "stone" if k <= 5 else "metal" if k <= 8 else "gold"
    spot_shadow(s, 7)
    if k <= 2:
        s.block(8, 8, 48, 48, 6, mat)
        for y in (20, 32, 44):
            s.line(11, y, 53, y, stroke=dark(mat), stroke_width=1.2)
    else:
        sides = 8
        pts = [(32 + 26 * math.cos(math.radians(22.5 + i * 45)), 32 + 26 * math.sin(math.radians(22.5 + i * 45)))
               for i in range(sides)]
        s.shape("M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in pts) + " Z", mat, shadow=3)
        s.circle(32, 32, 18, fill=dark(mat), opacity=0.35)
        for i in range(sides):
            a = math.radians(22.5 + i * 45)
            s.circle(32 + 22 * math.cos(a), 32 + 22 * math.sin(a), 1.8, fill=light(mat))
    if k >= 3:  # the ring the head turns on, coloured by level
        s.circle(32, 32, 15, fill="none", stroke=base(accent(k, n)), stroke_width=3)
    if k >= 7:
        s.circle(32, 32, 20, fill="none", stroke=light("gold"), stroke_width=1.5, opacity=0.7)
    pips(s, k)
    return s


def tower_head(k, n=10):
    """The turning head, barrels pointing up."""
    s = Svg(CELL, CELL)
    body = "wood" if k <= 2 else "metal" if k <= 6 else "gold" if k <= 8 else "violet"
    barrel = "metal" if k <= 8 else "gold"
    barrels = 1 if k <= 3 else 2 if k <= 6 else 3
    xs = {1: [32], 2: [26, 38], 3: [22, 32, 42]}[barrels]
    length = 18 + k
    for x in xs:
        w = 7 if barrels < 3 else 6
        s.block(x - w / 2, 28 - length, w, length + 4, 2, barrel, shadow=2, highlight=False)
        s.rect(x - w / 2 - 1, 28 - length, w + 2, 4, 1, fill=dark(barrel))
    if k <= 2:  # a crossbow's limbs
        s.path("M12,30 Q32,18 52,30", fill="none", stroke=dark("wood"), stroke_width=5, stroke_linecap="round")
        s.path("M12,30 Q32,18 52,30", fill="none", stroke=light("wood"), stroke_width=2, stroke_linecap="round")
    s.disc(32, 36, 13 + k * 0.4, body)
    if k >= 5:
        s.circle(32, 36, 5, fill=light(accent(k, n)), stroke=dark(accent(k, n)), stroke_width=1.5)
    if k >= 9:
        s.glow(32, 36, 16, light("violet"), 0.6)
    return s


def bullet(k, n=10):
    """A tower's shot, 24 px, pointing up."""
    s = Svg(24, 24)
    if k <= 3:  # a bolt
        s.path("M12,2 L15,8 L13,8 L13,21 L11,21 L11,8 L9,8 Z", fill=light("metal"), stroke=dark("metal"),
               stroke_width=1.5, stroke_linejoin="round")
        s.path("M11,18 L8,22 M13,18 L16,22", stroke=base("red"), stroke_width=2)
    else:
        color = "gold" if k <= 6 else "fire" if k <= 8 else "violet"
        s.glow(12, 12, 12, light(color), 0.6)
        s.ellipse(12, 13, 5, 8, fill=s.shade(color), stroke=dark(color), stroke_width=1.5)
        s.ellipse(11, 9, 2, 3, fill="#ffffff", opacity=0.7)
    return s


# --- power and gold ------------------------------------------------------------------------------


def power(k, n=8):
    s = Svg(CELL, CELL)
    mat = material(k, n)
    spot_shadow(s, 8)
    s.block(10, 18, 44, 38, 6, mat)
    s.rect(16, 40, 32, 10, 3, fill=dark("ink"), opacity=0.6)
    for i in range(min(5, k)):
        s.rect(18 + i * 6, 42, 4, 6, 1, fill=light("green") if i < k else dark("green"))
    coils = 1 if k <= 3 else 2 if k <= 6 else 3
    for i, x in enumerate({1: [32], 2: [24, 40], 3: [20, 32, 44]}[coils]):
        s.rect(x - 3, 6, 6, 16, 2, fill=s.shade("metal"), stroke=dark("metal"), stroke_width=1.5)
        for y in (10, 14, 18):
            s.line(x - 4, y, x + 4, y, stroke=base("orange"), stroke_width=1.5)
        s.circle(x, 6, 4, fill=light("gold"), stroke=dark("gold"), stroke_width=1.5)
        s.glow(x, 6, 8 + k, light("gold"), 0.5)
    s.path("M34,22 L27,32 L32,32 L29,39 L37,28 L32,28 Z", fill=light("gold"), stroke=dark("gold"),
           stroke_width=1.2)
    pips(s, k)
    return s


def gold_mine(k, n=8):
    s = Svg(CELL, CELL)
    mat = material(k, n)
    spot_shadow(s, 8)
    # a mine cart
    s.shape("M10,26 L54,26 L50,52 L14,52 Z", mat, shadow=3)
    s.line(12, 34, 52, 34, stroke=dark(mat), stroke_width=1.5)
    for x in (18, 46):
        s.circle(x, 54, 4, fill=base("ink"), stroke=dark("ink"), stroke_width=1.5)
    nuggets = [(22, 24), (32, 20), (42, 24), (27, 16), (37, 15), (32, 10), (20, 18), (44, 17)]
    for x, y in nuggets[: min(len(nuggets), 2 + k)]:
        s.poly([(x - 5, y + 3), (x - 2, y - 4), (x + 4, y - 3), (x + 5, y + 3)], fill=s.shade("gold"),
               stroke=dark("gold"), stroke_width=1.5)
    if k >= 6:
        s.glow(32, 20, 22, light("gold"), 0.35)
    pips(s, k)
    return s


# --- skill buildings ----------------------------------------------------------------------------


def pad(s, mat="stone"):
    spot_shadow(s, 8)
    s.block(8, 10, 48, 46, 8, mat)


def sb_repair(s):  # repair station: a toolbox and a wrench
    pad(s, "wood")
    s.block(14, 26, 36, 22, 4, "red")
    s.path("M24,26 L24,20 L40,20 L40,26", fill="none", stroke=dark("metal"), stroke_width=3)
    s.path("M18,18 L44,44", stroke=dark("metal"), stroke_width=7, stroke_linecap="round")
    s.path("M18,18 L44,44", stroke=light("metal"), stroke_width=3, stroke_linecap="round")
    s.circle(18, 18, 6, fill=s.shade("metal"), stroke=dark("metal"), stroke_width=2)
    s.circle(18, 18, 2.5, fill=base("wood"))


def sb_stun(s):  # stun tower: a coil with stars
    pad(s)
    s.block(26, 16, 12, 34, 4, "metal")
    for y in (22, 28, 34, 40):
        s.line(24, y, 40, y, stroke=base("orange"), stroke_width=2)
    s.disc(32, 14, 7, "gold")
    for cx, cy in ((16, 14), (48, 12), (48, 30)):
        s.poly(star_points(cx, cy, 5, 2), fill=light("gold"), stroke=dark("gold"), stroke_width=1)


def sb_shield(s):  # shield generator: a blue dome
    pad(s)
    s.circle(32, 33, 22, fill=s.rgrad(light("blue"), base("blue"), 0.2, 0.6), stroke=light("blue"),
             stroke_width=2)
    s.shape("M32,18 L44,23 L42,38 Q38,46 32,49 Q26,46 22,38 L20,23 Z", "blue")
    s.path("M32,22 L32,45", stroke=light("blue"), stroke_width=2, opacity=0.7)


def sb_coin_press(s):  # coin press
    pad(s, "wood")
    s.block(14, 12, 36, 10, 3, "metal")
    s.rect(29, 20, 6, 14, fill=s.shade("metal"), stroke=dark("metal"), stroke_width=1.5)
    s.block(18, 36, 28, 8, 3, "metal", shadow=1)
    s.disc(32, 46, 8, "gold", shadow=1)
    s.disc(48, 48, 5, "gold", shadow=1)


def sb_frost_carpet(s):  # a frosty rug with a snowflake
    s.block(6, 10, 52, 44, 6, "ice")
    s.rect(10, 14, 44, 36, 4, fill="none", stroke=light("white"), stroke_width=1.5, stroke_dasharray="3 2")
    for a in range(0, 180, 60):
        r = math.radians(a)
        dx, dy = 14 * math.cos(r), 14 * math.sin(r)
        s.line(32 - dx, 32 - dy, 32 + dx, 32 + dy, stroke=dark("ice"), stroke_width=3, stroke_linecap="round")
    s.circle(32, 32, 4, fill=light("white"))


def sb_snare(s):  # snare tower: a post with rope coils
    pad(s)
    s.block(27, 8, 10, 42, 3, "wood")
    for y in (16, 26, 36):
        s.ellipse(32, y, 11, 4, fill="none", stroke=base("dirt"), stroke_width=3)
        s.ellipse(32, y, 11, 4, fill="none", stroke=light("paper"), stroke_width=1)


def sb_thorns(s):  # thorn wall: a spiky hedge
    for x in (14, 32, 50):
        s.disc(x, 34, 12, "grass")
    for i in range(9):
        x = 8 + i * 6
        s.poly([(x - 3, 28), (x, 18 + (i % 2) * 4), (x + 3, 28)], fill=light("paper"), stroke=dark("wood"),
               stroke_width=1)


def sb_venom(s):  # venom launcher: a green vat with a nozzle
    pad(s)
    s.block(16, 22, 32, 28, 8, "metal")
    s.ellipse(32, 26, 13, 5, fill=s.shade("ghost"), stroke=dark("ghost"), stroke_width=1.5)
    s.block(29, 6, 6, 18, 2, "metal", highlight=False)
    for x, y in ((24, 38), (38, 42), (30, 46)):
        s.circle(x, y, 2.5, fill=light("ghost"), opacity=0.8)


def sb_watchtower(s):  # watchtower with a telescope
    pad(s, "wood")
    s.block(14, 14, 36, 36, 4, "wood")
    s.path("M14,14 L50,50 M50,14 L14,50", stroke=dark("wood"), stroke_width=2)
    s.block(28, 4, 8, 24, 3, "gold", highlight=False)
    s.circle(32, 6, 4, fill=light("ice"), stroke=dark("gold"), stroke_width=1.5)


def sb_ammo(s):  # ammo depot: crates and shells
    pad(s, "dirt")
    s.block(12, 26, 22, 22, 2, "wood")
    s.path("M12,26 L34,48 M34,26 L12,48", stroke=dark("wood"), stroke_width=1.5)
    for x in (40, 47):
        s.block(x - 3, 16, 7, 30, 3, "gold", highlight=False)
        s.rect(x - 3, 16, 7, 6, 3, fill=base("red"))


def sb_guard(s):  # guard post: a shield and a spear
    pad(s)
    s.path("M44,8 L20,54", stroke=dark("wood"), stroke_width=4, stroke_linecap="round")
    s.poly([(44, 4), (48, 12), (41, 11)], fill=light("metal"), stroke=dark("metal"), stroke_width=1.5)
    s.shape("M32,18 L46,24 L44,40 Q40,48 32,52 Q24,48 20,40 L18,24 Z", "red")
    s.path("M32,22 L32,48 M21,32 L43,32", stroke=light("gold"), stroke_width=3)


def sb_freeze_link(s):  # freeze connector: an ice crystal pylon
    pad(s)
    s.glow(32, 26, 24, light("ice"), 0.5)
    s.shape("M32,4 L42,20 L38,44 L26,44 L22,20 Z", "ice")
    s.path("M32,6 L32,42", stroke=light("white"), stroke_width=2, opacity=0.8)
    s.path("M8,48 L24,40 M56,48 L40,40", stroke=light("ice"), stroke_width=2.5, stroke_dasharray="3 2")


def sb_spikes(s):  # spike trap in the floor
    s.block(8, 8, 48, 48, 4, "flag")
    for i in range(3):
        for j in range(3):
            x, y = 18 + j * 14, 18 + i * 14
            s.circle(x, y + 2, 5, fill=dark("ink"), opacity=0.6)
            s.poly([(x - 4, y + 3), (x, y - 6), (x + 4, y + 3)], fill=s.shade("metal"), stroke=dark("metal"),
                   stroke_width=1.2)


def sb_executioner(s):  # executioner: an axe on a block
    pad(s, "dirt")
    s.block(16, 34, 32, 16, 4, "wood")
    s.path("M22,46 L46,12", stroke=dark("wood"), stroke_width=5, stroke_linecap="round")
    s.shape("M40,8 Q54,10 54,24 L44,22 L38,14 Z", "metal")
    s.path("M44,10 Q52,14 52,22", stroke=base("red"), stroke_width=2)


SKILL_BUILDINGS = {
    6001: sb_repair, 6002: sb_stun, 6003: sb_shield, 6004: sb_coin_press, 6005: sb_frost_carpet,
    6006: sb_snare, 6007: sb_thorns, 6008: sb_venom, 6009: sb_watchtower, 6010: sb_ammo, 6011: sb_guard,
    6012: sb_freeze_link, 6013: sb_spikes, 6014: sb_executioner,
}


# --- floors and the dismantle icon ----------------------------------------------------------------

CHAPTER_FLOORS = {
    "floor2": ("plank", None),
    "floor_ch1": ("plank", "grass"),  # quiet village: planks with moss
    "floor_ch2": ("flag", "ghost"),  # misty woods: damp stone with mist
    "floor_ch3": ("dirt", "stone"),  # old mine: packed earth and rubble
    "floor_ch4": ("ice", "white"),  # frozen fort: frosted ice
    "floor_ch5": ("ink", "fire"),  # ashen city: charcoal with embers
}


def spot_floor(mat, speck):
    s = Svg(CELL, CELL)
    s.rect(2, 2, 60, 60, 6, fill=s.shade(mat), stroke=dark(mat), stroke_width=2)
    for y in (18, 34, 50):
        s.line(4, y, 60, y, stroke=dark(mat), stroke_width=1.2, opacity=0.6)
    s.path("M14,10 L22,20 L18,28 M44,36 L50,44", fill="none", stroke=dark(mat), stroke_width=1.5)  # cracks
    if speck:
        for x, y, r in ((16, 44, 4), (46, 16, 3), (38, 52, 2.5), (24, 30, 2)):
            s.circle(x, y, r, fill=light(speck), opacity=0.55)
    return s


def tear_down():
    s = Svg(CELL, CELL)
    s.path("M14,52 L40,26", stroke=dark("wood"), stroke_width=8, stroke_linecap="round")
    s.path("M14,52 L40,26", stroke=light("wood"), stroke_width=4, stroke_linecap="round")
    s.shape("M32,14 L46,8 L58,20 L52,34 L44,28 L38,22 Z", "metal")
    s.path("M10,10 L26,26 M26,10 L10,26", stroke=dark("red"), stroke_width=7, stroke_linecap="round")
    s.path("M10,10 L26,26 M26,10 L10,26", stroke=light("red"), stroke_width=3.5, stroke_linecap="round")
    return s


# --- store items -------------------------------------------------------------------------------


def item_garlic():
    s = Svg(CELL, CELL)
    s.ellipse(32, 54, 18, 5, fill=dark("ink"), opacity=0.3)
    for x in (22, 42, 32):
        s.shape(f"M{x},18 Q{x + 14},34 {x + 8},50 Q{x},56 {x - 8},50 Q{x - 14},34 {x},18 Z", "white")
    s.path("M32,6 Q30,14 32,20", fill="none", stroke=base("green"), stroke_width=4, stroke_linecap="round")
    s.path("M28,34 Q32,44 30,50 M36,34 Q34,44 36,50", fill="none", stroke=dark("white"), stroke_width=1.2)
    return s


def item_mushroom():
    s = Svg(CELL, CELL)
    s.ellipse(32, 56, 16, 4, fill=dark("ink"), opacity=0.3)
    s.block(25, 32, 14, 22, 5, "white", shadow=0)
    s.shape("M6,34 Q8,8 32,8 Q56,8 58,34 Q32,40 6,34 Z", "violet")
    for x, y, r in ((20, 22, 4), (36, 16, 3.5), (46, 27, 3), (30, 28, 2.5)):
        s.circle(x, y, r, fill=light("ghost"), opacity=0.9)
    return s


def item_stun_bomb():
    s = Svg(CELL, CELL)
    s.disc(30, 38, 18, "ink")
    s.block(25, 14, 10, 8, 2, "metal", shadow=0, highlight=False)
    s.path("M30,14 Q34,6 42,8", fill="none", stroke=base("dirt"), stroke_width=2.5)
    s.poly(star_points(45, 8, 7, 3), fill=light("gold"), stroke=dark("orange"), stroke_width=1.2)
    s.poly(star_points(30, 38, 8, 3.5), fill=light("gold"), stroke=dark("gold"), stroke_width=1.2)
    return s


def item_rapid_fire():
    s = Svg(CELL, CELL)
    s.disc(32, 32, 26, "orange")
    for dx in (-10, 0, 10):
        s.path(f"M{32 + dx},46 L{32 + dx},20 M{32 + dx - 5},26 L{32 + dx},18 L{32 + dx + 5},26", fill="none",
               stroke=light("white"), stroke_width=4, stroke_linecap="round", stroke_linejoin="round")
    return s


def thrower(fuel, flame):
    """A sprayer on a tripod, nozzle up; fuel tank colour and the flame at its mouth."""
    s = Svg(CELL, CELL)
    spot_shadow(s, 10)
    for x, y in ((14, 54), (50, 54), (32, 58)):
        s.path(f"M32,40 L{x},{y}", stroke=dark("metal"), stroke_width=3, stroke_linecap="round")
    s.block(22, 30, 20, 20, 6, fuel)
    s.block(28, 10, 8, 24, 2, "metal", highlight=False)
    s.glow(32, 8, 10, light(flame), 0.9)
    s.path("M32,1 Q38,8 32,12 Q26,8 32,1 Z", fill=light(flame), stroke=dark(flame), stroke_width=1)
    return s


ITEMS = {
    "garlic": item_garlic, "mushroom": item_mushroom, "stun_bomb": item_stun_bomb,
    "rapid_fire": item_rapid_fire, "frost_thrower": lambda: thrower("ice", "ice"),
    "flame_thrower": lambda: thrower("red", "fire"),
}


def make(root, written):
    def tile(rel, svg, pivot=None):
        write(root, TILE_FOLDER + rel + ".svg", svg, ppu=PPU, pivot=pivot, written=written)

    for k in range(1, 9):
        tile(f"Bed/bed_{k}", bed(k))
        tile(f"Door/door_{k}", door(k))
        tile(f"Power/power_{k}", power(k))
        tile(f"Gold/gold_{k}", gold_mine(k))
    for k in range(1, 11):
        tile(f"Tower/tower_base_{k}", tower_base(k))
        tile(f"Tower/tower_head_{k}", tower_head(k))
        tile(f"Bullet/bullet_{k}", bullet(k))
    for bid, fn in SKILL_BUILDINGS.items():
        s = Svg(CELL, CELL)
        fn(s)
        tile(f"Skill/skillbuild_{bid}", s)
    for name, (mat, speck) in CHAPTER_FLOORS.items():
        tile("Floor/" + name, spot_floor(mat, speck))
    tile("Bed/tomb", tomb())
    tile("TearDown", tear_down())
    for name, fn in ITEMS.items():
        write(root, ITEM_FOLDER + name + ".svg", fn(), ppu=PPU, written=written)
