"""Farmers and hunters: part sprites for every skin of the skin table (assets/sprites/Skin/Parts/<skin>/),
the round head portraits the menus show (assets/sprites/Skin/<avatar>.svg), and the per-skin looks file
(assets/skeletons/skin_looks.json) that make_skin_skeletons.py writes into each skin's skeleton.

The rigs stay as they are (part names, joints, animations); a skin only gives its parts pictures and
sizes. The head picture carries the hat or hair, so the rig's small "hat" part is hidden.
"""
import importlib.util
import json
import math
import os

from style import Svg, base, dark, light, star_points, write

S = 128  # sprite pixels per skeleton unit
# where figures read the skin skeletons from; make() points it at the skeletons it has just written
SKELETONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "skeletons")
PARTS_FOLDER = "sprites/Skin/Parts/"
AVATAR_FOLDER = "sprites/Skin/"

# Attachment boxes in skeleton units: width, height, pivotX, pivotY.
HEAD = (0.44, 0.5, 0.5, 0.1)
BODY = (0.34, 0.36, 0.5, 0.0)
ARM = (0.1, 0.31, 0.5, 1.0)
LEG = (0.12, 0.32, 0.5, 1.0)

# Per skin: face, headgear, skin tone, shirt, trousers, tool, extra body detail.
FARMERS = {
    "Farmer01": ("human", "straw", "skin", "blue", "wood", "pitchfork", "overalls"),
    "Farmer02": ("human", "hardhat", "skin", "orange", "blue", "hammer", "belt"),
    "Farmer03": ("human", "toque", "skin", "white", "grey", "rolling_pin", "apron"),
    "Farmer04": ("human", "cap", "skin", "green", "dirt", "rod", "vest"),
    "Farmer05": ("human", "tricorn", "skin", "night", "ink", "lantern", "coat"),
    "Farmer06": ("human", "plume_helmet", "skin", "metal", "grey", "sword", "armour"),
    "Farmer07": ("human", "mortar", "skin", "violet", "ink", "book", "robe"),
    "Farmer08": ("human", "crown", "skin", "red", "gold", "money_bag", "robe"),
    "Farmer09": ("beard", "bandana", "skin", "brick", "ink", "smith_hammer", "apron"),
    "Farmer10": ("human", "witch", "skin", "violet", "ink", "broom", "robe"),
    "Farmer11": ("ghost", "hood", "ice", "ice", "ice", "orb", "robe"),
}
HUNTERS = {
    "Hunter01": ("zombie", "army_helmet", "grass", "dirt", "grey", "club", "torn"),
    "Hunter02": ("skull", "none", "white", "ink", "ink", "bone", "ribs"),
    "Hunter03": ("zombie", "mohawk", "stone", "brick", "dirt", "nail_club", "collar"),
    "Hunter04": ("zombie", "none", "paper", "white", "grey", "cleaver", "bloody_apron"),
    "Hunter05": ("ghoul", "none", "stone", "night", "ink", "claw", "torn"),
    "Hunter06": ("mummy", "none", "paper", "paper", "paper", "ankh", "bandages"),
    "Hunter07": ("wolf", "ears", "wood", "dirt", "ink", "claw", "fur"),
    "Hunter08": ("skull", "ice_crown", "ice", "blue", "night", "ice_staff", "robe"),
    "Hunter09": ("demon", "horns", "red", "ink", "ink", "trident", "armour_dark"),
    "Hunter10": ("slime", "weeds", "ghost", "grass", "grass", "slime", "drip"),
    "Hunter11": ("demon", "crown", "night", "ink", "ink", "great_sword", "armour_dark"),
}

# Tools: attachment box (width, height, pivotX, pivotY) in units; the hand is at the pivot.
TOOL_BOX = {
    "pitchfork": (0.16, 0.62, 0.5, 0.3), "hammer": (0.16, 0.34, 0.5, 0.2), "rolling_pin": (0.08, 0.34, 0.5, 0.5),
    "rod": (0.12, 0.7, 0.5, 0.15), "lantern": (0.16, 0.24, 0.5, 0.85), "sword": (0.12, 0.52, 0.5, 0.15),
    "book": (0.2, 0.22, 0.5, 0.6), "money_bag": (0.2, 0.22, 0.5, 0.8), "smith_hammer": (0.2, 0.4, 0.5, 0.2),
    "broom": (0.16, 0.66, 0.5, 0.35), "orb": (0.18, 0.18, 0.5, 0.7), "club": (0.14, 0.38, 0.5, 0.15),
    "bone": (0.1, 0.3, 0.5, 0.3), "nail_club": (0.18, 0.44, 0.5, 0.15), "cleaver": (0.16, 0.32, 0.5, 0.15),
    "claw": (0.16, 0.14, 0.5, 0.8), "ankh": (0.14, 0.5, 0.5, 0.3), "ice_staff": (0.16, 0.66, 0.5, 0.3),
    "trident": (0.18, 0.66, 0.5, 0.3), "slime": (0.16, 0.16, 0.5, 0.7), "great_sword": (0.18, 0.7, 0.5, 0.12),
}


def px(box):
    return max(8, round(box[0] * S)), max(8, round(box[1] * S))


# --- heads ----------------------------------------------------------------------------------------


