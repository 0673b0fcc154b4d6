#!/usr/bin/env python3
"""Writes the talent windows: the talent page (assets/prefabs/ui/TalentPopup.json), the talent reveal
(assets/prefabs/ui/UnlockPopup.json), the talent tab's function lock in the menu scene (lock_talent_tab,
used by make_menu_scene.py) and their terms in assets/i18n/. Run it from the repository root after a
change here; the files it writes are not edited by hand. Layout is for the 1080x1920 reference canvas."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "uiprefabs"))
from make_match_screens import CREAM, DARK, GOLD, button, icon  # noqa: E402
from make_match_shop import write  # noqa: E402
from make_ui_prefabs import image, node, rect, stretch, text  # noqa: E402
sys.path.insert(0, os.path.join(HERE, ".."))
from i18n_terms import merge_terms  # noqa: E402

ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
TALENT_ICON = "Assets/RiDoro/Images/TalentIcon/"
BOTTOM = (0.5, 0)


def term(name, key, pos, size, font=40, color=CREAM, anchor=(0.5, 0.5)):
    return node(name, [rect(anchor, None, pos, size), text("", font, color),
                       {"type": "LocalizedText", "fields": {"term": key}}])


def label(name, value, pos, size, font=40, color=DARK, anchor=(0.5, 0.5), active=True):
    return node(name, [rect(anchor, None, pos, size), text(value, font, color)], active=active)


# ---- The talent page ----

def tree_item(name, size):
    """One talent of the tree: a framed icon; "Line" climbs from its top to the next item of its column
    (its height is set by the page)."""
    return node(name, [rect(BOTTOM, None, (0, 0), (size, size)), image("Frame", kind="Sliced", raycast=True),
                       {"type": "Button"}], [
        node("Line", [rect((0.5, 1), None, (0, -10), (18, 100), pivot=(0.5, 0)), image("BarFill")]),
        node("Icon", [rect((0.5, 0.5), None, (0, 0), (size - 50, size - 50)), image(None, preserveAspect=True)]),
        node("Red", [rect((1, 1), None, (-16, -16), (40, 40)), image("Badge")], active=False),
        label("Name", "", (0, -size / 2 - 24), (260, 44), 30, CREAM, active=False),
        label("ID", "", (0, 0), (100, 40), 24, CREAM, active=False),
    ], active=False)


def detail_card():
    return node("DetailPopup", [rect(BOTTOM, None, (0, 0), (560, 520), pivot=(0.5, -0.3)),
                                image("Panel", kind="Sliced", raycast=True)], [
        node("Title", [rect((0, 1), (1, 1), (0, -60), (-40, 80)), text("", 44, DARK)]),
        # Stretched between the title and the button; the page moves its lower edge.
        node("Detail", [rect((0, 0), (1, 1), (0, 0), (0, 0)), text("", 34, DARK)]),
        button("Button", "ButtonGreen", (0, 90), (300, 110), [
            icon("Coin", "IconCoin", (-80, 0), (64, 64)),
            label("Cost", "", (30, 0), (180, 80), 44, CREAM)], anchor=BOTTOM),
    ], active=False)


def fix_detail_rect(card):
    # "Detail" fills the card below the title: offsets set here, the lower one moved by the page.
    d = card["children"][1]["components"][0]["fields"]
    d["anchoredPosition"] = [0, (230 - 110) / 2]
    d["sizeDelta"] = [-60, -(230 + 110)]
    return card


def talent_popup():
    content = node("Content", [rect(BOTTOM, None, (0, 0), (1080, 2000), pivot=(0.5, 0))], [
        node("BgTop", [rect(BOTTOM, None, (0, 1000), (1080, 2000)), image(None, (0.05, 0.08, 0.12, 0.45))]),
        node("BgLine", [rect(BOTTOM, None, (0, 0), (1080, 10)), image(None, GOLD)]),
        tree_item("Item", 200),
        tree_item("ItemEx", 170),
        node("LevelBg", [rect(BOTTOM, None, (0, 0), (110, 110)), image("Badge", (0.95, 0.7, 0.2, 1))], [
            node("Text", [rect((0.5, 0.5), None, (0, 0), (100, 90)), text("", 40, CREAM)])], active=False),
        fix_detail_rect(detail_card()),
        node("HandAnimation", [rect(BOTTOM, None, (0, 0), (110, 110)), image("IconHand", preserveAspect=True)],
             active=False),
    ])
    # Below the header, and above the bottom bar's offer panel that shows on this tab.
    scroll = node("Scroll View", [rect((0, 0), (1, 1), (0, (190 - 140) / 2), (0, -(140 + 190))),
                                  image(None, (0, 0, 0, 0), raycast=True),
                                  {"type": "ScrollRect", "fields": {"content": "Viewport/Content", "viewport": "Viewport",
                                                                    "horizontal": False, "vertical": True}},
                                  {"type": "ScrollViewNevigation"}], [
        node("Viewport", [stretch(), {"type": "RectMask2D"}], [content])])
    badge = node("RedDotTemplate", [rect((1, 1), None, (-20, -20), (48, 48)), {"type": "RedDot"}], [
        node("Red", [stretch(), image("Badge")], active=False)], active=False)
    return node("TalentPopup", [stretch(), {"type": "TalentPopup", "fields": {"RedDotPrefab": "RedDotTemplate"}}], [
        node("BGImage", [stretch(), image("PanelDark", kind="Sliced")], [
            node("Header", [rect((0, 1), (1, 1), (0, -60), (-40, 110)), image("PanelHeader", kind="Sliced")], [
                term("Title", "Talent_Title", (0, 0), (800, 90), 52)]),
            scroll]),
        badge,
    ], active=False)


# ---- The talent reveal ----

def unlock_popup():
    # The icon starts grey; the page's shake, opening and fly-in move it.
    talent = TALENT_ICON + "talent_8001.png"
    bg = node("BGImage", [stretch()], [
        node("Title", [rect((0.5, 0.5), None, (0, 420), (900, 110)), text("", 58, GOLD),
                       {"type": "LocalizedText", "fields": {"term": "Unlock_Title"}}]),
        node("Light1", [rect((0.5, 0.5), None, (0, 0), (160, 160)), image("MysteryLight", (1, 1, 1, 1))], active=False),
        node("Light2", [rect((0.5, 0.5), None, (0, 0), (160, 160)), image("MysteryLight", (1, 1, 1, 0.6))], active=False),
        node("Icon", [rect((0.5, 0.5), None, (0, 0), (260, 260)),
                      {"type": "Image", "fields": {"sprite": talent, "color": [1, 1, 1, 1], "raycastTarget": True,
                                                   "preserveAspect": True, "material": "Grey"}},
                      {"type": "Button"}]),
        node("Lock", [rect((0.5, 0.5), None, (0, -40), (150, 150), pivot=(0.5, 0.9)),
                      image("IconLock", preserveAspect=True)]),
        node("Star", [rect((0.5, 0.5), None, (0, 0), (60, 60)), image("IconStar")], active=False),
        icon("HandAnimation", "IconHand", (0, 0), (110, 110), active=False),
        button("View", "ButtonOrange", (0, -360), (380, 120), [term("Text", "Unlock_View", (0, 0), (340, 100), 48)]),
    ])
    return node("UnlockPopup", [stretch(), image(None, (0, 0, 0, 0.75), raycast=True),
                                {"type": "UnlockPopup", "fields": {"windowType": 300}}], [bg], active=False)


# ---- The talent tab's lock in the menu scene ----

def lock_talent_tab(bottom_ui):
    """Puts the talent feature's function lock (207) on the bottom bar's talent tab: a padlock over the
    tab that takes the taps while the feature is closed."""
    for btns in bottom_ui["children"]:
        if btns["name"] != "Btns":
            continue
        for tab in btns["children"]:
            if tab["name"] == "BtnTalent":
                tab["components"].append({"type": "FunctionButton", "fields": {"id": 207, "mode": 2}})
                tab["children"].append(node("Lock", [stretch(), image(None, (0, 0, 0, 0.01), raycast=True),
                                                     {"type": "Button"}], [
                    icon("Icon", "IconLock", (0, 10), (90, 90))], active=False))
    return bottom_ui


TERMS = {
    "Talent_Title": ["Talents", "天赋", "재능", "才能", "Talentos", "Talentos", "Talente", "Talents", "天賦", "Таланты"],
    "Unlock_Title": ["Talents unlocked!", "天赋已解锁！", "재능 해제!", "才能が解放された！", "Talentos liberados!",
                     "¡Talentos desbloqueados!", "Talente freigeschaltet!", "Talents débloqués !", "天賦已解鎖！",
                     "Таланты открыты!"],
    "Unlock_View": ["View", "查看", "보기", "見る", "Ver", "Ver", "Ansehen", "Voir", "查看", "Смотреть"],
    "TipNeedPassLevel": ["Reach stage {TipNeedPassLevelName} first", "需要先到达第{TipNeedPassLevelName}关",
                         "먼저 {TipNeedPassLevelName} 스테이지에 도달하세요", "先にステージ{TipNeedPassLevelName}へ進もう",
                         "Chegue primeiro à fase {TipNeedPassLevelName}", "Llega antes al nivel {TipNeedPassLevelName}",
                         "Erreiche zuerst Stufe {TipNeedPassLevelName}", "Atteins d'abord le niveau {TipNeedPassLevelName}",
                         "需要先到達第{TipNeedPassLevelName}關", "Сначала дойдите до этапа {TipNeedPassLevelName}"],
    "TipNeedTalent": ["Unlock {TipNeedTalentName} first", "需要先解锁{TipNeedTalentName}", "먼저 {TipNeedTalentName}을(를) 해제하세요",
                      "先に{TipNeedTalentName}を解放しよう", "Libere antes {TipNeedTalentName}", "Desbloquea antes {TipNeedTalentName}",
                      "Schalte zuerst {TipNeedTalentName} frei", "Débloque d'abord {TipNeedTalentName}", "需要先解鎖{TipNeedTalentName}",
                      "Сначала откройте {TipNeedTalentName}"],
    "TipGetTalent": ["Talent unlocked: {TipGetTalentName}", "获得天赋：{TipGetTalentName}", "재능 획득: {TipGetTalentName}",
                     "才能を獲得：{TipGetTalentName}", "Talento liberado: {TipGetTalentName}",
                     "Talento desbloqueado: {TipGetTalentName}", "Talent freigeschaltet: {TipGetTalentName}",
                     "Talent débloqué : {TipGetTalentName}", "獲得天賦：{TipGetTalentName}", "Талант открыт: {TipGetTalentName}"],
    "TipUnlockByLevel": ["Opens after stage {UnlockLevelNum}", "通关第{UnlockLevelNum}关后开启", "{UnlockLevelNum} 스테이지 클리어 후 열림",
                         "ステージ{UnlockLevelNum}クリアで開放", "Abre após a fase {UnlockLevelNum}", "Se abre tras el nivel {UnlockLevelNum}",
                         "Öffnet nach Stufe {UnlockLevelNum}", "S'ouvre après le niveau {UnlockLevelNum}", "通關第{UnlockLevelNum}關後開啟",
                         "Откроется после этапа {UnlockLevelNum}"],
}


def main():
    write(os.path.join(ROOT, "assets", "prefabs", "ui", "TalentPopup.json"), talent_popup())
    write(os.path.join(ROOT, "assets", "prefabs", "ui", "UnlockPopup.json"), unlock_popup())
    merge_terms(TERMS)


if __name__ == "__main__":
    main()
