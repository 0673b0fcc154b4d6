#!/usr/bin/env python3
"""Writes the shop's templates (assets/prefabs/ui/Payment/): the shop page "Payment/PaymentPopup" with its
sections (the combo and daily packs, the three offer cards, the coin list, the voucher tickets), the offer
card popup "Payment/PaymentCardPopup" and its demo scene PaymentCardDemo; gives the menu scene its item
store page (item_store_page, used by tools/menus/make_menu_scene.py); and merges the terms into
assets/i18n/. Run it from the repository root after a change here; the files it writes are not edited by
hand. Layout is for the 1080x1920 reference canvas; the page fills the menu's page area (1080 x 1483)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_match_screens import CREAM, DARK, GOLD, button, icon  # noqa: E402
from make_match_shop import coin_row, demo_scene, write, PACKS  # noqa: E402
from make_ui_prefabs import image, node, rect, stretch, text  # noqa: E402
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from i18n_terms import merge_terms  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "prefabs", "ui", "Payment")
WIDTH = 1000
BROWN = (0.55, 0.25, 0.05, 1)
GAP = 24
TICKETS = 6


def term(name, key, pos, size, font=40, color=CREAM, anchor=(0.5, 0.5)):
    return node(name, [rect(anchor, None, pos, size), text("", font, color),
                       {"type": "LocalizedText", "fields": {"term": key}}])


def label(name, value, pos, size, font=40, color=DARK, anchor=(0.5, 0.5), active=True):
    return node(name, [rect(anchor, None, pos, size), text(value, font, color)], active=active)


def shade_node(name, active=False):
    return node(name, [stretch(), image("Shade", (1, 1, 1, 0.55))], active=active)


# ---- The packs section ----

PACK_ROWS = {
    "Pack1": [("CoinPile3", "X 4000"), ("IconVideo", ""), ("IconStar", "")],
    "Pack2": [("IconVideo", ""), ("IconUpgradeAll", "Max all towers"), ("IconSpeed", "3x speed")],
    "Pack3": [("IconVideo", ""), ("IconStar", "All talents")],
    "DailyPack": [("CoinPile1", "X 300"), ("IconVoucher", "X 1")],
}
PACK_TITLES = {"Pack1": "Shop_Pack1", "Pack2": "Shop_Pack2", "Pack3": "Shop_Pack3", "DailyPack": "Shop_DailyPack"}


def pack(name, pos):
    rows = []
    for i, (ico, caption) in enumerate(PACK_ROWS[name]):
        rows.append(node("Item%d" % i, [rect((0.5, 1), None, (0, -40 - 78 * i), (420, 70)),
                                        image("Frame", kind="Sliced")], [
            icon("Icon", ico, (-160, 0), (56, 56)),
            label("Num", caption, (40, 0), (300, 60), 34),
            node("Button", [stretch(), image(None, (0, 0, 0, 0), raycast=True), {"type": "Button"}]),
        ]))
    buy_kids = [shade_node("Dark")]
    if name == "DailyPack":
        buy_kids = [node("AD", [rect((0.5, 0.5), None, (0, 0), (300, 80))], [
                        icon("Icon", "IconVideo", (-70, 0), (56, 56)),
                        term("Label", "Shop_Free", (40, 0), (160, 70), 38)]),
                    term("Text", "Shop_TakeAgain", (0, 0), (300, 80), 38)] + buy_kids
        buy_kids[1]["active"] = False
    else:
        buy_kids = [term("Label", "Shop_Free", (0, 0), (300, 80), 38)] + buy_kids
    return node(name, [rect((0.5, 0.5), None, pos, (480, 430)), image("Panel", kind="Sliced")], [
        term("Title", PACK_TITLES[name], (0, -40), (440, 60), 40, BROWN, anchor=(0.5, 1)),
        node("BG", [rect((0.5, 0.5), None, (0, 10), (440, 260))], [
            node("ItemList", [stretch()], rows),
            shade_node("Dark"),
        ]),
        button("BuyButton", "ButtonGreen", (0, 60), (320, 90), buy_kids, anchor=(0.5, 0)),
    ])


def packs_section(height):
    return node("DailyGiftPacks", [rect((0.5, 1), None, (0, 0), (WIDTH, height), pivot=(0.5, 1)),
                                   {"type": "DailyGiftPacksMono", "fields": {
                                       "Pack1": "Pack1", "Pack2": "Pack2", "Pack3": "Pack3", "DailyPack": "DailyPack"}}],
                [pack("DailyPack", (-250, 225)), pack("Pack1", (250, 225)),
                 pack("Pack2", (-250, -225)), pack("Pack3", (250, -225))])


# ---- The offer cards ----

GIFT_ROWS = [("IconVideo", "Btn_STOPADS"), ("IconStar", "Shop_GiftSkin"), ("CoinPile3", None),
             ("IconStar", "Shop_GiftTalent"), ("IconStar", "Shop_GiftTalent"), ("IconStar", "Shop_GiftTalent")]


def gift_row(i, ico, key):
    caption = (term("Num", key, (50, 0), (200, 60), 30, DARK) if key else label("Num", "X 3000", (50, 0), (200, 60), 30))
    return node("Item%d" % i, [rect((0.5, 0.5), None, (-310 + 310 * (i % 3), 40 - 90 * (i // 3)), (290, 80)),
                                image("Frame", kind="Sliced")], [
        node("BG", [rect((0, 0.5), None, (45, 0), (70, 70))], [icon("Image", ico, (0, 0), (60, 60))]),
        caption,
        node("Button", [stretch(), image(None, (0, 0, 0, 0), raycast=True), {"type": "Button"}]),
    ])


def card_row(i, ico, caption, x):
    return node("Item%d" % i, [rect((0.5, 0.5), None, (x, -10), (200, 150)), image("Frame", kind="Sliced")], [
        icon("Image", ico, (0, 20), (90, 90)),
        label("Num", caption, (0, -48), (190, 44), 30),
        node("Button", [stretch(), image(None, (0, 0, 0, 0), raycast=True), {"type": "Button"}]),
    ])


def offer_card(name, kind, height):
    fields = {"CardType": kind, "CoinIcon": "ui/UiKit/IconCoin"}
    comps = [rect((0.5, 1), None, (0, 0), (WIDTH, height), pivot=(0.5, 1)), {"type": "PaymentCard", "fields": fields}]
    title = {0: "Shop_GiftPack", 1: "Shop_RemoveAds", 2: "Shop_DailySpecials"}[kind]
    if kind == 0:
        rows = [gift_row(i, ico, key) for i, (ico, key) in enumerate(GIFT_ROWS)]
        extra = [button("Btn", "ButtonOrange", (0, 60), (360, 96), [term("Label", "Shop_Free", (0, 0), (340, 80), 42)],
                        anchor=(0.5, 0))]
        bg_raycast = False
    elif kind == 1:
        rows = [card_row(0, "IconCoin", "X 3600", -110), card_row(1, "IconVoucher", "", 110),
                card_row(2, "IconVideo", "", 330)]
        extra = [term("Take", "Shop_Free", (-330, -10), (240, 70), 40, BROWN)]
        bg_raycast = True
    else:
        rows = [card_row(0, "IconCoin", "X 1800", 0), card_row(1, "IconVoucher", "X 3", 220)]
        extra = [term("Take", "Shop_Free", (-330, -10), (240, 70), 40, BROWN),
                 label("Times", "0/1", (-330, -70), (200, 50), 34, DARK)]
        bg_raycast = True
    bg_comps = [stretch(), image("Panel", kind="Sliced", raycast=bg_raycast)]
    if bg_raycast:
        bg_comps.append({"type": "Button"})
    return node(name, comps, [node("Bg", bg_comps, [
        term("Title", title, (0, -40), (WIDTH - 60, 60), 42, BROWN, anchor=(0.5, 1)),
        node("ItemList", [stretch()], rows),
    ] + extra + [shade_node("Darken")])])


# ---- The coin list and the tickets ----

def coins_section(height):
    grid = {"type": "GridLayoutGroup", "fields": {"cellSize": [380, 330], "spacing": [30, 28],
                                                  "constraint": "FixedColumnCount", "constraintCount": 2,
                                                  "childAlignment": "UpperCenter"}}
    return node("DiamondList", [rect((0.5, 1), None, (0, 0), (WIDTH, height), pivot=(0.5, 1)), {"type": "DiamondList"}],
                [node("List", [stretch(), grid], [coin_row(k) for k in range(PACKS + 1)])])


def ticket(i):
    name = "Item" if i == 0 else "Item (%d)" % i
    kids = [
        node("Red", [rect((0, 1), None, (30, -30), (44, 44)), image("Badge")], active=False),
        icon("Icon", "IconVoucher", (-150, 20), (110, 110)),
        label("Num", "0", (-150, -60), (160, 56), 44),
        node("Cost", [rect((0.5, 0.5), None, (70, 0), (230, 80)), image("ButtonGreen", kind="Sliced")], [
            icon("Icon", "IconCoin", (-70, 0), (50, 50)),
            label("Num", "0", (25, 0), (140, 60), 38, CREAM)]),
        node("Progress", [rect((0.5, 0.5), None, (70, 20), (260, 150))], [
            label("Task", "", (0, 36), (280, 80), 28),
            label("Num", "0/0", (0, -22), (200, 40), 30, BROWN)]),
        label("State", "", (70, -80), (260, 44), 32, BROWN, active=False),
        node("Darken", [stretch(), image("Shade", (1, 1, 1, 0.55))], active=False),
        node("RedDot", [rect((1, 1), None, (-26, -26), (48, 48)), image("Badge")] +
             ([{"type": "RedDot", "fields": {"ID": 21501 + i}}] if i < 3 else [])),
    ]
    return node(name, [rect(), image("Frame", kind="Sliced", raycast=True), {"type": "Button"}], kids)


def tickets_section(height):
    grid = {"type": "GridLayoutGroup", "fields": {"cellSize": [480, 260], "spacing": [24, 24],
                                                  "constraint": "FixedColumnCount", "constraintCount": 2,
                                                  "childAlignment": "UpperCenter"}}
    return node("TicketList", [rect((0.5, 1), None, (0, 0), (WIDTH, height), pivot=(0.5, 1))],
                [node("List", [stretch(), grid], [ticket(i) for i in range(TICKETS)])])


def title_bar(name, key):
    return node(name, [rect((0.5, 1), None, (0, 0), (WIDTH, 90), pivot=(0.5, 1)), image("PanelHeader", kind="Sliced")],
                [term("Title", key, (0, 0), (WIDTH - 40, 80), 46)])


def shop_page():
    sections = [
        node("Banner", [rect((0.5, 1), None, (0, 0), (WIDTH, 140), pivot=(0.5, 1))], [
            icon("Icon", "IconGift", (-380, 0), (110, 110)),
            term("Title", "Shop_Title", (40, 0), (760, 110), 64, GOLD)]),
        title_bar("OffersTitle", "Shop_Offers"),
        packs_section(900),
        offer_card("GiftPackCard", 0, 420),
        offer_card("RemoveAdsCard", 1, 300),
        offer_card("DailySpecialsCard", 2, 300),
        title_bar("CoinsTitle", "Coins_Title"),
        coins_section(1046),
        title_bar("TicketsTitle", "Shop_Tickets"),
        tickets_section(3 * 260 + 2 * 24),
    ]
    # Sections one under the other from the top of the content, GAP apart.
    y = -GAP
    for s in sections:
        r = s["components"][0]["fields"]
        r["anchoredPosition"] = [0, y]
        y -= r["sizeDelta"][1] + GAP
    height = -y
    content = node("Content", [rect((0.5, 1), None, (0, 0), (WIDTH + 40, height), pivot=(0.5, 1))], sections)
    scroll = node("Scroll View", [stretch(), {"type": "ScrollRect", "fields": {
        "content": "Viewport/Content", "viewport": "Viewport", "horizontal": False, "vertical": True}},
        {"type": "ScrollViewNevigation"}], [node("Viewport", [stretch(), image(None, (0, 0, 0, 0.01), raycast=True),
                                                              {"type": "RectMask2D"}], [content])])
    return node("PaymentPopup", [stretch(), {"type": "PaymentPopup", "fields": {
        "content": "BGImage/Scroll View/Viewport/Content"}}], [
        node("BGImage", [stretch(), image("PanelDark", kind="Sliced", raycast=True)], [scroll]),
    ])


def card_popup():
    cards = [offer_card("GiftPackCard", 0, 420), offer_card("RemoveAdsCard", 1, 300),
             offer_card("DailySpecialsCard", 2, 300)]
    y = 500
    for c in cards:
        c["components"][0] = rect((0.5, 0.5), None, (0, y), (WIDTH - 60, c["components"][0]["fields"]["sizeDelta"][1]),
                                  pivot=(0.5, 1))
        y -= c["components"][0]["fields"]["sizeDelta"][1] + GAP
    return node("PaymentCardPopup", [stretch(), image(None, (0, 0, 0, 0.6), raycast=True),
                                     {"type": "PaymentCardPopup", "fields": {
                                         "giftPackCard": "BG/GiftPackCard", "removeAdsCard": "BG/RemoveAdsCard",
                                         "dailySpecialsCard": "BG/DailySpecialsCard"}}], [
        node("BG", [rect((0.5, 0.5), None, (0, 0), (1020, 1280)), image("Panel", kind="Sliced")], [
            node("Header", [rect((0, 1), (1, 1), (0, -70), (-40, 120)), image("PanelHeader", kind="Sliced")], [
                term("Title", "Shop_Offers", (0, 0), (800, 100), 56)]),
        ] + cards + [button("CloseBtn", "ButtonClose", (-20, -20), (100, 100), anchor=(1, 1))]),
    ], active=False)


# ---- The item store page of the menu scene ----

def item_store_page():
    """The menu's item store page (under MainUI): DiamondShopPopupMono with its rows' parent and the row
    template; rows are built from the DiamondShop sheet."""
    row = node("DiamondShopItem", [rect((0.5, 1), None, (0, 0), (960, 200), pivot=(0.5, 1))], [
        node("BG", [stretch(), image("Frame", kind="Sliced")], [
            node("IconBG", [rect((0, 0.5), None, (110, 0), (170, 170)), image("FrameSelected", kind="Sliced")], [
                node("Icon", [rect((0.5, 0.5), None, (0, 8), (130, 130)),
                              image(None, preserveAspect=True)]),
                node("NumText", [rect((1, 0), None, (-52, 26), (90, 44)), text("0", 34, DARK, "MiddleRight")]),
            ]),
            node("Text", [rect((0.5, 0.5), None, (-20, 0), (440, 170)), text("", 34, DARK, "MiddleLeft")]),
            node("Button", [rect((1, 0.5), None, (-130, 0), (220, 96)), image("ButtonGreen", kind="Sliced", raycast=True),
                            {"type": "Button"}], [
                icon("Coin", "IconCoin", (-70, 0), (52, 52)),
                node("Text", [rect((0.5, 0.5), None, (24, 0), (140, 70)), text("0", 40, CREAM)])]),
        ]),
    ], active=False)
    layout = {"type": "VerticalLayoutGroup", "fields": {"spacing": 20, "childForceExpandWidth": False,
                                                        "childForceExpandHeight": False, "childControlWidth": False,
                                                        "childControlHeight": False, "childAlignment": "UpperCenter",
                                                        "padding": {"left": 0, "right": 0, "top": 20, "bottom": 20}}}
    content = node("Content", [rect((0.5, 1), None, (0, 0), (1000, 0), pivot=(0.5, 1)), layout,
                               {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}])
    return node("DiamondShopPopup", [stretch(), {"type": "DiamondShopPopupMono", "fields": {
        "DiamondShopItemContent": "BG/Scroll View/Viewport/Content", "DiamondShopItem": "Templates/DiamondShopItem"}}], [
        node("BG", [stretch(), image("PanelDark", kind="Sliced", raycast=True)], [
            node("Header", [rect((0, 1), (1, 1), (0, -60), (-40, 110)), image("PanelHeader", kind="Sliced")], [
                term("Title", "Store_Title", (0, 0), (800, 100), 54)]),
            node("Scroll View", [rect((0, 0), (1, 1), (0, -70), (-40, -160)), {"type": "ScrollRect", "fields": {
                "content": "Viewport/Content", "viewport": "Viewport", "horizontal": False, "vertical": True}}], [
                node("Viewport", [stretch(), image(None, (0, 0, 0, 0.01), raycast=True), {"type": "RectMask2D"}],
                     [content])]),
        ]),
        node("Templates", [rect((0.5, 0.5), None, (0, 0), (10, 10))], [row]),
    ], active=False)


TERMS = {
    "Shop_Title": ["Shop", "商店", "상점", "ショップ", "Loja", "Tienda", "Laden", "Boutique", "商店", "Магазин"],
    "Shop_Offers": ["Special offers", "特惠", "특별 혜택", "特別オファー", "Ofertas especiais", "Ofertas especiales",
                    "Sonderangebote", "Offres spéciales", "特惠", "Особые предложения"],
    "Shop_Tickets": ["Video vouchers", "视频券", "동영상 쿠폰", "動画チケット", "Vales de vídeo", "Vales de vídeo",
                     "Video-Gutscheine", "Bons vidéo", "影片券", "Видеокупоны"],
    "Shop_Pack1": ["Treasure pack", "宝藏礼包", "보물 팩", "お宝パック", "Pacote do tesouro", "Paquete del tesoro",
                   "Schatzpaket", "Pack trésor", "寶藏禮包", "Набор сокровищ"],
    "Shop_Pack2": ["Builder pack", "建造礼包", "건설 팩", "建築パック", "Pacote do construtor", "Paquete del constructor",
                   "Baumeisterpaket", "Pack bâtisseur", "建造禮包", "Набор строителя"],
    "Shop_Pack3": ["Talent pack", "天赋礼包", "재능 팩", "才能パック", "Pacote de talentos", "Paquete de talentos",
                   "Talentpaket", "Pack talents", "天賦禮包", "Набор талантов"],
    "Shop_DailyPack": ["Daily pack", "每日礼包", "일일 팩", "デイリーパック", "Pacote diário", "Paquete diario",
                       "Tagespaket", "Pack du jour", "每日禮包", "Ежедневный набор"],
    "Shop_Free": ["Take", "领取", "받기", "受け取る", "Pegar", "Tomar", "Nehmen", "Prendre", "領取", "Взять"],
    "Shop_TakeAgain": ["Take again", "再次领取", "다시 받기", "もう一度受け取る", "Pegar de novo", "Tomar otra vez",
                       "Nochmal nehmen", "Reprendre", "再次領取", "Взять снова"],
    "Shop_GiftPack": ["Gift pack", "超值礼包", "선물 팩", "ギフトパック", "Pacote de presente", "Paquete regalo",
                      "Geschenkpaket", "Pack cadeau", "超值禮包", "Подарочный набор"],
    "Shop_RemoveAds": ["Remove ads", "去除广告", "광고 제거", "広告を削除", "Remover anúncios", "Quitar anuncios",
                       "Werbung entfernen", "Supprimer les pubs", "去除廣告", "Убрать рекламу"],
    "Shop_DailySpecials": ["Daily specials", "每日特惠", "오늘의 특가", "本日の特価", "Ofertas do dia", "Ofertas del día",
                           "Tagesangebot", "Offres du jour", "每日特惠", "Предложение дня"],
    "Shop_MaxTowers": ["Max all towers", "炮塔满级", "타워 최대 강화", "タワー最大強化", "Torres no máximo",
                       "Torres al máximo", "Türme maximal", "Tours au max", "砲塔滿級", "Башни на максимум"],
    "Shop_AllTalents": ["All talents", "全部天赋", "모든 재능", "全才能", "Todos os talentos", "Todos los talentos",
                        "Alle Talente", "Tous les talents", "全部天賦", "Все таланты"],
    "Shop_GiftSkin": ["A new look", "新皮肤", "새 스킨", "新しいスキン", "Novo visual", "Aspecto nuevo", "Neues Aussehen",
                      "Nouvelle tenue", "新造型", "Новый облик"],
    "Shop_GiftTalent": ["A talent", "天赋", "재능", "才能", "Um talento", "Un talento", "Ein Talent", "Un talent", "天賦",
                        "Талант"],
    "Store_Title": ["Item store", "道具商店", "아이템 상점", "アイテムショップ", "Loja de itens", "Tienda de objetos",
                    "Gegenstandsladen", "Boutique d'objets", "道具商店", "Магазин предметов"],
    "Received": ["Received", "已领取", "받음", "受け取り済み", "Recebido", "Recibido", "Erhalten", "Reçu", "已領取", "Получено"],
    "Undone": ["Not yet", "未完成", "미완료", "未達成", "Incompleto", "Sin completar", "Offen", "Pas encore", "未完成",
               "Не выполнено"],
    "Available": ["Take it!", "可领取", "받을 수 있음", "受け取れる", "Disponível", "Disponible", "Abholbereit", "Disponible",
                  "可領取", "Доступно"],
    "NoAdsTitle": ["No more ads between matches", "对局之间不再有广告", "경기 사이에 더 이상 광고가 없습니다",
                   "試合の合間に広告が出なくなります", "Sem anúncios entre as partidas", "Sin anuncios entre partidas",
                   "Keine Werbung mehr zwischen den Spielen", "Plus de pubs entre les parties", "對局之間不再有廣告",
                   "Никакой рекламы между матчами"],
}


def main():
    write(os.path.join(OUT, "PaymentPopup.json"), shop_page())
    write(os.path.join(OUT, "PaymentCardPopup.json"), card_popup())
    write(os.path.join(ROOT, "assets", "scenes", "PaymentCardDemo.json"), demo_scene("Payment/PaymentCardPopup"))
    merge_terms(TERMS)


if __name__ == "__main__":
    main()
