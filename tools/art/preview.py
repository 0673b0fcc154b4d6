#!/usr/bin/env python3
"""Contact sheet of SVGs, rasterised by the same loader the game uses (SDL_image, through ctypes):
`python3 tools/art/preview.py [--scale N] OUT.png FILE.svg...` (each drawn at N times its size, 2 unless
given, on a night backdrop); `--room OUT.png` draws a sample house of map tiles, `--skins OUT.png
[ANIMATION SECONDS]` every skin posed from its skeleton."""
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


def skins(out, anim=None, t=0.0):
    import os
    import tempfile
    import characters
    names = list(characters.FARMERS) + list(characters.HUNTERS)
    files = []
    tmp = tempfile.mkdtemp()
    for n in names:
        f = os.path.join(tmp, n + ".svg")
        open(f, "w").write(characters.figure(n, anim, t).text())
        files.append(f)
    sys.argv = [sys.argv[0], "--scale", "1", out] + files
    main()


def main():
    if sys.argv[1] == "--skins":
        skins(sys.argv[2], *(sys.argv[3:4]), *(float(x) for x in sys.argv[4:5]))
        return
    if sys.argv[1] == "--room":
        room(sys.argv[2])
        return
    args = sys.argv[1:]
    scale = 2
    if args[0] == "--scale":
        scale, args = float(args[1]), args[2:]
    out, files = args[0], args[1:]
    items = [(f, size(f)) for f in files]
    width = 1400
    x = y = 8
    row_h = 0
    places = []
    for f, (w, h) in items:
        w, h = int(w * scale), int(h * scale)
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
