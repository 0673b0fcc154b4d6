#!/usr/bin/env python3
"""Writes the two warriors-mode sessions played from the menu through the real windows:
warriors_win.script, a careful builder who takes double income by video and builds and upgrades towers
by taps at the times the purse allows until the hundredth turn wins; warriors_loss.script, a player who
builds nothing and loses the bed. Both claim on the game-over screen and return to the menu.

The build times come from a plain model of the purse (the sheets' costs and incomes), with a margin; a
tap on a row that is still too dear finds its buy button hidden and does nothing, so a slip in the model
only delays a build. Run it again after changing the building sheet or the warriors map:

    python3 tests/match/make_warriors_scripts.py          (--check: fail when a script differs)
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
LIST = "Canvas/GameUI/Popups/BuildingListPopup/BG"
POPUPS = "Canvas/GameUI/Popups"
RIGHT = "Canvas/GameUI/Right"
POWER = "Canvas/WarriorsUI/SkillList"
OFFER = "Canvas/WarriorsPopups/WarriorsSkillPopup"
ROWS = {r["id"]: r for r in json.load(open(os.path.join(ROOT, "assets", "tables", "Data_BaseBuild_Sheet.json")))}
TURRET, GENERATOR, MINE = 3001, 4001, 5001
ROW_OF = {TURRET: 0, GENERATOR: 1, MINE: 2}  # rows of an empty spot's list
# The hundredth turn is sent 99 turns of 15 s after the hunt begins, 30 s into the match.
LAST_TURN = 30 + 99 * 15
AD_FRAMES = 330  # the stand-in's rewarded video runs 5 real seconds

MENU = [
    "# From a record that has passed five stages (the warriors card is open): the menu's warriors card,",
    "# the skin trial declined, the matchmaking, then WarriorsMap; the mode lays the farmer down.",
    "wait 40",
    "tapif Canvas/LuckyWheelPopup/BGImage/CloseBtn",
    "wait 10",
    "tapif Canvas/DailyLoginPopup/BG/CloseBtn",
    "wait 10",
    "expect inactive Canvas/MainUI/MenuUI/Cards/WMode/WModeLock",
    "tap Canvas/MainUI/MenuUI/Cards/WMode/EnterButton",
    "wait 10",
    "waitsec 2",
    "tap Canvas/SkinTryPopup/BGImage/CancelBtn",
    "wait 5",
    "tap Canvas/MatchUI/Panel/SinglePlayer/Ready",
    "waitsec 5",
    'until "PlayerInBed" 20',
    'expect log "进入场景 WarriorsMap"',
]


class Session:
    def __init__(self, lines):
        self.out = list(lines)
        self.now = self.t = 0.6  # in bed
        self.gold, self.power = 20.0, 0.0
        self.spots = {"Bed": 1001, "Door": 2001}

    def w(self, line):
        self.out.append(line)

    def at(self, t):
        if t > self.now:
            self.w(f"waitsec {t - self.now:.2f}")
            self.now = t

    def clear(self):
        """Closes what may have opened over the match: a reward, the gift offer, the door revival (taken
        by video while it is offered, declined after)."""
        self.w(f"tapif {POPUPS}/GetItemPopup/Panel/CloseBtn")
        self.w(f"tapif {POPUPS}/FloatGiftPopup/BG/CancelBtn")
        self.w(f"tapif {POPUPS}/DoorRebornPopup/BG/VideoBtn")
        self.w("wait 3")
        self.w(f"tapif {POPUPS}/DoorRebornPopup/BG/CancelBtn")

    def tap_spot(self, spot, row):
        path = spot if spot in ("Bed", "Door") else "Floors/" + spot
        self.w(f"tap Rooms/Room1/{path}")
        self.w("wait 5")
        self.w(f"tapif {LIST}/Scroll/Viewport/Content/Row{row}/CanBuy")
        self.w("wait 5")
        self.w(f"tapif {LIST}/CloseBtn")
        self.w("wait 3")
        self.clear()

    def income(self):
        return (sum(ROWS[i]["addGold"] for i in self.spots.values()),
                sum(ROWS[i]["addPower"] for i in self.spots.values()))

    def buy(self, spot, first=None):
        """The next level on `spot` (or `first` on an empty one), once the model's purse holds its price."""
        nid = self.spots[spot] + 1 if spot in self.spots else first
        if nid not in ROWS:
            return
        cost_g, cost_p = ROWS[nid]["costGold"], ROWS[nid]["costPower"]
        g, p = self.income()
        while self.gold < cost_g or self.power < cost_p:
            self.t += 0.5
            self.gold += g * 0.5
            self.power += p * 0.5
        self.t += 1.5
        self.gold += g * 1.5
        self.power += p * 1.5
        self.at(self.t)
        self.tap_spot(spot, 0 if spot in self.spots else ROW_OF[first])
        self.gold -= cost_g
        self.power -= cost_p
        self.spots[spot] = nid
        self.t += 0.4

    def tap(self, path, frames=3):
        self.w(f"tap {path}")
        self.w(f"wait {frames}")


