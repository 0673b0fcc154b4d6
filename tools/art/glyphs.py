"""Glyphs of the style: small pictures drawn around a centre at a radius (coins, bolts, doors, shields,
skulls, arrows...), shared by the skill, talent and UI icons."""
import math

from style import base, dark, gear_path, light, star_points

def g_coin(s, cx, cy, r):
    s.disc(cx, cy, r, "gold")
    s.poly(star_points(cx, cy, r * 0.45, r * 0.2), fill=dark("gold"), opacity=0.6)


def g_coins(s, cx, cy, r):
    for i, (dx, dy) in enumerate(((-0.45, 0.3), (0.45, 0.3), (0, -0.25))):
        g_coin(s, cx + dx * r, cy + dy * r, r * 0.55)


def g_bolt(s, cx, cy, r):
    k = r / 28
    pts = [(4, -28), (-16, 4), (-2, 4), (-6, 28), (16, -6), (2, -6), (8, -28)]
    s.glow(cx, cy, r * 1.1, light("gold"), 0.35)
    s.shape("M" + " L".join(f"{cx + x * k:.1f},{cy + y * k:.1f}" for x, y in pts) + " Z", "gold")


def g_door(s, cx, cy, r, mat="wood"):
    s.shape(f"M{cx - r * 0.7},{cy + r} L{cx - r * 0.7},{cy - r * 0.5} Q{cx - r * 0.7},{cy - r} {cx},{cy - r} "
            f"Q{cx + r * 0.7},{cy - r} {cx + r * 0.7},{cy - r * 0.5} L{cx + r * 0.7},{cy + r} Z", mat)
    for y in (-0.3, 0.4):
        s.rect(cx - r * 0.7, cy + y * r - 3, r * 1.4, 6, 2, fill=s.shade("metal"), stroke=dark("metal"),
               stroke_width=1.5)
    s.circle(cx + r * 0.4, cy + r * 0.1, r * 0.09, fill=light("gold"))


def g_shield(s, cx, cy, r, mat="blue"):
    s.shape(f"M{cx},{cy - r} L{cx + r * 0.85},{cy - r * 0.65} Q{cx + r * 0.85},{cy + r * 0.45} {cx},{cy + r} "
            f"Q{cx - r * 0.85},{cy + r * 0.45} {cx - r * 0.85},{cy - r * 0.65} Z", mat)
    s.path(f"M{cx},{cy - r * 0.7} L{cx},{cy + r * 0.7}", stroke=light(mat), stroke_width=r * 0.12, opacity=0.7)


def g_snow(s, cx, cy, r):
    for a in (0, 60, 120):
        t = math.radians(a)
        dx, dy = r * math.cos(t), r * math.sin(t)
        for w, c in ((r * 0.3, dark("ice")), (r * 0.16, light("white"))):
            s.line(cx - dx, cy - dy, cx + dx, cy + dy, stroke=c, stroke_width=w, stroke_linecap="round")
    s.circle(cx, cy, r * 0.2, fill=light("ice"), stroke=dark("ice"), stroke_width=2)


