#!/usr/bin/env python3
"""Writes the multi-level stage sessions played from the menu through the real windows, each to its
result, its claim on the game-over screen and back to the menu, where the saved record is checked:

- stage_one_lost.script: the guided first stage from a fresh data folder (seed 10), nothing built; the
  guide lays the farmer down in the room it keeps free, a hunter breaks the door and the bed, and the
  record keeps the guide pending for the next try;
- later_stage_won.script and later_stage_lost.script: stage 9, the first of the second chapter (its
  MultiMap2 and its small zombies), chosen on the stage list's Hard tab from a record that has passed
  the first chapter. The farmer walks into room 1 and lies down; the loss builds nothing, the win builds
  and upgrades the bed, the door and turrets by the door as the purse allows.

A tap on a row that is still too dear finds its buy button hidden and does nothing, so a slip in the
build times only delays a build. Run it again after changing the building sheet, the stage sheet or
the maps:

    python3 tests/match/make_stage_scripts.py          (--check: fail when a script differs)
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
POPUPS = "Canvas/GameUI/Popups"
LIST = POPUPS + "/BuildingListPopup/BG"
LEVELS = "Canvas/MultiLevelPopup/BG"
GRID = POPUPS + "/MysteryPopup"
SLOTS = "Canvas/GameUI/Bottom/SkillListPanel"

MENU = [
    "wait 40",
    "# The day's wheel and login windows, if the start-up queue opened them, closed unclaimed.",
    "tapif Canvas/LuckyWheelPopup/BGImage/CloseBtn",
    "wait 10",
    "tapif Canvas/DailyLoginPopup/BG/CloseBtn",
    "wait 10",
    "expect active Canvas/MainUI/MenuUI",
]


def enter_stage(tab, scene):
    """The stages card, the first stage of the list on `tab` (none: the list as it opens), the skin
    trial declined when it is offered, the matchmaking, then the stage's scene."""
    lines = ["tap Canvas/MainUI/MenuUI/Cards/MMode/EnterButton", "wait 10", "expect active Canvas/MultiLevelPopup"]
    if tab:
        lines += [f"tap {LEVELS}/Tabs/{tab}", "wait 30"]
    return lines + [f"tap {LEVELS}/Scroll/Viewport/Content/Levels/LevelUnit/BG", "wait 5",
                    "expect inactive Canvas/MultiLevelPopup", "waitsec 2",
                    "tapif Canvas/SkinTryPopup/BGImage/CancelBtn", "wait 5",
                    "tap Canvas/MatchUI/Panel/MultiPlayer/Ready", "waitsec 5",
                    f'until "进入场景 {scene}" 20', "wait 120", "expect active GameManager"]


def keep_clear():
    """Closes what pauses the match on its own: a reward, the gift offer, a fallen rival's heritage and
    the door revival (declined)."""
    return [f"tapif {POPUPS}/GetItemPopup/Panel/CloseBtn", f"tapif {POPUPS}/FloatGiftPopup/BG/CancelBtn",
            f"tapif {POPUPS}/HelpmePopup/BG/NoBtn", f"tapif {POPUPS}/DoorRebornPopup/BG/CancelBtn"]


def hold(seconds):
    lines = []
    for _ in range(0, seconds, 10):
        lines += ["waitsec 10"] + keep_clear()
    return lines


def claim(won, coins):
    """The plain claim on the game-over screen, then the prize grid it opens (its free tiles turned until
    it offers to close), which takes the player to the menu."""
    lines = [f'until "GameOver {"win" if won else "lose"}" 60', "waitsec 2",
             f"expect active {POPUPS}/GameOverPopup/{'Win' if won else 'Lose'}",
             f"expect text {POPUPS}/GameOverPopup/OverUI/NormalReward/Num \"{coins}\"",
             f"tap {POPUPS}/GameOverPopup/OverUI/ClaimBtn", "wait 5", "waitsec 2",
             f"expect active {GRID}", f"tap {GRID}/BG/Layout/Tile1", "wait 5", f"tapif {GRID}/BG/CloseBtn"]
    for tile in (5, 9):
        lines += ["wait 5", f"tapif {GRID}/BG/Layout/Tile{tile}", "wait 5", f"tapif {GRID}/BG/CloseBtn"]
    return lines + ['until "MainMenuUI" 30', "wait 60", "expect active Canvas/MainUI/MenuUI"]


def build(spot, row=0):
    """A tap on a spot of room 1 and on a row of its build list (an empty floor: 0 turret; a built
    spot: 0 its next level), then the list closed if the buy left it open."""
    path = spot if spot in ("Bed", "Door") else "Floors/" + spot
    return [f"tap Rooms/Room1/{path}", "wait 5",
            f"tapif {LIST}/Scroll/Viewport/Content/Row{row}/CanBuy", "wait 5",
            f"tapif {LIST}/CloseBtn", "wait 3"] + keep_clear()


