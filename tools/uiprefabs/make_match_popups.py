#!/usr/bin/env python3
"""Writes the match popups that the rivals open: the heritage offer of a rival that died
(assets/prefabs/ui/HelpmePopup.json). Run it from the repository root after a change here; the file it
writes is not edited by hand."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_reward_prefabs import button  # noqa: E402
from make_ui_prefabs import image, node, rect, stretch, text  # noqa: E402

CREAM = (1, 0.97, 0.88, 1)
GOLD = (1, 0.9, 0.4, 1)
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def term(key, size, colour, align="MiddleCenter"):
    return [text("", size, colour, align), {"type": "LocalizedText", "fields": {"term": key}}]


def amount(name, icon, x):
    return node(name, [rect((0.5, 0.5), None, (x, 0), (300, 120))], [
        node("Icon", [rect((0, 0.5), None, (60, 0), (100, 100)), image(icon, preserveAspect=True)]),
        node("Text", [rect((0, 0), (1, 1), (60, 0), (-120, 0)), text("0", 60, GOLD)]),
    ])


def helpme_popup():
    return node("HelpmePopup", [stretch(), image(None, (0, 0, 0, 0.65), raycast=True), {"type": "HelpmePopup"}], [
        node("BG", [rect((0.5, 0.5), None, (0, 0), (820, 760)), image("Panel", kind="Sliced")], [
            node("Header", [rect((0, 1), (1, 1), (0, -60), (-40, 100)), image("PanelHeader", kind="Sliced")], [
                node("Title", [rect((0, 0), (1, 1), (0, 0), (0, 0))] + term("Heritage_Title", 52, CREAM)),
            ]),
            node("DesText", [rect((0, 0.5), (1, 0.5), (0, 90), (-80, 300))], [
                node("Des", [rect((0, 1), (1, 1), (0, -50), (0, 100))] + term("Heritage_Des", 38, CREAM)),
                node("Content", [rect((0, 0), (1, 0), (0, 80), (0, 140))], [
                    amount("CoinNum", "IconGold", -170),
                    amount("EnergyNum", "IconPower", 170),
                ]),
            ]),
            button("YesBtn", (160, 100), (320, 130), "ButtonGreen", "OK", "IconVideo", anchor=(0.5, 0)),
            button("NoBtn", (-160, 100), (260, 130), "ButtonGrey", "X", anchor=(0.5, 0)),
        ]),
    ], active=False)


def main():
    path = os.path.join(ROOT, "assets", "prefabs", "ui", "HelpmePopup.json")
    with open(path, "w") as f:
        json.dump(helpme_popup(), f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
