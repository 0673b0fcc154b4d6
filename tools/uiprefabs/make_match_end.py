#!/usr/bin/env python3
"""Writes the window templates of a match's rewards and end (assets/prefabs/ui/): the game-over screen
"GameOverPopup" with its revival offer and result, the door revival "DoorRebornPopup", the start boost
"SuperBgeinPopup", the gift "GiftPopup" and the floating box's gift as a popup "FloatGiftPopup". Run it from the repository root after a change here; the files
it writes are not edited by hand. Layout is for the 1080x1920 reference canvas."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_ui_prefabs import image, node, rect, stretch, text  # noqa: E402
from make_match_screens import CREAM, DARK, GOLD, OUT, button, icon, label, panel  # noqa: E402

AMBER = (0.8, 0.45, 0.05, 1)  # amounts on the cream panels, where gold text would not read


def game_over_popup():
    fields = {
        "Win": "Win", "Lose": "Lose", "ScorePanel": "OverUI/ScorePanel", "roleSkeleton": "Role",
        "RebornUI": "RebornUI", "OverUI": "OverUI", "CancelButton": "RebornUI/CancelButton",
        "LoseFeedback": "LoseFeedback", "WinFeedback": "WinFeedback",
        "NormalReward": "OverUI/NormalReward", "FirstReward": "OverUI/FirstReward",
        "VideoBtn": "OverUI/VideoBtn", "CountDown": "RebornUI/CountDown", "timeMax": 10,
    }
    banner = lambda name, key, sprite, active: node(name, [rect((0.5, 1), None, (0, -260), (900, 200)),
                                                           image(sprite, kind="Sliced")], [
        node("Title", [stretch(), text(key, 80, CREAM)])], active=active)
    over = node("OverUI", [stretch()], [
        panel("BG", (860, 760), [], pos=(0, -300), title_key="Your reward"),
        node("ScorePanel", [rect((0.5, 0.5), None, (0, -110), (600, 90)), image("TipBg", kind="Sliced")], [
            label("Label", "Waves held: 0", (0, 0), (580, 80), 40)], active=False),
        node("NormalReward", [rect((0.5, 0.5), None, (0, -230), (520, 130))], [
            icon("Icon", "IconCoin", (-170, 0), (110, 110)),
            label("Num", "10", (60, 0), (320, 120), 80, AMBER, align="MiddleLeft")]),
        node("FirstReward", [rect((0.5, 0.5), None, (0, -120), (520, 80))], [
            label("Label", "First clear!", (0, 0), (500, 80), 40, AMBER)], active=False),
        # The plain claim stands alone outside the multi-level match: one column keeps it centred.
        button("ClaimBtn", "ButtonGreen", (0, -400), (460, 130), [label("Label", "Claim", (0, 0), (440, 110), 50)]),
        button("VideoBtn", "ButtonOrange", (0, -550), (460, 130), [
            icon("Icon", "IconVideo", (-150, 0), (84, 84)),
            label("Label", "Claim x3", (40, 0), (340, 110), 50)]),
        button("OksBtn", "ButtonBlue", (0, -760), (300, 100), [label("Label", "Results", (0, 0), (280, 90), 36)],
               active=False),
    ])
    reborn = node("RebornUI", [stretch()], [
        panel("BG", (860, 700), [], pos=(0, -200)),
        label("Title", "Revive?", (0, 30), (780, 120), 60, DARK),
        label("CountDown", "10", (0, -140), (300, 200), 150, AMBER),
        button("RebornBtn", "ButtonGreen", (0, -330), (460, 130), [
            icon("Icon", "IconVideo", (-160, 0), (80, 80)),
            label("Label", "Revive", (40, 0), (320, 110), 50)]),
        button("CancelButton", "ButtonGrey", (0, -480), (340, 100), [
            label("Label", "No thanks", (0, 0), (320, 90), 40)]),
    ], active=False)
    return node("GameOverPopup", [stretch(), image(None, (0, 0, 0, 0.6), raycast=True),
                                  {"type": "GameOverPopup", "fields": fields}], [
        banner("Win", "Victory!", "ButtonGreen", True),
        banner("Lose", "Defeated", "ButtonRed", False),
        # The player's character stands on the result panel (its feet at the rectangle's pivot).
        node("Role", [rect((0.5, 0.5), None, (0, 80), (500, 520), pivot=(0.5, 0)),
                      {"type": "SkeletonGraphic", "fields": {"pixelsPerUnit": 450, "raycastTarget": False}}]),
        node("WinFeedback", [rect(), {"type": "FeedbackGroup"}]),
        node("LoseFeedback", [rect(), {"type": "FeedbackGroup"}]),
        over,
        reborn,
    ])


def door_reborn_popup():
    fields = {"CancelBtn": "BG/CancelBtn", "VideoCountText": "BG/VideoBtn/Count", "CoinCostText": "BG/CoinBtn/Cost"}
    return node("DoorRebornPopup", [stretch(), image(None, (0, 0, 0, 0.55), raycast=True),
                                    {"type": "DoorRebornPopup", "fields": fields}], [
        panel("BG", (880, 820), [
            icon("Icon", "IconDoor", (0, 170), (220, 220)),
            label("Des", "Bring your door back at full health", (0, 0), (760, 110), 40, DARK),
            button("VideoBtn", "ButtonOrange", (-200, -170), (360, 140), [
                icon("Icon", "IconVideo", (-100, 10), (80, 80)),
                label("Count", "(1/1)", (50, 10), (200, 80), 40),
                label("Label", "Free", (0, -45), (340, 50), 30)]),
            button("CoinBtn", "ButtonGreen", (200, -170), (360, 140), [
                icon("Icon", "IconCoin", (-90, 0), (80, 80)),
                label("Cost", "x100", (50, 0), (200, 90), 48)]),
            button("CancelBtn", "ButtonGrey", (0, -320), (320, 100), [
                label("Label", "No thanks", (0, 0), (300, 90), 40)]),
        ], title_key="The door is broken!"),
    ], )


def amount(name, icon_key, x, value):
    """An icon with its amount beside it ("Num")."""
    return node(name, [rect((0.5, 0.5), None, (x, 0), (320, 130))], [
        icon("Icon", icon_key, (-90, 0), (110, 110)),
        label("Num", value, (60, 0), (190, 110), 64, GOLD, align="MiddleLeft")])


def super_begin_popup():
    fields = {"watchAD": "BG/WatchADBtn", "giveUp": "BG/GiveUpBtn", "goldText": "BG/Amounts/Gold/Num",
              "energyText": "BG/Amounts/Energy/Num", "addGold": 200, "addEnergy": 50}
    return node("SuperBgeinPopup", [stretch(), image(None, (0, 0, 0, 0.6), raycast=True),
                                    {"type": "SuperBeginPopupMono", "fields": fields}], [
        panel("BG", (880, 800), [
            label("Des", "Start the match with extra gold and power", (0, 150), (760, 110), 40, DARK),
            node("Amounts", [rect((0.5, 0.5), None, (0, 10), (760, 140)), image("TipBg", kind="Sliced")], [
                amount("Gold", "IconGold", -180, "200"), amount("Energy", "IconPower", 180, "50")]),
            button("WatchADBtn", "ButtonGreen", (0, -170), (480, 140), [
                icon("Icon", "IconVideo", (-160, 0), (84, 84)),
                label("Label", "Take it", (40, 0), (320, 120), 52)]),
            button("GiveUpBtn", "ButtonGrey", (0, -310), (340, 100), [
                label("Label", "No thanks", (0, 0), (320, 90), 40)]),
        ], title_key="Head start!"),
    ], active=False)


def gift_popup():
    fields = {"GoldText": "BG/Amounts/Gold/Num", "PowerText": "BG/Amounts/Power/Num", "CancelBtn": "BG/CancelBtn",
              "VideoIcon": "BG/ClaimBtn/VideoIcon"}
    return node("GiftPopup", [stretch(), image(None, (0, 0, 0, 0.6), raycast=True),
                              {"type": "GiftPopup", "fields": fields}], [
        panel("BG", (880, 860), [
            icon("Icon", "IconGift", (0, 200), (230, 230)),
            label("Des", "Open it: gold, power or a turret", (0, 40), (760, 90), 40, DARK),
            node("Amounts", [rect((0.5, 0.5), None, (0, -90), (760, 140)), image("TipBg", kind="Sliced")], [
                amount("Gold", "IconGold", -180, "200"), amount("Power", "IconPower", 180, "100")]),
            button("ClaimBtn", "ButtonGreen", (0, -270), (440, 140), [
                icon("VideoIcon", "IconVideo", (-150, 0), (84, 84), active=False),
                label("Label", "Claim", (0, 0), (400, 120), 52)]),
            button("CancelBtn", "ButtonClose", (-10, -10), (100, 100), anchor=(1, 1)),
        ], title_key="A gift for you"),
    ], active=False)


def float_gift_popup():
    return node("FloatGiftPopup", [stretch(), image(None, (0, 0, 0, 0.6), raycast=True),
                                   {"type": "FloatGiftPopup", "fields": {"CancelBtn": "BG/CancelBtn"}}], [
        panel("BG", (820, 760), [
            icon("Icon", "IconGift", (0, 150), (220, 220)),
            node("GoldBg", [rect((0.5, 0.5), None, (0, 0), (420, 140)), image("TipBg", kind="Sliced")]),
            amount("Gold", "IconGold", 0, "0"),
            button("VideoBtn", "ButtonGreen", (0, -190), (440, 140), [
                icon("Icon", "IconVideo", (-150, 0), (84, 84)),
                label("Label", "Claim", (40, 0), (320, 120), 52)]),
            button("CancelBtn", "ButtonClose", (-10, -10), (100, 100), anchor=(1, 1)),
        ], title_key="A gift for you"),
    ], active=False)


def main():
    os.makedirs(OUT, exist_ok=True)
    docs = {"GameOverPopup": game_over_popup(), "DoorRebornPopup": door_reborn_popup(),
            "SuperBgeinPopup": super_begin_popup(), "GiftPopup": gift_popup(), "FloatGiftPopup": float_gift_popup()}
    for name, doc in docs.items():
        with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(doc, f, indent=2, ensure_ascii=False)
            f.write("\n")


if __name__ == "__main__":
    main()
