"""Icons of skills (assets/sprites/Skill/), talents (assets/sprites/TalentIcon/), the common reward icons
(assets/sprites/common/) and the daily login rewards (assets/sprites/DailyLogin/).

An icon is a rounded tile in its family's colour (economy gold, defence blue, attack red, control ice,
movement green, hunter skills dark red) holding one big glyph, sometimes a small second glyph in the
lower right, and the tier of a ranked talent as I, II, III bars in the upper left.
"""
import characters
import ui_kit
from glyphs import G, g_coins
from style import Svg, base, dark, light, write

SIZE = 128


FAMILY = {"eco": "gold", "def": "blue", "atk": "red", "ctl": "ice", "move": "green", "hunt": "brick",
          "arc": "violet"}


def icon(family, main, extra=None, tier=0, main_args=None):
    s = Svg(SIZE, SIZE)
    mat = FAMILY[family]
    s.rect(4, 8, 120, 116, 24, fill=dark("ink"), opacity=0.35)
    s.rect(4, 4, 120, 116, 24, fill=s.vgrad(light(mat), dark(mat)) if family != "hunt" else
           s.vgrad(base("brick"), dark("ink")), stroke=dark(mat), stroke_width=2)
    s.rect(10, 9, 108, 54, 18, fill="#ffffff", opacity=0.14)
    G[main](s, 62, 60, 38, **(main_args or {}))
    if extra:
        s.circle(96, 96, 22, fill=dark("ink"), opacity=0.55)
        G[extra](s, 96, 96, 16)
    for i in range(tier):
        s.rect(14 + i * 10, 14, 7, 20, 2, fill=light("white"), stroke=dark("ink"), stroke_width=2)
    return s


SKILLS = {
    7001: ("eco", "tag", "coin"), 7002: ("def", "wrench", "clock"), 7003: ("ctl", "arrow", "snow"),
    7004: ("eco", "bed", "coin"), 7005: ("def", "door", "plus"), 7006: ("arc", "arrow", "swirl"),
    7007: ("eco", "coin", "plus"), 7008: ("def", "shield", "door"), 7009: ("ctl", "snow", "arrow"),
    7010: ("eco", "bolt", "plus"), 7011: ("def", "hammer", "cross"), 7012: ("arc", "skull", "down"),
    7013: ("eco", "bed", "up"), 7014: ("eco", "coins", "star"), 7015: ("atk", "arrow", "flame"),
    7016: ("eco", "hammer", "tag"), 7017: ("eco", "gear", "bolt"), 7018: ("arc", "arrow", "skull"),
    7091: ("arc", "star", "arrow"), 7501: ("hunt", "fist", None), 7502: ("hunt", "heart", "plus"),
    7503: ("hunt", "fog", None), 7504: ("hunt", "shield", "skull"), 7505: ("hunt", "speed", "swirl"),
    7506: ("hunt", "flame", "skull"), 7507: ("hunt", "wave", None), 7508: ("hunt", "boot", "speed"),
    7509: ("hunt", "drop", None), 7510: ("hunt", "fireball", None), 7699: ("def", "shield", None),
    7701: ("eco", "bed", "star"), 7702: ("move", "boot", "speed"), 7703: ("ctl", "clock", "snow"),
    7704: ("atk", "turret", "star"), 7705: ("eco", "bulb", None), 7706: ("atk", "crosshair", None, 1),
    7707: ("atk", "crosshair", None, 2), 7708: ("move", "ghost", "boot"), 7709: ("eco", "star", "coin"),
}
SKILL_EXTRA = {"skill_repair": ("def", "wrench", "hammer")}

