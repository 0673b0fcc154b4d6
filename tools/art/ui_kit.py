"""The UI kit: panels, buttons, frames, bars, tabs and the small icons (assets/sprites/ui/UiKit/).

Stretchable pieces carry a nine-slice border in their sidecar: corners stay crisp, edges and the middle
stretch. Sizes are canvas units of the 1080 x 1920 reference screen.
"""
import glyphs
from style import Svg, base, dark, gear_path, light, star_points, write

FOLDER = "sprites/ui/UiKit/"


def panel(inner, frame="wood"):
    s = Svg(128, 128)
    s.rect(2, 6, 124, 120, 20, fill=dark("ink"), opacity=0.35)
    s.rect(2, 2, 124, 120, 20, fill=s.shade(frame), stroke=dark(frame), stroke_width=2)
    s.rect(6, 5, 116, 8, 4, fill="#ffffff", opacity=0.18)
    s.rect(12, 12, 104, 100, 12, fill=s.vgrad(light(inner), base(inner)), stroke=dark(inner), stroke_width=2)
    # corner nails: the cosy, hand-built touch
    for x, y in ((9, 9), (119, 9), (9, 115), (119, 115)):
        s.circle(x, y, 2.5, fill=light("metal"), stroke=dark("metal"), stroke_width=1)
    return s


def panel_header():
    s = Svg(192, 64)
    s.rect(4, 8, 184, 52, 16, fill=dark("ink"), opacity=0.35)
    s.rect(4, 4, 184, 52, 16, fill=s.shade("orange"), stroke=dark("orange"), stroke_width=2)
    s.rect(10, 9, 172, 12, 6, fill="#ffffff", opacity=0.22)
    s.rect(10, 44, 172, 6, 3, fill=dark("orange"), opacity=0.35)
    s.line(14, 48, 178, 48, stroke=light("gold"), stroke_width=2, opacity=0.7)
    return s


def button(mat):
    s = Svg(128, 64)
    s.rect(2, 8, 124, 54, 16, fill=dark("ink"), opacity=0.35)
    s.rect(2, 6, 124, 54, 16, fill=dark(mat))  # the lip the button stands on
    s.rect(2, 2, 124, 52, 16, fill=s.shade(mat), stroke=dark(mat), stroke_width=2)
    s.rect(8, 6, 112, 14, 7, fill="#ffffff", opacity=0.25)
    return s


def button_close():
    s = Svg(64, 64)
    s.circle(32, 35, 28, fill=dark("ink"), opacity=0.35)
    s.circle(32, 33, 28, fill=dark("red"))
    s.circle(32, 31, 28, fill=s.shade("red"), stroke=dark("red"), stroke_width=2)
    s.ellipse(26, 18, 14, 7, fill="#ffffff", opacity=0.25)
    x = "M21,20 L32,31 L43,20 M21,42 L32,31 L43,42"
    s.path(x, fill="none", stroke=dark("red"), stroke_width=11, stroke_linecap="round")
    s.path(x, fill="none", stroke=light("white"), stroke_width=6, stroke_linecap="round")
    return s


def frame(selected):
    s = Svg(96, 96)
    if selected:
        s.rect(1, 1, 94, 94, 18, fill=s.rgrad(light("gold"), base("gold"), 0.9, 0.5))
    s.rect(4, 7, 88, 86, 14, fill=dark("ink"), opacity=0.3)
    rim = "gold" if selected else "wood"
    s.rect(4, 4, 88, 86, 14, fill=s.shade(rim), stroke=dark(rim), stroke_width=2)
    s.rect(11, 11, 74, 72, 9, fill=s.vgrad(base("paper"), light("paper")), stroke=dark(rim), stroke_width=2)
    s.rect(13, 13, 70, 6, 3, fill=dark("paper"), opacity=0.25)  # the inset's shadow
    return s


def tip_bg():
    s = Svg(96, 48)
    s.rect(2, 2, 92, 44, 14, fill=dark("night"), opacity=0.88, stroke=light("night"), stroke_width=2)
    s.rect(8, 6, 80, 8, 4, fill="#ffffff", opacity=0.08)
    return s


def bar(fill_mat=None):
    s = Svg(96, 24)
    if fill_mat is None:
        s.rect(1, 1, 94, 22, 11, fill=dark("ink"), stroke=dark("wood"), stroke_width=2)
        s.rect(4, 4, 88, 5, 2.5, fill="#000000", opacity=0.35)
    else:
        s.rect(2, 2, 92, 20, 10, fill=s.shade(fill_mat), stroke=dark(fill_mat), stroke_width=2)
        s.rect(7, 5, 82, 5, 2.5, fill="#ffffff", opacity=0.35)
    return s


