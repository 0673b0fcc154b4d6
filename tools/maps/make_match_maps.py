#!/usr/bin/env python3
"""Builds the match maps and their templates: the Tiled maps (assets/maps/*.tmj), their scene files
(assets/scenes/*.json) and the game templates of the build spots, the farmer and the rival body
(assets/prefabs/game/Match/*.json). Rooms are laid out here as rectangles; walls, floors, door cells,
build spots, beds, hunter cells and the wall colliders all follow from the same layout.

    python3 tools/maps/make_match_maps.py
"""
import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "art"))
import tiles  # noqa: E402  (the shared tileset's ids)

CELL = 0.9
HUB = (-0.45, -0.45)  # the world centre of the first rival's start cell (the farmer starts two cells above)
TILE_PX = 64
FIRSTGID = 1
FLOOR_ROOM, FLOOR_TILES, GROUND, CORRIDOR, DOORWAY, SPAWN, HEAL, TRAP, DIRT = 0, 1, 2, 3, 4, 5, 6, 7, 9


def gid(local):
    return FIRSTGID + local


def comp(type_, **fields):
    c = {"type": type_}
    if fields:
        c["fields"] = fields
    return c


def sprite(key, order=0, **extra):
    return comp("SpriteRenderer", sprite=key, sortingOrder=order, **extra)


# ---- templates -----------------------------------------------------------------------------------

def spot_children(image_key, image_active, sensor=True, extra=None):
    kids = [
        {"name": "Image", "active": image_active, "components": [sprite(image_key, 1)]},
        {"name": "BuildingAbility", "children": ([{
            "name": "Sensor",
            "components": [comp("BoxCollider2D", size=[0.8, 0.8], isTrigger=True), comp("AbilityGround")],
        }] if sensor else [])},
        # Under the spot's picture: it marks the empty spots, a building covers it.
        {"name": "CanBuild", "active": False, "components": [sprite("Match/CanBuild", 0)]},
        {"name": "CanUpgrade", "active": False, "position": [0.25, 0.25, 0],
         "components": [sprite("Match/CanUpgrade", 6)]},
        {"name": "ClickEvent", "active": False, "components": [
            comp("BoxCollider2D", size=[0.9, 0.9], isTrigger=True),
            comp("Button", onClick=[{"target": "..", "component": "BuildingGround", "method": "OnClick"}])]},
        {"name": "DizzyEffect", "active": False, "position": [0, 0.35, 0],
         "components": [sprite("Match/Dizzy", 7)]},
        # The tutorial's pointer: a hand over the spot the new player should tap next.
        {"name": "GuideHand", "active": False, "children": [{
            "name": "Hand", "position": [0.3, -0.3, 0], "scale": [0.75, 0.75, 1],
            "components": [sprite("ui/UiKit/IconHand", 10)]}]},
    ]
    return kids + (extra or [])


def ground_fields(id_, with_name=False):
    f = {"ID": id_, "BuildingAbility": "BuildingAbility", "CanBuild": "CanBuild", "CanUpgrade": "CanUpgrade",
         "ClickEvent": "ClickEvent", "Image": "Image", "Health": ".", "DizzyEffect": "DizzyEffect",
         "GuideHand": "GuideHand"}
    if with_name:
        f["NameText"] = "NameText"
    return f


SPRAY_SECONDS = 2.0


def thrower_effects():
    """The sprays of the ice and flame throwers a floor spot may hold: each feedback shows its cone for a
    while, turned by the thrower toward its target; the cone's nozzle sits on the spot and it reaches five
    cells (the spray picture is 0.9 x 1.8 units, nozzle at the bottom)."""
    def spray(feedback, cone, picture):
        return {"name": feedback, "components": [comp("FeedbackGroup", feedbacks=[
            {"kind": "SetActive", "target": cone, "state": True, "duration": SPRAY_SECONDS}])],
                "children": [{"name": cone, "active": False, "children": [{
                    "name": "Cone", "position": [0, 2.25, 0], "scale": [1.5, 2.5, 1],
                    "components": [sprite(picture, 8)]}]}]}

    def sound():
        return comp("FeedbackGroup", feedbacks=[{"kind": "Sound", "clip": "spray", "volume": 0.6}])

    return {"name": "Effect", "children": [
        spray("FireFeedBackIce", "frostthrower", "Effect/FireFeedBackIce"),
        spray("FireFeedBackFlame", "Flamethrower", "Effect/FireFeedBackFlame"),
        {"name": "IceFireAudioFeedBack", "components": [sound()]},
        {"name": "FlameFireAudioFeedBack", "components": [sound()]}]}


def floor_spot():
    return {"name": "Floor", "components": [comp("Health", MaxHealth=1, CurrentHealth=1),
                                            comp("BuildingGround", **ground_fields(0))],
            "children": spot_children("TileImage/Floor/floor2", False, extra=[thrower_effects()])}


def bed_spot():
    extra = [{"name": "NameText", "active": False, "position": [0, 0.55, 0],
              "components": [comp("TextMesh", text="", fontSize=20, characterSize=0.12, sortingOrder=9)]}]
    kids = spot_children("TileImage/Bed/bed_1", True, extra=extra)
    kids[0]["children"] = [{"name": "RoleImage", "active": False, "children": [{
        "name": "RoleSkeleton", "position": [0, -0.25, 0],
        "components": [comp("SkeletonAnimation", sortingOrder=3, AnimationName="working")]}]}]
    return {"name": "Bed", "components": [comp("Health", MaxHealth=300, CurrentHealth=300), comp("BedBtn"),
                                          comp("BuildingGround", **ground_fields(1001, True))],
            "children": kids}


