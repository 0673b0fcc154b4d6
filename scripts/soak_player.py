#!/usr/bin/env python3
"""The soak's random player: writes a --script session for one match from a seed.

    soak_player.py SEED MODE > session.script      MODE: stage, zombie, warriors, single, menu

stage, zombie and warriors start at the menu and enter their match through its cards (the warriors card
is open once five stages are passed); single is started on its map (--scene StageOMap); menu wanders the
menu's windows. Then, at random moments, it taps a random
shown button (tapif: a hidden one is not tapped), a random pixel (build spots, beds, the world), drags,
moves the joystick (by the arrow keys), zooms, changes the speed, pauses and resumes, and at its end quits.

    soak_player.py --record FILE     prints the saved record (CBOR) as JSON; exit 1 if it does not read
    soak_player.py --five-stages FILE    writes the record back with at least five stages passed, the
                                         rest as it was (the warriors card opens)
"""
import json
import os
import random
import struct
import sys

WIDTH, HEIGHT = 540, 960

MATCH_BUTTONS = [
    "Canvas/GameUI/Right/TimeSpeed",
    "Canvas/GameUI/Right/UpgradeMax",
    "Canvas/GameUI/BackBtn",
    "Canvas/GameUI/Bottom/SkillListPanel/LevelUp",
    "Canvas/GameUI/Bottom/SkillListPanel/Slot0",
    "Canvas/GameUI/Bottom/SkillListPanel/Slot1",
    "Canvas/GameUI/Popups/BuildingListPopup/BG/CloseBtn",
    "Canvas/GameUI/Popups/BuildingListPopup/BG/Scroll/Viewport/Content/Row0/CanBuy",
    "Canvas/GameUI/Popups/BuildingListPopup/BG/Scroll/Viewport/Content/Row1/CanBuy",
    "Canvas/GameUI/Popups/BuildingListPopup/BG/Scroll/Viewport/Content/Row2/CanBuy",
    "Canvas/GameUI/Popups/BuildingListPopup/BG/Tags/Tab0",
    "Canvas/GameUI/Popups/BuildingListPopup/BG/Tags/Tab1",
    "Canvas/GameUI/Popups/BuildingListPopup/BG/Tags/Tab2",
    "Canvas/GameUI/Popups/BuildingListPopup/BG/Tags/Tab3",
    "Canvas/GameUI/Popups/DoorRebornPopup/BG/CancelBtn",
    "Canvas/GameUI/Popups/DoorRebornPopup/BG/VideoBtn",
    "Canvas/GameUI/Popups/FloatGiftPopup/BG/CancelBtn",
    "Canvas/GameUI/Popups/GameOverPopup/OverUI/ClaimBtn",
    "Canvas/GameUI/Popups/GameOverPopup/RebornUI/CancelButton",
    "Canvas/GameUI/Popups/GetItemPopup/Panel/CloseBtn",
    "Canvas/GameUI/Popups/GetItemPopup/Panel/CancelBtn",
    "Canvas/GameUI/Popups/GetItemPopup/Panel/VideoBtn",
    "Canvas/GameUI/Popups/MysteryPopup/BG/CloseBtn",
    "Canvas/GameUI/Popups/MysteryPopup/BG/Layout/Tile1",
    "Canvas/GameUI/Popups/MysteryPopup/BG/Layout/Tile5",
    "Canvas/GameUI/Popups/PausePopup/BG/ContinueBtn",
    "Canvas/GameUI/Popups/PausePopup/BG/ExitBtn",
    "Canvas/GameUI/Popups/PaymentTimeSpeedPopup/BG/TakeBtn",
    "Canvas/GameUI/Popups/PaymentUpgradeMaxPopup/BG/TakeBtn",
    "Canvas/GameUI/Popups/SuperBgeinPopup/BG/GiveUpBtn",
    "Canvas/SkillLevelUpPopup/BG/CloseBtn",
    "Canvas/SkillLevelUpPopup/BG/Layout/Card0/CanBuy",
    "Canvas/SkillLevelUpPopup/BG/Layout/Card1/CanBuy",
] + [f"Rooms/Room{i}/Bed" for i in range(1, 9)] + [f"Rooms/Room{i}/Door" for i in range(1, 9)]

# Warriors mode's own: its power-ups, their offer and its tip.
WARRIORS_BUTTONS = [f"Canvas/WarriorsUI/SkillList/Power{i}" for i in range(3)] + [
    "Canvas/WarriorsPopups/WarriorsSkillPopup/BG/TakeBtn",
    "Canvas/WarriorsPopups/WarriorsSkillPopup/BG/CloseBtn",
    "Canvas/WarriorsPopups/WarriorsTipPopup/BG/OkBtn",
]

