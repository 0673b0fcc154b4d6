"""The game's icon for the desktop's application menu (assets/icons/kestrelmoor.svg): the farmhouse at
night under a crescent moon with a kestrel gliding over it, in a wooden frame with rounded corners.

The build installs it as the hicolor theme's scalable `kestrelmoor` icon that the .desktop entry names.
"""
import menus
from style import Svg, base, dark, light, write

SIZE = 256
FRAME = 18  # the wooden border; the picture's square corners stay inside its rounded outline


def kestrel(s, cx, cy, span):
    """A gliding kestrel seen from below: swept wings, a fanned tail, a small head."""
    k = span / 100
    d = (f"M{cx},{cy - 10 * k} "
         f"Q{cx - 18 * k},{cy - 14 * k} {cx - 50 * k},{cy + 2 * k} "
         f"Q{cx - 24 * k},{cy + 2 * k} {cx - 8 * k},{cy + 6 * k} "
         f"L{cx - 7 * k},{cy + 22 * k} L{cx + 7 * k},{cy + 22 * k} L{cx + 8 * k},{cy + 6 * k} "
         f"Q{cx + 24 * k},{cy + 2 * k} {cx + 50 * k},{cy + 2 * k} "
         f"Q{cx + 18 * k},{cy - 14 * k} {cx},{cy - 10 * k} Z")
    s.shape(d, "wood", shadow=0, fill=s.vgrad(base("orange"), dark("wood")))
    s.circle(cx, cy - 11 * k, 5 * k, fill=base("wood"), stroke=dark("wood"), stroke_width=2)


def rounded_rect(x, y, w, h, r):
    return (f"M{x + r},{y} H{x + w - r} A{r},{r} 0 0 1 {x + w},{y + r} V{y + h - r} "
            f"A{r},{r} 0 0 1 {x + w - r},{y + h} H{x + r} A{r},{r} 0 0 1 {x},{y + h - r} V{y + r} "
            f"A{r},{r} 0 0 1 {x + r},{y} Z")


def icon():
    s = Svg(SIZE, SIZE)
    outer = (2, 2, SIZE - 4, SIZE - 8)
    s.path(rounded_rect(*outer, 44), fill=dark("ink"), opacity=0.32, transform="translate(0 4)")
    inner = SIZE - 2 * FRAME - 4
    pic = Svg(inner, inner)
    menus.landscape(pic, inner, inner, "night", horizon=0.68, house_size=inner * 0.42)
    s.embed(pic, f"translate({FRAME} {FRAME - 2})", "p")
    kestrel(s, SIZE * 0.32, SIZE * 0.25, 64)
    # the frame goes on last, a ring over the picture's edges (whatever the landscape drew past them)
    ring = rounded_rect(*outer, 44) + " " + rounded_rect(FRAME, FRAME - 2, inner, inner, 10)
    s.path(ring, fill=s.shade("wood"), fill_rule="evenodd", stroke=dark("wood"), stroke_width=3)
    s.path(rounded_rect(44, 7, SIZE - 88, 7, 3), fill="#ffffff", opacity=0.2)
    return s


def make(root, written):
    write(root, "icons/kestrelmoor.svg", icon(), written=written)
