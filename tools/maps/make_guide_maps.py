#!/usr/bin/env python3
"""Builds the maps outside the played modes, with their scenes: the guided tutorial match (GuideMap,
game mode 6) with its guide, hands, screen panels and spotlight; the hunter duel map (HunterPKMap, game
mode 5); and the tilemap click test (TileMapTest). It reuses the match maps' layout and templates
(make_match_maps.py) and writes the guide's words into assets/i18n/.

    python3 tools/maps/make_guide_maps.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_match_maps as mm  # noqa: E402
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from i18n_terms import merge_terms  # noqa: E402

comp, sprite = mm.comp, mm.sprite
DARK_PANEL = [0.05, 0.04, 0.09, 0.72]
WATER = mm.gid(8)  # the tileset's water tile


def rect(amin=(0.5, 0.5), amax=None, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return comp("RectTransform", anchorMin=list(amin), anchorMax=list(amax or amin), pivot=list(pivot),
                anchoredPosition=list(pos), sizeDelta=list(size))


def stretch(inset=0):
    return rect((0, 0), (1, 1), (0, 0), (-2 * inset, -2 * inset))


def image(key=None, color=(1, 1, 1, 1), raycast=False, **extra):
    f = dict({"color": list(color), "raycastTarget": raycast}, **extra)
    if key:
        f["sprite"] = key
    return comp("Image", **f)


def ui(name, components, children=(), active=True):
    n = {"name": name, "components": components}
    if not active:
        n["active"] = False
    if children:
        n["children"] = list(children)
    return n


# ---- the tutorial map ----------------------------------------------------------------------------

def guide_map():
    """A yard with one room in its middle, its door at the top; the hunters come from the top of the
    yard. The room's cells: the bed at the bottom left, two tower spots by the door, two spots beside the
    bed, three spots the tutorial's last towers take."""
    L = mm.Layout("GuideMap", 11, 14, (-4.5, -6.3), margin=1)
    L.room(4, 3, 6, 6, door=(5, 7), bed=(4, 3))
    L.walls_around(4, 3, 6, 6)
    L.walls_around(0, 0, 10, 13)
    L.finish()
    L.mark(1, 12, mm.HEAL, L.heal_cells)
    L.mark(5, 12, mm.SPAWN, L.hunter_starts)
    L.start = (5 + L.m, 9 + L.m)  # above the door
    L.room_names = {0: "GuideRoom"}
    return L


# The room's floor spots are numbered row by row from the bottom, the bed's cell left out.
TOWER_GROUNDS = ["Floor10", "Floor9"]           # (0.45, -0.45), (-0.45, -0.45): by the door
OTHER_GROUNDS = ["Floor1", "Floor2"]            # (0.45, -3.15), (1.35, -3.15): beside the bed
OVER_TOWER_GROUNDS = ["Floor11", "Floor6", "Floor8"]
# The hands that point at the buy button of the build list's rows 0, 1 and 2 sit on the list's panel,
# measured from its top edge (the list sizes its panel to its rows, its top stays put).
ROW_HANDS = {3: 0, 4: 1, 5: 2}
ROW_BUY_X, ROW0_Y, ROW_STEP = 375, -350, 202


def row_hands():
    return [ui("Hand%d" % i, [rect((0.5, 1), None, (ROW_BUY_X, ROW0_Y - ROW_STEP * row), (110, 110)),
                              image("ui/UiKit/IconHand", preserveAspect=True)], active=False)
            for i, row in ROW_HANDS.items()]


