#!/usr/bin/env python3
"""Redraws every piece of the game's art: `python3 tools/art/make_all.py` from the repository root.

Each module writes its SVGs (and their .sprite.json sidecars) below assets/; the output is fully
determined by the scripts, so a rerun with no change to them changes no file.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import buildings  # noqa: E402
import characters  # noqa: E402
import effects  # noqa: E402
import icons  # noqa: E402
import menus  # noqa: E402
import tiles  # noqa: E402
import ui_kit  # noqa: E402

ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
MODULES = [ui_kit, tiles, buildings, characters, menus, icons, effects]


def main():
    written = []
    for m in MODULES:
        m.make(ASSETS, written)
    print(f"wrote {len(written)} images below {ASSETS}")


if __name__ == "__main__":
    main()