def claim(coins):
    """The plain claim on the game-over screen, then the prize grid it opens (its free tiles turned until
    it offers to close), which takes the player to the menu with the coins."""
    grid = f"{POPUPS}/MysteryPopup"
    lines = [f"expect text {POPUPS}/GameOverPopup/OverUI/NormalReward/Num \"{coins}\"",
             f"tap {POPUPS}/GameOverPopup/OverUI/ClaimBtn", "wait 5",
             "waitsec 2", f"expect active {grid}", f"tap {grid}/BG/Layout/Tile1", "wait 5",
             f"tapif {grid}/BG/CloseBtn"]
    for tile in (5, 9):
        lines += ["wait 5", f"tapif {grid}/BG/Layout/Tile{tile}", "wait 5", f"tapif {grid}/BG/CloseBtn"]
    return lines + ['until "MainMenuUI" 30', "wait 30", "expect active Canvas/MainUI/MenuUI"]


def win():
    s = Session(["# Generated by make_warriors_scripts.py: warriors mode won by taps (seed 3)."] + MENU)
    # The display's speed offer: the match runs at x3.
    s.tap(f"{RIGHT}/TimeSpeed", 5)
    s.tap(f"{POPUPS}/PaymentTimeSpeedPopup/BG/TakeBtn", 5)
    s.tap(f"{RIGHT}/TimeSpeed")
    s.tap(f"{RIGHT}/TimeSpeed")
    s.w(f"expect active {RIGHT}/TimeSpeed/Faces/scale3")
    # Double income, taken by video: the offer pauses the match while the video runs.
    s.tap(f"{POWER}/Power0", 5)
    s.w(f"expect active {OFFER}/BG/View0")
    s.tap(f"{OFFER}/BG/TakeBtn", AD_FRAMES)
    s.w(f"expect inactive {OFFER}")
    s.w("expect active Canvas/WarriorsUI/DoubleState")
    s.w(f"expect active {POWER}/Power0/VideoBar")
    opening = [("Bed",), ("Floor2", TURRET), ("Floor3", TURRET), ("Floor13", GENERATOR), ("Bed",),
               ("Floor1", TURRET), ("Door",), ("Floor14", MINE), ("Floor4", TURRET), ("Door",),
               ("Floor15", MINE), ("Floor13",), ("Bed",), ("Floor5", TURRET), ("Floor14",),
               ("Floor16", GENERATOR), ("Floor2",), ("Floor3",), ("Floor15",), ("Door",), ("Floor1",),
               ("Floor4",), ("Floor5",), ("Bed",), ("Floor13",), ("Floor16",), ("Floor14",), ("Floor15",),
               ("Floor2",), ("Floor3",), ("Door",), ("Floor17", GENERATOR), ("Floor18", GENERATOR),
               ("Floor17",), ("Floor18",), ("Floor12", GENERATOR), ("Floor12",)]
    for step in opening:
        s.buy(*step)
    s.w('expect log "Build Floor5 3001"')
    ring = ["Bed", "Floor14", "Door", "Floor13", "Floor15", "Floor2", "Floor3", "Floor16", "Door", "Floor14",
            "Floor1", "Floor4", "Floor5", "Floor17", "Floor15", "Floor18"]
    k = 0
    while s.t < LAST_TURN - 60:
        s.buy(ring[k % len(ring)])
        k += 1
    s.w('until "GameOver win" 900')
    s.w('expect log "WarriorsWave 100 count"')
    s.w(f"expect active {POPUPS}/GameOverPopup/Win")
    # The first win's coins and the prize grid's (seed 3), and the turns held.
    return s.out + claim(3000) + ["expect record Coin 3030", "expect record PassLevel 101",
                                  "expect record isWarriorsModeFirstClear false", "quit"]


def loss():
    out = ["# Generated by make_warriors_scripts.py: warriors mode lost with nothing built (seed 3)."] + MENU
    # The door falls, its revival is declined; then the bed falls and the revival on the game-over
    # screen is declined too.
    out += ['until "Destroyed Door" 600', "waitsec 2",
            f"tap {POPUPS}/DoorRebornPopup/BG/CancelBtn", "wait 5",
            'until "GameOver lose" 600', "waitsec 2", f"expect active {POPUPS}/GameOverPopup/Lose",
            f"tap {POPUPS}/GameOverPopup/RebornUI/CancelButton", "wait 5"]
    # The loss's coins and the prize grid's (seed 3), and the turn the bed fell in.
    return out + claim(50) + ["expect record Coin 181", "expect record PassLevel 14",
                              "expect record isWarriorsModeFirstClear true", "quit"]


def main():
    for name, lines in (("warriors_win.script", win()), ("warriors_loss.script", loss())):
        path = os.path.join(HERE, name)
        text = "\n".join(lines) + "\n"
        if "--check" in sys.argv:
            with open(path) as f:
                if f.read() != text:
                    sys.exit(f"{name} differs from what make_warriors_scripts.py writes: change the generator "
                             "and run it again")
        else:
            with open(path, "w") as f:
                f.write(text)


if __name__ == "__main__":
    main()
