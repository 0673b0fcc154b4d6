#!/usr/bin/env python3
"""The chapter map's windows for the menu scene (used by make_menu_scene.py): the map popup
"MultiPlayerPopup" with its stage-item and mode-button templates and its two hidden entry pages
("ZombieModeEnter", "WarriosModeEnter"), the map button on the menu's stages card, and their terms in
the ten languages. Layout is for the 1080x1920 reference canvas."""

UI = "Assets/RiDoro/Images/GameUI/"
KIT = UI + "UiKit/"
MENU = UI + "Menu/"
MAP = UI + "ChapterMap/"
CHAPTERS = 5

CREAM = [1, 0.97, 0.88, 1]
DARK = [0.22, 0.16, 0.1, 1]


from menu_nodes import image, obj, rect, text  # noqa: E402


def stretch(inset=0):
    return {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                                                "anchoredPosition": [0, 0], "sizeDelta": [-2 * inset, -2 * inset]}}


def term(name, key, pos, size, font=44, color=CREAM):
    return obj(name, [rect(pos, size), text("", font, color), {"type": "LocalizedText", "fields": {"term": key}}])


def plain(name, pos, size, font=40, color=CREAM, value=""):
    return obj(name, [rect(pos, size), text(value, font, color)])


def pic(name, sprite, pos, size, active=True):
    return obj(name, [rect(pos, size), image(sprite, aspect=True)], active=active)


def button(name, sprite, pos, size, children=(), calls=(), sliced=True, active=True):
    b = {"type": "Button", "fields": {}}
    if calls:
        b["fields"]["onClick"] = [{"target": t, "component": c, "method": m} for (t, c, m) in calls]
    return obj(name, [rect(pos, size), image(sprite, sliced=sliced, raycast=True), b], children, active)


# ---- The map ----

def stage_item():
    """A stage: the chapter picture is the button; reward box below, number top-left, players top-right."""
    return obj("Item", [rect((0, 0), (300, 300))], [
        obj("BtnBg", [stretch(), image(MAP + "Chapter1.png", raycast=True), {"type": "Button"}], [
            obj("ItemBg", [rect((0, -96), (200, 86)), image(KIT + "Frame.png", sliced=True)], [
                obj("Icon", [rect((-50, 0), (64, 64)), image(KIT + "IconCoin.png", aspect=True)], [
                    pic("Received", KIT + "IconStar.png", (0, 0), (56, 56), active=False)]),
                plain("Num", (38, 0), (120, 60), 34, DARK)]),
            obj("LevelBg", [rect((-100, 104), (84, 84)), image(KIT + "Badge.png")], [
                obj("Layout", [stretch()], [plain("LevelNum", (0, 0), (84, 70), 40)])]),
            obj("PlayerNumBg", [rect((70, 110), (150, 56)), image(KIT + "PanelDark.png", sliced=True)], [
                pic("Icon", MENU + "Wifi3.png", (-48, 0), (40, 40)),
                plain("Num", (20, 0), (100, 50), 28)]),
            obj("Border", [stretch(-10), image(MAP + "StageBorder.png", sliced=True)], active=False),
            obj("Lock", [stretch(), image(KIT + "Shade.png", (1, 1, 1, 0.7))], [
                pic("Icon", KIT + "IconLock.png", (0, 10), (110, 110))], active=False),
            pic("HandAnimation", KIT + "IconHand.png", (70, -40), (110, 110), active=False),
        ]),
    ], active=False)


def special_item():
    """A mode button: its picture is the button; the caption on its own plate so it reads over it."""
    return obj("SpecialItem", [rect((0, 0), (300, 300))], [
        obj("Border", [stretch(-10), image(MAP + "StageBorder.png", sliced=True)], active=False),
        obj("BtnBg", [stretch(), image(None, raycast=True), {"type": "Button"}], [
            obj("Plate", [rect((0, -110), (290, 70)), image(KIT + "PanelDark.png", sliced=True)]),
            plain("Text", (0, -110), (280, 64), 34),
            obj("Lock", [stretch(), image(KIT + "Shade.png", (1, 1, 1, 0.7))], [
                pic("Icon", KIT + "IconLock.png", (0, 20), (110, 110))], active=False),
        ]),
    ], active=False)