def guide_overlay():
    """The guide's screen parts above the display: the four dark panels (placed by the tutorial), the
    UI hands, and the guide's bubble with its default position marker."""
    panels = [ui(n, [stretch(), image(None, DARK_PANEL, raycast=True)], active=False)
              for n in ("TopMask", "RightMask", "LeftMask", "DownMask")]
    hand = lambda name, amin, pos: ui(name, [rect(amin, None, pos, (110, 110)),
                                             image("ui/UiKit/IconHand", preserveAspect=True)], active=False)
    hands = [hand("Hand1", (0.5, 0.5), (0, 0))]
    # The bubble is taller than its panel, which sits at its bottom: placed with its top on a target's
    # bottom edge (or on the screen's middle), it leaves the target and the hand pointing at it clear.
    bubble = ui("NpcTalk", [stretch()], [
        ui("Image", [rect((0.5, 0.5), None, (0, 0), (960, 460))], [
            ui("Image", [rect((0.5, 0), (0.5, 0), (0, 125), (960, 250)), image("ui/UiKit/Panel", type="Sliced")], [
                ui("Guide", [rect((0, 1), None, (90, -10), (130, 130)),
                             image("ui/UiKit/Badge", preserveAspect=True)], [
                    ui("Face", [rect((0.5, 0.5), None, (0, 0), (80, 80)),
                                image("ui/UiKit/IconStar", preserveAspect=True)])]),
                ui("Text", [stretch(28), comp("Text", text="", fontSize=42, color=[0.16, 0.12, 0.2, 1],
                                              alignment="MiddleCenter", raycastTarget=False)])])]),
        # Step 0's bubble hangs from it: its panel then sits under the match's countdown (which ends
        # 590 below the top) and above the farmer at the view's middle.
        ui("DefaultPosition", [rect((0.5, 1), None, (0, -400), (10, 10))]),
    ])
    return ui("Guide", [stretch()], panels + hands + [bubble])


def world_guide():
    """The world parts: the two world hands (over the bed, and the one the steps place) and the
    spotlight. Our renderer has no sprite masks, so the hole draws the dark round itself: four dark
    bands frame its one-unit square and reach far past the screen at any of its scales. The cover keeps
    the place and scale the tutorial gives it, and draws nothing of its own."""
    band = lambda name, pos, size: {"name": name, "position": pos, "components": [
        sprite("ui/UiKit/Shade", 60, drawMode="Sliced", size=size)]}
    far = 60
    hole = {"name": "GameMask", "active": False, "children": [
        band("Top", [0, 0.5 + far / 2, 0], [2 * far + 1, far]),
        band("Bottom", [0, -0.5 - far / 2, 0], [2 * far + 1, far]),
        band("Left", [-0.5 - far / 2, 0, 0], [far, 1]),
        band("Right", [0.5 + far / 2, 0, 0], [far, 1]),
        {"name": "GameDarken", "active": False}]}
    world_hand = lambda name, pos, drawn: {"name": name, "active": False, "position": pos, "children": [{
        "name": "Image", "position": drawn, "components": [sprite("ui/UiKit/IconHand", 62)]}]}
    # The steps put hand 2 about 0.8 below the middle of the spot it points at; drawn at this offset
    # its fingertip reaches just inside the spot's bottom edge (on the door, not the spot under it), and
    # the hand ends above the guide's bubble, whose panel starts 1.5 below the view's middle.
    return {"name": "GuideWorld", "children": [
        world_hand("Hand0", [-0.45, -2.4, 0], [0.25, -0.25, 0]),
        world_hand("Hand2", [0, 0, 0], [0.25, 0, 0]), hole]}


