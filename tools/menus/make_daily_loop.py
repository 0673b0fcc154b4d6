#!/usr/bin/env python3
"""Writes the daily loop's windows: the lucky wheel template (assets/prefabs/ui/LuckyWheelPopup.json) and
the daily login window that the menu scene holds (daily_login_popup, used by make_menu_scene.py), and
merges their terms into assets/i18n/. Run it from the repository root after a change here; the files it
writes are not edited by hand. Layout is for the 1080x1920 reference canvas."""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "uiprefabs"))
from make_match_screens import CREAM, DARK, GOLD, button, icon  # noqa: E402
from make_match_shop import demo_scene, write  # noqa: E402
from make_ui_prefabs import image, node, rect, stretch, text  # noqa: E402
sys.path.insert(0, os.path.join(HERE, ".."))
from i18n_terms import merge_terms  # noqa: E402

ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
BROWN = (0.55, 0.25, 0.05, 1)
SLOTS = 8
RADIUS = 300


def term(name, key, pos, size, font=40, color=CREAM, anchor=(0.5, 0.5)):
    return node(name, [rect(anchor, None, pos, size), text("", font, color),
                       {"type": "LocalizedText", "fields": {"term": key}}])


def label(name, value, pos, size, font=40, color=DARK, active=True):
    return node(name, [rect((0.5, 0.5), None, pos, size), text(value, font, color)], active=active)


# ---- The lucky wheel ----

def wheel_slot(k):
    # Slot k sits so that turning the wheel by 45 * k degrees brings it under the pointer at the top.
    a = math.radians(90 - 45 * k)
    pos = (round(RADIUS * 0.62 * math.cos(a)), round(RADIUS * 0.62 * math.sin(a)))
    n = node("Slot%d" % k, [rect((0.5, 0.5), None, pos, (150, 150))], [
        node("Image", [rect((0.5, 0.5), None, (0, 14), (90, 90)), image(None, preserveAspect=True)]),
        label("Text", "", (0, -52), (150, 44), 34, DARK),
        node("Miss", [rect((0.5, 0.5), None, (0, 0), (130, 60))], [term("Label", "Wheel_Miss", (0, 0), (130, 60), 32, BROWN)],
             active=False),
    ])
    n["rotation"] = -45 * k
    return n


def lucky_wheel():
    spokes = [node("Spoke%d" % k, [rect((0.5, 0.5), None, (0, 0), (8, 2 * RADIUS)), image(None, (0.55, 0.3, 0.05, 0.9))])
              for k in range(4)]
    for k, s in enumerate(spokes):
        s["rotation"] = 22.5 + 45 * k
    wheel = node("Wheel", [rect((0.5, 0.5), None, (0, 40), (2 * RADIUS, 2 * RADIUS))],
                 [wheel_slot(k) for k in range(SLOTS)])
    face = node("Face", [rect((0.5, 0.5), None, (0, 40), (2 * RADIUS + 40, 2 * RADIUS + 40)),
                         image("MysteryFace", kind="Sliced")], spokes)
    spin = button("Button", "ButtonOrange", (0, -430), (420, 130), [
        node("Video", [rect((0.5, 0.5), None, (-150, 0), (70, 70)), image("IconVideo", preserveAspect=True)]),
        node("Layout", [rect((0.5, 0.5), None, (20, 0), (280, 100)),
                        {"type": "HorizontalLayoutGroup", "fields": {"spacing": 8, "childAlignment": "MiddleCenter",
                                                                     "childForceExpandWidth": False,
                                                                     "childForceExpandHeight": False}}], [
            term("Label", "Wheel_Spin", (0, 0), (170, 90), 46),
            label("Times", "(1)", (0, 0), (100, 90), 40, CREAM)]),
        node("Darken", [stretch(), image("Shade", (1, 1, 1, 0.6), raycast=True)], active=False),
    ])
    return node("LuckyWheelPopup", [stretch(), image(None, (0, 0, 0, 0.6), raycast=True),
                                    {"type": "LuckyWheelPopup", "fields": {"DiamondIcon": "ui/UiKit/IconCoin"}}], [
        node("BGImage", [rect((0.5, 0.5), None, (0, 0), (960, 1320)), image("Panel", kind="Sliced", raycast=True)], [
            node("Header", [rect((0, 1), (1, 1), (0, -70), (-40, 120)), image("PanelHeader", kind="Sliced")], [
                term("Title", "Wheel_Title", (0, 0), (800, 100), 56)]),
            face, wheel,
            node("ArrowButton", [rect((0.5, 0.5), None, (0, 40 + RADIUS + 30), (110, 130), pivot=(0.5, 0.8))], [
                icon("Image", "IconHand", (0, 0), (110, 110))]),
            spin,
            node("RewardView", [stretch()], active=False),
            node("NothingView", [stretch()], active=False),
            button("CloseBtn", "ButtonClose", (-20, -20), (100, 100), anchor=(1, 1)),
        ]),
    ], active=False)


