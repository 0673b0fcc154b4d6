// The tutorial's screen work: the guide's bubble placed under its target, the four dark panels that
// frame one UI item (a 0.2 s slide, then they follow the item), and the world spotlight's shrinking hole.
#include "match/GuideMode.h"

#include "engine/core/Time.h"
#include "engine/view/Camera.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/view/ui/RectTransformUtility.h"
#include "engine/view/ui/Text.h"
#include "match/Ability.h"

#include <algorithm>

namespace {
// t is not clamped; callers here keep it between 0 and 1.
float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
} // namespace

// Minimum offsets count from the canvas's lower left corner and maximum offsets from its upper
// right, as for panels stretched over the canvas. Top and bottom span the full width, while left
// and right fill only the band beside the item. On a 1000 by 800 canvas, an item at (100, -50)
// sized 200 by 100 gives topMin.y 400, downMax.y -500, leftMax (-500, -400) and rightMin (700,
// 300), which leaves x 0 to 200 and y -100 to 0 open.
GuideMode::PanelOffsets GuideMode::FramePanels(engine::Vec2 c, engine::Vec2 s, engine::Vec2 canvas) {
    const float W = canvas.x, H = canvas.y;
    PanelOffsets o;
    o.topMin = {0, H / 2 + c.y + s.y / 2};
    o.topMax = {0, 0};
    o.downMin = {0, 0};
    o.downMax = {0, c.y - H / 2 - s.y / 2};
    o.leftMin = {0, H / 2 + c.y - s.y / 2};
    o.leftMax = {c.x - W / 2 - s.x / 2, c.y - H / 2 + s.y / 2};
    o.rightMin = {W / 2 + c.x + s.x / 2, H / 2 + c.y - s.y / 2};
    o.rightMax = {0, c.y - H / 2 + s.y / 2};
    return o;
}

engine::Vec2 GuideMode::CanvasSize() const {
    if (!CanvasRect) return {};
    const engine::Rect r = CanvasRect->rect();
    return {r.width, r.height};
}

engine::Vec2 GuideMode::CanvasPoint(const engine::RectTransform& item) const {
    // The rectangle's centre is used and not its pivot, so an item with an off-centre pivot is
    // still framed evenly. The point then goes from item to world to screen to canvas.
    const engine::Vec2 centre = item.rect().center();
    const engine::Vec3 world = item.TransformPoint({centre.x, centre.y, 0});
    const engine::Vec2 screen = engine::RectTransformUtility::WorldToScreenPoint(UICamera.get(), world);
    engine::Vec2 local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(CanvasRect.get(), screen, UICamera.get(),
                                                                     local);
    return local;
}

namespace {
/// An item's size in the canvas's units.
engine::Vec2 SizeOnCanvas(const engine::RectTransform& item, const engine::RectTransform* canvas) {
    // The ratio of the two world scales converts the units: a width of 100 at scale 0.02 on a
    // canvas at 0.01 counts as 200. A canvas scale of zero on an axis leaves the size unscaled
    // there.
    const engine::Vec3 s = item.lossyScale();
    const engine::Vec3 cs = canvas ? canvas->lossyScale() : engine::Vec3{1, 1, 1};
    const engine::Rect r = item.rect();
    return {r.width * (cs.x != 0 ? s.x / cs.x : 1), r.height * (cs.y != 0 ? s.y / cs.y : 1)};
}
} // namespace

// Wraps a known item as a finder, so it shares the path of items that are looked up late. With a
// null target the finder still exists, so the bubble waits ten frames before it settles at the
// middle.
void GuideMode::ShowNpcTalk(const std::string& text, engine::RectTransform* target) {
    if (npcTalkText) npcTalkText->SetText(text);
    engine::Ref<engine::RectTransform> ref(target);
    StartCoroutine(PlaceNpcTalk([ref] { return ref.get(); }));
}