def face(s, kind, tone, w, h):
    """The face: a round head in the lower part of the picture (the top holds the headgear)."""
    cx, r = w / 2, w * 0.36
    cy = h - r - 3
    if kind == "wolf":
        s.disc(cx, cy, r, tone, shadow=0)
        s.ellipse(cx, cy + r * 0.45, r * 0.55, r * 0.4, fill=s.shade("paper"), stroke=dark("paper"),
                  stroke_width=1.5)
        s.ellipse(cx, cy + r * 0.25, 3, 2.2, fill=dark("ink"))
        eyes, eye_colour = r * 0.4, light("gold")
    elif kind == "slime":
        s.path(f"M{cx - r},{cy + r * 0.6} Q{cx - r * 1.1},{cy - r} {cx},{cy - r} Q{cx + r * 1.1},{cy - r} "
               f"{cx + r},{cy + r * 0.6} Q{cx},{cy + r * 1.2} {cx - r},{cy + r * 0.6} Z",
               fill=s.shade(tone), stroke=dark(tone), stroke_width=2)
        s.circle(cx + r * 0.5, cy + r * 0.9, 2.5, fill=base(tone))
        eyes, eye_colour = r * 0.38, light("gold")
    else:
        s.disc(cx, cy, r, tone, shadow=0)
        eyes = r * 0.38
        eye_colour = {"zombie": light("gold"), "ghoul": light("ghost"), "skull": light("ghost"),
                      "mummy": light("gold"), "demon": light("fire"), "ghost": light("white")}.get(kind)
    ey = cy - r * 0.05
    if kind in ("human", "beard"):
        for dx in (-eyes, eyes):
            s.ellipse(cx + dx, ey, 2.6, 3.2, fill=dark("ink"))
            s.circle(cx + dx + 0.8, ey - 1.2, 0.9, fill="#ffffff")
            s.ellipse(cx + dx * 1.35, ey + r * 0.4, 3, 1.8, fill=base("red"), opacity=0.35)
        if kind == "beard":
            s.path(f"M{cx - r * 0.8},{cy + r * 0.1} Q{cx},{cy + r * 1.5} {cx + r * 0.8},{cy + r * 0.1} "
                   f"Q{cx},{cy + r * 0.6} {cx - r * 0.8},{cy + r * 0.1} Z", fill=s.shade("wood"),
                   stroke=dark("wood"), stroke_width=1.5)
        else:
            s.path(f"M{cx - 3},{cy + r * 0.42} Q{cx},{cy + r * 0.58} {cx + 3},{cy + r * 0.42}", fill="none",
                   stroke=dark("skin"), stroke_width=1.5, stroke_linecap="round")
        return
    if kind == "ghost":
        for dx in (-eyes, eyes):
            s.ellipse(cx + dx, ey, 3, 4, fill=dark("night"))
        s.ellipse(cx, cy + r * 0.45, 3, 3.5, fill=dark("night"), opacity=0.8)
        return
    # the monsters: glowing eyes in dark sockets, a grim mouth
    for i, dx in enumerate((-eyes, eyes)):
        big = 4.2 if (kind == "zombie" and i == 0) else 3.4
        s.circle(cx + dx, ey, big + 1.2, fill=dark("ink"), opacity=0.85)
        s.circle(cx + dx, ey, big * 0.55, fill=eye_colour)
    if kind == "skull":
        s.path(f"M{cx},{cy + r * 0.2} l-2.5,4 l5,0 Z", fill=dark("ink"))
        s.rect(cx - r * 0.45, cy + r * 0.55, r * 0.9, 4, 1, fill=dark("ink"))
        for i in range(4):
            s.line(cx - r * 0.3 + i * r * 0.2, cy + r * 0.55, cx - r * 0.3 + i * r * 0.2, cy + r * 0.55 + 4,
                   stroke=light(tone), stroke_width=1)
    elif kind == "mummy":
        for y in (cy - r * 0.55, cy + r * 0.35, cy + r * 0.7):
            s.path(f"M{cx - r * 0.9},{y} L{cx + r * 0.9},{y + 3}", stroke=dark(tone), stroke_width=1.5, opacity=0.7)
    elif kind == "demon":
        s.path(f"M{cx - r * 0.45},{cy + r * 0.45} L{cx + r * 0.45},{cy + r * 0.45} L{cx},{cy + r * 0.7} Z",
               fill=dark("ink"))
        s.path(f"M{cx - r * 0.3},{cy + r * 0.45} l2,3 l2,-3 M{cx + r * 0.1},{cy + r * 0.45} l2,3 l2,-3",
               fill="#ffffff")
    else:  # zombie, ghoul, wolf, slime: a jagged mouth and a stitch
        s.path(f"M{cx - r * 0.4},{cy + r * 0.5} l3,-2 l3,2 l3,-2 l3,2", fill="none", stroke=dark("ink"),
               stroke_width=1.8)
        if kind in ("zombie", "ghoul"):
            s.path(f"M{cx + r * 0.55},{cy - r * 0.7} l-4,8 M{cx + r * 0.3},{cy - r * 0.5} l6,2 "
                   f"M{cx + r * 0.22},{cy - r * 0.3} l6,2", stroke=dark(tone), stroke_width=1.2)


