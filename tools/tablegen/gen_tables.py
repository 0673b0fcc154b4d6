#!/usr/bin/env python3
"""Writes the game's 33 configuration sheets to assets/tables/Data_<Row>_Sheet.json.

The numbers come from a handful of curves (see assets/tables/README.md for the intent); the texts come from
texts.py. Every sheet is checked here before it is written, so a designer who changes a curve learns at once
when a reference or a rule of the game no longer holds.

Usage: python3 tools/tablegen/gen_tables.py [--out DIR] [--check]
  --check  writes nothing; fails when the files on disk differ from what would be written.
"""

import argparse
import json
import math
import sys
from collections import OrderedDict
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import texts as T  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]

# ---------------------------------------------------------------------------------------------------------
# Column lists, in sheet order. "loc:<key>" expands to the ten language variants of a localised family.
# ---------------------------------------------------------------------------------------------------------

INT, REAL, TEXT = "int", "real", "text"


def loc(key, first=True):
    return [(key + s, TEXT) for s in (T.SUFFIXES if first else T.SUFFIXES[1:])]


def numbered(prefix, count, kind):
    return [(f"{prefix}{i}", kind) for i in range(1, count + 1)]


BORN_TIMES = [0, 30, 90, 120, 150, 210, 220, 270, 320, 330, 390, 420, 450, 470, 510, 570, 620, 630]

COLUMNS = {
    "AdTicket": [("id", INT), ("num", INT), *loc("name"), ("tagType", INT), ("cost", INT)],
    "AIHard": [("id", INT), ("startTowerMin", INT), ("startTowerMax", INT), ("startTowerLevel", TEXT),
               ("exBuildNum", INT), ("exBuildInterval", TEXT), ("doorUpPro", REAL), ("bedUpPro", REAL),
               ("towerNewPro", REAL), ("towerUpPro", REAL), ("towerNeedGold", INT), ("repairNeedPower", INT),
               ("repairMax", INT), ("powerNeedGold", INT), ("powerMax", INT), ("powerLevelMax", INT),
               ("powerUpNeedGold", INT), ("mineNeedPower", INT), ("mineMax", INT), ("door5UpPro", REAL),
               ("bed5UpPro", REAL), ("tower5UpPro", REAL)],
    "BaseBuild": [("id", INT), *loc("name"), ("path", TEXT), ("pathEX", TEXT), ("bulletPath", TEXT),
                  *loc("detail"), ("level", INT), ("type", INT), ("ground", INT), ("needType", INT),
                  ("need", INT), ("costGold", INT), ("costPower", INT), ("addGold", INT), ("addPower", INT),
                  ("health", REAL), ("range", REAL), ("attack", INT), ("bullet", INT), ("interval", REAL),
                  ("max", INT)],
    "BotName": [("id", INT), ("name", TEXT), ("name_zh", TEXT)],
    "Chapter": [("id", INT), *loc("name"), ("floor", TEXT)],
    "Check": [("days", INT), ("type", INT), ("itemId", INT), ("path", TEXT), ("value", INT), ("detail", TEXT)],
    "DiamondShop": [("ID", INT), ("Gold", REAL), ("Path", TEXT), ("Des", TEXT), ("NameLocalizationID", TEXT),
                    ("DesLocalizationID", TEXT), ("Type", INT), ("Mode", TEXT), ("LifeTime", REAL),
                    ("Parameter", REAL)],
    "Function": [("id", INT), ("name", TEXT), ("name_e", TEXT), ("type", INT), ("need", INT)],
    "GuideHunter": [("id", INT), ("group", INT), ("count", INT), ("level", INT), ("health", REAL),
                    ("attackEnemy", INT), ("attackSpeedTime", REAL), ("skin", INT), ("skill_id", TEXT)],
    "Hunter": [("level", INT), ("levelCountEnemy", INT), ("attackEnemy", INT), ("autoAtkAddTime", INT),
               ("health", INT), ("runHp", REAL), ("runPer", REAL), ("attackUpEnemy", INT),
               ("attackUpPlayer", INT), ("skill_id", TEXT)],
    "LevelHunterAtk": [("id", INT), ("level", INT), *numbered("l", 35, INT)],
    "LevelHunterBornTime": [("id", INT), ("level", INT), ("max", INT),
                            *[(f"num{t}", INT) for t in BORN_TIMES]],
    "LevelHunterHp": [("id", INT), ("level", INT), *numbered("l", 35, REAL)],
    "LevelHunterTimes": [("id", INT), ("level", INT), ("hard", INT), ("min", INT), ("max", INT),
                         *numbered("level", 16, INT)],
    "Levels": [("id", INT), ("functionId", INT), ("level", INT), ("difficulty", INT), ("chapter", INT),
               ("levelIndex", INT), ("name", TEXT), ("time", REAL), ("max", INT), ("levelMax", INT),
               ("skin", TEXT), ("smallNum", INT), ("refreshTime", REAL), ("map", TEXT), ("littleMap", TEXT),
               ("need", INT), ("reward", TEXT), ("playerNum", TEXT), ("hunterHealthProp", REAL),
               ("hunterAtkProp", REAL), ("smallHealthProp", REAL), ("smallAtkProp", REAL),
               ("smallGold", INT)],
    "LuckyWheel": [("id", INT), ("freePro", INT), ("videoPro", INT), ("type", INT), ("itemId", INT),
                   ("value", INT)],
    "MainLineTasks": [("id", INT), *loc("taskName"), ("taskType", INT), ("TaskCondition", INT),
                      ("taskMaxBar", INT), ("taskAward", TEXT), ("ABTestType", INT), ("taskIndex", INT)],
    "MainTaskTotalReward": [("id", INT), *loc("taskName"), ("TaskCondition", INT), ("taskMaxBar", INT),
                            ("taskAward", TEXT)],
    "Monster": [("level", INT), ("healthPercent", REAL), ("actackPercent", REAL), ("Gold", INT)],
    "NineBox": [("id", INT), ("type1", INT), ("random1", TEXT), ("pro1", INT), ("type2", INT),
                ("random2", TEXT), ("pro2", INT)],
    "PlayerHunter": [("level", INT), ("attack", INT), ("health", REAL), ("addGold", INT), ("atkGold", INT),
                     ("cost", INT)],
    "Recharge": [("id", INT), ("name", TEXT), ("name_e", TEXT), ("firstAdd", INT), ("add", INT)],
    "RedDot": [("id", INT), ("father", INT), ("need", INT), ("name", TEXT), ("type", INT)],
    "RoleSkill": [("id", INT), ("name", TEXT), ("path_z", TEXT), ("path", TEXT), *loc("name", first=False),
                  *loc("detail"), ("lockType", INT), ("lockTimes", TEXT), ("target", INT), ("startGold", INT),
                  ("startPower", INT), ("addGold", INT), ("multipleGold", REAL), ("addPower", INT),
                  ("discount", REAL), ("healthProp", REAL), ("levelUp", INT), ("attackProp", REAL),
                  ("cd", INT), ("duration", INT), ("times", INT), ("dizziness", REAL), ("heal", REAL),
                  ("shield", INT), ("attackSpeedTime", REAL), ("runSpeed", REAL), ("doBuild", INT),
                  ("doTalent", INT), ("skillInfo", INT), ("layerIgnore", TEXT), ("isActive", INT),
                  ("canVideo", INT), ("range", INT), ("mode", TEXT)],
    "Shop": [("id", INT), *loc("name"), ("tagType", INT), ("lockType", INT), ("cost", INT)],
    "SingleLevel": [("id", INT), ("group", INT), ("count", INT), ("level", INT), ("health", REAL),
                    ("attackEnemy", INT), ("attackSpeedTime", REAL), ("skin", INT), ("runHp", REAL),
                    ("runHpPer", REAL), ("skill_id", TEXT), ("floatGiftPower", INT), ("floatGiftGold", INT)],
    "SkillBuild": [("id", INT), *loc("name"), ("path", TEXT), *loc("detail"), ("tagType", INT), ("type", INT),
                   ("mode", TEXT), ("costPower", INT), ("costGold", INT), ("max", INT), ("target", INT),
                   ("prob", REAL), ("cd", REAL), ("duration", REAL), ("times", INT), ("dizziness", REAL),
                   ("targetHealth", REAL), ("heal", REAL), ("shield", REAL), ("atkGold", INT),
                   ("healthDamage", REAL), ("range", REAL), ("attackSpeedTime", REAL), ("runSpeed", REAL),
                   ("LifeTime", REAL), ("Parameter", REAL), ("IsPercentage", INT)],
    "SkillBuildChoose": [("id", INT), ("name", TEXT), ("mode", TEXT), ("video", INT)],
    "Skin": [("id", INT), ("functionId", INT), *loc("name"), ("type", INT), ("path", TEXT),
             ("avatarPath", TEXT), ("liePath", TEXT), ("need", INT), ("lockType", INT), ("cost", TEXT),
             ("skills", TEXT), ("skillsB", TEXT), ("skills_monster", TEXT), ("SkeletonSkinName", TEXT),
             ("num_id", INT), ("cherType", INT), ("cherIndex", INT), ("cherPos", INT), ("rank", TEXT),
             ("rankColor", INT), ("priorityIndex", INT)],
    "SmallHunterData": [("id", INT), ("LevelID", INT), ("Attack", INT), ("MaxHealth", INT), ("WaveCount", INT),
                        ("FirstComeTime", INT), ("GapTime", INT), ("PutPercent", REAL),
                        ("FromPlayerArea", INT)],
    "Talent": [("id", INT), ("functionId", INT), *loc("name"), ("path_z", TEXT), ("path", TEXT),
               *loc("detail"), ("need", INT), ("level", INT), ("posType", INT), ("lockType", INT),
               ("lockTimes", TEXT), ("target", INT), ("targetId", INT), ("startGold", INT),
               ("startPower", INT), ("max", INT), ("prob", REAL), ("targetHealth", REAL), ("addGold", INT),
               ("addPower", INT), ("discount", REAL), ("healthProp", REAL), ("levelUp", INT),
               ("attackProp", REAL), ("cd", INT), ("duration", REAL), ("times", INT), ("dizziness", REAL),
               ("heal", REAL), ("shield", INT), ("attackSpeedTime", REAL), ("addMax", REAL),
               ("runSpeed", REAL), ("healthDamage", REAL), ("isActive", INT), ("canVideo", INT),
               ("range", INT), ("doorLevel", INT), ("mode", TEXT)],
    "Task": [("id", INT), *loc("detail"), ("needType", INT), ("need", INT), ("nums", INT), ("coins", INT),
             ("gold", INT)],
    "WarriorsHunter": [("id", INT), ("group", INT), ("count", INT), ("level", INT), ("health", REAL),
                       ("runSpeed", REAL), ("skin", INT), ("skill_id", TEXT)],
}