MENU_BUTTONS = [
    "Canvas/BottomUI/Btns/BtnDiamondShop",
    "Canvas/BottomUI/Btns/BtnMenu",
    "Canvas/BottomUI/Btns/BtnSkin",
    "Canvas/DailyLoginPopup/BG/ClaimBtn",
    "Canvas/GameUI/Popups/GetItemPopup/Panel/CloseBtn",
    "Canvas/Header/Coin/addCoinButton",
    "Canvas/Header/settingBtn",
    "Canvas/LuckyWheelPopup/BGImage/Button",
    "Canvas/LuckyWheelPopup/BGImage/CloseBtn",
    "Canvas/MainlineTasksPopup/BGImage/bg/btnClose",
    "Canvas/MainlineTasksPopup/GetRewardWnd/btnBg",
    "Canvas/MultiLevelPopup/BG/Close",
    "Canvas/SettingPopup/Panel/Close",
    "Canvas/SettingPopup/Panel/Language/LanguageBtn",
    "Canvas/SettingPopup/Panel/LanguageList/Lang1",
    "Canvas/SkinTryPopup/BGImage/CancelBtn",
]

# The menu's first-day windows (the wheel, the daily login) come before any card can be tapped.
DISMISS = [
    "wait 40",
    "tapif Canvas/LuckyWheelPopup/BGImage/CloseBtn",
    "wait 10",
    "tapif Canvas/DailyLoginPopup/BG/ClaimBtn",
    "waitsec 3",
    "tapif Canvas/GameUI/Popups/GetItemPopup/Panel/CloseBtn",
    "tapif Canvas/GameUI/Popups/GetItemPopup/Panel/CancelBtn",  # the doubling offer's own close
    "wait 10",
    "tapif Canvas/LuckyWheelPopup/BGImage/CloseBtn",
    "wait 10",
    "tapif Canvas/MainlineTasksPopup/BGImage/bg/btnClose",
    "wait 10",
]

ENTRY = {
    "stage": DISMISS + [
        "tapif Canvas/MainUI/MenuUI/Cards/MMode/EnterButton",
        "wait 10",
        "tapif Canvas/MultiLevelPopup/BG/Scroll/Viewport/Content/Levels/LevelUnit/BG",
        "waitsec 2.5",
        "tapif Canvas/SkinTryPopup/BGImage/CancelBtn",
        "wait 5",
        "tapif Canvas/MatchUI/Panel/MultiPlayer/Ready",
        "waitsec 5",
        "wait 60",
    ],
    "zombie": DISMISS + [
        "tapif Canvas/MainUI/MenuUI/Cards/ZMode/EnterButton",
        "waitsec 2.5",
        "tapif Canvas/SkinTryPopup/BGImage/CancelBtn",
        "wait 5",
        "tapif Canvas/MatchUI/Panel/MultiPlayer/Ready",
        "waitsec 5",
        "wait 60",
    ],
    "warriors": DISMISS + [
        "tapif Canvas/MainUI/MenuUI/Cards/WMode/EnterButton",
        "waitsec 2.5",
        "tapif Canvas/SkinTryPopup/BGImage/CancelBtn",
        "wait 5",
        "tapif Canvas/MatchUI/Panel/SinglePlayer/Ready",
        "waitsec 5",
        "wait 60",
    ],
    "single": ["wait 10"],
    "menu": DISMISS,
}


def session(seed, mode):
    rng = random.Random(seed)
    buttons = MENU_BUTTONS if mode == "menu" else MATCH_BUTTONS + MENU_BUTTONS[:4]
    if mode == "warriors":
        buttons = buttons + WARRIORS_BUTTONS
    lines = [f"# soak_player.py {seed} {mode}"] + ENTRY[mode]
    for _ in range(rng.randint(40, 160)):
        roll = rng.random()
        if roll < 0.35:
            lines.append(f"tapif {rng.choice(buttons)}")
        elif roll < 0.55:
            lines.append(f"tapat {rng.randrange(WIDTH)} {rng.randrange(HEIGHT)}")
        elif roll < 0.65:
            # The arrow keys steer the on-screen joystick wherever one is shown (a match).
            lines.append(f"key {rng.choice(['UpArrow', 'DownArrow', 'LeftArrow', 'RightArrow'])} {rng.randint(5, 120)}")
        elif roll < 0.72:
            lines.append(f"drag Canvas {rng.randint(-200, 200)} {rng.randint(-200, 200)} {rng.randint(3, 30)}")
        elif roll < 0.77:
            lines.append(f"key {rng.choice(['plus', 'minus', 'escape', 'space'])}")
        elif roll < 0.82:
            lines.append("tapif Canvas/GameUI/Right/TimeSpeed")
        elif roll < 0.86:  # pause, then resume
            lines.append("tapif Canvas/GameUI/BackBtn")
            lines.append(f"wait {rng.randint(1, 60)}")
            lines.append("tapif Canvas/GameUI/Popups/PausePopup/BG/ContinueBtn")
        if rng.random() < 0.3:
            lines.append(f"waitsec {rng.uniform(0.2, 8):.2f}")
        else:
            lines.append(f"wait {rng.randint(1, 30)}")
    lines.append("quit")
    return "\n".join(lines) + "\n"