def headgear(s, kind, w, h, shirt):
    cx = w / 2
    r = w * 0.36
    top = h - 2 * r - 3  # the crown of the head
    if kind == "straw":
        s.ellipse(cx, top + r * 0.75, w * 0.49, r * 0.42, fill=s.shade("gold"), stroke=dark("gold"), stroke_width=2)
        s.path(f"M{cx - r * 0.7},{top + r * 0.7} Q{cx - r * 0.6},{top - 2} {cx},{top - 2} "
               f"Q{cx + r * 0.6},{top - 2} {cx + r * 0.7},{top + r * 0.7} Z", fill=s.shade("gold"),
               stroke=dark("gold"), stroke_width=2)
        s.rect(cx - r * 0.7, top + r * 0.45, r * 1.4, 3.5, fill=base("red"))
    elif kind == "hardhat":
        s.path(f"M{cx - r * 1.05},{top + r * 0.8} Q{cx - r},{top - 3} {cx},{top - 3} Q{cx + r},{top - 3} "
               f"{cx + r * 1.05},{top + r * 0.8} Z", fill=s.shade("gold"), stroke=dark("gold"), stroke_width=2)
        s.rect(cx - r * 1.2, top + r * 0.7, r * 2.4, 4, 2, fill=base("gold"), stroke=dark("gold"), stroke_width=1.5)
        s.rect(cx - 2, top - 2, 4, r * 0.8, 2, fill=light("gold"))
    elif kind == "toque":
        for dx in (-r * 0.5, 0, r * 0.5):
            s.circle(cx + dx, top - r * 0.1, r * 0.5, fill=s.shade("white"), stroke=dark("white"), stroke_width=2)
        s.rect(cx - r * 0.8, top + r * 0.1, r * 1.6, r * 0.55, 3, fill=s.shade("white"), stroke=dark("white"),
               stroke_width=2)
    elif kind == "cap":
        s.path(f"M{cx - r * 0.95},{top + r * 0.75} Q{cx - r},{top} {cx},{top} Q{cx + r},{top} {cx + r * 0.95},"
               f"{top + r * 0.75} Z", fill=s.shade("blue"), stroke=dark("blue"), stroke_width=2)
        s.ellipse(cx + r * 0.5, top + r * 0.78, r * 0.7, r * 0.18, fill=base("blue"), stroke=dark("blue"),
                  stroke_width=1.5)
    elif kind == "tricorn":
        s.path(f"M{cx - r * 1.25},{top + r * 0.6} L{cx},{top - r * 0.2} L{cx + r * 1.25},{top + r * 0.6} "
               f"Q{cx},{top + r * 1.0} {cx - r * 1.25},{top + r * 0.6} Z", fill=s.shade("ink"), stroke=dark("ink"),
               stroke_width=2)
        s.path(f"M{cx - r},{top + r * 0.6} Q{cx},{top + r * 0.85} {cx + r},{top + r * 0.6}", fill="none",
               stroke=base("gold"), stroke_width=1.5)
    elif kind == "plume_helmet":
        s.path(f"M{cx},{top - 2} Q{cx + r * 1.1},{top - r * 0.6} {cx + r * 0.9},{top + r * 0.5}", fill="none",
               stroke=base("red"), stroke_width=5, stroke_linecap="round")
        s.path(f"M{cx - r * 1.02},{top + r * 1.1} Q{cx - r},{top - 2} {cx},{top - 2} Q{cx + r},{top - 2} "
               f"{cx + r * 1.02},{top + r * 1.1} Z", fill=s.shade("metal"), stroke=dark("metal"), stroke_width=2)
        s.rect(cx - 2, top, 4, r * 1.0, 1, fill=light("metal"))
    elif kind == "mortar":
        s.rect(cx - r * 0.75, top + r * 0.1, r * 1.5, r * 0.6, 3, fill=s.shade("ink"), stroke=dark("ink"),
               stroke_width=2)
        s.poly([(cx - r * 1.2, top + r * 0.05), (cx, top - r * 0.45), (cx + r * 1.2, top + r * 0.05),
                (cx, top + r * 0.45)], fill=s.shade("ink"), stroke=dark("ink"), stroke_width=2)
        s.path(f"M{cx},{top} L{cx + r},{top + r * 0.6}", stroke=base("gold"), stroke_width=1.5)
    elif kind in ("crown", "ice_crown"):
        mat = "gold" if kind == "crown" else "ice"
        b = top + r * 0.55
        pts = [(cx - r * 0.85, b), (cx - r * 0.85, top - r * 0.2), (cx - r * 0.42, top + r * 0.2), (cx, top - r * 0.45),
               (cx + r * 0.42, top + r * 0.2), (cx + r * 0.85, top - r * 0.2), (cx + r * 0.85, b)]
        s.poly(pts, fill=s.shade(mat), stroke=dark(mat), stroke_width=2)
        s.circle(cx, top + r * 0.25, 2.5, fill=base("red" if mat == "gold" else "blue"))
    elif kind == "bandana":
        s.path(f"M{cx - r * 0.95},{top + r * 0.7} Q{cx - r * 0.9},{top - 1} {cx},{top - 1} Q{cx + r * 0.9},"
               f"{top - 1} {cx + r * 0.95},{top + r * 0.7} Z", fill=s.shade("red"), stroke=dark("red"), stroke_width=2)
        for x, y in ((cx - r * 0.4, top + r * 0.3), (cx + r * 0.3, top + r * 0.2)):
            s.circle(x, y, 1.6, fill=light("white"))
    elif kind == "witch":
        s.ellipse(cx, top + r * 0.7, w * 0.49, r * 0.3, fill=s.shade("violet"), stroke=dark("violet"), stroke_width=2)
        s.path(f"M{cx - r * 0.7},{top + r * 0.65} L{cx + r * 0.5},{2} L{cx + r * 0.7},{top + r * 0.65} Z",
               fill=s.shade("violet"), stroke=dark("violet"), stroke_width=2)
        s.rect(cx - r * 0.66, top + r * 0.38, r * 1.35, 3.5, fill=base("gold"))
    elif kind == "hood":
        s.path(f"M{cx - r * 1.15},{h - 4} Q{cx - r * 1.2},{top - r * 0.5} {cx},{top - r * 0.5} "
               f"Q{cx + r * 1.2},{top - r * 0.5} {cx + r * 1.15},{h - 4} L{cx + r * 0.8},{h - 4} "
               f"Q{cx + r * 0.9},{top + r * 0.3} {cx},{top + r * 0.3} Q{cx - r * 0.9},{top + r * 0.3} "
               f"{cx - r * 0.8},{h - 4} Z", fill=s.shade("ice"), stroke=dark("ice"), stroke_width=2, opacity=0.9)
    elif kind == "army_helmet":
        s.path(f"M{cx - r * 1.05},{top + r * 0.75} Q{cx - r},{top - 2} {cx},{top - 2} Q{cx + r},{top - 2} "
               f"{cx + r * 1.05},{top + r * 0.75} Z", fill=s.shade("grass"), stroke=dark("grass"), stroke_width=2)
        s.path(f"M{cx - r * 0.3},{top + 2} l4,5 l-2,4", fill="none", stroke=dark("grass"), stroke_width=1.5)
    elif kind == "mohawk":
        for i in range(5):
            x = cx - r * 0.4 + i * r * 0.2
            s.poly([(x - 3, top + 4), (x, top - r * 0.4), (x + 3, top + 4)], fill=s.shade("red"),
                   stroke=dark("red"), stroke_width=1.2)
    elif kind == "ears":
        for sgn in (-1, 1):
            x = cx + sgn * r * 0.6
            s.poly([(x - 5, top + r * 0.35), (x + sgn * 2, top - r * 0.45), (x + 5, top + r * 0.35)],
                   fill=s.shade("wood"), stroke=dark("wood"), stroke_width=2)
    elif kind == "horns":
        for sgn in (-1, 1):
            x = cx + sgn * r * 0.55
            s.path(f"M{x - 4},{top + r * 0.4} Q{x + sgn * 6},{top - r * 0.1} {x + sgn * 4},{top - r * 0.6} "
                   f"Q{x + sgn * 8},{top} {x + 4},{top + r * 0.4} Z", fill=s.shade("paper"), stroke=dark("wood"),
                   stroke_width=1.5)
    elif kind == "weeds":
        for x, c in ((cx - r * 0.5, "grass"), (cx + r * 0.1, "green"), (cx + r * 0.6, "grass")):
            s.path(f"M{x},{top + r * 0.5} q-4,-8 2,-{r * 0.7:.1f}", fill="none", stroke=base(c), stroke_width=3,
                   stroke_linecap="round")