KEY_COLUMN = {"Check": "days", "DiamondShop": "ID", "Hunter": "level", "Monster": "level",
              "PlayerHunter": "level"}

# ---------------------------------------------------------------------------------------------------------
# Small helpers.
# ---------------------------------------------------------------------------------------------------------


def num(v):
    """A number as the player reads it: no trailing .0, at most two decimals."""
    v = round(float(v), 2)
    return str(int(v)) if v == int(v) else f"{v:g}"


def pct(fraction):
    return num(fraction * 100)


# Languages that write a decimal comma (Spanish, French, German, Portuguese, Russian).
DECIMAL_COMMA = {4, 5, 6, 7, 9}


def localise(value, lang):
    text = str(value)
    if lang in DECIMAL_COMMA and isinstance(value, str) and "." in text and text.replace(".", "").isdigit():
        return text.replace(".", ",")
    return text


def fill(texts, **values):
    return [t.format(**{k: localise(v, lang) for k, v in values.items()}) for lang, t in enumerate(texts)]


def put_loc(row, key, texts, first=True):
    assert len(texts) == 10, (key, texts)
    for suffix, text in zip(T.SUFFIXES if first else T.SUFFIXES[1:], texts if first else texts[1:]):
        row[key + suffix] = text


def round10(v):
    return int(round(v / 10.0)) * 10


def make_row(sheet, values):
    """Orders a row by the sheet's columns, filling absent columns with 0, 0.0 or empty text."""
    row = OrderedDict()
    for name, kind in COLUMNS[sheet]:
        v = values.pop(name, None)
        if kind == INT:
            row[name] = int(v or 0)
            assert float(v or 0) == row[name], (sheet, name, v)
        elif kind == REAL:
            row[name] = round(float(v or 0), 4)
        else:
            row[name] = "" if v is None else str(v)
    assert not values, (sheet, "unknown columns", sorted(values))
    return row


# ---------------------------------------------------------------------------------------------------------
# Stage layout: 40 stages in five chapters of eight; chapter c is also difficulty class c.
# ---------------------------------------------------------------------------------------------------------

STAGES = 40
FIRST_STAGE = 9001


def stage_minutes(n):
    return 4 + (n - 1) * 7 // 39


def stage_level_max(n):
    return 4 + round((n - 1) * 11 / 39)


def chapter_of(n):
    return (n - 1) // 8 + 1


# Hunter attack and health by stage tier t and hunter level L.
def hunter_attack(t, level):
    return round(5 * 1.035 ** (t - 1) * 1.12 ** (level - 1))


def hunter_health(t, level):
    return round(100 * 1.015 ** (t - 1) * 1.15 ** (level - 1), 1)


# ---------------------------------------------------------------------------------------------------------
# Skins.
# ---------------------------------------------------------------------------------------------------------

# id: (rank, lockType, cost text, farmer or hunter skills, skills of a zombie hunter wearing it)
FARMER_SKINS = {
    10001: ("A", 999, "0", "7001", ""),
    10002: ("B", 4, "0", "7004,7007", ""),
    10003: ("B", 1, "1500", "7010,7005", ""),
    10004: ("S", 1, "3000", "7014,7002", ""),
    10005: ("S", 3, "0", "7701,7707", ""),
    10006: ("SR", 4, "0", "7705,7016,7012", ""),
    10007: ("S", 2, "0", "7703,7017", ""),
    10008: ("SSR", 4, "0", "7704,7014,7707", ""),
    10009: ("SR", 5, "9016", "7706,7702", ""),
    10010: ("SR", 1, "9000", "7012,7703,7016", ""),
    10011: ("SSR", 1, "15000", "7708,7091,7709", ""),
}
HUNTER_SKINS = {
    20001: ("A", 999, "0", "7502,7505,7504", "7502"),
    20002: ("B", 4, "0", "7501,7508,7507", "7501"),
    20003: ("B", 1, "1200", "7505,7502,7509", "7505,7502"),
    20004: ("S", 1, "2500", "7506,7504,7510", "7506,7504"),
    20005: ("S", 5, "9003", "7508,7501,7503", "7508,7503"),
    20006: ("S", 3, "0", "7504,7502,7507", "7504,7507"),
    20007: ("SR", 5, "9007", "7509,7505,7501", "7509,7505"),
    20008: ("SR", 2, "0", "7507,7506,7510", "7507,7506"),
    20009: ("SR", 1, "4000", "7510,7501,7504", "7510,7504"),
    20010: ("SR", 5, "9024", "7503,7508,7506", "7506,7503"),
    20011: ("SSR", 1, "12000", "7509,7510,7501", "7509,7510"),
}
RANK_ORDER = {"A": 1, "B": 2, "S": 3, "SR": 4, "SSR": 5}


def skin_num_id(skin_id):
    return skin_id - 10000 if skin_id < 20000 else skin_id - 20000 + 100


# Hunter skins the multi-level stages send, by chapter (as num_id); more dangerous skills come later.
STAGE_HUNTER_POOLS = {1: [20001, 20003, 20005], 2: [20003, 20004, 20005, 20006],
                      3: [20004, 20006, 20007, 20002], 4: [20007, 20008, 20009, 20010],
                      5: [20008, 20009, 20010, 20011]}

STAGE_SKIN_REWARDS = {3: 20005, 7: 20007, 16: 10009, 24: 20010}


def build_skins():
    rows = []
    for kind, table in ((1, FARMER_SKINS), (2, HUNTER_SKINS)):
        for index, (skin_id, (rank, lock, cost, skills, monster)) in enumerate(table.items(), start=1):
            stem = ("Farmer" if kind == 1 else "Hunter") + f"{index:02d}"
            v = {"id": skin_id, "functionId": 0, "type": kind, "path": stem, "avatarPath": stem + "_Head",
                 "liePath": stem + "_Lie", "need": 0, "lockType": lock, "cost": cost, "skills": skills,
                 "skillsB": skills, "skills_monster": monster,
                 "SkeletonSkinName": ("farmer_" if kind == 1 else "hunter_") + f"{index:02d}",
                 "num_id": skin_num_id(skin_id), "cherType": kind, "cherIndex": index, "cherPos": index,
                 "rank": rank, "rankColor": RANK_ORDER[rank], "priorityIndex": index}
            put_loc(v, "name", T.SKIN_NAMES[skin_id])
            rows.append(make_row("Skin", v))
    return rows


# ---------------------------------------------------------------------------------------------------------
# Base buildings.
# ---------------------------------------------------------------------------------------------------------

BED = dict(addGold=[2, 4, 7, 11, 16, 23, 32, 45],
           health=[300, 500, 800, 1200, 1800, 2600, 3600, 5000],
           costGold=[0, 40, 100, 240, 520, 1100, 2300, 4600],
           costPower=[0, 0, 0, 20, 60, 150, 320, 650])
DOOR = dict(health=[600, 1000, 1600, 2500, 3800, 5600, 8000, 11500],
            costGold=[0, 50, 120, 280, 600, 1200, 2400, 4800],
            costPower=[0, 0, 0, 30, 80, 180, 360, 700])
TOWER = dict(attack=[10, 15, 22, 32, 46, 66, 95, 135, 190, 270],
             range=[3.0, 3.2, 3.4, 3.6, 3.8, 4.0, 4.2, 4.4, 4.6, 5.0],
             health=[400, 550, 750, 1000, 1350, 1800, 2400, 3200, 4300, 5800],
             costGold=[40, 80, 160, 320, 600, 1100, 2000, 3600, 6400, 11000],
             costPower=[0, 0, 20, 40, 80, 150, 280, 500, 900, 1600])
POWER = dict(addPower=[1, 2, 3, 5, 7, 10, 14, 20],
             health=[300, 420, 580, 800, 1100, 1500, 2000, 2700],
             costGold=[60, 120, 240, 480, 900, 1700, 3200, 6000])
GOLD = dict(addGold=[2, 4, 6, 9, 13, 18, 25, 35],
            health=[300, 420, 580, 800, 1100, 1500, 2000, 2700],
            costGold=[20, 40, 80, 160, 300, 600, 1100, 2000],
            costPower=[30, 60, 120, 240, 450, 850, 1600, 3000])
