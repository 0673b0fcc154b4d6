"""Menu art: the main menu background, mode cards, stage-list banners and cards, tab icons, small menu
icons and offer pictures (assets/sprites/ui/Menu/, assets/sprites/ui/MultiLevelPopup/, assets/sprites/UI/).

Scenes share one landscape: a farmhouse with lit windows under a sky whose mood goes from a quiet day to
a blood-red night.
"""
import math

import characters
from style import Svg, base, dark, light, star_points, write

MENU = "sprites/ui/Menu/"

SKIES = {  # sky top, sky bottom, far hills, near hills, moon or sun colour
    "day": ("#7fc4e8", "#f6e8c8", "#7fae6a", "#5b8f4e", "#fff3c4"),
    "dusk": ("#3b4266", "#f08b2c", "#5d5277", "#3f5c45", "#ffe590"),
    "night": ("#171b30", "#3b4266", "#283050", "#243829", "#f7f0e3"),
    "blood": ("#231f33", "#d0433b", "#4f2028", "#231f33", "#f5806e"),
}


def house(s, cx, ground, size, mood):
    """The farmhouse: walls, roof, chimney, a door and windows lit from inside."""
    w, hh = size, size * 0.62
    x0, y0 = cx - w / 2, ground - hh
    lit = light("gold") if mood != "blood" else light("fire")
    s.rect(x0 + size * 0.62, y0 - size * 0.42, size * 0.1, size * 0.3, fill=base("brick"), stroke=dark("ink"),
           stroke_width=2)
    s.rect(x0, y0, w, hh, fill=s.vgrad(base("wood"), dark("wood")), stroke=dark("ink"), stroke_width=2)
    s.poly([(x0 - size * 0.08, y0 + 2), (cx, y0 - size * 0.4), (x0 + w + size * 0.08, y0 + 2)],
           fill=s.vgrad(base("wall"), dark("wall")), stroke=dark("ink"), stroke_width=2)
    for wx in (x0 + w * 0.14, x0 + w * 0.66):
        s.glow(wx + w * 0.1, y0 + hh * 0.38, size * 0.22, lit, 0.45)
        s.rect(wx, y0 + hh * 0.22, w * 0.2, hh * 0.3, 2, fill=lit, stroke=dark("ink"), stroke_width=2)
        s.line(wx + w * 0.1, y0 + hh * 0.22, wx + w * 0.1, y0 + hh * 0.52, stroke=dark("wood"), stroke_width=2)
    s.rect(cx - w * 0.08, ground - hh * 0.5, w * 0.16, hh * 0.5, 2, fill=base("brick"), stroke=dark("ink"),
           stroke_width=2)
    s.glow(cx, y0 - size * 0.08, size * 0.08, lit, 0.6)
    s.circle(cx, y0 - size * 0.08, size * 0.04, fill=lit, stroke=dark("ink"), stroke_width=1.5)


def tree(s, x, ground, size, mood):
    trunk = dark("wood")
    crown = {"day": "green", "dusk": "grass", "night": "grass", "blood": "ink"}[mood]
    s.rect(x - size * 0.07, ground - size * 0.5, size * 0.14, size * 0.5, fill=trunk)
    s.circle(x, ground - size * 0.7, size * 0.36, fill=s.vgrad(base(crown), dark(crown)), stroke=dark("ink"),
             stroke_width=2)
    s.circle(x - size * 0.1, ground - size * 0.82, size * 0.16, fill=light(crown), opacity=0.25)