def head(look):
    kind, gear, tone, shirt = look[0], look[1], look[2], look[3]
    w, h = px(HEAD)
    s = Svg(w, h)
    if gear == "hood":  # the hood falls behind the face
        headgear(s, gear, w, h, shirt)
        face(s, kind, tone, w, h)
        return s
    if kind == "human" and gear not in ("plume_helmet",):  # hair under the hat
        r = w * 0.36
        s.ellipse(w / 2, h - 2 * r - 3 + r * 0.75, r * 1.05, r * 0.7, fill=s.shade("wood"), stroke=dark("wood"),
                  stroke_width=2)
    face(s, kind, tone, w, h)
    headgear(s, gear, w, h, shirt)
    return s


# --- body, arms, legs ----------------------------------------------------------------------------


def body(look):
    kind, shirt, trousers, extra = look[0], look[3], look[4], look[6]
    w, h = px(BODY)
    s = Svg(w, h)
    torso = f"M4,{h - 2} L2,14 Q2,4 12,3 L{w - 12},3 Q{w - 2},4 {w - 2},14 L{w - 4},{h - 2} Z"
    if extra == "robe":
        torso = f"M1,{h - 1} L4,12 Q5,3 13,3 L{w - 13},3 Q{w - 5},3 {w - 4},12 L{w - 1},{h - 1} Z"
    s.shape(torso, shirt, shadow=0)
    s.rect(5, 6, w - 10, 5, 2.5, fill="#ffffff", opacity=0.2)
    if extra == "overalls":
        s.rect(10, 14, w - 20, h - 16, 3, fill=s.shade(trousers), stroke=dark(trousers), stroke_width=1.5)
        for x in (12, w - 12):
            s.line(x, 3, x, 16, stroke=dark(trousers), stroke_width=3)
            s.circle(x, 16, 1.8, fill=light("gold"))
    elif extra in ("apron", "bloody_apron"):
        s.path(f"M10,12 L{w - 10},12 L{w - 8},{h - 1} L8,{h - 1} Z", fill=s.shade("white"), stroke=dark("white"),
               stroke_width=1.5)
        if extra == "bloody_apron":
            for x, y, r in ((16, 24, 3.5), (26, 32, 2.5), (20, 38, 2), (30, 20, 1.8)):
                s.circle(x, y, r, fill=base("red"), opacity=0.85)
    elif extra == "belt":
        s.rect(3, h - 14, w - 6, 5, fill=base("wood"), stroke=dark("wood"), stroke_width=1)
        s.rect(w / 2 - 3, h - 15, 6, 7, 1, fill=light("gold"), stroke=dark("gold"), stroke_width=1)
        for x in (10, 20, 28):
            s.rect(x, h - 20, 3, 6, 1, fill=light("metal"))
    elif extra == "vest":
        s.path(f"M4,12 L{w / 2 - 3},12 L{w / 2 - 3},{h - 2} L4,{h - 2} Z M{w - 4},12 L{w / 2 + 3},12 "
               f"L{w / 2 + 3},{h - 2} L{w - 4},{h - 2} Z", fill=base("dirt"), opacity=0.9)
    elif extra == "coat":
        s.line(w / 2, 4, w / 2, h - 2, stroke=dark(shirt), stroke_width=2)
        for y in (14, 24, 34):
            s.circle(w / 2 + 4, y, 1.6, fill=light("gold"))
        s.rect(2, h - 14, w - 4, 4, fill=base("wood"))
    elif extra in ("armour", "armour_dark"):
        mat = "metal" if extra == "armour" else "ink"
        s.path(f"M8,8 L{w - 8},8 L{w - 10},26 Q{w / 2},34 10,26 Z", fill=s.shade(mat), stroke=dark(mat),
               stroke_width=1.5)
        s.poly(star_points(w / 2, 18, 5, 2.2) if extra == "armour" else
               [(w / 2 - 4, 14), (w / 2 + 4, 14), (w / 2, 24)], fill=light("gold") if extra == "armour" else base("red"))
    elif extra == "robe":
        s.line(w / 2, 6, w / 2, h - 1, stroke=light("gold") if shirt in ("red", "violet") else dark(shirt),
               stroke_width=2.5)
        s.rect(6, h - 18, w - 12, 4, fill=dark(shirt), opacity=0.6)
    elif extra == "torn":
        s.path(f"M4,{h - 2} l5,-6 l4,6 l5,-7 l4,7 l5,-6 l4,6 l5,-5 l4,5", fill=dark(shirt), stroke=dark(shirt),
               stroke_width=1)
        s.path("M12,14 l6,6 M26,22 l5,-4", stroke=dark(shirt), stroke_width=1.5)
    elif extra == "ribs":
        for y in (12, 19, 26, 33):
            s.path(f"M{w / 2 - 12},{y + 2} Q{w / 2},{y - 3} {w / 2 + 12},{y + 2}", fill="none", stroke=light("white"),
                   stroke_width=2.5)
        s.line(w / 2, 8, w / 2, h - 4, stroke=light("white"), stroke_width=3)
    elif extra == "collar":
        for i in range(6):
            x = 8 + i * (w - 16) / 5
            s.poly([(x - 3, 8), (x, 1), (x + 3, 8)], fill=light("metal"), stroke=dark("metal"), stroke_width=1)
        s.rect(5, 6, w - 10, 5, 2, fill=base("ink"))
    elif extra == "bandages":
        for y in range(8, int(h), 7):
            s.path(f"M3,{y} L{w - 3},{y + 3}", stroke=dark("paper"), stroke_width=1.5, opacity=0.7)
    elif extra == "fur":
        s.ellipse(w / 2, 22, w * 0.28, 12, fill=s.shade("paper"), opacity=0.9)
        for x in range(6, int(w) - 4, 6):
            s.path(f"M{x},{h - 2} l3,-6 l3,6", fill=dark(shirt))
    elif extra == "drip":
        for x, l in ((10, 8), (20, 12), (30, 6), (36, 10)):
            s.path(f"M{x},{h - 3} l0,-{l}", stroke=light("ghost"), stroke_width=3, stroke_linecap="round")
    return s


