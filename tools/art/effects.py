"""Effects, bullets and the small zombie (assets/sprites/Effect/, assets/sprites/SmallZombie/).

World pictures at the buildings' scale (64 px a cell); projectiles point up. Effect templates show these
pictures and animate them (scale, fade, turn), so each is one clear frame.
"""
import math

from style import Svg, base, dark, light, star_points, write

PPU = 64 / 0.9
FOLDER = "sprites/Effect/"

BOLT_COLOURS = {"Yellow": "gold", "Purple": "violet", "Blue": "ice", "Red": "fire"}


def orb_bullet(mat, size=24):
    s = Svg(size, size)
    c = size / 2
    s.glow(c, c, c, light(mat), 0.7)
    s.path(f"M{c},{size - 1} Q{c - size * 0.18},{c + 2} {c},{c - 2} Q{c + size * 0.18},{c + 2} {c},{size - 1} Z",
           fill=base(mat), opacity=0.6)  # the trail below
    s.circle(c, c - 1, size * 0.24, fill=s.shade(mat), stroke=dark(mat), stroke_width=1.5)
    s.circle(c - size * 0.07, c - size * 0.12, size * 0.08, fill="#ffffff", opacity=0.8)
    return s


def burst(mat, size=64, points=8):
    s = Svg(size, size)
    c = size / 2
    s.glow(c, c, c, light(mat), 0.75)
    s.poly(star_points(c, c, c * 0.85, c * 0.35, points), fill=light(mat), stroke=dark(mat), stroke_width=2)
    s.poly(star_points(c, c, c * 0.45, c * 0.2, points, rot=-90 + 180 / points), fill="#ffffff", opacity=0.85)
    for i in range(points):
        a = math.radians(i * 360 / points + 10)
        s.circle(c + c * 0.8 * math.cos(a), c + c * 0.8 * math.sin(a), 2, fill=light(mat))
    return s


def generic_bullet():
    s = Svg(32, 32)
    s.glow(16, 16, 16, light("gold"), 0.5)
    s.path("M16,2 L21,12 L18,12 L18,28 L14,28 L14,12 L11,12 Z", fill=s.shade("metal"), stroke=dark("metal"),
           stroke_width=1.5, stroke_linejoin="round")
    return s


def shield(mat, size=96):
    s = Svg(size, size)
    c = size / 2
    s.circle(c, c, c - 2, fill=s.rgrad(light(mat), base(mat), 0.1, 0.45), stroke=light(mat), stroke_width=3)
    r = c * 0.28
    for q in range(-2, 3):
        for p in range(-2, 3):
            x = c + p * r * 1.5
            y = c + q * r * 1.73 + (r * 0.87 if p % 2 else 0)
            if (x - c) ** 2 + (y - c) ** 2 < (c - 10) ** 2:
                pts = [(x + r * 0.8 * math.cos(math.radians(a)), y + r * 0.8 * math.sin(math.radians(a)))
                       for a in range(0, 360, 60)]
                s.poly(pts, fill="none", stroke=light(mat), stroke_width=1.2, opacity=0.45)
    s.path(f"M{c * 0.45},{c * 0.55} Q{c * 0.7},{c * 0.25} {c},{c * 0.22}", fill="none", stroke="#ffffff",
           stroke_width=4, opacity=0.6, stroke_linecap="round")
    return s


def buff_ice():
    s = Svg(64, 64)
    s.ellipse(32, 50, 26, 9, fill=light("ice"), opacity=0.5)
    for x, h, w in ((14, 26, 9), (24, 38, 11), (36, 44, 12), (48, 30, 10), (30, 22, 8)):
        s.poly([(x - w / 2, 54), (x, 54 - h), (x + w / 2, 54)], fill=s.shade("ice"), stroke=dark("ice"), stroke_width=1.5,
               opacity=0.92)
        s.line(x - 1, 52, x - 1, 58 - h, stroke="#ffffff", stroke_width=1.5, opacity=0.7)
    return s


def flame(s, cx, base_y, h, w, opacity=1.0):
    s.path(f"M{cx},{base_y - h} Q{cx + w},{base_y - h * 0.4} {cx + w * 0.6},{base_y} L{cx - w * 0.6},{base_y} "
           f"Q{cx - w},{base_y - h * 0.4} {cx},{base_y - h} Z", fill=s.vgrad(light("fire"), base("fire")),
           stroke=dark("fire"), stroke_width=1.5, opacity=opacity)
    s.path(f"M{cx},{base_y - h * 0.55} Q{cx + w * 0.45},{base_y - h * 0.2} {cx},{base_y - 1} Q{cx - w * 0.45},"
           f"{base_y - h * 0.2} {cx},{base_y - h * 0.55} Z", fill=light("gold"), opacity=opacity)


