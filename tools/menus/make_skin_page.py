#!/usr/bin/env python3
"""The menu's skin page (skin_popup_new, placed by make_menu_scene.py in the page area beside the main
page) and its terms (SKIN_TERMS, merged by make_menu_scene.py). Layout is for the 1080-wide reference
canvas; the page's code sets the widths and the grid's height and cells from the screen size."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from i18n_terms import merge_terms  # noqa: E402,F401

KIT = "Assets/RiDoro/Images/GameUI/UiKit/"
GAME = "Assets/RiDoro/Images/GameImage/"
CREAM = [1, 0.97, 0.88, 1]
DARK = [0.22, 0.16, 0.1, 1]
GOLD = [1, 0.86, 0.35, 1]
BROWN = [0.55, 0.3, 0.05, 1]


from menu_nodes import image as _image, obj as _obj, rect as _rect, text  # noqa: E402


def _text(value="", size=40, color=CREAM, align="MiddleCenter"):
    return text(value, size, color, align)


def _fill(inset=0):
    return _rect((0, 0), (-2 * inset, -2 * inset), (0, 0), (1, 1))


def _term(name, term, pos, size, font=40, color=CREAM, align="MiddleCenter"):
    return _obj(name, [_rect(pos, size), _text(term, font, color, align),
                       {"type": "LocalizedText", "fields": {"term": term}}])


def _tab(name, term, x, active_selected, button=True, width=530, height=110, shown=True):
    """A tab's two looks; the page shows one of them (neither when not `shown`)."""
    def look(look_name, sprite, shown, color):
        comps = [_rect((0, 0), (width, height)), _image(KIT + sprite, sliced=True, raycast=button)]
        if button:
            comps.append({"type": "Button"})
        kids = [_term("Text", term, (0, 0), (width - 40, height - 20), 44, color)] if term else []
        return _obj(look_name, comps, kids, active=shown)
    return _obj(name, [_rect((x, 0), (width, height))], [
        look("Selected", "TabSelected.png", shown and active_selected, CREAM),
        look("UnSelected", "Tab.png", shown and not active_selected, DARK),
    ])


def _role_unit():
    return _obj("RoleUnit", [_rect((0, 0), (320, 453)), {"type": "SkinPopupRoleUnitMono"}], [
        # Behind the tile, a little larger: it shows as a rim.
        _obj("Broad", [_fill(-8), _image(KIT + "FrameSelected.png", sliced=True)], active=False),
        _obj("BG", [_fill(), _image(GAME + "Skin/SkinRank/A2x.png", sliced=True, raycast=True), {"type": "Button"}], [
            _obj("SkinImage", [_rect((0, 10), (250, 300)), _image(None, aspect=True)]),
            _obj("Name", [_rect((0, -40), (290, 56), (0.5, 1)), _text("", 34, CREAM)]),
            _obj("Dark", [_fill(8), _image(None, (0, 0, 0, 0.5))], active=False),
            _obj("NeedBuy", [_rect((0, 50), (230, 64), (0.5, 0)), _image(KIT + "TipBg.png", sliced=True)], [
                _obj("Icon", [_rect((-75, 0), (48, 48)), _image(KIT + "IconCoin.png", aspect=True)]),
                _obj("Text", [_rect((25, 0), (150, 56)), _text("", 34, GOLD, "MiddleLeft")]),
            ], active=False),
            _obj("Info", [_rect((0, 50), (290, 64), (0.5, 0)), _image(KIT + "TipBg.png", sliced=True)], [
                _obj("Text", [_rect((0, 0), (280, 60)), _text("", 26, CREAM)]),
            ], active=False),
        ]),
    ], active=False)


def _skill_unit():
    return _obj("SkillUnit", [_rect((0, 0), (500, 120)), {"type": "LayoutElement", "fields": {"preferredHeight": 120}},
                              _image(KIT + "PanelDark.png", sliced=True)], [
        _obj("SkillDes", [_fill(10)], [_obj("Text", [_fill(), _text("", 28, CREAM, "MiddleLeft")])]),
    ], active=False)


