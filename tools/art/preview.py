#!/usr/bin/env python3
"""Contact sheet of SVGs, rasterised by the same loader the game uses (SDL_image, through ctypes):
`python3 tools/art/preview.py OUT.png FILE.svg...` (each drawn at twice its size, on a night backdrop)."""
import ctypes
import re
import sys

sdl = ctypes.CDLL("libSDL2-2.0.so.0")
img = ctypes.CDLL("libSDL2_image-2.0.so.0")
sdl.SDL_RWFromFile.restype = ctypes.c_void_p
sdl.SDL_RWFromFile.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
img.IMG_LoadSizedSVG_RW.restype = ctypes.c_void_p
img.IMG_LoadSizedSVG_RW.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
sdl.SDL_CreateRGBSurfaceWithFormat.restype = ctypes.c_void_p
sdl.SDL_CreateRGBSurfaceWithFormat.argtypes = [ctypes.c_uint32, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                ctypes.c_uint32]
sdl.SDL_UpperBlit.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p]
sdl.SDL_FillRect.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_uint32]
img.IMG_SavePNG.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
sdl.SDL_RWclose.argtypes = [ctypes.c_void_p]


class Rect(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("w", ctypes.c_int), ("h", ctypes.c_int)]


def size(path):
    head = open(path).read(400)
    w = re.search(r'width="([0-9.]+)"', head).group(1)
    h = re.search(r'height="([0-9.]+)"', head).group(1)
    return int(float(w)), int(float(h))


def blit_grid(out, grid, cell):
    """Draws grid (rows of SVG paths, None for empty) as one picture, each cell `cell` pixels."""
    ARGB = 0x16362004
    h, w = len(grid), max(len(r) for r in grid)
    sheet = sdl.SDL_CreateRGBSurfaceWithFormat(0, w * cell, h * cell, 32, ARGB)
    sdl.SDL_FillRect(sheet, None, 0xFF101018)
    cache = {}
    for y, row in enumerate(grid):
        for x, f in enumerate(row):
            if not f:
                continue
            if f not in cache:
                rw = sdl.SDL_RWFromFile(f.encode(), b"rb")
                cache[f] = img.IMG_LoadSizedSVG_RW(rw, cell, cell)
                sdl.SDL_RWclose(rw)
            r = Rect(x * cell, y * cell, cell, cell)
            sdl.SDL_UpperBlit(cache[f], None, sheet, ctypes.byref(r))
    img.IMG_SavePNG(sheet, out.encode())


def room(out):
    """A sample house: two rooms, a corridor, a door, grass around; shows how walls join."""
    import os
    import tiles
    plan = [
        "gggggggggggggggggg",
        "g#########ggggggg",
        "g#....#..#gg#####g",
        "g#....#..#gg#ttt#g",
        "g#....D..#gg#ttt#g",
        "g#....#..#gg#tht#g",
        "g##D#######gg##D##g",
        "gcccccccccccccccccg",
        "gcccccccccccccccccg",
        "gggggsggggggggwwgg",
        "gppppppppppppppppg",
    ]
    names = {"g": "ground", ".": "floor_room", "t": "floor_tiles", "D": "doorway", "c": "corridor",
             "s": "spawn", "h": "heal_cell", "w": "water", "p": "dirt_path", "x": "trap"}
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "maps", "tiles")
    width = max(len(r) for r in plan)
    plan = [r.ljust(width, "g") for r in plan]

    def is_wall(x, y):
        return 0 <= y < len(plan) and 0 <= x < width and plan[y][x] == "#"

    grid = []
    for y, row in enumerate(plan):
        out_row = []
        for x, c in enumerate(row):
            if c == "#":
                mask = tiles.wall_id(is_wall(x, y - 1), is_wall(x + 1, y), is_wall(x, y + 1), is_wall(x - 1, y))
                name = tiles.wall_name(mask - tiles.WALL_FIRST)
            else:
                name = names[c]
            out_row.append(os.path.join(root, name + ".svg"))
        grid.append(out_row)
    blit_grid(out, grid, 64)


def sample(keys, t):
    if t <= keys[0][0]:
        return keys[0][1:]
    for a, b in zip(keys, keys[1:]):
        if t <= b[0]:
            f = (t - a[0]) / (b[0] - a[0]) if b[0] > a[0] else 0
            return [x + (y - x) * f for x, y in zip(a[1:], b[1:])]
    return keys[-1][1:]