def landscape(s, w, h, mood, house_at=0.5, horizon=0.62, house_size=None, seed=1):
    top, bottom, far, near, orb = SKIES[mood]
    s.rect(0, 0, w, h, fill=s.vgrad(top, bottom))
    if mood in ("night", "blood", "dusk"):
        for i in range(int(w * h / 9000) + 6):
            x = (i * 97 * seed + 31) % w
            y = (i * 53 * seed + 17) % int(h * horizon * 0.7)
            s.circle(x, y, 1.2 + (i % 3) * 0.5, fill="#ffffff", opacity=0.35 + (i % 4) * 0.12)
    mr = min(w, h) * 0.09
    mx, my = w * 0.8, h * 0.18
    s.glow(mx, my, mr * 3, orb, 0.35)
    s.circle(mx, my, mr, fill=orb)
    if mood in ("night", "blood"):
        s.circle(mx + mr * 0.45, my - mr * 0.15, mr * 0.85, fill=top, opacity=0.9)  # a crescent
    gy = h * horizon
    s.path(f"M0,{gy} Q{w * 0.2},{gy - h * 0.16} {w * 0.45},{gy - h * 0.05} T{w},{gy - h * 0.1} L{w},{h} L0,{h} Z",
           fill=far)
    s.path(f"M0,{gy + h * 0.06} Q{w * 0.3},{gy - h * 0.04} {w * 0.6},{gy + h * 0.04} T{w},{gy} L{w},{h} L0,{h} Z",
           fill=s.vgrad(near, dark("ink") if mood == "blood" else dark("grass")))
    size = house_size or min(w * 0.3, h * 0.45)
    ground = gy + h * 0.06
    for fx in (0.12, 0.88):
        tree(s, w * fx, ground + h * 0.02, size * 0.8, mood)
    house(s, w * house_at, ground, size, mood)
    # the fence in front
    fy = ground + h * 0.05
    k = max(1.0, size / 150)  # the fence grows with the house
    s.rect(0, fy, w, 4 * k, fill=dark("wood"))
    for x in range(8, int(w), int(28 * k)):
        s.rect(x, fy - 12 * k, 6 * k, 22 * k, 2 * k, fill=base("wood"), stroke=dark("ink"), stroke_width=1.5)


def mist(s, w, h, y, color, opacity=0.3):
    s.ellipse(w * 0.3, y, w * 0.5, h * 0.06, fill=color, opacity=opacity)
    s.ellipse(w * 0.75, y + h * 0.03, w * 0.45, h * 0.05, fill=color, opacity=opacity * 0.8)


def figures(s, names, y, size, x0, step, anim=None, t=0.0):
    for i, n in enumerate(names):
        fig = characters.figure(n, anim, t, scale=size)
        s.embed(fig, f"translate({x0 + i * step - size / 2:.1f} {y - size * 1.25:.1f})", f"f{i}")


# --- pictures -----------------------------------------------------------------------------------------


def menu_bg():
    w, h = 1080, 1920
    s = Svg(w, h)
    landscape(s, w, h, "dusk", horizon=0.6, house_size=420)
    mist(s, w, h, h * 0.78, light("white"), 0.12)
    s.path(f"M{w * 0.46},{h} Q{w * 0.5},{h * 0.8} {w * 0.5},{h * 0.72} L{w * 0.54},{h * 0.72} Q{w * 0.56},"
           f"{h * 0.8} {w * 0.62},{h} Z", fill=base("dirt"), opacity=0.8)
    for x, y, r in ((0.3, 0.8, 34), (0.72, 0.86, 40), (0.22, 0.93, 30)):  # pumpkins by the path
        s.glow(w * x, h * y, r * 2.2, light("fire"), 0.3)
        s.ellipse(w * x, h * y, r * 1.2, r, fill=s.shade("orange"), stroke=dark("orange"), stroke_width=3)
        s.rect(w * x - 4, h * y - r - 10, 8, 14, 3, fill=base("green"))
        s.poly([(w * x - r * 0.5, h * y), (w * x - r * 0.2, h * y - r * 0.3), (w * x - r * 0.1, h * y + r * 0.1)],
               fill=light("gold"))
        s.poly([(w * x + r * 0.5, h * y), (w * x + r * 0.2, h * y - r * 0.3), (w * x + r * 0.1, h * y + r * 0.1)],
               fill=light("gold"))
    for i in range(14):  # fireflies
        x, y = (i * 263 + 71) % w, h * 0.66 + (i * 131) % int(h * 0.3)
        s.glow(x, y, 14, light("gold"), 0.6)
        s.circle(x, y, 2.5, fill=light("gold"))
    return s


