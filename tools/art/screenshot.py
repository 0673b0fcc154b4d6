#!/usr/bin/env python3
"""Draws the art in the game itself: `python3 tools/art/screenshot.py OUT.png [BUILD_DIR]`.

Copies assets/ to a temporary folder, adds a small map of the tileset with beds, doors, towers and skins
standing in it and a UI of the kit (sliced panels, buttons, bars, icons) over it, and lets the game's
headless run write one frame. Nothing is added to assets/ itself.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import tiles  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
PLAN = [
    "gggggggggggggggg",
    "g######g#######g",
    "g#....#g#ttttt#g",
    "g#....#g#ttttt#g",
    "g#....#g#ttttt#g",
    "g##D###g###D###g",
    "gcccccccccccccccg",
    "gcccccccccccccccg",
    "ggggsgggggggwwgg",
    "gpppppppppppppppg",
]
GROUND = {"g": "ground", ".": "floor_room", "t": "floor_tiles", "D": "doorway", "c": "corridor", "s": "spawn",
          "w": "water", "p": "dirt_path", "#": "floor_room"}
CELL = 0.9


def tile_ids():
    ids = {}
    for lid, name, *_ in tiles.tileset_entries():
        ids[name] = lid + 1
    return ids


def make_map():
    ids = tile_ids()
    w = max(len(r) for r in PLAN)
    plan = [r.ljust(w, "g") for r in PLAN]
    h = len(plan)

    def wall(x, y):
        return 0 <= y < h and 0 <= x < w and plan[y][x] == "#"

    ground, walls = [], []
    for y, row in enumerate(plan):
        for x, c in enumerate(row):
            ground.append(ids[GROUND[c]])
            walls.append(tiles.wall_id(wall(x, y - 1), wall(x + 1, y), wall(x, y + 1), wall(x - 1, y)) + 1
                         if c == "#" else 0)
    layer = lambda name, data: {"type": "tilelayer", "name": name, "width": w, "height": h, "data": data,  # noqa
                                "visible": True, "opacity": 1, "x": 0, "y": 0}
    return {"type": "map", "orientation": "orthogonal", "infinite": False, "width": w, "height": h,
            "tilewidth": tiles.TILE, "tileheight": tiles.TILE,
            "tilesets": [{"firstgid": 1, "source": "tiles/" + tiles.TILESET}],
            "layers": [layer("Ground", ground), layer("Wall", walls)]}, w, h


def at(col, row, h):
    """World centre of a plan cell (rows count from the top)."""
    return [(col + 0.5) * CELL, (h - row - 0.5) * CELL, 0]


def sprite(name, key, pos, order=1, scale=None):
    g = {"name": name, "position": pos, "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": key, "sortingOrder": order}}]}
    if scale:
        g["scale"] = scale
    return g


def skin(name, pos, anim="walk"):
    return {"name": name, "position": pos, "components": [
        {"type": "SkeletonAnimation", "fields": {"skeletonDataAsset": name, "initialSkinName": name.lower()
                                                 .replace("farmer", "farmer_").replace("hunter", "hunter_"),
                                                 "AnimationName": anim, "loop": True, "sortingOrder": 5}}]}


def rect(anchored, size):
    return {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                                "pivot": [0.5, 0.5], "anchoredPosition": anchored, "sizeDelta": size}}


def image(name, key, anchored, size, sliced=True, extra=None):
    fields = {"sprite": "ui/UiKit/" + key, "type": "Sliced" if sliced else "Simple", "raycastTarget": False}
    fields.update(extra or {})
    return {"name": name, "components": [rect(anchored, size), {"type": "Image", "fields": fields}]}


def make_scene(w, h):
    roots = [{"name": "Main Camera", "tag": "MainCamera", "position": [w * CELL / 2, h * CELL / 2 - 2.5, -10],
              "components": [{"type": "Camera", "fields": {"orthographicSize": w * CELL / 2 * 16 / 9 + 0.4,
                                                           "backgroundColor": [0.09, 0.1, 0.16, 1]}}]}]
    things = [
        sprite("Bed", "TileImage/Bed/bed_3", at(2, 2, h)), sprite("Bed8", "TileImage/Bed/bed_8", at(12, 2, h)),
        sprite("Door", "TileImage/Door/door_2", at(3, 5, h)), sprite("Door7", "TileImage/Door/door_7", at(11, 5, h)),
        sprite("TowerBase", "TileImage/Tower/tower_base_4", at(4, 3, h)),
        sprite("TowerHead", "TileImage/Tower/tower_head_4", at(4, 3, h), 2),
        sprite("TowerBase9", "TileImage/Tower/tower_base_9", at(10, 3, h)),
        sprite("TowerHead9", "TileImage/Tower/tower_head_9", at(10, 3, h), 2),
        sprite("Power", "TileImage/Power/power_5", at(13, 4, h)), sprite("Gold", "TileImage/Gold/gold_3", at(2, 4, h)),
        sprite("Skill", "TileImage/Skill/skillbuild_6003", at(9, 2, h)),
        sprite("Shield", "Effect/Shield_Building", at(11, 5, h), 3),
        sprite("Zombie", "SmallZombie/small_zombie_a", at(7, 7, h), 4),
        sprite("Bolt", "Effect/Bullet_Yellow", at(6, 6, h), 4),
    ]
    roots += things
    roots += [skin("Farmer01", at(4, 4, h)), skin("Farmer10", at(12, 3, h), "await"),
              skin("Hunter01", at(5, 7, h)), skin("Hunter07", at(9, 7, h), "attack"),
              skin("Hunter09", at(13, 7, h))]
    ui = [
        image("Panel", "Panel", [-250, -650], [440, 420]),
        image("Header", "PanelHeader", [-250, -440], [360, 90]),
        image("Green", "ButtonGreen", [-250, -600], [320, 96]),
        image("Red", "ButtonRed", [-250, -720], [320, 96]),
        image("BarBg", "BarBg", [250, -480], [380, 40]),
        image("BarFill", "BarFill", [190, -480], [260, 40]),
        image("Dark", "PanelDark", [250, -680], [420, 300]),
        image("Frame", "Frame", [170, -680], [140, 140]),
        image("FrameSel", "FrameSelected", [330, -680], [140, 140]),
        image("Coin", "IconCoin", [170, -680], [96, 96], False),
        image("Star", "IconStar", [330, -680], [96, 96], False),
        image("Close", "ButtonClose", [470, -860], [88, 88], False),
        image("Tab", "Tab", [-380, 880], [240, 96]), image("TabSel", "TabSelected", [-130, 880], [240, 96]),
        image("Tip", "TipBg", [250, 880], [420, 80]),
    ]
    canvas = {"name": "Canvas", "components": [
        {"type": "RectTransform"}, {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay"}},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920],
                                            "matchWidthOrHeight": 0.5}}], "children": ui}
    roots.append(canvas)
    return {"map": {"key": "maps/ArtCheck.tmj"}, "roots": roots}


def main():
    out = os.path.abspath(sys.argv[1])
    build = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "build")
    tmp = tempfile.mkdtemp(prefix="art-check-")
    assets = os.path.join(tmp, "assets")
    shutil.copytree(os.path.join(ROOT, "assets"), assets)
    doc, w, h = make_map()
    with open(os.path.join(assets, "maps", "ArtCheck.tmj"), "w") as f:
        json.dump(doc, f)
    with open(os.path.join(assets, "scenes", "ArtCheck.json"), "w") as f:
        json.dump(make_scene(w, h), f, indent=1)
    env = dict(os.environ, KM_ASSETS=assets, SDL_VIDEODRIVER="dummy")
    cmd = [os.path.join(build, "kestrelmoor"), "--headless", "--scene", "ArtCheck", "--window", "720x1280",
           "--frames", "20", "--screenshot", out, "--data-dir", os.path.join(tmp, "data")]
    r = subprocess.run(cmd, env=env, capture_output=True, text=True)
    sys.stdout.write(r.stdout[-3000:])
    sys.stderr.write(r.stderr[-3000:])
    shutil.rmtree(tmp, ignore_errors=True)
    sys.exit(r.returncode)


if __name__ == "__main__":
    main()
