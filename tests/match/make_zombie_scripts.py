#!/usr/bin/env python3
"""Writes the two zombie-mode sessions played from a fresh data folder through the real menu: the mode
card, the hunter-skin trial declined, the matchmaking, then on the zombie map the player's hunter walked
by joystick from the den along the halls to the farmers' doors.

zombie_win.script breaks into every farmer's room in turn and kills all six, buying levels and the
first skill in the hunter shop on the way (and using that skill from its slot); zombie_loss.script walks
to the nearest farmer's door and keeps hitting it without ever buying, until the farmers' towers kill
the hunter. Both end on the game-over screen, claim, return to the menu and check the record.

The walk is dead reckoning over the map's layout (tools/maps/make_zombie_maps.py): the hunter runs
RunSpeed x the step time per fixed step of 0.02 s, about 0.0667 units a frame at level speed, and a
push against a shut door stops at the door. The seed fixes the map and which room each farmer takes;
the sessions check both before they walk. Run it again after changing the maps:

    python3 tests/match/make_zombie_scripts.py          (--check: fail when a script differs)
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "maps"))
import make_zombie_maps as Z  # noqa: E402

PER_FRAME = 200 * 0.02 * 0.02 * (1 / 60) / 0.02
SHOP = "Canvas/SkillLevelUpPopup/BG"
SLOTS = "Canvas/GameUI/Bottom/SkillListPanel"
OVER = "Canvas/GameUI/Popups/GameOverPopup"
MYSTERY = "Canvas/GameUI/Popups/MysteryPopup"

# What the seeds give (read from a run's event log: "Rival AI1 <name> -> Room3").
# Rooms by index: Room1 is 0.
WIN = dict(seed=4, make=Z.zombies_abstract_map, rooms={"AI1": 4, "AI2": 6, "AI3": 5, "AI4": 3, "AI5": 0, "AI6": 1})
LOSS = WIN


class Walk:
    def __init__(self, L, lines):
        self.L = L
        self.out = lines
        self.at = L.world(*L.start)[:2]

    def to(self, x, y, push=0.0):
        """Straight moves, first along x then along y, to the world point (x, y); `push` frames more
        against whatever stops the hunter at the end."""
        dx, dy = x - self.at[0], y - self.at[1]
        if abs(dx) > 0.02:
            self.out.append("joystick %d 0 %d" % (1 if dx > 0 else -1, max(1, round(abs(dx) / PER_FRAME))))
        if abs(dy) > 0.02:
            n = max(1, round(abs(dy) / PER_FRAME)) + int(push)
            self.out.append("joystick 0 %d %d" % (1 if dy > 0 else -1, n))
        self.at = [x, y]

    def push(self, cx, cy, sx, sy, extra=150):
        """Runs in direction (sx, sy) until a wall stops the hunter at the cell point (cx, cy), with
        `extra` frames to spare for a stun on the way."""
        w = self.L.world(cx, cy)
        d = abs(w[0] - self.at[0]) + abs(w[1] - self.at[1])
        self.out.append("joystick %d %d %d" % (sx, sy, max(1, round(d / PER_FRAME)) + extra))
        self.at = [w[0], w[1]]

    def cell(self, cx, cy, push=0.0):
        w = self.L.world(cx, cy)
        self.to(w[0], w[1], push)


def header(lines, scene, rooms):
    lines += [
        "wait 40",
        "tapif Canvas/LuckyWheelPopup/BGImage/CloseBtn",
        "wait 10",
        "tapif Canvas/DailyLoginPopup/BG/CloseBtn",
        "wait 10",
        "expect active Canvas/MainUI/MenuUI",
        "expect active Canvas/MainUI/MenuUI/Cards/ZMode",
        "tap Canvas/MainUI/MenuUI/Cards/ZMode/EnterButton",
        "wait 10",
        "expect active Canvas/SkinTryPopup",
        "waitsec 2",
        "tap Canvas/SkinTryPopup/BGImage/CancelBtn",
        "wait 5",
        "expect active Canvas/MatchUI",
        "tap Canvas/MatchUI/Panel/MultiPlayer/Ready",
        "waitsec 5",
        "until \"进入场景 %s\" 20" % scene,
        "wait 60",
        "expect active GameManager",
        "expect active Canvas/GameUI/Bottom/SkillListPanel/LevelUp",
    ]
    for ai, room in sorted(rooms.items()):
        lines.append("expect log \"%s\"" % ("-> Room%d" % (room + 1)))
    lines += ["until \"GameCondition Hunter\" 20", "wait 2"]


def door_side(L, r):
    """The hall cell in front of the door and the step (0, +1) or (0, -1) from it through the door."""
    dx, dy = r["door"]
    x0, y0, x1, y1 = r["rect"]
    step = 1 if dy < y0 else -1
    return (dx, dy - step), step


def break_in(walk, L, k, ai, hall_y, skill=False, last=False):
    r = L.rooms[k]
    (fx, fy), step = door_side(L, r)
    dx, dy = r["door"]
    bx, by = r["bed"]
    walk.cell(fx, hall_y)
    # Up or down to the door, pushing on until it stops the hunter.
    walk.cell(fx, dy - 0.25 * step, push=20)
    walk.at = list(L.world(dx, dy - 0.75 * step)[:2])
    # The shop stays open while the hunter hits: a level whenever the purse allows.
    buy_while(walk.out, 12, skill)
    walk.out.append("until \"PlayerHunterHit Room%d/Door killed\" 240" % (k + 1))
    # Through the doorway to the room's far wall (a stun on the way only shortens the push), then back
    # to beside the bed: a bed in the door's column stands by the far wall, another in a far corner,
    # reached by a push along the far wall.
    x0, y0, x1, y1 = r["rect"]
    far = y1 + 1 if step > 0 else y0 - 1
    stop = 0.5 + 0.22 / Z.M.CELL  # a wall cell's centre to the hunter's at the wall, in cells
    walk.push(dx, far - step * stop, 0, step)
    if bx == dx:
        walk.cell(bx, by - 0.35 * step)
    else:
        side = 1 if bx > dx else -1
        wall = x1 + 1 if side > 0 else x0 - 1
        walk.push(wall - side * stop, far - step * stop, side, 0)
    if not last:
        buy_while(walk.out, 4, False)
    walk.out.append("until \"%s AIDead\" 240" % ai)
    walk.cell(dx, by)
    walk.cell(dx, hall_y)


def buy_while(lines, taps, skill):
    """Opens the shop, presses the level-up card every three seconds (a press short of gold asks for a
    video, which the test's stand-in ads close early), once the skill card, and closes the shop."""
    lines += ["tap %s/LevelUp" % SLOTS, "wait 3", "expect active Canvas/SkillLevelUpPopup"]
    for n in range(taps):
        # Saving up for the skill: its card only, until it is bought (then it is gone from the shop).
        card = "Card1" if skill else "Card0"
        lines += ["tapif %s/Layout/%s/CanBuy" % (SHOP, card), "waitsec 3"]
    if skill:
        lines += ["expect log \"HunterShop skill\""]
    lines += ["tap %s/CloseBtn" % SHOP, "wait 3", "expect inactive Canvas/SkillLevelUpPopup"]
    if skill:
        lines += ["tap %s/Slot0" % SLOTS, "wait 5", "expect log \"HunterSkill 7502\""]


def shop(lines, levels, skill=False):
    lines += ["tap %s/LevelUp" % SLOTS, "wait 5", "expect active Canvas/SkillLevelUpPopup"]
    for _ in range(levels):
        lines += ["tap %s/Layout/Card0/CanBuy" % SHOP, "wait 5"]
    if skill:
        lines += ["tap %s/Layout/Card1/CanBuy" % SHOP, "wait 5", "expect log \"HunterShop skill\""]
    lines += ["tap %s/CloseBtn" % SHOP, "wait 5", "expect inactive Canvas/SkillLevelUpPopup"]


def ending(lines, win):
    lines += [
        "until \"GameOver %s\" 10" % ("win" if win else "lose"),
        "wait 30",
        "expect active %s" % OVER,
        "expect active %s/%s" % (OVER, "Win" if win else "Lose"),
    ]
    if win:
        lines.append("expect text %s/OverUI/NormalReward/Num \"10000\"" % OVER)
    else:
        # The loss first offers a revival; it is declined once its cancel control shows.
        lines += ["expect active %s/RebornUI" % OVER, "waitsec 5", "tap %s/RebornUI/CancelButton" % OVER, "wait 5",
                  "expect active %s/OverUI" % OVER,
                  # Under a minute of play at level 1: one coin.
                  "expect text %s/OverUI/NormalReward/Num \"1\"" % OVER]
    lines += [
        "tap %s/OverUI/ClaimBtn" % OVER,
        "wait 5",
        # The claim opens the prize grid: turn tiles until it offers to close (the free ones, 1 to 3).
        "waitsec 2",
        "expect active %s" % MYSTERY,
    ]
    for tile in (1, 5, 9):
        lines += ["tapif %s/BG/Layout/Tile%d" % (MYSTERY, tile), "wait 5", "tapif %s/BG/CloseBtn" % MYSTERY, "wait 5"]
    lines += [
        "until \"MainMenuUI\" 30",
        "wait 60",
        "expect active Canvas/MainUI/MenuUI",
        "expect record modeUnlockData/isZombineModeFirstPlayed true",
        "expect record isZombieModeFirstClear %s" % ("false" if win else "true"),
        # The first win's coins or the loss's (its minutes and levels), and the prize grid's (seed 4).
        "expect record Coin %d" % (10170 if win else 168),
        "quit",
    ]


def win_script():
    L, _ = WIN["make"]()
    lines = ["# Written by tests/match/make_zombie_scripts.py: a zombie-mode win (seed %d)." % WIN["seed"]]
    header(lines, L.name, WIN["rooms"])
    walk = Walk(L, lines)
    hall_y = 8 + L.m
    den_x = L.start[0]
    walk.cell(den_x, hall_y)
    order = sorted(WIN["rooms"].items(), key=lambda kv: -L.rooms[kv[1]]["door"][0])
    for n, (ai, k) in enumerate(order):
        break_in(walk, L, k, ai, hall_y, skill=n == 2, last=n == len(order) - 1)
    ending(lines, True)
    return lines


def loss_script():
    L, _ = LOSS["make"]()
    lines = ["# Written by tests/match/make_zombie_scripts.py: a zombie-mode loss (seed %d)." % LOSS["seed"]]
    header(lines, L.name, LOSS["rooms"])
    walk = Walk(L, lines)
    hall_y = 8 + L.m
    walk.cell(L.start[0], hall_y)
    ai, k = max(LOSS["rooms"].items(), key=lambda kv: L.rooms[kv[1]]["door"][0])
    r = L.rooms[k]
    (fx, fy), step = door_side(L, r)
    walk.cell(fx, hall_y)
    walk.cell(fx, r["door"][1] - 0.25 * step, push=20)
    lines.append("# It never buys: the towers behind the door kill it.")
    lines.append("until \"PlayerHunterDead\" 600")
    ending(lines, False)
    return lines


def main():
    check = "--check" in sys.argv
    bad = False
    for name, lines in (("zombie_win.script", win_script()), ("zombie_loss.script", loss_script())):
        text = "\n".join(lines) + "\n"
        path = os.path.join(HERE, name)
        if check:
            if not os.path.exists(path) or open(path).read() != text:
                print("%s differs from what make_zombie_scripts.py writes" % name)
                bad = True
        else:
            with open(path, "w") as f:
                f.write(text)
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
