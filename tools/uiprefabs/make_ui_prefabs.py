#!/usr/bin/env python3
"""Writes the window templates of the game's UI layer (assets/prefabs/ui/) from the short descriptions
below (the tip, the floating text, the wait-for-ad overlay, the world canvas with the damage-number
template) and the WindowsDemo scene that shows them.
Run it from the repository root after a change here; the files it writes are not edited by hand."""
import json
import os

OUT = os.path.join("assets", "prefabs", "ui")
# Sprite keys relative to assets/sprites/: they resolve without the loader's key routes, so a template
# draws the same whether or not the loader has started.
UIKIT = "ui/UiKit/"


def sprite(name):
    return UIKIT + name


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
    # The hub puts the tip's root at the canvas centre; the animation places the toast in the upper part of
    # the screen, where it rises a little and fades; "Image" is shown while it plays and hidden at its end, which is
    # how the hub tells a free tip from a busy one.
    show = {"name": "Show", "length": 1.8, "tracks": [
        {"path": "Image", "property": "active", "keys": [[0, 1], [1.8, 0]]},
        {"path": "Image", "property": "anchoredPosition", "keys": [[0, 0, 520], [0.25, 0, 560], [1.8, 0, 620]]},
        {"path": "Image", "property": "alpha", "keys": [[0, 0], [0.2, 1], [1.4, 1], [1.8, 0]]},
    ]}
    return node("TipUI", [rect((0, 0.5), (1, 0.5), (0, 0), (0, 140)),
                          {"type": "TipUI", "fields": {"Msg": "Image/Msg", "anim": "."}},
                          {"type": "Animation", "fields": {"clips": [show]}}], [
        node("Image", [rect((0.5, 0.5), None, (0, 0), (940, 130)), {"type": "CanvasGroup"},
                       image("TipBg", kind="Sliced")], [
            node("Msg", [stretch(20), text("", 38, (1, 0.97, 0.88, 1))]),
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


def world_canvas():
    # The scene root that carries the damage-number template: each character's ring copies "Text".
    return node("WorldCanvas", [], [
        node("Text", [{"type": "TextMesh", "fields": {"text": "0", "fontSize": 56, "characterSize": 0.08,
                                                        "anchor": "MiddleCenter", "color": [1, 0.3, 0.2, 1],
                                                        "sortingOrder": 50}}], active=False),
    ])


def wait_for_ad():
    # Words-free on purpose: the video icon and the time left say it in every language.
    return node("WaitForAD", [stretch(), image(None, (0, 0, 0, 0.6), raycast=True),
                              {"type": "WaitForADMono", "fields": {"TimeCount": "Panel/TimeCount",
                                                                   "Button": "Panel/Button"}}], [
        node("Panel", [rect((0.5, 0.5), None, (0, 0), (640, 440)), image("Panel", kind="Sliced")], [
            node("Header", [rect((0, 1), (1, 1), (0, -50), (-40, 80)), image("PanelHeader", kind="Sliced")]),
            node("Icon", [rect((0.5, 0.5), None, (0, 30), (150, 150)), image("IconVideo", preserveAspect=True)]),
            node("TimeCount", [rect((0, 0.5), (1, 0.5), (0, -120), (-60, 90)),
                               text("00:00:00", 64, (0.45, 0.25, 0.08, 1))]),
            node("Button", [rect((1, 1), None, (-16, -16), (96, 96)), image("ButtonClose", raycast=True),
                            {"type": "Button"}]),
        ]),
    ])


GAME_IMAGE = ""
CREAM = (1, 0.97, 0.88, 1)


def sprite_node(name, key, pos, order=1, scale=None):
    n = node(name, [{"type": "SpriteRenderer", "fields": {"sprite": GAME_IMAGE + key, "sortingOrder": order}}],
             position=list(pos))
    if scale:
        n["scale"] = list(scale)
    return n


def bar_row(name, label, y, fill, fill_sprite="BarFill"):
    return node(name, [rect((0, 1), (1, 1), (0, y), (-80, 70))], [
        node("Label", [rect((0, 0.5), (0, 0.5), (150, 0), (280, 60)), text(label, 40, (0.36, 0.22, 0.1, 1), "MiddleLeft")]),
        node("Back", [rect((0, 0.5), (1, 0.5), (150, 0), (-340, 44)), image("BarBg", kind="Sliced")], [
            node("Fill", [rect((0, 0), (1, 1), (0, 0), (-8, -8)),
                          {"type": "ExtendImage", "fields": {
                              "sprite": sprite(fill_sprite), "type": "Filled", "fillMethod": "Horizontal",
                              "fillAmount": fill, "m_SlicedClipMode": True, "raycastTarget": False}}]),
        ]),
    ])


def page_card(k, title, icon, colour):
    return node("Page%d" % (k + 1), [rect((0, 0.5), (0, 0.5), (450 + 900 * k, 0), (840, 330)),
                                     image("Frame", kind="Sliced")], [
        node("Icon", [rect((0, 0.5), (0, 0.5), (150, 10), (180, 180)), image(icon, preserveAspect=True)]),
        node("Title", [rect((0, 0.5), (1, 0.5), (130, 40), (-300, 80)), text(title, 56, colour, "MiddleLeft")]),
        node("Line", [rect((0, 0.5), (1, 0.5), (130, -40), (-300, 60)),
                      text("Page %d of 4 - drag to turn" % (k + 1), 32, (0.42, 0.32, 0.22, 1), "MiddleLeft")]),
    ])


def windows_demo():
    camera = node("Main Camera", [{"type": "Camera", "fields": {"orthographicSize": 5,
                                                                 "backgroundColor": [0.36, 0.52, 0.32, 1]}}],
                  tag="MainCamera", position=[0, 0, -10])
    world = node("World", [], [
        sprite_node("Floor", "TileImage/Floor/floor2", (0, 1.3, 0), 0, (3, 1.6, 1)),
        sprite_node("Bed", "TileImage/Bed/bed_1", (1.2, 1.3, 0), 2),
        node("Hunter", [{"type": "SpriteRenderer", "fields": {"sprite": GAME_IMAGE + "Skin/Hunter01",
                                                                "sortingOrder": 3}},
                        {"type": "DemageTextMono", "fields": {"lifeTime": 1.1}}], position=[-1.2, 1.2, 0],
             scale=[0.8, 0.8, 1]),
    ])
    world_canvas_instance = {"prefab": "prefabs/ui/WorldCanvas.json", "name": "WorldCanvas"}
    canvas = node("Canvas", [
        rect((0, 0), (0, 0), (0, 0), (100, 100)),
        {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay"}},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920],
                                            "matchWidthOrHeight": 0.5}},
        {"type": "GraphicRaycaster"}], [
        node("Header", [rect((0, 1), (1, 1), (0, -90), (0, 180)), image("PanelHeader", kind="Sliced")], [
            node("Title", [stretch(), text("Windows", 72, CREAM)]),
        ]),
        node("Bars", [rect((0.5, 0), None, (0, 880), (980, 330)), image("Panel", kind="Sliced")], [
            bar_row("Gold", "Gold", -70, 0.15),
            bar_row("Power", "Power", -165, 0.62),
            bar_row("Door", "Door", -260, 0.9, "BarFillRed"),
        ]),
        node("Pages", [rect((0.5, 0), None, (0, 420), (900, 380)), image("PanelDark", kind="Sliced", raycast=True),
                       {"type": "ScrollRectBase", "fields": {"content": "Viewport/Content", "viewport": "Viewport",
                                                              "vertical": False, "movementType": "Clamped"}}], [
            node("Viewport", [stretch(), {"type": "RectMask2D"}], [
                node("Content", [rect((0, 0), (0, 1), (0, 0), (3600, 0), (0, 0.5))], [
                    page_card(0, "Gold", "IconGold", (0.55, 0.38, 0.05, 1)),
                    page_card(1, "Power", "IconPower", (0.15, 0.32, 0.6, 1)),
                    page_card(2, "Coins", "IconCoin", (0.6, 0.35, 0.08, 1)),
                    page_card(3, "Vouchers", "IconVoucher", (0.2, 0.45, 0.15, 1)),
                ]),
            ]),
        ]),
    ])
    demo = node("Demo", [{"type": "WindowsDemo", "fields": {
        "hunter": "/World/Hunter", "bed": "/World/Bed", "pages": "/Canvas/Pages",
        "pulseBar": "/Canvas/Bars/Power/Back/Fill"}}])
    hub = node("GUIManager", [{"type": "GUIManager", "fields": {"Canvas": "/Canvas"}}])
    return {"roots": [camera, world, world_canvas_instance, node("Effect", []), canvas, hub, demo]}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, build in (("TipUI", tip), ("FloatingText", floating_text), ("WaitForAD", wait_for_ad),
                        ("WorldCanvas", world_canvas)):
        with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(build(), f, indent=2, ensure_ascii=False)
            f.write("\n")
    with open(os.path.join("assets", "scenes", "WindowsDemo.json"), "w", encoding="utf-8") as f:
        json.dump(windows_demo(), f, indent=2, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