TOWER_LIMIT = 5
BED_LEVELS = len(BED["addGold"])


def bed_need(level):
    """Upgrades wait for the bed: level k of most buildings needs a bed of level k - 1."""
    return 1000 + min(max(level - 1, 1), BED_LEVELS)


def build_base_buildings():
    rows = []

    def add(family, type_, first_id, level, path, values, detail):
        v = {"id": first_id + level - 1, "level": level, "type": type_, "path": path,
             "ground": 0 if level == 1 else first_id + level - 2}
        v.update(values)
        put_loc(v, "name", [f"{n} Lv.{level}" for n in T.BUILDING_NAMES[family]])
        put_loc(v, "detail", detail)
        rows.append(make_row("BaseBuild", v))

    for i in range(len(BED["addGold"])):
        k = i + 1
        add("bed", 1, 1001, k, f"Bed/bed_{k}",
            {"addGold": BED["addGold"][i], "health": BED["health"][i], "costGold": BED["costGold"][i],
             "costPower": BED["costPower"][i]},
            fill(T.BUILDING_DETAILS["bed"], g=BED["addGold"][i], h=BED["health"][i]))
    for i in range(len(DOOR["health"])):
        k = i + 1
        v = {"health": DOOR["health"][i], "costGold": DOOR["costGold"][i], "costPower": DOOR["costPower"][i]}
        if k > 1:
            v.update(needType=1, need=bed_need(k))
        add("door", 2, 2001, k, f"Door/door_{k}", v, fill(T.BUILDING_DETAILS["door"], h=DOOR["health"][i]))
    for i in range(len(TOWER["attack"])):
        k = i + 1
        v = {"attack": TOWER["attack"][i], "range": TOWER["range"][i], "health": TOWER["health"][i],
             "costGold": TOWER["costGold"][i], "costPower": TOWER["costPower"][i], "bullet": 1,
             "interval": 1.0, "max": TOWER_LIMIT, "pathEX": f"Tower/tower_head_{k}",
             "bulletPath": f"Bullet/bullet_{k}"}
        if k > 1:
            v.update(needType=1, need=bed_need(k))
        add("tower", 3, 3001, k, f"Tower/tower_base_{k}", v,
            fill(T.BUILDING_DETAILS["tower"], a=TOWER["attack"][i], r=num(TOWER["range"][i])))
    for i in range(len(POWER["addPower"])):
        k = i + 1
        v = {"addPower": POWER["addPower"][i], "health": POWER["health"][i], "costGold": POWER["costGold"][i]}
        if k > 1:
            v.update(needType=1, need=bed_need(k))
        add("power", 4, 4001, k, f"Power/power_{k}", v, fill(T.BUILDING_DETAILS["power"], p=POWER["addPower"][i]))
    for i in range(len(GOLD["addGold"])):
        k = i + 1
        v = {"addGold": GOLD["addGold"][i], "health": GOLD["health"][i], "costGold": GOLD["costGold"][i],
             "costPower": GOLD["costPower"][i]}
        v.update(needType=4, need=4001) if k == 1 else v.update(needType=1, need=bed_need(k + 1))
        add("gold", 5, 5001, k, f"Gold/gold_{k}", v, fill(T.BUILDING_DETAILS["gold"], g=GOLD["addGold"][i]))

    # The first bed and door levels stand on their spots from the start of a match. They are offered on no
    # spot (ground -1): ground 0 would list a bed and a door on every empty floor spot.
    for row in rows:
        if row["type"] in (1, 2) and row["level"] == 1:
            row["ground"] = -1
    return rows


# ---------------------------------------------------------------------------------------------------------
# Skill buildings, the choice popup, the per-match stock and the item store.
# ---------------------------------------------------------------------------------------------------------

ALL_MODES = "1,2,4"
# id: tab, modes, power, gold, limit per room, effect values. Shares of health keep a building's worth as
# hunters level up, where a tower's fixed damage falls behind; the map-wide trap and the bolt are priced
# for hitting every hunter of the match.
SKILL_BUILDINGS = {
    6001: (2, "2", 150, 0, 2, dict(heal=0.02)),
    6002: (3, "2", 120, 0, 2, dict(prob=0.5, dizziness=2.0)),
    6003: (2, ALL_MODES, 100, 100, 2, dict(targetHealth=0.3, duration=6.0)),
    6004: (4, ALL_MODES, 200, 0, 2, dict()),
    6005: (3, ALL_MODES, 150, 0, 2, dict(attackSpeedTime=1.3, runSpeed=0.7)),
    6006: (3, ALL_MODES, 150, 0, 2, dict(prob=0.5, dizziness=3.0)),
    6007: (2, ALL_MODES, 250, 0, 2, dict(healthDamage=0.03)),
    6008: (4, ALL_MODES, 300, 100, 1,
           dict(targetHealth=0.5, cd=6.0, range=5.0, healthDamage=0.12, attackSpeedTime=1.2, runSpeed=0.8)),
    6009: (4, ALL_MODES, 200, 0, 2, dict(range=1.0)),
    6010: (4, ALL_MODES, 350, 0, 2, dict(attackSpeedTime=0.8)),
    6011: (4, ALL_MODES, 300, 0, 1, dict(attackSpeedTime=0.4, range=4.0)),
    6012: (3, ALL_MODES, 250, 0, 2, dict(duration=2.0, attackSpeedTime=1.2, runSpeed=0.6)),
    6013: (3, ALL_MODES, 400, 200, 1, dict(cd=6.0, healthDamage=0.06)),
    6014: (4, ALL_MODES, 800, 500, 1, dict(targetHealth=0.1)),
}


# The guided tutorial (game mode 6) shows its tab 1 with these three door-side buildings.
TUTORIAL_TAB1 = (6001, 6003, 6007)


def skill_detail(sid, e):
    d = T.SKILL_BUILD_DETAILS[sid]
    return fill(d, heal=pct(e.get("heal", 0)), prob=pct(e.get("prob", 0)), diz=num(e.get("dizziness", 0)),
                th=pct(e.get("targetHealth", 0)), dur=num(e.get("duration", 0)),
                dmg=pct(e.get("healthDamage", 0)), cd=num(e.get("cd", 0)), r=num(e.get("range", 0)),
                pct=pct(1 - e.get("attackSpeedTime", 1)) if sid == 6010 else pct(e.get("attackSpeedTime", 0)))


def build_skill_buildings():
    rows = []
    for sid, (tag, modes, power, gold, limit, effect) in SKILL_BUILDINGS.items():
        if sid in TUTORIAL_TAB1:
            modes += ",6"
        v = {"id": sid, "path": f"Skill/skillbuild_{sid}", "tagType": tag, "type": 6, "mode": modes,
             "costPower": power, "costGold": gold, "max": limit}
        v.update(effect)
        put_loc(v, "name", T.SKILL_BUILD_NAMES[sid])
        put_loc(v, "detail", skill_detail(sid, effect))
        rows.append(make_row("SkillBuild", v))
    return rows


# id: needs a video, modes. Every mode with a build list has free and video entries and at least three.
SKILL_CHOICES = [(6003, 0, ALL_MODES), (6005, 0, ALL_MODES), (6009, 0, ALL_MODES), (6012, 0, ALL_MODES),
                 (6001, 0, "2"), (6007, 1, ALL_MODES), (6010, 1, ALL_MODES), (6013, 1, ALL_MODES),
                 (6008, 1, ALL_MODES), (6014, 1, ALL_MODES)]


def build_skill_choices():
    return [make_row("SkillBuildChoose", {"id": sid, "name": T.SKILL_BUILD_NAMES[sid][0], "mode": modes,
                                          "video": video}) for sid, video, modes in SKILL_CHOICES]


def build_shop():
    rows = []
    for sid, (tag, *_rest) in SKILL_BUILDINGS.items():
        v = {"id": sid, "tagType": tag, "lockType": 1, "cost": 0}
        put_loc(v, "name", T.SKILL_BUILD_NAMES[sid])
        rows.append(make_row("Shop", v))
    return rows


# ID: coin price, icon, Chinese note, kind (1 placed on a spot, 2 used from the match screen), life, strength
STORE_ITEMS = [
    (11001, 300, "Item/garlic", "大蒜：放在房间里，猎人暂时不再盯上你", 1, 60.0, 0.0),
    (11002, 300, "Item/mushroom", "蘑菇：放在房间里，把猎人引向你", 1, 60.0, 0.0),
    (11003, 500, "Item/stun_bomb", "眩晕弹：所有猎人和小僵尸眩晕几秒", 2, 5.0, 0.0),
    (11004, 500, "Item/rapid_fire", "急速射击：一段时间内炮塔射速翻倍", 2, 20.0, 2.0),
    (11005, 800, "Item/frost_thrower", "冰霜喷射器：向范围内的猎人喷出冰雾，使其减速", 1, 0.0, 0.0),
    (11006, 1000, "Item/flame_thrower", "火焰喷射器：向范围内的猎人喷火，使其燃烧", 1, 0.0, 0.0),
]


def build_store():
    return [make_row("DiamondShop", {"ID": i, "Gold": float(g), "Path": p, "Des": d,
                                     "NameLocalizationID": f"ItemName_{i}", "DesLocalizationID": f"ItemDes_{i}",
                                     "Type": k, "Mode": "1,2", "LifeTime": life, "Parameter": param})
            for i, g, p, d, k, life, param in STORE_ITEMS]