def red_dot():
    return obj("RedDot", [rect((132, 40), (50, 50), (0.5, 0.5)), {"type": "RedDot"}], [
        obj("Red", [stretch(), image(KIT + "Badge.png")], active=False)], active=False)


def map_popup():
    grid = {"type": "GridLayoutGroup", "fields": {"cellSize": [300, 300], "spacing": [30, 40],
                                                  "constraint": "FixedColumnCount", "constraintCount": 3,
                                                  "childAlignment": "UpperCenter",
                                                  "padding": {"left": 0, "right": 0, "top": 30, "bottom": 30}}}
    content = obj("Content", [rect((0, 0), (0, 0), (0, 1), (1, 1), (0.5, 1)), grid,
                              {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}])
    scroll = obj("Scroll", [rect((0, -60), (980, 1240)), {"type": "ScrollRect", "fields": {
        "content": "Viewport/Content", "viewport": "Viewport", "horizontal": False, "vertical": True}},
        {"type": "ScrollViewNevigation"}], [
        obj("Viewport", [stretch(), image(None, (0, 0, 0, 0.15), raycast=True), {"type": "RectMask2D"}], [content])])
    fields = {"scrollNevigation": "BG/Scroll", "Content": "BG/Scroll/Viewport/Content",
              "Item": "BG/Templates/Item", "SpecialItem": "BG/Templates/SpecialItem",
              "RedDotTemplate": "BG/Templates/RedDot", "CoinSprite": KIT + "IconCoin.png",
              "Chapters": [MAP + "Chapter%d.png" % n for n in range(1, CHAPTERS + 1)]}
    return obj("MultiPlayerPopup", [stretch(), {"type": "MultiPlayerPopup", "fields": fields}], [
        obj("BackBlur", [stretch(), image(KIT + "Shade.png", raycast=True)]),
        obj("BG", [rect((0, -20), (1040, 1500)), image(KIT + "Panel.png", sliced=True, raycast=True)], [
            obj("Header", [rect((0, -60), (1000, 100), (0.5, 1)), image(KIT + "PanelHeader.png", sliced=True)],
                [term("Title", "ChapterMap_Title", (0, 0), (900, 90), 48)]),
            scroll,
            button("Close", KIT + "ButtonClose.png", (480, 710), (96, 96), sliced=False,
                   calls=[("../..", "MultiPlayerPopup", "Close")]),
            obj("Templates", [rect((0, 0), (0, 0))], [stage_item(), special_item(), red_dot()], active=False),
        ]),
        entry_page("zombie"),
        entry_page("warriors"),
    ], active=False)


# ---- The entry pages ----

def role(name, x, selectable, need_buy):
    kids = [pic("Floor", MAP + "StageFloor.png", (0, -250), (400, 90)),
            obj("Figure", [rect((0, -240), (360, 480), pivot=(0.5, 0)),
                           {"type": "SkeletonGraphic", "fields": {"pixelsPerUnit": 600}}])]
    if need_buy:
        kids.append(obj("NeedBuy", [rect((0, -330), (360, 100))], [
            button("Button", KIT + "ButtonOrange.png", (0, 0), (260, 96), [
                pic("Image", KIT + "IconCoin.png", (-80, 0), (56, 56)),
                plain("Text", (30, 0), (150, 80), 40)]),
            plain("UnlockInfo", (0, 0), (360, 90), 32, DARK)], active=False))
    if selectable:
        kids.insert(0, obj("Spot", [rect((0, -250), (420, 120)), image(KIT + "FrameSelected.png", (1, 1, 1, 0.5),
                                                                        sliced=True)]))
    return obj(name, [rect((x, 60), (420, 600))], kids)


