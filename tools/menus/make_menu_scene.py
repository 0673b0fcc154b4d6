#!/usr/bin/env python3
"""Writes assets/scenes/Menu.json, the menu scene, and merges the menu's terms into assets/i18n/.

The scene: the menu screen on "Canvas" (MainMenuUI) with the page area (the main page and its four mode
cards), the header with the counters and the network indicator, the bottom bar with its five tabs and
the full-talent offers, the multi-level list, the matchmaking screen, the skin trial and divine pack
offers, the settings window, and the popup layer the reward popup opens in. Run from anywhere:
    python3 tools/menus/make_menu_scene.py
The output depends only on this script; commit it.
"""
import json
import os
import sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from i18n_terms import merge_terms  # noqa: E402
from menu_nodes import image, obj, rect, text  # noqa: E402
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "uiprefabs"))
from make_shop_page import item_store_page  # noqa: E402
from make_daily_loop import daily_login_popup, mainline_tasks_popup, menu_daily_buttons  # noqa: E402
from make_talents import lock_talent_tab  # noqa: E402
from make_chapter_map import CHAPTER_TERMS, add_map_button, chapter_map_popup  # noqa: E402
from make_skin_page import SKIN_TERMS, skin_popup_new  # noqa: E402
from make_decoration import DECORATION_TERMS, place as place_progression_pieces  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
UI = "Assets/RiDoro/Images/GameUI/"
KIT = UI + "UiKit/"
MENU = UI + "Menu/"
GAME = "Assets/RiDoro/Images/GameImage/"

CREAM = [1, 0.97, 0.88, 1]
DARK = [0.22, 0.16, 0.1, 1]
GOLD = [1, 0.86, 0.35, 1]
BROWN = [0.55, 0.3, 0.05, 1]


def stretch(top=0, bottom=0, left=0, right=0):
    """Fills the parent, inset by the margins."""
    return {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                                                "anchoredPosition": [(left - right) / 2, (bottom - top) / 2],
                                                "sizeDelta": [-(left + right), -(top + bottom)]}}


def label(name, term, pos, size, font=44, color=CREAM, align="MiddleCenter"):
    return obj(name, [rect(pos, size), text(term, font, color, align), {"type": "LocalizedText", "fields": {"term": term}}])


def button(name, sprite, pos, size, caption_term=None, calls=(), font=46, children=(), sliced=True):
    comps = [rect(pos, size), image(sprite, sliced=sliced, raycast=True)]
    b = {"type": "Button", "fields": {}}
    if calls:
        b["fields"]["onClick"] = [{"target": t, "component": c, "method": m} for (t, c, m) in calls]
    comps.append(b)
    kids = list(children)
    if caption_term:
        kids.append(label("Text", caption_term, (0, 0), (size[0] - 20, size[1] - 10), font))
    return obj(name, comps, kids)


def icon(name, sprite, pos, size, active=True):
    return obj(name, [rect(pos, size), image(sprite, aspect=True)], active=active)


def shade():
    return obj("Shade", [stretch(), image(KIT + "Shade.svg".replace(".svg", ".png"), (1, 1, 1, 1), raycast=True)])


def panel(name, pos, size, children, sprite="Panel"):
    return obj(name, [rect(pos, size), image(KIT + sprite + ".png", sliced=True, raycast=True)], children)


def header(term, width):
    return obj("Header", [rect((0, -60), (width - 40, 100), (0.5, 1)), image(KIT + "PanelHeader.png", sliced=True)],
               [label("Title", term, (0, 0), (width - 80, 90), 48)])


# ---- The main page: four mode cards ----
def mode_card(name, picture, title, pos, num=None, lock=None):
    kids = [icon("Picture", MENU + picture + ".png", (0, 40), (420, 286)),
            label("Title", title, (0, -150), (440, 60), 46, DARK),
            button("EnterButton", KIT + "ButtonGreen.png", (0, -225), (260, 84), "Menu_Play", font=42)]
    if num:
        # Wide enough for a five-digit prize (":10000") at this font size.
        kids.append(obj("Coins", [rect((120, 170), (240, 60))],
                        [icon("Icon", KIT + "IconCoin.png", (-60, 0), (50, 50)),
                         obj(num, [rect((40, 0), (150, 56)), text(":0", 36, GOLD, "MiddleLeft")])]))
    if lock:
        kids.append(obj(lock[0], [rect((0, 40), (440, 300)), image(None, (0, 0, 0, 0.55))],
                        [icon("Icon", KIT + "IconLock.png", (0, 20), (110, 110))]))
        kids.append(label(lock[1], lock[2], (0, -60), (440, 60), 38))
    return obj(name, [rect(pos, (480, 540)), image(KIT + "Frame.png", sliced=True)], kids)


menu_page = obj("MenuUI", [stretch(), {"type": "MenuModeGroupMono", "fields": {
    "WMode": "Cards/WMode", "MMode": "Cards/MMode", "SMode": "Cards/SMode", "ZMode": "Cards/ZMode",
    "WModeNum": "Cards/WMode/Coins/WModeNum", "SModeNum": "Cards/SMode/Coins/SModeNum",
    "ZModeNum": "Cards/ZMode/Coins/ZModeNum",
    "SModeLock": "Cards/SMode/SModeLock", "SModeLockTex": "Cards/SMode/SModeLockTex",
    "WModeLock": "Cards/WMode/WModeLock", "WModeLockTex": "Cards/WMode/WModeLockTex"}}], [
    obj("HighestLevel", [rect((0, -50), (900, 70), (0.5, 1)), text("", 44, CREAM)]),
    obj("Cards", [rect((0, -40), (1040, 1180))], [
        mode_card("MMode", "ModeMulti", "Menu_Multi", (-255, 300)),
        mode_card("SMode", "ModeSingle", "Menu_Single", (255, 300), "SModeNum",
                  ("SModeLock", "SModeLockTex", "Menu_LockSingle")),
        mode_card("ZMode", "ModeZombie", "Menu_Zombie", (-255, -270), "ZModeNum"),
        mode_card("WMode", "ModeWarriors", "Menu_Warriors", (255, -270), "WModeNum",
                  ("WModeLock", "WModeLockTex", "Menu_LockWarriors")),
    ]),
])

