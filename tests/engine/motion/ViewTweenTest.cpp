// What motion shows through the view layer: UI and sprite tweens, flashes, and skeletons in the
// frame's draw list.
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/motion/FeedbackGroup.h"
#include "engine/motion/SkeletonAnimation.h"
#include "engine/motion/SkeletonGraphic.h"
#include "engine/motion/TweenShortcuts.h"
#include "engine/view/Camera.h"
#include "engine/view/SpriteRenderer.h"
#include "engine/view/View.h"
#include "engine/view/ui/Canvas.h"
#include "engine/view/ui/CanvasGroup.h"
#include "engine/view/ui/Image.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/view/ui/Text.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {
// Creates the object with a RectTransform as its transform, which is what makes the unchecked
// static_cast valid. A null parent makes a root object.
RectTransform* UiObject(const char* name, Transform* parent) {
    return static_cast<RectTransform*>(GameObject::Create<RectTransform>(name, parent)->transform());
}

// Matches the source name exactly and adds each comparison as 0 or 1, so objects sharing a name
// would be counted together.
int CommandsFrom(const DrawList& list, const std::string& source) {
    int n = 0;
    for (const auto& c : list.commands)
        n += c.source == source;
    return n;
}
} // namespace

TEST(ViewTween, TabButtonTweensReachTheirValues) {
    // The bottom bar's selected tab: icon up to 60, button to its sprite's size, label faded in.
    RectTransform* button = UiObject("Button", nullptr);
    RectTransform* icon = UiObject("Icon", button);
    auto* label = UiObject("Text", button)->gameObject()->AddComponent<Text>();
    label->SetColor({1, 1, 1, 0});
    auto* group = button->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    // Linear easing keeps progress proportional to time, so the half-way values below can be
    // worked out by hand.
    TweenAnchorPosY(icon, 60, 0.1f).SetEase(Ease::Linear);
    TweenSize(button, {200, 120}, 0.1f).SetEase(Ease::Linear);
    TweenFade(label, 1, 0.1f).SetEase(Ease::Linear);
    TweenFade(group, 1, 0.1f).SetEase(Ease::Linear);
    Loop::StepFrames(3); // 0.05 s: half way
    EXPECT_NEAR(icon->anchoredPosition().y, 30, 1e-3);
    EXPECT_NEAR(button->sizeDelta().x, 150, 1e-3); // from the default 100 x 100
    EXPECT_NEAR(label->color().a, 0.5f, 1e-4);
    // A fade may change only the alpha, so the label's red must still be 1.
    EXPECT_FLOAT_EQ(label->color().r, 1);
    // The group starts at 0.5, not 0, so half way to 1 is 0.75.
    EXPECT_NEAR(group->alpha, 0.75f, 1e-4);
    // Six frames make the full 0.1 s. The end values are compared without a tolerance, so the
    // tweens must land on their targets.
    Loop::StepFrames(3);
    EXPECT_EQ(icon->anchoredPosition(), Vec2(0, 60));
    EXPECT_EQ(button->sizeDelta(), Vec2(200, 120));
    EXPECT_FLOAT_EQ(label->color().a, 1);
}