def limb(mat, end_mat, w_units_box, boot):
    w, h = px(w_units_box)
    s = Svg(w, h)
    s.rect(1.5, 1, w - 3, h - 2, (w - 3) / 2, fill=s.shade(mat), stroke=dark(mat), stroke_width=2)
    end = h * 0.28
    if boot:
        s.rect(1, h - end, w - 2, end - 1, 4, fill=s.shade(end_mat), stroke=dark(end_mat), stroke_width=2)
    else:
        s.circle(w / 2, h - w / 2, w / 2 - 1, fill=s.shade(end_mat), stroke=dark(end_mat), stroke_width=2)
    return s


def arm(look):
    tone, shirt = look[2], look[3]
    return limb(shirt, tone, ARM, False)


def leg(look):
    trousers = look[4]
    boots = "ink" if trousers not in ("ink", "night") else "wood"
    if look[0] in ("mummy", "slime", "skull", "ghost"):
        boots = look[2]
    return limb(trousers, boots, LEG, True)


# --- tools (pointing down from the hand: the picture's top is at the hand unless the pivot says) --------


def tool(kind):
    box = TOOL_BOX[kind]
    w, h = px(box)
    s = Svg(w, h)
    cx = w / 2

    def shaft(y0, y1, mat="wood", width=4):
        s.rect(cx - width / 2, y0, width, y1 - y0, width / 2, fill=s.shade(mat), stroke=dark(mat), stroke_width=1.5)

    if kind == "pitchfork":
        shaft(18, h - 2)
        s.path(f"M{cx - 8},4 L{cx - 8},16 Q{cx},22 {cx + 8},16 L{cx + 8},4 M{cx},2 L{cx},20", fill="none",
               stroke=dark("metal"), stroke_width=4, stroke_linecap="round")
        s.path(f"M{cx - 8},4 L{cx - 8},16 Q{cx},22 {cx + 8},16 L{cx + 8},4 M{cx},2 L{cx},20", fill="none",
               stroke=light("metal"), stroke_width=2, stroke_linecap="round")
    elif kind in ("hammer", "smith_hammer"):
        shaft(8, h - 2)
        hw = w - 2 if kind == "smith_hammer" else w - 4
        s.block(cx - hw / 2, 2, hw, 12 if kind == "smith_hammer" else 10, 3, "metal", shadow=0)
    elif kind == "rolling_pin":
        s.block(cx - 4, 8, 8, h - 16, 4, "wood", shadow=0)
        shaft(1, 10, "wood", 3)
        shaft(h - 10, h - 1, "wood", 3)
    elif kind == "rod":
        s.path(f"M{cx},{h - 2} L{cx + 2},3", stroke=dark("wood"), stroke_width=3.5, stroke_linecap="round")
        s.path(f"M{cx + 2},3 Q{w - 1},{h * 0.4} {w - 3},{h * 0.6}", fill="none", stroke=light("white"),
               stroke_width=1)
        s.circle(w - 3, h * 0.6, 3, fill=base("red"), stroke=dark("red"), stroke_width=1)
    elif kind == "lantern":
        s.glow(cx, h * 0.55, w * 0.5, light("gold"), 0.7)
        s.path(f"M{cx - 4},{h * 0.22} Q{cx},{0} {cx + 4},{h * 0.22}", fill="none", stroke=dark("metal"),
               stroke_width=2)
        s.block(cx - 7, h * 0.22, 14, h * 0.68, 3, "gold", shadow=0)
        s.rect(cx - 4, h * 0.32, 8, h * 0.45, 2, fill=light("fire"))
    elif kind in ("sword", "great_sword"):  # the tip up, the hilt in the hand
        blade = "metal" if kind == "sword" else "violet"
        if kind == "great_sword":
            s.glow(cx, h * 0.4, w * 0.6, light("violet"), 0.4)
        s.path(f"M{cx - w * 0.25},{h * 0.8} L{cx + w * 0.25},{h * 0.8} L{cx + w * 0.2},8 L{cx},1 "
               f"L{cx - w * 0.2},8 Z", fill=s.shade(blade), stroke=dark(blade), stroke_width=1.5)
        s.line(cx, 6, cx, h * 0.78, stroke=light(blade), stroke_width=1.2, opacity=0.8)
        s.rect(1, h * 0.8, w - 2, 4, 2, fill=s.shade("gold"), stroke=dark("gold"), stroke_width=1)
        shaft(h * 0.8 + 3, h - 1, "wood", 4)
    elif kind == "book":
        s.block(2, 2, w - 4, h - 4, 2, "red", shadow=0)
        s.rect(w - 7, 4, 3, h - 8, fill=light("paper"))
        s.poly(star_points(w / 2 - 2, h / 2, 4, 1.8), fill=light("gold"))
    elif kind == "money_bag":
        s.shape(f"M{cx - 4},6 L{cx + 4},6 Q{w - 1},{h * 0.5} {w - 3},{h - 3} L3,{h - 3} Q1,{h * 0.5} {cx - 4},6 Z",
                "gold", shadow=0)
        s.rect(cx - 5, 4, 10, 4, 2, fill=base("red"))
        s.path(f"M{cx},{h * 0.45} l0,{h * 0.35}", stroke=dark("gold"), stroke_width=2)
    elif kind == "broom":
        shaft(2, h * 0.7)
        s.path(f"M{cx - 3},{h * 0.66} L{cx + 3},{h * 0.66} L{w - 1},{h - 1} L1,{h - 1} Z", fill=s.shade("gold"),
               stroke=dark("gold"), stroke_width=1.5)
    elif kind in ("orb", "slime"):
        mat = "ice" if kind == "orb" else "ghost"
        s.glow(cx, h / 2, w / 2, light(mat), 0.8)
        s.circle(cx, h / 2, w * 0.3, fill=s.shade(mat), stroke=dark(mat), stroke_width=1.5, opacity=0.9)
    elif kind in ("club", "nail_club"):  # the heavy end up
        s.path(f"M{cx - 2},{h - 2} L{cx + 2},{h - 2} L{cx + w * 0.4},6 Q{cx},-1 {cx - w * 0.4},6 Z",
               fill=s.shade("wood"), stroke=dark("wood"), stroke_width=1.5)
        if kind == "nail_club":
            for y, sgn in ((h * 0.45, -1), (h * 0.3, 1), (h * 0.18, -1), (h * 0.38, 1)):
                s.line(cx + sgn * w * 0.25, y, cx + sgn * (w * 0.5), y - 2, stroke=light("metal"), stroke_width=1.5)
    elif kind == "bone":
        shaft(5, h - 5, "white", 4)
        for y in (4, h - 4):
            s.circle(cx - 3, y, 3, fill=s.shade("white"), stroke=dark("white"), stroke_width=1)
            s.circle(cx + 3, y, 3, fill=s.shade("white"), stroke=dark("white"), stroke_width=1)
    elif kind == "cleaver":  # the blade up, the handle in the hand
        shaft(h * 0.65, h - 1)
        s.path(f"M{cx - 3},{h * 0.67} L{w - 1},{h * 0.67} L{w - 1},2 L{cx - 3},6 Z",
               fill=s.shade("metal"), stroke=dark("metal"), stroke_width=1.5)
        s.circle(w - 5, 7, 2, fill=base("red"))
    elif kind == "claw":
        for dx in (-5, 0, 5):
            s.path(f"M{cx + dx - 2},2 Q{cx + dx + 1},{h * 0.6} {cx + dx},{h - 1} Q{cx + dx + 3},{h * 0.5} "
                   f"{cx + dx + 2},2 Z", fill=s.shade("paper"), stroke=dark("wood"), stroke_width=1)
    elif kind == "ankh":
        shaft(h * 0.35, h - 2, "gold", 4)
        s.ellipse(cx, h * 0.18, w * 0.28, h * 0.14, fill="none", stroke=dark("gold"), stroke_width=5)
        s.ellipse(cx, h * 0.18, w * 0.28, h * 0.14, fill="none", stroke=light("gold"), stroke_width=2.5)
        s.rect(2, h * 0.33, w - 4, 4, 2, fill=s.shade("gold"), stroke=dark("gold"), stroke_width=1)
    elif kind == "ice_staff":
        shaft(h * 0.2, h - 2, "stone", 4)
        s.glow(cx, h * 0.12, w * 0.6, light("ice"), 0.7)
        s.poly([(cx, 1), (cx + w * 0.3, h * 0.12), (cx, h * 0.26), (cx - w * 0.3, h * 0.12)], fill=s.shade("ice"),
               stroke=dark("ice"), stroke_width=1.5)
    elif kind == "trident":
        shaft(h * 0.2, h - 2, "ink", 4)
        s.path(f"M{cx - w * 0.38},2 L{cx - w * 0.38},{h * 0.2} L{cx + w * 0.38},{h * 0.2} L{cx + w * 0.38},2 "
               f"M{cx},1 L{cx},{h * 0.2}", fill="none", stroke=base("fire"), stroke_width=3.5, stroke_linecap="round")
        s.glow(cx, h * 0.1, w * 0.5, light("fire"), 0.5)
    return s