add_map_button(menu_page["children"][1])

# The community button, below the cards: its bubble shows the one-time bonus until it is paid.
menu_page["children"].append(
    button("discordButton", KIT + "ButtonBlue.png", (90, 95), (130, 130), sliced=False, children=[
        icon("Icon", KIT + "IconCommunity.png", (0, 4), (88, 88)),
        obj("Bubble", [rect((160, 20), (170, 70)), image(KIT + "TipBg.png", sliced=True)], [
            icon("Coin", KIT + "IconCoin.png", (-50, 0), (44, 44)),
            obj("Text", [rect((22, 0), (110, 56)), text("+200", 32, GOLD, "MiddleLeft")])]),
    ]))
menu_page["children"][-1]["components"][0] = rect((90, 95), (130, 130), (0, 0))
menu_page["children"] += menu_daily_buttons()

main_ui = obj("MainUI", [stretch(top=200, bottom=237)], [menu_page, item_store_page()])
main_ui["children"].append(skin_popup_new())

# ---- Header and network indicator ----
def bars(group, sprites):
    return obj(group, [rect((0, 0), (64, 64))],
               [icon(str(i), MENU + s + ".png", (0, 0), (64, 64)) for i, s in enumerate(sprites)])


header_ui = obj("Header", [rect((0, 0), (0, 200), (0, 1), (1, 1), (0.5, 1)),
                           {"type": "UIGroupAdapter", "fields": {
                               "coinNum": "Coin/coinNum", "cashNum": "Cash/cashNum", "version": "Version",
                               "topBg": "TopBg", "topUiBg": "TopUiBg", "mainUI": "/Canvas/MainUI"}}], [
    obj("TopBg", [stretch(), image(KIT + "PanelDark.png", sliced=True)]),
    obj("TopUiBg", [stretch(), image(None, (0, 0, 0, 0))]),
    obj("Coin", [rect((-330, -10), (300, 80))], [
        obj("Bg", [stretch(), image(KIT + "BarBg.png", sliced=True)]),
        icon("Icon", KIT + "IconCoin.png", (-120, 0), (64, 64)),
        obj("coinNum", [rect((10, 0), (170, 70)), text("0", 40, GOLD)]),
        button("addCoinButton", KIT + "ButtonGreen.png", (125, 0), (56, 56), sliced=False,
               children=[obj("Plus", [rect((0, 2), (50, 50)), text("+", 44, CREAM)])]),
    ]),
    obj("Cash", [rect((20, -10), (300, 80))], [
        obj("Bg", [stretch(), image(KIT + "BarBg.png", sliced=True)]),
        icon("Icon", KIT + "IconVoucher.png", (-120, 0), (64, 64)),
        obj("cashNum", [rect((10, 0), (170, 70)), text("0", 40, CREAM)]),
        button("addCashButton", KIT + "ButtonBlue.png", (125, 0), (56, 56), sliced=False,
               children=[obj("Plus", [rect((0, 2), (50, 50)), text("+", 44, CREAM)])]),
    ]),
    button("settingBtn", KIT + "ButtonGrey.png", (440, -10), (96, 96), sliced=False,
           children=[icon("Icon", KIT + "IconSettings.png", (0, 0), (64, 64))]),
    obj("Signal", [rect((290, -10), (160, 80)),
                   {"type": "TopSignaRoot", "fields": {"signa": "signa", "wifi": "wifi", "timeStr": "timeStr"}}], [
        bars("signa", ["Wifi1", "Wifi1", "Wifi2", "Wifi3", "Wifi3"]),
        bars("wifi", ["Wifi1", "Wifi2", "Wifi3", "Wifi3"]),
        obj("timeStr", [rect((0, -48), (160, 34)), text("0ms", 26, CREAM)]),
    ]),
    obj("Version", [rect((-400, -85), (220, 30), (0.5, 0.5)), text("", 22, [1, 1, 1, 0.6], "MiddleLeft")]),
])

# ---- Bottom bar ----
TABS = [("Shop", "TabShop", "Tab_Shop"), ("Skin", "TabSkin", "Tab_Skin"), ("Menu", "TabMenu", "Tab_Menu"),
        ("DiamondShop", "TabDiamondShop", "Tab_Store"), ("Talent", "TabTalent", "Tab_Talent")]


def tab(i, name, pic, term):
    return obj("Btn" + name, [rect((-432 + 216 * i, 0), (200, 170)), image(KIT + "Tab.png", sliced=True, raycast=True),
                              {"type": "Button"}], [
        icon("Icon", MENU + pic + ".png", (0, 0), (110, 110)),
        label("Text", term, (0, -55), (200, 50), 34),
    ])


