#!/usr/bin/env python3
"""Pieces of the menu scene around progression (used by make_menu_scene.py): the main page's decoration
figures and idle player, the developer's key hook on the skin page, the chapter strip and the chapter
unlock popup of the chapter map, the video locks of the two mode entry pages, and their terms in the ten
languages. Layout is for the 1080x1920 reference canvas."""
from menu_nodes import image, obj, rect, text

UI = "Assets/RiDoro/Images/GameUI/"
KIT = UI + "UiKit/"
MAP = UI + "ChapterMap/"
CHAPTERS = 5
BAND = 1080  # one copy of the band's picture; the strip's content holds three

CREAM = [1, 0.97, 0.88, 1]
DARK = [0.22, 0.16, 0.1, 1]


def stretch(inset=0):
    return rect((0, 0), (-2 * inset, -2 * inset), (0, 0), (1, 1))


def figure(name, pos, ppu, data="", skin="default", animation="", extra=()):
    fields = {"pixelsPerUnit": ppu}
    if data:
        fields.update({"skeletonDataAsset": data, "initialSkinName": skin, "AnimationName": animation})
    return obj(name, [rect(pos, (160, 200), pivot=(0.5, 0)), {"type": "SkeletonGraphic", "fields": fields},
                      *extra])


def term(name, key, pos, size, font=44, color=CREAM):
    return obj(name, [rect(pos, size), text("", font, color), {"type": "LocalizedText", "fields": {"term": key}}])


# ---- The main page's decoration: above the cards, either side of the highest-stage line ----

def menu_decoration():
    """A walking farmer and a running zombie (Dallowen loads both), and the player's farmer standing idle."""
    return obj("Decoration", [rect((0, 545), (1080, 200), pivot=(0.5, 0)),
                              {"type": "Dallowen", "fields": {"FarmerSkeletonGraphic": "Farmer",
                                                              "ZombineSkeletonGraphic": "Zombie"}}], [
        figure("Player", (-450, -90), 130, "SkeletonAnmi/SkeletonAsset/Farmer01", "farmer_01",
               extra=[{"type": "PlayerCtrl", "fields": {"skeletonAnimation": ".", "idle": "await"}}]),
        figure("Farmer", (-330, -90), 260),
        figure("Zombie", (410, -90), 170),
    ])


def key_hook():
    """Key A opens the skin page, key B hides it (a developer's shortcut)."""
    return obj("SkinKeyHook", [rect((0, 0), (0, 0)), {"type": "CodeTest", "fields": {"aa": "/Canvas/MainUI/SkinPopupNew"}}])


# ---- The chapter map's strip and unlock popup (shown while the chapter view is on) ----

def chapter_strip():
    """The band scrolling sideways without end above the map, a hunter running and a farmer walking on it."""
    copies = [obj(n, [rect((BAND * (i + 0.5), 0), (BAND, 200), (0, 0.5)), image(MAP + "ChapterBand.png")])
              for i, n in enumerate(("Left", "Center", "Right"))]
    content = obj("Content", [rect((0, 0), (3 * BAND, 200), (0, 0.5), pivot=(0, 0.5))], copies)
    scroll = obj("Scroll", [stretch(), {"type": "ScrollRect", "fields": {
        "content": "Viewport/Content", "viewport": "Viewport", "horizontal": True, "vertical": False}}], [
        obj("Viewport", [stretch(), {"type": "RectMask2D"}], [content])])
    return obj("ChapterView", [rect((0, -115), (1080, 200), (0.5, 1)),
                               {"type": "ChapterViewMono", "fields": {
                                   "ScrollBar": "Scroll", "Center": "Scroll/Viewport/Content/Center",
                                   "speed": 0.0005, "hunterView": "Figures/Hunter", "farmerView": "Figures/Farmer"}}], [
        scroll,
        obj("Figures", [stretch()], [figure("Hunter", (-120, -95), 260), figure("Farmer", (140, -95), 400)]),
    ], active=False)