def guide_scene(L):
    doc = mm.scene(L, {}, 6)
    roots = doc["roots"]
    roots.insert(roots.index(next(r for r in roots if r.get("name") == "Map")) + 1, mm.hunters_root(L))
    canvas = next(r for r in roots if r.get("name") == "Canvas")
    canvas["children"].append(guide_overlay())
    roots.append(world_guide())
    room = "/Rooms/GuideRoom"
    floors = lambda names: [room + "/Floors/" + n for n in names]
    popup = "/Canvas/GameUI/Popups/BuildingListPopup/BG"
    guide = "/Canvas/Guide/"
    roots.append({"name": "GuideMode", "components": [comp(
        "GuideMode", CanvasRect="/Canvas", FollowCamera="/Cameras/GameCamera/CameraFollow",
        MoveCamera="/Cameras/GameCamera/CameraMove", TopValuePanel="/Canvas/GameUI/Top",
        SkillList="/Canvas/GameUI/Bottom/SkillListPanel", GuideRoom=room, Hunter="/Hunters/Hunter",
        HunterStartPos="/HunterStarts/HunterStart1",
        Hands=["/GuideWorld/Hand0", guide + "Hand1", "/GuideWorld/Hand2", popup + "/Hand3", popup + "/Hand4",
               popup + "/Hand5"],
        NpcTalk=guide + "NpcTalk", GameMask="/GuideWorld/GameMask", GameDarken="/GuideWorld/GameMask/GameDarken",
        TopMask=guide + "TopMask", RightMask=guide + "RightMask", LeftMask=guide + "LeftMask",
        DownMask=guide + "DownMask", BuildingListContent=popup + "/Scroll/Viewport/Content",
        BuildingListTags=popup + "/Tags", TowerGrounds=floors(TOWER_GROUNDS), OtherGrounds=floors(OTHER_GROUNDS),
        OverTowerGrounds=floors(OVER_TOWER_GROUNDS))]})
    # The gold and power the tutorial points at, and the hand on the repair button.
    doc.setdefault("extend", []).extend([
        {"path": popup[1:], "children": row_hands()},
        {"path": "Canvas/GameUI/Top", "children": [
            ui("GuideRect", [rect((0, 1), None, (330, -70), (640, 110))])]},
        {"path": "Canvas/GameUI/Bottom/SkillListPanel/Slot0", "children": [
            ui("HandAnimation", [rect((0.5, 0.5), None, (-40, 70), (110, 110)),
                                 image("ui/UiKit/IconHand", preserveAspect=True)], active=False)]},
    ])
    return doc