def buff_fire():
    s = Svg(64, 64)
    s.glow(32, 40, 30, light("fire"), 0.5)
    for cx, h, w in ((18, 28, 9), (46, 30, 9), (32, 44, 13)):
        flame(s, cx, 58, h, w)
    return s


def heal():
    s = Svg(64, 64)
    s.glow(32, 36, 30, light("green"), 0.55)
    for cx, cy, r, o in ((32, 30, 11, 1), (14, 18, 6, 0.8), (50, 14, 5, 0.7), (48, 44, 6, 0.85)):
        a = r * 0.36
        s.path(f"M{cx - a},{cy - r} L{cx + a},{cy - r} L{cx + a},{cy - a} L{cx + r},{cy - a} L{cx + r},{cy + a} "
               f"L{cx + a},{cy + a} L{cx + a},{cy + r} L{cx - a},{cy + r} L{cx - a},{cy + a} L{cx - r},{cy + a} "
               f"L{cx - r},{cy - a} L{cx - a},{cy - a} Z", fill=s.shade("green"), stroke=dark("green"),
               stroke_width=1.5, opacity=o)
    return s


def explosion():
    s = Svg(96, 96)
    s.glow(48, 48, 48, light("fire"), 0.8)
    for cx, cy, r, mat in ((34, 50, 20, "fire"), (58, 42, 22, "fire"), (48, 60, 18, "orange"), (48, 40, 16, "gold")):
        s.circle(cx, cy, r, fill=s.shade(mat), stroke=dark(mat), stroke_width=2)
    s.circle(48, 46, 10, fill=light("white"), opacity=0.9)
    for i in range(8):
        a = math.radians(i * 45 + 20)
        s.circle(48 + 42 * math.cos(a), 48 + 42 * math.sin(a), 3, fill=base("ink"))
    return s


def smoke():
    s = Svg(64, 64)
    for cx, cy, r in ((22, 40, 14), (40, 36, 16), (32, 24, 12), (46, 48, 10)):
        s.circle(cx, cy, r, fill=s.shade("grey"), stroke=dark("grey"), stroke_width=1.5, opacity=0.85)
    return s


def level_up():
    """A hunter's level-up burst: a ring of green sparks with an up-arrow, seen over its head."""
    s = Svg(96, 96)
    s.glow(48, 52, 46, light("green"), 0.45)
    s.ellipse(48, 62, 36, 14, fill="none", stroke=light("green"), stroke_width=3, opacity=0.8)
    for i in range(10):
        a = math.radians(i * 36)
        x, y = 48 + 36 * math.cos(a), 62 + 14 * math.sin(a)
        s.poly(star_points(x, y - 6 - (i % 3) * 5, 4.5, 2), fill=light("green"), stroke=dark("green"),
               stroke_width=1)
    s.path("M48,14 L62,32 L54,32 L54,50 L42,50 L42,32 L34,32 Z", fill=s.shade("green"), stroke=dark("green"),
           stroke_width=2, stroke_linejoin="round")
    return s


def aura(mat, spikes):
    s = Svg(96, 96)
    s.circle(48, 48, 46, fill=s.rgrad(base(mat), light(mat), 0.0, 0.55))
    if spikes:
        s.poly(star_points(48, 48, 46, 34, 12), fill="none", stroke=light(mat), stroke_width=2.5, opacity=0.8)
    return s


def rune_circle():
    s = Svg(96, 96)
    s.glow(48, 48, 48, light("violet"), 0.5)
    s.circle(48, 48, 40, fill="none", stroke=light("violet"), stroke_width=3)
    s.circle(48, 48, 30, fill="none", stroke=base("violet"), stroke_width=2, stroke_dasharray="6 4")
    s.poly(star_points(48, 48, 30, 12, 5), fill="none", stroke=light("violet"), stroke_width=2)
    for i in range(6):
        a = math.radians(i * 60)
        s.circle(48 + 40 * math.cos(a), 48 + 40 * math.sin(a), 3.5, fill=light("white"))
    return s


def poison_fog():
    s = Svg(128, 128)
    for cx, cy, r in ((40, 70, 30), (74, 56, 34), (92, 82, 26), (56, 90, 26), (64, 70, 22)):
        s.circle(cx, cy, r, fill=s.rgrad(light("ghost"), base("ghost"), 0.55, 0.0))
    for cx, cy in ((50, 60), (80, 74), (64, 92)):
        s.circle(cx, cy, 3, fill=light("ghost"), opacity=0.8)
    return s


def speed_lines():
    s = Svg(64, 64)
    for i, (x, y0, l) in enumerate(((14, 8, 24), (28, 18, 30), (42, 6, 22), (52, 22, 26), (22, 36, 20))):
        s.line(x, y0, x, y0 + l, stroke=light("white"), stroke_width=3 - (i % 2), opacity=0.75, stroke_linecap="round")
    return s