def tab(selected):
    s = Svg(128, 56)
    mat = "paper" if selected else "wood"
    d = "M2,54 L2,18 Q2,2 18,2 L110,2 Q126,2 126,18 L126,54 Z"
    s.path(d, fill=s.shade(mat), stroke=dark(mat), stroke_width=2)
    s.rect(8, 6, 112, 10, 5, fill="#ffffff", opacity=0.22)
    if not selected:
        s.rect(2, 46, 124, 8, fill=dark("ink"), opacity=0.25)
    return s


def badge():
    s = Svg(40, 40)
    s.circle(20, 21, 17, fill=dark("ink"), opacity=0.35)
    s.circle(20, 20, 17, fill=s.shade("red"), stroke=light("white"), stroke_width=3)
    s.ellipse(16, 12, 7, 3.5, fill="#ffffff", opacity=0.3)
    return s


def shade():
    s = Svg(16, 16)
    s.rect(0, 0, 16, 16, fill=dark("ink"), opacity=0.7)
    return s


# --- icons (64 x 64) ------------------------------------------------------------------------------


def icon_gold():
    s = Svg(64, 64)
    bar = "M8,46 L16,30 L40,30 L48,46 Z"
    s.shape("M14,54 L22,38 L46,38 L54,54 Z", "gold")
    s.shape(bar, "gold")
    s.shape("M20,34 L26,20 L44,20 L50,34 Z", "gold")
    s.path("M24,31 L28,24 L38,24", fill="none", stroke="#ffffff", stroke_width=2, opacity=0.6)
    return s


def icon_power():
    s = Svg(64, 64)
    s.glow(32, 32, 30, light("gold"), 0.35)
    s.shape("M36,4 L12,36 L29,36 L24,60 L52,24 L35,24 L42,4 Z", "gold")
    return s


def icon_coin():
    s = Svg(64, 64)
    s.disc(32, 31, 26, "gold")
    s.circle(32, 31, 18, fill="none", stroke=dark("gold"), stroke_width=2, opacity=0.6)
    s.poly(star_points(32, 32, 11, 5), fill=dark("gold"), opacity=0.6)  # the stamp
    return s


def icon_voucher():
    s = Svg(64, 64)
    d = ("M6,18 L58,18 L58,27 A5,5 0 0 0 58,37 L58,46 L6,46 L6,37 A5,5 0 0 0 6,27 Z")
    s.shape(d, "violet")
    s.path("M22,20 L22,44", fill="none", stroke=dark("violet"), stroke_width=2, stroke_dasharray="3 3")
    s.poly(star_points(40, 32, 8, 3.5), fill=light("gold"), stroke=dark("gold"), stroke_width=1.5)
    return s


def icon_video():
    s = Svg(64, 64)
    s.block(6, 14, 40, 36, 8, "blue")
    s.shape("M46,26 L58,18 L58,46 L46,38 Z", "blue")
    s.poly([(20, 23), (20, 41), (34, 32)], fill=light("white"), stroke=dark("blue"), stroke_width=2)
    return s


def icon_lock():
    s = Svg(64, 64)
    s.path("M20,30 L20,20 A12,12 0 0 1 44,20 L44,30", fill="none", stroke=dark("metal"), stroke_width=9)
    s.path("M20,30 L20,20 A12,12 0 0 1 44,20 L44,30", fill="none", stroke=light("metal"), stroke_width=5)
    s.block(12, 28, 40, 30, 7, "gold")
    s.circle(32, 40, 4, fill=dark("gold"))
    s.rect(30, 41, 4, 9, 2, fill=dark("gold"))
    return s


def icon_star():
    s = Svg(64, 64)
    s.shape("M" + " L".join(f"{x:.2f},{y:.2f}" for x, y in star_points(32, 34, 28, 12)) + " Z", "gold")
    s.ellipse(26, 24, 6, 3, fill="#ffffff", opacity=0.45)
    return s


def icon_settings():
    s = Svg(64, 64)
    s.shape(gear_path(32, 32, 27, 20, 8), "metal")
    s.circle(32, 32, 9, fill=dark("ink"), stroke=dark("metal"), stroke_width=2)
    return s


def icon_pause():
    s = Svg(64, 64)
    s.block(14, 10, 13, 44, 4, "white")
    s.block(37, 10, 13, 44, 4, "white")
    return s


def icon_back():
    s = Svg(64, 64)
    s.shape("M6,32 L30,8 L30,22 L56,22 L56,42 L30,42 L30,56 Z", "white")
    return s


# --- match display controls (96 x 96 unless noted) ----------------------------------------------------


