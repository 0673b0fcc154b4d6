#!/usr/bin/env python3
"""Fails when a file of src/ includes a header of a layer above its own.

The layers, bottom to top, as src/README.md draws them. A file may include headers of its own layer and
of the layers below; engine/sdl is the one engine folder that only the app may use.
"""
import os
import re
import sys

LAYERS = ["engine", "framework", "data", "services", "ui", "match", "shop", "menus", "app"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def layer_of(path):
    """The layer index of a path relative to src/, or None for a path outside the layers."""
    top = path.split("/", 1)[0]
    if path.startswith("engine/sdl/"):
        return LAYERS.index("app") - 0.5  # above every game layer, below the app
    return LAYERS.index(top) if top in LAYERS else None


def check(src):
    faults = []
    for root, _, files in os.walk(src):
        for name in files:
            if not name.endswith((".h", ".cpp")):
                continue
            full = os.path.join(root, name)
            rel = os.path.relpath(full, src)
            mine = layer_of(rel)
            if mine is None:
                faults.append(f"{rel}: a folder outside the layer list {LAYERS}")
                continue
            with open(full, encoding="utf-8", errors="replace") as f:
                text = f.read()
            for m in INCLUDE.finditer(text):
                inc = m.group(1)
                if not os.path.exists(os.path.join(src, inc)):
                    continue  # a header beside the file or a library's own
                theirs = layer_of(inc)
                if theirs is not None and theirs > mine:
                    faults.append(f"{rel}: includes {inc}, a layer above its own")
    return faults


if __name__ == "__main__":
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "src")
    faults = check(src)
    for f in faults:
        print(f)
    if faults:
        print(f"{len(faults)} include(s) run up the layers", file=sys.stderr)
        sys.exit(1)
    print("every include runs down the layers")