def skin_popup_new():
    """The skin page, hidden until its tab is chosen; a child of the page area."""
    category = _obj("SkinCategory", [_rect((0, -55), (1080, 110), (0.5, 1))], [
        _tab("Farmers", "Skin_Farmers", -270, True),
        _tab("Zombies", "Skin_Zombies", 270, False),
    ])
    show = _obj("SkinShow", [_rect((0, -110), (1080, 800), (0.5, 1), pivot=(0.5, 1))], [
        _obj("BG", [_rect((0, 0), (1080, 800), (0.5, 1), pivot=(0.5, 1)), _image(KIT + "Panel.png", sliced=True)], [
            _obj("Role", [_rect((-250, 20), (520, 720))], [
                _obj("Stage", [_rect((0, -40), (460, 560)), _image(KIT + "PanelDark.png", sliced=True)]),
                _obj("Preview", [_rect((0, -110), (420, 420)), {"type": "SkeletonGraphic",
                                                                "fields": {"pixelsPerUnit": 260}}]),
                _obj("TryRole", [_rect((0, -300), (360, 100)), _image(KIT + "ButtonGreen.png", sliced=True, raycast=True),
                                 {"type": "Button"}], [
                    _obj("VideoIcon", [_rect((-130, 0), (60, 60)), _image(KIT + "IconVideo.png", aspect=True)]),
                    _term("Text", "Skin_Try", (30, 0), (260, 84), 40),
                ]),
            ]),
            _obj("Skills", [_rect((270, 40), (500, 680))], [
                _obj("SkinName", [_rect((0, 300), (500, 80)), _image(KIT + "PanelHeader.png", sliced=True)], [
                    _obj("Text", [_fill(6), _text("", 46, CREAM)]),
                ]),
                _obj("List", [_rect((0, 250), (500, 440), (0.5, 0.5), pivot=(0.5, 1)),
                              {"type": "VerticalLayoutGroup", "fields": {
                                  "spacing": 16, "childForceExpandWidth": True, "childForceExpandHeight": False,
                                  "childControlWidth": True, "childControlHeight": True,
                                  "childAlignment": "UpperCenter"}}]),
            ]),
            _obj("BuyOrUse", [_rect((270, -320), (360, 100)), _image(KIT + "ButtonOrange.png", sliced=True, raycast=True),
                              {"type": "Button"}], [
                _obj("Text", [_rect((0, 0), (330, 84)), _text("", 44, CREAM)]),
            ]),
        ]),
    ])
    select = _obj("BottomShowSelect", [_rect((0, -955), (1080, 90), (0.5, 1))], [
        _tab("Skin", "Tab_Skin", -360, True, button=False, width=360, height=90),
        # Two more places in the strip, kept for sizing; nothing fills them.
        _tab("UnKnow1", None, 0, False, button=False, width=360, height=90, shown=False),
        _tab("UnKnow2", None, 360, False, button=False, width=360, height=90, shown=False),
    ])
    grid = _obj("BottomShow", [_rect((0, -1000), (1080, 0), (0.5, 1), pivot=(0.5, 1))], [
        _obj("BG", [_rect((0, 0), (1080, 480), (0.5, 1), pivot=(0.5, 1)), _image(KIT + "PanelDark.png", sliced=True)], [
            _obj("Scroll", [_fill(), _image(None, (0, 0, 0, 0), raycast=True),
                            {"type": "ScrollRect", "fields": {"content": "Viewport/Content", "viewport": "Viewport",
                                                              "horizontal": False, "vertical": True}}], [
                _obj("Viewport", [_fill(), {"type": "RectMask2D"}], [
                    _obj("Content", [_rect((0, 0), (0, 0), (0, 1), (1, 1), (0.5, 1)),
                                     {"type": "GridLayoutGroup", "fields": {
                                         "padding": {"left": 30, "right": 30, "top": 24, "bottom": 24},
                                         "spacing": [24, 24], "cellSize": [320, 453],
                                         "constraint": "FixedColumnCount", "constraintCount": 3}},
                                     {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}]),
                ]),
            ]),
        ]),
    ])
    page = _obj("SkinPopupNew", [_fill(), {"type": "SkinPopupNew", "fields": {
        "SkinCategory": "SkinCategory", "SkinShow": "SkinShow", "BottomShowSelect": "BottomShowSelect",
        "BottomShow": "BottomShow", "BottomShowContent": "BottomShow/BG/Scroll/Viewport/Content",
        "SkinShowSkillsContent": "SkinShow/BG/Skills/List", "RoleUnit": "Templates/RoleUnit",
        "SkillUnit": "Templates/SkillUnit", "skeletonGraphic": "SkinShow/BG/Role/Preview"}}], [
        category, show, select, grid,
        _obj("Templates", [_rect((0, 0), (10, 10))], [_role_unit(), _skill_unit()]),
    ], active=False)
    return page


# English, Simplified Chinese, Korean, Japanese, Portuguese, Spanish, German, French, Traditional Chinese,
# Russian.
SKIN_TERMS = {
    "Skin_Farmers": ["Farmers", "农夫", "농부", "農夫", "Fazendeiros", "Granjeros", "Bauern", "Fermiers", "農夫", "Фермеры"],
    "Skin_Zombies": ["Zombies", "僵尸", "좀비", "ゾンビ", "Zumbis", "Zombis", "Zombies", "Zombies", "殭屍", "Зомби"],
    "Skin_Try": ["Try", "试用", "체험", "試す", "Testar", "Probar", "Testen", "Essayer", "試用", "Примерить"],
    "Buy": ["Buy", "购买", "구매", "購入", "Comprar", "Comprar", "Kaufen", "Acheter", "購買", "Купить"],
    "Use": ["Use", "使用", "사용", "使用する", "Usar", "Usar", "Benutzen", "Utiliser", "使用", "Выбрать"],
    "InUse": ["In use", "使用中", "사용 중", "使用中", "Em uso", "En uso", "In Benutzung", "Utilisé", "使用中", "Выбран"],
    "Watch videos to obtain": ["Watch videos to get", "看视频获得", "영상 보고 획득", "動画を見て入手", "Veja vídeos",
                               "Mira vídeos", "Videos ansehen", "Regarder des vidéos", "看影片獲得", "За видео"],
    "Check-in unlock": ["Daily login", "签到解锁", "출석 해제", "ログインで解放", "Login diário", "Inicio diario",
                        "Tägliche Anmeldung", "Connexion du jour", "簽到解鎖", "За вход"],
    "Skin_OfferUnlock": ["From offers", "礼包获得", "패키지 획득", "パックで入手", "Em ofertas", "En ofertas",
                         "Aus Angeboten", "Dans les offres", "禮包獲得", "Из наборов"],
    "Level Unlock": ["Stage ", "通关解锁 ", "스테이지 ", "ステージ ", "Fase ", "Nivel ", "Stufe ", "Niveau ", "通關解鎖 ",
                     "Этап "],
    "Default Unlock": ["Default", "默认", "기본", "デフォルト", "Padrão", "Por defecto", "Standard", "Par défaut", "預設",
                       "Базовый"],
    "IsUnlocked": ["Unlocked", "已解锁", "해제됨", "解放済み", "Liberado", "Desbloqueado", "Freigeschaltet", "Débloqué",
                   "已解鎖", "Открыт"],
}