def icon_speed():
    s = Svg(96, 96)
    for x in (20, 46):
        d = f"M{x},20 L{x + 30},48 L{x},76 Z"
        s.path(d, fill=dark("ink"), opacity=0.35, transform="translate(0 3)")
        s.path(d, fill=s.shade("white"), stroke=dark("white"), stroke_width=3, stroke_linejoin="round")
    return s


def icon_upgrade_all():
    s = Svg(96, 96)
    for x, y, k in ((22, 62, 0.55), (48, 54, 0.65), (74, 62, 0.55)):
        glyphs.g_turret(s, x, y, 20 * k / 0.6)
    glyphs.g_up(s, 48, 30, 20)
    return s


def icon_income():
    s = Svg(96, 96)
    glyphs.g_coins(s, 42, 56, 32)
    glyphs.g_up(s, 72, 28, 16)
    return s


def icon_hand():
    """A pointing hand, the index finger to the lower left."""
    s = Svg(96, 96)

    def hand():
        s.shape("M40,8 Q48,8 48,16 L48,40 L70,40 Q82,40 82,52 L82,70 Q82,88 64,88 L44,88 Q30,88 26,76 "
                "L18,56 Q16,48 24,48 Q30,48 32,56 L32,16 Q32,8 40,8 Z", "white", shadow=3)
        for x in (56, 68):
            s.line(x, 42, x, 56, stroke=dark("white"), stroke_width=2, stroke_linecap="round")
    s.group("rotate(-150 48 48)", hand)
    return s


def icon_door():
    s = Svg(64, 64)
    glyphs.g_door(s, 32, 33, 26)
    return s


def icon_gift():
    """A wrapped gift box with a bow: the in-match gifts and the floating box."""
    s = Svg(96, 96)
    s.glow(48, 50, 44, light("gold"), 0.35)
    s.block(14, 44, 68, 42, 6, "red")
    s.block(8, 30, 80, 18, 6, "red")
    for x, y, w, h in ((42, 30, 12, 56), (8, 36, 80, 6)):
        s.rect(x, y, w, h, fill=s.shade("gold"), stroke=dark("gold"), stroke_width=1.5)
    for d in ("M48,30 C34,10 18,18 30,30 Z", "M48,30 C62,10 78,18 66,30 Z"):
        s.shape(d, "gold", shadow=1)
    s.disc(48, 29, 6, "gold", shadow=0)
    return s


def icon_dead():
    s = Svg(96, 96)
    glyphs.g_skull(s, 48, 48, 30, mat="grey")
    for w, c in ((16, dark("red")), (9, light("red"))):
        s.path("M18,18 L78,78 M78,18 L18,78", stroke=c, stroke_width=w, stroke_linecap="round")
    return s


def hurt_border():
    """A red glow along the screen edges with a clear middle (stretch it by its border over the screen)."""
    s = Svg(256, 256)
    red, e = base("red"), 96
    s.rect(0, 0, 256, e, fill=s.fade(red, 0, 0, 0, 1, 0.75))
    s.rect(0, 256 - e, 256, e, fill=s.fade(red, 0, 1, 0, 0, 0.75))
    s.rect(0, 0, e, 256, fill=s.fade(red, 0, 0, 1, 0, 0.75))
    s.rect(256 - e, 0, e, 256, fill=s.fade(red, 1, 0, 0, 0, 0.75))
    return s


def make(root, written):
    def out(name, svg, border=None):
        write(root, FOLDER + name + ".svg", svg, border=border, written=written)

    out("Panel", panel("paper"), (36, 36, 36, 36))
    out("PanelDark", panel("night", "wall"), (36, 36, 36, 36))
    out("PanelHeader", panel_header(), (40, 22, 40, 22))
    for name, mat in (("Green", "green"), ("Blue", "blue"), ("Orange", "orange"), ("Red", "red"),
                      ("Grey", "grey")):
        out("Button" + name, button(mat), (28, 28, 28, 28))
    out("ButtonClose", button_close())
    out("Frame", frame(False), (28, 28, 28, 28))
    out("FrameSelected", frame(True), (28, 28, 28, 28))
    out("TipBg", tip_bg(), (22, 20, 22, 20))
    out("BarBg", bar(), (12, 11, 12, 11))
    out("BarFill", bar("green"), (12, 11, 12, 11))
    out("BarFillRed", bar("red"), (12, 11, 12, 11))
    out("Tab", tab(False), (28, 14, 28, 24))
    out("TabSelected", tab(True), (28, 14, 28, 24))
    out("Badge", badge(), (19, 19, 19, 19))
    out("Shade", shade())
    for name, fn in (("Gold", icon_gold), ("Power", icon_power), ("Coin", icon_coin), ("Voucher", icon_voucher),
                     ("Video", icon_video), ("Lock", icon_lock), ("Star", icon_star),
                     ("Settings", icon_settings), ("Pause", icon_pause), ("Back", icon_back)):
        out("Icon" + name, fn())
    for name, fn in (("IconSpeed", icon_speed), ("IconUpgradeAll", icon_upgrade_all), ("IconIncome", icon_income),
                     ("IconHand", icon_hand), ("IconDoor", icon_door), ("IconDead", icon_dead),
                     ("IconGift", icon_gift)):
        out(name, fn())
    out("HurtBorder", hurt_border(), (96, 96, 96, 96))
    make_prizes(root, written)
    make_menu_links(root, written)