def entry_page(kind):
    zombie = kind == "zombie"
    comp = "ZombieModeEnterMono" if zombie else "WarriosModeEnterMono"
    fields = {"farmerFigure": "BG/Role/Farmer/Figure", "hunterFigure": "BG/Role/Zombine/Figure"}
    sel_x = 230 if zombie else -230
    return obj("ZombieModeEnter" if zombie else "WarriosModeEnter",
               [stretch(), image(None, (0, 0, 0, 0.75), raycast=True), {"type": comp, "fields": fields}], [
        obj("BG", [rect((0, -20), (1040, 1500)), image(KIT + "Panel.png", sliced=True, raycast=True)], [
            obj("Header", [rect((0, -60), (1000, 100), (0.5, 1)), image(KIT + "PanelHeader.png", sliced=True)],
                [term("Title", "modeMap_zombie_title" if zombie else "Dynasty Mode Text", (0, 0), (900, 90), 48)]),
            plain("Text", (0, 500), (900, 200), 36, DARK),
            obj("Role", [rect((0, 0), (1000, 800))], [
                role("Farmer", -230, not zombie, not zombie),
                role("Zombine", 230, zombie, zombie)]),
            obj("Switch", [rect((sel_x, 20), (420, 120))], [
                button("Left", KIT + "IconBack.png", (-190, 0), (96, 96), sliced=False),
                obj("Right", [rect((190, 0), (96, 96)), image(KIT + "IconBack.png", raycast=True), {"type": "Button"}]),
            ]),
            obj("Texts", [rect((0, -480), (600, 60))], [
                pic("Video", KIT + "IconVideo.png", (-120, 0), (56, 56)),
                plain("ADTimes", (20, 0), (200, 56), 36, DARK, "0/10")]),
            obj("Buttons", [rect((0, -600), (800, 130))], [
                button("Start", KIT + "ButtonGreen.png", (0, 0), (380, 120),
                       [term("Text", "ModeEnter_Start", (0, 0), (360, 100), 48)]),
                button("Free", KIT + "ButtonBlue.png", (0, 0), (380, 120),
                       [term("Text", "ModeEnter_Free", (0, 0), (360, 100), 44)], active=False)]),
        ]),
        button("BackButton", KIT + "ButtonClose.png", (440, 780), (96, 96), sliced=False),
    ], active=False)


def flip_right(page):
    """The right arrow is the back arrow turned round."""
    for c in page["children"][0]["children"]:
        if c["name"] == "Switch":
            c["children"][1]["scale"] = [-1, 1, 1]
    return page


def chapter_map_popup():
    popup = map_popup()
    for page in popup["children"][2:]:
        flip_right(page)
    return popup


def add_map_button(cards):
    """The map button sits on the stages card's corner, where the stages are."""
    for card in cards["children"]:
        if card["name"] == "MMode":
            card["children"].append(button("MapButton", KIT + "ButtonBlue.png", (170, 200), (120, 120), [
                pic("Icon", MAP + "MapIcon.png", (0, 6), (92, 92)),
                term("Text", "ChapterMap_Button", (0, -46), (120, 36), 26)],
                calls=[("../../../../..", "MainMenuUI", "OnChapterMapClick")]))