def door_spot():
    bar = [
        {"name": "HealthBarBg", "active": False, "position": [0, -0.5, 0],
         "components": [sprite("ui/UiKit/BarBg", 8, drawMode="Sliced", size=[0.8, 0.12])]},
        {"name": "HealthBarFill", "active": False, "position": [0, -0.5, 0],
         "components": [sprite("ui/UiKit/BarFill", 9, drawMode="Sliced", size=[0.76, 0.08])],
         "children": [{"name": "HealthBar"}]},
    ]
    kids = spot_children("TileImage/Door/door_1", True, sensor=False)
    kids[0]["components"].append(comp("DoorAnimation"))
    kids[1]["children"] = [{"name": "Door", "components": [comp(
        "AbilityDoor", HealthBarBg="../../HealthBarBg", HealthBar="../../HealthBarFill", CurrentHealth="../..",
        DoorBtn="../../TopBtn")]}]
    kids += bar
    # The blocker that stops walkers while the door is shut sits beside the button, not under it: the
    # button goes when the farmer lies down, the blocker must stay.
    kids.append({"name": "Collider2D", "active": False, "components": [comp("BoxCollider2D", size=[0.9, 0.9])]})
    kids.append({"name": "TopBtn", "components": [
        comp("BoxCollider2D", size=[0.9, 0.9], isTrigger=True),
        comp("DoorBtn", DoorImg="../Image", Collider2D="../Collider2D", ArrowEffect="ArrowEffect",
             OpenDoorPosition=[0.8, 0, 0], DoorAnim="../Image"),
        comp("Button", onClick=[{"target": ".", "component": "DoorBtn", "method": "OnClick"}])],
        "children": [
            {"name": "ArrowEffect", "children": [{"name": "Node", "position": [0, -0.55, 0], "children": [
                {"name": "Image", "components": [sprite("Match/DoorArrow", 8)]}]}]}]})
    return {"name": "Door", "components": [comp("Health", MaxHealth=600, CurrentHealth=600,
                                                HealthBar="HealthBarFill/HealthBar"),
                                           comp("BuildingGround", **ground_fields(2001))],
            "children": kids}


def character(name, controller, fields, skeleton, layer):
    return {"name": name, "layer": layer, "components": [
        comp("Rigidbody2D", bodyType="Dynamic", gravityScale=0, freezeRotation=True),
        comp("CircleCollider2D", radius=0.25),
        comp("Health", MaxHealth=100, CurrentHealth=100),
        comp(controller, **fields),
        # Its damage numbers, copied from the scene's "WorldCanvas/Text" when it is first hurt.
        comp("DemageTextMono")],
        "children": [
            {"name": "Mode", "children": [{"name": "Skeleton", "position": [0, -0.3, 0], "components": [
                comp("SkeletonAnimation", skeletonDataAsset="SkeletonAnmi/SkeletonAsset/" + skeleton,
                     initialSkinName="default", AnimationName="await", sortingOrder=5)]}]},
            {"name": "SkillAbilities"},
            {"name": "DizzyEffect", "active": False, "position": [0, 0.5, 0],
             "components": [sprite("Match/Dizzy", 7)]},
            {"name": "NameText", "active": False, "position": [0, 0.55, 0],
             "components": [comp("TextMesh", text="", fontSize=20, characterSize=0.12, sortingOrder=9)]},
        ]}


ROLE_FIELDS = {"RigidBody": ".", "skeletonAnmi": "Mode/Skeleton", "Mode": "Mode", "DizzyEffect": "DizzyEffect",
               "SkillAbilities": "SkillAbilities", "NameText": "NameText"}


def farmer():
    f = dict(ROLE_FIELDS)
    return character("Player", "PlayerController", f, "Farmer01", 8)


def rival():
    return character("AI", "AIController", dict(ROLE_FIELDS), "Farmer02", 9)


HUNTER_LAYER = 11  # physics mask 0x800: what towers, items and skills look for


def hunter():
    """The zombie hunter: a role on the hunters' layer with its health bar, level and hit-progress labels,
    and the "Effect" holder that items and skills put their effects under."""
    f = dict(ROLE_FIELDS, LevelText="Top/Level",
             AttackFeedback="Effect/AttackFeedback", LevelUpFeedback="Effect/LevelUpFeedback",
             IceFeedback="Effect/IceFeedback", flameFeedback="Effect/FlameFeedback")
    h = character("Hunter", "HunterController", f, "Hunter01", HUNTER_LAYER)
    h["components"][2] = comp("Health", MaxHealth=120, CurrentHealth=120, HealthBarPanel="HealthBarPanel",
                              HealthBar="HealthBarPanel/Fill/HealthBar")
    h["components"][1] = comp("CircleCollider2D", radius=0.22)

    def fx(name, key, order, duration):
        # A group that shows its picture for a while when played.
        return {"name": name, "components": [comp("FeedbackGroup", feedbacks=[
            {"kind": "SetActive", "target": "Image", "state": True, "duration": duration}])],
            "children": [{"name": "Image", "active": False, "components": [sprite(key, order)]}]}
    h["children"] += [
        {"name": "HealthBarPanel", "position": [0, 0.62, 0], "children": [
            {"name": "Bg", "components": [sprite("ui/UiKit/BarBg", 8, drawMode="Sliced", size=[0.7, 0.11])]},
            {"name": "Fill", "components": [sprite("ui/UiKit/BarFillRed", 9, drawMode="Sliced", size=[0.66, 0.07])],
             "children": [{"name": "HealthBar"}]}]},
        {"name": "Top", "children": [
            {"name": "Level", "position": [0, 0.8, 0],
             "components": [comp("TextMesh", text="Lv.1", fontSize=20, characterSize=0.1, sortingOrder=10)]},
            {"name": "Attack", "active": False, "position": [0, 0.95, 0],
             "components": [comp("TextMesh", text="0/0", fontSize=18, characterSize=0.09, sortingOrder=10)]}]},
        {"name": "Effect", "children": [fx("AttackFeedback", "Effect/Hit", 11, 0.2),
                                        fx("LevelUpFeedback", "Effect/HunterSkill", 11, 0.6),
                                        fx("IceFeedback", "Effect/Buff_Ice", 11, 5),
                                        fx("FlameFeedback", "Effect/Buff_Fire", 11, 5)]},
    ]
    return h


SMALL_ZOMBIE_LAYER = 14  # physics mask 0x4000: the crowd check and the towers look for small zombies there