TALENTS = {
    8001: ("eco", "bed", "coin", 1), 8002: ("atk", "arrow", None, 1), 8003: ("def", "blueprint", None),
    8004: ("def", "door", None, 1), 8005: ("eco", "coins", None, 1), 8006: ("eco", "bolt", None, 1),
    8007: ("eco", "tag", None, 1), 8008: ("atk", "turret", "plus", 1), 8009: ("def", "shield", "clock"),
    8010: ("atk", "speed", "arrow", 1), 8011: ("atk", "arrow", None, 2), 8012: ("arc", "swirl", "star"),
    8013: ("atk", "skull", "crosshair"), 8014: ("eco", "bed", "bolt"), 8015: ("def", "door", None, 2),
    8016: ("move", "thorns", None), 8017: ("eco", "coins", None, 2), 8018: ("move", "boot", None),
    8019: ("eco", "wrench", "coin"), 8020: ("eco", "tag", None, 2), 8021: ("atk", "turret", "plus", 2),
    8022: ("arc", "snare", "star"), 8023: ("atk", "speed", "arrow", 2), 8024: ("eco", "bolt", None, 2),
    8025: ("atk", "door", "flame"), 8026: ("atk", "spikes", None), 8027: ("atk", "arrow", None, 3),
    8028: ("ctl", "snow", "clock"), 8029: ("def", "door", None, 3), 8030: ("eco", "chest", None),
    8031: ("atk", "gear", "speed"), 8032: ("move", "drop", "skull"), 8033: ("atk", "turret", "plus", 3),
    8901: ("def", "door", "crown"), 8906: ("eco", "bed", "crown"), 8903: ("eco", "chest", "star"),
    8037: ("atk", "crosshair", "star"),
}


def make_icon(spec):
    family, main, extra, *rest = spec
    return icon(family, main, extra, rest[0] if rest else 0)


def gems():
    s = Svg(SIZE, SIZE)
    g_coins(s, 64, 70, 46)
    return s


def video_cash():
    """Video vouchers: two tickets, the front one with a play mark."""
    s = Svg(SIZE, SIZE)
    d = "M12,36 L116,36 L116,54 A10,10 0 0 0 116,74 L116,92 L12,92 L12,74 A10,10 0 0 0 12,54 Z"
    s.group("rotate(-12 64 64) translate(4 -10)", lambda: s.shape(d, "orange"))
    s.shape(d, "violet")
    s.path("M40,40 L40,88", stroke=dark("violet"), stroke_width=2, stroke_dasharray="4 4")
    s.poly([(58, 48), (58, 80), (84, 64)], fill=light("white"), stroke=dark("violet"), stroke_width=2)
    return s


def small(svg, size=64):
    """A 128 px drawing at `size` px (the video buttons show their icon at its own size)."""
    out = Svg(size, size)
    out.embed(svg, f"scale({size / SIZE})", "s")
    return out


def portrait(name):
    row_look = {**characters.FARMERS, **characters.HUNTERS}[name]
    return characters.avatar(row_look, name in characters.FARMERS)


def make(root, written):
    for sid, spec in SKILLS.items():
        write(root, f"sprites/Skill/skill{sid}.svg", make_icon(spec), written=written)
    for name, spec in SKILL_EXTRA.items():
        write(root, f"sprites/Skill/{name}.svg", make_icon(spec), written=written)
    for tid, spec in TALENTS.items():
        write(root, f"sprites/TalentIcon/talent_{tid}.svg", make_icon(spec), written=written)
    write(root, "sprites/common/gems_2.svg", gems(), written=written)
    write(root, "sprites/common/icon_videoCash.svg", small(video_cash()), written=written)
    write(root, "sprites/common/video_img_1.svg", ui_kit.icon_video(), written=written)
    write(root, "sprites/DailyLogin/gem.svg", gems(), written=written)
    write(root, "sprites/DailyLogin/AD_Rolls.svg", video_cash(), written=written)
    write(root, "sprites/DailyLogin/zombie_6.svg", portrait("Hunter06"), written=written)
    write(root, "sprites/DailyLogin/player_5.svg", portrait("Farmer05"), written=written)
