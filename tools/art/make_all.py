#!/usr/bin/env python3
"""Redraws every piece of the game's art: `python3 tools/art/make_all.py` from the repository root.

Each module writes its SVGs (and their .sprite.json sidecars) below assets/; the output is fully
determined by the scripts, so a rerun with no change to them changes no file. `--check` draws into a
temporary copy instead and fails (exit 1) naming every committed file that differs or is missing.
"""
import filecmp
import os
import shutil
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import app_icon  # noqa: E402
import buildings  # noqa: E402
import chapters  # noqa: E402
import characters  # noqa: E402
import effects  # noqa: E402
import icons  # noqa: E402
import menus  # noqa: E402
import tiles  # noqa: E402
import ui_kit  # noqa: E402

ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
# characters writes the skin skeletons that menus and icons then draw figures from
MODULES = [ui_kit, tiles, buildings, characters, menus, icons, effects, app_icon, chapters]

KEY_PREFIX = {  # sprite folder -> how the game names a sprite there
    "ui": "Assets/RiDoro/Images/GameUI/",
    "common": "Assets/RiDoro/Images/Common/",
    "TalentIcon": "Assets/RiDoro/Images/TalentIcon/",
}


def write_key_list(svgs):
    """assets/sprites/README.md: every drawn sprite by folder, with the key prefix the game loads it by."""
    sprites = os.path.join(ASSETS, "sprites")
    folders = {}
    for p in svgs:
        rel = os.path.relpath(p, sprites)
        if rel.startswith(".."):
            continue
        folder, name = os.path.split(rel[: -len(".svg")])
        if folder.startswith("Skin/Parts/"):  # one line for every skin's parts
            folder, name = "Skin/Parts", folder[len("Skin/Parts/"):] + "/" + name
        folders.setdefault(folder, []).append(name)
    lines = ["# Sprites", "", "Drawn by `python3 tools/art/make_all.py` (see tools/art/README.md); do not edit by hand.",
             "A game sprite key \"Assets/RiDoro/Images/GameImage/<folder>/<name>.png\" (or the bare \"<folder>/<name>\")",
             "loads `<folder>/<name>.svg` here; the other key prefixes are listed by folder.", ""]
    for folder in sorted(folders):
        top = folder.split(os.sep)[0]
        prefix = KEY_PREFIX.get(top)
        sub = folder[len(top) + 1:]
        where = (prefix + (sub + "/" if sub else "")) if prefix else f"GameImage/{folder}/"
        names = sorted(folders[folder])
        lines += [f"## {folder}/ ({len(names)}; keys {where}...)", "", ", ".join(names), ""]
    with open(os.path.join(sprites, "README.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def report_stale(svgs):
    """SVGs in the folders we draw into that no script wrote any more (a renamed key leaves one behind)."""
    drawn = set(os.path.normpath(p) for p in svgs)
    for folder in sorted(set(os.path.dirname(p) for p in drawn)):
        for name in sorted(os.listdir(folder)):
            p = os.path.normpath(os.path.join(folder, name))
            if name.endswith(".svg") and p not in drawn:
                print("not drawn by any script:", os.path.relpath(p, ASSETS))


def draw(root):
    written = []
    for m in MODULES:
        m.make(root, written)
    return written


def check():
    """Draws into a copy of the inputs (tables, skeleton rigs) and compares with the committed files."""
    tmp = tempfile.mkdtemp(prefix="art-check-")
    try:
        root = os.path.join(tmp, "assets")
        for part in ("tables", "skeletons"):
            shutil.copytree(os.path.join(ASSETS, part), os.path.join(root, part))
        bad = []
        for p in draw(root):
            if os.path.basename(os.path.dirname(p)) == "skeletons" and not p.endswith("skin_looks.json"):
                continue  # the skin skeletons are the skeleton generator's; their own tests check them
            committed = os.path.join(ASSETS, os.path.relpath(p, root))
            if not os.path.exists(committed) or not filecmp.cmp(p, committed, shallow=False):
                bad.append(os.path.relpath(committed, ASSETS))
        for b in sorted(set(bad)):
            print("out of date:", b)
        print(f"{'FAILED' if bad else 'ok'}: {len(set(bad))} of the drawn files differ from assets/")
        return 1 if bad else 0
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


def main():
    if "--check" in sys.argv[1:]:
        sys.exit(check())
    written = draw(ASSETS)
    svgs = [p for p in written if p.endswith(".svg")]
    write_key_list(svgs)
    report_stale(svgs)
    print(f"wrote {len(svgs)} images below {ASSETS}")


if __name__ == "__main__":
    main()
