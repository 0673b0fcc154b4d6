#!/usr/bin/env python3
"""Writes one skeleton file per skin of the skin table (Farmer01..Farmer11, Hunter01..Hunter11).

Each skin row names its skeleton by `path` and its skin by `SkeletonSkinName`; every file here is the
base farmer or hunter rig with one skin named as the table's skin name, so all skins share the base
animations and events. The skin's part pictures come from skin_looks.json (written by
tools/art/characters.py, which also runs this script); a skin it lacks takes the base file's plain
coloured skins in turn. Run it after changing farmer.json or hunter.json.
"""
import json
import pathlib

HERE = pathlib.Path(__file__).resolve().parent
TABLE = HERE.parent / "tables" / "Data_Skin_Sheet.json"
LOOKS = HERE / "skin_looks.json"


def main():
    bases = {name: json.loads((HERE / f"{name}.json").read_text()) for name in ("farmer", "hunter")}
    rows = json.loads(TABLE.read_text())
    pictures = json.loads(LOOKS.read_text()) if LOOKS.exists() else {}
    for i, row in enumerate(rows):
        path, skin = row["path"], row["SkeletonSkinName"]
        base = bases["farmer" if path.lower().startswith("farmer") else "hunter"]
        looks = [k for k in base["skins"] if k != "default"]
        rig = dict(base)
        rig["skins"] = {"default": {}, skin: pictures.get(skin, base["skins"][looks[i % len(looks)]])}
        (HERE / f"{path}.json").write_text(json.dumps(rig, indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
