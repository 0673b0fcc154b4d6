"""Kestrelmoor's art style, defined once: the palette, the outline, the shading, and a tiny SVG builder.

Everything is top-down with a soft light from the upper left, a 2 px outline in the darker shade of the
material, a soft drop shadow and a faint highlight. Only shapes the game's SVG loader draws are used:
paths, rects, circles, ellipses, linear and radial gradients, opacity (no text, filters, masks or <use>).
"""
import json
import math
import os

# Each material is a ramp: (light, base, dark). The dark shade is the outline of that material.
PALETTE = {
    "ink": ("#3a3450", "#231f33", "#14111d"),
    "night": ("#3b4266", "#283050", "#171b30"),
    "wood": ("#d39a62", "#a46a3c", "#5e3821"),
    "plank": ("#a27a56", "#84613f", "#4c3422"),
    "rug": ("#b85a55", "#8e3f45", "#4f2028"),
    "stone": ("#a9adbd", "#7b8093", "#444859"),
    "flag": ("#6f7186", "#595b70", "#34354a"),
    "grass": ("#587a55", "#3f5c45", "#243829"),
    "dirt": ("#8a7558", "#6b5a44", "#3e3326"),
    "wall": ("#5d5277", "#433a5c", "#221d33"),
    "brick": ("#8c5a4a", "#6c4238", "#3b2220"),
    "paper": ("#f6e8c8", "#e3cb9c", "#8f6d45"),
    "green": ("#9bd86f", "#5fae45", "#2c6326"),
    "blue": ("#86c8f2", "#4392d4", "#1d4a80"),
    "orange": ("#ffc466", "#f08b2c", "#934b17"),
    "red": ("#f5806e", "#d0433b", "#71191f"),
    "grey": ("#c7c9d2", "#8f93a1", "#4c4f5c"),
    "gold": ("#ffe590", "#f3b83a", "#94620f"),
    "ghost": ("#c6f7dc", "#72d8a4", "#2b7555"),
    "ice": ("#e0f7ff", "#8fd6f2", "#377fa3"),
    "fire": ("#ffe07a", "#ff8a2a", "#ad3412"),
    "violet": ("#c9a2f0", "#8f62c9", "#47286e"),
    "skin": ("#f4c9a0", "#d99b6c", "#8a5534"),
    "white": ("#ffffff", "#f7f0e3", "#a99d8c"),
    "metal": ("#d6dbe6", "#9aa2b4", "#515869"),
}

OUTLINE = 2  # px, in the material's dark shade
SHADOW_OPACITY = 0.32
HIGHLIGHT_OPACITY = 0.22


def ramp(name):
    return PALETTE[name]


def light(name):
    return PALETTE[name][0]


def base(name):
    return PALETTE[name][1]


def dark(name):
    return PALETTE[name][2]


def _num(v):
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return s if s not in ("-0", "") else "0"
    return str(v)


def _pc(v):
    """A bounding-box fraction as a percentage (the SVG loader reads bare numbers as pixels)."""
    return _num(float(v) * 100) + "%"


