#!/usr/bin/env python3
"""Writes the window templates of the reward screens and the stand-in host's test ad from the short
descriptions below: the reward popup (assets/prefabs/ui/GetItemPopup.json), the item tip
(assets/prefabs/ui/ItemTipUI.json) and the test ad (assets/prefabs/host/TestAd.json). Run it from the
repository root after a change here; the files it writes are not edited by hand."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_ui_prefabs import image, node, rect, stretch, text  # noqa: E402

CREAM = (1, 0.97, 0.88, 1)
GOLD = (1, 0.9, 0.4, 1)
BROWN = (0.36, 0.2, 0.06, 1)


def button(name, pos, size, sprite_name, label=None, icon=None, anchor=(0.5, 0.5), active=True):
    children = []
    if icon:
        children.append(node("Video", [rect((0.5, 0.5), None, (-50, 4), (84, 84)),
                                       image(icon, preserveAspect=True)]))
    if label:
        off = 40 if icon else 0
        children.append(node("Label", [rect((0, 0), (1, 1), (off, 4), (-2 * off, 0)), text(label, 52, CREAM)]))
    return node(name, [rect(anchor, None, pos, size), image(sprite_name, kind="Sliced", raycast=True),
                       {"type": "Button"}] + ([{"type": "VideoBtn"}] if icon else []), children, active=active)


def get_item_popup():
    fixed = lambda name, key: node(name, [rect((0.5, 0.5), None, (0, 40), (220, 220)),
                                          image(key, preserveAspect=True)], active=False)
    return node("GetItemPopup", [stretch(), image(None, (0, 0, 0, 0.65), raycast=True),
                                 {"type": "GetItemPopup", "fields": {
                                     "NumText": "Panel/NumText", "VideoBtn": "Panel/VideoBtn",
                                     "CloseBtn": "Panel/CloseBtn", "CancelBtn": "Panel/CancelBtn",
                                     "CoinsIcon": "Panel/CoinsIcon", "GoldIcon": "Panel/GoldIcon",
                                     "PowerIcon": "Panel/PowerIcon", "Icon": "Panel/Icon"}}], [
        node("Panel", [rect((0.5, 0.5), None, (0, 0), (760, 760)), image("Panel", kind="Sliced")], [
            node("Header", [rect((0, 1), (1, 1), (0, -60), (-40, 100)), image("PanelHeader", kind="Sliced")], [
                node("Star", [rect((0.5, 0.5), None, (0, 0), (72, 72)), image("IconStar", preserveAspect=True)]),
            ]),
            fixed("CoinsIcon", "IconCoin"),
            fixed("GoldIcon", "IconGold"),
            fixed("PowerIcon", "IconPower"),
            node("Icon", [rect((0.5, 0.5), None, (0, 40), (200, 200)), image(None)], active=False),
            node("NumText", [rect((0, 0.5), (1, 0.5), (0, -130), (-60, 90)), text("0", 72, BROWN)]),
            button("VideoBtn", (0, 90), (360, 130), "ButtonGreen", "x2", "IconVideo", anchor=(0.5, 0), active=False),
            button("CloseBtn", (0, 90), (300, 130), "ButtonGreen", "OK", anchor=(0.5, 0)),
            button("CancelBtn", (-20, -20), (96, 96), "ButtonClose", anchor=(1, 1), active=False),
        ]),
    ])


def item_tip():
    return node("ItemTipUI", [rect((0.5, 0.5), None, (0, 0), (520, 200), (0.5, -0.15)),
                              {"type": "ItemTipUI"}], [
        node("Bg", [stretch(), image("TipBg", kind="Sliced")], [
            node("Name", [rect((0, 1), (1, 1), (0, -45), (-40, 60)), text("", 40, GOLD)]),
            node("Detail", [rect((0, 0), (1, 1), (0, -30), (-40, -80)), text("", 32, CREAM, "UpperCenter")]),
        ]),
    ])


def test_ad():
    # A canvas of its own, over everything: the host shows it whatever scene is loaded.
    return node("TestAd", [
        rect((0, 0), (0, 0), (0, 0), (100, 100)),
        {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay", "sortingOrder": 1000}},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                            "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5}},
        {"type": "GraphicRaycaster"},
        {"type": "TestAdOverlay", "fields": {"Title": "Frame/Header/Title", "TimeCount": "Frame/TimeCount",
                                             "CloseBtn": "Frame/CloseBtn"}}], [
        node("Shade", [stretch(), image(None, (0.02, 0.03, 0.05, 0.92), raycast=True)]),
        node("Frame", [rect((0.5, 0.5), None, (0, 0), (900, 1300)), image("PanelDark", kind="Sliced")], [
            node("Header", [rect((0, 1), (1, 1), (0, -80), (-40, 140)), image("PanelHeader", kind="Sliced")], [
                node("Title", [stretch(), text("Test video", 64, CREAM)]),
            ]),
            node("Picture", [rect((0.5, 0.5), None, (0, 80), (640, 640)), image("Panel", kind="Sliced")], [
                node("Sky", [rect((0, 0.35), (1, 1), (0, 0), (-40, -40)), image(None, (0.45, 0.66, 0.85, 1))]),
                node("Field", [rect((0, 0), (1, 0.35), (0, 0), (-40, -40)), image(None, (0.36, 0.56, 0.28, 1))]),
                node("Sun", [rect((0.75, 0.78), None, (0, 0), (120, 120)), image("IconStar", preserveAspect=True)]),
                node("Coin", [rect((0.5, 0.45), None, (0, 0), (220, 220)), image("IconCoin", preserveAspect=True)]),
            ]),
            node("TimeCount", [rect((0, 0), (1, 0), (0, 250), (-80, 110)), text("Reward in 5 s", 60, GOLD)]),
            node("Note", [rect((0, 0), (1, 0), (0, 130), (-80, 90)),
                          text("A stand-in for the platform's video ads", 36, (0.78, 0.82, 0.9, 1))]),
            node("CloseBtn", [rect((1, 1), None, (-24, -24), (110, 110)), image("ButtonClose", raycast=True),
                              {"type": "Button"}]),
        ]),
    ])


def main():
    for folder, name, build in (("ui", "GetItemPopup", get_item_popup), ("ui", "ItemTipUI", item_tip),
                                ("host", "TestAd", test_ad)):
        out = os.path.join("assets", "prefabs", folder)
        os.makedirs(out, exist_ok=True)
        with open(os.path.join(out, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(build(), f, indent=2, ensure_ascii=False)
            f.write("\n")


if __name__ == "__main__":
    main()