def g_star(s, cx, cy, r, mat="gold"):
    s.shape("M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in star_points(cx, cy, r, r * 0.45)) + " Z", mat)


def g_bed(s, cx, cy, r):
    s.block(cx - r, cy - r * 0.2, r * 2, r * 0.8, 6, "wood")
    s.block(cx - r, cy - r * 0.75, r * 0.3, r * 1.5, 4, "wood", shadow=0)
    s.block(cx - r * 0.65, cy - r * 0.45, r * 0.6, r * 0.35, 6, "white", shadow=0)
    s.block(cx - r * 0.05, cy - r * 0.4, r * 1.0, r * 0.4, 6, "blue", shadow=0)


def g_hammer(s, cx, cy, r):
    s.path(f"M{cx - r * 0.7},{cy + r * 0.8} L{cx + r * 0.3},{cy - r * 0.2}", stroke=dark("wood"),
           stroke_width=r * 0.28, stroke_linecap="round")
    s.path(f"M{cx - r * 0.7},{cy + r * 0.8} L{cx + r * 0.3},{cy - r * 0.2}", stroke=light("wood"),
           stroke_width=r * 0.12, stroke_linecap="round")
    s.group(f"rotate(45 {cx + r * 0.35} {cy - r * 0.35})",
            lambda: s.block(cx - r * 0.25, cy - r * 0.6, r * 1.2, r * 0.5, 4, "metal", shadow=0))


def g_wrench(s, cx, cy, r):
    for w, c in ((r * 0.34, dark("metal")), (r * 0.2, light("metal"))):
        s.line(cx - r * 0.6, cy + r * 0.6, cx + r * 0.35, cy - r * 0.35, stroke=c, stroke_width=w,
               stroke_linecap="round")
    s.circle(cx + r * 0.45, cy - r * 0.45, r * 0.4, fill=s.shade("metal"), stroke=dark("metal"), stroke_width=2)
    s.circle(cx + r * 0.6, cy - r * 0.6, r * 0.18, fill=base("blue"))


def g_flame(s, cx, cy, r):
    s.glow(cx, cy, r * 1.1, light("fire"), 0.45)
    s.shape(f"M{cx},{cy - r} Q{cx + r * 0.9},{cy - r * 0.1} {cx + r * 0.6},{cy + r * 0.55} Q{cx},{cy + r * 1.1} "
            f"{cx - r * 0.6},{cy + r * 0.55} Q{cx - r * 0.8},{cy} {cx - r * 0.3},{cy - r * 0.35} "
            f"Q{cx - r * 0.1},{cy - r * 0.2} {cx},{cy - r} Z", "fire")
    s.path(f"M{cx},{cy - r * 0.2} Q{cx + r * 0.4},{cy + r * 0.3} {cx},{cy + r * 0.65} Q{cx - r * 0.4},"
           f"{cy + r * 0.3} {cx},{cy - r * 0.2} Z", fill=light("gold"))


def g_skull(s, cx, cy, r, eyes=None, mat="white"):
    s.shape(f"M{cx - r * 0.8},{cy} Q{cx - r * 0.8},{cy - r} {cx},{cy - r} Q{cx + r * 0.8},{cy - r} {cx + r * 0.8},"
            f"{cy} Q{cx + r * 0.8},{cy + r * 0.4} {cx + r * 0.45},{cy + r * 0.5} L{cx + r * 0.45},{cy + r * 0.85} "
            f"L{cx - r * 0.45},{cy + r * 0.85} L{cx - r * 0.45},{cy + r * 0.5} Q{cx - r * 0.8},{cy + r * 0.4} "
            f"{cx - r * 0.8},{cy} Z", mat)
    for dx in (-0.35, 0.35):
        s.circle(cx + dx * r, cy - r * 0.05, r * 0.22, fill=dark("ink"))
        if eyes:
            s.circle(cx + dx * r, cy - r * 0.05, r * 0.1, fill=eyes)
    s.poly([(cx, cy + r * 0.2), (cx - r * 0.1, cy + r * 0.38), (cx + r * 0.1, cy + r * 0.38)], fill=dark("ink"))


def g_arrow(s, cx, cy, r, mat="metal", angle=45):
    def draw():
        s.rect(cx - r * 0.07, cy - r * 0.6, r * 0.14, r * 1.55, 2, fill=s.shade("wood"), stroke=dark("wood"),
               stroke_width=1.5)
        s.poly([(cx, cy - r), (cx + r * 0.26, cy - r * 0.5), (cx - r * 0.26, cy - r * 0.5)], fill=s.shade(mat),
               stroke=dark(mat), stroke_width=2)
        for sgn in (-1, 1):
            s.poly([(cx, cy + r * 0.6), (cx + sgn * r * 0.25, cy + r * 0.95), (cx + sgn * r * 0.25, cy + r * 0.7),
                    (cx, cy + r * 0.35)], fill=base("red"), stroke=dark("red"), stroke_width=1.5)
    s.group(f"rotate({angle} {cx} {cy})", draw)


def g_turret(s, cx, cy, r):
    s.block(cx - r * 0.8, cy + r * 0.2, r * 1.6, r * 0.75, 6, "stone")
    s.block(cx - r * 0.12, cy - r * 1.0, r * 0.24, r * 0.9, 3, "metal", shadow=0, highlight=False)
    s.disc(cx, cy, r * 0.5, "metal")
    s.circle(cx, cy, r * 0.18, fill=base("red"))


def g_cross(s, cx, cy, r, mat="green"):
    a, b = r * 0.35, r
    s.shape(f"M{cx - a},{cy - b} L{cx + a},{cy - b} L{cx + a},{cy - a} L{cx + b},{cy - a} L{cx + b},{cy + a} "
            f"L{cx + a},{cy + a} L{cx + a},{cy + b} L{cx - a},{cy + b} L{cx - a},{cy + a} L{cx - b},{cy + a} "
            f"L{cx - b},{cy - a} L{cx - a},{cy - a} Z", mat)


def g_speed(s, cx, cy, r, color=None):
    for i, dy in enumerate((-0.5, 0, 0.5)):
        x0 = cx - r * (0.9 - 0.2 * (i % 2))
        for w, c in ((r * 0.22, dark("ink")), (r * 0.12, color or light("white"))):
            s.line(x0, cy + dy * r, cx + r * 0.5, cy + dy * r, stroke=c, stroke_width=w, stroke_linecap="round")


def g_fog(s, cx, cy, r):
    for dx, dy, rr in ((-0.45, 0.15, 0.45), (0.1, -0.15, 0.55), (0.5, 0.2, 0.4), (0, 0.35, 0.4)):
        s.circle(cx + dx * r, cy + dy * r, rr * r, fill=s.shade("ghost"), stroke=dark("ghost"), stroke_width=2,
                 opacity=0.92)
    for dx in (-0.25, 0.2):
        s.circle(cx + dx * r, cy, r * 0.08, fill=dark("ink"))


def g_drop(s, cx, cy, r, mat="ghost"):
    s.shape(f"M{cx},{cy - r} Q{cx + r * 0.8},{cy} {cx + r * 0.65},{cy + r * 0.45} Q{cx},{cy + r * 1.1} "
            f"{cx - r * 0.65},{cy + r * 0.45} Q{cx - r * 0.8},{cy} {cx},{cy - r} Z", mat)
    s.ellipse(cx - r * 0.25, cy + r * 0.1, r * 0.15, r * 0.25, fill="#ffffff", opacity=0.5)


def g_clock(s, cx, cy, r):
    s.disc(cx, cy, r, "white")
    s.circle(cx, cy, r * 0.8, fill="none", stroke=dark("white"), stroke_width=2)
    s.path(f"M{cx},{cy - r * 0.6} L{cx},{cy} L{cx + r * 0.45},{cy + r * 0.25}", fill="none", stroke=dark("ink"),
           stroke_width=r * 0.14, stroke_linecap="round")


def g_tag(s, cx, cy, r):
    s.shape(f"M{cx - r * 0.9},{cy - r * 0.2} L{cx - r * 0.2},{cy - r * 0.9} L{cx + r * 0.9},{cy - r * 0.9} "
            f"L{cx + r * 0.9},{cy + r * 0.2} L{cx + r * 0.2},{cy + r * 0.9} Z", "orange")
    s.circle(cx + r * 0.5, cy - r * 0.5, r * 0.14, fill=dark("orange"))


def g_chest(s, cx, cy, r):
    s.glow(cx, cy - r * 0.3, r * 1.1, light("gold"), 0.4)
    for dx in (-0.4, 0, 0.4):
        s.disc(cx + dx * r, cy - r * 0.3, r * 0.3, "gold", shadow=1)
    s.block(cx - r, cy - r * 0.1, r * 2, r * 1.0, 6, "wood")
    s.rect(cx - r, cy + r * 0.15, r * 2, r * 0.16, fill=s.shade("gold"), stroke=dark("gold"), stroke_width=1.5)
    s.block(cx - r * 0.15, cy + r * 0.05, r * 0.3, r * 0.35, 2, "gold", shadow=0)


def g_boot(s, cx, cy, r):
    s.shape(f"M{cx - r * 0.5},{cy - r} L{cx + r * 0.15},{cy - r} L{cx + r * 0.15},{cy + r * 0.2} "
            f"Q{cx + r},{cy + r * 0.3} {cx + r},{cy + r * 0.8} L{cx - r * 0.5},{cy + r * 0.8} Z", "wood")
    s.rect(cx - r * 0.55, cy + r * 0.6, r * 1.6, r * 0.25, 3, fill=dark("wood"))
    s.path(f"M{cx - r * 0.5},{cy - r * 0.6} L{cx + r * 0.15},{cy - r * 0.6}", stroke=light("gold"), stroke_width=3)


def g_ghost(s, cx, cy, r):
    s.glow(cx, cy, r * 1.1, light("ghost"), 0.4)
    s.shape(f"M{cx - r * 0.7},{cy + r * 0.9} L{cx - r * 0.7},{cy - r * 0.2} Q{cx - r * 0.7},{cy - r} {cx},{cy - r} "
            f"Q{cx + r * 0.7},{cy - r} {cx + r * 0.7},{cy - r * 0.2} L{cx + r * 0.7},{cy + r * 0.9} "
            f"L{cx + r * 0.35},{cy + r * 0.6} L{cx},{cy + r * 0.9} L{cx - r * 0.35},{cy + r * 0.6} Z", "ice")
    for dx in (-0.25, 0.25):
        s.ellipse(cx + dx * r, cy - r * 0.25, r * 0.12, r * 0.18, fill=dark("night"))


def g_swirl(s, cx, cy, r, mat="violet"):
    d = (f"M{cx},{cy} m{-r * 0.1},0 a{r * 0.2},{r * 0.2} 0 1 1 {r * 0.4},0 a{r * 0.4},{r * 0.4} 0 1 1 "
         f"{-r * 0.8},0 a{r * 0.6},{r * 0.6} 0 1 1 {r * 1.2},0 a{r * 0.8},{r * 0.8} 0 1 1 {-r * 1.6},0")
    s.path(d, fill="none", stroke=dark(mat), stroke_width=r * 0.26, stroke_linecap="round")
    s.path(d, fill="none", stroke=light(mat), stroke_width=r * 0.13, stroke_linecap="round")


def g_thorns(s, cx, cy, r):
    s.disc(cx, cy + r * 0.2, r * 0.75, "grass")
    for i in range(7):
        a = math.radians(-180 + i * 30)
        x, y = cx + r * 0.7 * math.cos(a), cy + r * 0.2 + r * 0.7 * math.sin(a)
        s.poly([(x - r * 0.12, y), (cx + r * 1.05 * math.cos(a), cy + r * 0.2 + r * 1.05 * math.sin(a)),
                (x + r * 0.12, y)], fill=light("paper"), stroke=dark("wood"), stroke_width=1.5)


def g_spikes(s, cx, cy, r):
    s.block(cx - r, cy + r * 0.4, r * 2, r * 0.5, 4, "flag")
    for dx in (-0.6, 0, 0.6):
        s.poly([(cx + (dx - 0.25) * r, cy + r * 0.45), (cx + dx * r, cy - r * 0.8), (cx + (dx + 0.25) * r,
                cy + r * 0.45)], fill=s.shade("metal"), stroke=dark("metal"), stroke_width=2)


def g_fist(s, cx, cy, r):
    s.block(cx - r * 0.7, cy - r * 0.5, r * 1.4, r * 1.1, 10, "red")
    for i in range(4):
        s.line(cx - r * 0.7 + i * r * 0.35, cy - r * 0.5, cx - r * 0.7 + i * r * 0.35, cy, stroke=dark("red"),
               stroke_width=2)
    s.path(f"M{cx - r * 0.9},{cy - r * 0.9} l{r * 0.2},{r * 0.3} M{cx},{cy - r * 1.05} l0,{r * 0.3} M{cx + r * 0.9},"
           f"{cy - r * 0.9} l{-r * 0.2},{r * 0.3}", stroke=light("gold"), stroke_width=4, stroke_linecap="round")


def g_wave(s, cx, cy, r):
    for i, rr in enumerate((0.35, 0.65, 0.95)):
        s.circle(cx, cy, rr * r, fill="none", stroke=dark("ink"), stroke_width=r * 0.18)
        s.circle(cx, cy, rr * r, fill="none", stroke=light("orange") if i % 2 == 0 else light("gold"),
                 stroke_width=r * 0.09)


def g_fireball(s, cx, cy, r):
    s.glow(cx + r * 0.2, cy - r * 0.2, r * 1.1, light("fire"), 0.5)
    s.path(f"M{cx - r},{cy + r} Q{cx - r * 0.2},{cy + r * 0.1} {cx + r * 0.1},{cy - r * 0.4}", fill="none",
           stroke=base("fire"), stroke_width=r * 0.4, stroke_linecap="round", opacity=0.7)
    s.disc(cx + r * 0.25, cy - r * 0.3, r * 0.55, "fire")
    s.circle(cx + r * 0.15, cy - r * 0.35, r * 0.25, fill=light("gold"))


def g_crown(s, cx, cy, r):
    s.shape(f"M{cx - r},{cy + r * 0.6} L{cx - r},{cy - r * 0.5} L{cx - r * 0.5},{cy} L{cx},{cy - r * 0.8} "
            f"L{cx + r * 0.5},{cy} L{cx + r},{cy - r * 0.5} L{cx + r},{cy + r * 0.6} Z", "gold")
    s.circle(cx, cy + r * 0.2, r * 0.15, fill=base("red"))


def g_bulb(s, cx, cy, r):
    s.glow(cx, cy - r * 0.2, r * 1.2, light("gold"), 0.55)
    s.disc(cx, cy - r * 0.2, r * 0.7, "gold")
    s.block(cx - r * 0.3, cy + r * 0.45, r * 0.6, r * 0.45, 3, "metal", shadow=0)


def g_blueprint(s, cx, cy, r):
    s.block(cx - r, cy - r * 0.8, r * 2, r * 1.6, 4, "blue")
    s.path(f"M{cx - r * 0.6},{cy + r * 0.4} L{cx - r * 0.6},{cy - r * 0.2} L{cx},{cy - r * 0.6} "
           f"L{cx + r * 0.6},{cy - r * 0.2} L{cx + r * 0.6},{cy + r * 0.4} Z", fill="none", stroke=light("white"),
           stroke_width=3)
    s.rect(cx - r * 0.15, cy, r * 0.3, r * 0.4, fill="none", stroke=light("white"), stroke_width=2)


def g_crosshair(s, cx, cy, r):
    for w, c in ((r * 0.26, dark("ink")), (r * 0.13, light("red"))):
        s.circle(cx, cy, r * 0.7, fill="none", stroke=c, stroke_width=w)
        s.path(f"M{cx - r},{cy} L{cx - r * 0.35},{cy} M{cx + r * 0.35},{cy} L{cx + r},{cy} M{cx},{cy - r} "
               f"L{cx},{cy - r * 0.35} M{cx},{cy + r * 0.35} L{cx},{cy + r}", stroke=c, stroke_width=w,
               stroke_linecap="round")
    s.circle(cx, cy, r * 0.12, fill=light("red"))


def g_gear(s, cx, cy, r):
    s.shape(gear_path(cx, cy, r, r * 0.72, 8), "metal")
    s.circle(cx, cy, r * 0.3, fill=dark("ink"), stroke=dark("metal"), stroke_width=2)


def g_snare(s, cx, cy, r):
    for dy in (-0.45, 0, 0.45):
        s.ellipse(cx, cy + dy * r, r * 0.85, r * 0.28, fill="none", stroke=dark("dirt"), stroke_width=r * 0.2)
        s.ellipse(cx, cy + dy * r, r * 0.85, r * 0.28, fill="none", stroke=light("paper"), stroke_width=r * 0.08)


def g_heart(s, cx, cy, r, mat="red"):
    s.shape(f"M{cx},{cy + r * 0.85} Q{cx - r * 1.1},{cy} {cx - r * 0.8},{cy - r * 0.55} Q{cx - r * 0.4},{cy - r} "
            f"{cx},{cy - r * 0.45} Q{cx + r * 0.4},{cy - r} {cx + r * 0.8},{cy - r * 0.55} Q{cx + r * 1.1},{cy} "
            f"{cx},{cy + r * 0.85} Z", mat)


def g_plus(s, cx, cy, r):
    g_cross(s, cx, cy, r, "green")


def g_minus(s, cx, cy, r):
    s.block(cx - r, cy - r * 0.35, r * 2, r * 0.7, r * 0.3, "red", shadow=0)


def g_up(s, cx, cy, r):
    s.shape(f"M{cx},{cy - r} L{cx + r},{cy} L{cx + r * 0.4},{cy} L{cx + r * 0.4},{cy + r} L{cx - r * 0.4},{cy + r} "
            f"L{cx - r * 0.4},{cy} L{cx - r},{cy} Z", "green")


def g_down(s, cx, cy, r):
    s.group(f"rotate(180 {cx} {cy})", lambda: s.shape(
        f"M{cx},{cy - r} L{cx + r},{cy} L{cx + r * 0.4},{cy} L{cx + r * 0.4},{cy + r} L{cx - r * 0.4},{cy + r} "
        f"L{cx - r * 0.4},{cy} L{cx - r},{cy} Z", "violet"))


G = {name[2:]: fn for name, fn in list(globals().items()) if name.startswith("g_")}
