#!/usr/bin/env python3
"""Writes the shop windows a match opens (assets/prefabs/ui/): the prize grid "MysteryPopup" shown after the
game-over claim, and the coin list "Payment/DiamondListPopup" that opens when coins are short; and merges
their terms into assets/i18n/. Run it from the repository root after a change here; the files it writes
are not edited by hand. Layout is for the 1080x1920 reference canvas."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_match_screens import CREAM, DARK, GOLD, button, icon, label  # noqa: E402
from make_ui_prefabs import image, node, rect, stretch, text  # noqa: E402
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from i18n_terms import merge_terms  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "prefabs", "ui")
TILES = 9
PACKS = 5
# The grid opens over the game-over screen, which stays open beneath it until the grid closes: its backdrop
# is dark enough that the screen below reads as background, not as a second frame around the grid.
SHADE = 0.86


def term(name, key, pos, size, font=40, color=CREAM, anchor=(0.5, 0.5)):
    return node(name, [rect(anchor, None, pos, size), text("", font, color),
                       {"type": "LocalizedText", "fields": {"term": key}}])


def window_panel(size, title_key, children, pos=(0, 0)):
    return node("BG", [rect((0.5, 0.5), None, pos, size), image("Panel", kind="Sliced")], [
        node("Header", [rect((0, 1), (1, 1), (0, -70), (-40, 120)), image("PanelHeader", kind="Sliced")], [
            node("Title", [stretch(), text("", 56, CREAM), {"type": "LocalizedText", "fields": {"term": title_key}}])]),
    ] + list(children))


# ---- The prize grid ----

def mystery_tile(n):
    return node("Tile%d" % (n + 1), [rect(), image("MysteryFace", kind="Sliced", raycast=True), {"type": "Button"}], [
        node("Light", [rect((0.5, 0.5), None, (0, 20), (250, 250)), image("MysteryLight")], active=False),
        node("Icon", [rect((0.5, 0.5), None, (0, 20), (176, 176)), image("CoinPile2", preserveAspect=True)],
             active=False),
        node("Num", [rect((0.5, 0), None, (0, 40), (240, 70)), text("0", 48, DARK)], active=False),
        node("Image", [stretch(), image("MysteryTile")]),
        node("Tip", [rect((1, 0), None, (-44, 44), (70, 70)), image("Badge")], [
            icon("Icon", "IconVideo", (0, 0), (46, 46))], active=False),
    ])


def mystery_popup():
    fields = {"Layout": "BG/Layout", "Close": "BG/CloseBtn", "CoinSprite": "ui/UiKit/CoinPile2"}
    grid = {"type": "GridLayoutGroup", "fields": {"cellSize": [250, 250], "spacing": [28, 28],
                                                  "constraint": "FixedColumnCount", "constraintCount": 3,
                                                  "childAlignment": "MiddleCenter"}}
    return node("MysteryPopup", [stretch(), image(None, (0, 0, 0, SHADE), raycast=True),
                                 {"type": "MysteryPopup", "fields": fields}], [
        # Sized and placed to cover the game-over screen's banner and panel (900 wide, 160 to 1640 px
        # from the top) so none of its frame shows around the grid.
        window_panel((940, 1510), "Mystery_Title", [
            term("Des", "Mystery_Des", (0, 560), (820, 90), 38, DARK),
            node("Layout", [rect((0.5, 0.5), None, (0, 60), (806, 806)), grid],
                 [mystery_tile(n) for n in range(TILES)]),
            button("CloseBtn", "ButtonGreen", (0, -560), (400, 120), [
                term("Label", "Mystery_Go", (0, 0), (380, 100), 48)], active=False),
        ], pos=(0, 60)),
    ], active=False)


# ---- The coin list ----

def coin_row(k):
    free = k == 0
    pile = "CoinPile1" if k <= 1 else "CoinPile2" if k <= 3 else "CoinPile3"
    kids = [
        node("Red", [rect((0, 1), None, (34, -34), (44, 44)), image("Badge")], active=False),
        icon("Icon", pile, (0, 40), (170, 170)),
        node("Num", [rect((0.5, 0), None, (0, 92), (320, 70)), text("0", 50, DARK)]),
        node("AddBg", [rect((1, 1), None, (-76, -36), (150, 60)), image("ButtonRed", kind="Sliced")], [
            node("Add", [stretch(), text("+0", 36, CREAM)])]),
    ]
    if free:
        layout = {"type": "HorizontalLayoutGroup", "fields": {"spacing": 8, "childAlignment": "MiddleCenter",
                                                              "childForceExpandWidth": False,
                                                              "childForceExpandHeight": False}}
        kids.append(node("Layout", [rect((0.5, 0), None, (0, 38), (300, 56)), layout,
                                    {"type": "ContentSizeFitter", "fields": {"horizontalFit": "PreferredSize"}}], [
            icon("Icon", "IconVideo", (0, 0), (48, 48)),
            node("Cost", [rect((0.5, 0.5), None, (0, 0), (200, 56)), text("", 36, (0.55, 0.25, 0.05, 1))]),
        ]))
    else:
        kids.append(term("Price", "Coins_Take", (0, 38), (300, 56), 36, (0.55, 0.25, 0.05, 1), anchor=(0.5, 0)))
    kids += [
        node("Darken", [stretch(), image("Shade", (1, 1, 1, 0.55))], active=False),
        node("RedDot", [rect((1, 1), None, (-26, -26), (48, 48)), image("Badge")], active=free),
    ]
    return node("Free" if free else "Pack%d" % k,
                [rect(), image("FrameSelected" if free else "Frame", kind="Sliced", raycast=True), {"type": "Button"}],
                kids)


def diamond_list_popup():
    grid = {"type": "GridLayoutGroup", "fields": {"cellSize": [380, 330], "spacing": [30, 28],
                                                  "constraint": "FixedColumnCount", "constraintCount": 2,
                                                  "childAlignment": "UpperCenter"}}
    return node("DiamondListPopup", [stretch(), image(None, (0, 0, 0, 0.6), raycast=True),
                                     {"type": "DiamondListPopup"}], [
        window_panel((900, 1340), "Coins_Title", [
            node("DiamondList", [rect((0.5, 0.5), None, (0, -40), (800, 1080)), {"type": "DiamondList"}], [
                node("List", [stretch(), grid], [coin_row(k) for k in range(PACKS + 1)])]),
            button("CloseBtn", "ButtonClose", (-20, -20), (100, 100), anchor=(1, 1)),
        ]),
    ])


TERMS = {
    "Mystery_Title": ["Mystery boxes", "神秘宝箱", "미스터리 상자", "ミステリーボックス", "Caixas misteriosas",
                      "Cajas misteriosas", "Geheimnisvolle Kisten", "Boîtes mystère", "神秘寶箱", "Тайные ящики"],
    "Mystery_Des": ["Pick a box and keep its prize", "选一个宝箱，奖励归你", "상자를 골라 보상을 받으세요",
                    "箱を選んで中身をもらおう", "Escolha uma caixa e fique com o prêmio", "Elige una caja y quédate el premio",
                    "Wähle eine Kiste und behalte den Preis", "Choisis une boîte et garde son prix", "選一個寶箱，獎勵歸你",
                    "Выбери ящик и забери приз"],
    "Mystery_Go": ["Continue", "继续", "계속", "続ける", "Continuar", "Continuar", "Weiter", "Continuer", "繼續",
                   "Продолжить"],
    "Coins_Title": ["Get coins", "获取金币", "코인 받기", "コインを入手", "Obter moedas", "Conseguir monedas",
                    "Münzen holen", "Obtenir des pièces", "獲取金幣", "Получить монеты"],
    "Coins_Take": ["Take", "领取", "받기", "受け取る", "Pegar", "Tomar", "Nehmen", "Prendre", "領取", "Взять"],
    "TipNoCoins": ["Not enough coins", "金币不足", "코인이 부족합니다", "コインが足りません", "Moedas insuficientes",
                   "No tienes suficientes monedas", "Nicht genug Münzen", "Pas assez de pièces", "金幣不足",
                   "Недостаточно монет"],
}


def demo_scene(window):
    """A scene that shows one window over the menu background, for screenshots of it (--scene)."""
    cam = {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
           "components": [{"type": "Camera", "fields": {"orthographicSize": 5,
                                                        "backgroundColor": [0.16, 0.22, 0.18, 1]}}]}
    canvas = node("Canvas", [rect((0, 0), (0, 0), (0, 0), (100, 100)),
                             {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay"}},
                             {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                                                 "referenceResolution": [1080, 1920],
                                                                 "matchWidthOrHeight": 0.5}},
                             {"type": "GraphicRaycaster"}], [
        node("Backdrop", [stretch(), image(None, raycast=False, sprite="ui/Menu/MenuBg")]),
        node("Popups", [stretch()], [{"prefab": "prefabs/ui/%s.json" % window, "name": window.split("/")[-1], "active": True}]),
    ])
    return {"roots": [cam, canvas]}


def write(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=2, ensure_ascii=False)
        f.write("\n")


def main():
    write(os.path.join(OUT, "MysteryPopup.json"), mystery_popup())
    write(os.path.join(OUT, "Payment", "DiamondListPopup.json"), diamond_list_popup())
    write(os.path.join(ROOT, "assets", "scenes", "MysteryDemo.json"), demo_scene("MysteryPopup"))
    write(os.path.join(ROOT, "assets", "scenes", "CoinListDemo.json"), demo_scene("Payment/DiamondListPopup"))
    merge_terms(TERMS)


if __name__ == "__main__":
    main()
