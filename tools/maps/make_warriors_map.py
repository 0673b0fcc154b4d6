#!/usr/bin/env python3
"""Builds warriors mode's content: the map (assets/maps/WarriorsMap.tmj) and its scene, the warriors
hunter template, the power-up buttons with their recharge bars, the power-up offer and the mode's tip
(assets/prefabs/ui/WarriorsSkillPopup.json, WarriorsTipPopup.json) and their terms in the ten languages.
It reuses the room layout and the scene of the match maps (make_match_maps.py).

    python3 tools/maps/make_warriors_map.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "uiprefabs"))
sys.path.insert(0, os.path.join(HERE, ".."))
import make_match_maps as mm  # noqa: E402
from make_ui_prefabs import image, node, rect, stretch, text  # noqa: E402
from i18n_terms import merge_terms  # noqa: E402

CREAM = (1, 0.97, 0.88, 1)
DARK = (0.2, 0.15, 0.1, 1)
GOLD = (1, 0.86, 0.3, 1)
UI = "/Canvas/WarriorsUI"
POPUPS = "/Canvas/WarriorsPopups"

# Each power-up: its picture, on the button and in its offer.
POWER_UPS = [("ui/UiKit/IconIncome", "double income"), ("ui/UiKit/IconUpgradeAll", "upgrade all"),
             ("Item/stun_bomb", "clear the map")]


def warriors_map():
    """The farmer's room in the middle of the house with a hall below it and the hunters' den below the
    hall; two more rooms on the sides open to the yards, away from the hunters' way up to the farmer."""
    L = mm.Layout("WarriorsMap", 19, 17, (-8.55, -7.65), margin=3)
    L.room(7, 10, 11, 14, door=(9, 9), bed=(9, 14))
    L.room(1, 10, 4, 14, door=(0, 12), bed=(2, 14), floor_tile=mm.FLOOR_TILES)
    L.room(14, 10, 17, 14, door=(18, 12), bed=(16, 14), floor_tile=mm.FLOOR_TILES)
    mm.halls(L, [(1, 5, 17, 8), (7, 1, 11, 4)])
    L.finish()
    mm.den(L, heal=((7, 1), (11, 1)), starts=((9, 2), (8, 3), (10, 3)), centre=(9, 2))
    L.start = (9 + L.m, 14 + L.m)  # on the bed: the room takes the farmer and the mode lays it down
    return L


def warriors_hunter():
    h = mm.hunter()
    h["components"][3]["type"] = "WarriorsHunterController"
    return h


# ---- screens -------------------------------------------------------------------------------------

def kit(key):
    return "ui/UiKit/" + key


def icon(name, key, pos, size, active=True):
    return node(name, [rect((0.5, 0.5), None, pos, size), {"type": "Image", "fields": {
        "color": [1, 1, 1, 1], "raycastTarget": False, "preserveAspect": True, "sprite": key}}], active=active)


def label(name, value, pos, size, font=40, color=CREAM, anchor=(0.5, 0.5), active=True):
    return node(name, [rect(anchor, None, pos, size), text(value, font, color)], active=active)


def button(name, sprite_name, pos, size, children=(), anchor=(0.5, 0.5)):
    return node(name, [rect(anchor, None, pos, size), image(sprite_name, kind="Sliced", raycast=True),
                       {"type": "Button"}], children)


def power_button(i):
    """A power-up button on the left edge; its "VideoBar" darkens it while it recharges."""
    key, _ = POWER_UPS[i]
    return node("Power%d" % i, [rect((0, 0.5), None, (90, 170 - 170 * i), (150, 150)),
                                image("ButtonOrange", kind="Sliced", raycast=True), {"type": "Button"}], [
        icon("Icon", key, (0, 0), (100, 100)),
        icon("Video", kit("IconVideo"), (48, 48), (52, 52)),
        node("VideoBar", [stretch(), {"type": "Image", "fields": {
            "color": [0, 0, 0, 0.6], "raycastTarget": False, "type": "Filled", "fillMethod": "Radial360",
            "fillAmount": 0, "fillClockwise": False, "sprite": kit("Frame")}}], active=False),
    ])