def stage_one_lost():
    out = ["# Written by tests/match/make_stage_scripts.py: the guided first stage lost (seed 10).",
           "# From a fresh data folder: the stages card, stage 1, the skin trial declined, the matchmaking;",
           "# the farmer never walks: the first wave's guide lays it down in room 8, nothing is built, and",
           "# the hunter breaks the door and then the bed."]
    out += MENU + ['expect text Canvas/MainUI/MenuUI/HighestLevel "Highest stage: 0"']
    out += enter_stage(None, "MultiMap1")
    out += ['until "GuidedToBed Room8" 60', "wait 5", 'expect log "PlayerInBed"',
            f"tap {POPUPS}/SuperBgeinPopup/BG/GiveUpBtn",
            'until "Destroyed Door 2001 in Room8" 240', "waitsec 2",
            f"expect active {POPUPS}/DoorRebornPopup", f"tap {POPUPS}/DoorRebornPopup/BG/CancelBtn",
            'until "Destroyed Bed 1001 in Room8" 60', 'expect log "PlayerDead bed"']
    out += claim(False, 10)
    out += ["# The loss's 10 coins and the grid's prizes; no stage passed, and the guide is pending again",
            "# from its first step, for the next try at stage 1.",
            'expect text Canvas/MainUI/MenuUI/HighestLevel "Highest stage: 0"',
            "expect record Coin 110", "expect record MultiLevelProgress 0", "expect record MultiLevel 9001",
            "expect record IsDoGameGuide 1", "expect record NowGuideIdx 0",  "quit"]
    return out


LATER = ["# From a record that has passed the eight stages of the first chapter, its guide done: the stages",
         "# card, the Hard tab, its first stage (stage 9, on MultiMap2), the matchmaking; the farmer walks",
         "# up the hall, left into room 1 and up to its bed, and declines the start offer."]
WALK = ["joystick 0 1 80", "joystick -1 0 200", "joystick 0 1 30", "wait 10",
        'expect log "PlayerIn Room1"', 'expect log "PlayerInBed gold 20 power 0"',
        f"tap {POPUPS}/SuperBgeinPopup/BG/GiveUpBtn", "wait 5"]


def later_stage_lost():
    out = ["# Written by tests/match/make_stage_scripts.py: stage 9 lost with nothing built (seed 9)."]
    out += LATER + MENU + enter_stage("DifficultButton", "MultiMap2") + WALK
    out += ["# The small zombies' first wave comes and the hunters break the door and the bed."]
    out += hold(130) + ['until "Destroyed Door 2001 in Room1" 120', "waitsec 2",
                        f"expect active {POPUPS}/DoorRebornPopup", f"tap {POPUPS}/DoorRebornPopup/BG/CancelBtn",
                        'until "Destroyed Bed 1001 in Room1" 60', 'expect log "wave 1 of 2"',
                        'expect log "PlayerDead bed"']
    out += claim(False, 10)
    out += ["# The loss's 10 coins and the grid's prizes; the frontier stays at stage 9.",
            'expect text Canvas/MainUI/MenuUI/HighestLevel "Highest stage: 8"',
            "expect record Coin 89", "expect record MultiLevelProgress 8", "expect record MultiLevel 9009", "quit"]
    return out


def later_stage_won():
    out = ["# Written by tests/match/make_stage_scripts.py: stage 9 won by building (seed 9)."]
    out += LATER + MENU + enter_stage("DifficultButton", "MultiMap2") + WALK
    out += ["# The view dragged to the room's door side, then by the purse (2 gold a second from the bed,",
            "# 4 and 7 after its upgrades): the bed, turrets on the floors by the door, their upgrades,",
            "# and the door repaired now and then from the skill bar."]
    out += [f"drag Rooms/Room1/Floors/Floor14 -250 0 30", "wait 10"]
    plan = [(10, "Bed"), (10, "Floor12"), (10, "Floor6"), (10, "Floor17"), (10, "Floor11"), (10, "Floor5"),
            (25, "Bed"), (12, "Floor16"), (12, "Floor12"), (12, "Floor6"), (12, "Floor17"), (12, "Floor11"),
            (12, "Floor5"), (12, "Floor16")]
    for k, (wait, spot) in enumerate(plan):
        out += [f"waitsec {wait}"] + keep_clear() + build(spot)
        if k % 3 == 2:
            out += [f"tap {SLOTS}/Slot1", "wait 3"] + keep_clear()
    out += hold(60) + ['until "StageResult m" 200', 'expect log "wave 1 of 2"']
    out += claim(True, 30)
    out += ["# The win's 30 coins and the grid's prizes; stage 9 is passed and the next is the frontier.",
            'expect text Canvas/MainUI/MenuUI/HighestLevel "Highest stage: 9"',
            "expect record Coin 104", "expect record MultiLevelProgress 9", "expect record MultiLevel 9009", "quit"]
    return out


SCRIPTS = {"stage_one_lost.script": stage_one_lost(), "later_stage_won.script": later_stage_won(),
           "later_stage_lost.script": later_stage_lost()}
stale = []
for name, lines in SCRIPTS.items():
    path = os.path.join(HERE, name)
    text = "\n".join(lines) + "\n"
    if "--check" in sys.argv:
        with open(path) as f:
            if f.read() != text:
                stale.append(name)
    else:
        with open(path, "w") as f:
            f.write(text)
if stale:
    sys.exit(", ".join(stale) + " differ from what make_stage_scripts.py writes: change the generator and "
             "run it again")