bottom_ui = obj("BottomUI", [rect((0, 0), (0, 237), (0, 0), (1, 0), (0.5, 0)),
                             {"type": "MenuBottomUI", "fields": {
                                 "btns": ["Btns/Btn" + t[0] for t in TABS],
                                 "selectSprite": KIT + "TabSelected.png", "defaultSprite": KIT + "Tab.png",
                                 "TalentPayments": "TalentPayments"}}], [
    obj("Bg", [stretch(), image(KIT + "PanelDark.png", sliced=True)]),
    obj("Btns", [rect((0, 10), (1080, 180))], [tab(i, *t) for i, t in enumerate(TABS)]),
    obj("TalentPayments", [rect((0, 330), (1000, 140), (0.5, 0))], [
        obj("PayBG", [rect((-250, 0), (460, 130)), image(KIT + "Panel.png", sliced=True)], [
            # Room for two lines of the label clear of the button's rim.
            button("Pay", KIT + "ButtonOrange.png", (0, 0), (420, 112), None,
                   children=[obj("Text", [rect((0, 0), (400, 96)), text("", 34)])])]),
        obj("VideoBG", [rect((250, 0), (460, 130)), image(KIT + "Panel.png", sliced=True)], [
            button("Video", KIT + "ButtonGreen.png", (0, 0), (420, 112), None,
                   children=[icon("Icon", KIT + "IconVideo.png", (-170, 0), (56, 56)),
                             obj("Text", [rect((30, 0), (340, 96)), text("", 34)])])]),
    ], active=False),
])
lock_talent_tab(bottom_ui)

# ---- Multi-level list ----
DIFFS = [("NormalButton", "Diff_Normal"), ("DifficultButton", "Diff_Difficult"), ("PainfulButton", "Diff_Painful"),
         ("ExtremeButton", "Diff_Extreme"), ("DesperateButton", "Diff_Desperate")]


def bonus_card(name, active=True, with_points=True):
    kids = [obj("BonusBG", [rect((0, 0), (170, 200)), image(MENU + "BonusBlack.png", raycast=True),
                            {"type": "Button"}, {"type": "UiPulse", "enabled": False}], [
        obj("LevelText", [rect((0, 72), (150, 44)), text("1", 34, CREAM)]),
        icon("BonusImage", None, (0, 5), (96, 96)),
        obj("BonusText", [rect((0, -70), (160, 44)), text("", 32, GOLD)]),
        icon("Check", KIT + "IconStar.png", (55, 60), (56, 56), active=False),
    ]), icon("GuideHand", KIT + "IconBack.png", (0, -130), (80, 80), active=False)]
    if with_points:
        kids.append(icon("Points", MENU + "PointsBlack.png", (115, 0), (60, 24)))
    return obj(name, [rect((0, 0), (230, 210)), {"type": "LayoutElement", "fields": {"preferredWidth": 230,
                                                                                   "preferredHeight": 210}}],
               kids, active)


level_unit = obj("LevelUnit", [rect((0, 0), (230, 190)), {"type": "LayoutElement", "fields": {
    "preferredWidth": 230, "preferredHeight": 190}}], [
    obj("BG", [rect((0, 0), (170, 170)), image(MENU + "LevelCard.png", sliced=True, raycast=True), {"type": "Button"}], [
        obj("Text", [rect((0, 0), (150, 90)), text("1", 64, DARK)]),
        # The padlock sits on a dark plate that covers the stage number.
        obj("Lock", [stretch(), image(MENU + "LevelCard.png", (0.3, 0.27, 0.35, 1), sliced=True)],
            [icon("Icon", KIT + "IconLock.png", (0, 0), (90, 90))], active=False),
    ]),
    icon("Broad", MENU + "Broad.png", (0, 0), (210, 210), active=False),
], active=False)


def row(name):
    return obj(name, [rect((0, 0), (0, 220), (0, 0.5), (0, 0.5), (0, 0.5)),
                      {"type": "HorizontalLayoutGroup", "fields": {"spacing": 0, "childForceExpandWidth": False,
                                                                   "childForceExpandHeight": False,
                                                                   "childControlWidth": True,
                                                                   "childControlHeight": True,
                                                                   "childAlignment": "MiddleLeft"}}])


