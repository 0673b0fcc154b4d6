#!/usr/bin/env python3
"""Builds the two zombie-mode maps (assets/maps/ZombiesAbstractMap.tmj, ZombiesImageMap.tmj), their
scenes and the player's hunter template (assets/prefabs/game/Match/PlayerHunter.json). In zombie mode
the player steers the hunter from the hunters' den and the six AI farmers take rooms; the rooms, walls,
spots and cells are laid out with the same layout rules as the other match maps.

    python3 tools/maps/make_zombie_maps.py
"""
import copy
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_match_maps as M  # noqa: E402

comp = M.comp


def player_hunter():
    """The zombie hunter's body and effects, driven by the joystick: its controller is the player's
    hunter, it shows its name, and an arrow over it points the way (hidden until something uses it)."""
    h = copy.deepcopy(M.hunter())
    h["name"] = "PlayerHunter"
    for c in h["components"]:
        if c["type"] == "HunterController":
            c["type"] = "HunterPlayerController"
            c["fields"]["Arrow"] = "Arrow"
    h["children"].append({"name": "Arrow", "active": False, "position": [0, 1.1, 0],
                          "components": [M.sprite("Match/DoorArrow", 12)]})
    return h


def zombies_abstract_map():
    """A long hall across the house: four rooms above it and three below, each a different size; the
    hunters' den opens off the hall's right end. The farmers gather in the middle of the hall."""
    L = M.Layout("ZombiesAbstractMap", 31, 17, (0, 0), margin=5)
    above = [(1, 5), (8, 12), (15, 19), (22, 29)]
    for x0, x1 in above:
        L.room(x0, 11, x1, 15 if x1 - x0 < 6 else 14, door=((x0 + x1) // 2, 10), bed=((x0 + x1) // 2, 14))
    below = [(1, 6), (9, 13), (16, 21)]
    for x0, x1 in below:
        L.room(x0, 1, x1, 5, door=(x0 + 1, 6), bed=(x1, 1))
    M.halls(L, [(1, 7, 29, 9), (24, 1, 29, 6)])
    L.finish()
    M.den(L, heal=((25, 2), (28, 2), (26, 4)), starts=((27, 5), (25, 5)), centre=(27, 3))
    L.set_hub(14, 7)
    L.start = L.den
    # Along the top row left to right, along the bottom row right to left.
    farther = {0: 1, 1: 2, 2: 3, 6: 5, 5: 4}
    return L, farther


def zombies_image_map():
    """A cross of two halls through a square house: rooms in its four corners, three in each of the top
    corners and two in each of the bottom ones, minus the bottom right corner, where the den is."""
    L = M.Layout("ZombiesImageMap", 25, 25, (0, 0), margin=5)
    # Top left: two rooms on the vertical hall, one on the horizontal hall.
    L.room(6, 15, 9, 18, door=(10, 16), bed=(6, 17))
    L.room(6, 20, 9, 23, door=(10, 21), bed=(6, 22), floor_tile=M.FLOOR_TILES)
    L.room(1, 15, 4, 19, door=(2, 14), bed=(2, 19))
    # Top right.
    L.room(15, 15, 18, 18, door=(14, 16), bed=(18, 17), floor_tile=M.FLOOR_TILES)
    L.room(15, 20, 19, 23, door=(14, 21), bed=(19, 22))
    L.room(20, 15, 23, 18, door=(21, 14), bed=(21, 18))
    # Bottom left and the bottom of the vertical hall.
    L.room(1, 6, 4, 9, door=(2, 10), bed=(2, 6))
    L.room(6, 6, 9, 9, door=(10, 8), bed=(6, 7), floor_tile=M.FLOOR_TILES)
    L.room(6, 1, 9, 4, door=(10, 2), bed=(6, 2))
    L.room(15, 6, 18, 9, door=(14, 8), bed=(18, 7))
    M.halls(L, [(11, 1, 13, 23), (1, 11, 23, 13), (20, 1, 23, 10)])
    L.finish()
    M.den(L, heal=((21, 2), (23, 2), (22, 4)), starts=((21, 7), (22, 9)), centre=(22, 6))
    L.set_hub(3, 11)
    L.start = L.den
    farther = {1: 0, 4: 3, 3: 5, 8: 7, 7: 6}
    return L, farther


def scene(L, farther):
    rooms = M.rooms_root(L, farther)
    room_paths = ["/Rooms/" + r["name"] for r in rooms["children"]]
    start = L.world(*L.start)
    canvas = M.canvas()
    # The hunter shop over the display (tools/uiprefabs/make_hunter_shop.py).
    canvas["children"].append({"prefab": "prefabs/ui/SkillLevelUpPopup.json", "name": "SkillLevelUpPopup",
                               "active": False})
    hub = M.popup_hub()
    hub["fields"]["SkillLevelUpPopup"] = "/Canvas/SkillLevelUpPopup"
    roots = [
        {"name": "Cameras", "children": [{"name": "GameCamera", "tag": "MainCamera",
                                          "position": [start[0], start[1], -10],
                                          "components": [comp("Camera", orthographicSize=7,
                                                              backgroundColor=[0.1, 0.12, 0.1, 1])],
                                          "children": [
                                              {"name": "CameraMove", "active": False,
                                               "components": [comp("CameraMove", Camera="..")]},
                                              {"name": "CameraFollow", "components": [
                                                  comp("CameraFollow", Camera="..", Target="/Player", Speed=4)]}]}]},
        M.wall_colliders(L),
        rooms,
        # The first hunter cell is where the hunter comes back to life.
        {"name": "HunterCells", "children": [
            dict(M.hunter_cell(), name="HunterCell%d" % (i + 1), position=L.world(x, y))
            for i, (x, y) in enumerate(L.heal_cells)]},
        {"name": "HunterStarts", "children": [{"name": "HunterStart%d" % (i + 1), "position": L.world(x, y)}
                                              for i, (x, y) in enumerate(L.hunter_starts)]},
        {"name": "Map"},
        {"prefab": "prefabs/game/Match/AIRival.json", "name": "AITemplate", "active": False},
        {"prefab": "prefabs/game/Match/PlayerHunter.json", "name": "Player", "position": start,
         "overrides": [{"path": "", "fields": {"HunterPlayerController": {
             "MoveStick": "/Canvas/GameUI/Joystick", "HunterCells": "/HunterCells"}}}]},
        {"name": "Effect"},
        canvas,
        # The player's hunter is the match's one hunter, so the farmers' towers and skills find it.
        {"name": "GameManager", "components": [comp(
            "GameManager", Map="/Map", Player="/Player", AITemplate="/AITemplate", Rooms=room_paths,
            Hunters=["/Player"], Joystick="/Canvas/GameUI/Joystick", CameraMove="/Cameras/GameCamera/CameraMove",
            CameraFollow="/Cameras/GameCamera/CameraFollow", CellSize=M.CELL, SceneGameMode=3), hub]},
        {"name": "BackgroundMusic", "components": [comp("BackgroundMusic", SoundClip="music_match", Loop=True)]},
        # The characters' damage numbers are drawn under it, from its "Text".
        {"prefab": "prefabs/ui/WorldCanvas.json", "name": "WorldCanvas"},
    ]
    return {"map": {"key": "maps/%s.tmj" % L.name, "position": [L.origin[0], L.origin[1], 0], "cellSize": M.CELL},
            "roots": roots}


def main():
    M.write("prefabs/game/Match/PlayerHunter.json", player_hunter())
    for make in (zombies_abstract_map, zombies_image_map):
        L, farther = make()
        M.write("maps/%s.tmj" % L.name, M.tmj(L))
        M.write("scenes/%s.json" % L.name, scene(L, farther))


if __name__ == "__main__":
    main()