# ---------------------------------------------------------------------------------------------------------
# Role skills.
# ---------------------------------------------------------------------------------------------------------

FARMER_MODES = "1,2,4"
HUNTER_MODES = "2,3"

# id: values; "text" picks the description (an EFFECTS key, a SKILL_DETAILS key) and its placeholders.
ROLE_SKILLS = {
    7001: dict(discount=0.95, text=("discount", dict(v=5))),
    7002: dict(duration=5, text=(7002, dict(v=5))),
    7003: dict(isActive=1, cd=20, duration=3, runSpeed=0.7, attackSpeedTime=1.2, range=6,
               text=("frost", dict(v=30, d=3))),
    7004: dict(startGold=50, text=("startGold", dict(v=50))),
    7005: dict(healthProp=0.15, text=("doorHealth", dict(v=15))),
    7006: dict(isActive=1, cd=25, dizziness=1.5, range=6, text=(7006, dict(d=1.5))),
    7007: dict(addGold=1, text=("addGold", dict(v=1))),
    7008: dict(isActive=1, cd=45, duration=5, text=("shield", dict(d=5))),
    7009: dict(isActive=1, cd=30, duration=4, runSpeed=0.6, range=8, text=("frost", dict(v=40, d=4))),
    7010: dict(addPower=1, text=("addPower", dict(v=1))),
    7011: dict(isActive=1, cd=40, heal=0.3, text=(7011, dict(v=30))),
    7012: dict(healthProp=-0.1, text=(7012, dict(v=10))),
    7013: dict(isActive=1, cd=90, text=(7013, {})),
    7014: dict(multipleGold=0.1, text=("multipleGold", dict(v=10))),
    7015: dict(isActive=1, cd=30, duration=5, healthProp=0.03, range=6, text=(7015, dict(v=3, d=5))),
    7016: dict(discount=0.9, text=("discount", dict(v=10))),
    7017: dict(addPower=2, text=("addPower", dict(v=2))),
    7018: dict(isActive=1, cd=30, duration=4, runSpeed=0.6, attackSpeedTime=1.3, range=6,
               text=(7018, dict(v=40, d=4))),
    7091: dict(isActive=1, cd=25, duration=3, startPower=30, range=6, text=("arcane", dict(v=30))),
    7699: dict(isActive=1, cd=20, duration=5, text=("shield", dict(d=5))),
    7701: dict(startGold=100, startPower=20, text=("startBoth", dict(g=100, p=20))),
    7702: dict(runSpeed=1.3, text=("runSpeed", dict(v=30))),
    7703: dict(attackSpeedTime=1.15, text=(7703, dict(v=15))),
    7704: dict(doBuild=3001, times=1, text=(7704, {})),
    7705: dict(skillInfo=2, text=(7705, dict(v=2))),
    7706: dict(attackProp=0.1, text=("attackProp", dict(v=10))),
    7707: dict(attackProp=0.15, text=("attackProp", dict(v=15))),
    7708: dict(layerIgnore="SmallHunter", runSpeed=1.1, text=(7708, dict(v=10))),
    7709: dict(isActive=1, cd=25, duration=3, addGold=1, range=6, text=("star", dict(v=1))),
    7501: dict(isActive=1, canVideo=1, cd=30, duration=8, attackProp=0.5, attackSpeedTime=0.8,
               text=(7501, dict(v=50, d=8))),
    7502: dict(isActive=1, canVideo=1, cd=25, duration=1, heal=0.3, text=(7502, dict(v=30))),
    7503: dict(isActive=0, cd=3, healthProp=0.02, text=(7503, dict(v=2, c=3))),
    7504: dict(isActive=1, canVideo=1, cd=30, duration=4, text=(7504, dict(d=4))),
    7505: dict(isActive=1, canVideo=1, cd=30, duration=10, runSpeed=1.4, attackSpeedTime=0.85,
               text=(7505, dict(v=40, d=10))),
    7506: dict(isActive=1, canVideo=1, cd=35, duration=12, attackProp=0.3, text=(7506, dict(v=30, d=12))),
    7507: dict(isActive=1, canVideo=1, cd=40, duration=3, dizziness=3.0, text=(7507, dict(d=3))),
    7508: dict(isActive=1, canVideo=1, cd=25, duration=6, runSpeed=1.6, text=(7508, dict(v=60, d=6))),
    7509: dict(isActive=1, canVideo=1, cd=35, duration=5, dizziness=5.0, text=(7509, dict(d=5))),
    7510: dict(isActive=1, canVideo=1, cd=60, duration=2, text=(7510, {})),
}


def skill_text(key, values):
    source = T.EFFECTS[key] if key in T.EFFECTS else T.SKILL_DETAILS[key]
    return fill(source, **{k: num(v) for k, v in values.items()})


def build_role_skills():
    rows = []
    for sid in sorted(ROLE_SKILLS):
        spec = dict(ROLE_SKILLS[sid])
        key, values = spec.pop("text")
        names = T.ROLE_SKILL_NAMES[sid]
        # one icon serves every language: our skill icons carry no words
        v = {"id": sid, "name": names[0], "path_z": f"skill{sid}", "path": f"skill{sid}", "lockType": 1,
             "lockTimes": "0", "mode": HUNTER_MODES if 7501 <= sid <= 7510 else FARMER_MODES}
        v.update(spec)
        put_loc(v, "name", names, first=False)
        put_loc(v, "detail", skill_text(key, values))
        rows.append(make_row("RoleSkill", v))
    return rows


# ---------------------------------------------------------------------------------------------------------
# Talents: nineteen pairs on the main line and beside it, each pair opened by one stage.
# ---------------------------------------------------------------------------------------------------------

TALENT_MODES = "2,3,5"  # GameMode + 1: single player, stages, warriors mode


def sb_name(sid):
    return T.SKILL_BUILD_NAMES[sid]


# id: target, values, description key and placeholders
TALENTS = {
    8001: (1, dict(startGold=30), ("startGold", dict(v=30))),
    8002: (1, dict(attackProp=0.05), ("attackProp", dict(v=5))),
    8003: (5, dict(), ("blueprint", dict(t=20))),
    8004: (3, dict(healthProp=0.1), ("doorHealth", dict(v=10))),
    8005: (1, dict(addGold=1), ("addGold", dict(v=1))),
    8006: (1, dict(addPower=1), ("addPower", dict(v=1))),
    8007: (1, dict(discount=0.95), ("discount", dict(v=5))),
    8008: (4, dict(max=1), ("towerMax", dict(v=1))),
    8009: (6, dict(targetId=6003, duration=3.0), ("sbDuration", dict(b=6003, v=3))),
    8010: (4, dict(attackSpeedTime=0.95), ("towerSpeed", dict(v=5))),
    8011: (1, dict(attackProp=0.1), ("attackProp", dict(v=10))),
    8012: (6, dict(targetId=6002, prob=0.2, dizziness=1.0), ("sbStun", dict(b=6002, p=20, d=1))),
    8013: (0, dict(targetHealth=0.3, attackProp=0.3), ("finisher", dict(h=30, v=30))),
    8014: (1, dict(startPower=30), ("startPower", dict(v=30))),
    8015: (3, dict(healthProp=0.15), ("doorHealth", dict(v=15))),
    8016: (6, dict(targetId=6007, healthDamage=0.01), ("sbDamage", dict(b=6007, v=1))),
    8017: (1, dict(addGold=1), ("addGold", dict(v=1))),
    8018: (1, dict(runSpeed=1.2), ("runSpeed", dict(v=20))),
    8019: (5, dict(), ("salvage", {})),
    8020: (1, dict(discount=0.95), ("discount", dict(v=5))),
    8021: (4, dict(max=1), ("towerMax", dict(v=1))),
    8022: (6, dict(targetId=6006, prob=0.2, dizziness=1.0), ("sbStun", dict(b=6006, p=20, d=1))),
    8023: (4, dict(attackSpeedTime=0.95), ("towerSpeed", dict(v=5))),
    8024: (1, dict(addPower=2), ("addPower", dict(v=2))),
    8025: (0, dict(targetHealth=0.5, attackProp=0.1), ("lastStand", dict(h=50, v=10))),
    8026: (6, dict(targetId=6013, healthDamage=0.01), ("sbDamage", dict(b=6013, v=1))),
    8027: (1, dict(attackProp=0.15), ("attackProp", dict(v=15))),
    8028: (6, dict(targetId=6012, duration=1.0), ("sbDuration", dict(b=6012, v=1))),
    8029: (3, dict(healthProp=0.2), ("doorHealth", dict(v=20))),
    8030: (1, dict(startGold=100), ("startGold", dict(v=100))),
    8031: (0, dict(attackSpeedTime=0.95, addMax=5.0, duration=2.0), ("overdrive", dict(v=5, n=5, d=2))),
    8032: (6, dict(targetId=6008, healthDamage=0.04), ("sbDamage", dict(b=6008, v=4))),
    8033: (4, dict(max=1), ("towerMax", dict(v=1))),
    8037: (0, dict(prob=0.15, attackProp=0.5), ("critical", dict(p=15, v=50))),
    # Also granted by the gift pack.
    8901: (0, dict(doorLevel=5), ("ironGate", dict(n=5))),
    8903: (1, dict(startGold=200, startPower=50), ("startBoth", dict(g=200, p=50))),
    8906: (0, dict(), ("royalBed", dict(n=5))),
}
# Tree order: slot 2k is the main-line item of pair k, slot 2k + 1 the item beside it; pair k opens at stage
# 9001 + 2k. Every talent of the sheet is in the tree, so owning all of them is owning 37.
TALENT_TREE = [*range(8001, 8034), 8901, 8906, 8903, 8037]