# --- the prize grid and the coin list ---------------------------------------------------------------


def mystery_tile():
    """A face-down prize card: a violet back with a gold rim and a question mark."""
    s = Svg(128, 128)
    s.block(6, 6, 116, 114, 18, "violet")
    s.rect(16, 16, 96, 92, 12, fill="none", stroke=light("gold"), stroke_width=3, opacity=0.8)
    for x, y in ((24, 24), (104, 24), (24, 100), (104, 100)):
        s.poly(star_points(x, y, 5, 2, n=4), fill=light("gold"), opacity=0.8)
    q = "M48,50 Q48,32 64,32 Q80,32 80,48 Q80,58 68,63 L66,72"
    s.path(q, fill="none", stroke=dark("violet"), stroke_width=14, stroke_linecap="round")
    s.path(q, fill="none", stroke=light("gold"), stroke_width=8, stroke_linecap="round")
    s.disc(65, 89, 6, "gold", shadow=1, highlight=False)
    return s


def mystery_face():
    """A turned prize card: warm paper inside a gold rim."""
    s = Svg(128, 128)
    s.block(6, 6, 116, 114, 18, "gold")
    s.rect(14, 14, 100, 98, 12, fill=s.vgrad(light("paper"), base("paper")), stroke=dark("gold"), stroke_width=2)
    return s


def mystery_light():
    """The burst of light behind a turned card's prize."""
    s = Svg(160, 160)
    s.glow(80, 80, 78, light("gold"), 0.75)
    for i in range(8):
        a = i * 45
        s.group(f"rotate({a} 80 80)", lambda: s.path("M74,80 L80,6 L86,80 Z", fill=light("gold"), opacity=0.45))
    return s


def coin_pile(n):
    """A pile of coins for a prize or a coin pack: more coins for a bigger pack (n 1 to 3)."""
    s = Svg(176, 176)
    k = 176 / 128
    s.glow(64 * k, 70 * k, 60 * k, light("gold"), 0.3)
    spots = [(64, 78, 30)] if n == 1 else [(44, 84, 24), (84, 84, 24), (64, 58, 26)]
    if n >= 3:
        spots = [(30, 92, 20), (64, 96, 20), (98, 92, 20), (46, 66, 22), (82, 66, 22), (64, 40, 24)]
    for cx, cy, r in spots:
        glyphs.g_coin(s, cx * k, cy * k, r * k)
    return s


def make_prizes(root, written):
    def out(name, svg, border=None):
        write(root, FOLDER + name + ".svg", svg, border=border, written=written)

    out("MysteryTile", mystery_tile())
    out("MysteryFace", mystery_face(), (40, 40, 40, 40))
    out("MysteryLight", mystery_light())
    for n in (1, 2, 3):
        out("CoinPile%d" % n, coin_pile(n))


# --- the menu's community button and the update reminder ----------------------------------------------


def icon_community():
    """Two speech bubbles: the community channel."""
    s = Svg(64, 64)
    s.block(22, 6, 36, 26, 10, "white")
    s.shape("M46,30 L54,40 L40,31 Z", "white", shadow=0)
    s.block(6, 20, 40, 28, 10, "blue")
    s.shape("M14,46 L9,58 L25,47 Z", "blue", shadow=0)
    for x in (16, 26, 36):
        s.circle(x, 34, 3.5, fill=light("white"), stroke=dark("blue"), stroke_width=1)
    return s


def icon_update():
    """A parcel with a green arrow rising out of it: a newer version waits."""
    s = Svg(128, 128)
    s.glow(64, 60, 60, light("gold"), 0.3)
    s.block(22, 62, 84, 54, 8, "wood")
    s.rect(22, 62, 84, 12, fill=s.shade("plank"), stroke=dark("wood"), stroke_width=2)
    s.rect(58, 62, 12, 54, fill=s.shade("gold"), stroke=dark("gold"), stroke_width=1.5)
    glyphs.g_up(s, 64, 34, 26)
    return s


def make_menu_links(root, written):
    for name, fn in (("IconCommunity", icon_community), ("IconUpdate", icon_update)):
        write(root, FOLDER + name + ".svg", fn(), written=written)
