#!/usr/bin/env python3
"""Writes the window templates of the match screens (assets/prefabs/ui/): the heads-up display "GameUI"
with its popups, the build list "BuildingListPopup" and its row "ItemTemplate", the pause popup, the
skill-building choice and the two in-match offers. Run it from the repository root after a change here;
the files it writes are not edited by hand. Layout is for the 1080x1920 reference canvas."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_ui_prefabs import image, node, rect, stretch, text  # noqa: E402

OUT = os.path.join("assets", "prefabs", "ui")
CREAM = (1, 0.97, 0.88, 1)
DARK = (0.2, 0.15, 0.1, 1)
GOLD = (1, 0.86, 0.3, 1)


def game_sprite(key):
    # Picture keys as the sprite folder has them: found with or without a sidecar.
    return key


def kit(key):
    return "ui/UiKit/" + key


def icon(name, key, pos, size, active=True, game=False, **extra):
    f = {"color": [1, 1, 1, 1], "raycastTarget": False, "preserveAspect": True,
         "sprite": game_sprite(key) if game else kit(key)}
    f.update(extra)
    return node(name, [rect((0.5, 0.5), None, pos, size), {"type": "Image", "fields": f}], active=active)


def label(name, value, pos, size, font=40, color=CREAM, align="MiddleCenter", anchor=(0.5, 0.5), active=True):
    return node(name, [rect(anchor, None, pos, size), text(value, font, color, align)], active=active)


def button(name, sprite_name, pos, size, children=(), anchor=(0.5, 0.5), active=True):
    return node(name, [rect(anchor, None, pos, size), image(sprite_name, kind="Sliced", raycast=True),
                       {"type": "Button"}], children, active=active)


def shade(name, component, children):
    return node(name, [stretch(), image(None, (0, 0, 0, 0.55), raycast=True), component], children)


def panel(name, size, children, pos=(0, 0), title_key=None):
    kids = []
    if title_key is not None:
        kids.append(node("Header", [rect((0, 1), (1, 1), (0, -70), (-40, 120)), image("PanelHeader", kind="Sliced")], [
            node("Title", [stretch(), text(title_key, 54, CREAM)])]))
    return node(name, [rect((0.5, 0.5), None, pos, size), image("Panel", kind="Sliced")], kids + list(children))


# ---- Offers and pause ----

def offer(name, icon_key, title, des):
    return shade(name, {"type": name}, [
        panel("BG", (860, 760), [
            icon("Icon", icon_key, (0, 130), (200, 200)),
            label("Des", des, (0, -60), (740, 160), 40, DARK),
            button("TakeBtn", "ButtonGreen", (0, -250), (420, 130), [
                label("Label", "Unlock", (0, 0), (400, 110), 48)]),
            button("CloseBtn", "ButtonClose", (-20, -20), (100, 100), anchor=(1, 1)),
        ], title_key=title),
    ])


def pause_popup():
    return shade("PausePopup", {"type": "PausePopup"}, [
        panel("BG", (820, 700), [
            label("Hint", "Leaving now grants no reward", (0, 90), (700, 120), 40, DARK),
            button("ContinueBtn", "ButtonGreen", (0, -70), (480, 130), [
                label("Label", "Continue", (0, 0), (460, 110), 50)]),
            button("ExitBtn", "ButtonRed", (0, -230), (480, 130), [
                label("Label", "Leave match", (0, 0), (460, 110), 50)]),
        ], title_key="Paused"),
    ], )


# ---- Skill-building choice ----

def choice_card(i):
    x = (i - 1) * 320
    return node("Card%d" % i, [rect((0.5, 0.5), None, (x, 0), (300, 620)), image("Frame", kind="Sliced")], [
        label("Name", "", (0, 250), (280, 70), 38, DARK),
        icon("Icon", "TileImage/Skill/skillbuild_6001", (0, 110), (180, 180), game=True),
        label("Detail", "", (0, -70), (270, 170), 28, DARK),
        button("Button", "ButtonGreen", (0, -235), (250, 110), [
            label("Label", "Take", (20, 0), (170, 90), 42),
            icon("Video", "IconVideo", (-80, 0), (70, 70)),
        ]),
    ])


def skill_build_choose():
    return shade("SkillBuildChoosePopup", {"type": "SkillBuildChoosePopup"}, [
        node("BGImage", [rect((0.5, 0.5), None, (0, 0), (1020, 900)), image("Panel", kind="Sliced")], [
            node("Header", [rect((0, 1), (1, 1), (0, -70), (-40, 120)), image("PanelHeader", kind="Sliced")], [
                node("Title", [stretch(), text("Pick a free building", 52, CREAM)])]),
            node("Panel", [rect((0.5, 0.5), None, (0, -50), (980, 640))], [choice_card(i) for i in range(3)]),
            button("CloseBtn", "ButtonClose", (-20, -20), (100, 100), anchor=(1, 1)),
        ]),
    ])


# ---- Build list ----

def cost(name, pos, icon_key, with_mark):
    kids = [label("Cost", "0", (30, 0), (150, 60), 40, CREAM, "MiddleLeft")]
    if with_mark:
        kids.append(node("CostName", [rect((0.5, 0.5), None, (-70, 0), (60, 60))], [
            icon("Image", icon_key, (0, 0), (56, 56))]))
    else:
        kids.append(icon("CostName", icon_key, (-70, 0), (56, 56)))
    return node(name, [rect((0.5, 0.5), None, pos, (230, 64))], kids)


def item_template():
    return node("ItemTemplate", [rect((0.5, 1), (0.5, 1), (0, -100), (940, 190), pivot=(0.5, 0.5)),
                                 image("PanelDark", kind="Sliced"),
                                 {"type": "LayoutElement", "fields": {"preferredHeight": 190, "preferredWidth": 940}}], [
        node("Icon", [rect((0, 0.5), None, (105, 0), (160, 160)),
                      {"type": "Image", "fields": {"color": [1, 1, 1, 1], "raycastTarget": False, "preserveAspect": True}}], [
            node("NumBg", [rect((1, 0), None, (-20, 20), (64, 48)), image("Badge", kind="Sliced")], [
                node("Count", [stretch(), text("0", 30)])], active=False)]),
        label("Name", "", (440, 45), (500, 60), 42, CREAM, "MiddleLeft", anchor=(0, 0.5)),
        label("Detail", "", (425, -35), (470, 100), 28, (0.9, 0.88, 0.8, 1), "UpperLeft", anchor=(0, 0.5)),
        button("CanBuy", "ButtonGreen", (-140, 0), (250, 150), anchor=(1, 0.5)),
        button("CantBuy", "ButtonGrey", (-140, 0), (250, 150), anchor=(1, 0.5), active=False),
        node("CostPanel", [rect((1, 0.5), None, (-140, 0), (250, 150))], [
            cost("CostGold", (0, 32), "IconGold", True),
            cost("CostPower", (0, -32), "IconPower", False),
            node("Video", [rect((0.5, 0.5), None, (0, 0), (230, 120))], [
                label("Cost", "Free", (30, 0), (170, 100), 34, CREAM),
                icon("CostName", "IconVideo", (-85, 0), (60, 60))], active=False),
            icon("HandAnimation", "IconHand", (70, -60), (110, 110), active=False),
        ]),
        node("AddPanel", [rect((1, 0.5), None, (-140, 0), (250, 150))], active=False),
        node("Black", [stretch(), image(None, (0, 0, 0, 0.6), raycast=True)], active=False),
    ], active=False)


def tab(i, key):
    x = -360 + i * 240
    return node("Tab%d" % i, [rect((0.5, 0.5), None, (x, 0), (230, 100)),
                              image(None, (1, 1, 1, 0), raycast=True), {"type": "Button"}], [
        node("Image", [stretch(), image("Tab", kind="Sliced")]),
        node("Select", [stretch(), image("TabSelected", kind="Sliced")], active=False),
        node("Label", [stretch(), text(key, 36, CREAM)]),
    ])


def building_list():
    fields = {"BgImage": "BG", "Content": "BG/Scroll/Viewport/Content", "Tags": "BG/Tags",
              "ScrollBgRectTransform": "BG/Scroll", "ItemTemplate": "BG/ItemTemplate",
              "botanyText": "BG/BotanyTitle", "botanyBg": "BG/BotanyBg",
              "upgradeText": "BG/UpgradeTitle", "upgradeBg": "BG/UpgradeBg", "CloseBtn": "BG/CloseBtn"}
    scroll = node("Scroll", [rect((0, 0), (1, 1), (0, -120), (-40, -280)), {"type": "ScrollRect", "fields": {
        "content": "Viewport/Content", "viewport": "Viewport", "horizontal": False, "vertical": True}}], [
        node("Viewport", [stretch(), image(None, (1, 1, 1, 0.01)), {"type": "RectMask2D"}], [
            node("Content", [rect((0, 1), (1, 1), (0, 0), (0, 0), pivot=(0.5, 1)),
                             {"type": "VerticalLayoutGroup", "fields": {"spacing": 12, "childAlignment": "UpperCenter",
                                                                        "childControlHeight": True, "childControlWidth": False,
                                                                        "childForceExpandHeight": False}},
                             {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}])])])
    title_bg = lambda name, active: node(name, [rect((0, 1), (1, 1), (0, -60), (-40, 100)),
                                                image("PanelHeader", kind="Sliced")], active=active)
    title = lambda name, key, active: node(name, [rect((0, 1), (1, 1), (0, -60), (-40, 100)), text(key, 50, CREAM)],
                                          active=active)
    return node("BuildingListPopup", [stretch(), image(None, (0, 0, 0, 0.25), raycast=True), {"type": "Button"},
                                      {"type": "BuildingListPopup", "fields": fields}], [
        node("BG", [rect((0.5, 0), None, (0, 420), (1020, 930), pivot=(0.5, 0)), image("Panel", kind="Sliced", raycast=True)], [
            title_bg("BotanyBg", True), title("BotanyTitle", "Build", True),
            title_bg("UpgradeBg", False), title("UpgradeTitle", "Upgrade", False),
            node("Tags", [rect((0.5, 1), None, (0, -170), (980, 100))],
                 [tab(i, k) for i, k in enumerate(("Base", "Special", "Traps", "Guards"))]),
            scroll,
            item_template(),
            button("CloseBtn", "ButtonClose", (-10, -10), (90, 90), anchor=(1, 1)),
        ]),
    ], active=True)


# ---- Heads-up display ----

def head(i, with_num=False):
    kids = [icon("Image", "Skin/Farmer01_Head", (0, 0), (120, 120), game=True),
            icon("Dead", "IconDead", (0, 0), (120, 120), active=False)]
    if with_num:
        kids.insert(1, label("Num", "0/0", (0, -80), (140, 44), 32, CREAM, active=False))
        # Inside the hunter's own frame, at its top: above it sit the farmers' heads.
        kids.append(label("Level", "", (0, 44), (120, 36), 26, GOLD))
    hurt = {"name": "Hurt", "length": 0.4, "tracks": [
        {"path": "Image", "property": "localScale", "keys": [[0, 1, 1, 1], [0.1, 1.2, 1.2, 1], [0.4, 1, 1, 1]]}]}
    comps = [rect((0, 0.5), None, (70 + i * 140, 0), (130, 130)), image("Frame", kind="Sliced", raycast=True),
             {"type": "Button"}]
    if not with_num:
        comps.append({"type": "Animation", "fields": {"playAutomatically": False, "clips": [hurt]}})
    return node("Head%d" % i, comps, kids, active=not with_num)


def slot(i):
    return node("Slot%d" % i, [rect((1, 0), None, (-100 - i * 180, 120), (160, 160)),
                               image("Frame", kind="Sliced", raycast=True), {"type": "Button"}], [
        icon("Icon", "Skill/skill_repair", (0, 10), (120, 120), game=True),
        label("Name", "", (0, -95), (200, 44), 32),
        node("VideoBar", [stretch(), {"type": "Image", "fields": {
            "color": [0, 0, 0, 0.55], "raycastTarget": False, "type": "Filled", "fillMethod": "Radial360",
            "fillAmount": 0, "fillClockwise": False}}], [icon("Video", "IconVideo", (45, 45), (56, 56))]),
    ])


def side_button(name, icon_key, y, children=(), game=False, streamer=False):
    ic = icon("Icon", icon_key, (0, 10), (100, 100), game=game)
    if streamer:  # the promotion mark of a control still to unlock
        ic["children"] = [icon("Streamer", "Badge", (45, 45), (44, 44))]
    return node(name, [rect((1, 0.5), None, (-90, y), (150, 150)), image("ButtonBlue", kind="Sliced", raycast=True),
                       {"type": "Button"}], [ic] + list(children))


def boom(name, clip, volume, amplitude, duration):
    return node(name, [rect(), {"type": "FeedbackGroup", "fields": {"feedbacks": [
        {"kind": "Sound", "clip": clip, "volume": volume},
        {"kind": "CameraShake", "amplitude": amplitude, "vibrato": 14, "duration": duration}]}}])


# A multi-level stage's end: the alarm as the farmer's room catches fire, its blast, the corn bomb's blast.
BOOMS = [boom("Boom1AudioFeedbacks", "alarm", 0.8, 0.06, 1.5), boom("Boom2AudioFeedbacks", "boom", 0.9, 0.2, 0.5),
         boom("Boom3AudioFeedbacks", "boom", 1, 0.45, 0.8)]


def game_ui():
    faces = [node("scale%d" % (n + 1), [stretch()], [
        label("Label", "x%d" % (n + 1), (0, -45), (140, 50), 40, GOLD)] +
        ([icon("Streamer", "Badge", (50, 50), (50, 50))] if n == 0 else []), active=n == 0) for n in range(3)]
    fields = {
        "GoldNum": "Top/Gold/Num", "PowerNum": "Top/Power/Num",
        "HunterLevel": ["Top/HunterHeads/Head0/Level", "Top/HunterHeads/Head1/Level", "Top/HunterHeads/Head2/Level"],
        "HeadPanel": "Top/HeadPanel", "HunterHeads": "Top/HunterHeads", "CountDown": "CountDown",
        "RepairBtn": "RepairBtn", "RepairFeedback": "RepairFeedback", "HurtBorderAnimation": "HurtBorder",
        "HandAnimation": "Bottom/HandAnimation", "RepairNpcTalk": "Bottom/RepairNpcTalk",
        "SkillList": ["Bottom/SkillListPanel/Slot0", "Bottom/SkillListPanel/Slot1",
                      "Bottom/SkillListPanel/Slot2", "Bottom/SkillListPanel/Slot3"],
        "SkillListPanel": "Bottom/SkillListPanel",
        "MultiIncome": "Right/MultiIncome", "StunZombies": "Right/StunZombies", "ShotSpeed": "Right/ShotSpeed",
        "TimeSpeedButton": "Right/TimeSpeed/Faces", "UpgradeMax": "Right/UpgradeMax",
        "DoorAnimation": "Top/Door/Icon", "DoorHealth": "Top/Door", "MutliInComeState": "Right/MutliInComeState",
        "NowLevelText": "Top/NowLevel", "MultiPlayerTime": "Top/MultiPlayerTime",
        "DoorHealthBar": "Top/Door/Bar/Fill", "DoorHealthText": "Top/Door/Text",
    }
    shake = {"name": "Hit", "length": 0.3, "tracks": [
        {"path": "", "property": "localScale", "keys": [[0, 1, 1, 1], [0.1, 1.25, 1.25, 1], [0.3, 1, 1, 1]]}]}
    flash = {"name": "Flash", "length": 0.6, "tracks": [
        {"path": "Image", "property": "active", "keys": [[0, 1], [0.6, 0]]},
        {"path": "Image", "property": "alpha", "keys": [[0, 0], [0.1, 1], [0.6, 0]]}]}
    money = lambda name, key, x: node(name, [rect((0, 1), None, (x, -70), (300, 90)), image("PanelDark", kind="Sliced")], [
        icon("Icon", key, (-110, 0), (70, 70)), label("Num", "0", (30, 0), (200, 80), 48, GOLD, "MiddleLeft")])
    top = node("Top", [rect((0, 1), (1, 1), (0, -170), (0, 340))], [
        money("Gold", "IconGold", 170), money("Power", "IconPower", 490),
        node("Door", [rect((1, 1), None, (-210, -70), (380, 90)), image("PanelDark", kind="Sliced")], [
            node("Icon", [rect((0, 0.5), None, (45, 0), (70, 70)),
                          {"type": "Image", "fields": {"color": [1, 1, 1, 1], "raycastTarget": False, "preserveAspect": True,
                                                       "sprite": kit("IconDoor")}},
                          {"type": "Animation", "fields": {"playAutomatically": False, "clips": [shake]}}]),
            node("Bar", [rect((0, 0.5), None, (200, 0), (220, 36)), image("BarBg", kind="Sliced")], [
                node("Fill", [stretch(3), {"type": "Image", "fields": {
                    "color": [1, 1, 1, 1], "raycastTarget": False, "type": "Filled", "fillMethod": "Horizontal",
                    "fillAmount": 1, "sprite": kit("BarFillRed")}}])]),
            label("Text", "100%", (340, 0), (90, 60), 32, CREAM, anchor=(0, 0.5)),
        ]),
        node("HeadPanel", [rect((0, 1), (1, 1), (0, -190), (-40, 140))], [head(i) for i in range(6)]),
        node("HunterHeads", [rect((0, 1), None, (230, -320), (420, 150))],
             [dict(head(i, True), components=[rect((0, 0.5), None, (70 + i * 140, 0), (130, 130)),
                                              image("Frame", kind="Sliced", raycast=True), {"type": "Button"}])
              for i in range(3)]),
        label("NowLevel", "Level 1", (0, -300), (500, 70), 44, CREAM, anchor=(0.5, 1)),
        node("MultiPlayerTime", [rect((0.5, 1), None, (0, -300), (320, 80))], [
            node("BG", [stretch(), image("PanelDark", kind="Sliced")], [label("TimeText", "00:00", (0, 0), (300, 70), 44, GOLD)])]),
        # The stage's last fifteen seconds: a red banner that slides in under the clock.
        node("MultiPlayerCountDown", [rect((0.5, 1), None, (0, -620), (520, 110)), image("ButtonRed", kind="Sliced")], [
            label("TimeText", "00:15", (0, 0), (480, 100), 64, CREAM)], active=False),
        # The small-zombie wave warning: a red banner of rising zombies while a wave is placed, with the
        # alarm that sounds until they have risen.
        # Between the hunters' heads and the side buttons, below the clock: the warning hides none of
        # the display.
        node("Warning", [rect((0.5, 1), None, (0, -430), (460, 130)), image("ButtonRed", kind="Sliced")], [
            label("MarkL", "!", (-190, 0), (60, 120), 88, CREAM),
            *[icon("Zombie%d" % i, "SmallZombie/small_zombie_" + ("a" if i % 2 == 0 else "b"), (-90 + 90 * i, 0),
                   (80, 94), game=True) for i in range(3)],
            label("MarkR", "!", (190, 0), (60, 120), 88, CREAM),
            node("FeedBacks", [rect()], [node("AlarmFeedBack", [rect(), {"type": "FeedbackGroup", "fields": {
                "feedbacks": [{"kind": "Sound", "clip": "alarm", "loop": True, "volume": 0.6}]}}])])], active=False),
    ])
    right = node("Right", [rect((1, 0.5), (1, 0.5), (0, 0), (0, 0))], [
        side_button("TimeSpeed", "IconSpeed", 330, [node("Faces", [stretch()], faces)]),
        side_button("UpgradeMax", "IconUpgradeAll", 160, streamer=True),
        side_button("MultiIncome", "IconIncome", -10, [
            label("Name", "INCOMEX3", (0, -65), (200, 40), 28, GOLD),
            icon("Video", "IconVideo", (50, 50), (56, 56), active=False)]),
        node("MutliInComeState", [rect((1, 0.5), None, (-240, -10), (110, 70)), image("Badge", kind="Sliced")], [
            label("Time", "", (0, 0), (100, 60), 36)], active=False),
        side_button("StunZombies", "Item/stun_bomb", -180, [
            label("Name", "X0", (40, -50), (90, 40), 30), node("Dark", [stretch(), image(None, (0, 0, 0, 0.55))])], game=True),
        side_button("ShotSpeed", "Item/rapid_fire", -350, [
            label("Name", "X0", (40, -50), (90, 40), 30), node("Dark", [stretch(), image(None, (0, 0, 0, 0.55))])], game=True),
    ])
    level_up = node("LevelUp", [rect((1, 0), None, (-100, 320), (160, 100)), image("ButtonOrange", kind="Sliced", raycast=True),
                                {"type": "Button"}], [label("Name", "Level up", (0, 0), (150, 80), 32)], active=False)
    bottom = node("Bottom", [rect((0, 0), (1, 0), (0, 0), (0, 0))], [
        node("SkillListPanel", [rect((0, 0), (1, 0), (0, 0), (0, 0))],
             [level_up, node("Spare", [rect((1, 0), None, (-300, 320), (100, 100))], active=False)] +
             [slot(i) for i in range(4)], active=False),
        icon("HandAnimation", "IconHand", (-120, 300), (110, 110), active=False),
        node("RepairNpcTalk", [rect((1, 0), None, (-260, 330), (300, 90)), image("TipBg", kind="Sliced")], [
            label("Text", "Repair", (0, 0), (280, 80), 30)], active=False),
    ])
    return node("GameUI", [stretch(), {"type": "GameUI", "fields": fields}], [
        node("HurtBorder", [stretch(), {"type": "Animation", "fields": {"playAutomatically": False, "clips": [flash]}}], [
            node("Image", [stretch(), image("HurtBorder", kind="Sliced")], active=False)]),
        top,
        # The start countdown sits under the hunters' heads, left of the middle: whichever room the farmer
        # sleeps in, its stage-time bar (over the middle) and the guide's hand on the bed stay in sight.
        label("CountDown", "30", (160, -510), (200, 160), 130, GOLD, anchor=(0, 1)),
        right,
        bottom,
        node("RepairBtn", [rect((0, 0), None, (120, 120), (10, 10))], active=False),
        # The repair sound, one pass a second through the timed repair (the display sets the passes).
        node("RepairFeedback", [rect(), {"type": "FeedbackGroup", "fields": {"feedbacks": [
            {"kind": "Sound", "clip": "heal", "volume": 0.6, "duration": 1}]}}]),
        button("BackBtn", "ButtonBlue", (-90, -190), (120, 120), [icon("Icon", "IconPause", (0, 0), (84, 84))], anchor=(1, 1)),
        JOYSTICK,
        node("Feedbacks", [stretch()], [node("SmallHunterAppearFeedBack", [rect(), {"type": "FeedbackGroup", "fields": {
            "feedbacks": [{"kind": "Sound", "clip": "appear", "volume": 0.8}]}}])] + BOOMS),
        FLOATING_BOX,
        node("Popups", [stretch()], [
            {"prefab": "prefabs/ui/BuildingListPopup.json", "name": "BuildingListPopup", "active": False},
            {"prefab": "prefabs/ui/PausePopup.json", "name": "PausePopup", "active": False},
            {"prefab": "prefabs/ui/DoorRebornPopup.json", "name": "DoorRebornPopup", "active": False},
            {"prefab": "prefabs/ui/GameOverPopup.json", "name": "GameOverPopup", "active": False},
            {"prefab": "prefabs/ui/HelpmePopup.json", "name": "HelpmePopup", "active": False},
            {"prefab": "prefabs/ui/SuperBgeinPopup.json", "name": "SuperBgeinPopup", "active": False},
            {"prefab": "prefabs/ui/GiftPopup.json", "name": "GiftPopup", "active": False},
            {"prefab": "prefabs/ui/FloatGiftPopup.json", "name": "FloatGiftPopup", "active": False},
            {"prefab": "prefabs/ui/MysteryPopup.json", "name": "MysteryPopup", "active": False},
        ]),
    ])


JOYSTICK = node("Joystick", [rect((0, 0), None, (230, 330), (300, 300)),
                             {"type": "Image", "fields": {"color": [1, 1, 1, 0.35], "type": "Simple",
                                                         "sprite": "demo/circle"}},
                             {"type": "Joystick", "fields": {"handle": "Handle"}}], [
    node("Handle", [rect((0.5, 0.5), None, (0, 0), (120, 120)),
                    {"type": "Image", "fields": {"color": [1, 1, 1, 0.85], "type": "Simple", "sprite": "demo/circle",
                                                 "raycastTarget": False}}])])


# The gift box drifts in "Area" (the middle of the screen, between the top bar and the skill bar).
FLOATING_BOX = node("FloatingBox", [stretch(), {"type": "FloatingBox", "fields": {
    "BoxBtn": "Area/Box", "Rect": "Area", "BoxRect": "Area/Box"}}], [
    node("Area", [rect((0.5, 0.5), None, (0, 40), (860, 1000))], [
        node("Box", [rect((0.5, 0.5), None, (0, 0), (170, 170))], [
            node("Button", [stretch(), image("IconGift", raycast=True, preserveAspect=True), {"type": "Button"}], [
                icon("Video", "IconVideo", (55, -55), (70, 70)),
                icon("HandAnimation", "IconHand", (40, -90), (110, 110), active=False)])], active=False)])])


def main():
    os.makedirs(OUT, exist_ok=True)
    docs = {
        "PaymentTimeSpeedPopup": offer("PaymentTimeSpeedPopup", "IconSpeed", "Speed up the match",
                                       "Unlock x2 and x3 speed for every match"),
        "PaymentUpgradeMaxPopup": offer("PaymentUpgradeMaxPopup", "IconUpgradeAll", "Upgrade all towers",
                                        "One tap raises every tower in your room, for every match"),
    }
    docs.update({"PausePopup": pause_popup(), "SkillBuildChoosePopup": skill_build_choose(),
                 "BuildingListPopup": building_list(), "GameUI": game_ui()})
    for name, doc in docs.items():
        with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(doc, f, indent=2, ensure_ascii=False)
            f.write("\n")


if __name__ == "__main__":
    main()