engine::Routine GuideMode::PlaceNpcTalk(ItemFinder target) {
    co_await engine::WaitForSeconds(0.01f);
    // A build-list row is made by the list's opening and placed by its layout a frame later.
    for (int frames = 0; target && !target() && frames < 10; ++frames)
        co_await engine::NextFrame();
    if (target) co_await engine::NextFrame();
    engine::Transform* t = NpcTalk ? NpcTalk->transform()->Find("Image") : nullptr;
    auto* bubble = dynamic_cast<engine::RectTransform*>(t);
    if (!bubble || !CanvasRect) co_return;
    const float bubbleHeight = SizeOnCanvas(*bubble, CanvasRect.get()).y;
    // The fallback without an item: the bubble hangs with its top edge on the canvas's middle,
    // given a centred pivot.
    float y = -bubbleHeight / 2;
    // Puts the bubble's top edge on the item's lower edge. For an item at y 100 with height 60 and
    // a bubble 200 high, y is 100 - 30 - 100 = -30.
    if (engine::RectTransform* item = target ? target() : nullptr)
        y = CanvasPoint(*item).y - SizeOnCanvas(*item, CanvasRect.get()).y / 2 - bubbleHeight / 2;
    const engine::Vec3 world = CanvasRect->TransformPoint({0, y, 0});
    const engine::Vec3 at = bubble->position();
    // Only the height changes; the bubble keeps its x and its depth.
    bubble->SetPosition({at.x, world.y, at.z});
}

void GuideMode::DelayShowDarkenMask(engine::RectTransform* item, bool showHand) {
    engine::Ref<engine::RectTransform> ref(item);
    StartCoroutine(DelayShowDarkenMaskRoutine([ref] { return ref.get(); }, showHand));
}

engine::Routine GuideMode::DelayShowDarkenMaskRoutine(ItemFinder find, bool showHand) {
    // A build-list row is made by the list's opening, just after the tap that began this step.
    engine::RectTransform* item = find ? find() : nullptr;
    for (int frames = 0; !item && find && frames < 10; ++frames) {
        co_await engine::NextFrame();
        item = find();
    }
    // Stored even when nothing was found, because a null target stops AnimatePanels from following
    // the previous step's item.
    maskTargetItem = item;
    if (!item) co_return;
    MatchDarkenMask();
    PlacePanelsOnTargets(1);
    // Restarts the slide, which Update then carries out; the placement above only serves until the
    // next frame.
    uiMaskAnimTime = 0;
    co_await engine::WaitForSeconds(0.1f);
    // Tested again because the item may have gone during the wait.
    if (!showHand || !maskTargetItem || Hands.size() < 2 || !Hands[1]) co_return;
    auto* hand = dynamic_cast<engine::RectTransform*>(Hands[1]->transform());
    Hands[1]->SetActive(true);
    if (!hand || !CanvasRect) co_return;
    const engine::Vec2 c = CanvasPoint(*maskTargetItem);
    const engine::Vec2 hs = SizeOnCanvas(*hand, CanvasRect.get());
    // Shifted right and down by half the hand's size, so its upper left corner lies on the item's
    // centre: a hand of 80 by 100 moves by (40, -50).
    hand->SetPosition(CanvasRect->TransformPoint({c.x + hs.x / 2, c.y - hs.y / 2, 0}));
}

// Only stores the goals and moves nothing; PlacePanelsOnTargets applies them. The offsets not
// stored are the ones FramePanels leaves at zero.
void GuideMode::MatchDarkenMask() {
    if (!maskTargetItem || !CanvasRect) return;
    const PanelOffsets o = FramePanels(CanvasPoint(*maskTargetItem),
                                       SizeOnCanvas(*maskTargetItem, CanvasRect.get()), CanvasSize());
    topMaskTo = o.topMin;
    downMaskTo = o.downMax;
    leftMaskMinTo = o.leftMin;
    leftMaskMaxTo = o.leftMax;
    rightMaskMinTo = o.rightMin;
    rightMaskMaxTo = o.rightMax;
}