multi_level = obj("MultiLevelPopup", [stretch(), {"type": "MultiLevelPopupMono", "fields": {
    "BonusContent": "BG/Scroll/Viewport/Content/Bonuses", "LastBonusUnit": "BG/LastBonus",
    "LevelsContent": "BG/Scroll/Viewport/Content/Levels",
    **{n: "BG/Tabs/" + n for n, _ in DIFFS},
    "BonusUnit": "BG/Templates/BonusUnit", "LevelUnit": "BG/Templates/LevelUnit",
    "CoinSprite": KIT + "IconCoin.png", "GreenBG": MENU + "BonusGreen.png", "BlackBG": MENU + "BonusBlack.png",
    "WhitePoints": MENU + "PointsWhite.png", "BlackPoints": MENU + "PointsBlack.png",
    "scrollViewNevigation": "BG/Scroll"}}], [
    shade(),
    obj("BG", [rect((0, -20), (1040, 1500)), image(KIT + "Panel.png", sliced=True, raycast=True)], [
        header("Levels_Title", 1040),
        obj("Content", [rect((0, 460), (980, 300))], [icon("TopBonus", None, (0, 0), (960, 288))]),
        obj("Tabs", [rect((0, 250), (1000, 100))], [
            obj(n, [rect((-400 + 200 * i, 0), (190, 90)), image(GAME + "UI/Difficulties2x.png", sliced=True,
                                                                  raycast=True), {"type": "Button"}],
                [label("Text", term, (0, 0), (184, 80), 28, DARK)]) for i, (n, term) in enumerate(DIFFS)]),
        obj("Scroll", [rect((-120, -180), (740, 560)), image(None, (0, 0, 0, 0.15), raycast=True),
                       {"type": "ScrollRect", "fields": {"content": "Viewport/Content", "viewport": "Viewport",
                                                         "horizontal": True, "vertical": False}},
                       {"type": "ScrollViewNevigation"}], [
            obj("Viewport", [stretch(), {"type": "RectMask2D"}], [
                # The two rows, one above the other; the content grows with the longer row.
                obj("Content", [rect((0, 0), (0, 480), (0, 0.5), (0, 0.5), (0, 0.5)),
                                {"type": "VerticalLayoutGroup", "fields": {
                                    "spacing": 40, "childForceExpandWidth": False, "childForceExpandHeight": False,
                                    "childControlWidth": True, "childControlHeight": True,
                                    "childAlignment": "MiddleLeft"}},
                                {"type": "ContentSizeFitter", "fields": {"horizontalFit": "PreferredSize"}}],
                    [row("Levels"), row("Bonuses")]),
            ]),
        ]),
        bonus_card("LastBonus", True, False),
        obj("Templates", [rect((0, 0), (10, 10))], [bonus_card("BonusUnit", False), level_unit], active=True),
        button("Close", KIT + "ButtonClose.png", (480, 710), (96, 96), sliced=False),
    ]),
], active=False)
# Move the last bonus card to the right of the scroll view.
last = [c for c in multi_level["children"][1]["children"] if c["name"] == "LastBonus"][0]
last["components"][0] = rect((390, -300), (230, 210))

# ---- Matchmaking ----
def head(name, pos):
    return obj(name, [rect(pos, (200, 250)), image(KIT + "Frame.png", sliced=True)], [
        # The head takes its sprite's own pixel size (a figure is as large as the card): drawn at 0.7.
        dict(obj("Image", [rect((0, 28), (150, 150)), image(MENU + "HeadEmpty.png", aspect=True)]),
             scale=[0.7, 0.7, 1]),
        obj("name", [rect((0, -92), (200, 50)), text("?????", 32, DARK)]),
    ])