def warriors_ui():
    """The mode's own display, drawn under the match display: the hunt time and the hunters on the map
    below the level, the turn's count-down in the middle, the power-ups on the left."""
    return node("WarriorsUI", [stretch()], [
        node("Time", [rect((0.5, 1), None, (0, -385), (300, 76)), image("PanelDark", kind="Sliced")], [
            label("Text", "00:00", (0, 0), (280, 70), 42, GOLD)]),
        label("HunterNums", "", (0, -460), (600, 60), 36, CREAM, anchor=(0.5, 1)),
        node("CountDown", [rect((0.5, 1), None, (0, -640), (220, 220)), image("Badge", kind="Sliced")], [
            node("Num", [stretch(), text("10", 130, CREAM)])], active=False),
        node("SkillList", [rect((0, 0.5), (0, 0.5), (0, 0), (0, 0))], [power_button(i) for i in range(3)]),
        node("DoubleState", [rect((0, 0.5), None, (250, 170), (140, 76)), image("Badge", kind="Sliced")], [
            label("X2", "x2", (-35, 0), (60, 60), 34, GOLD),
            label("Time", "600", (25, 0), (90, 60), 34, CREAM)], active=False),
        node("Feedbacks", [stretch()], [
            node("CountDownFeedback", [rect(), {"type": "FeedbackGroup", "fields": {
                "feedbacks": [{"kind": "Sound", "clip": "tick", "volume": 0.6}]}}]),
            node("HunterShowFeedback", [rect(), {"type": "FeedbackGroup", "fields": {
                "feedbacks": [{"kind": "Sound", "clip": "appear", "volume": 0.8}]}}])]),
    ])


def shade(name, children, fields=None):
    comp = {"type": name}
    if fields:
        comp["fields"] = fields
    return node(name, [stretch(), image(None, (0, 0, 0, 0.55), raycast=True), comp], children)


def panel(size, children, title):
    return node("BG", [rect((0.5, 0.5), None, (0, 0), size), image("Panel", kind="Sliced")], [
        node("Header", [rect((0, 1), (1, 1), (0, -70), (-40, 120)), image("PanelHeader", kind="Sliced")], [
            node("Title", [stretch(), text(title, 54, CREAM)])])] + list(children))


def skill_view(i):
    key, _ = POWER_UPS[i]
    return node("View%d" % i, [rect((0.5, 0.5), None, (0, 60), (800, 520))], [
        icon("Icon", key, (0, 130), (220, 220)),
        label("Name", "", (0, -30), (760, 70), 48, DARK),
        label("Des", "", (0, -140), (740, 150), 36, DARK),
    ], active=i == 0)


def skill_popup():
    return shade("WarriorsSkillPopup", [panel((880, 860), [
        *[skill_view(i) for i in range(3)],
        button("TakeBtn", "ButtonGreen", (0, -310), (420, 130), [
            icon("Video", kit("IconVideo"), (-140, 0), (76, 76)),
            label("Label", "Free", (40, 0), (280, 110), 48)]),
        button("CloseBtn", "ButtonClose", (-20, -20), (100, 100), anchor=(1, 1)),
    ], "Power-up")], {"Views": ["BG/View%d" % i for i in range(3)]})


def tip_popup():
    return shade("WarriorsTipPopup", [panel((860, 700), [
        label("Des", "", (0, 20), (760, 340), 40, DARK),
        button("OkBtn", "ButtonGreen", (0, -240), (400, 130), [label("Label", "OK", (0, 0), (380, 110), 50)]),
    ], "Warriors mode")])


def warriors_popups():
    """Over the match display: the offer and the tip, both inactive until opened."""
    return node("WarriorsPopups", [stretch()], [
        {"prefab": "prefabs/ui/WarriorsSkillPopup.json", "name": "WarriorsSkillPopup", "active": False},
        {"prefab": "prefabs/ui/WarriorsTipPopup.json", "name": "WarriorsTipPopup", "active": False}])