def fire_ball():
    s = Svg(48, 48)
    s.glow(24, 18, 22, light("fire"), 0.6)
    s.path("M24,46 Q12,30 16,20 L32,20 Q36,30 24,46 Z", fill=base("fire"), opacity=0.6)
    s.circle(24, 18, 12, fill=s.shade("fire"), stroke=dark("fire"), stroke_width=2)
    s.circle(21, 15, 5, fill=light("gold"))
    return s


def mucus_bullet():
    s = Svg(32, 32)
    s.path("M16,4 Q26,14 22,22 Q16,30 10,22 Q6,14 16,4 Z", fill=s.shade("ghost"), stroke=dark("ghost"),
           stroke_width=1.5)
    s.circle(13, 16, 2.5, fill="#ffffff", opacity=0.6)
    return s


def mucus():
    s = Svg(64, 64)
    s.path("M10,34 Q8,20 22,18 Q30,8 40,16 Q56,14 54,30 Q60,44 46,48 Q36,58 24,50 Q8,50 10,34 Z",
           fill=s.shade("ghost"), stroke=dark("ghost"), stroke_width=2, opacity=0.9)
    for x, y, r in ((24, 30, 4), (40, 26, 3), (36, 40, 2.5)):
        s.circle(x, y, r, fill=light("ghost"))
    return s


def spray(mat, fire):
    """A thrower's spray cone from the nozzle (bottom centre) up."""
    s = Svg(64, 128)
    s.path("M32,126 L4,10 Q32,-2 60,10 Z", fill=s.vgrad(light(mat), base(mat), 0, 1, 0, 0), opacity=0.45)
    for cx, cy, r in ((32, 96, 8), (24, 70, 10), (40, 60, 11), (30, 36, 13), (44, 24, 9), (18, 26, 9)):
        if fire:
            flame(s, cx, cy + r, r * 2, r * 0.8, 0.85)
        else:
            s.poly(star_points(cx, cy, r, r * 0.4, 6), fill=light("ice"), stroke=dark("ice"), stroke_width=1.2,
                   opacity=0.85)
    return s


def stun_stars():
    s = Svg(64, 32)
    s.ellipse(32, 18, 26, 9, fill="none", stroke=light("gold"), stroke_width=2, opacity=0.6)
    for cx, cy, r in ((10, 18, 6), (32, 9, 7), (54, 18, 6), (32, 27, 5)):
        s.poly(star_points(cx, cy, r, r * 0.45), fill=light("gold"), stroke=dark("gold"), stroke_width=1.2)
    return s


def coin_pop():
    s = Svg(32, 32)
    s.disc(16, 16, 12, "gold", shadow=1)
    s.poly(star_points(16, 16, 5, 2.2), fill=dark("gold"), opacity=0.6)
    return s


# --- match markers ----------------------------------------------------------------------------------


def can_build():
    """An empty floor spot that takes a building: a dashed light-green square with a "+"."""
    s = Svg(64, 64)
    s.rect(4, 4, 56, 56, 8, fill=light("green"), opacity=0.12)
    s.rect(5, 5, 54, 54, 8, fill="none", stroke=light("green"), stroke_width=3, stroke_dasharray="8 5", opacity=0.8)
    s.path("M32,22 L32,42 M22,32 L42,32", stroke=dark("green"), stroke_width=7, stroke_linecap="round", opacity=0.6)
    s.path("M32,22 L32,42 M22,32 L42,32", stroke=light("green"), stroke_width=4, stroke_linecap="round")
    return s


def can_upgrade():
    s = Svg(28, 28)
    s.circle(14, 15, 12, fill=dark("ink"), opacity=0.35)
    s.circle(14, 14, 12, fill=s.shade("green"), stroke=dark("green"), stroke_width=2)
    s.path("M14,6 L21,14 L17,14 L17,21 L11,21 L11,14 L7,14 Z", fill=light("white"), stroke=dark("green"),
           stroke_width=1)
    return s


def dizzy():
    s = Svg(40, 20)
    s.ellipse(20, 11, 17, 6, fill="none", stroke=light("gold"), stroke_width=1.5, opacity=0.6)
    for cx, cy, r in ((6, 11, 4.5), (20, 5, 5), (34, 11, 4.5)):
        s.poly(star_points(cx, cy, r, r * 0.45), fill=light("gold"), stroke=dark("gold"), stroke_width=1)
    return s


def door_arrow():
    s = Svg(32, 32)
    d = "M16,3 L28,16 L21,16 L21,29 L11,29 L11,16 L4,16 Z"
    s.path(d, fill=dark("ink"), opacity=0.3, transform="translate(0 2)")
    s.path(d, fill=light("white"), stroke=dark("white"), stroke_width=1.5, stroke_linejoin="round", opacity=0.9)
    return s


# --- the small zombie -----------------------------------------------------------------------------