match_ui = obj("MatchUI", [stretch(), {"type": "MatchUI", "fields": {
    "CountDownTime": "Panel/CountDown", "CountDownTerm": "MatchCountDown",
    "MultiPlayer": "Panel/MultiPlayer", "SinglePlayer": "Panel/SinglePlayer",
    "HunterHead": "Panel/MultiPlayer/HunterHead", "Heads": "Panel/MultiPlayer/Heads",
    "SingleHunterHead": "Panel/SinglePlayer/HunterHead", "SingleSelfHead": "Panel/SinglePlayer/SelfHead",
    "MultReadyButton": "Panel/MultiPlayer/Ready", "HeadSprite": MENU + "HeadEmpty.png",
    "HandAnimation": "Panel/Hand"}}], [
    shade(),
    panel("Panel", (0, 0), (1000, 1300), [
        header("Match_Title", 1000),
        obj("CountDown", [rect((0, 480), (800, 70)), text("", 44, BROWN)]),
        obj("MultiPlayer", [stretch()], [
            obj("Heads", [rect((0, 120), (900, 560))],
                [head("Head%d" % i, (-300 + 300 * (i % 3), 140 - 280 * (i // 3))) for i in range(6)]),
            obj("Versus", [rect((0, -230), (200, 70)), text("VS", 56, [1, 0.4, 0.3, 1])]),
            head("HunterHead", (0, -380)),
            button("Ready", KIT + "ButtonGreen.png", (300, -560), (300, 100), "Match_Ready",
                   calls=[("../../..", "MatchUI", "MatchReadyClick")]),
        ], active=False),
        obj("SinglePlayer", [stretch()], [
            head("SelfHead", (-220, 120)),
            obj("Versus", [rect((0, 120), (200, 70)), text("VS", 56, [1, 0.4, 0.3, 1])]),
            head("HunterHead", (220, 120)),
            button("Ready", KIT + "ButtonGreen.png", (0, -300), (300, 100), "Match_Ready",
                   calls=[("../../..", "MatchUI", "MatchReadyClick")]),
        ], active=False),
        obj("Hand", [rect((300, -450), (90, 90)), image(KIT + "IconBack.png", aspect=True)], active=False),
    ]),
], active=False)

# ---- Skin trial ----
def skill_slot(i):
    return obj("Skill%d" % i, [rect((0, 120 - 150 * i), (800, 140)), image(KIT + "PanelDark.png", sliced=True)], [
        icon("Icon", None, (-330, 0), (110, 110)),
        obj("Name", [rect((60, 35), (620, 50)), text("", 38, GOLD, "MiddleLeft")]),
        obj("SkillDetail", [rect((60, -25), (620, 70)), text("", 28, CREAM, "UpperLeft")]),
    ])


skin_try = obj("SkinTryPopup", [stretch(), {"type": "SkinTryPopup", "fields": {
    "SkillItems": ["BGImage/Skills/Skill%d" % i for i in range(3)], "skeletonAnmi": "BGImage/Preview",
    "Name": "BGImage/Name", "CancelBtn": "BGImage/CancelBtn", "VideoBtn": "BGImage/VideoBtn",
    "VideoIcon": "BGImage/VideoBtn/VideoIcon", "TitleTry": "BGImage/TitleTry"}}], [
    shade(),
    obj("BGImage", [rect((0, 0), (900, 1365)), image(KIT + "Panel.png", sliced=True, raycast=True)], [
        obj("TitleTry", [rect((0, -60), (860, 100), (0.5, 1)), image(KIT + "PanelHeader.png", sliced=True)],
            [label("Text", "SkinTry_Title", (0, 0), (820, 90), 44)]),
        obj("Preview", [rect((0, 220), (400, 400)), {"type": "SkeletonGraphic", "fields": {"pixelsPerUnit": 260}}]),
        obj("Name", [rect((0, 80), (800, 70)), text("", 50, BROWN)]),
        # Below the name: the first row's panel must not cover the name's lower edge.
        obj("Skills", [rect((0, -150), (820, 460))], [skill_slot(i) for i in range(3)]),
        button("VideoBtn", KIT + "ButtonGreen.png", (0, 130), (420, 110), None,
               calls=[("../..", "SkinTryPopup", "VideoClick")],
               children=[icon("VideoIcon", KIT + "IconVideo.png", (-160, 0), (64, 64)),
                         label("Text", "SkinTry_Claim", (30, 0), (320, 90), 44)]),
        button("CancelBtn", KIT + "ButtonGrey.png", (0, 0), (320, 90), "SkinTry_Decline",
               calls=[("../..", "SkinTryPopup", "Hide")], font=36),
    ]),
], active=False)
# Buttons at the bottom of the panel: anchor them to its lower edge.
for c in skin_try["children"][1]["children"]:
    if c["name"] == "VideoBtn":
        c["components"][0] = rect((0, 220), (420, 110), (0.5, 0))
    if c["name"] == "CancelBtn":
        c["components"][0] = rect((0, 100), (320, 90), (0.5, 0))

# ---- Divine pack ----
divine = obj("DivineGiftPackPopup", [stretch(), {"type": "DivineGiftPackMono", "fields": {
    "TimeText": "Panel/TimeText", "CloseButon": "Panel/CloseButon", "BuyButon": "Panel/BuyButon"}}], [
    shade(),
    panel("Panel", (0, 0), (860, 1000), [
        header("Divine_Title", 860),
        icon("Banner", MENU + "DivineBanner.png", (0, 170), (600, 400)),
        label("Detail", "Divine_Detail", (0, -100), (760, 120), 36, DARK),
        obj("TimeText", [rect((0, -200), (600, 70)), text("01:00:00", 52, BROWN)]),
        button("BuyButon", KIT + "ButtonOrange.png", (0, -350), (380, 110), "Divine_Take"),
        button("CloseButon", KIT + "ButtonClose.png", (390, 460), (96, 96), sliced=False),
    ]),
], active=False)

# ---- Settings ----
LANGS = ["简体中文", "English", "한국어", "日本語", "Português", "español", "Deutsch", "Français", "繁體中文", "Русский"]
settings = obj("SettingPopup", [stretch(), {"type": "SettingPopup", "fields": {
    "AudioBtnOn": "Panel/Sound/AudioBtnOn", "AudioBtnOff": "Panel/Sound/AudioBtnOff", "BgMusic": "/BackgroundMusic",
    "SelectLanguage": "Panel/Language/LanguageBtn/SelectLanguage", "LanguageList": "Panel/LanguageList"}}], [
    shade(),
    panel("Panel", (0, 0), (900, 1100), [
        header("Settings_Title", 900),
        obj("Sound", [rect((0, 300), (800, 120))], [
            label("Label", "Settings_Sound", (-220, 0), (340, 80), 44, DARK, "MiddleLeft"),
            button("AudioBtnOn", KIT + "ButtonGreen.png", (200, 0), (240, 96), "On",
                   calls=[("../../..", "SettingPopup", "AudioOff")]),
            button("AudioBtnOff", KIT + "ButtonGrey.png", (200, 0), (240, 96), "Off",
                   calls=[("../../..", "SettingPopup", "AudioOn")]),
        ]),
        obj("Language", [rect((0, 150), (800, 120))], [
            label("Label", "Settings_Language", (-220, 0), (340, 80), 44, DARK, "MiddleLeft"),
            button("LanguageBtn", KIT + "ButtonBlue.png", (200, 0), (340, 96), None,
                   calls=[("../../..", "SettingPopup", "ShowLanguageList")],
                   children=[obj("SelectLanguage", [rect((0, 0), (320, 80)), text("English", 40)])]),
        ]),
        button("DiscordBtn", KIT + "ButtonBlue.png", (-200, -300), (340, 96), "Settings_Community",
               calls=[("../..", "SettingPopup", "OnDiscordButtonClick")]),
        button("FacebookBtn", KIT + "ButtonBlue.png", (200, -300), (340, 96), "Settings_Facebook",
               calls=[("../..", "SettingPopup", "OnFacebookButtonClick")]),
        button("Close", KIT + "ButtonClose.png", (410, 510), (96, 96), sliced=False,
               calls=[("../..", "SettingPopup", "Hide")]),
        obj("LanguageList", [rect((200, -120), (360, 620)), image(KIT + "PanelDark.png", sliced=True, raycast=True)],
            [button("Lang%d" % i, KIT + "ButtonGrey.png", (0, 270 - 60 * i), (330, 56), None,
                    children=[obj("Text", [rect((0, 0), (320, 50)), text(n, 32)])]) for i, n in enumerate(LANGS)],
            active=False),
    ]),
], active=False)

# ---- The menu screen ----
canvas = obj("Canvas", [
    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0.5, 0.5],
                                         "anchoredPosition": [0, 0], "sizeDelta": [100, 100]}},
    {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay"}},
    {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920],
                                        "matchWidthOrHeight": 0.5}},
    {"type": "GraphicRaycaster"},
    {"type": "MainMenuUI", "fields": {
        "mainUI": "MainUI", "menuUI": "MainUI/MenuUI", "matchUI": "MatchUI", "skinTryPopup": "SkinTryPopup",
        "settingPopup": "SettingPopup", "multiLevelPopup": "MultiLevelPopup",
        "DivineGiftPackPopup": "DivineGiftPackPopup", "bottomUI": "BottomUI",
        "DiamondShopPopup": "MainUI/DiamondShopPopup", "dailyLoginPopup": "DailyLoginPopup", "mainLinePopup": "MainlineTasksPopup",
        "mainlineTasksBtn": "MainUI/MenuUI/mainlineTasksBtn", "mainTaskBtnTip": "MainUI/MenuUI/mainlineTasksBtn/Tip",
        "checkBtn": "MainUI/MenuUI/checkBtn", "wheelBtn": "MainUI/MenuUI/wheelBtn",
        "addCoinButton": "Header/Coin/addCoinButton", "addCashButton": "Header/Cash/addCashButton",
        "settingBtn": "Header/settingBtn",
        **{"bottomBtn%d" % (i + 1): "BottomUI/Btns/Btn" + t[0] for i, t in enumerate(TABS)},
        "HighestLevel": "MainUI/MenuUI/HighestLevel", "discordButton": "MainUI/MenuUI/discordButton"}},
], [
    obj("Background", [stretch(), image(MENU + "MenuBg.png"), {"type": "WindowBackdrop"}]),
    main_ui, header_ui, bottom_ui, multi_level, match_ui, skin_try, divine, settings, daily_login_popup(),
    mainline_tasks_popup(),
    chapter_map_popup(),
    obj("GameUI", [stretch()], [obj("Popups", [stretch()])]),
])
canvas["components"][4]["fields"]["skinPopupNew"] = "MainUI/SkinPopupNew"
place_progression_pieces(canvas)

# ---- The mode list window (a window template; nothing in the menu opens it) ----
def mode_item(name, picture, term, y):
    return obj(name, [rect((0, y), (820, 200)), image(KIT + "Frame.png", sliced=True)], [
        icon("Picture", MENU + picture + ".png", (-270, 0), (260, 177)),
        label("Title", term, (40, 40), (360, 60), 44, DARK, "MiddleLeft"),
        obj("online", [rect((0, -40), (56, 56)), image(MENU + "Wifi3.png", aspect=True)], [
            obj("txtOnline", [rect((150, 0), (240, 50)), text("", 32, BROWN, "MiddleLeft")])]),
        button("btnItem", KIT + "ButtonGreen.png", (300, 0), (180, 84), "Menu_Play", font=40),
    ])


game_mode_wnd = obj("GameModeWnd", [stretch(), {"type": "GameModeWnd", "fields": {
    "ScrollMode": "Panel/Modes", "modePraent": "Panel/Modes",
    "imgWifis": [MENU + "Wifi1.png", MENU + "Wifi2.png", MENU + "Wifi3.png"]}}], [
    shade(),
    panel("Panel", (0, 0), (900, 1000), [
        header("Menu_Modes", 900),
        obj("Modes", [rect((0, -40), (860, 760))], [
            mode_item("Single", "ModeSingle", "Menu_Single", 240),
            mode_item("Zombie", "ModeZombie", "Menu_Zombie", 0),
            mode_item("Warriors", "ModeWarriors", "Menu_Warriors", -240)]),
        button("Close", KIT + "ButtonClose.png", (410, 460), (96, 96), sliced=False,
               calls=[("../..", "GameModeWnd", "Hide")]),
    ]),
])

# ---- The update reminder (a window template that only the start-up queue opens) ----
remind_to_update = obj("RemindToUpdatePopup", [stretch(), {"type": "RemindToUpdatePopup"}], [
    shade(),
    panel("Panel", (0, 0), (860, 940), [
        header("RemindUpdate_Title", 860),
        icon("Picture", KIT + "IconUpdate.png", (0, 160), (256, 256)),
        label("Detail", "RemindUpdate_Detail", (0, -90), (760, 180), 38, DARK),
        button("btnNext", KIT + "ButtonGreen.png", (0, -320), (400, 110), "RemindUpdate_Next"),
        button("btnClose", KIT + "ButtonClose.png", (390, 430), (96, 96), sliced=False),
    ]),
])

scene = {"roots": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "fields": {"orthographicSize": 5, "backgroundColor": [0.16, 0.2, 0.28, 1]}}]},
    canvas,
    {"name": "BackgroundMusic", "components": [{"type": "BackgroundMusic",
                                                "fields": {"SoundClip": "music_menu", "Loop": True}}]},
]}