# The guide's words, by step: en, zh, ko, ja, pt, es, de, fr, zh-TW, ru.
GUIDE_TALK = {
    0: ["Welcome! Walk into the room and lie down in the bed. That's where your gold comes from.",
        "欢迎！走进房间，躺到床上去吧，金币就是从那里来的。",
        "어서 와! 방으로 들어가서 침대에 누워 봐. 골드는 거기서 나와.",
        "ようこそ！部屋に入ってベッドに横になろう。ゴールドはそこから生まれるよ。",
        "Bem-vindo! Entre no quarto e deite-se na cama. É de lá que vem o seu ouro.",
        "¡Bienvenido! Entra en la habitación y túmbate en la cama. De ahí sale tu oro.",
        "Willkommen! Geh ins Zimmer und leg dich ins Bett. Von dort kommt dein Gold.",
        "Bienvenue ! Entre dans la chambre et allonge-toi dans le lit. C'est de là que vient ton or.",
        "歡迎！走進房間，躺到床上吧，金幣就是從那裡來的。",
        "Добро пожаловать! Зайди в комнату и ляг в кровать — оттуда берётся золото."],
    2: ["Nicely done! Tap your bed to see what you can build.",
        "做得好！点一下你的床，看看能建造什么。",
        "잘했어! 침대를 눌러서 무엇을 지을 수 있는지 봐.",
        "いいね！ベッドをタップして、何が建てられるか見てみよう。",
        "Muito bem! Toque na sua cama para ver o que pode construir.",
        "¡Muy bien! Toca tu cama para ver qué puedes construir.",
        "Gut gemacht! Tippe auf dein Bett, um zu sehen, was du bauen kannst.",
        "Bien joué ! Touche ton lit pour voir ce que tu peux construire.",
        "做得好！點一下你的床，看看能建造什麼。",
        "Отлично! Нажми на кровать, чтобы увидеть, что можно построить."],
    3: ["Here's some gold on me. Upgrade the bed: a better bed earns more.",
        "这些金币送你。升级床吧，床越好，赚得越多。",
        "골드를 조금 줄게. 침대를 업그레이드해 봐. 좋은 침대일수록 더 많이 벌어.",
        "ゴールドを少しあげるね。ベッドを強化しよう。いいベッドほどたくさん稼げるよ。",
        "Tome um pouco de ouro. Melhore a cama: uma cama melhor rende mais.",
        "Toma un poco de oro. Mejora la cama: una cama mejor gana más.",
        "Hier etwas Gold von mir. Verbessere das Bett: Ein besseres Bett bringt mehr ein.",
        "Voici un peu d'or. Améliore le lit : un meilleur lit rapporte plus.",
        "這些金幣送你。升級床吧，床越好，賺得越多。",
        "Держи немного золота. Улучши кровать: чем лучше кровать, тем больше дохода."],
    5: ["A hunter is at your door! Tap this spot to put up a tower.",
        "有猎人来敲门了！点这个位置，建一座炮塔。",
        "사냥꾼이 문 앞에 왔어! 이 자리를 눌러서 포탑을 세워.",
        "ハンターがドアに来たよ！この場所をタップしてタレットを建てよう。",
        "Um caçador está à sua porta! Toque neste lugar para erguer uma torre.",
        "¡Hay un cazador en tu puerta! Toca este sitio para levantar una torreta.",
        "Ein Jäger steht vor deiner Tür! Tippe auf diesen Platz und bau einen Turm.",
        "Un chasseur est à ta porte ! Touche cet emplacement pour bâtir une tourelle.",
        "有獵人來敲門了！點這個位置，建一座砲塔。",
        "Охотник у твоей двери! Нажми на это место и поставь турель."],
    6: ["Build the turret. It shoots every hunter that comes close.",
        "建造炮塔吧，它会射击每个靠近的猎人。",
        "포탑을 지어. 가까이 오는 사냥꾼은 모두 쏴 버려.",
        "タレットを建てよう。近づくハンターをどんどん撃つよ。",
        "Construa a torre. Ela atira em todo caçador que se aproxima.",
        "Construye la torreta. Dispara a todo cazador que se acerque.",
        "Bau den Turm. Er schießt auf jeden Jäger, der näher kommt.",
        "Construis la tourelle. Elle tire sur chaque chasseur qui approche.",
        "建造砲塔吧，它會射擊每個靠近的獵人。",
        "Построй турель. Она стреляет по каждому охотнику, что подойдёт близко."],
    7: ["Hold tight, your turret is on it. Let's wait for that hunter to fall.",
        "坚持住，炮塔正在攻击。等那个猎人倒下吧。",
        "조금만 버텨, 포탑이 맡고 있어. 사냥꾼이 쓰러질 때까지 기다리자.",
        "がんばって、タレットが戦ってるよ。ハンターが倒れるまで待とう。",
        "Aguente firme, a torre cuida dele. Vamos esperar esse caçador cair.",
        "Aguanta, tu torreta se encarga. Esperemos a que caiga ese cazador.",
        "Halte durch, dein Turm kümmert sich darum. Warten wir, bis der Jäger fällt.",
        "Tiens bon, ta tourelle s'en occupe. Attendons que ce chasseur tombe.",
        "堅持住，砲塔正在攻擊。等那個獵人倒下吧。",
        "Держись, турель уже работает. Подождём, пока охотник не упадёт."],
    8: ["You got it! Now tap the door: a stronger door keeps them out longer.",
        "干得漂亮！现在点一下门，门越结实，越能挡住他们。",
        "해냈어! 이제 문을 눌러 봐. 튼튼한 문은 더 오래 버텨.",
        "やったね！次はドアをタップ。丈夫なドアほど長く守れるよ。",
        "Conseguiu! Agora toque na porta: uma porta mais forte os segura por mais tempo.",
        "¡Lo lograste! Ahora toca la puerta: una puerta más fuerte los frena más tiempo.",
        "Geschafft! Tippe jetzt auf die Tür: Eine stärkere Tür hält sie länger draußen.",
        "Bravo ! Touche maintenant la porte : une porte plus solide les retient plus longtemps.",
        "幹得漂亮！現在點一下門，門越結實，越能擋住他們。",
        "Получилось! Теперь нажми на дверь: крепкая дверь дольше их сдержит."],
    9: ["Upgrade the door. I've added a little gold to help.",
        "升级门吧，我又给你加了点金币。",
        "문을 업그레이드해. 골드를 조금 더 넣어 뒀어.",
        "ドアを強化しよう。ゴールドを少し足しておいたよ。",
        "Melhore a porta. Coloquei um pouco de ouro para ajudar.",
        "Mejora la puerta. Te he dado un poco de oro para ayudar.",
        "Verbessere die Tür. Ich habe dir etwas Gold dazugelegt.",
        "Améliore la porte. J'ai ajouté un peu d'or pour t'aider.",
        "升級門吧，我又給你加了點金幣。",
        "Улучши дверь. Я добавил немного золота в помощь."],
    10: ["Up here you can see your gold and your power. Keep an eye on them!",
         "这里显示你的金币和电力，要时刻留意哦！",
         "여기에 골드와 전력이 보여. 잘 지켜봐!",
         "ここでゴールドと電力が見られるよ。よく見ておいてね！",
         "Aqui em cima você vê seu ouro e sua energia. Fique de olho!",
         "Aquí arriba ves tu oro y tu energía. ¡No los pierdas de vista!",
         "Hier oben siehst du dein Gold und deinen Strom. Behalte sie im Blick!",
         "Ici, en haut, tu vois ton or et ton énergie. Garde-les à l'œil !",
         "這裡顯示你的金幣和電力，要隨時留意哦！",
         "Здесь наверху видно твоё золото и энергию. Следи за ними!"],
    11: ["Tap this spot beside the bed. Let's put it to work.",
         "点床边的这个位置，让它派上用场吧。",
         "침대 옆 이 자리를 눌러 봐. 여기도 쓸모 있게 만들자.",
         "ベッドの横のこの場所をタップ。ここも役立てよう。",
         "Toque neste lugar ao lado da cama. Vamos fazê-lo trabalhar.",
         "Toca este sitio junto a la cama. Vamos a sacarle partido.",
         "Tippe auf diesen Platz neben dem Bett. Lass ihn uns nutzen.",
         "Touche cet emplacement près du lit. Mettons-le au travail.",
         "點床邊的這個位置，讓它派上用場吧。",
         "Нажми на это место у кровати. Пусть оно тоже приносит пользу."],
    12: ["Build a generator: it makes the power that special buildings need.",
         "建一台发电机，它能产出特殊建筑需要的电力。",
         "발전기를 지어. 특수 건물에 필요한 전력을 만들어.",
         "発電機を建てよう。特別な建物に必要な電力を作るよ。",
         "Construa um gerador: ele produz a energia que os prédios especiais precisam.",
         "Construye un generador: produce la energía que necesitan los edificios especiales.",
         "Bau einen Generator: Er erzeugt den Strom, den Spezialgebäude brauchen.",
         "Construis un générateur : il produit l'énergie dont les bâtiments spéciaux ont besoin.",
         "建一台發電機，它能產出特殊建築需要的電力。",
         "Построй генератор: он даёт энергию, нужную особым зданиям."],
    13: ["Great! Careful now, another hunter is on the way.",
         "很好！小心，又有一个猎人要来了。",
         "좋아! 조심해, 사냥꾼이 또 오고 있어.",
         "いいね！気をつけて、次のハンターが来るよ。",
         "Ótimo! Cuidado, outro caçador está a caminho.",
         "¡Genial! Cuidado, viene otro cazador.",
         "Super! Vorsicht, der nächste Jäger ist unterwegs.",
         "Super ! Attention, un autre chasseur arrive.",
         "很好！小心，又有一個獵人要來了。",
         "Отлично! Осторожно, сюда идёт ещё один охотник."],
    15: ["Tap the other spot beside the bed.",
         "点一下床边的另一个位置。",
         "침대 옆 다른 자리를 눌러 봐.",
         "ベッドの横のもう一つの場所をタップしよう。",
         "Toque no outro lugar ao lado da cama.",
         "Toca el otro sitio junto a la cama.",
         "Tippe auf den anderen Platz neben dem Bett.",
         "Touche l'autre emplacement près du lit.",
         "點一下床邊的另一個位置。",
         "Нажми на другое место у кровати."],
    16: ["Special buildings live in this tab. Have a look!",
         "特殊建筑都在这个分页里，去看看吧！",
         "특수 건물은 이 탭에 있어. 한번 봐!",
         "特別な建物はこのタブにあるよ。見てみよう！",
         "Os prédios especiais ficam nesta aba. Dê uma olhada!",
         "Los edificios especiales están en esta pestaña. ¡Échale un vistazo!",
         "Spezialgebäude findest du in diesem Reiter. Schau mal rein!",
         "Les bâtiments spéciaux sont dans cet onglet. Jette un œil !",
         "特殊建築都在這個分頁裡，去看看吧！",
         "Особые здания — на этой вкладке. Загляни!"],
    17: ["Here's some power. Build this one, it will help you hold out.",
         "送你一些电力。建造这个吧，它能帮你撑得更久。",
         "전력을 조금 줄게. 이걸 지어 봐, 버티는 데 도움이 될 거야.",
         "電力を少しあげるね。これを建てよう、長く持ちこたえられるよ。",
         "Tome um pouco de energia. Construa este, ele vai ajudar você a resistir.",
         "Toma algo de energía. Construye este, te ayudará a aguantar.",
         "Hier etwas Strom. Bau das hier, es hilft dir durchzuhalten.",
         "Voici un peu d'énergie. Construis celui-ci, il t'aidera à tenir.",
         "送你一些電力。建造這個吧，它能幫你撐得更久。",
         "Держи немного энергии. Построй это — поможет продержаться."],
    18: ["Well done! Every building makes your room safer.",
         "干得好！每座建筑都让你的房间更安全。",
         "잘했어! 건물 하나하나가 방을 더 안전하게 만들어.",
         "よくできました！建物が増えるほど部屋は安全になるよ。",
         "Muito bem! Cada construção deixa seu quarto mais seguro.",
         "¡Bien hecho! Cada edificio hace tu habitación más segura.",
         "Gut gemacht! Jedes Gebäude macht dein Zimmer sicherer.",
         "Bien joué ! Chaque bâtiment rend ta chambre plus sûre.",
         "幹得好！每座建築都讓你的房間更安全。",
         "Молодец! Каждое здание делает комнату безопаснее."],
    19: ["One turret isn't enough. Tap this spot for a second one.",
         "一座炮塔还不够，点这个位置再建一座。",
         "포탑 하나로는 부족해. 이 자리를 눌러 하나 더 지어.",
         "タレット一つじゃ足りないね。この場所をタップしてもう一つ建てよう。",
         "Uma torre não basta. Toque neste lugar para uma segunda.",
         "Una torreta no basta. Toca este sitio para una segunda.",
         "Ein Turm reicht nicht. Tippe auf diesen Platz für einen zweiten.",
         "Une tourelle ne suffit pas. Touche cet emplacement pour une deuxième.",
         "一座砲塔還不夠，點這個位置再建一座。",
         "Одной турели мало. Нажми на это место, чтобы поставить вторую."],
    20: ["Towers and the basics are in this first tab.",
         "炮塔和基础建筑都在第一个分页里。",
         "포탑과 기본 건물은 첫 번째 탭에 있어.",
         "タレットと基本の建物は最初のタブにあるよ。",
         "Torres e o básico ficam nesta primeira aba.",
         "Las torretas y lo básico están en esta primera pestaña.",
         "Türme und das Wichtigste findest du im ersten Reiter.",
         "Les tourelles et l'essentiel sont dans ce premier onglet.",
         "砲塔和基礎建築都在第一個分頁裡。",
         "Турели и всё основное — на первой вкладке."],
    21: ["Build the turret. Here's a little gold for it.",
         "建造炮塔吧，这点金币拿去用。",
         "포탑을 지어. 골드를 조금 보태 줄게.",
         "タレットを建てよう。ゴールドを少しあげるね。",
         "Construa a torre. Aqui vai um pouco de ouro para ela.",
         "Construye la torreta. Aquí tienes un poco de oro.",
         "Bau den Turm. Hier ist etwas Gold dafür.",
         "Construis la tourelle. Voici un peu d'or pour ça.",
         "建造砲塔吧，這點金幣拿去用。",
         "Построй турель. Вот немного золота на неё."],
    22: ["Tap the new turret again: upgraded turrets hit harder.",
         "再点一下新炮塔：升级后的炮塔威力更大。",
         "새 포탑을 다시 눌러. 업그레이드하면 더 세게 쏴.",
         "新しいタレットをもう一度タップ。強化するともっと強くなるよ。",
         "Toque na torre nova de novo: torres melhoradas batem mais forte.",
         "Vuelve a tocar la nueva torreta: mejoradas pegan más fuerte.",
         "Tippe noch mal auf den neuen Turm: Verbesserte Türme treffen härter.",
         "Touche encore la nouvelle tourelle : améliorée, elle frappe plus fort.",
         "再點一下新砲塔：升級後的砲塔威力更大。",
         "Нажми на новую турель ещё раз: улучшенные бьют сильнее."],
    23: ["Upgrade it! I've put the gold in your pocket.",
         "升级它！金币已经放进你的口袋了。",
         "업그레이드해! 골드는 벌써 넣어 뒀어.",
         "強化しよう！ゴールドはもう渡してあるよ。",
         "Melhore! Já coloquei o ouro no seu bolso.",
         "¡Mejórala! Ya te puse el oro en el bolsillo.",
         "Verbessere ihn! Das Gold habe ich dir schon zugesteckt.",
         "Améliore-la ! J'ai déjà mis l'or dans ta poche.",
         "升級它！金幣已經放進你的口袋了。",
         "Улучши её! Золото я тебе уже положил."],
    24: ["Door taking a beating? Tap here to repair it. The first time is free!",
         "门被打坏了？点这里修理，第一次免费！",
         "문이 부서지고 있어? 여기를 눌러 수리해. 첫 번째는 무료야!",
         "ドアが傷んできた？ここをタップして修理しよう。最初は無料だよ！",
         "A porta está apanhando? Toque aqui para consertá-la. A primeira vez é grátis!",
         "¿La puerta está sufriendo? Toca aquí para repararla. ¡La primera vez es gratis!",
         "Die Tür steckt viel ein? Tippe hier, um sie zu reparieren. Das erste Mal ist gratis!",
         "La porte souffre ? Touche ici pour la réparer. La première fois, c'est gratuit !",
         "門被打壞了？點這裡修理，第一次免費！",
         "Дверь под ударами? Нажми сюда, чтобы починить. Первый раз бесплатно!"],
    25: ["Good as new! You're getting the hang of this.",
         "焕然一新！你已经上手了。",
         "새것 같아! 이제 요령이 생겼구나.",
         "新品同様！だいぶ慣れてきたね。",
         "Novinha em folha! Você está pegando o jeito.",
         "¡Como nueva! Le estás pillando el truco.",
         "Wie neu! Du hast den Dreh langsam raus.",
         "Comme neuve ! Tu prends le coup de main.",
         "煥然一新！你已經上手了。",
         "Как новая! У тебя уже получается."],
    28: ["Uh-oh, that's a big one! Don't worry, I've got a surprise for you.",
         "糟糕，这个可真大！别担心，我给你准备了惊喜。",
         "어이쿠, 엄청 큰 녀석이야! 걱정 마, 깜짝 선물을 준비했어.",
         "うわっ、大きいのが来た！大丈夫、とっておきを用意したよ。",
         "Opa, esse é dos grandes! Calma, tenho uma surpresa para você.",
         "¡Uy, ese es enorme! Tranquilo, te tengo una sorpresa.",
         "Oh je, das ist ein Großer! Keine Sorge, ich habe eine Überraschung für dich.",
         "Oh là, c'est un gros ! Pas d'inquiétude, j'ai une surprise pour toi.",
         "糟糕，這個可真大！別擔心，我幫你準備了驚喜。",
         "Ой, какой здоровяк! Не бойся, у меня для тебя сюрприз."],
}


