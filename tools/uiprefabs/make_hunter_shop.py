#!/usr/bin/env python3
"""Writes the zombie-mode hunter shop (assets/prefabs/ui/SkillLevelUpPopup.json): four cards in a column,
the first the hunter's next level, the others the skills of its skin; and the shop's terms in the ten
languages. The zombie maps (tools/maps/make_zombie_maps.py) place it on their canvas. Run it from the
repository root after a change here; the files it writes are not edited by hand."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from make_ui_prefabs import image, node, rect, stretch, text  # noqa: E402
from i18n_terms import merge_terms  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CREAM = (1, 0.97, 0.88, 1)
GOLD = (1, 0.86, 0.3, 1)


def kit(key):
    return "ui/UiKit/" + key


def picture(name, key, pos, size, anchor=(0.5, 0.5), active=True):
    return node(name, [rect(anchor, None, pos, size), {"type": "Image", "fields": {
        "color": [1, 1, 1, 1], "raycastTarget": False, "preserveAspect": True, "sprite": key}}], active=active)


def label(name, value, pos, size, font, colour=CREAM, align="MiddleCenter", anchor=(0.5, 0.5), term=None):
    comps = [rect(anchor, None, pos, size), text(value, font, colour, align)]
    if term:
        comps.append({"type": "LocalizedText", "fields": {"term": term}})
    return node(name, comps)


def buy_button(name, sprite_name, term):
    return node(name, [rect((1, 0.5), None, (-150, -40), (240, 100)), image(sprite_name, kind="Sliced", raycast=True),
                       {"type": "Button"}], [label("Label", "", (0, 0), (220, 90), 40, term=term)])


def card(i):
    """One card: its icon, name and detail on the left, the price and the buy button on the right."""
    return node("Card%d" % i, [rect((0, 0), None, (0, 0), (920, 190)), image("PanelDark", kind="Sliced"),
                               {"type": "LayoutElement", "fields": {"preferredHeight": 190, "preferredWidth": 920}}], [
        picture("Icon", "Skill/skill7501" if i else kit("IconUpgradeAll"), (100, 0), (140, 140), anchor=(0, 0.5)),
        label("Name", "", (370, 55), (420, 60), 40, GOLD, "MiddleLeft", anchor=(0, 0.5),
              term="HunterShopLevel" if i == 0 else None),
        label("Detail", "", (370, -25), (420, 110), 28, CREAM, "UpperLeft", anchor=(0, 0.5)),
        node("CostPanel", [rect((1, 0.5), None, (-150, 45), (240, 60))], [
            node("CostGold", [rect((0.5, 0.5), None, (0, 0), (240, 60))], [
                picture("Icon", kit("IconGold"), (-85, 0), (50, 50)),
                label("Cost", "0", (25, 0), (160, 56), 40, CREAM, "MiddleLeft"),
            ]),
            node("Video", [rect((0.5, 0.5), None, (0, -100), (240, 60))], [
                picture("Icon", kit("IconVideo"), (-85, 0), (50, 50)),
                label("CostName", "", (25, 0), (160, 56), 30, CREAM, "MiddleLeft", term="HunterShopFree"),
            ], active=False),
        ]),
        buy_button("CanBuy", "ButtonGreen", "HunterShopBuy"),
        buy_button("CantBuy", "ButtonGrey", "HunterShopBuy"),
    ])


def shop():
    layout = node("Layout", [rect((0.5, 1), None, (0, -140), (920, 820), pivot=(0.5, 1)),
                             {"type": "VerticalLayoutGroup", "fields": {
                                 "spacing": 10, "childAlignment": "UpperCenter", "childControlHeight": True,
                                 "childControlWidth": False, "childForceExpandHeight": False}}],
                  [card(i) for i in range(4)])
    bg = node("BG", [rect((0.5, 0.5), None, (0, 0), (980, 1080)), image("Panel", kind="Sliced")], [
        node("Header", [rect((0, 1), (1, 1), (0, -60), (-40, 100)), image("PanelHeader", kind="Sliced")], [
            label("Title", "", (0, 0), (800, 90), 50, CREAM, term="HunterShopTitle")]),
        layout,
        node("CloseBtn", [rect((1, 1), None, (-40, -40), (110, 110)), image("ButtonRed", kind="Sliced", raycast=True),
                          {"type": "Button"}], [label("Label", "X", (0, 0), (100, 100), 56)]),
    ])
    # The shop leaves the match running: no shade over the map, only the window.
    return node("SkillLevelUpPopup", [stretch(), {"type": "SkillLevelUpPopup", "fields": {
        "BgImage": "BG", "Layout": "BG/Layout"}}], [bg], active=False)


# The shop's terms: en, zh, ko, ja, pt, es, de, fr, zh-TW, ru.
TERMS = {
    "HunterShopTitle": ["Hunter shop", "猎人商店", "사냥꾼 상점", "ハンターショップ", "Loja do caçador", "Tienda del cazador",
                        "Jägerladen", "Boutique du chasseur", "獵人商店", "Лавка охотника"],
    "HunterShopLevel": ["Level up", "升级", "레벨 업", "レベルアップ", "Subir de nível", "Subir de nivel", "Stufe auf",
                        "Niveau sup.", "升級", "Повысить уровень"],
    "HunterShopBuy": ["Buy", "购买", "구매", "購入", "Comprar", "Comprar", "Kaufen", "Acheter", "購買", "Купить"],
    "HunterShopFree": ["Free", "免费", "무료", "無料", "Grátis", "Gratis", "Gratis", "Gratuit", "免費", "Даром"],
    "HunterSkillLevelUpDetail": [
        "Health {HunterLevelUpHealth1} → {HunterLevelUpHealth2}\nGold per hit {HunterLevelUpAtkGold1} → {HunterLevelUpAtkGold2}\nGold per second {HunterLevelUpAddGold1} → {HunterLevelUpAddGold2}",
        "生命 {HunterLevelUpHealth1} → {HunterLevelUpHealth2}\n每击金币 {HunterLevelUpAtkGold1} → {HunterLevelUpAtkGold2}\n每秒金币 {HunterLevelUpAddGold1} → {HunterLevelUpAddGold2}",
        "체력 {HunterLevelUpHealth1} → {HunterLevelUpHealth2}\n타격당 골드 {HunterLevelUpAtkGold1} → {HunterLevelUpAtkGold2}\n초당 골드 {HunterLevelUpAddGold1} → {HunterLevelUpAddGold2}",
        "体力 {HunterLevelUpHealth1} → {HunterLevelUpHealth2}\n一撃のゴールド {HunterLevelUpAtkGold1} → {HunterLevelUpAtkGold2}\n毎秒のゴールド {HunterLevelUpAddGold1} → {HunterLevelUpAddGold2}",
        "Vida {HunterLevelUpHealth1} → {HunterLevelUpHealth2}\nOuro por golpe {HunterLevelUpAtkGold1} → {HunterLevelUpAtkGold2}\nOuro por segundo {HunterLevelUpAddGold1} → {HunterLevelUpAddGold2}",
        "Vida {HunterLevelUpHealth1} → {HunterLevelUpHealth2}\nOro por golpe {HunterLevelUpAtkGold1} → {HunterLevelUpAtkGold2}\nOro por segundo {HunterLevelUpAddGold1} → {HunterLevelUpAddGold2}",
        "Leben {HunterLevelUpHealth1} → {HunterLevelUpHealth2}\nGold pro Treffer {HunterLevelUpAtkGold1} → {HunterLevelUpAtkGold2}\nGold pro Sekunde {HunterLevelUpAddGold1} → {HunterLevelUpAddGold2}",
        "Vie {HunterLevelUpHealth1} → {HunterLevelUpHealth2}\nOr par coup {HunterLevelUpAtkGold1} → {HunterLevelUpAtkGold2}\nOr par seconde {HunterLevelUpAddGold1} → {HunterLevelUpAddGold2}",
        "生命 {HunterLevelUpHealth1} → {HunterLevelUpHealth2}\n每擊金幣 {HunterLevelUpAtkGold1} → {HunterLevelUpAtkGold2}\n每秒金幣 {HunterLevelUpAddGold1} → {HunterLevelUpAddGold2}",
        "Здоровье {HunterLevelUpHealth1} → {HunterLevelUpHealth2}\nЗолото за удар {HunterLevelUpAtkGold1} → {HunterLevelUpAtkGold2}\nЗолото в секунду {HunterLevelUpAddGold1} → {HunterLevelUpAddGold2}",
    ],
}


def main():
    path = os.path.join(ROOT, "assets", "prefabs", "ui", "SkillLevelUpPopup.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(shop(), f, indent=1, ensure_ascii=False)
        f.write("\n")
    merge_terms(TERMS)


if __name__ == "__main__":
    main()