# ---- Terms: English, Simplified Chinese, Korean, Japanese, Portuguese, Spanish, German, French,
# Traditional Chinese, Russian ----
TERMS = {
    "MatchCountDown": ["Matching... {amount}s", "匹配中... {amount}秒", "매칭 중... {amount}초", "マッチング中... {amount}秒",
                       "Procurando... {amount}s", "Buscando... {amount}s", "Suche... {amount}s", "Recherche... {amount}s",
                       "配對中... {amount}秒", "Поиск... {amount} с"],
    "The highest level": ["Highest stage: ", "最高关卡：", "최고 스테이지: ", "最高ステージ：", "Fase mais alta: ",
                          "Nivel más alto: ", "Höchste Stufe: ", "Niveau max : ", "最高關卡：", "Лучший этап: "],
    "mode_OnlineText": ["Online: ", "在线：", "온라인: ", "オンライン：", "Online: ", "En línea: ", "Online: ",
                        "En ligne : ", "在線：", "В сети: "],
    "TipBuySuccess": ["Purchase successful", "购买成功", "구매 성공", "購入しました", "Compra concluída", "Compra realizada",
                      "Kauf erfolgreich", "Achat réussi", "購買成功", "Покупка совершена"],
    "TipNoAds": ["Ads removed", "已移除广告", "광고 제거됨", "広告を削除しました", "Anúncios removidos", "Anuncios eliminados",
                 "Werbung entfernt", "Publicités supprimées", "已移除廣告", "Реклама отключена"],
    "Perma Unlock All": ["Unlock all talents forever", "永久解锁全部天赋", "모든 재능 영구 해제", "全才能を永久解放",
                         "Liberar todos os talentos", "Desbloquear todo para siempre", "Alle Talente für immer",
                         "Tous les talents à vie", "永久解鎖全部天賦", "Все таланты навсегда"],
    "Full Unlock Next Level": ["All talents next match", "下一局全天赋", "다음 판 모든 재능", "次の試合は全才能",
                               "Todos os talentos na próxima", "Todo en la próxima partida", "Alle Talente nächstes Spiel",
                               "Tous les talents au prochain match", "下一局全天賦", "Все таланты на матч"],
    "Menu_Multi": ["Stages", "闯关模式", "스테이지", "ステージ", "Fases", "Niveles", "Stufen", "Niveaux", "闖關模式", "Этапы"],
    "Menu_Single": ["Survival", "生存模式", "생존", "サバイバル", "Sobrevivência", "Supervivencia", "Überleben", "Survie",
                    "生存模式", "Выживание"],
    "Menu_Zombie": ["Zombie Hunt", "僵尸模式", "좀비 사냥", "ゾンビ狩り", "Caça zumbi", "Caza zombi", "Zombiejagd",
                    "Chasse zombie", "殭屍模式", "Охота зомби"],
    "Menu_Warriors": ["Warriors", "勇士模式", "전사", "ウォリアーズ", "Guerreiros", "Guerreros", "Krieger", "Guerriers",
                      "勇士模式", "Воины"],
    "Menu_Play": ["Play", "开始", "시작", "プレイ", "Jogar", "Jugar", "Spielen", "Jouer", "開始", "Играть"],
    "Menu_LockSingle": ["Pass 3 stages", "通关3关解锁", "3스테이지 클리어", "3ステージクリア", "Passe 3 fases", "Supera 3 niveles",
                        "3 Stufen schaffen", "Finir 3 niveaux", "通關3關解鎖", "Пройдите 3 этапа"],
    "Menu_LockWarriors": ["Pass 5 stages", "通关5关解锁", "5스테이지 클리어", "5ステージクリア", "Passe 5 fases",
                          "Supera 5 niveles", "5 Stufen schaffen", "Finir 5 niveaux", "通關5關解鎖", "Пройдите 5 этапов"],
    "Tab_Shop": ["Shop", "商店", "상점", "ショップ", "Loja", "Tienda", "Shop", "Boutique", "商店", "Магазин"],
    "Tab_Skin": ["Skins", "皮肤", "스킨", "スキン", "Visuais", "Aspectos", "Skins", "Tenues", "皮膚", "Облики"],
    "Tab_Menu": ["Home", "主页", "홈", "ホーム", "Início", "Inicio", "Start", "Accueil", "主頁", "Главная"],
    "Tab_Store": ["Items", "道具", "아이템", "アイテム", "Itens", "Objetos", "Gegenstände", "Objets", "道具", "Предметы"],
    "Tab_Talent": ["Talents", "天赋", "재능", "才能", "Talentos", "Talentos", "Talente", "Talents", "天賦", "Таланты"],
    "Diff_Normal": ["Normal", "普通", "보통", "ノーマル", "Normal", "Normal", "Normal", "Normal", "普通", "Обычный"],
    "Diff_Difficult": ["Hard", "困难", "어려움", "ハード", "Difícil", "Difícil", "Schwer", "Difficile", "困難", "Сложный"],
    "Diff_Painful": ["Painful", "痛苦", "고통", "ペイン", "Doloroso", "Doloroso", "Qualvoll", "Pénible", "痛苦", "Жестокий"],
    "Diff_Extreme": ["Extreme", "极限", "극한", "エクストリーム", "Extremo", "Extremo", "Extrem", "Extrême", "極限", "Экстрим"],
    "Diff_Desperate": ["Desperate", "绝望", "절망", "絶望", "Desesperado", "Desesperado", "Verzweifelt", "Désespéré", "絕望",
                       "Отчаяние"],
    "Levels_Title": ["Choose a stage", "选择关卡", "스테이지 선택", "ステージ選択", "Escolha uma fase", "Elige un nivel",
                     "Stufe wählen", "Choisir un niveau", "選擇關卡", "Выберите этап"],
    "Match_Title": ["Finding players", "正在匹配玩家", "플레이어 찾는 중", "プレイヤーを探しています", "Procurando jogadores",
                    "Buscando jugadores", "Spieler werden gesucht", "Recherche de joueurs", "正在配對玩家", "Поиск игроков"],
    "Match_Ready": ["Ready", "准备", "준비", "準備OK", "Pronto", "Listo", "Bereit", "Prêt", "準備", "Готов"],
    "SkinTry_Title": ["Try this skin for one match", "免费试用一局", "한 판 무료 체험", "1試合お試し", "Teste por uma partida",
                      "Pruébalo una partida", "Ein Spiel lang testen", "Essai pour un match", "免費試用一局",
                      "Попробуйте на один матч"],
    "SkinTry_Claim": ["Try it", "试用", "체험", "試す", "Testar", "Probar", "Testen", "Essayer", "試用", "Попробовать"],
    "SkinTry_Decline": ["No thanks", "不用了", "괜찮아요", "いいえ", "Não, obrigado", "No, gracias", "Nein danke", "Non merci",
                        "不用了", "Нет, спасибо"],
    "Divine_Title": ["Divine pack", "神之礼包", "신의 팩", "神のパック", "Pacote divino", "Pack divino", "Göttliches Paket",
                     "Pack divin", "神之禮包", "Божественный набор"],
    "Divine_Detail": ["Next match of this stage: no ads, free speed-up and upgrades",
                      "本关下一局：无广告，免费加速与升级", "이 스테이지 다음 판: 광고 없음, 무료 가속과 업그레이드",
                      "次の試合：広告なし、加速と強化が無料", "Próxima partida: sem anúncios, acelerar e melhorar grátis",
                      "Próxima partida: sin anuncios, acelerar y mejorar gratis",
                      "Nächstes Spiel: keine Werbung, Tempo und Upgrades gratis",
                      "Prochain match : sans pub, accélération et améliorations gratuites",
                      "本關下一局：無廣告，免費加速與升級", "Следующий матч: без рекламы, ускорение и улучшения бесплатно"],
    "Divine_Take": ["Take it", "领取", "받기", "受け取る", "Pegar", "Tomar", "Nehmen", "Prendre", "領取", "Взять"],
    "Settings_Title": ["Settings", "设置", "설정", "設定", "Configurações", "Ajustes", "Einstellungen", "Paramètres", "設定",
                       "Настройки"],
    "Settings_Sound": ["Sound", "声音", "소리", "サウンド", "Som", "Sonido", "Ton", "Son", "聲音", "Звук"],
    "Settings_Language": ["Language", "语言", "언어", "言語", "Idioma", "Idioma", "Sprache", "Langue", "語言", "Язык"],
    "Settings_Community": ["Community", "社区", "커뮤니티", "コミュニティ", "Comunidade", "Comunidad", "Community",
                           "Communauté", "社群", "Сообщество"],
    "Settings_Facebook": ["Facebook", "Facebook", "Facebook", "Facebook", "Facebook", "Facebook", "Facebook", "Facebook",
                          "Facebook", "Facebook"],
    "Menu_Modes": ["Modes", "模式", "모드", "モード", "Modos", "Modos", "Modi", "Modes", "模式", "Режимы"],
    "On": ["On", "开", "켜기", "オン", "Ligado", "Sí", "An", "Activé", "開", "Вкл"],
    "Off": ["Off", "关", "끄기", "オフ", "Desligado", "No", "Aus", "Désactivé", "關", "Выкл"],
}