def banner(mood):
    w, h = 1000, 300
    s = Svg(w, h)
    landscape(s, w, h, mood, house_at=0.32, horizon=0.55, house_size=150)
    if mood == "blood":
        mist(s, w, h, h * 0.85, base("red"), 0.25)
    elif mood == "night":
        mist(s, w, h, h * 0.85, light("ghost"), 0.15)
    s.rect(1, 1, w - 2, h - 2, 24, fill="none", stroke=dark("ink"), stroke_width=2)
    return s


def mode_card(kind):
    w, h = 440, 300
    s = Svg(w, h)
    mood = {"multi": "night", "single": "dusk", "zombie": "blood", "warriors": "night"}[kind]
    landscape(s, w, h, mood, house_at=0.5, horizon=0.5, house_size=120)
    if kind == "multi":
        figures(s, ["Farmer01", "Farmer03"], 290, 120, 80, 80)
        figures(s, ["Hunter01", "Hunter07"], 290, 120, 290, 80, "walk", 0.2)
    elif kind == "single":
        figures(s, ["Farmer02"], 292, 170, 150, 0)
        figures(s, ["Hunter04"], 292, 130, 330, 0, "walk", 0.6)
    elif kind == "zombie":
        mist(s, w, h, h * 0.88, base("ghost"), 0.25)
        figures(s, ["Hunter02", "Hunter01", "Hunter05", "Hunter10"], 280, 90, 60, 100, "walk", 0.1)
        figures(s, ["Hunter09"], 298, 160, 220, 0, "attack", 0.2)
    else:  # warriors: one knight against a wave
        figures(s, ["Hunter03", "Hunter06", "Hunter01"], 280, 100, 250, 70, "walk", 0.3)
        figures(s, ["Farmer06"], 298, 170, 110, 0, "attack", 0.2)
    s.rect(1, 1, w - 2, h - 2, 20, fill="none", stroke=dark("ink"), stroke_width=2)
    return s


def difficulty_tab(selected):
    s = Svg(240, 96)
    mat = "orange" if selected else "grey"
    s.rect(2, 8, 236, 84, 30, fill=dark("ink"), opacity=0.35)
    s.rect(2, 6, 236, 84, 30, fill=dark(mat))
    s.rect(2, 2, 236, 82, 30, fill=s.shade(mat), stroke=dark(mat), stroke_width=2)
    s.rect(14, 8, 212, 20, 10, fill="#ffffff", opacity=0.25 if selected else 0.12)
    if selected:
        s.rect(6, 6, 228, 74, 26, fill="none", stroke=light("gold"), stroke_width=2, opacity=0.8)
    return s