def skin_svg(name, anim=None, t=0.0, scale=160):
    """One skin's figure, posed as its skeleton file says, drawn from the same part pictures."""
    import json
    import math
    import os
    import characters
    from style import Svg

    here = os.path.dirname(os.path.abspath(__file__))
    rig = json.load(open(os.path.join(here, "..", "..", "assets", "skeletons", name + ".json")))
    skin = next(v for k, v in rig["skins"].items() if k != "default")
    look = {**characters.FARMERS, **characters.HUNTERS}[name]
    makers = {"head": characters.head, "body": characters.body, "arm": characters.arm, "leg": characters.leg,
              "tool": lambda lk: characters.tool(lk[5])}
    anim_parts = rig["animations"][anim]["parts"] if anim else {}
    world = {}
    out = Svg(scale, int(scale * 1.25))
    ox, oy = scale / 2, scale * 1.25 - 12
    for i, p in enumerate(rig["parts"]):
        pose = dict(x=p.get("x", 0), y=p.get("y", 0), r=p.get("rotation", 0))
        a = anim_parts.get(p["name"], {})
        if "rotate" in a:
            pose["r"] += sample(a["rotate"], t)[0]
        if "translate" in a:
            dx, dy = sample(a["translate"], t)
            pose["x"] += dx
            pose["y"] += dy
        r = math.radians(pose["r"])
        local = (math.cos(r), -math.sin(r), math.sin(r), math.cos(r), pose["x"], pose["y"])
        par = world.get(p.get("parent"))
        if par:
            m, l = par, local
            local = (m[0] * l[0] + m[1] * l[2], m[0] * l[1] + m[1] * l[3], m[2] * l[0] + m[3] * l[2],
                     m[2] * l[1] + m[3] * l[3], m[0] * l[4] + m[1] * l[5] + m[4], m[2] * l[4] + m[3] * l[5] + m[5])
        world[p["name"]] = local
        att = {**p, **skin.get(p["name"], {})}
        if not att.get("visible", True) or p["name"] == "root":
            continue
        w, h = att.get("width", 0), att.get("height", 0)
        px_, py_ = att.get("pivotX", 0.5), att.get("pivotY", 0.5)
        sprite = att.get("sprite", "")
        a_, b_, c_, d_, tx, ty = local
        if sprite:
            pic = makers[sprite.rsplit("/", 1)[1]](look)
            # picture (u, v down) -> part (x, y up) -> figure -> output (y down)
            sx, sy = w / pic.w, -h / pic.h
            x0, y0 = -px_ * w, (1 - py_) * h
            A, B, C, D = a_ * sx, b_ * sy, c_ * sx, d_ * sy
            E, F = a_ * x0 + b_ * y0 + tx, c_ * x0 + d_ * y0 + ty
            m = (A * scale * 0.55, -C * scale * 0.55, B * scale * 0.55, -D * scale * 0.55,
                 ox + E * scale * 0.55, oy - F * scale * 0.55)
            out.embed(pic, "matrix(" + " ".join(f"{v:.4f}" for v in m) + ")", f"p{i}")
        else:
            out.ellipse(ox + tx * scale * 0.55, oy - ty * scale * 0.55, w * scale * 0.275, h * scale * 0.275,
                        fill="#000000", opacity=0.3)
    return out


def skins(out, anim=None, t=0.0):
    import os
    import tempfile
    import characters
    names = list(characters.FARMERS) + list(characters.HUNTERS)
    files = []
    tmp = tempfile.mkdtemp()
    for n in names:
        f = os.path.join(tmp, n + ".svg")
        open(f, "w").write(skin_svg(n, anim, t).text())
        files.append(f)
    sys.argv = [sys.argv[0], out] + files
    main()


def main():
    if sys.argv[1] == "--skins":
        skins(sys.argv[2], *(sys.argv[3:4]), *(float(x) for x in sys.argv[4:5]))
        return
    if sys.argv[1] == "--room":
        room(sys.argv[2])
        return
    out, files = sys.argv[1], sys.argv[2:]
    scale = 1 if files and "bash_jobs" not in files[0] and "/tmp" in files[0] else 2
    items = [(f, size(f)) for f in files]
    width = 1400
    x = y = 8
    row_h = 0
    places = []
    for f, (w, h) in items:
        w, h = w * scale, h * scale
        if x + w > width - 8:
            x, y = 8, y + row_h + 8
            row_h = 0
        places.append((f, x, y, w, h))
        x += w + 8
        row_h = max(row_h, h)
    total_h = y + row_h + 8
    ARGB = 0x16362004
    sheet = sdl.SDL_CreateRGBSurfaceWithFormat(0, width, total_h, 32, ARGB)
    sdl.SDL_FillRect(sheet, None, 0xFF202538)
    for f, px, py, w, h in places:
        rw = sdl.SDL_RWFromFile(f.encode(), b"rb")
        s = img.IMG_LoadSizedSVG_RW(rw, w, h)
        sdl.SDL_RWclose(rw)
        if not s:
            print("cannot load", f)
            continue
        r = Rect(px, py, w, h)
        sdl.SDL_UpperBlit(s, None, sheet, ctypes.byref(r))
    img.IMG_SavePNG(sheet, out.encode())


if __name__ == "__main__":
    main()