def talent_price(pair):
    return round10(150 * 1.2 ** pair)


def talent_text(key, values):
    out = []
    for lang, template in enumerate(T.EFFECTS[key]):
        filled = {k: (T.SKILL_BUILD_NAMES[v][lang] if k == "b" else localise(num(v), lang)) for k, v in values.items()}
        out.append(template.format(**filled))
    return out


def build_talents():
    rows = []
    for tid in TALENT_TREE:
        target, values, (key, placeholders) = TALENTS[tid]
        v = {"id": tid, "path_z": f"talent_{tid}", "path": f"talent_{tid}", "lockType": 1, "target": target,
             "mode": "3" if tid == 8019 else TALENT_MODES}
        index = TALENT_TREE.index(tid)
        pair, side = divmod(index, 2)
        v.update(functionId=207000 + index + 1, level=FIRST_STAGE + 2 * pair, posType=2 if side else 1,
                 need=-1 if index == 0 else TALENT_TREE[2 * pair if side else 2 * (pair - 1)],
                 lockTimes=str(round10(talent_price(pair) * (1.2 if side else 1.0))))
        v.update(values)
        put_loc(v, "name", T.TALENT_NAMES[tid])
        put_loc(v, "detail", talent_text(key, placeholders))
        rows.append(make_row("Talent", v))
    return rows


# ---------------------------------------------------------------------------------------------------------
# Stages and their hunters.
# ---------------------------------------------------------------------------------------------------------


def stage_born_waves(n):
    """Hunters added at each wave time of stage n, within the hunt."""
    if n == 1:
        return {0: 1, 90: 1, 150: 1}
    hunt = stage_minutes(n) * 60 - 30
    times = {0, 90, 150, 210, 270, 330, 390, 450, 510, 570, 630}
    if n >= 9:
        times |= {30, 120}
    if n >= 17:
        times |= {220, 320, 420}
    if n >= 25:
        times |= {470, 620}
    waves = {}
    for t in sorted(times):
        if t > hunt - 20:
            continue
        count = 1
        if t == 0 and n >= 13:
            count = 2
        if t in (210, 390, 570) and n >= 21:
            count = 2
        if t >= 150 and n >= 33:
            count = 2
        waves[t] = count
    return waves


def stage_kills(n, spawned):
    return 2 if n == 1 else spawned - spawned // 3