def small_zombie():
    """The small zombie: a light body on its own layer (small zombies pass through one another), the
    picture under "MoveToCenter/Sprite" that stays hidden while it rises, its path line, and the hit,
    rise, death, burn and attack effects."""
    def fx(name, feedbacks, image=None, order=12):
        node = {"name": name, "components": [comp("FeedbackGroup", feedbacks=feedbacks)]}
        if image:
            node["children"] = [{"name": "Image", "active": False, "components": [sprite(image, order)]}]
        return node

    def show(duration, **extra):
        return dict({"kind": "SetActive", "target": "Image", "state": True, "duration": duration}, **extra)
    f = {"RigidBody": ".", "skeletonAnmi": "MoveToCenter/Sprite/Skeleton", "Mode": "MoveToCenter/Sprite",
         "DizzyEffect": "DizzyEffect", "SkillAbilities": "SkillAbilities",
         "AttackFeedback": "Effect/AttackFeedback", "IceFeedback": "Effect/IceFeedback",
         "flameFeedback": "Effect/FlameFeedback", "OnHitFeedback": "Effect/HitFeedback",
         "OnHitFeedbackParticle": "Effect/HitFeedback/Image", "OnShowFeedback": "Effect/ShowFeedback",
         "OnShowFeedbackParticle": "Effect/ShowFeedback/Image", "OnDieAudioFeedback": "Effect/DieFeedback",
         "whiteTile": gid(FLOOR_ROOM)}
    # A kinematic body: it walks its tile path and stops at its target by distance, so it needs no
    # contacts; and it is no hunter to the spots' floor sensors or the hunters' heal cells.
    return {"name": "SmallZombie", "layer": SMALL_ZOMBIE_LAYER, "active": False, "components": [
        comp("Rigidbody2D", bodyType="Kinematic", gravityScale=0, freezeRotation=True),
        comp("BoxCollider2D", size=[0.2, 0.2]),
        comp("Health", MaxHealth=20, CurrentHealth=20),
        comp("SmallHunter", **f)],
        "children": [
            {"name": "MoveToCenter", "children": [
                {"name": "Sprite", "children": [{"name": "Skeleton", "position": [0, -0.12, 0], "components": [
                    comp("SkeletonAnimation", skeletonDataAsset="SkeletonAnmi/SkeletonAsset/SmallZombie",
                         initialSkinName="default", AnimationName="await", sortingOrder=5)]}]},
                {"name": "Line", "active": False, "components": [comp("LineRenderer")]}]},
            {"name": "SkillAbilities"},
            {"name": "DizzyEffect", "active": False, "position": [0, 0.35, 0],
             "components": [sprite("Match/Dizzy", 7)]},
            {"name": "Effect", "children": [
                fx("AttackFeedback", [show(0.15)], "Effect/Hit", 11),
                fx("HitFeedback", [show(0.15)], "Effect/Bullet_Red_Hit"),
                fx("ShowFeedback", [show(2.0)], "Effect/Smoke", 4),
                fx("DieFeedback", [{"kind": "Sound", "clip": "hit", "volume": 0.5}]),
                fx("IceFeedback", [show(5)], "Effect/Buff_Ice", 11),
                fx("FlameFeedback", [show(5)], "Effect/Buff_Fire", 11)]},
        ]}


def small_zombie_rig():
    """The small zombie's skeleton: its drawn body with a waddle, a lunge whose "attack" event lands the
    hit, and a fall to the fallen picture."""
    def body(frame, color="#ffffff"):
        return {"name": "body_" + frame, "parent": "root", "y": 0, "width": 0.42, "height": 0.49, "pivotY": 0.1,
                "sprite": "SmallZombie/small_zombie_" + frame, "color": color}
    parts = [{"name": "root", "visible": False}, body("a"), body("dead", "#ffffff00")]
    waddle = lambda d, a: {"rotate": [[0, -a], [d / 2, a], [d, -a]]}
    return {"parts": parts, "skins": {"default": {}}, "animations": {
        "await": {"duration": 1.2, "loop": True, "parts": {"body_a": {"scale": [[0, 1, 1], [0.6, 1.04, 0.96], [1.2, 1, 1]]}}},
        "run": {"duration": 0.6, "loop": True, "parts": {
            "body_a": dict(waddle(0.6, 7), translate=[[0, 0, 0], [0.15, 0, 0.03], [0.3, 0, 0], [0.45, 0, 0.03], [0.6, 0, 0]])}},
        "walk": {"duration": 0.8, "loop": True, "parts": {"body_a": waddle(0.8, 6)}},
        "attack": {"duration": 0.5, "loop": False, "parts": {
            "body_a": {"rotate": [[0, 0], [0.2, -14], [0.3, 16], [0.5, 0]],
                       "scale": [[0, 1, 1], [0.2, 0.92, 1.08], [0.3, 1.12, 0.9], [0.5, 1, 1]]}},
            "events": [{"name": "attack", "time": 0.3}]},
        "run_attack": {"duration": 0.5, "loop": False, "parts": {
            "body_a": {"rotate": [[0, 0], [0.3, 16], [0.5, 0]]}}, "events": [{"name": "attack", "time": 0.3}]},
        "dead": {"duration": 0.6, "loop": False, "parts": {
            "body_a": {"color": [[0, "#ffffffff"], [0.1, "#ffffff00"], [0.6, "#ffffff00"]]},
            "body_dead": {"color": [[0, "#ffffff00"], [0.1, "#ffffffff"], [0.6, "#bbbbbbff"]]}}},
    }}


def tower():
    """A tower's behaviour under a floor spot's ability holder: the turning head and the attack clip whose
    event fires the bullet."""
    return {"name": "AbilityTower", "components": [
        comp("AbilityTower", TowerImage="TowerImage", anim="."),
        comp("Animation", clips=[{"name": "attack", "length": 0.3, "tracks": [
            {"path": "TowerImage", "property": "localScale", "keys": [[0, 1, 1], [0.08, 1.18, 0.85], [0.3, 1, 1]]}],
            "events": [{"time": 0.08, "method": "Fire"}]}]),
    ], "children": [{"name": "TowerImage", "position": [0, 0.12, 0], "components": [
        sprite("TileImage/Tower/tower_head_1", 4)]}]}


def bullet():
    return {"name": "Bullet", "components": [comp("Bullet", Image="Image", Dir=0, AutoHide=True, Speed=6)],
            # Drawn larger than its picture: a tower's shot must read from across the room.
            "children": [{"name": "Image", "scale": [1.8, 1.8, 1],
                          "components": [sprite("TileImage/Bullet/bullet_1", 20)]}]}


def skill_bullet(name):
    """A skill building's bullet: the picture of the effect of that name."""
    return {"name": name, "components": [comp("Bullet", Image="Image", Dir=0, AutoHide=True, Speed=12)],
            "children": [{"name": "Image", "components": [sprite("Effect/" + name, 20)]}]}


def hit_effect(name):
    """A bullet's hit: the burst shows for a moment with a punch, then the effect hides itself, which
    returns it to its pool."""
    return {"name": name, "components": [comp("FeedbackGroup", feedbacks=[
        {"kind": "SetActive", "target": "Image", "state": True, "duration": 0.3},
        {"kind": "ScalePunch", "target": "Image", "punch": [0.35, 0.35, 0], "duration": 0.3},
        {"kind": "SetActive", "target": "", "state": False, "initialDelay": 0.35}])],
            "children": [{"name": "Image", "active": False, "components": [sprite("Effect/" + name, 21)]}]}