# ---- the hunter duel map and the click test -------------------------------------------------------

def hunter_pk_map():
    """The duel map: the farmer's room at the bottom of a long yard, the hunters' den across it."""
    L = mm.Layout("HunterPKMap", 13, 15, (-5.85, -6.75), margin=1)
    L.room(4, 1, 8, 4, door=(6, 5), bed=(6, 1))
    L.walls_around(4, 1, 8, 4)
    L.walls_around(0, 0, 12, 14)
    L.finish()
    L.mark(2, 13, mm.HEAL, L.heal_cells)
    L.mark(6, 12, mm.SPAWN, L.hunter_starts)
    L.start = (6 + L.m, 7 + L.m)
    return L


def hunter_pk_scene(L):
    doc = mm.scene(L, {}, 5)
    doc["roots"].append({"name": "HunterPK", "components": [comp("HunterPK")]})
    return doc


def tile_test_map():
    """Ground over most of a small field (its left column bare), a wall round it."""
    w, h = 8, 6
    ground = [0 if x == 0 or x == w - 1 or y == 0 or y == h - 1 or x == 1 else mm.gid(mm.GROUND)
              for y in range(h) for x in range(w)]
    wall = [mm.gid(mm.tiles.wall_id(False, False, False, False)) if x in (0, w - 1) or y in (0, h - 1) else 0
            for y in range(h) for x in range(w)]
    layer = lambda id_, name, data: {"id": id_, "name": name, "type": "tilelayer", "x": 0, "y": 0, "width": w,
                                     "height": h, "opacity": 1, "visible": True, "data": data}
    return {"type": "map", "version": "1.10", "tiledversion": "1.10.2", "orientation": "orthogonal",
            "renderorder": "right-down", "infinite": False, "width": w, "height": h, "tilewidth": mm.TILE_PX,
            "tileheight": mm.TILE_PX, "nextlayerid": 3, "nextobjectid": 1,
            "tilesets": [{"firstgid": mm.FIRSTGID, "source": "tiles/Kestrelmoor.tsj"}],
            "layers": [layer(1, "Ground", ground), layer(2, "Wall", wall)]}