TEST(ViewTween, SpriteColourAndFadeDieWithTheSprite) {
    auto* s = GameObject::Create("s")->AddComponent<SpriteRenderer>();
    TweenColor(s, {1, 0, 0, 1}, 0.5f).SetEase(Ease::Linear);
    // Fifteen frames are 0.25 s, half the duration, so green has gone from 1 to 0.5 on its way to
    // 0.
    Loop::StepFrames(15);
    EXPECT_NEAR(s->color.g, 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(s->color.a, 1);
    // The colour tween still has 0.25 s to run, so two tweens hold this sprite when it is
    // destroyed.
    TweenFade(s, 0, 0.5f);
    DestroyImmediate(s);
    // A full second passes the end of both tweens, and no step may write to the destroyed
    // renderer.
    Loop::StepFrames(60);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST(ViewTween, AFlashShowsItsColourThenPutsTheSpritesBack) {
    auto* hunter = GameObject::Create("Hunter");
    auto* body = GameObject::Create("Body", hunter->transform())->AddComponent<SpriteRenderer>();
    // No channel but alpha is 1, so putting back plain white instead of the sprite's own colour
    // would fail below.
    body->color = {0.2f, 0.4f, 0.6f, 1};
    auto* fb = hunter->AddComponent<FeedbackGroup>();
    Feedback flash;
    flash.kind = FeedbackKind::Flash;
    // The target is named relative to the feedback's owner: the group sits on Hunter, the sprite
    // on its child Body.
    flash.target = "Body";
    flash.color = {1, 0, 0, 1};
    flash.duration = 0.1f;
    fb->feedbacks = {flash};
    fb->Play();
    // No frame has run yet, so Play itself must apply the colour.
    EXPECT_EQ(body->color, (Color{1, 0, 0, 1}));
    // The flash lasts six frames; the seventh takes the clock clearly past its end.
    Loop::StepFrames(7);
    EXPECT_EQ(body->color, (Color{0.2f, 0.4f, 0.6f, 1}));
    fb->Play(0.5f); // half intensity: half way to the flash colour
    // Red starts at 0.2 and goes half way to 1: 0.2 + 0.5 * 0.8 = 0.6.
    EXPECT_NEAR(body->color.r, 0.6f, 1e-5);
    // Stopping in mid-flash must restore the colour from before Play, not keep the mixed one.
    fb->Stop();
    EXPECT_EQ(body->color, (Color{0.2f, 0.4f, 0.6f, 1}));
}

TEST(ViewTween, SkeletonsDrawOnePiecePerVisiblePart) {
    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->transform()->SetPosition({0, 0, -10});
    auto* farmer = GameObject::Create("Farmer")->AddComponent<SkeletonAnimation>();
    farmer->skeletonDataAsset = "farmer";
    farmer->initialSkinName = "farmer02";
    farmer->AnimationName = "walk";
    // The names are set before this call because the skeleton is read below before any frame has
    // run.
    farmer->Initialize(true);

    auto* canvas = GameObject::Create<RectTransform>("Canvas")->AddComponent<Canvas>();
    canvas->UpdateRootRect();
    auto* figure = UiObject("Figure", canvas->transform())->gameObject()->AddComponent<SkeletonGraphic>();
    figure->skeletonDataAsset = "hunter";
    figure->initialSkinName = "zombie01";
    figure->AnimationName = "run";
    figure->Initialize(true);

    // Hidden attachments produce no draw command, so the expected count comes from the pose's
    // visible entries, not from its size.
    int parts = 0;
    for (int i = 0; i < int(farmer->skeleton().pose().size()); ++i)
        parts += farmer->skeleton().attachment(i).visible;
    DrawList first = View::BuildDrawList();
    EXPECT_EQ(CommandsFrom(first, "Farmer"), parts);
    EXPECT_GT(CommandsFrom(first, "Figure"), 5);
    EXPECT_TRUE(farmer->bounds().Contains({0, 0.5f}));

    Loop::StepFrames(12); // a fifth of a stride later the legs have moved
    DrawList later = View::BuildDrawList();
    // Compares the first vertex of commands at the same index, up to the shorter list, since the
    // number of visible parts may change between frames. One difference is enough. Each command
    // must have at least one vertex for front() to be valid.
    bool moved = false;
    for (size_t i = 0; i < first.commands.size() && i < later.commands.size(); ++i)
        moved |= first.commands[i].vertices.front().pos != later.commands[i].vertices.front().pos;
    EXPECT_TRUE(moved);

    // The UI figure fades with its canvas group.
    canvas->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
    // Alpha 0 must remove the figure's commands altogether, not leave transparent ones, and it
    // takes effect without another frame.
    EXPECT_EQ(CommandsFrom(View::BuildDrawList(), "Figure"), 0);
}