# --- portraits -------------------------------------------------------------------------------------


def avatar(look, farmer):
    """A round portrait: the head picture's shapes redrawn at twice the size on a ringed disc."""
    s = Svg(128, 128)
    ring = "gold" if farmer else "red"
    s.circle(64, 67, 60, fill=dark("ink"), opacity=0.35)
    s.circle(64, 64, 60, fill=s.vgrad(base("night"), dark("night")), stroke=dark(ring), stroke_width=2)
    s.circle(64, 64, 56, fill="none", stroke=base(ring), stroke_width=5)
    hw, hh = px(HEAD)
    inner = head(look)
    scale = 92 / hh  # the head and its hat fill the disc above the shoulders
    # shoulders in the shirt's colour below the face
    s.path("M22,124 Q24,96 64,94 Q104,96 106,124 Z", fill=s.shade(look[3]), stroke=dark(look[3]), stroke_width=2)
    s.embed(inner, f"translate({64 - hw * scale / 2:.1f} {100 - hh * scale:.1f}) scale({scale})", "h")
    return s


# --- whole figures (previews, menu pictures) ------------------------------------------------------


def _sample(keys, t):
    if t <= keys[0][0]:
        return keys[0][1:]
    for a, b in zip(keys, keys[1:]):
        if t <= b[0]:
            f = (t - a[0]) / (b[0] - a[0]) if b[0] > a[0] else 0
            return [x + (y - x) * f for x, y in zip(a[1:], b[1:])]
    return keys[-1][1:]


