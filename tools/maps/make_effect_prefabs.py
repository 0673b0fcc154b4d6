#!/usr/bin/env python3
"""Writes the effect templates of the role skills (assets/prefabs/game/Effect/) and the two small
skeletons their throws play (assets/skeletons/FireBall.json, Mucus.json). The templates the skill
buildings share with the skills (Bullet_Yellow, Bullet_Purple and their hits, Buff_Ice,
Shield_Building) are written by make_match_maps.py.

Run from anywhere: `python3 tools/maps/make_effect_prefabs.py`. The pictures are tools/art/effects.py's
(assets/sprites/Effect/); every template here shows one of them.

- Bullets carry a `Bullet` and hide themselves on arrival (the pools reuse only hidden ones).
- Hit effects punch their picture once and hide themselves.
- Status effects on hunters hide themselves after their set-active step's delay, which the skill sets
  to its duration.
- Effects a skill shows and hides itself (shields, speed lines) only punch their picture.
- The slime and the fireball play their "flight" animation on a child `Skeleton` (the slime breaking,
  the fireball exploding); the fireball does not hide on arrival, since it explodes where it lands.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
# the skill buildings' bullets, hits, chill and door shield are the match maps script's; ours match them
from make_match_maps import comp, hit_effect, skill_bullet, write  # noqa: E402

EFFECT_ORDER = 21  # above characters and buildings


def image(key, order=EFFECT_ORDER, scale=None):
    node = {"name": "Image", "components": [comp("SpriteRenderer", sprite=key, sortingOrder=order)]}
    if scale:
        node["scale"] = [scale, scale, 1]
    return node


def punch(amount=0.25, duration=0.25):
    return {"kind": "ScalePunch", "target": "Image", "punch": [amount, amount, 0], "duration": duration}


def hide_self(delay):
    return {"kind": "SetActive", "state": False, "initialDelay": delay}


def bullet(name, key, auto_hide=True):
    return {"name": name, "components": [comp("Bullet", Image="Image", Dir=0, AutoHide=auto_hide, Speed=6)],
            "children": [image(key, EFFECT_ORDER, 0.8)]}


def status_effect(name, key, default_time):
    # the set-active step's delay is the skill's duration, set when the effect is shown
    return {"name": name, "components": [comp("FeedbackGroup", feedbacks=[punch(0.2, 0.3), hide_self(default_time)])],
            "children": [image(key, 12, 0.7)]}


def shown_effect(name, key, scale=1.0, hide_after=None, order=EFFECT_ORDER, lift=0.0):
    feedbacks = [punch(0.2, 0.3)]
    if hide_after:
        feedbacks.append(hide_self(hide_after))
    picture = image(key, order, scale)
    if lift:
        picture["position"] = [0, lift, 0]
    return {"name": name, "components": [comp("FeedbackGroup", feedbacks=feedbacks)], "children": [picture]}


def skeleton_child(key, animation, loop):
    return {"name": "Skeleton", "components": [comp("SkeletonAnimation", skeletonDataAsset="SkeletonAnmi/SkeletonAsset/" + key,
                                                    initialSkinName="default", AnimationName=animation, loop=loop,
                                                    sortingOrder=EFFECT_ORDER)]}


def mucus():
    return {"name": "Mucus", "components": [comp("Mucus")], "children": [skeleton_child("Mucus", "idle", True)]}


def fire_ball():
    return {"name": "FireBall", "components": [comp("Bullet", Dir=0, AutoHide=False, Speed=6)],
            "children": [skeleton_child("FireBall", "", False)]}


def part(name, sprite, size, **extra):
    p = {"name": name, "parent": "root", "sprite": sprite, "width": size, "height": size}
    p.update(extra)
    return p


def mucus_skeleton():
    # idle: the blob wobbles; flight: it bursts and fades
    return {"parts": [{"name": "root", "visible": False}, part("blob", "Effect/Mucus", 0.8)],
            "skins": {"default": {}},
            "animations": {
                "idle": {"duration": 1.2, "loop": True,
                         "parts": {"blob": {"scale": [[0, 1, 1], [0.6, 1.08, 0.92], [1.2, 1, 1]]}}},
                "flight": {"duration": 0.5, "loop": False,
                           "parts": {"blob": {"scale": [[0, 1, 1], [0.5, 1.6, 0.4]],
                                              "color": [[0, "#ffffffff"], [0.5, "#ffffff00"]]}}}}}


def fire_ball_skeleton():
    # in flight the ball shows; flight (the explosion): the ball vanishes behind a blast that swells and
    # fades, and the last key puts the ball back for the fireball's next throw
    return {"parts": [{"name": "root", "visible": False},
                      part("blast", "Effect/Explosion", 1.2, scaleX=0, scaleY=0),
                      part("ball", "Effect/FireBall", 0.6)],
            "skins": {"default": {}},
            "animations": {
                "flight": {"duration": 0.7, "loop": False, "parts": {
                    "ball": {"color": [[0, "#ffffffff"], [0.05, "#ffffff00"], [0.69, "#ffffff00"], [0.7, "#ffffffff"]]},
                    "blast": {"scale": [[0, 0.2, 0.2], [0.3, 1.3, 1.3], [0.65, 1.5, 1.5], [0.7, 0, 0]],
                              "color": [[0, "#ffffffff"], [0.35, "#ffffffff"], [0.65, "#ffffff00"]]}}}}}


TEMPLATES = {
    "Bullet_Blue": skill_bullet("Bullet_Blue"),
    "Bullet_Red": skill_bullet("Bullet_Red"),
    "Bullet_Blue_Hit": hit_effect("Bullet_Blue_Hit"),
    "Bullet_Red_Hit": hit_effect("Bullet_Red_Hit"),
    "Buff_Fire": status_effect("Buff_Fire", "Effect/Buff_Fire", 5),
    # placed 0.5 below the door, like the skill building's shield: the picture stands on the door
    "Shield_Building2": shown_effect("Shield_Building2", "Effect/Shield_Building2", order=12, lift=0.5),
    "BerserkEffect": shown_effect("BerserkEffect", "Effect/BerserkEffect", 0.9, hide_after=8, order=4),
    "Heal": shown_effect("Heal", "Effect/Heal", 0.8, hide_after=1.2),
    "PoisonousFog": shown_effect("PoisonousFog", "Effect/PoisonousFog", 1.2, order=3),
    "Shield_Monster": shown_effect("Shield_Monster", "Effect/Shield_Monster", 0.9),
    "HunterSkill": shown_effect("HunterSkill", "Effect/HunterSkill", 1.0, hide_after=1.5),
    "Speedline": shown_effect("Speedline", "Effect/Speedline", 0.8, order=4),
    "MucusBullet": bullet("MucusBullet", "Effect/MucusBullet"),
    "Mucus": mucus(),
    "FireBall": fire_ball(),
}


def main():
    for name, doc in TEMPLATES.items():
        write(f"prefabs/game/Effect/{name}.json", doc)
    write("skeletons/Mucus.json", mucus_skeleton())
    write("skeletons/FireBall.json", fire_ball_skeleton())


if __name__ == "__main__":
    main()