def tab_icon(kind):
    s = Svg(128, 128)
    if kind == "shop":  # a market stall
        s.block(20, 60, 88, 50, 6, "wood")
        s.rect(28, 70, 72, 14, 3, fill=dark("wood"), opacity=0.5)
        for i in range(5):
            mat = "red" if i % 2 == 0 else "white"
            s.path(f"M{14 + i * 20},30 L{34 + i * 20},30 L{34 + i * 20},52 Q{24 + i * 20},62 {14 + i * 20},52 Z",
                   fill=s.shade(mat), stroke=dark("red"), stroke_width=2)
        s.rect(10, 22, 108, 10, 4, fill=s.shade("wood"), stroke=dark("wood"), stroke_width=2)
        for x, m in ((40, "red"), (62, "gold"), (84, "green")):
            s.disc(x, 66, 8, m, shadow=1)
    elif kind == "skin":  # a shirt
        s.shape("M44,18 L26,26 L10,50 L26,60 L32,52 L32,110 L96,110 L96,52 L102,60 L118,50 L102,26 L84,18 "
                "Q64,34 44,18 Z", "blue", shadow=3)
        s.path("M64,30 L64,108", stroke=dark("blue"), stroke_width=2)
        for y in (50, 70, 90):
            s.circle(70, y, 3, fill=light("white"))
    elif kind == "menu":  # the house
        s.shape("M64,14 L118,60 L104,60 L104,112 L24,112 L24,60 L10,60 Z", "wood", shadow=3)
        s.path("M64,14 L118,60 L10,60 Z", fill=s.shade("wall"), stroke=dark("wall"), stroke_width=2)
        s.rect(54, 78, 20, 34, 3, fill=base("brick"), stroke=dark("brick"), stroke_width=2)
        s.rect(32, 70, 16, 16, 2, fill=light("gold"), stroke=dark("wood"), stroke_width=2)
        s.rect(80, 70, 16, 16, 2, fill=light("gold"), stroke=dark("wood"), stroke_width=2)
    elif kind == "diamond_shop":  # a chest of coins
        s.glow(64, 50, 50, light("gold"), 0.4)
        for x, y in ((44, 44), (64, 36), (84, 44), (54, 30), (74, 28)):
            s.disc(x, y, 11, "gold", shadow=1)
        s.block(16, 52, 96, 60, 8, "wood")
        s.rect(16, 70, 96, 8, fill=s.shade("gold"), stroke=dark("gold"), stroke_width=2)
        s.block(56, 64, 16, 20, 3, "gold", shadow=0)
    else:  # talent: a tree with glowing fruit
        s.rect(56, 70, 16, 44, 4, fill=s.shade("wood"), stroke=dark("wood"), stroke_width=2)
        s.disc(64, 52, 42, "green")
        for x, y in ((46, 40), (78, 36), (64, 62), (86, 60), (42, 64)):
            s.glow(x, y, 12, light("gold"), 0.6)
            s.circle(x, y, 6, fill=s.shade("gold"), stroke=dark("gold"), stroke_width=1.5)
    return s


def level_card():
    s = Svg(160, 160)
    s.rect(4, 10, 152, 146, 24, fill=dark("ink"), opacity=0.35)
    s.rect(4, 4, 152, 146, 24, fill=s.shade("wood"), stroke=dark("wood"), stroke_width=2)
    s.rect(14, 14, 132, 126, 16, fill=s.vgrad(light("paper"), base("paper")), stroke=dark("wood"), stroke_width=2)
    return s


def bonus_card(passed):
    s = Svg(120, 120)
    mat = "green" if passed else "ink"
    s.block(6, 6, 108, 106, 18, mat)
    lid = "gold" if passed else "grey"
    s.block(30, 48, 60, 44, 6, "wood" if passed else "stone", shadow=2)
    s.rect(30, 60, 60, 8, fill=s.shade(lid), stroke=dark(lid), stroke_width=1.5)
    s.block(53, 56, 14, 16, 3, lid, shadow=0)
    if passed:
        s.glow(60, 40, 40, light("gold"), 0.5)
        s.poly(star_points(60, 30, 14, 6), fill=light("gold"), stroke=dark("gold"), stroke_width=2)
    return s


def points(white):
    s = Svg(64, 16)
    for x in (12, 32, 52):
        s.circle(x, 8, 5, fill=light("white") if white else dark("ink"),
                 stroke=dark("white") if white else base("ink"), stroke_width=1.5)
    return s


def ring():
    s = Svg(180, 180)
    s.glow(90, 90, 90, light("gold"), 0.5)
    s.circle(90, 90, 76, fill="none", stroke=dark("gold"), stroke_width=12)
    s.circle(90, 90, 76, fill="none", stroke=base("gold"), stroke_width=8)
    s.circle(90, 90, 76, fill="none", stroke=light("gold"), stroke_width=2.5, stroke_dasharray="14 8")
    return s


