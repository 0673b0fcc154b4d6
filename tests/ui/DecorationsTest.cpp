// The decorative components: a click passed through to the object below, the tiled background's grid,
// the breathing arrow, the countdown of the announcement, and the per-language size.
#include "engine/view/UiFixture.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/view/ui/EventSystem.h"
#include "engine/world/i18n/Localization.h"
#include "support/TestEnv.h"
#include "ui/AnnouncementPopup.h"
#include "ui/ArrowBreath.h"
#include "ui/BgImageAnimation.h"
#include "ui/EasyAnimationScript.h"
#include "ui/EventPenetrate.h"
#include "ui/LocalizeResetSize.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace viewtest;

namespace {
// Checks small decorative UI components by building tiny object trees, stepping the engine loop
// and reading back positions, alpha, active flags and sizes. Clicks are recorded in g_heard: each
// Receiver adds its object's name and the handler that ran, so the order of the entries is the
// order of the calls, and a test clears the list before it clicks. Components are mostly set up
// through public fields after they are added, and the values count only because frames are
// stepped, or the object is activated, afterwards.
std::vector<std::string> g_heard;

class Receiver : public Component, public IPointerClickHandler, public ISubmitHandler {
public:
    void OnPointerClick(PointerEventData&) override { g_heard.push_back(name() + ":Click"); }
    void OnSubmit(BaseEventData&) override { g_heard.push_back(name() + ":Submit"); }
};
KM_REGISTER_COMPONENT(Receiver);

// Calls the handler directly instead of sending the click through the event system, so the
// position and the object hit are filled in by hand. The image must carry an EventPenetrate, since
// the lookup result is used unchecked.
void ClickOn(Image* top) {
    PointerEventData e;
    e.position = ScreenCentre(top->rectTransform());
    e.pointerCurrentRaycast.gameObject = top->gameObject();
    top->GetComponent<EventPenetrate>()->OnPointerClick(e);
}
} // namespace

TEST(EventPenetrate, PassesSubmitThenClickToTheFirstOtherHitOnly) {
    g_heard.clear();
    Canvas* canvas = MakeCanvas();
    MakeImage("Bottom", canvas->transform(), {0, 0}, {300, 300})->gameObject()->AddComponent<Receiver>();
    MakeImage("Middle", canvas->transform(), {0, 0}, {200, 200})->gameObject()->AddComponent<Receiver>();
    Image* top = MakeImage("Top", canvas->transform(), {0, 0}, {100, 100});
    // The clicked object gets a Receiver of its own so that the test would notice the click being
    // passed back to it.
    top->gameObject()->AddComponent<Receiver>();
    top->gameObject()->AddComponent<EventPenetrate>();
    Loop::StepFrames(1);
    ClickOn(top);
    // Middle is the nearest other object, so it hears both events, submit first. Bottom lies under
    // the same point and must stay silent, because passing on stops after one object.
    EXPECT_EQ(g_heard, (std::vector<std::string>{"Middle:Submit", "Middle:Click"}));

    g_heard.clear();
    // The offset keeps this image clear of the three stacked ones, so the pass-through has no
    // other object to find.
    Image* alone = MakeImage("Alone", canvas->transform(), {200, 300}, {50, 50});
    alone->gameObject()->AddComponent<EventPenetrate>();
    Loop::StepFrames(1);
    ClickOn(alone);
    EXPECT_TRUE(g_heard.empty()) << "nothing else under the pointer";
}

TEST(BgImageAnimation, TilesAPortraitCanvasAndDrifts) {
    GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
    static_cast<RectTransform*>(canvas->transform())->SetSizeDelta({1080, 1920});
    GameObject* bg = GameObject::Create<RectTransform>("Bg", canvas->transform());
    MakeRect("Tile", bg->transform(), {0, 0}, {273, 267});
    auto* anim = bg->AddComponent<BgImageAnimation>();
    Loop::StepFrames(1);
    // Fatal on a mismatch, because the checks below index into the list. Six columns times ten
    // rows gives 60 tiles.
    ASSERT_EQ(anim->list.size(), 6u * 10u) << "columns -1 to 4, rows -2 to 7";
    // The template tile is hidden once its copies are laid.
    EXPECT_FALSE(bg->transform()->children()[0]->gameObject()->activeSelf());
    // Column -1: row -1 counts as even (pushed half a tile), row 1 is odd (not pushed).
    EXPECT_EQ(anim->list[1]->anchoredPosition() - anim->move, Vec2(-273 - 540 + 136, -267 - 960));
    // Tiles are stored column by column with rows starting at -2, so index 1 is row -1 and index 3
    // is row 1. Subtracting move removes the drift of the frame already run. Without it this tile
    // sits at x = -273 - 540 = -813 and y = 267 - 960 = -693; the pushed row above has x = -813 +
    // 136 = -677.
    EXPECT_EQ(anim->list[3]->anchoredPosition() - anim->move, Vec2(-273 - 540 + 0, 267 - 960));
}