def ice_effect():
    """The chill on a hunter: its first set-active effect hides it when the chill ends (the building sets
    that delay); a punch when it lands."""
    return {"name": "Buff_Ice", "components": [comp("FeedbackGroup", feedbacks=[
        {"kind": "SetActive", "target": "", "state": False, "initialDelay": 1},
        {"kind": "ScalePunch", "target": "Image", "punch": [0.25, 0.25, 0], "duration": 0.25}])],
            "children": [{"name": "Image", "scale": [0.8, 0.8, 1], "components": [sprite("Effect/Buff_Ice", 11)]}]}


def shield_effect():
    """The door shield of the one-use shield building, shown over the door while it holds."""
    return {"name": "Shield_Building", "components": [comp("FeedbackGroup", feedbacks=[
        {"kind": "ScalePunch", "target": "Image", "punch": [0.2, 0.2, 0], "duration": 0.3}])],
            "children": [{"name": "Image", "position": [0, 0.5, 0],
                          "components": [sprite("Effect/Shield_Building", 12)]}]}


def hunter_cell():
    return {"name": "HunterCell", "components": [comp("BoxCollider2D", size=[0.9, 0.9], isTrigger=True),
                                                 comp("AbilityHunterCell")]}


# ---- layouts -------------------------------------------------------------------------------------

class Layout:
    """A map of width x height cells, (0, 0) bottom left. Rooms are interior rectangles with one door
    cell in their wall and a bed cell."""

    def __init__(self, name, width, height, origin, margin=0):
        # Coordinates given to the layout are those of the house; `margin` cells of yard go round it.
        self.name, self.m = name, margin
        width, height = width + 2 * margin, height + 2 * margin
        self.w, self.h = width, height
        self.origin = (origin[0] - margin * CELL, origin[1] - margin * CELL)
        self.wall = [[False] * width for _ in range(height)]
        self.floor = [[None] * width for _ in range(height)]
        self.rooms = []
        self.heal_cells, self.hunter_starts = [], []

    def fill(self, x0, y0, x1, y1, tile):
        x0, y0, x1, y1 = x0 + self.m, y0 + self.m, x1 + self.m, y1 + self.m
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.floor[y][x] = tile
                self.wall[y][x] = False

    def walls_around(self, x0, y0, x1, y1, shifted=False):
        if not shifted:
            x0, y0, x1, y1 = x0 + self.m, y0 + self.m, x1 + self.m, y1 + self.m
        for x in range(x0 - 1, x1 + 2):
            for y in (y0 - 1, y1 + 1):
                if 0 <= x < self.w and 0 <= y < self.h and self.floor[y][x] is None:
                    self.wall[y][x] = True
        for y in range(y0 - 1, y1 + 2):
            for x in (x0 - 1, x1 + 1):
                if 0 <= x < self.w and 0 <= y < self.h and self.floor[y][x] is None:
                    self.wall[y][x] = True

    def room(self, x0, y0, x1, y1, door, bed, floor_tile=FLOOR_ROOM):
        self.fill(x0, y0, x1, y1, floor_tile)
        m = self.m
        self.rooms.append({"rect": (x0 + m, y0 + m, x1 + m, y1 + m), "door": (door[0] + m, door[1] + m),
                           "bed": (bed[0] + m, bed[1] + m)})

    def pillar(self, x, y):
        """A lone wall cell standing in a hall, of the house's coordinates."""
        self.floor[y + self.m][x + self.m] = None
        self.wall[y + self.m][x + self.m] = True

    def set_hub(self, x, y):
        """Where a multi-level match starts, of the house's coordinates: the rivals stand on the 3 x 2
        cells from (x, y) and the farmer on the cell above the first of them (open floor, all of them).
        The match puts them at fixed world points, so the map is placed to bring its hub there."""
        self.hub = (x + self.m, y + self.m)
        self.origin = (round(HUB[0] - (self.hub[0] + 0.5) * CELL, 3), round(HUB[1] - (self.hub[1] + 0.5) * CELL, 3))

    def mark(self, x, y, tile, into):
        """A floor mark of the house's coordinates (heal cell, hunter start)."""
        self.floor[y + self.m][x + self.m] = tile
        into.append((x + self.m, y + self.m))

    def finish(self):
        for r in self.rooms:
            self.walls_around(*r["rect"], shifted=True)
        for r in self.rooms:
            dx, dy = r["door"]
            self.wall[dy][dx] = False
            self.floor[dy][dx] = DOORWAY
        for y in range(self.h):
            for x in range(self.w):
                if self.floor[y][x] is None and not self.wall[y][x]:
                    self.floor[y][x] = GROUND

    def world(self, x, y):
        return [round(self.origin[0] + (x + 0.5) * CELL, 3), round(self.origin[1] + (y + 0.5) * CELL, 3), 0]


def multimap1():
    L = Layout("MultiMap1", 25, 15, (-11.7, -6.3), margin=7)
    L.set_hub(12, 6)
    # A hall across the middle; four rooms above it (doors in their bottom wall), three below it (doors
    # in their top wall) and the hunters' den at the bottom right, open to the hall.
    for i in range(4):
        x0 = 1 + 6 * i
        L.room(x0, 10, x0 + 4, 13, door=(x0 + 2, 9), bed=(x0 + 2, 13))
    for i in range(3):
        x0 = 1 + 6 * i
        L.room(x0, 1, x0 + 4, 4, door=(x0 + 2, 5), bed=(x0 + 2, 1))
    L.fill(1, 6, 23, 8, CORRIDOR)
    L.fill(19, 1, 23, 5, CORRIDOR)
    L.walls_around(1, 6, 23, 8)
    L.walls_around(19, 1, 23, 5)
    L.finish()
    for x, y in ((20, 2), (22, 2), (21, 3)):
        L.mark(x, y, HEAL, L.heal_cells)
    for x, y in ((20, 4), (22, 4)):
        L.mark(x, y, SPAWN, L.hunter_starts)
    L.den = (21 + L.m, 4 + L.m)
    # The seventh room, by the hub, is the one the guided first stage keeps free for the farmer and looks
    # up by the name "Room8" when a wave finds the farmer out of bed.
    L.room_names = {6: "Room8"}
    # The room behind each room, as hunters go on while doors stand: along each row, never back.
    farther = {0: 1, 1: 2, 2: 3, 4: 5, 5: 6}
    return L, farther, 2