def chapter_unlock_popup():
    """A newly reached chapter's picture; the map opens on that chapter from then on."""
    pictures = [obj("Chapter%d" % n, [stretch(), image(MAP + "Chapter%d.png" % n, aspect=True)], active=n == 1)
                for n in range(1, CHAPTERS + 1)]
    go = obj("Go", [rect((0, -330), (380, 110)), image(KIT + "ButtonGreen.png", sliced=True, raycast=True),
                    {"type": "Button", "fields": {"onClick": [
                        {"target": "../..", "component": "ChapterUnlockPopup", "method": "Hide"}]}}],
             [term("Text", "ChapterUnlock_Go", (0, 0), (350, 96), 46)])
    return obj("ChapterUnlockPopup", [stretch(), image(KIT + "Shade.png", raycast=True),
                                      {"type": "ChapterUnlockPopup"}], [
        obj("BGImage", [rect((0, 0), (860, 960)), image(KIT + "Panel.png", sliced=True, raycast=True)], [
            obj("Header", [rect((0, -60), (820, 100), (0.5, 1)), image(KIT + "PanelHeader.png", sliced=True)],
                [term("Title", "ChapterUnlock_Title", (0, 0), (780, 90), 48)]),
            obj("Chapters", [rect((0, 40), (500, 500))], pictures),
            go,
        ]),
    ], active=False)


def add_chapter_pieces(popup):
    """The strip goes above the map's panel, the unlock popup over everything; the map finds both."""
    popup["children"].insert(1, chapter_strip())
    popup["children"].append(chapter_unlock_popup())
    fields = popup["components"][1]["fields"]
    fields["ChapterStrip"] = "ChapterView"
    fields["ChapterUnlock"] = "ChapterUnlockPopup"
    return popup


# ---- The video locks of the two entry pages' Start buttons ----

def video_lock(function_id):
    """Function lock `function_id` on a Start button: a cover that takes the taps while it is closed,
    with the videos watched and needed."""
    return [{"type": "FunctionButton", "fields": {"id": function_id}}], obj("Lock", [
        stretch(), image(KIT + "ButtonGrey.png", sliced=True, raycast=True), {"type": "Button"}], [
        obj("Icon", [rect((-120, 0), (70, 70)), image(KIT + "IconLock.png", aspect=True)]),
        obj("Video", [rect((40, 0), (220, 90))], [
            obj("Icon", [rect((-60, 0), (60, 60)), image(KIT + "IconVideo.png", aspect=True)]),
            obj("videoNum", [rect((40, 0), (130, 70)), text("0/0", 40, DARK)]),
        ]),
    ], active=False)


def lock_entry_starts(popup):
    """Zombie mode (203) and warriors mode (204) open for their videos on their entry pages' Start."""
    ids = {"ZombieModeEnter": 203, "WarriosModeEnter": 204}
    for page in popup["children"]:
        if page["name"] not in ids:
            continue
        for part in page["children"][0]["children"]:
            if part["name"] != "Buttons":
                continue
            for b in part["children"]:
                if b["name"] == "Start":
                    comps, lock = video_lock(ids[page["name"]])
                    b["components"] += comps
                    b["children"].append(lock)
    return popup


def place(canvas):
    """Puts this file's pieces into the menu scene's canvas."""
    for child in canvas["children"]:
        if child["name"] == "MainUI":
            for page in child["children"]:
                if page["name"] == "MenuUI":
                    page["children"].append(menu_decoration())
        if child["name"] == "MultiPlayerPopup":
            lock_entry_starts(add_chapter_pieces(child))
    canvas["children"].append(key_hook())
    return canvas


# English, Simplified Chinese, Korean, Japanese, Portuguese, Spanish, German, French, Traditional Chinese,
# Russian.
DECORATION_TERMS = {
    "ChapterUnlock_Title": ["New chapter!", "新章节！", "새 챕터!", "新しいチャプター！", "Novo capítulo!", "¡Nuevo capítulo!",
                            "Neues Kapitel!", "Nouveau chapitre !", "新章節！", "Новая глава!"],
    "ChapterUnlock_Go": ["Onward", "前进", "출발", "進む", "Avançar", "Adelante", "Weiter", "En avant", "前進", "Вперёд"],
}