def warriors_scene(L):
    doc = mm.scene(L, {}, 4)
    roots = doc["roots"]
    by_name = {r.get("name"): r for r in roots}
    canvas = by_name["Canvas"]
    # Under the match display (its popups cover it), and the mode's popups over it; the stage
    # controller on the canvas ends the match after the hundredth turn.
    canvas["children"] = [warriors_ui()] + canvas["children"] + [warriors_popups()]
    canvas["components"].append(mm.comp("MultiPlayerNewTest"))
    hub = next(c for c in by_name["GameManager"]["components"] if c["type"] == "GUIManager")
    hub["fields"]["WarriorsSkillPopup"] = POPUPS + "/WarriorsSkillPopup"
    hunters = {"name": "Hunters", "children": [{
        "prefab": "prefabs/game/Match/WarriorsHunter.json", "name": "Hunter", "active": False,
        "position": L.world(*L.hunter_starts[0]),
        "overrides": [{"path": "", "fields": {"WarriorsHunterController": {"HunterCells": "/HunterCells"}}}]}]}
    driver = {"name": "WarriorsMode", "components": [mm.comp(
        "WarriorsMode", Hunter="/Hunters/Hunter", HunterStartPoint="/HunterStarts/HunterStart1",
        TimeText=UI + "/Time/Text", HunterNums=UI + "/HunterNums", CountDown=UI + "/CountDown/Num",
        CountDownFeedback=UI + "/Feedbacks/CountDownFeedback",
        HunterShowFeedback=UI + "/Feedbacks/HunterShowFeedback", SkillList=UI + "/SkillList",
        DoubleState=UI + "/DoubleState", DoubleTime=UI + "/DoubleState/Time")]}
    at = roots.index(by_name["Map"]) + 1
    roots[at:at] = [hunters, driver]
    return doc


# ---- terms ---------------------------------------------------------------------------------------