# ---- Terms: English, Simplified Chinese, Korean, Japanese, Portuguese, Spanish, German, French,
# Traditional Chinese, Russian ----
CHAPTER_TERMS = {
    "ChapterMap_Title": ["Chapter map", "章节地图", "챕터 지도", "チャプターマップ", "Mapa de capítulos", "Mapa de capítulos",
                         "Kapitelkarte", "Carte des chapitres", "章節地圖", "Карта глав"],
    "ChapterMap_Button": ["Map", "地图", "지도", "マップ", "Mapa", "Mapa", "Karte", "Carte", "地圖", "Карта"],
    "modeMap_zombie_title": ["Zombie Hunt", "僵尸模式", "좀비 사냥", "ゾンビ狩り", "Caça zumbi", "Caza zombi", "Zombiejagd",
                             "Chasse zombie", "殭屍模式", "Охота зомби"],
    "Dynasty Mode Text": ["Warriors", "勇士模式", "전사", "ウォリアーズ", "Guerreiros", "Guerreros", "Krieger", "Guerriers",
                          "勇士模式", "Воины"],
    "Zombie ModeText": ["Play a hunter and chase the farmers down before dawn. Pick your hunter's skin.",
                        "扮演猎人，在天亮前追上农夫。选择你的猎人皮肤。",
                        "사냥꾼이 되어 새벽 전에 농부들을 쫓으세요. 사냥꾼 스킨을 고르세요.",
                        "ハンターになって夜明け前に農夫を追い詰めよう。ハンターのスキンを選ぼう。",
                        "Seja um caçador e pegue os fazendeiros antes do amanhecer. Escolha o visual.",
                        "Sé un cazador y atrapa a los granjeros antes del alba. Elige tu aspecto.",
                        "Spiele einen Jäger und fange die Bauern vor dem Morgen. Wähle deinen Skin.",
                        "Incarnez un chasseur et rattrapez les fermiers avant l'aube. Choisissez la tenue.",
                        "扮演獵人，在天亮前追上農夫。選擇你的獵人皮膚。",
                        "Играйте охотником и поймайте фермеров до рассвета. Выберите облик."],
    "WarriorsMode Text": ["Hold your farm against wave after wave of hunters. Pick your farmer's skin.",
                          "守住农场，抵挡一波又一波的猎人。选择你的农夫皮肤。",
                          "끝없이 밀려오는 사냥꾼에게서 농장을 지키세요. 농부 스킨을 고르세요.",
                          "押し寄せるハンターの波から農場を守ろう。農夫のスキンを選ぼう。",
                          "Defenda a fazenda de ondas de caçadores. Escolha o visual do fazendeiro.",
                          "Defiende la granja de oleadas de cazadores. Elige el aspecto del granjero.",
                          "Verteidige den Hof gegen Welle um Welle von Jägern. Wähle deinen Skin.",
                          "Défendez la ferme contre des vagues de chasseurs. Choisissez la tenue.",
                          "守住農場，抵擋一波又一波的獵人。選擇你的農夫皮膚。",
                          "Защищайте ферму от волн охотников. Выберите облик фермера."],
    "ModeEnter_Start": ["Start", "开始", "시작", "スタート", "Começar", "Empezar", "Start", "Commencer", "開始", "Начать"],
    "ModeEnter_Free": ["Free", "免费", "무료", "無料", "Grátis", "Gratis", "Gratis", "Gratuit", "免費", "Бесплатно"],
    "Insufficient diamonds": ["Not enough coins", "金币不足", "코인이 부족합니다", "コインが足りません", "Moedas insuficientes",
                              "Monedas insuficientes", "Nicht genug Münzen", "Pas assez de pièces", "金幣不足",
                              "Недостаточно монет"],
    "Insufficient coins": ["Not enough coins", "金币不足", "코인이 부족합니다", "コインが足りません", "Moedas insuficientes",
                           "Monedas insuficientes", "Nicht genug Münzen", "Pas assez de pièces", "金幣不足",
                           "Недостаточно монет"],
    "Not owned": ["Not owned yet", "尚未拥有", "아직 보유하지 않음", "まだ持っていません", "Ainda não é seu", "Aún no lo tienes",
                  "Noch nicht im Besitz", "Pas encore obtenu", "尚未擁有", "Ещё не получено"],
    "Watch videos to obtain": ["Watch videos to get it", "观看视频获得", "동영상을 보고 얻기", "動画を見て入手",
                               "Assista vídeos para obter", "Mira vídeos para obtenerlo", "Durch Videos freischalten",
                               "Regardez des vidéos pour l'obtenir", "觀看影片獲得", "Смотрите видео, чтобы получить"],
    "Check-in unlock": ["Daily login reward", "签到解锁", "출석 보상", "ログイン報酬", "Prêmio de login diário",
                        "Premio de acceso diario", "Täglicher Login", "Connexion quotidienne", "簽到解鎖",
                        "Награда за вход"],
    "Level Unlock": ["Stage reward", "关卡解锁", "스테이지 보상", "ステージ報酬", "Prêmio de fase", "Premio de nivel",
                     "Stufenbelohnung", "Récompense de niveau", "關卡解鎖", "Награда за этап"],
    "Default Unlock": ["Owned from the start", "默认拥有", "기본 보유", "最初から所持", "Desde o início", "Desde el inicio",
                       "Von Anfang an", "Dès le départ", "預設擁有", "С самого начала"],
}
