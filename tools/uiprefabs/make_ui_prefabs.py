#!/usr/bin/env python3
"""Writes the window templates of the game's UI layer (assets/prefabs/ui/) from the short descriptions
below: the tip, the floating text, the wait-for-ad overlay. Run it from the repository root after a
change here; the files it writes are not edited by hand."""
import json
import os

OUT = os.path.join("assets", "prefabs", "ui")
UIKIT = "Assets/RiDoro/Images/GameUI/UiKit/"


def sprite(name):
    return UIKIT + name + ".png"


def rect(amin=(0.5, 0.5), amax=None, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    amax = amax or amin
    return {"type": "RectTransform", "fields": {"anchorMin": list(amin), "anchorMax": list(amax),
                                                "pivot": list(pivot), "anchoredPosition": list(pos),
                                                "sizeDelta": list(size)}}


def stretch(inset=0):
    return rect((0, 0), (1, 1), (0, 0), (-2 * inset, -2 * inset))


def image(sprite_name=None, color=(1, 1, 1, 1), kind=None, raycast=False, **extra):
    f = {"color": list(color), "raycastTarget": raycast}
    if sprite_name:
        f["sprite"] = sprite(sprite_name)
    if kind:
        f["type"] = kind
    f.update(extra)
    return {"type": "Image", "fields": f}


def text(value, size=40, color=(1, 1, 1, 1), align="MiddleCenter"):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "color": list(color),
                                       "alignment": align, "raycastTarget": False}}


def node(name, components, children=(), active=True, **extra):
    n = {"name": name}
    if not active:
        n["active"] = False
    n.update(extra)
    n["components"] = components
    if children:
        n["children"] = list(children)
    return n


def tip():
    # The toast rises a little and fades; "Image" is shown while it plays and hidden at its end, which is
    # how the hub tells a free tip from a busy one.
    show = {"name": "Show", "length": 1.8, "tracks": [
        {"path": "Image", "property": "active", "keys": [[0, 1], [1.8, 0]]},
        {"path": "Image", "property": "anchoredPosition", "keys": [[0, 0, -40], [0.25, 0, 0], [1.8, 0, 60]]},
        {"path": "Image", "property": "alpha", "keys": [[0, 0], [0.2, 1], [1.4, 1], [1.8, 0]]},
    ]}
    return node("TipUI", [rect((0, 0.5), (1, 0.5), (0, 260), (0, 120)),
                          {"type": "TipUI", "fields": {"Msg": "Image/Msg", "anim": "."}},
                          {"type": "Animation", "fields": {"clips": [show]}}], [
        node("Image", [rect((0.5, 0.5), None, (0, 0), (860, 110)), {"type": "CanvasGroup"},
                       image("TipBg", kind="Sliced")], [
            node("Msg", [stretch(24), text("", 40, (1, 0.97, 0.88, 1))]),
        ], active=False),
    ])


def floating_text():
    # A world-space "+N" that rises one unit and fades, then calls OnPlayOver.
    rise = {"name": "Rise", "length": 1.2, "tracks": [
        {"path": "Body", "property": "localPosition", "keys": [[0, 0, 0.2, 0], [1.2, 0, 1.2, 0]]},
        {"path": "Body", "property": "active", "keys": [[0, 1], [1.2, 0]]},
        {"path": "Body/Msg", "property": "alpha", "keys": [[0, 1], [0.8, 1], [1.2, 0]]},
    ], "events": [{"time": 1.2, "method": "OnPlayOver"}]}
    icon = lambda name, key: node(name, [{"type": "SpriteRenderer", "fields": {
        "sprite": sprite(key), "sortingOrder": 40, "size": [0.32, 0.32], "drawMode": "Sliced"}}],
        position=[-0.3, 0, 0])
    return node("FloatingText", [{"type": "FloatingText", "fields": {
        "Msg": "Body/Msg", "GoldIcon": "Body/GoldIcon", "PowerIcon": "Body/PowerIcon", "anim": "."}},
        {"type": "Animation", "fields": {"clips": [rise]}}], [
        node("Body", [], [
            node("Msg", [{"type": "TextMesh", "fields": {
                "text": "+0", "fontSize": 48, "characterSize": 0.07, "anchor": "MiddleLeft",
                "color": [1, 0.92, 0.35, 1], "sortingOrder": 41}}], position=[-0.1, 0, 0]),
            icon("GoldIcon", "IconGold"),
            icon("PowerIcon", "IconPower"),
        ], active=False),
    ])


def wait_for_ad():
    return node("WaitForAD", [stretch(), image(None, (0, 0, 0, 0.6), raycast=True),
                              {"type": "WaitForADMono", "fields": {"TimeCount": "Panel/TimeCount",
                                                                   "Button": "Panel/Button"}}], [
        node("Panel", [rect((0.5, 0.5), None, (0, 0), (760, 520)), image("Panel", kind="Sliced")], [
            node("Header", [rect((0, 1), (1, 1), (0, -60), (-40, 100)), image("PanelHeader", kind="Sliced")], [
                node("Title", [stretch(), text("Next video soon", 46, (1, 0.97, 0.88, 1))]),
            ]),
            node("Icon", [rect((0.5, 0.5), None, (0, 50), (120, 120)), image("IconVideo", preserveAspect=True)]),
            node("TimeCount", [rect((0, 0.5), (1, 0.5), (0, -60), (-60, 80)),
                               text("00:00:00", 56, (1, 0.9, 0.4, 1))]),
            node("Button", [rect((1, 1), None, (-20, -20), (96, 96)), image("ButtonClose", raycast=True),
                            {"type": "Button"}]),
        ]),
    ])


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, build in (("TipUI", tip), ("FloatingText", floating_text), ("WaitForAD", wait_for_ad)):
        with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(build(), f, indent=2, ensure_ascii=False)
            f.write("\n")


if __name__ == "__main__":
    main()