TEST(BgImageAnimation, AnEmptyTileSizeLaysNoTilesAndLeavesThePictureStill) {
    GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
    static_cast<RectTransform*>(canvas->transform())->SetSizeDelta({1080, 1920});
    // One axis is zero in each pass, so either one alone must be enough to stop the tiling.
    for (const Vec2 size : {Vec2(0, 267), Vec2(273, 0)}) {
        kmtest::LogCapture log;
        GameObject* bg = GameObject::Create<RectTransform>("Bg", canvas->transform());
        RectTransform* tile = MakeRect("Tile", bg->transform(), {0, 0}, {273, 267});
        auto* anim = bg->AddComponent<BgImageAnimation>();
        // Set after the component is added but before the first frame, so the test relies on the
        // grid being laid no earlier than that frame.
        anim->width = int(size.x);
        anim->height = int(size.y);
        // Two frames give a drift the chance to show up in the tile's position.
        Loop::StepFrames(2);
        EXPECT_TRUE(anim->list.empty());
        EXPECT_TRUE(tile->gameObject()->activeSelf());
        EXPECT_EQ(tile->anchoredPosition(), Vec2(0, 0));
        EXPECT_TRUE(log.Has("BgImageAnimation", "not positive"));
    }
}

TEST(Decorations, ArrowsBreatheAnnouncementCountsDownAndSwitchesHold) {
    GameObject* holder = GameObject::Create<RectTransform>("Arrows");
    Image* arrow = MakeImage("Arrow", holder->transform(), {0, 0}, {10, 10});
    holder->AddComponent<ArrowBreath>(); // breathTimePara 1
    Loop::StepSeconds(0.5);
    EXPECT_NEAR(arrow->color().a, 1, 0.05f) << "full halfway through its breath";
    // Brings the total to 0.98 s of a one-second breath, just before its end, where the arrow has
    // almost faded out.
    Loop::StepSeconds(0.48);
    EXPECT_LT(arrow->color().a, 0.1f);

    GameObject* still = GameObject::Create("Still");
    auto* spin = still->AddComponent<EasyAnimationScript>();
    // All three effects are on with non-zero speeds and targets, so only the isAnimated switch,
    // left untouched, can be holding the object still.
    spin->isRotating = spin->isFloating = spin->isScaling = true;
    spin->rotationAngle = {0, 0, 90};
    spin->rotationSpeed = spin->floatSpeed = spin->enlargeScaleSpeed = 1;
    spin->endScale = {2, 2, 2};
    Loop::StepFrames(10);
    EXPECT_EQ(still->transform()->localPosition(), Vec3(0, 0, 0)) << "isAnimated off: nothing moves";
    EXPECT_EQ(still->transform()->localScale(), Vec3(1, 1, 1));

    GameObject* popup = GameObject::Create("Announcement");
    GameObject* nums = GameObject::Create("Nums", popup->transform());
    for (const char* n : {"1", "2", "3"})
        GameObject::Create(n, nums->transform());
    GameObject* cancel = GameObject::Create("Cancel", popup->transform());
    auto* a = popup->AddComponent<AnnouncementPopup>();
    // Only the parent of the digits is handed over; num1 to num3 are filled in by the component
    // from the children named 1, 2 and 3.
    a->nums = nums;
    a->CancelButton = cancel;
    Loop::StepFrames(2);
    EXPECT_FALSE(cancel->activeSelf());
    EXPECT_TRUE(a->num3->activeSelf() && !a->num2->activeSelf());
    Loop::StepSeconds(2.5);
    EXPECT_FALSE(cancel->activeSelf());
    // About 3.1 s have now passed, one second for each of the three digits and a little more. At
    // about 2.5 s the cancel button was still hidden.
    Loop::StepSeconds(0.6);
    EXPECT_TRUE(cancel->activeSelf());
    EXPECT_FALSE(a->num1->activeSelf());
    a->Hide(); // no CloseCall: only hides
    EXPECT_FALSE(popup->activeSelf());
}

TEST(LocalizeResetSize, ChineseAndEnglishHaveTheirSizesOthersKeepTheTemplates) {
    Localization::SetCurrentLanguage("German");
    RectTransform* rect = MakeRect("Label", nullptr, {0, 0}, {50, 60});
    // Kept inactive while the sizes are filled in, so that the component first becomes active with
    // both already set.
    rect->gameObject()->SetActive(false);
    auto* l = rect->gameObject()->AddComponent<LocalizeResetSize>();
    l->ChineseSize = {100, 40};
    l->EnglishSize = {200, 40};
    rect->gameObject()->SetActive(true);
    // German has no size of its own, so the label keeps the 50 by 60 it was made with.
    EXPECT_EQ(rect->sizeDelta(), Vec2(50, 60));
    // The label follows a language change at once; no frame is stepped before the check.
    Localization::SetCurrentLanguage("Chinese");
    EXPECT_EQ(rect->sizeDelta(), Vec2(100, 40));
    Localization::SetCurrentLanguage("English");
    EXPECT_EQ(rect->sizeDelta(), Vec2(200, 40));
}