def head_empty():
    s = Svg(160, 160)
    s.circle(80, 84, 74, fill=dark("ink"), opacity=0.35)
    s.circle(80, 80, 74, fill=s.vgrad(base("grey"), dark("grey")), stroke=dark("ink"), stroke_width=2)
    s.circle(80, 62, 28, fill=light("grey"), opacity=0.55)
    s.path("M28,138 Q32,96 80,94 Q128,96 132,138 Z", fill=light("grey"), opacity=0.55)
    # a question mark drawn as strokes
    s.path("M66,52 Q66,38 80,38 Q94,38 94,52 Q94,62 80,66 L80,76", fill="none", stroke=light("white"),
           stroke_width=9, stroke_linecap="round", stroke_linejoin="round")
    s.circle(80, 92, 5.5, fill=light("white"))
    return s


def wifi(level):
    s = Svg(64, 64)
    for i in range(3):
        r = 14 + i * 12
        on = i < level
        d = f"M{32 - r * 0.7:.1f},{50 - r * 0.7:.1f} A{r},{r} 0 0 1 {32 + r * 0.7:.1f},{50 - r * 0.7:.1f}"
        s.path(d, fill="none", stroke=dark("ink"), stroke_width=8, stroke_linecap="round")
        s.path(d, fill="none", stroke=light("green") if on else base("grey"), stroke_width=5, stroke_linecap="round")
    s.circle(32, 52, 5, fill=light("green"), stroke=dark("ink"), stroke_width=2)
    return s


def divine_banner():
    w, h = 600, 400
    s = Svg(w, h)
    s.rect(0, 0, w, h, 28, fill=s.vgrad(base("violet"), dark("night")))
    for i in range(16):
        a = math.radians(i * 22.5)
        s.poly([(300, 200), (300 + 420 * math.cos(a - 0.07), 200 + 420 * math.sin(a - 0.07)),
                (300 + 420 * math.cos(a + 0.07), 200 + 420 * math.sin(a + 0.07))], fill=light("gold"), opacity=0.12)
    s.glow(300, 200, 170, light("gold"), 0.7)
    shield = "M300,60 L400,96 Q402,230 300,330 Q198,230 200,96 Z"
    s.shape(shield, "gold", shadow=6)
    s.path("M300,84 L378,112 Q378,220 300,300 Q222,220 222,112 Z", fill=s.vgrad(light("white"), light("gold")),
           stroke=dark("gold"), stroke_width=2)
    s.poly(star_points(300, 180, 44, 18), fill=s.shade("orange"), stroke=dark("orange"), stroke_width=2)
    s.rect(1, 1, w - 2, h - 2, 28, fill="none", stroke=light("gold"), stroke_width=3)
    return s


def make(root, written):
    def out(rel, svg, border=None):
        write(root, rel + ".svg", svg, border=border, written=written)

    out(MENU + "MenuBg", menu_bg())
    for i, mood in enumerate(("day", "dusk", "night", "blood"), start=1):
        out(f"sprites/ui/MultiLevelPopup/level_img_bg{i}_new2x", banner(mood))
    for name, kind in (("ModeMulti", "multi"), ("ModeSingle", "single"), ("ModeZombie", "zombie"),
                       ("ModeWarriors", "warriors")):
        out(MENU + name, mode_card(kind))
    out("sprites/UI/Difficulties2x", difficulty_tab(False), (40, 40, 40, 40))
    out("sprites/UI/DiffcultiesSelected2x", difficulty_tab(True), (40, 40, 40, 40))
    for name, kind in (("TabShop", "shop"), ("TabSkin", "skin"), ("TabMenu", "menu"),
                       ("TabDiamondShop", "diamond_shop"), ("TabTalent", "talent")):
        out(MENU + name, tab_icon(kind))
    out(MENU + "LevelCard", level_card(), (40, 40, 40, 40))
    out(MENU + "BonusGreen", bonus_card(True))
    out(MENU + "BonusBlack", bonus_card(False))
    out(MENU + "PointsWhite", points(True))
    out(MENU + "PointsBlack", points(False))
    out(MENU + "Broad", ring())
    out(MENU + "HeadEmpty", head_empty())
    for i in (1, 2, 3):
        out(MENU + f"Wifi{i}", wifi(i))
    out(MENU + "DivineBanner", divine_banner())