def halls(L, rects):
    """Open floor of the halls and corridors (filled first, then walled where nothing else lies)."""
    for r in rects:
        L.fill(*r, CORRIDOR)
    for r in rects:
        L.walls_around(*r)


def den(L, heal, starts, centre):
    for x, y in heal:
        L.mark(x, y, HEAL, L.heal_cells)
    for x, y in starts:
        L.mark(x, y, SPAWN, L.hunter_starts)
    L.den = (centre[0] + L.m, centre[1] + L.m)


def multimap2():
    """Two wings: a long hall runs up the middle of the house with three rooms on each side, their doors
    in their side walls; the hall ends in a study at the top and in the hunters' cellar at the bottom."""
    L = Layout("MultiMap2", 19, 26, (-8.55, -11.7), margin=6)
    for i, (y0, y1) in enumerate(((15, 18), (10, 13), (5, 8))):
        L.room(1, y0, 6, y1, door=(7, y0 + 1 + i % 2), bed=(1, y0 + 2))
    for i, (y0, y1) in enumerate(((15, 18), (10, 13), (5, 8))):
        L.room(12, y0, 17, y1, door=(11, y0 + 2 - i % 2), bed=(17, y0 + 1), floor_tile=FLOOR_TILES)
    L.room(6, 21, 12, 24, door=(9, 20), bed=(9, 24))
    halls(L, [(8, 1, 10, 19), (1, 1, 17, 3)])
    L.finish()
    den(L, heal=((1, 2), (17, 2), (4, 1)), starts=((13, 1), (15, 2)), centre=(14, 2))
    L.set_hub(8, 11)
    # Along each wing, top to bottom; the study leads into the top rooms.
    farther = {0: 1, 1: 2, 3: 4, 4: 5, 6: 0}
    return L, farther, 2


