"""Chapter map art: one stage-tile background per chapter (assets/sprites/ui/ChapterMap/Chapter<n>), the
map's zombie-mode and warriors-mode buttons (assets/sprites/UI/zombie mode, warriors mode), the menu's
map button icon, and the entry pages' stage floor. Built from the menu landscape so the map matches the
menu around it."""
import math

import menus
from style import Svg, base, dark, light, write

MAP = "sprites/ui/ChapterMap/"
# chapter 1 to 5: the year turning darker as the chapters go on
CHAPTER_MOODS = ("day", "dusk", "night", "blood", "night")


def chapter_tile(n):
    w, h = 300, 300
    s = Svg(w, h)
    mood = CHAPTER_MOODS[n - 1]
    menus.landscape(s, w, h, mood, house_at=0.3 + 0.1 * (n % 3), horizon=0.58, house_size=110, seed=n)
    if n == 5:
        menus.mist(s, w, h, h * 0.8, base("red"), 0.3)
    s.rect(1, 1, w - 2, h - 2, 26, fill="none", stroke=dark("ink"), stroke_width=3)
    return s


def mode_button(kind):
    w, h = 300, 300
    s = Svg(w, h)
    if kind == "zombie":
        menus.landscape(s, w, h, "blood", house_at=0.7, horizon=0.55, house_size=90, seed=3)
        menus.mist(s, w, h, h * 0.85, base("ghost"), 0.25)
        menus.figures(s, ["Hunter02", "Hunter05"], 280, 90, 60, 90, "walk", 0.1)
        menus.figures(s, ["Hunter09"], 292, 140, 200, 0, "attack", 0.2)
    else:
        menus.landscape(s, w, h, "night", house_at=0.25, horizon=0.55, house_size=90, seed=4)
        menus.figures(s, ["Hunter03", "Hunter06"], 280, 90, 190, 60, "walk", 0.3)
        menus.figures(s, ["Farmer06"], 292, 150, 90, 0, "attack", 0.2)
    s.rect(2, 2, w - 4, h - 4, 40, fill="none", stroke=light("gold"), stroke_width=6)
    return s


def map_icon():
    s = Svg(128, 128)
    s.rect(16, 26, 96, 84, 10, fill=dark("ink"), opacity=0.3)
    s.poly([(14, 24), (46, 14), (82, 24), (114, 14), (114, 100), (82, 110), (46, 100), (14, 110)],
           fill=s.vgrad(light("paper"), base("paper")), stroke=dark("wood"), stroke_width=3)
    s.line(46, 14, 46, 100, stroke=dark("paper"), stroke_width=2)
    s.line(82, 24, 82, 110, stroke=dark("paper"), stroke_width=2)
    for x, y in ((28, 88), (40, 76), (54, 70), (66, 72), (78, 62), (88, 50)):  # the route, dotted
        s.circle(x, y, 3.5, fill=base("red"))
    s.circle(98, 40, 9, fill=base("red"), stroke=dark("red"), stroke_width=2)
    return s


def stage_floor():
    w, h = 900, 200
    s = Svg(w, h)
    s.ellipse(w / 2, h / 2, w / 2 - 4, h / 2 - 4, fill=s.vgrad(base("dirt"), dark("dirt")), stroke=dark("ink"),
              stroke_width=3)
    s.ellipse(w / 2, h / 2 - 16, w / 2 - 60, h / 2 - 50, fill=light("dirt"), opacity=0.35)
    return s


def stage_border():
    """The next stage's frame: a gold outline that leaves the tile's picture visible."""
    w, h = 320, 320
    s = Svg(w, h)
    s.rect(5, 5, w - 10, h - 10, 30, fill="none", stroke=dark("gold"), stroke_width=10)
    s.rect(5, 5, w - 10, h - 10, 30, fill="none", stroke=light("gold"), stroke_width=5)
    return s


def chapter_band():
    """The chapter strip's band: a night field with hills, a fence and graves. Its two edges match (every
    feature repeats a whole number of times across it), so copies side by side scroll without a seam."""
    w, h = 1080, 200
    s = Svg(w, h)
    top, bottom, far, near, _ = menus.SKIES["night"]
    s.rect(0, 0, w, h, fill=s.vgrad(top, bottom))
    for i in range(36):  # stars, placed by a pattern that repeats with the band
        s.circle((i * 30 + (i * 37) % 23) % w, 8 + (i * 53) % 70, 1.4 + (i % 3) * 0.5, fill=light("white"),
                 opacity=0.7)

    def hills(y, amp, periods, colour):
        pts = [(x, y - amp * (0.5 + 0.5 * math.sin(2 * math.pi * periods * x / w))) for x in range(0, w + 1, 12)]
        s.poly(pts + [(w, h), (0, h)], fill=colour)

    hills(120, 40, 3, far)
    hills(150, 22, 5, near)
    s.rect(0, 150, w, 50, fill=s.vgrad(base("dirt"), dark("dirt")))
    s.rect(0, 150, w, 4, fill=dark("grass"))
    for x in range(0, w, 60):  # the fence: a post every 60 px and two rails
        s.rect(x + 26, 112, 8, 40, 2, fill=base("wood"), stroke=dark("wood"), stroke_width=2)
    for y in (122, 138):
        s.rect(0, y, w, 5, fill=base("wood"), stroke=dark("wood"), stroke_width=1)
    for x in (150, 510, 870):  # graves, one every third of the band
        s.rect(x - 16, 120, 32, 36, 14, fill=s.vgrad(light("stone"), base("stone")), stroke=dark("stone"),
               stroke_width=2)
        s.rect(x - 2, 128, 4, 16, fill=dark("stone"))
        s.rect(x - 8, 133, 16, 4, fill=dark("stone"))
    return s


def make(root, written):
    write(root, MAP + "ChapterBand.svg", chapter_band(), written=written)
    for n in range(1, len(CHAPTER_MOODS) + 1):
        write(root, MAP + f"Chapter{n}.svg", chapter_tile(n), written=written)
    write(root, "sprites/UI/zombie mode.svg", mode_button("zombie"), written=written)
    write(root, "sprites/UI/warriors mode.svg", mode_button("warriors"), written=written)
    write(root, MAP + "MapIcon.svg", map_icon(), written=written)
    write(root, MAP + "StageFloor.svg", stage_floor(), written=written)
    write(root, MAP + "StageBorder.svg", stage_border(), border=(40, 40, 40, 40), written=written)