def figure(name, anim=None, t=0.0, scale=160):
    """One skin's figure, posed as its skeleton file says (optionally at time t of an animation), drawn
    from the same part pictures; the picture is scale x 1.25 scale px with the feet near its bottom."""
    with open(os.path.join(SKELETONS, name + ".json"), encoding="utf-8") as f:
        rig = json.load(f)
    skin = next(v for k, v in rig["skins"].items() if k != "default")
    look = {**FARMERS, **HUNTERS}[name]
    makers = {"head": head, "body": body, "arm": arm, "leg": leg, "tool": lambda lk: tool(lk[5])}
    anim_parts = rig["animations"][anim]["parts"] if anim else {}
    world = {}
    out = Svg(scale, int(scale * 1.25))
    ox, oy = scale / 2, scale * 1.25 - 12
    u = scale * 0.55  # picture pixels per skeleton unit
    for i, p in enumerate(rig["parts"]):
        pose = dict(x=p.get("x", 0), y=p.get("y", 0), r=p.get("rotation", 0))
        a = anim_parts.get(p["name"], {})
        if "rotate" in a:
            pose["r"] += _sample(a["rotate"], t)[0]
        if "translate" in a:
            dx, dy = _sample(a["translate"], t)
            pose["x"] += dx
            pose["y"] += dy
        r = math.radians(pose["r"])
        local = (math.cos(r), -math.sin(r), math.sin(r), math.cos(r), pose["x"], pose["y"])
        par = world.get(p.get("parent"))
        if par:
            m, l = par, local
            local = (m[0] * l[0] + m[1] * l[2], m[0] * l[1] + m[1] * l[3], m[2] * l[0] + m[3] * l[2],
                     m[2] * l[1] + m[3] * l[3], m[0] * l[4] + m[1] * l[5] + m[4], m[2] * l[4] + m[3] * l[5] + m[5])
        world[p["name"]] = local
        att = {**p, **skin.get(p["name"], {})}
        if not att.get("visible", True) or p["name"] == "root":
            continue
        w, h = att.get("width", 0), att.get("height", 0)
        px_, py_ = att.get("pivotX", 0.5), att.get("pivotY", 0.5)
        sprite = att.get("sprite", "")
        a_, b_, c_, d_, tx, ty = local
        if sprite:
            pic = makers[sprite.rsplit("/", 1)[1]](look)
            # picture (u, v down) -> part (x, y up) -> figure -> output (y down)
            sx, sy = w / pic.w, -h / pic.h
            x0, y0 = -px_ * w, (1 - py_) * h
            A, B, C, D = a_ * sx, b_ * sy, c_ * sx, d_ * sy
            E, F = a_ * x0 + b_ * y0 + tx, c_ * x0 + d_ * y0 + ty
            m = (A * u, -C * u, B * u, -D * u, ox + E * u, oy - F * u)
            out.embed(pic, "matrix(" + " ".join(f"{v:.4f}" for v in m) + ")", f"p{i}")
        else:
            out.ellipse(ox + tx * u, oy - ty * u, w * u / 2, h * u / 2, fill="#000000", opacity=0.3)
    return out


def skin_picture(name):
    """The skin's whole figure standing on a soft light, for shop tiles and reward cards."""
    fig = figure(name, scale=300)  # 300 x 375, cropped to the figure
    s = Svg(200, 250)
    mat = "gold" if name in FARMERS else "ghost"
    s.glow(100, 140, 100, light(mat), 0.35)
    s.embed(fig, "translate(-50 -125)", "f")
    return s