# ---- The daily login ----

def day_item(name, day_term, pos, size, kids_active=True):
    return node(name, [rect((0.5, 0.5), None, pos, size), image("Frame", kind="Sliced")], [
        node("Check", [stretch(-6), image("FrameSelected", kind="Sliced")], active=False),
        term("Day", day_term, (0, size[1] / 2 - 30), (size[0] - 20, 44), 32, BROWN) if day_term else
        node("Spacer", [rect()]),
        node("Icon", [rect((0.5, 0.5), None, (0, 6), (110, 110)), image(None, preserveAspect=True)]),
        label("Num", "", (0, -size[1] / 2 + 30), (size[0] - 20, 44), 34),
        node("Darken", [stretch(), image("Shade", (1, 1, 1, 0.55))], active=False),
        node("Received", [rect((0.5, 0.5), None, (0, 0), (90, 90)), image("IconStar", preserveAspect=True)], active=False),
    ], active=kids_active)


def daily_login_popup():
    slots = []
    for d in range(6):
        x, y = -300 + 300 * (d % 3), 330 - 300 * (d // 3)
        slots.append(node("Day%d" % (d + 1), [rect((0.5, 0.5), None, (x, y), (270, 270))],
                          [day_item("Item", "Login_Day%d" % (d + 1), (0, 0), (270, 270))]))
    seventh = node("Day7", [rect((0.5, 0.5), None, (0, -290), (870, 270)), image("FrameSelected", kind="Sliced")], [
        term("Title", "Login_Day7", (0, 105), (600, 44), 34, BROWN),
        node("Layout", [rect((0.5, 0.5), None, (0, -20), (840, 210))], [
            day_item("Item", None, (-280, 0), (250, 200), False),
            day_item("Item (1)", None, (0, 0), (250, 200), False),
            day_item("Item (2)", None, (280, 0), (250, 200), False),
        ]),
    ])
    fields = {"List": ["BG/List/Day%d" % (d + 1) for d in range(7)], "ClaimBtn": "BG/ClaimBtn",
              "HasClaimBtn": "BG/HasClaimBtn"}
    return node("DailyLoginPopup", [stretch(), image(None, (0, 0, 0, 0.6), raycast=True),
                                    {"type": "DailyLoginPopup", "fields": fields}], [
        node("BG", [rect((0.5, 0.5), None, (0, 0), (960, 1420)), image("Panel", kind="Sliced", raycast=True)], [
            node("Header", [rect((0, 1), (1, 1), (0, -70), (-40, 120)), image("PanelHeader", kind="Sliced")], [
                term("Title", "Login_Title", (0, 0), (800, 100), 56)]),
            node("List", [rect((0.5, 0.5), None, (0, 30), (920, 1100))], slots + [seventh]),
            button("ClaimBtn", "ButtonGreen", (0, -610), (380, 120), [term("Label", "Login_Claim", (0, 0), (360, 100), 48)]),
            node("HasClaimBtn", [rect((0.5, 0.5), None, (0, -610), (380, 120)), image("ButtonGrey", kind="Sliced")],
                 [term("Label", "Received", (0, 0), (360, 100), 44)], active=False),
            button("CloseBtn", "ButtonClose", (-20, -20), (100, 100), anchor=(1, 1)),
        ]),
    ], active=False)


# ---- The rating and feedback prompts ----

def prompt_panel(name, title_key, body_key, buttons, size=(860, 760)):
    return node(name, [stretch(), image(None, (0, 0, 0, 0.6), raycast=True), {"type": name}], [
        node("Panel", [rect((0.5, 0.5), None, (0, 0), size), image("Panel", kind="Sliced", raycast=True)], [
            node("Header", [rect((0, 1), (1, 1), (0, -70), (-40, 120)), image("PanelHeader", kind="Sliced")], [
                term("Title", title_key, (0, 0), (700, 100), 52)]),
            term("Body", body_key, (0, 60), (size[0] - 120, 260), 40, DARK),
        ] + buttons),
    ], active=False)


def go_feedback_popup():
    return prompt_panel("GoFeedbackPopup", "Feedback_Title", "Feedback_Body", [
        button("btnNext", "ButtonGreen", (0, -200), (420, 120), [term("Label", "Feedback_Go", (0, 0), (400, 100), 44)]),
        button("btnClose", "ButtonClose", (-20, -20), (100, 100), anchor=(1, 1)),
    ])


def comment_popup():
    stars = [button("Star%d" % i, "Frame", (-280 + 140 * i, 0), (120, 120), [
        icon("Empty", "IconStar", (0, 0), (96, 96), color=[0.4, 0.35, 0.3, 0.5]),
        icon("Star", "IconStar", (0, 0), (96, 96), active=False)]) for i in range(5)]
    return node("CommentPopup", [stretch(), image(None, (0, 0, 0, 0.6), raycast=True), {"type": "CommentPopup"}], [
        node("BGImage", [rect((0.5, 0.5), None, (0, 0), (860, 720)), image("Panel", kind="Sliced", raycast=True)], [
            node("Header", [rect((0, 1), (1, 1), (0, -70), (-40, 120)), image("PanelHeader", kind="Sliced")], [
                term("Title", "Comment_Title", (0, 0), (700, 100), 52)]),
            term("Body", "Comment_Body", (0, 120), (740, 160), 40, DARK),
            node("Layout", [rect((0.5, 0.5), None, (0, -90), (720, 140))], stars),
            button("CloseBtn", "ButtonClose", (-20, -20), (100, 100), anchor=(1, 1)),
        ]),
    ], active=False)


# ---- The main-line task window ----

def bar(width):
    fill = {"type": "Image", "fields": {"color": [1, 1, 1, 1], "raycastTarget": False, "sprite": "ui/UiKit/BarFill",
                                        "type": "Filled", "fillMethod": "Horizontal", "fillAmount": 0}}
    return node("bgBar", [rect((0.5, 0.5), None, (0, 0), (width, 40)), image("BarBg", kind="Sliced")], [
        node("bar", [stretch(4), fill]),
        node("barNum", [stretch()], [label("Text", "0/0", (0, 0), (width, 40), 28, CREAM)]),
    ])


TILE = 96  # a reward tile's side; the rows' layout groups size it by its LayoutElement, not by its frame picture


def reward_tile(name="award", active=True):
    # The icon in the upper part and the count in the lower, both inside the frame's rim.
    return node(name, [rect((0.5, 0.5), None, (0, 0), (TILE, TILE)), image("Frame", kind="Sliced"),
                       {"type": "LayoutElement", "fields": {"preferredWidth": TILE, "preferredHeight": TILE}}], [
        node("bg", [rect((0.5, 0.5), None, (0, 14), (50, 50)), image("IconCoin", preserveAspect=True)]),
        node("num", [rect((0.5, 0), None, (0, 21), (90, 30))], [label("Text", "", (0, 0), (90, 30), 24)]),
    ], active=active)


ROW = 240   # a task row's height
BAR_Y = -90  # the row's bar, from the row's top


def task_row():
    hl = {"type": "HorizontalLayoutGroup", "fields": {"spacing": 10, "childAlignment": "MiddleLeft",
                                                      "childForceExpandWidth": False, "childForceExpandHeight": False}}
    # Top down: the title, the bar, then the reward tiles (shown at 1.1 scale) in a band of their own
    # below the bar, clear of the row's rim.
    return node("taskItem", [rect((0.5, 1), None, (0, 0), (880, ROW), pivot=(0.5, 1)), image("Frame", kind="Sliced"),
                             {"type": "LayoutElement", "fields": {"preferredHeight": ROW, "preferredWidth": 880}}], [
        node("title", [rect((0, 1), None, (250, -36), (460, 50))], [
            node("Text", [stretch(), text("", 36, DARK, "MiddleLeft")])]),
        node("bgBarHolder", [rect((0, 1), None, (250, BAR_Y), (460, 40))], [bar(460)]),
        node("awardList", [rect((0, 0), None, (250, 64), (460, TILE)), hl], [reward_tile()]),
        button("btnGet", "ButtonGreen", (-110, 0), (190, 100), [
            node("Text", [stretch(), text("", 34, CREAM)])], anchor=(1, 0.5)),
    ], active=False)


def mainline_tasks_popup():
    content = node("Content", [rect((0.5, 1), None, (0, 0), (900, 0), pivot=(0.5, 1)),
                               {"type": "VerticalLayoutGroup", "fields": {"spacing": 16, "childAlignment": "UpperCenter",
                                                                          "childControlHeight": True, "childControlWidth": False,
                                                                          "childForceExpandHeight": False,
                                                                          "padding": {"left": 0, "right": 0, "top": 10, "bottom": 10}}},
                               {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}], [task_row()])
    scroll = node("taskList", [rect((0.5, 0.5), None, (0, -170), (920, 1000)), {"type": "ScrollRect", "fields": {
        "content": "Viewport/Content", "viewport": "Viewport", "horizontal": False, "vertical": True}}], [
        node("Viewport", [stretch(), image(None, (0, 0, 0, 0.01), raycast=True), {"type": "RectMask2D"}], [content])])
    total = node("totalAward", [rect((0.5, 0.5), None, (0, 500), (920, 200)), image("FrameSelected", kind="Sliced")], [
        node("Preview", [rect((0.5, 0.5), None, (-370, -80), (160, 160)),
                         {"type": "SkeletonGraphic", "fields": {"pixelsPerUnit": 260}}]),
        node("title", [rect((0.5, 0.5), None, (-20, 50), (480, 60))], [node("Text", [stretch(), text("", 40, BROWN)])]),
        node("bgBar", [rect((0.5, 0.5), None, (-20, -30), (460, 44)), image("BarBg", kind="Sliced")], [
            node("bar", [stretch(4), {"type": "Image", "fields": {"color": [1, 1, 1, 1], "raycastTarget": False,
                                                                  "sprite": "ui/UiKit/BarFill", "type": "Filled",
                                                                  "fillMethod": "Horizontal", "fillAmount": 0}}]),
            node("barNum", [stretch()], [label("Text", "0/0", (0, 0), (460, 44), 30, CREAM)])]),
        button("btnGet", "ButtonOrange", (-120, 0), (200, 110), [node("Text", [stretch(), text("", 34, CREAM)])],
               anchor=(1, 0.5)),
    ])
    def picture(key):
        if key.startswith("Skin/"):
            return {"type": "Image", "fields": {"color": [1, 1, 1, 1], "raycastTarget": False, "sprite": key}}
        return image(key)
    icons = lambda name, items: node(name, [rect()], [node(n, [rect(), picture(k)]) for n, k in items])
    # The row's bar sits in a holder; the row finds it at "bgBar".
    row = content["children"][0]
    holder = [c for c in row["children"] if c["name"] == "bgBarHolder"][0]
    row["children"].remove(holder)
    b = holder["children"][0]
    b["components"][0] = rect((0, 1), None, (250, BAR_Y), (460, 40))
    row["children"].insert(1, b)
    return node("MainlineTasksPopup", [stretch(), image(None, (0, 0, 0, 0.6), raycast=True),
                                       {"type": "MainlineTasksPopup"}], [
        node("BGImage", [rect((0.5, 0.5), None, (0, 0), (1000, 1560)), image("Panel", kind="Sliced", raycast=True)], [
            node("Header", [rect((0, 1), (1, 1), (0, -70), (-40, 120)), image("PanelHeader", kind="Sliced")], [
                term("Title", "MainLine_Title", (0, 0), (800, 100), 56)]),
            node("bg", [rect((1, 1), None, (-20, -20), (100, 100))], [
                button("btnClose", "ButtonClose", (0, 0), (100, 100))]),
            total, scroll,
        ]),
        node("GetRewardWnd", [stretch()], [
            node("btnBg", [stretch(), image(None, (0, 0, 0, 0.7), raycast=True), {"type": "Button"}]),
            node("bg", [rect((0.5, 0.5), None, (0, 0), (820, 420)), image("Panel", kind="Sliced")], [
                term("Title", "MainLine_Got", (0, 140), (700, 70), 48, BROWN),
                node("awardList", [rect((0.5, 0.5), None, (0, -30), (760, 200)),
                                   {"type": "HorizontalLayoutGroup", "fields": {"spacing": 60, "childAlignment": "MiddleCenter",
                                                                                "childForceExpandWidth": False,
                                                                                "childForceExpandHeight": False}}],
                     [reward_tile()]),
            ]),
        ], active=False),
        node("sprites", [rect()], [
            icons("btnSprites", [("go", "ButtonBlue"), ("get", "ButtonGreen"), ("noGet", "ButtonGrey")]),
            icons("awardSprites", [("diamond", "IconCoin"), ("volume", "IconVoucher"),
                                   ("Builder", "Skin/Farmer02_Head"), ("Skull Zombie", "Skin/Hunter02_Head")]),
        ], active=False),
    ], active=False)


def menu_daily_buttons():
    """The main page's buttons of the daily loop, along its lower right edge: the task window (with its
    badge), the daily login and the lucky wheel."""
    def side(name, icon_key, x, children=()):
        b = button(name, "ButtonBlue", (x, 95), (130, 130), [icon("Icon", icon_key, (0, 4), (88, 88))] + list(children),
                   anchor=(1, 0))
        b["components"][1]["fields"].pop("type", None)
        return b
    return [side("mainlineTasksBtn", "IconStar", -90, [
                node("Tip", [rect((1, 1), None, (-16, -16), (40, 40)), image("Badge")], active=False)]),
            side("checkBtn", "IconGift", -230),
            side("wheelBtn", "IconSpeed", -370)]


LANGS = ["en", "zh", "ko", "ja", "pt", "es", "de", "fr", "zh-TW", "ru"]
DAY = ["Day %d", "第%d天", "%d일차", "%d日目", "Dia %d", "Día %d", "Tag %d", "Jour %d", "第%d天", "День %d"]
TERMS = {"Login_Day%d" % d: [w % d for w in DAY] for d in range(1, 7)}
TERMS.update({
    "Login_Day7": ["Day 7: the big reward", "第7天：大奖", "7일차: 큰 보상", "7日目：大きなごほうび", "Dia 7: o grande prêmio",
                   "Día 7: la gran recompensa", "Tag 7: die große Belohnung", "Jour 7 : la grande récompense",
                   "第7天：大獎", "День 7: большая награда"],
    "Login_Title": ["Daily login", "每日登录", "출석 보상", "ログインボーナス", "Login diário", "Entrada diaria", "Tägliche Belohnung",
                    "Connexion du jour", "每日登入", "Ежедневный вход"],
    "Login_Claim": ["Claim", "领取", "받기", "受け取る", "Resgatar", "Reclamar", "Abholen", "Récupérer", "領取", "Забрать"],
    "Wheel_Title": ["Lucky wheel", "幸运转盘", "행운의 룰렛", "ラッキールーレット", "Roda da sorte", "Ruleta de la suerte",
                    "Glücksrad", "Roue de la fortune", "幸運轉盤", "Колесо удачи"],
    "Wheel_Spin": ["Spin", "转动", "돌리기", "回す", "Girar", "Girar", "Drehen", "Tourner", "轉動", "Крутить"],
    "Wheel_Miss": ["Miss", "谢谢", "꽝", "はずれ", "Nada", "Nada", "Niete", "Raté", "謝謝", "Мимо"],
    "TipLuckyWheelNothing": ["No luck this time!", "这次没有中奖！", "이번엔 꽝이에요!", "今回ははずれ！", "Sem sorte desta vez!",
                             "¡Esta vez no hubo suerte!", "Diesmal kein Glück!", "Pas de chance cette fois !",
                             "這次沒有中獎！", "В этот раз не повезло!"],
    "Feedback_Title": ["Tell us more", "告诉我们", "의견을 들려주세요", "ご意見をお聞かせください", "Conte para nós",
                       "Cuéntanos", "Erzähl uns mehr", "Dis-nous tout", "告訴我們", "Расскажите нам"],
    "Feedback_Body": ["Sorry the game let you down. What should we make better?", "很抱歉让你失望了。我们该改进什么？",
                      "실망시켜 드려 죄송해요. 무엇을 고치면 좋을까요?", "がっかりさせてごめんなさい。何を良くすればいいですか？",
                      "Desculpe a decepção. O que devemos melhorar?", "Sentimos decepcionarte. ¿Qué deberíamos mejorar?",
                      "Schade, dass es dir nicht gefällt. Was sollen wir besser machen?",
                      "Désolés de t'avoir déçu. Que devrions-nous améliorer ?", "很抱歉讓你失望了。我們該改進什麼？",
                      "Жаль, что игра разочаровала. Что нам улучшить?"],
    "Feedback_Go": ["Send feedback", "反馈意见", "의견 보내기", "意見を送る", "Enviar opinião", "Enviar opinión",
                    "Feedback senden", "Envoyer un avis", "回饋意見", "Отправить отзыв"],
    "Feedback_NoChat": ["No live chat is set up", "未设置在线客服", "실시간 채팅이 설정되지 않았습니다", "ライブチャットは未設定です",
                        "Nenhum chat ao vivo configurado", "No hay chat en vivo configurado", "Kein Live-Chat eingerichtet",
                        "Aucun chat en direct configuré", "未設定線上客服", "Онлайн-чат не настроен"],
    "MainLine_Title": ["Tasks", "主线任务", "임무", "ミッション", "Tarefas", "Tareas", "Aufgaben", "Missions", "主線任務",
                       "Задания"],
    "MainLine_Got": ["You got", "获得奖励", "획득", "獲得", "Você ganhou", "Has conseguido", "Erhalten", "Obtenu", "獲得獎勵",
                     "Получено"],
    "MainLine_BtnGet_Go": ["Go", "前往", "가기", "行く", "Ir", "Ir", "Los", "Aller", "前往", "Вперёд"],
    "MainLine_BtnGet_text": ["Claim", "领取", "받기", "受け取る", "Resgatar", "Reclamar", "Abholen", "Récupérer", "領取",
                             "Забрать"],
    "MainLine_BtnGet_Got": ["Claimed", "已领取", "받음", "受け取り済み", "Resgatado", "Reclamado", "Abgeholt", "Récupéré",
                            "已領取", "Получено"],
    "Comment_Title": ["Enjoying the game?", "喜欢这个游戏吗？", "게임이 재미있나요?", "ゲームは楽しいですか？", "Está gostando?",
                      "¿Te gusta el juego?", "Gefällt dir das Spiel?", "Le jeu te plaît ?", "喜歡這個遊戲嗎？",
                      "Нравится игра?"],
    "Comment_Body": ["Tap a star to rate it", "点击星星为游戏评分", "별을 눌러 평가해 주세요", "星をタップして評価してね",
                     "Toque numa estrela para avaliar", "Toca una estrella para valorarlo", "Tippe auf einen Stern",
                     "Touche une étoile pour noter", "點擊星星為遊戲評分", "Нажмите на звезду, чтобы оценить"],
})


def main():
    write(os.path.join(ROOT, "assets", "prefabs", "ui", "LuckyWheelPopup.json"), lucky_wheel())
    write(os.path.join(ROOT, "assets", "prefabs", "ui", "MainMenu", "Feedback", "GoFeedbackPopup.json"),
          go_feedback_popup())
    write(os.path.join(ROOT, "assets", "prefabs", "ui", "CommentPopup.json"), comment_popup())
    write(os.path.join(ROOT, "assets", "scenes", "CommentDemo.json"), demo_scene("CommentPopup"))
    merge_terms(TERMS)


if __name__ == "__main__":
    main()