# en, zh, ko, ja, pt, es, de, fr, zh-TW, ru
TERMS = {
    "SingleHunterNums": [
        "Hunters on the map: {SingleHunterNums}", "场上猎人：{SingleHunterNums}", "맵의 사냥꾼: {SingleHunterNums}",
        "マップのハンター：{SingleHunterNums}", "Caçadores no mapa: {SingleHunterNums}",
        "Cazadores en el mapa: {SingleHunterNums}", "Jäger auf der Karte: {SingleHunterNums}",
        "Chasseurs sur la carte : {SingleHunterNums}", "場上獵人：{SingleHunterNums}",
        "Охотников на карте: {SingleHunterNums}"],
    "WarriorsSkillTitle": ["Power-up", "强化", "파워업", "パワーアップ", "Reforço", "Potenciador", "Verstärkung",
                           "Bonus", "強化", "Усиление"],
    "WarriorsSkill0Name": ["Double income", "双倍收入", "수입 2배", "収入2倍", "Renda dobrada", "Ingresos dobles",
                           "Doppeltes Einkommen", "Revenus doublés", "雙倍收入", "Двойной доход"],
    "WarriorsSkill0Des": [
        "Everything your room earns counts twice for 10 minutes.", "10分钟内房间的所有收入翻倍。",
        "10분 동안 방의 모든 수입이 두 배가 됩니다.", "10分間、部屋の収入がすべて2倍になります。",
        "Tudo o que o seu quarto rende conta em dobro por 10 minutos.",
        "Todo lo que gana tu cuarto cuenta el doble durante 10 minutos.",
        "10 Minuten lang zählt alles, was dein Zimmer einbringt, doppelt.",
        "Tout ce que rapporte ta chambre compte double pendant 10 minutes.", "10分鐘內房間的所有收入翻倍。",
        "10 минут всё, что приносит комната, считается вдвойне."],
    "WarriorsSkill1Name": ["Upgrade all", "全部升级", "모두 업그레이드", "すべて強化", "Melhorar tudo", "Mejorar todo",
                           "Alles verbessern", "Tout améliorer", "全部升級", "Улучшить всё"],
    "WarriorsSkill1Des": [
        "Every building in your room goes up one level, and then your bed.", "房间里的每座建筑升一级，然后是床。",
        "방의 모든 건물이 한 단계 오르고, 이어서 침대도 오릅니다.", "部屋の建物がすべて1レベル上がり、続いてベッドも上がります。",
        "Cada construção do seu quarto sobe um nível, e depois a sua cama.",
        "Cada edificio de tu cuarto sube un nivel, y después tu cama.",
        "Jedes Gebäude in deinem Zimmer steigt eine Stufe auf, danach dein Bett.",
        "Chaque bâtiment de ta chambre monte d'un niveau, puis ton lit.", "房間裡的每座建築升一級，然後是床。",
        "Каждое здание в комнате поднимается на уровень, а затем и кровать."],
    "WarriorsSkill2Name": ["Clear the map", "清场", "맵 정리", "一掃", "Limpar o mapa", "Limpiar el mapa",
                           "Karte räumen", "Nettoyer la carte", "清場", "Очистить карту"],
    "WarriorsSkill2Des": [
        "Every hunter on the map is struck down at once.", "场上的所有猎人立刻被击倒。", "맵의 모든 사냥꾼이 즉시 쓰러집니다.",
        "マップのハンターが全員すぐに倒れます。", "Todos os caçadores do mapa caem de uma vez.",
        "Todos los cazadores del mapa caen de golpe.", "Alle Jäger auf der Karte fallen auf einen Schlag.",
        "Tous les chasseurs de la carte tombent d'un coup.", "場上的所有獵人立刻被擊倒。",
        "Все охотники на карте падают разом."],
    "WarriorsTipTitle": ["Warriors mode", "勇士模式", "전사 모드", "ウォリアーズモード", "Modo guerreiros",
                         "Modo guerreros", "Kriegermodus", "Mode guerriers", "勇士模式", "Режим воинов"],
    "WarriorsTipDes": [
        "A new wave of hunters comes every 15 seconds, and all of them go for your bed. Build towers, use "
        "the power-ups and hold out until the last wave!",
        "每15秒来一波猎人，他们都冲着你的床来。建造炮塔，使用强化，坚持到最后一波！",
        "15초마다 사냥꾼 무리가 몰려와 모두 당신의 침대를 노립니다. 포탑을 짓고 파워업을 쓰며 마지막 무리까지 버티세요!",
        "15秒ごとにハンターの群れが来て、みんなあなたのベッドを狙います。タワーを建て、パワーアップを使い、最後の群れまで耐えましょう！",
        "Uma nova onda de caçadores chega a cada 15 segundos, e todos vão atrás da sua cama. Construa torres, "
        "use os reforços e resista até a última onda!",
        "Cada 15 segundos llega una oleada de cazadores, y todos van a por tu cama. ¡Construye torres, usa "
        "los potenciadores y aguanta hasta la última oleada!",
        "Alle 15 Sekunden kommt eine neue Welle Jäger, und alle wollen an dein Bett. Baue Türme, nutze die "
        "Verstärkungen und halte bis zur letzten Welle durch!",
        "Une nouvelle vague de chasseurs arrive toutes les 15 secondes, et tous visent ton lit. Construis des "
        "tours, utilise les bonus et tiens jusqu'à la dernière vague !",
        "每15秒來一波獵人，他們都衝著你的床來。建造砲塔，使用強化，堅持到最後一波！",
        "Каждые 15 секунд приходит новая волна охотников, и все идут к твоей кровати. Строй башни, используй "
        "усиления и держись до последней волны!"],
    "WarriorsTipOk": ["OK", "好的", "확인", "OK", "OK", "Vale", "OK", "OK", "好的", "Хорошо"],
}


def main():
    L = warriors_map()
    mm.write("maps/WarriorsMap.tmj", mm.tmj(L))
    mm.write("scenes/WarriorsMap.json", warriors_scene(L))
    mm.write("prefabs/game/Match/WarriorsHunter.json", warriors_hunter())
    mm.write("prefabs/ui/WarriorsSkillPopup.json", skill_popup())
    mm.write("prefabs/ui/WarriorsTipPopup.json", tip_popup())
    merge_terms(TERMS)


if __name__ == "__main__":
    main()