REMIND_TERMS = {
    "RemindUpdate_Title": ["New version", "新版本", "새 버전", "新しいバージョン", "Nova versão", "Nueva versión",
                           "Neue Version", "Nouvelle version", "新版本", "Новая версия"],
    "RemindUpdate_Detail": ["A new version of the game is ready. Update now for the latest fixes and content.",
                            "游戏有新版本了。立即更新，获取最新的修复和内容。",
                            "새 버전이 준비되었습니다. 지금 업데이트하고 최신 수정과 콘텐츠를 받으세요.",
                            "新しいバージョンが出ました。今すぐ更新して最新の修正と内容を手に入れよう。",
                            "Uma nova versão do jogo está pronta. Atualize agora para ter as correções e novidades.",
                            "Hay una nueva versión del juego. Actualiza ahora para tener las últimas mejoras.",
                            "Eine neue Version des Spiels ist da. Jetzt aktualisieren für die neuesten Inhalte.",
                            "Une nouvelle version du jeu est prête. Mettez à jour pour les derniers contenus.",
                            "遊戲有新版本了。立即更新，取得最新的修正與內容。",
                            "Вышла новая версия игры. Обновитесь, чтобы получить исправления и новое."],
    "RemindUpdate_Next": ["Update", "更新", "업데이트", "更新する", "Atualizar", "Actualizar", "Aktualisieren",
                          "Mettre à jour", "更新", "Обновить"],
}


def main():
    with open(os.path.join(ROOT, "assets", "scenes", "Menu.json"), "w", encoding="utf-8") as f:
        # One value a line without indentation: the boot reads this file whole, and the indentation was
        # most of its bytes.
        json.dump(scene, f, ensure_ascii=False, indent=0)
        f.write("\n")
    with open(os.path.join(ROOT, "assets", "prefabs", "ui", "GameModeWnd.json"), "w", encoding="utf-8") as f:
        json.dump(game_mode_wnd, f, ensure_ascii=False, indent=1)
        f.write("\n")
    remind_dir = os.path.join(ROOT, "assets", "prefabs", "ui", "MainMenu", "RemindToUpdate")
    os.makedirs(remind_dir, exist_ok=True)
    with open(os.path.join(remind_dir, "RemindToUpdatePopup.json"), "w", encoding="utf-8") as f:
        json.dump(remind_to_update, f, ensure_ascii=False, indent=1)
        f.write("\n")
    merge_terms(TERMS)
    merge_terms(REMIND_TERMS)
    merge_terms(CHAPTER_TERMS)
    merge_terms(SKIN_TERMS)
    merge_terms(DECORATION_TERMS)


if __name__ == "__main__":
    main()
