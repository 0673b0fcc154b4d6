#!/usr/bin/env python3
"""Merges the store items' names and descriptions (the terms that the DiamondShop sheet names in its
NameLocalizationID and DesLocalizationID columns) into assets/i18n/, in the game's ten languages.

    python3 tools/tablegen/make_item_terms.py
"""
import os
import sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from i18n_terms import merge_terms  # noqa: E402

TERMS = {
    "ItemName_11001": ["Garlic", "大蒜", "마늘", "ニンニク", "Alho", "Ajo", "Knoblauch", "Ail", "大蒜", "Чеснок"],
    "ItemDes_11001": ["Hunters lose your scent for a while", "猎人暂时不再盯上你", "사냥꾼이 잠시 당신을 노리지 않습니다",
                      "しばらくハンターに狙われない", "Os caçadores perdem seu rastro por um tempo",
                      "Los cazadores pierden tu rastro un rato", "Jäger verlieren eine Weile deine Spur",
                      "Les chasseurs perdent ta trace un moment", "獵人暫時不再盯上你", "Охотники ненадолго теряют ваш след"],
    "ItemName_11002": ["Mushroom", "蘑菇", "버섯", "キノコ", "Cogumelo", "Seta", "Pilz", "Champignon", "蘑菇", "Гриб"],
    "ItemDes_11002": ["Draws the hunters to you", "把猎人引向你", "사냥꾼을 당신에게 끌어들입니다", "ハンターを引き寄せる",
                      "Atrai os caçadores até você", "Atrae a los cazadores hacia ti", "Lockt die Jäger zu dir",
                      "Attire les chasseurs vers toi", "把獵人引向你", "Приманивает охотников к вам"],
    "ItemName_11003": ["Stun Bomb", "眩晕弹", "기절 폭탄", "スタン爆弾", "Bomba atordoante", "Bomba aturdidora",
                       "Betäubungsbombe", "Bombe étourdissante", "眩暈彈", "Оглушающая бомба"],
    "ItemDes_11003": ["Stuns every hunter for a few seconds", "所有猎人眩晕几秒", "모든 사냥꾼을 몇 초간 기절시킵니다",
                      "全ハンターを数秒間気絶させる", "Atordoa todos os caçadores por alguns segundos",
                      "Aturde a todos los cazadores unos segundos", "Betäubt alle Jäger für ein paar Sekunden",
                      "Étourdit tous les chasseurs quelques secondes", "所有獵人眩暈幾秒",
                      "Оглушает всех охотников на несколько секунд"],
    "ItemName_11004": ["Rapid Fire", "急速射击", "속사", "速射", "Tiro rápido", "Disparo rápido", "Schnellfeuer",
                       "Tir rapide", "急速射擊", "Скорострельность"],
    "ItemDes_11004": ["Turrets fire twice as fast for a while", "一段时间内炮塔射速翻倍", "잠시 동안 포탑 공격 속도 2배",
                      "しばらくタレットの連射速度が2倍", "Torres atiram duas vezes mais rápido por um tempo",
                      "Las torretas disparan el doble de rápido un rato", "Türme feuern eine Weile doppelt so schnell",
                      "Les tourelles tirent deux fois plus vite un moment", "一段時間內炮塔射速翻倍",
                      "Турели какое-то время стреляют вдвое быстрее"],
    "ItemName_11005": ["Frost Thrower", "冰霜喷射器", "냉기 방사기", "フロストスロワー", "Lança-gelo", "Lanzahielo",
                       "Frostwerfer", "Lance-givre", "冰霜噴射器", "Морозомёт"],
    "ItemDes_11005": ["Sprays frost at hunters in reach and slows them", "向范围内的猎人喷出冰雾，使其减速",
                      "범위 안의 사냥꾼에게 냉기를 뿜어 느리게 합니다", "範囲内のハンターに冷気を吹きかけて遅くする",
                      "Borrifa gelo nos caçadores ao alcance e os deixa lentos",
                      "Rocía escarcha a los cazadores cercanos y los frena",
                      "Sprüht Frost auf Jäger in Reichweite und bremst sie",
                      "Projette du givre sur les chasseurs à portée et les ralentit", "向範圍內的獵人噴出冰霧，使其減速",
                      "Обдаёт охотников рядом морозом и замедляет их"],
    "ItemName_11006": ["Flamethrower", "火焰喷射器", "화염 방사기", "火炎放射器", "Lança-chamas", "Lanzallamas",
                       "Flammenwerfer", "Lance-flammes", "火焰噴射器", "Огнемёт"],
    "ItemDes_11006": ["Sprays fire at hunters in reach and sets them burning", "向范围内的猎人喷火，使其燃烧",
                      "범위 안의 사냥꾼에게 불을 뿜어 불태웁니다", "範囲内のハンターに炎を浴びせて燃やす",
                      "Lança fogo nos caçadores ao alcance e os queima",
                      "Lanza fuego a los cazadores cercanos y los quema",
                      "Sprüht Feuer auf Jäger in Reichweite und setzt sie in Brand",
                      "Crache du feu sur les chasseurs à portée et les enflamme", "向範圍內的獵人噴火，使其燃燒",
                      "Поливает охотников рядом огнём и поджигает их"],
}


def main():
    merge_terms(TERMS)


if __name__ == "__main__":
    main()