RANKS = {"B": "grey", "A": "blue", "S": "violet", "SR": "orange", "SSR": "gold"}


def rank_frame(rank):
    """The frame of a skin tile, coloured by the skin's rank (stretches by its nine-slice border)."""
    mat = RANKS[rank]
    s = Svg(160, 200)
    if rank == "SSR":
        s.rect(0, 0, 160, 200, 26, fill=s.rgrad(light("gold"), base("gold"), 0.9, 0.4))
    s.rect(4, 8, 152, 188, 22, fill=dark("ink"), opacity=0.35)
    s.rect(4, 4, 152, 188, 22, fill=s.vgrad(light(mat), dark(mat)), stroke=dark(mat), stroke_width=2)
    s.rect(14, 14, 132, 168, 14, fill=s.vgrad(base("night"), dark("night")), stroke=dark(mat), stroke_width=2)
    s.rect(18, 18, 124, 24, 10, fill="#ffffff", opacity=0.08)
    for i in range(len(rank)):  # one gem per letter of the rank
        s.poly(star_points(30 + i * 16, 176, 7, 3), fill=light("gold"), stroke=dark("gold"), stroke_width=1)
    return s


# --- the looks file and the skeletons --------------------------------------------------------------


def box_attachment(key, box):
    w, h, pxx, pyy = box
    return {"sprite": key, "color": "#ffffff", "width": w, "height": h, "pivotX": pxx, "pivotY": pyy}


def skin_rows(assets):
    with open(os.path.join(assets, "tables", "Data_Skin_Sheet.json"), encoding="utf-8") as f:
        return json.load(f)


def make(root, written):
    looks_file = {}
    rows = {r["path"]: r for r in skin_rows(root)}
    for name, look in list(FARMERS.items()) + list(HUNTERS.items()):
        folder = PARTS_FOLDER + name + "/"
        key = "Skin/Parts/" + name + "/"
        for part, fn in (("head", head), ("body", body), ("arm", arm), ("leg", leg)):
            write(root, folder + part + ".svg", fn(look), written=written)
        tool_kind = look[5]
        write(root, folder + "tool.svg", tool(tool_kind), written=written)
        parts = {
            "head": box_attachment(key + "head", HEAD),
            "body": box_attachment(key + "body", BODY),
            "armL": box_attachment(key + "arm", ARM),
            "armR": box_attachment(key + "arm", ARM),
            "legL": box_attachment(key + "leg", LEG),
            "legR": box_attachment(key + "leg", LEG),
            "tool": box_attachment(key + "tool", TOOL_BOX[tool_kind]),
            "hat": {"visible": False},
        }
        row = rows.get(name)
        if row:
            looks_file[row["SkeletonSkinName"]] = parts
            if row.get("avatarPath"):
                write(root, AVATAR_FOLDER + row["avatarPath"] + ".svg", avatar(look, name in FARMERS),
                      written=written)
    for rank in RANKS:
        write(root, f"{AVATAR_FOLDER}SkinRank/{rank}2x.svg", rank_frame(rank), border=(40, 40, 40, 40),
              written=written)
    path = os.path.join(root, "skeletons", "skin_looks.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(looks_file, f, indent=1, sort_keys=True)
        f.write("\n")
    written.append(path)
    # the skin skeletons take their looks from the file just written
    spec = importlib.util.spec_from_file_location("make_skin_skeletons",
                                                  os.path.join(root, "skeletons", "make_skin_skeletons.py"))
    mod = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(mod)
    mod.main()
    decoration_skeletons(root, written)
    global SKELETONS
    SKELETONS = os.path.join(root, "skeletons")
    # whole figures are drawn from the skeletons just written
    for name in list(FARMERS) + list(HUNTERS):
        write(root, AVATAR_FOLDER + name + ".svg", skin_picture(name), written=written)


# --- the menu's two decoration figures --------------------------------------------------------------

# The fixed skeletons the menu decoration shows: a walking farmer in its "default" skin and a running
# zombie in its "zombie01" skin; each is its base rig with pictures drawn here.
DECORATION = {
    "Player/player_5": ("farmer", "default", ("human", "straw", "skin", "green", "wood", "pitchfork", "overalls")),
    "Hunter/hunter_1": ("hunter", "zombie01", ("zombie", "none", "grass", "dirt", "grey", "club", "torn")),
}


def decoration_skeletons(root, written):
    for rel, (rig_name, skin, look) in DECORATION.items():
        name = rel.split("/")[1]
        folder = PARTS_FOLDER + "Decoration_" + name + "/"
        key = "Skin/Parts/Decoration_" + name + "/"
        for part, fn in (("head", head), ("body", body), ("arm", arm), ("leg", leg)):
            write(root, folder + part + ".svg", fn(look), written=written)
        write(root, folder + "tool.svg", tool(look[5]), written=written)
        parts = {
            "head": box_attachment(key + "head", HEAD), "body": box_attachment(key + "body", BODY),
            "armL": box_attachment(key + "arm", ARM), "armR": box_attachment(key + "arm", ARM),
            "legL": box_attachment(key + "leg", LEG), "legR": box_attachment(key + "leg", LEG),
            "tool": box_attachment(key + "tool", TOOL_BOX[look[5]]), "hat": {"visible": False},
        }
        with open(os.path.join(root, "skeletons", rig_name + ".json"), encoding="utf-8") as f:
            rig = json.load(f)
        rig["skins"] = {"default": {}, skin: parts} if skin != "default" else {"default": parts}
        path = os.path.join(root, "skeletons", rel + ".json")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(json.dumps(rig, indent=1, ensure_ascii=False) + "\n")
        written.append(path)