// At t = 0 the top and bottom panels are flat against their edges and the side panels have full
// height; at 1 the hole fits the item. Only heights slide, the x values apply at once. With H 800
// and a top goal of 400, t = 0.5 puts the top panel's lower edge at 600.
void GuideMode::PlacePanelsOnTargets(float t) {
    const float H = CanvasSize().y;
    if (TopMask) {
        TopMask->SetOffsetMin({topMaskTo.x, Lerp(H, topMaskTo.y, t)});
        TopMask->SetOffsetMax({0, 0});
    }
    if (DownMask) {
        DownMask->SetOffsetMin({0, 0});
        DownMask->SetOffsetMax({downMaskTo.x, Lerp(-H, downMaskTo.y, t)});
    }
    if (LeftMask) {
        LeftMask->SetOffsetMin({leftMaskMinTo.x, Lerp(0, leftMaskMinTo.y, t)});
        LeftMask->SetOffsetMax({leftMaskMaxTo.x, Lerp(0, leftMaskMaxTo.y, t)});
    }
    if (RightMask) {
        RightMask->SetOffsetMin({rightMaskMinTo.x, Lerp(0, rightMaskMinTo.y, t)});
        RightMask->SetOffsetMax({rightMaskMaxTo.x, Lerp(0, rightMaskMaxTo.y, t)});
    }
}

void GuideMode::ShowGameDarkenMask(engine::Vec3 scale, engine::Vec3 position) {
    if (GameMask) {
        GameMask->SetActive(true);
        GameMask->transform()->SetPosition(position);
        GameMask->transform()->SetLocalScale(gameMaskStartScale);
    }
    if (GameDarken) {
        GameDarken->SetActive(true);
        // The cover is a child of the hole, so its scale is divided by the hole's final one. For a
        // final scale of 4 it becomes 25 by 30, which multiplies back to 100 by 120 once the hole
        // has shrunk.
        GameDarken->transform()->SetLocalScale(
            {scale.x != 0 ? maskScale.x / scale.x : 0, scale.y != 0 ? maskScale.y / scale.y : 0, 1});
        // Must follow the hole's move, which would otherwise carry the cover away from the world
        // origin.
        GameDarken->transform()->SetPosition({0, 0, 0});
    }
    gameMaskStartScale = {40, 80, 1};
    gameMaskEndScale = scale;
    gameMaskAnimTime = 0;
    if (GameMask) GameMask->transform()->SetLocalScale(gameMaskStartScale);
}

void GuideMode::AnimateGameMask(float dt) {
    // A full timer means idle; ShowGameDarkenMask starts the shrink by setting it to zero.
    if (gameMaskAnimTime >= gameMaskAnimTimeMax || !GameMask) return;
    gameMaskAnimTime += dt;
    if (gameMaskAnimTime >= gameMaskAnimTimeMax) {
        gameMaskAnimTime = gameMaskAnimTimeMax;
        GameMask->transform()->SetLocalScale(gameMaskEndScale);
        return;
    }
    // With 0.05 of 0.2 seconds gone t is 0.25, so a shrink from (40, 80) to (4, 4) stands at (31,
    // 61).
    const float t = gameMaskAnimTime / gameMaskAnimTimeMax;
    GameMask->transform()->SetLocalScale({Lerp(gameMaskStartScale.x, gameMaskEndScale.x, t),
                                          Lerp(gameMaskStartScale.y, gameMaskEndScale.y, t),
                                          Lerp(gameMaskStartScale.z, gameMaskEndScale.z, t)});
}

void GuideMode::AnimatePanels(float dt) {
    if (!maskTargetItem) return;
    // Worked out afresh each frame, since the framed item may move during the slide or after it.
    MatchDarkenMask();
    if (uiMaskAnimTime < uiMaskAnimTimeMax) {
        uiMaskAnimTime = std::min(uiMaskAnimTime + dt, uiMaskAnimTimeMax);
        PlacePanelsOnTargets(uiMaskAnimTime / uiMaskAnimTimeMax);
        return;
    }
    PlacePanelsOnTargets(1);
}

void GuideMode::Update() {
    // While the match is paused neither timer grows, so a slide or shrink picks up where it stood.
    if (Ability::IsMatchPaused()) return;
    const float dt = engine::Time::deltaTime();
    AnimatePanels(dt);
    AnimateGameMask(dt);
}