def tile_test_scene():
    button = comp("Button", onClick=[{"target": "/Grid", "component": "TileMapClickTest", "method": "OnClick"}])
    return {"map": {"key": "maps/TileMapTest.tmj", "position": [-3.6, -2.7, 0], "cellSize": mm.CELL},
            "roots": [
                {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
                 "components": [comp("Camera", orthographicSize=4, backgroundColor=[0.1, 0.12, 0.1, 1])]},
                {"name": "Canvas", "components": [
                    rect((0, 0), (0, 0), (0, 0), (100, 100)), comp("Canvas", renderMode="ScreenSpaceOverlay"),
                    comp("CanvasScaler", uiScaleMode="ScaleWithScreenSize", referenceResolution=[1080, 1920],
                         matchWidthOrHeight=0.5), comp("GraphicRaycaster")], "children": [
                    ui("BuildBtn", [rect((0.5, 0), None, (0, 120), (360, 120)),
                                    image("ui/UiKit/ButtonGreen", raycast=True, type="Sliced"), button])]}],
            "extend": [{"path": "Grid", "components": [comp("TileMapClickTest", m_Water=WATER)]}]}


def main():
    L = guide_map()
    mm.write("maps/GuideMap.tmj", mm.tmj(L))
    mm.write("scenes/GuideMap.json", guide_scene(L))
    merge_terms({"GuideNpcTalk%d" % n: texts for n, texts in GUIDE_TALK.items()})
    L = hunter_pk_map()
    mm.write("maps/HunterPKMap.tmj", mm.tmj(L))
    mm.write("scenes/HunterPKMap.json", hunter_pk_scene(L))
    mm.write("maps/TileMapTest.tmj", tile_test_map())
    mm.write("scenes/TileMapTest.json", tile_test_scene())


if __name__ == "__main__":
    main()