def cbor(data, at=0):
    """One CBOR item from data[at:]: (value, next offset). Only what the record uses, strictly."""
    head = data[at]
    major, info = head >> 5, head & 31
    at += 1
    if major == 7:
        if info == 20:
            return False, at
        if info == 21:
            return True, at
        if info == 22:
            return None, at
        if info == 25:
            return struct.unpack(">e", data[at:at + 2])[0], at + 2
        if info == 26:
            return struct.unpack(">f", data[at:at + 4])[0], at + 4
        if info == 27:
            return struct.unpack(">d", data[at:at + 8])[0], at + 8
        raise ValueError(f"simple value {info} at {at - 1}")
    if info < 24:
        n = info
    elif info in (24, 25, 26, 27):
        size = 1 << (info - 24)
        n = int.from_bytes(data[at:at + size], "big")
        at += size
    else:
        raise ValueError(f"indefinite length at {at - 1}")
    if major == 0:
        return n, at
    if major == 1:
        return -1 - n, at
    if major in (2, 3):
        chunk = data[at:at + n]
        if len(chunk) != n:
            raise ValueError("truncated string")
        return (chunk.decode("utf-8") if major == 3 else chunk.hex()), at + n
    if major == 4:
        out = []
        for _ in range(n):
            v, at = cbor(data, at)
            out.append(v)
        return out, at
    if major == 5:
        out = {}
        for _ in range(n):
            k, at = cbor(data, at)
            v, at = cbor(data, at)
            out[str(k)] = v
        return out, at
    raise ValueError(f"major type {major}")


def to_cbor(value):
    """value as CBOR, the way the game reads it back (definite lengths, floats as doubles)."""
    def head(major, n):
        if n < 24:
            return bytes([major << 5 | n])
        for info, size in ((24, 1), (25, 2), (26, 4), (27, 8)):
            if n < 1 << (8 * size):
                return bytes([major << 5 | info]) + n.to_bytes(size, "big")
        raise ValueError(f"{n} is too large")
    if value is False or value is True:
        return bytes([0xf5 if value else 0xf4])
    if value is None:
        return b"\xf6"
    if isinstance(value, int):
        return head(0, value) if value >= 0 else head(1, -1 - value)
    if isinstance(value, float):
        return b"\xfb" + struct.pack(">d", value)
    if isinstance(value, str):
        b = value.encode("utf-8")
        return head(3, len(b)) + b
    if isinstance(value, list):
        return head(4, len(value)) + b"".join(to_cbor(v) for v in value)
    if isinstance(value, dict):
        return head(5, len(value)) + b"".join(to_cbor(k) + to_cbor(v) for k, v in value.items())
    raise ValueError(f"cannot write {type(value).__name__}")


def five_stages(path):
    record = read_record(path) if os.path.exists(path) else {}
    if record.get("MultiLevelProgress", 0) < 5:
        record["MultiLevelProgress"] = 5
        record["MultiLevel"] = max(record.get("MultiLevel", 9001), 9006)
    with open(path + ".soak", "wb") as f:
        f.write(to_cbor(record))
    os.replace(path + ".soak", path)


def read_record(path):
    with open(path, "rb") as f:
        data = f.read()
    value, end = cbor(data)
    if end != len(data) or not isinstance(value, dict):
        raise ValueError("trailing bytes or not a map")
    return value


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--record":
        try:
            print(json.dumps(read_record(sys.argv[2]), sort_keys=True))
        except (OSError, ValueError, IndexError, UnicodeDecodeError) as e:
            print(f"record unreadable: {e}", file=sys.stderr)
            return 1
        return 0
    if len(sys.argv) == 3 and sys.argv[1] == "--five-stages":
        five_stages(sys.argv[2])
        return 0
    if len(sys.argv) != 3 or sys.argv[2] not in ENTRY:
        print(__doc__, file=sys.stderr)
        return 2
    sys.stdout.write(session(int(sys.argv[1]), sys.argv[2]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