def _attrs(kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        out.append(f'{k.rstrip("_").replace("_", "-")}="{_num(v)}"')
    return " ".join(out)


class Svg:
    """An SVG document built shape by shape; gradients are defined once each, before any use."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = {}
        self.body = []

    # --- paint servers -------------------------------------------------------------------------
    def vgrad(self, top, bottom, x1=0, y1=0, x2=0, y2=1):
        key = ("l", top, bottom, x1, y1, x2, y2)
        for k, (i, _) in self.defs.items():
            if k == key:
                return f"url(#{i})"
        gid = "g%d" % (len(self.defs) + 1)
        self.defs[key] = (
            gid,
            f'<linearGradient id="{gid}" x1="{_pc(x1)}" y1="{_pc(y1)}" x2="{_pc(x2)}" y2="{_pc(y2)}">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>',
        )
        return f"url(#{gid})"

    def rgrad(self, inner, outer, inner_opacity=1.0, outer_opacity=1.0, cx=0.5, cy=0.5, r=0.5):
        key = ("r", inner, outer, inner_opacity, outer_opacity, cx, cy, r)
        for k, (i, _) in self.defs.items():
            if k == key:
                return f"url(#{i})"
        gid = "g%d" % (len(self.defs) + 1)
        self.defs[key] = (
            gid,
            f'<radialGradient id="{gid}" cx="{_pc(cx)}" cy="{_pc(cy)}" r="{_pc(r)}">'
            f'<stop offset="0" stop-color="{inner}" stop-opacity="{inner_opacity}"/>'
            f'<stop offset="1" stop-color="{outer}" stop-opacity="{outer_opacity}"/></radialGradient>',
        )
        return f"url(#{gid})"

    def fade(self, color, x1, y1, x2, y2, opacity=1.0):
        """A colour fading from `opacity` at (x1, y1) to clear at (x2, y2), box fractions."""
        key = ("f", color, x1, y1, x2, y2, opacity)
        for k, (i, _) in self.defs.items():
            if k == key:
                return f"url(#{i})"
        gid = "g%d" % (len(self.defs) + 1)
        self.defs[key] = (
            gid,
            f'<linearGradient id="{gid}" x1="{_pc(x1)}" y1="{_pc(y1)}" x2="{_pc(x2)}" y2="{_pc(y2)}">'
            f'<stop offset="0" stop-color="{color}" stop-opacity="{opacity}"/>'
            f'<stop offset="1" stop-color="{color}" stop-opacity="0"/></linearGradient>',
        )
        return f"url(#{gid})"

    def shade(self, mat):
        """The soft top-light fill of a material."""
        return self.vgrad(light(mat), base(mat))

    # --- shapes ----------------------------------------------------------------------------------
    def add(self, tag, **kw):
        self.body.append(f"<{tag} {_attrs(kw)}/>")

    def rect(self, x, y, w, h, r=0, **kw):
        self.add("rect", x=x, y=y, width=w, height=h, rx=r if r else None, ry=r if r else None, **kw)

    def circle(self, cx, cy, r, **kw):
        self.add("circle", cx=cx, cy=cy, r=r, **kw)

    def ellipse(self, cx, cy, rx, ry, **kw):
        self.add("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, **kw)

    def path(self, d, **kw):
        self.add("path", d=d, **kw)

    def poly(self, pts, **kw):
        self.add("polygon", points=" ".join(f"{_num(float(x))},{_num(float(y))}" for x, y in pts), **kw)

    def line(self, x1, y1, x2, y2, **kw):
        self.add("line", x1=x1, y1=y1, x2=x2, y2=y2, **kw)

    def group(self, transform, fn):
        self.body.append(f'<g transform="{transform}">')
        fn()
        self.body.append("</g>")

    def embed(self, other, transform, tag):
        """Draws another picture inside this one under `transform`; its gradients get ids of their own."""
        import re

        def rename(t):
            return re.sub(r'(id="|url\(#)([A-Za-z0-9]+)', lambda m: f"{m.group(1)}{tag}{m.group(2)}", t)

        for k, (gid, d) in other.defs.items():
            self.defs[(tag,) + k] = (tag + gid, rename(d))
        self.body.append(f'<g transform="{transform}">')
        self.body.extend(rename(b) for b in other.body)
        self.body.append("</g>")

    def text(self):
        defs = "".join(v for _, v in self.defs.values())
        return (
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
            f'viewBox="0 0 {self.w} {self.h}">'
            + (f"<defs>{defs}</defs>" if defs else "")
            + "".join(self.body)
            + "</svg>\n"
        )

    # --- the style's building blocks ------------------------------------------------------------
    def block(self, x, y, w, h, r, mat, shadow=3, highlight=True, fill=None):
        """A soft-shaded rounded body: drop shadow, top-lit fill, 2 px outline, faint top highlight."""
        if shadow:
            self.rect(x, y + shadow, w, h, r, fill=dark("ink"), opacity=SHADOW_OPACITY)
        self.rect(x, y, w, h, r, fill=fill or self.shade(mat), stroke=dark(mat), stroke_width=OUTLINE)
        if highlight and h > 12 and w > 12:
            inset = OUTLINE + 2
            hh = max(3, min(h * 0.28, 18))
            self.rect(x + inset, y + inset, w - 2 * inset, hh, max(0, r - inset),
                      fill="#ffffff", opacity=HIGHLIGHT_OPACITY)

    def disc(self, cx, cy, r, mat, shadow=2, highlight=True):
        if shadow:
            self.circle(cx, cy + shadow, r, fill=dark("ink"), opacity=SHADOW_OPACITY)
        self.circle(cx, cy, r, fill=self.shade(mat), stroke=dark(mat), stroke_width=OUTLINE)
        if highlight and r > 5:
            self.ellipse(cx - r * 0.25, cy - r * 0.4, r * 0.5, r * 0.28, fill="#ffffff",
                         opacity=HIGHLIGHT_OPACITY + 0.06)

    def shape(self, d, mat, shadow=2, fill=None):
        """Any path in the style: shadow, top-lit fill, outline."""
        if shadow:
            self.group(f"translate(0 {shadow})",
                       lambda: self.path(d, fill=dark("ink"), opacity=SHADOW_OPACITY))
        self.path(d, fill=fill or self.shade(mat), stroke=dark(mat), stroke_width=OUTLINE,
                  stroke_linejoin="round")

    def glow(self, cx, cy, r, color, opacity=0.55):
        """A soft light pool (lamp light, magic)."""
        self.circle(cx, cy, r, fill=self.rgrad(color, color, opacity, 0.0))


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def gear_path(cx, cy, r_out, r_in, teeth=8):
    pts = []
    step = 360 / teeth
    for i in range(teeth):
        a0 = i * step
        for da, r in ((-step * 0.22, r_out), (step * 0.22, r_out), (step * 0.3, r_in), (step * 0.7, r_in)):
            a = math.radians(a0 + da)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M" + " L".join(f"{x:.2f},{y:.2f}" for x, y in pts) + " Z"


def write(root, rel, svg, border=None, ppu=None, pivot=None, written=None):
    """Writes rel (a path below root, '.svg') and its sidecar when any sprite setting is given."""
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(svg.text())
    meta = {}
    if border:
        meta["border"] = list(border)
    if ppu:
        meta["pixelsPerUnit"] = round(ppu, 3)
    if pivot:
        meta["pivot"] = list(pivot)
    side = path[: -len(".svg")] + ".sprite.json"
    if meta:
        with open(side, "w", encoding="utf-8") as f:
            json.dump(meta, f)
            f.write("\n")
    elif os.path.exists(side):
        os.remove(side)
    if written is not None:
        written.append(path)
    return path