def multimap3():
    """The ring: a corridor runs round a block of four large rooms; two rooms above the ring, one on
    each side, and the hunters' yard-gate below it."""
    L = Layout("MultiMap3", 37, 27, (-16.65, -12.15), margin=6)
    ox, oy = 6, 4
    o = lambda x, y: (x + ox, y + oy)
    # The inner block, two by two.
    for (x0, x1) in ((4, 11), (13, 20)):
        L.room(*o(x0, 4), *o(x1, 7), door=o((x0 + x1) // 2, 3), bed=o((x0 + x1) // 2, 7))
        L.room(*o(x0, 9), *o(x1, 12), door=o((x0 + x1) // 2 + 1, 13), bed=o((x0 + x1) // 2 + 1, 9),
               floor_tile=FLOOR_TILES)
    # Above the ring.
    L.room(*o(2, 18), *o(7, 21), door=o(5, 17), bed=o(4, 21))
    L.room(*o(17, 18), *o(22, 21), door=o(19, 17), bed=o(20, 21))
    # The sides.
    L.room(*o(-5, 6), *o(-1, 10), door=o(0, 8), bed=o(-5, 8), floor_tile=FLOOR_TILES)
    L.room(*o(25, 6), *o(29, 10), door=o(24, 8), bed=o(29, 8))
    halls(L, [(*o(1, 1), *o(2, 16)), (*o(22, 1), *o(23, 16)), (*o(1, 1), *o(23, 2)), (*o(1, 14), *o(23, 16)),
              (*o(9, -4), *o(15, 0))])
    L.finish()
    den(L, heal=(o(9, -4), o(15, -4), o(12, -3)), starts=(o(10, -2), o(14, -2)), centre=o(12, -1))
    L.set_hub(*o(11, 14))
    farther = {0: 2, 1: 3, 4: 1, 5: 3, 6: 0, 7: 2}
    return L, farther, 2


def multimap4():
    """Two storeys: a lower and an upper gallery joined by a wide stair on the left and the hunters'
    den on the right; three rooms between the galleries, three above and two below."""
    L = Layout("MultiMap4", 26, 22, (-11.7, -9.9), margin=6)
    L.room(2, 18, 7, 21, door=(4, 17), bed=(4, 21))
    L.room(9, 18, 14, 21, door=(11, 17), bed=(11, 21), floor_tile=FLOOR_TILES)
    L.room(16, 18, 21, 21, door=(18, 17), bed=(18, 21))
    L.room(4, 8, 7, 13, door=(5, 14), bed=(6, 8), floor_tile=FLOOR_TILES)
    L.room(9, 8, 12, 13, door=(10, 7), bed=(11, 13))
    L.room(14, 8, 17, 13, door=(15, 14), bed=(16, 8), floor_tile=FLOOR_TILES)
    L.room(3, 0, 9, 3, door=(6, 4), bed=(6, 0))
    L.room(11, 0, 17, 3, door=(14, 4), bed=(14, 0))
    halls(L, [(0, 5, 24, 6), (0, 15, 24, 16), (0, 5, 2, 16), (19, 5, 24, 16)])
    L.finish()
    den(L, heal=((24, 8), (24, 13), (22, 10)), starts=((21, 9), (21, 12)), centre=(22, 11))
    L.set_hub(0, 9)
    farther = {0: 1, 1: 2, 3: 4, 4: 5, 6: 7}
    return L, farther, 2


def multimap5():
    """The manor: a pillared great hall with rooms on all four sides; the hunters come up from the
    vaults below its middle."""
    L = Layout("MultiMap5", 27, 18, (-12.15, -8.1), margin=6)
    for x0, x1, door in ((6, 9, 7), (11, 15, 13), (17, 20, 19)):
        L.room(x0, 14, x1, 17, door=(door, 13), bed=(door, 17), floor_tile=FLOOR_TILES if x0 == 11 else FLOOR_ROOM)
    for x0, x1, door in ((6, 9, 8), (17, 20, 18)):
        L.room(x0, 0, x1, 4, door=(door, 5), bed=(door, 0))
    for y0, y1 in ((6, 8), (10, 12)):
        L.room(0, y0, 4, y1, door=(5, y0 + 1), bed=(0, y0 + 1))
        L.room(22, y0, 26, y1, door=(21, y0 + 1), bed=(26, y0 + 1), floor_tile=FLOOR_TILES)
    halls(L, [(6, 6, 20, 12), (11, 0, 15, 5)])
    for x, y in ((9, 8), (9, 10), (17, 8), (17, 10)):
        L.pillar(x, y)
    L.finish()
    den(L, heal=((11, 0), (15, 0), (13, 1)), starts=((12, 2), (14, 2)), centre=(13, 3))
    L.set_hub(11, 9)
    farther = {0: 1, 1: 2, 3: 4, 5: 6, 7: 8, 6: 0, 8: 2}
    return L, farther, 2


def stage_o_map():
    L = Layout("StageOMap", 15, 21, (-6.75, -9.45), margin=3)
    # One room in the middle of a yard for the single-player waves; hunters come from the corners.
    L.room(5, 9, 9, 13, door=(7, 8), bed=(7, 13))
    L.walls_around(5, 9, 9, 13)
    L.finish()
    for x, y in ((1, 19), (13, 19)):
        L.mark(x, y, HEAL, L.heal_cells)
    for x, y in ((1, 1), (13, 1)):
        L.mark(x, y, SPAWN, L.hunter_starts)
    return L, {}, 1


def stage_u_map():
    L = Layout("StageUMap", 15, 13, (-6.75, -5.85), margin=3)
    # Two rooms side by side above a yard with a dirt track; both doors open onto the yard, and the right
    # room lies behind the left one, so hunters who break into the left room go on to the right one.
    L.room(2, 6, 6, 10, door=(4, 5), bed=(4, 10))
    L.room(8, 6, 12, 10, door=(10, 5), bed=(10, 10), floor_tile=FLOOR_TILES)
    L.walls_around(2, 6, 6, 10)
    L.walls_around(8, 6, 12, 10)
    L.finish()
    for x in range(-2, 17):
        L.floor[3 + L.m][x + L.m] = DIRT
    for x, y in ((0, 12), (14, 12)):
        L.mark(x, y, HEAL, L.heal_cells)
    for x, y in ((0, 0), (14, 0), (7, 0)):
        L.mark(x, y, SPAWN, L.hunter_starts)
    L.start = (4 + L.m, 2 + L.m)  # below the left door
    return L, {0: 1}, 1


def stage_s_map():
    L = Layout("StageSMap", 17, 15, (-7.65, -6.75), margin=3)
    # A house of three rooms around a stone hall: two rooms on top, one at the bottom left, the hall
    # open to the yard on the right where the hunters come in.
    L.room(1, 9, 5, 13, door=(3, 8), bed=(3, 13))
    L.room(7, 9, 11, 13, door=(9, 8), bed=(9, 13), floor_tile=FLOOR_TILES)
    L.room(1, 1, 5, 5, door=(3, 6), bed=(3, 1))
    L.fill(1, 6, 11, 7, CORRIDOR)
    L.walls_around(1, 9, 5, 13)
    L.walls_around(7, 9, 11, 13)
    L.walls_around(1, 1, 5, 5)
    L.finish()
    for x, y in ((15, 14), (15, 0)):
        L.mark(x, y, HEAL, L.heal_cells)
    for x, y in ((16, 7), (13, 2), (13, 12)):
        L.mark(x, y, SPAWN, L.hunter_starts)
    L.start = (9 + L.m, 7 + L.m)
    return L, {0: 1, 2: 0}, 1


# ---- output --------------------------------------------------------------------------------------

def wall_gid(L, x, y):
    def w(xx, yy):
        return 0 <= xx < L.w and 0 <= yy < L.h and L.wall[yy][xx]
    return gid(tiles.wall_id(w(x, y + 1), w(x + 1, y), w(x, y - 1), w(x - 1, y)))


def trap_cells(L):
    """The trap layer: a spike plate on the walkable cells just outside each door and either side of it,
    where every hunter that comes for a room passes."""
    cells = set()
    for r in L.rooms:
        x0, y0, x1, y1 = r["rect"]
        dx, dy = r["door"]
        out = (0, -1) if dy < y0 else (0, 1) if dy > y1 else (-1, 0) if dx < x0 else (1, 0)
        ox, oy = dx + out[0], dy + out[1]
        for k in (-1, 0, 1):
            x, y = ox + k * abs(out[1]), oy + k * abs(out[0])
            if 0 <= x < L.w and 0 <= y < L.h and not L.wall[y][x] and L.floor[y][x] not in (None, DOORWAY):
                cells.add((x, y))
    return cells


def tmj(L):
    def rows(fn):
        return [fn(x, y) for y in range(L.h - 1, -1, -1) for x in range(L.w)]
    # The ground's painted tiles are where small zombies may rise: the open floor that the hunters' way in
    # reaches (halls, dens, corridors), never a room, a doorway or a yard beyond the walls. Those are a
    # floor layer of their own above the ground.
    indoor = set()
    for r in L.rooms:
        x0, y0, x1, y1 = r["rect"]
        indoor.update((x, y) for x in range(x0, x1 + 1) for y in range(y0, y1 + 1))
        indoor.add(r["door"])
    reached, todo = set(), list(L.hunter_starts)
    while todo:
        x, y = todo.pop()
        if (x, y) in reached or not (0 <= x < L.w and 0 <= y < L.h) or L.wall[y][x] or (x, y) in indoor:
            continue
        reached.add((x, y))
        todo += [(x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)]

    def floor_at(x, y, spawn):
        return gid(L.floor[y][x]) if L.floor[y][x] is not None and ((x, y) in reached) == spawn else 0
    ground = rows(lambda x, y: floor_at(x, y, True))
    rooms = rows(lambda x, y: floor_at(x, y, False))
    wall = rows(lambda x, y: wall_gid(L, x, y) if L.wall[y][x] else 0)
    traps = trap_cells(L)
    trap = rows(lambda x, y: gid(TRAP) if (x, y) in traps else 0)

    def layer(id_, name, data, visible=True):
        return {"id": id_, "name": name, "type": "tilelayer", "x": 0, "y": 0, "width": L.w, "height": L.h,
                "opacity": 1, "visible": visible, "data": data}
    return {
        "type": "map", "version": "1.10", "tiledversion": "1.10.2", "orientation": "orthogonal",
        "renderorder": "right-down", "infinite": False, "width": L.w, "height": L.h,
        "tilewidth": TILE_PX, "tileheight": TILE_PX, "nextlayerid": 8, "nextobjectid": 1,
        "tilesets": [{"firstgid": FIRSTGID, "source": "tiles/Kestrelmoor.tsj"}],
        # "Trap" stays hidden until a trap building shows it.
        "layers": [layer(1, "Ground", ground), layer(7, "Floor", rooms), layer(6, "Trap", trap, False),
                   layer(2, "Wall", wall),
                   {"id": 3, "name": "GridPathFind", "type": "group", "opacity": 1, "visible": True, "x": 0,
                    "y": 0, "layers": [layer(4, "WallStatic", wall, False),
                                       layer(5, "WallDynamic", wall, False)]}],
    }


def wall_colliders(L):
    """One box per horizontal run of wall cells."""
    boxes = []
    for y in range(L.h):
        x = 0
        while x < L.w:
            if not L.wall[y][x]:
                x += 1
                continue
            x1 = x
            while x1 + 1 < L.w and L.wall[y][x1 + 1]:
                x1 += 1
            a, b = L.world(x, y), L.world(x1, y)
            boxes.append({"name": "Wall%d_%d" % (x, y), "position": [round((a[0] + b[0]) / 2, 3), a[1], 0],
                          "components": [comp("BoxCollider2D", size=[round((x1 - x + 1) * CELL, 3), CELL])]})
            x = x1 + 1
    return {"name": "WallColliders", "children": boxes}


def spot(prefab, name, pos, room_path, rotation=0):
    node = {"prefab": "prefabs/game/Match/%s.json" % prefab, "name": name, "position": pos,
            "overrides": [{"path": "", "fields": {"BuildingGround": {"Room": room_path}}}]}
    if rotation:
        node["rotation"] = rotation
    return node


def room_name(L, i):
    """Rooms are numbered in layout order, except where a map names one for a rule that looks it up."""
    return getattr(L, "room_names", {}).get(i, "Room%d" % (i + 1))


def rooms_root(L, farther, bean=False):
    rooms = []
    for i, r in enumerate(L.rooms):
        name = room_name(L, i)
        path = "/Rooms/" + name
        x0, y0, x1, y1 = r["rect"]
        bx, by = r["bed"]
        dx, dy = r["door"]
        floors = [spot("FloorSpot", "Floor%d" % (n + 1), L.world(x, y), path)
                  for n, (x, y) in enumerate((x, y) for y in range(y0, y1 + 1) for x in range(x0, x1 + 1)
                                             if (x, y) != (bx, by))]
        # A door faces out of its room: down (0 degrees) below it, up above it, and sideways in a side wall.
        facing = 0 if dy < y0 else 180 if dy > y1 else 90 if dx > x1 else 270
        fields = {"Door": "Door", "Bed": "Bed", "Floors": "Floors"}
        if i in farther:
            fields["FartherRoom"] = "/Rooms/" + room_name(L, farther[i])
        kids = [spot("DoorSpot", "Door", L.world(dx, dy), path, facing),
                spot("BedSpot", "Bed", L.world(bx, by), path),
                {"name": "Floors", "children": floors}]
        if bean:
            # On the room's top wall, clear of its spots.
            at = L.world((x0 + x1) / 2, y1 + 1)
            kids.append(dict(bean_floor(x1 - x0 + 1), position=[at[0], at[1] + 0.1, 0]))
        rooms.append({"name": name, "components": [comp("Room", **fields)], "children": kids})
    return {"name": "Rooms", "children": rooms}


def bean_floor(width):
    """A room's stage-time bar on its top wall; when the stage's clock runs out the room catches fire."""
    w = round(min(width * CELL * 0.7, 3.2), 3)
    fire = {"name": "Fire", "length": 6.5, "tracks": [
        {"path": "Flames", "property": "active", "keys": [[0, 1], [6.5, 1]]},
        {"path": "Flames", "property": "localScale", "keys": [[0, 0.4, 0.4, 1], [1, 1.4, 1.4, 1], [1.5, 1.1, 1.1, 1],
                                                              [2, 1.5, 1.5, 1], [6.5, 1.8, 1.8, 1]]}]}
    return {"name": "BeanFloor", "components": [
        comp("BeanFloor", barBg="BarBg", bar="Bar", text="Text"),
        comp("Animation", clips=[fire])],
        "children": [
            {"name": "BarBg", "components": [sprite("ui/UiKit/BarBg", 12, drawMode="Sliced", size=[w + 0.08, 0.22])]},
            {"name": "Bar", "components": [sprite("ui/UiKit/BarFill", 13, drawMode="Sliced", size=[w, 0.14])]},
            {"name": "Text", "position": [0, 0.3, 0],
             "components": [comp("TextMesh", text="", fontSize=22, characterSize=0.12, sortingOrder=14)]},
            {"name": "Flames", "active": False, "position": [0, -1.2, 0],
             "components": [sprite("Effect/Buff_Fire", 30)]},
        ]}


def canvas():
    rect = lambda amin, amax, pos, size: comp("RectTransform", anchorMin=amin, anchorMax=amax, pivot=[0.5, 0.5],
                                             anchoredPosition=pos, sizeDelta=size)
    return {"name": "Canvas", "components": [
        rect([0, 0], [0, 0], [0, 0], [100, 100]), comp("Canvas", renderMode="ScreenSpaceOverlay"),
        comp("CanvasScaler", uiScaleMode="ScaleWithScreenSize", referenceResolution=[1080, 1920],
             matchWidthOrHeight=0.5), comp("GraphicRaycaster")],
        # The heads-up display with its joystick and popups (tools/uiprefabs/make_match_screens.py).
        "children": [{"prefab": "prefabs/ui/GameUI.json", "name": "GameUI"}]}


def popup_hub():
    """The popup hub, on the match controller's object: there it also finds the start boost of a
    multi-level match."""
    return comp(
        "GUIManager", Canvas="/Canvas", CameraMove="/Cameras/GameCamera/CameraMove",
        BuildingList="/Canvas/GameUI/Popups/BuildingListPopup", PausePopup="/Canvas/GameUI/Popups/PausePopup",
        GameOverPopup="/Canvas/GameUI/Popups/GameOverPopup",
        DoorRebornPopup="/Canvas/GameUI/Popups/DoorRebornPopup", GiftPopup="/Canvas/GameUI/Popups/GiftPopup",
        FloatGiftPopup="/Canvas/GameUI/Popups/FloatGiftPopup",
        MysteryPopup="/Canvas/GameUI/Popups/MysteryPopup")


def hunters_root(L):
    """The hunter template (hidden; waves are its clones) at the first hunter start."""
    return {"name": "Hunters", "children": [{
        "prefab": "prefabs/game/Match/Hunter.json", "name": "Hunter", "active": False,
        "position": L.world(*L.hunter_starts[0]),
        "overrides": [{"path": "", "fields": {"HunterController": {"HunterCells": "/HunterCells"}}}]}]}


def single_player_roots(L, mode):
    """The single-player waves: the hunter template and the driver; a multi-level stage's clock clones
    the scene's first hunter."""
    if mode == 2:
        return [hunters_root(L)]
    if mode != 1:
        return []
    starts = ["/HunterStarts/HunterStart%d" % (i + 1) for i in range(len(L.hunter_starts))]
    return [
        hunters_root(L),
        {"name": "SinglePlayer", "components": [comp("SinglePlayer", Hunter="/Hunters/Hunter",
                                                     HunterCells=starts)]},
    ]


def stage_roots(L, mode):
    """The den's red centre, where a multi-level stage's bosses come out (the first hunter cell), with the
    corn bomb that falls on it when the clock runs out."""
    if mode != 2:
        return []
    boom = {"name": "Boom", "length": 0.5, "tracks": [
        {"path": "Image", "property": "active", "keys": [[0, 1], [0.05, 0]]},
        {"path": "Blast", "property": "active", "keys": [[0, 1], [0.5, 1]]},
        {"path": "Blast", "property": "localScale", "keys": [[0, 0.5, 0.5, 1], [0.25, 3, 3, 1], [0.5, 3.6, 3.6, 1]]}]}
    bomb = {"name": "CornBomb", "active": False, "position": [0, 8, 0], "components": [comp("Animation", clips=[boom])],
            "children": [{"name": "Image", "scale": [1.6, 1.6, 1], "components": [sprite("Match/CornBomb", 40)]},
                         {"name": "Blast", "active": False, "components": [sprite("Effect/Explosion", 41)]}]}
    return [dict(hunter_cell(), name="HunterCellRedCenter", position=L.world(*L.den), children=[bomb])]


def scene(L, farther, mode):
    size = 7
    rooms = rooms_root(L, farther, bean=mode == 2)
    room_paths = ["/Rooms/" + r["name"] for r in rooms["children"]]
    stage = stage_roots(L, mode)
    start = [HUB[0], round(HUB[1] + 2 * CELL, 3), 0] if mode == 2 else L.world(*getattr(L, "start", (7 + L.m, 5 + L.m)))
    roots = [
        {"name": "Cameras", "children": [{"name": "GameCamera", "tag": "MainCamera", "position": [start[0], start[1], -10],
                                          "components": [comp("Camera", orthographicSize=size,
                                                              backgroundColor=[0.1, 0.12, 0.1, 1])],
                                          "children": [
                                              {"name": "CameraMove", "active": False,
                                               "components": [comp("CameraMove", Camera="..")]},
                                              {"name": "CameraFollow",
                                               "components": [comp("CameraFollow", Camera="..", Target="/Player", Speed=4)]}]}]},
        wall_colliders(L),
        rooms,
        # The first hunter cell is where a stage's bosses come out.
        {"name": "HunterCells", "children": stage + [
            dict(hunter_cell(), name="HunterCell%d" % (i + 1), position=L.world(x, y))
            for i, (x, y) in enumerate(L.heal_cells)]},
        {"name": "HunterStarts", "children": [{"name": "HunterStart%d" % (i + 1), "position": L.world(x, y)}
                                              for i, (x, y) in enumerate(L.hunter_starts)]},
        {"name": "Map"},
        *single_player_roots(L, mode),
        {"prefab": "prefabs/game/Match/AIRival.json", "name": "AITemplate", "active": False},
        {"prefab": "prefabs/game/Match/Farmer.json", "name": "Player", "position": start,
         "overrides": [{"path": "", "fields": {"PlayerController": {"MoveStick": "/Canvas/GameUI/Joystick"}}}]},
        {"name": "Effect"},
        canvas(),
        {"name": "GameManager", "components": [comp(
            "GameManager", Map="/Map", Player="/Player", AITemplate="/AITemplate", Rooms=room_paths,
            Joystick="/Canvas/GameUI/Joystick", CameraMove="/Cameras/GameCamera/CameraMove",
            CameraFollow="/Cameras/GameCamera/CameraFollow", CellSize=CELL, SceneGameMode=mode,
            **({"Hunters": ["/Hunters/Hunter"]} if mode == 2 else {})), popup_hub()]},
        {"name": "BackgroundMusic", "components": [comp("BackgroundMusic", SoundClip="music_match", Loop=True)]},
        # The characters' damage numbers are drawn under it, from its "Text".
        {"prefab": "prefabs/ui/WorldCanvas.json", "name": "WorldCanvas"},
    ]
    doc = {"map": {"key": "maps/%s.tmj" % L.name, "position": [L.origin[0], L.origin[1], 0], "cellSize": CELL},
           "roots": roots}
    if mode == 2:
        # The multi-level stage's clocks and waves sit on the canvas, where the hunters find them.
        for r in roots:
            if r.get("name") == "Canvas":
                r["components"].append(comp("MultiPlayerNewTest",
                                            CornBomb="/HunterCells/HunterCellRedCenter/CornBomb"))
        # The small-zombie swarms: the spawner beside the ground tiles it spawns on, and its template.
        roots.insert(roots.index(next(r for r in roots if r.get("name") == "Map")) + 1,
                     {"prefab": "prefabs/game/Match/SmallZombie.json", "name": "SmallZombieTemplate", "active": False})
        doc["extend"] = [{"path": "Grid/Ground", "components": [
            comp("SmallHunterManager", smallZonbieTemplate="/SmallZombieTemplate", poolMaxSize=350)]}]
    return doc


def write(rel, doc):
    path = os.path.join(ROOT, "assets", rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    for name, doc in (("FloorSpot", floor_spot()), ("BedSpot", bed_spot()), ("DoorSpot", door_spot()),
                      ("Farmer", farmer()), ("AIRival", rival()), ("Hunter", hunter())):
        write("prefabs/game/Match/%s.json" % name, doc)
    write("prefabs/game/Match/SmallZombie.json", small_zombie())
    write("skeletons/SmallZombie.json", small_zombie_rig())
    write("prefabs/game/Building/AbilityTower.json", tower())
    write("prefabs/game/Effect/Bullet.json", bullet())
    for name in ("Bullet_Yellow", "Bullet_Purple"):
        write("prefabs/game/Effect/%s.json" % name, skill_bullet(name))
        write("prefabs/game/Effect/%s_Hit.json" % name, hit_effect(name + "_Hit"))
    write("prefabs/game/Effect/Buff_Ice.json", ice_effect())
    write("prefabs/game/Effect/Shield_Building.json", shield_effect())
    for make in (multimap1, multimap2, multimap3, multimap4, multimap5, stage_o_map, stage_u_map, stage_s_map):
        L, farther, mode = make()
        write("maps/%s.tmj" % L.name, tmj(L))
        write("scenes/%s.json" % L.name, scene(L, farther, mode))


if __name__ == "__main__":
    main()
