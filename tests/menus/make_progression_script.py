#!/usr/bin/env python3
"""Writes progression_from_fresh.script: the progression session from a fresh data folder.

The talent tab's padlock tells the stage that opens it; a zombie-mode win (the match steps of
tests/match/zombie_win.script, taken as they stand, seed 4) pays its coins; back in the menu the talent
reveal leads to the talent tree, where the first talent is bought; keys A and B open and hide the skin
page; the skin page from its tab sells the coin skin "Baker", which is put in use; and the next match,
stage 1 from the menu, has the farmer wearing it and starting with the talent's gold. Run it again after
the zombie-mode sessions change:

    python3 tests/menus/make_progression_script.py          (--check: fail when the script differs)
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ZOMBIE_WIN = os.path.join(ROOT, "tests", "match", "zombie_win.script")
OUT = os.path.join(HERE, "progression_from_fresh.script")

SKINS = "Canvas/MainUI/SkinPopupNew"
TREE = "Canvas/MainUI/TalentPopup/BGImage/Scroll View/Viewport/Content"

START = [
    "wait 40",
    "tapif Canvas/LuckyWheelPopup/BGImage/CloseBtn",
    "wait 10",
    "tapif Canvas/DailyLoginPopup/BG/CloseBtn",
    "wait 10",
    "# No stage passed and no match ended: the talent tab is closed and its padlock tells why.",
    "expect active Canvas/BottomUI/Btns/BtnTalent/Lock",
    "tap Canvas/BottomUI/Btns/BtnTalent/Lock",
    "wait 1",
    'expect log "Function 207 opens after stage 2"',
    'expect text Canvas/TipUI/Image/Msg "Opens after stage 2"',
    "expect record Coin 0",
]


def zombie_win_match():
    """zombie_win.script from the mode card to the menu it returns to, without its opening and its end."""
    with open(ZOMBIE_WIN, encoding="utf-8") as f:
        lines = [line.rstrip("\n") for line in f]
    first = lines.index("tap Canvas/MainUI/MenuUI/Cards/ZMode/EnterButton")
    last = next(i for i, line in enumerate(lines) if line.startswith('until "MainMenuUI"'))
    return ["# The zombie-mode win of tests/match/zombie_win.script."] + lines[first:last + 1]


AFTER = [
    "wait 60",
    "tapif Canvas/LuckyWheelPopup/BGImage/CloseBtn",
    "wait 10",
    "tapif Canvas/DailyLoginPopup/BG/CloseBtn",
    "wait 10",
    "# The won match finished a main-line task: its window comes before the reveal.",
    "tapif Canvas/MainlineTasksPopup/BGImage/bg/btnClose",
    "wait 10",
    "expect record isZombieModeFirstClear false",
    "expect record Coin {coins}",
    'expect text Canvas/Header/Coin/coinNum "{coins}"',
    "# The first ended match earned the talent reveal: its icon leads to the talent tree.",
    "expect active Canvas/UnlockPopup",
    "waitsec 3",
    "tap Canvas/UnlockPopup/BGImage/View",
    "waitsec 1",
    "tap Canvas/UnlockPopup/BGImage/Icon",
    "wait 10",
    "waitsec 1",
    "expect active Canvas/MainUI/TalentPopup",
    f'tap "{TREE}/Talent8001"',
    "wait 5",
    f'tap "{TREE}/DetailPopup/Button"',
    "wait 5",
    'expect log "talent 8001 unlocked"',
    "expect record Talent [8001]",
    "expect record Coin {after_talent}",
    "# The developer's keys: A opens the skin page, B hides it.",
    "tap Canvas/BottomUI/Btns/BtnMenu",
    "wait 10",
    f"expect inactive {SKINS}",
    "key A",
    "wait 5",
    f"expect active {SKINS}",
    "key B",
    "wait 5",
    f"expect inactive {SKINS}",
    "# The skin page from its tab: the coin skin Baker bought and put in use.",
    "tap Canvas/BottomUI/Btns/BtnSkin",
    "wait 20",
    f"expect active {SKINS}",
    f'expect text {SKINS}/SkinShow/BG/BuyOrUse/Text "In use"',
    f"tap {SKINS}/BottomShow/BG/Scroll/Viewport/Content/RoleUnit10003/BG",
    "wait 5",
    f'expect text {SKINS}/SkinShow/BG/Skills/SkinName/Text "Baker"',
    f'expect text {SKINS}/SkinShow/BG/BuyOrUse/Text "Buy"',
    f"tap {SKINS}/SkinShow/BG/BuyOrUse",
    "wait 5",
    'expect log "skin bought 10003"',
    "expect record Coin {after_skin}",
    f"tap {SKINS}/BottomShow/BG/Scroll/Viewport/Content/RoleUnit10003/BG",
    "wait 5",
    f'expect text {SKINS}/SkinShow/BG/BuyOrUse/Text "Use"',
    f"tap {SKINS}/SkinShow/BG/BuyOrUse",
    "wait 5",
    f'expect text {SKINS}/SkinShow/BG/BuyOrUse/Text "In use"',
    "expect record PlayerSkin 10003",
    "expect record SkinData/10003 1",
    "# The next match: stage 1 from the menu, the farmer in Baker's clothes with the talent's gold.",
    "tap Canvas/BottomUI/Btns/BtnMenu",
    "wait 10",
    "tap Canvas/MainUI/MenuUI/Cards/MMode/EnterButton",
    "wait 10",
    "tap Canvas/MultiLevelPopup/BG/Scroll/Viewport/Content/Levels/LevelUnit/BG",
    "waitsec 2",
    "tapif Canvas/SkinTryPopup/BGImage/CancelBtn",
    "wait 5",
    "tap Canvas/MatchUI/Panel/MultiPlayer/Ready",
    "waitsec 5",
    'until "进入场景 MultiMap1" 30',
    "wait 120",
    'expect log "farmer skin 10003"',
    "# The farmer walks to the free Room6, below the hall, and lies down: 20 gold, and 30 more from the talent.",
    'expect log "Rival AI3 Tansy -> Room8"',
    "joystick -1 0 81",
    "joystick 0 -1 200",
    "wait 10",
    'expect log "startGold:30"',
    'expect log "PlayerInBed gold 50 power 0"',
    "expect record PlayerSkin 10003",
    "quit",
]

# What the seed gives: the zombie win's first-win coins (10000) and the prize grid's (50), then the talent (150) and
# the skin (1500) taken off.
COINS = 10050
TALENT, SKIN = 150, 1500


def script():
    head = ["# Written by tests/menus/make_progression_script.py: progression from a fresh data folder (seed 4)."]
    after_talent = COINS - TALENT
    tail = [line.format(coins=COINS, after_talent=after_talent, after_skin=after_talent - SKIN) for line in AFTER]
    return "\n".join(head + START + zombie_win_match() + tail) + "\n"


def main():
    text = script()
    if "--check" in sys.argv[1:]:
        with open(OUT, encoding="utf-8") as f:
            if f.read() != text:
                print("out of date:", os.path.relpath(OUT, ROOT))
                sys.exit(1)
        return
    with open(OUT, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