def small_swarm(n):
    # The first swarm comes at stage 4, once the guided stage and two plain ones have taught the towers.
    if n < 4:
        return None
    n += 1
    # A swarm rises on the open floor within FromPlayerArea cells of the farmer's bed (some fifty tiles of
    # hall and den at eight cells): a dozen zombies a wave at first, more and tougher waves later.
    return dict(Attack=1 + (n - 5) // 8, MaxHealth=round(20 * 1.06 ** (n - 5)), WaveCount=min(7, 2 + (n - 5) // 6),
                FirstComeTime=90, GapTime=60 if n < 20 else 45, PutPercent=round(min(0.6, 0.25 + 0.01 * (n - 5)), 3),
                FromPlayerArea=min(11, 8 + (n - 5) // 8))


def stage_reward(n):
    if n in STAGE_SKIN_REWARDS:
        return f"3,{STAGE_SKIN_REWARDS[n]}"
    coins = round10(100 + 25 * (n - 1))
    return f"1,{coins * 2 if n % 8 == 0 else coins}"


def stage_skins(n):
    # One entry a boss the stage sends, in the order the waves dress them (the skins in turn): the
    # display's boss heads count the stage's hunters by this list.
    pool = STAGE_HUNTER_POOLS[chapter_of(n)]
    count = 1 if n <= 2 else min(len(pool), 1 + ((n - 1) % 8) // 3)
    bosses = sum(stage_born_waves(n).values())
    return ",".join(str(skin_num_id(pool[i % count])) for i in range(bosses))


def build_levels():
    rows = []
    for n in range(1, STAGES + 1):
        waves = stage_born_waves(n)
        swarm = small_swarm(n)
        chapter = chapter_of(n)
        v = {"id": FIRST_STAGE + n - 1, "functionId": 212000 + n, "level": n, "difficulty": chapter,
             "chapter": chapter, "levelIndex": (n - 1) % 8 + 1, "name": f"Stage{n}",
             "time": float(stage_minutes(n)), "max": stage_kills(n, sum(waves.values())),
             "levelMax": stage_level_max(n), "skin": stage_skins(n),
             "smallNum": swarm["WaveCount"] if swarm else 0,
             "refreshTime": float(swarm["GapTime"]) if swarm else 0.0,
             "map": f"MultiMap{chapter}", "littleMap": f"MultiMap{chapter}Mini",
             "need": FIRST_STAGE + n - 2 if n > 1 else 0, "reward": stage_reward(n),
             "playerNum": f"{600 + 40 * n}#{1800 + 90 * n}", "hunterHealthProp": 0.05 * chapter,
             "hunterAtkProp": 0.05 * chapter, "smallGold": 2 + 2 * ((n - 1) // 5)}
        rows.append(make_row("Levels", v))
    return rows


def build_born_times():
    rows = []
    for n in range(1, STAGES + 1):
        waves = stage_born_waves(n)
        v = {"id": n, "level": n, "max": stage_kills(n, sum(waves.values()))}
        for t in BORN_TIMES:
            v[f"num{t}"] = waves.get(t, 0)
        rows.append(make_row("LevelHunterBornTime", v))
    return rows


def build_tier_sheet(sheet, value):
    rows = []
    for t in range(1, STAGES + 1):
        v = {"id": t, "level": t}
        for level in range(1, 36):
            v[f"l{level}"] = value(t, level)
        rows.append(make_row(sheet, v))
    return rows


def hits_to_level(n, hard, level):
    return max(3, round((10 - 2 * hard) * (1 - 0.008 * (n - 1)) * 1.15 ** (level - 1)))


def build_level_times():
    rows = []
    for n in range(1, STAGES + 1):
        for hard in range(3):
            v = {"id": len(rows) + 1, "level": FIRST_STAGE + n - 1, "hard": hard, "min": 3 + hard,
                 "max": 6 + 2 * hard + (n - 1) // 10}
            for level in range(1, 17):
                v[f"level{level}"] = hits_to_level(n, hard, level)
            rows.append(make_row("LevelHunterTimes", v))
    return rows


def build_hunters():
    return [make_row("Hunter", {"level": L, "levelCountEnemy": round(10 * 1.15 ** (L - 1)),
                                "attackEnemy": hunter_attack(1, L), "autoAtkAddTime": 2,
                                "health": int(hunter_health(1, L)), "runHp": 0.3, "runPer": 0.5})
            for L in range(1, 36)]


def build_monsters():
    return [make_row("Monster", {"level": L, "healthPercent": 1.0, "actackPercent": 1.0, "Gold": 15 + 3 * (L - 1)})
            for L in range(1, 36)]


def build_small_hunters():
    rows = []
    for n in range(1, STAGES + 1):
        swarm = small_swarm(n)
        if swarm:
            swarm.update(id=len(rows) + 1, LevelID=FIRST_STAGE + n - 1)
            rows.append(make_row("SmallHunterData", swarm))
    return rows


HUNTER_SKIN_IDS = list(HUNTER_SKINS)


def build_single_levels():
    rows = []
    for w in range(30):
        rows.append(make_row("SingleLevel", {
            "id": w + 1, "group": w // 5 + 1, "count": 1 + w // 8, "level": w + 1,
            "health": round(100 * 1.12 ** w, 1), "attackEnemy": round(6 * 1.07 ** w),
            "attackSpeedTime": round(1.0 - 0.01 * w, 2), "skin": HUNTER_SKIN_IDS[(w // 3) % len(HUNTER_SKIN_IDS)],
            # Early waves flee late, so a few towers finish them on the way out; later ones retreat sooner.
            "runHp": round(0.1 + 0.007 * w, 3), "runHpPer": round(0.2 + 0.014 * w, 3), "floatGiftPower": 0,
            "floatGiftGold": 150 + 50 * w}))
    return rows


def build_warriors_hunters():
    # One row a turn of 15 s for 100 turns (the stage controller declares the win when the hundredth is
    # sent). Hunters hit for 1 in this mode, so the threat is their number at the door and their health
    # against the towers: a wave's total health grows from 120 to about 15000, which five towers near
    # the top levels clear within a turn, and from the first turn on there are enough of them to break
    # an unbuilt door and bed in a few turns.
    rows = []
    for w in range(WARRIORS_TURNS):
        rows.append(make_row("WarriorsHunter", {
            "id": w + 1, "group": w // 10 + 1, "count": 6 + w // 16, "level": w + 1,
            "health": round(20 * 1.041 ** w, 1), "runSpeed": round(1.0 + 0.004 * w, 2),
            "skin": HUNTER_SKIN_IDS[(w // 10) % len(HUNTER_SKIN_IDS)]}))
    return rows


WARRIORS_TURNS = 100

# The tutorial's third hunter (level 3) is its big one: it must reach the door past the turrets the
# player has built by then and hold out until the tutorial's last towers stand.
GUIDE_BIG_HUNTER = {3: 2400.0}


def build_guide_hunters():
    return [make_row("GuideHunter", {"id": k, "group": 1, "count": 1, "level": k,
                                     "health": GUIDE_BIG_HUNTER.get(k, round(150 * 1.25 ** (k - 1), 1)),
                                     "attackEnemy": round(5 * 1.15 ** (k - 1)), "attackSpeedTime": 1.0,
                                     "skin": 20001}) for k in range(1, 31)]


def build_player_hunters():
    rows = []
    levels = 20
    for L in range(1, levels + 1):
        rows.append(make_row("PlayerHunter", {
            # Zombie mode: a hunter that stays at level 1 cannot out-hit a farmer's door repairs and
            # towers for long, one that spends its gold on levels as it comes can break every room.
            "level": L, "attack": round(40 * 1.3 ** (L - 1)), "health": round(1200 * 1.3 ** (L - 1), 1),
            "addGold": 8 + 4 * (L - 1), "atkGold": 15 + 6 * (L - 1),
            "cost": 0 if L == levels else round10(100 * 1.3 ** (L - 1))}))
    return rows


def build_chapters():
    rows = []
    for c, names in enumerate(T.CHAPTER_NAMES, start=1):
        v = {"id": c, "floor": f"Floor/floor_ch{c}"}
        put_loc(v, "name", names)
        rows.append(make_row("Chapter", v))
    return rows


# Rival profiles: easy, normal, hard (positions 0, 1, 2 drawn from the rule constants).
def build_ai_hards():
    profiles = [
        dict(startTowerMin=2, startTowerMax=3, exBuildNum=1, doorUpPro=0.3, bedUpPro=0.3, towerNewPro=0.2,
             towerUpPro=0.2, towerNeedGold=40, repairNeedPower=50, repairMax=1, powerNeedGold=60, powerMax=3,
             powerLevelMax=3, powerUpNeedGold=120, mineNeedPower=30, mineMax=2, door5UpPro=0.1,
             bed5UpPro=0.1, tower5UpPro=0.1),
        dict(startTowerMin=2, startTowerMax=4, exBuildNum=2, doorUpPro=0.3, bedUpPro=0.25, towerNewPro=0.25,
             towerUpPro=0.2, towerNeedGold=40, repairNeedPower=40, repairMax=2, powerNeedGold=60, powerMax=4,
             powerLevelMax=4, powerUpNeedGold=100, mineNeedPower=30, mineMax=3, door5UpPro=0.15,
             bed5UpPro=0.15, tower5UpPro=0.15),
        dict(startTowerMin=3, startTowerMax=5, exBuildNum=3, doorUpPro=0.25, bedUpPro=0.25, towerNewPro=0.25,
             towerUpPro=0.25, towerNeedGold=30, repairNeedPower=30, repairMax=3, powerNeedGold=50, powerMax=5,
             powerLevelMax=5, powerUpNeedGold=80, mineNeedPower=20, mineMax=4, door5UpPro=0.2,
             bed5UpPro=0.2, tower5UpPro=0.2),
    ]
    rows = []
    for i, p in enumerate(profiles, start=1):
        # Early stages take one tower off the start-tower draw of every profile.
        p.update(id=i, startTowerLevel=",".join("1" if t <= 5 else "0" for t in range(1, STAGES + 1)),
                 exBuildInterval="60,120,180")
        rows.append(make_row("AIHard", p))
    return rows


def build_bot_names():
    return [make_row("BotName", {"id": i, "name": n, "name_zh": z}) for i, (n, z) in enumerate(T.BOT_NAMES, 1)]


# ---------------------------------------------------------------------------------------------------------
# Retention: daily login, wheel, mystery box, voucher offers, coin packs.
# ---------------------------------------------------------------------------------------------------------

# The seventh day's skin matches the skin the login window always shows on its seventh slot.
CHECK_DAYS = [(1, 0, "DailyLogin/gem", 200), (2, 20006, "DailyLogin/zombie_6", 1), (3, 0, "DailyLogin/AD_Rolls", 2),
              (1, 0, "DailyLogin/gem", 500), (3, 0, "DailyLogin/AD_Rolls", 3), (1, 0, "DailyLogin/gem", 800),
              (2, 10005, "DailyLogin/player_5", 1)]


def build_checks():
    return [make_row("Check", {"days": d, "type": t, "itemId": i, "path": p, "value": v,
                               "detail": T.CHECK_DETAIL.format(d=d)})
            for d, (t, i, p, v) in enumerate(CHECK_DAYS, start=1)]


# Slot: kind, item, amount, free weight, video weight (weights in hundredths).
WHEEL = [(1, 0, 50, 30, 22), (4, 0, 1, 12, 15), (1, 0, 100, 20, 18), (0, 0, 0, 15, 8), (2, 10007, 1, 2, 4),
         (1, 0, 300, 12, 15), (4, 0, 3, 8, 15), (2, 20008, 1, 1, 3)]


def build_wheel():
    return [make_row("LuckyWheel", {"id": i, "freePro": f, "videoPro": vp, "type": k, "itemId": item,
                                    "value": amount})
            for i, (k, item, amount, f, vp) in enumerate(WHEEL, start=1)]


def build_nine_boxes():
    rows = []
    for n in range(9):
        low, high = round10(20 + 15 * n), round10(50 + 30 * n)
        rows.append(make_row("NineBox", {"id": n + 1, "type1": 1, "random1": f"{low},{high}", "pro1": 85,
                                         "type2": 3, "random2": "6003,1,6007,1,6012,1", "pro2": 15}))
    return rows


def build_tickets():
    rows = []
    # The three condition offers come first, in this order (their badges read the first three positions).
    specs = [(2, 3, 2, T.TICKET_VIDEOS), (3, 15, 2, T.TICKET_PLAY), (4, 1, 3, T.TICKET_PACKS),
             (1, 300, 1, T.TICKET_COINS), (1, 1200, 5, T.TICKET_COINS), (1, 2200, 10, T.TICKET_COINS)]
    for i, (tag, cost, vouchers, name) in enumerate(specs, start=1):
        v = {"id": i, "num": vouchers, "tagType": tag, "cost": cost}
        put_loc(v, "name", fill(name, n=vouchers if tag == 1 else cost))
        rows.append(make_row("AdTicket", v))
    return rows


# The amounts of the coin packs are those of the remote settings' defaults; the sheet only names the packs.
COIN_PACKS = [(600, 2), (1200, 20), (2400, 80), (9000, 600), (15000, 1500)]


def build_recharges():
    return [make_row("Recharge", {"id": i, "name": f"{c}钻石", "name_e": f"{c} Coins", "firstAdd": first, "add": 0})
            for i, (c, first) in enumerate(COIN_PACKS, start=1)]


# ---------------------------------------------------------------------------------------------------------
# Progression: tasks, functions, badges.
# ---------------------------------------------------------------------------------------------------------

# id: type (1 complete when handed out, 2 opens the stage list), goal, rewards, name
MAIN_TASKS = [
    (1, 1, 1, "#1|200", T.TASK_WELCOME),
    (2, 2, 1, "#1|300", T.TASK_PASS_ONE),
    (3, 0, 1, "#1|500#2|2", T.TASK_ZOMBIE),
    (4, 2, 1, "#1|600", fill(T.TASK_PASS_N, n=4)),
    (5, 0, 1, "#1|800#2|3", fill(T.TASK_WARRIORS, n=29)),
    (6, 2, 1, "#1|1000", fill(T.TASK_PASS_N, n=7)),
    (7, 2, 1, "#3|20002#1|500", fill(T.TASK_PASS_N, n=10)),
    (8, 2, 1, "#1|2000#2|5", fill(T.TASK_PASS_N, n=18)),
    (9, 2, 1, "#1|5000#2|10", fill(T.TASK_PASS_N, n=33)),
]
TOTAL_REWARD_TASKS = 7


def build_main_tasks():
    rows = []
    for tid, kind, goal, award, name in MAIN_TASKS:
        v = {"id": tid, "taskType": kind, "TaskCondition": tid, "taskMaxBar": goal, "taskAward": award,
             "ABTestType": 0, "taskIndex": tid}
        put_loc(v, "taskName", name)
        rows.append(make_row("MainLineTasks", v))
    return rows


def build_total_rewards():
    v = {"id": 1, "TaskCondition": 1, "taskMaxBar": TOTAL_REWARD_TASKS, "taskAward": "#3|10002#1|1000"}
    put_loc(v, "taskName", fill(T.TASK_TOTAL, n=TOTAL_REWARD_TASKS))
    return [make_row("MainTaskTotalReward", v)]


def build_old_tasks():
    specs = [(1, 3, 100, T.TASK_PASS_N), (2, 20, 100, T.TASK_KILL), (3, 10, 150, T.TASK_BUILD),
             (1, 10, 300, T.TASK_PASS_N), (2, 100, 400, T.TASK_KILL)]
    rows = []
    for i, (kind, amount, coins, text) in enumerate(specs, start=1):
        v = {"id": i, "needType": kind, "need": amount, "nums": amount, "coins": coins, "gold": 0}
        put_loc(v, "detail", fill(text, n=amount))
        rows.append(make_row("Task", v))
    return rows


# id: lock kind (2 a stage to pass, 4 videos to watch, 0 never locked), stage id or video count
FUNCTIONS = {201: (0, 0), 202: (2, 9003), 203: (4, 2), 204: (4, 3), 205: (2, 9001), 206: (0, 0),
             207: (2, 9002), 208: (2, 9001), 209: (2, 9001), 210: (0, 0), 211: (2, 9003), 212: (0, 0)}


def build_functions():
    return [make_row("Function", {"id": i, "name": T.FUNCTION_NAMES[i][0], "name_e": T.FUNCTION_NAMES[i][1],
                                  "type": kind, "need": need}) for i, (kind, need) in FUNCTIONS.items()]


def build_red_dots():
    rows = []

    def add(i, father, kind, name, need=0):
        rows.append(make_row("RedDot", {"id": i, "father": father, "need": need, "name": name, "type": kind}))

    add(201, 0, 3, "shop tab", 214)
    add(214, 201, 3, "coin list", 21401)
    add(21401, 214, 6, "free coins by video")
    add(215, 201, 3, "voucher offers", 21501)
    for i in (21501, 21502, 21503):
        add(i, 215, 6, f"voucher offer {i - 21500}")
    add(205, 0, 3, "skins tab", 2051)
    add(2051, 205, 3, "farmer skins", 205105)
    add(2052, 205, 3, "hunter skins", 205205)
    add(205105, 2051, 6, "login skin 10005 due")
    add(205205, 2052, 6, "stage skin 20005 due")
    add(205206, 2052, 6, "login skin 20006 due")
    add(205207, 2052, 6, "stage skin 20007 due")
    add(207, 0, 3, "talents tab", 207001)
    for index in range(1, len(TALENT_TREE) + 1):
        add(207000 + index, 207, 7, f"talent {8000 + index}")
    add(209, 0, 6, "lucky wheel")
    add(210, 0, 6, "daily login")
    add(212, 0, 1, "stage list")
    for n in range(1, STAGES + 1):
        add(212000 + n, 212, 4, f"stage card {FIRST_STAGE + n - 1}")
    add(213, 0, 1, "mode cards")
    add(21301, 213, 4, "zombie mode card")
    add(21302, 213, 4, "warriors mode card")
    add(216, 0, 1, "item store")
    add(21601, 216, 1, "item store page")
    for k, item in enumerate(STORE_ITEMS, start=1):
        add(2160100 + k, 21601, 4, f"store item {item[0]}")
    return rows


# ---------------------------------------------------------------------------------------------------------
# Checks: the rules the game's code relies on. A failed check stops the generator.
# ---------------------------------------------------------------------------------------------------------


class Checker:
    def __init__(self, sheets):
        self.s = sheets
        self.errors = []

    def expect(self, ok, where, message):
        if not ok:
            self.errors.append(f"{where}: {message}")

    def keys(self, sheet):
        key = KEY_COLUMN.get(sheet, "id")
        return [r[key] for r in self.s[sheet]]

    def ids(self, sheet):
        return set(self.keys(sheet))

    def ints(self, text, sep=","):
        return [int(p) for p in text.split(sep)] if text else []

    def run(self):
        s = self.s
        for sheet, rows in s.items():
            keys = self.keys(sheet)
            self.expect(len(keys) == len(set(keys)), sheet, "duplicate keys")
            for r in rows:
                for name, kind in COLUMNS[sheet]:
                    if kind == TEXT and name.split("_")[0] in ("name", "detail", "taskName") and name != "name_zh":
                        family = name.split("_")[0]
                        if sheet not in ("BotName", "Function", "Recharge", "SkillBuildChoose", "RedDot"):
                            self.expect(r[name] != "", f"{sheet} {r.get('id')} {name}", f"no {family} text")
        buildings = {r["id"]: r for r in s["BaseBuild"]}
        skill_ids = self.ids("SkillBuild")
        store_ids = self.ids("DiamondShop")
        all_buildings = set(buildings) | skill_ids | store_ids
        for bid, r in buildings.items():
            w = f"BaseBuild {bid}"
            self.expect(bid // 1000 == r["type"] or (r["type"] == 5 and 5001 <= bid <= 5999), w, "id block")
            if r["level"] > 1:
                prev = buildings.get(bid - 1)
                self.expect(prev and prev["type"] == r["type"] and prev["level"] == r["level"] - 1, w,
                            "levels are consecutive ids")
                self.expect(r["ground"] == bid - 1, w, "offered on the level below")
            if r["needType"]:
                need = buildings.get(r["need"])
                expected_type = r["needType"]
                self.expect(need is not None and need["type"] == expected_type, w, "prerequisite")
            self.expect(4001 <= bid <= 4019 or r["type"] != 4, w, "power buildings are 4001 to 4019")
        for named in (1005, 2005, 3001, 3002, 3005, 4001, 5001):
            self.expect(named in buildings, "BaseBuild", f"named id {named} missing")
        self.expect(set(range(6001, 6015)) <= skill_ids, "SkillBuild", "6001 to 6014")
        for r in s["SkillBuild"]:
            self.expect(r["type"] == 6, f"SkillBuild {r['id']}", "type 6")
        self.expect(set(range(11001, 11007)) <= store_ids, "DiamondShop", "11001 to 11006")
        for r in s["Shop"]:
            self.expect(r["id"] in skill_ids, f"Shop {r['id']}", "a skill building")
        modes_with_list = {1: [], 2: [], 4: []}
        for r in s["SkillBuildChoose"]:
            self.expect(r["id"] in all_buildings, f"SkillBuildChoose {r['id']}", "a building")
            for m in self.ints(r["mode"]):
                modes_with_list[m].append(r)
        for m, rows in modes_with_list.items():
            self.expect(len({r["id"] for r in rows}) >= 3 and any(r["video"] == 0 for r in rows) and
                        any(r["video"] == 1 for r in rows), "SkillBuildChoose", f"mode {m} needs three offers")
        self.expect(len(s["AdTicket"]) <= 6, "AdTicket", "at most six")
        self.expect([r["tagType"] for r in s["AdTicket"][:3]] == [2, 3, 4], "AdTicket", "condition offers first")
        self.expect(len(s["Check"]) == 7, "Check", "seven days")
        self.expect(s["Check"][6]["type"] == 2 and s["Check"][6]["itemId"] == 10005, "Check", "day 7 is skin 10005")
        for col in ("freePro", "videoPro"):
            self.expect(sum(r[col] for r in s["LuckyWheel"]) == 100, "LuckyWheel", f"{col} adds up to 100")
        self.expect(len(s["LuckyWheel"]) == 8, "LuckyWheel", "eight slots")
        skins = {r["id"]: r for r in s["Skin"]}
        skills = self.ids("RoleSkill")
        for r in s["LuckyWheel"]:
            if r["type"] == 2:
                self.expect(r["itemId"] in skins, f"LuckyWheel {r['id']}", "a skin")
        self.expect(len(s["NineBox"]) >= 9, "NineBox", "nine tiles")
        for r in s["NineBox"]:
            pairs = self.ints(r["random2"])
            self.expect(len(pairs) % 2 == 0 and all(p in skill_ids for p in pairs[::2]), f"NineBox {r['id']}",
                        "item pairs of skill buildings")
            lo, hi = self.ints(r["random1"])
            self.expect(0 <= lo <= hi, f"NineBox {r['id']}", "coin range")

        # Skins and skills.
        for named in (10001, 10002, 10005, 10006, 10007, 10008, 20001, 20002, 20005, 20006, 20007, 20009):
            self.expect(named in skins, "Skin", f"named skin {named} missing")
        for sid, r in skins.items():
            w = f"Skin {sid}"
            for col in ("skills", "skillsB", "skills_monster"):
                for k in self.ints(r[col]):
                    self.expect(k in skills, w, f"{col} names skill {k}")
            self.expect(r["rank"] in RANK_ORDER, w, "rank")
            if r["lockType"] == 1:
                self.expect(int(r["cost"]) > 0, w, "coin price")
            if r["lockType"] == 5:
                self.expect(int(r["cost"]) in self.ids("Levels"), w, "stage id")
            for k in self.ints(r["skills_monster"]):
                self.expect(7501 <= k <= 7510, w, "a hunter wears hunter skills")
            if r["type"] == 2:
                self.expect(len(self.ints(r["skills"])) <= 3, w, "three skill cards in the hunter shop")
        self.expect({7699} | set(range(7501, 7511)) <= skills, "RoleSkill", "guard and hunter skills")
        for r in s["RoleSkill"]:
            if r["doBuild"]:
                self.expect(r["doBuild"] in all_buildings, f"RoleSkill {r['id']}", "doBuild")

        # Talents.
        talents = {r["id"]: r for r in s["Talent"]}
        stages = {r["id"]: r for r in s["Levels"]}
        badges = {r["id"]: r for r in s["RedDot"]}
        for named in (8003, 8013, 8019, 8025, 8031, 8037, 8901, 8903, 8906):
            self.expect(named in talents, "Talent", f"named talent {named} missing")
        self.expect(len(talents) == 37 and all(t["posType"] != 9 for t in talents.values()), "Talent",
                    "37 talents, all in the tree")
        for tid, r in talents.items():
            w = f"Talent {tid}"
            self.expect(r["need"] == -1 or r["need"] in talents, w, "need")
            self.expect(r["level"] in stages, w, "level names a stage")
            self.expect(r["lockTimes"].isdigit(), w, "price")
            self.expect(r["mode"] != "" and all(2 <= m <= 5 for m in self.ints(r["mode"])), w, "GameMode + 1 list")
            if r["target"] == 6:
                self.expect(r["targetId"] in skill_ids, w, "targetId")
            if r["functionId"]:
                self.expect(badges.get(r["functionId"], {}).get("type") == 7, w, "talent badge")
            if r["need"] in talents and r["level"] in stages and talents[r["need"]]["level"] in stages:
                req = talents[r["need"]]
                self.expect(stages[req["level"]]["level"] <= stages[r["level"]]["level"], w,
                            "prerequisite opens no later")

        # Stages.
        levels = s["Levels"]
        self.expect(levels[0]["id"] == FIRST_STAGE, "Levels", "the guided stage comes first")
        num_ids = {r["num_id"] for r in skins.values()}
        places = set()
        for i, r in enumerate(levels):
            w = f"Levels {r['id']}"
            self.expect(r["id"] == FIRST_STAGE + i and r["level"] == i + 1, w, "play order")
            self.expect(r["need"] == (r["id"] - 1 if i else 0), w, "need is the stage before")
            self.expect(1 <= r["chapter"] <= len(s["Chapter"]), w, "chapter")
            self.expect((r["chapter"], r["levelIndex"]) not in places, w, "index in chapter")
            places.add((r["chapter"], r["levelIndex"]))
            self.expect(r["functionId"] in badges, w, "badge")
            self.expect(all(k in num_ids for k in self.ints(r["skin"])), w, "skin num_ids")
            kind, value = self.ints(r["reward"])
            self.expect(kind == 1 or (kind == 3 and value in skins), w, "reward")
            self.expect(r["levelMax"] <= 15, w, "levels above 15 have no level-up column")
            self.expect(r["levelMax"] < len(s["Hunter"]) and r["levelMax"] <= len(s["Monster"]), w, "level cap")
            self.expect(int(r["time"]) * 60 > 30, w, "time")
        for sheet in ("LevelHunterAtk", "LevelHunterHp", "LevelHunterBornTime"):
            self.expect(len(s[sheet]) >= len(levels), sheet, "one row per stage tier")
        for r in s["LevelHunterBornTime"]:
            spawned = sum(r[f"num{t}"] for t in BORN_TIMES)
            self.expect(1 <= r["max"] <= spawned, f"LevelHunterBornTime {r['id']}", "kills needed")
            hunt = stage_minutes(r["level"]) * 60 - 30
            for t in BORN_TIMES:
                if r[f"num{t}"]:
                    self.expect(t < hunt, f"LevelHunterBornTime {r['id']}", f"wave {t} after the clock")
        for r in s["LevelHunterTimes"]:
            self.expect(r["level"] in stages and 0 <= r["hard"] <= 2 and r["min"] <= r["max"],
                        f"LevelHunterTimes {r['id']}", "row")
        pairs = {(r["level"], r["hard"]) for r in s["LevelHunterTimes"]}
        self.expect(len(pairs) == 3 * len(levels), "LevelHunterTimes", "one row per stage and difficulty")
        for sheet in ("Hunter", "PlayerHunter", "Monster"):
            self.expect([r["level"] for r in s[sheet]] == list(range(1, len(s[sheet]) + 1)), sheet, "levels")
        for sheet in ("SingleLevel", "WarriorsHunter", "GuideHunter"):
            for i, r in enumerate(s[sheet]):
                self.expect(1 <= r["level"] <= len(s[sheet]) and r["level"] <= i + 1, f"{sheet} {r['id']}",
                            "stats row")
                self.expect(r["skin"] in skins and skins[r["skin"]]["type"] == 2, f"{sheet} {r['id']}",
                            "hunter skin")
        for r in s["SmallHunterData"]:
            self.expect(r["LevelID"] in stages, f"SmallHunterData {r['id']}", "stage")
            end = r["FirstComeTime"] + (r["WaveCount"] - 1) * r["GapTime"]
            self.expect(end < stage_minutes(stages[r["LevelID"]]["level"]) * 60,
                        f"SmallHunterData {r['id']}", "every wave comes before the clock runs out")
        self.expect(len(s["AIHard"]) >= 3, "AIHard", "three profiles")
        for r in s["AIHard"]:
            self.expect(len(self.ints(r["startTowerLevel"])) >= len(levels), f"AIHard {r['id']}", "per tier")
            self.expect(r["startTowerMin"] < r["startTowerMax"] and r["exBuildNum"] <= 5, f"AIHard {r['id']}", "draw")
        self.expect(len(s["BotName"]) >= 7, "BotName", "seven names per match")

        # Tasks, functions, badges.
        tasks = {r["id"] for r in s["MainLineTasks"]}
        self.expect(set(range(1, 10)) <= tasks, "MainLineTasks", "tasks 1 to 9 are named by the game over")
        for sheet in ("MainLineTasks", "MainTaskTotalReward"):
            for r in s[sheet]:
                parts = r["taskAward"].split("#")[1:]
                self.expect(parts, f"{sheet} {r['id']}", "rewards")
                for p in parts:
                    kind, value = self.ints(p, "|")
                    self.expect(kind in (1, 2, 3) and (kind != 3 or value in skins), f"{sheet} {r['id']}", "reward")
        self.expect([r["id"] for r in s["MainTaskTotalReward"]] == list(range(1, len(s["MainTaskTotalReward"]) + 1)),
                    "MainTaskTotalReward", "ids from 1")
        first_total = s["MainTaskTotalReward"][0]["taskAward"].split("#")[1]
        self.expect(self.ints(first_total, "|")[0] == 3, "MainTaskTotalReward", "first reward is the preview skin")
        functions = {r["id"]: r for r in s["Function"]}
        for named in (203, 204, 207):
            self.expect(named in functions, "Function", f"function {named}")
        for r in functions.values():
            if r["type"] == 2:
                self.expect(r["need"] in stages, f"Function {r['id']}", "stage")
        for r in badges.values():
            w = f"RedDot {r['id']}"
            self.expect(r["father"] == 0 or r["father"] in badges, w, "father")
            if r["type"] == 3:
                self.expect(r["need"] in badges, w, "need")
        for named in (209, 210, 212, 213, 216, 21601, 21401, 21501, 21502, 21503, 205105, 205205, 205206, 205207):
            self.expect(named in badges, "RedDot", f"badge {named}")
        for i in badges:  # no loops
            seen, at = set(), i
            while at and at in badges and at not in seen:
                seen.add(at)
                at = badges[at]["father"]
            self.expect(at == 0 or at not in seen, f"RedDot {i}", "loop")
        born = {r["level"]: r for r in s["LevelHunterBornTime"]}
        for r in s["Levels"]:
            b = born.get(r["level"])
            sent = sum(v for k, v in b.items() if k.startswith("num")) if b else 0
            self.expect(len(self.ints(r["skin"])) == sent, f"Levels {r['id']}", "one skin a boss sent")
        return self.errors


# ---------------------------------------------------------------------------------------------------------


def build_all():
    return {
        "AdTicket": build_tickets(),
        "AIHard": build_ai_hards(),
        "BaseBuild": build_base_buildings(),
        "BotName": build_bot_names(),
        "Chapter": build_chapters(),
        "Check": build_checks(),
        "DiamondShop": build_store(),
        "Function": build_functions(),
        "GuideHunter": build_guide_hunters(),
        "Hunter": build_hunters(),
        "LevelHunterAtk": build_tier_sheet("LevelHunterAtk", hunter_attack),
        "LevelHunterBornTime": build_born_times(),
        "LevelHunterHp": build_tier_sheet("LevelHunterHp", hunter_health),
        "LevelHunterTimes": build_level_times(),
        "Levels": build_levels(),
        "LuckyWheel": build_wheel(),
        "MainLineTasks": build_main_tasks(),
        "MainTaskTotalReward": build_total_rewards(),
        "Monster": build_monsters(),
        "NineBox": build_nine_boxes(),
        "PlayerHunter": build_player_hunters(),
        "Recharge": build_recharges(),
        "RedDot": build_red_dots(),
        "RoleSkill": build_role_skills(),
        "Shop": build_shop(),
        "SingleLevel": build_single_levels(),
        "SkillBuild": build_skill_buildings(),
        "SkillBuildChoose": build_skill_choices(),
        "Skin": build_skins(),
        "SmallHunterData": build_small_hunters(),
        "Talent": build_talents(),
        "Task": build_old_tasks(),
        "WarriorsHunter": build_warriors_hunters(),
    }


def render(rows):
    lines = ["["]
    for i, row in enumerate(rows):
        lines.append("  " + json.dumps(row, ensure_ascii=False) + ("," if i + 1 < len(rows) else ""))
    lines.append("]")
    return "\n".join(lines) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=str(ROOT / "assets" / "tables"))
    ap.add_argument("--check", action="store_true")
    args = ap.parse_args()
    sheets = build_all()
    assert len(sheets) == 33 and set(sheets) == set(COLUMNS)
    errors = Checker(sheets).run()
    if errors:
        print("\n".join(errors), file=sys.stderr)
        return 1
    out = Path(args.out)
    stale = []
    for name, rows in sheets.items():
        path = out / f"Data_{name}_Sheet.json"
        text = render(rows)
        if args.check:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                stale.append(path.name)
        else:
            out.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
    if stale:
        print("out of date: " + ", ".join(stale), file=sys.stderr)
        return 1
    print(f"{'checked' if args.check else 'wrote'} {len(sheets)} sheets, "
          f"{sum(len(r) for r in sheets.values())} rows")
    return 0


if __name__ == "__main__":
    sys.exit(main())