def small_zombie(frame):
    """A little shambler seen from the front and above; frames "a" and "b" swap the legs, "dead" lies flat."""
    s = Svg(48, 56)
    if frame == "dead":
        s.ellipse(24, 44, 20, 6, fill=dark("ink"), opacity=0.35)
        s.group("rotate(-80 24 40)", lambda: small_zombie_body(s, "a"))
        return s
    s.ellipse(24, 52, 14, 4, fill=dark("ink"), opacity=0.35)
    small_zombie_body(s, frame)
    return s


def small_zombie_body(s, frame):
    lift = (0, 3) if frame == "a" else (3, 0)
    for x, dy in ((18, lift[0]), (30, lift[1])):
        s.rect(x - 3.5, 38 - dy, 7, 13, 3, fill=s.shade("grey"), stroke=dark("grey"), stroke_width=1.5)
    s.block(12, 24, 24, 18, 6, "dirt", shadow=0)
    s.path("M12,40 l4,-4 l4,4 l4,-4 l4,4 l4,-4 l4,4", fill="none", stroke=dark("dirt"), stroke_width=1.5)
    for x, y in ((8, 26), (40, 26)):  # arms held out
        s.rect(x - 3, y - (4 if frame == "a" else 0), 6, 12, 3, fill=s.shade("grass"), stroke=dark("grass"),
               stroke_width=1.5)
    s.disc(24, 16, 12, "grass", shadow=0)
    s.circle(19, 15, 3.6, fill=dark("ink"))
    s.circle(29, 15, 3, fill=dark("ink"))
    s.circle(19, 15, 1.6, fill=light("gold"))
    s.circle(29, 15, 1.4, fill=light("gold"))
    s.path("M18,22 l2,-1.5 l2,1.5 l2,-1.5 l2,1.5 l2,-1.5 l2,1.5", fill="none", stroke=dark("ink"), stroke_width=1.3)


def corn_bomb():
    """The stage's last-second bomb: a fat ear of corn with its husk and a lit fuse, dropped on the
    hunters' den when the clock runs out."""
    s = Svg(96, 96)
    s.ellipse(48, 88, 24, 6, fill=dark("ink"), opacity=0.32)
    for d in ("M48,84 C20,78 14,50 30,30 C30,52 38,70 48,84 Z", "M48,84 C76,78 82,50 66,30 C66,52 58,70 48,84 Z"):
        s.shape(d, "green")
    s.shape("M48,16 C66,16 70,44 64,66 C60,80 36,80 32,66 C26,44 30,16 48,16 Z", "gold")
    for row in range(6):
        y = 26 + row * 8.5
        half = 12 if row in (0, 5) else 15
        for k in range(-2, 3):
            x = 48 + k * half / 2.4
            s.ellipse(x, y, 3.2, 3.6, fill=light("gold"), stroke=dark("gold"), stroke_width=1)
    s.path("M48,16 C50,10 56,8 60,4", fill="none", stroke=dark("dirt"), stroke_width=3, stroke_linecap="round")
    s.glow(60, 5, 9, light("fire"), 0.9)
    s.circle(60, 5, 3.5, fill=light("white"))
    return s


def make(root, written):
    def out(name, svg, folder=FOLDER):
        write(root, folder + name + ".svg", svg, ppu=PPU, written=written)

    out("Bullet", generic_bullet())
    for name, mat in BOLT_COLOURS.items():
        out(f"Bullet_{name}", orb_bullet(mat))
        out(f"Bullet_{name}_Hit", burst(mat))
    out("Hit", burst("orange", 48, 6))
    out("Shield_Building", shield("blue"))
    out("Shield_Building2", shield("gold"))
    out("Shield_Monster", shield("red"))
    out("Buff_Ice", buff_ice())
    out("Buff_Fire", buff_fire())
    out("Heal", heal())
    out("Explosion", explosion())
    out("Smoke", smoke())
    out("BerserkEffect", aura("red", True))
    out("HunterSkill", rune_circle())
    out("PoisonousFog", poison_fog())
    out("Speedline", speed_lines())
    out("FireBall", fire_ball())
    out("MucusBullet", mucus_bullet())
    out("Mucus", mucus())
    out("FireFeedBackFlame", spray("fire", True))
    out("FireFeedBackIce", spray("ice", False))
    out("Stun", stun_stars())
    out("LevelUp", level_up())
    out("CoinPop", coin_pop())
    for name, fn in (("CanBuild", can_build), ("CanUpgrade", can_upgrade), ("Dizzy", dizzy),
                     ("DoorArrow", door_arrow), ("CornBomb", corn_bomb)):
        out(name, fn(), "sprites/Match/")
    for frame in ("a", "b", "dead"):
        out(f"small_zombie_{frame}", small_zombie(frame), "sprites/SmallZombie/")
