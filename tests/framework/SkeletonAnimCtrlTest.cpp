// One-shot completion callbacks of PlayAnim on both kinds of skeleton view, and the scene music that
// starts once on its first frame.
#include "framework/SkeletonAnimCtrl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/motion/SoundManager.h"
#include "engine/view/ui/RectTransform.h"
#include "framework/BackgroundMusic.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {
/// A farmer skeleton (attack: a 0.5 s one-shot; walk: a 0.8 s loop) on a new object.
template <class View> View* MakeView() {
    GameObject* g = GameObject::Create<RectTransform>("Farmer");
    View* view = g->AddComponent<View>();
    view->skeletonDataAsset = "farmer";
    view->AnimationName = "";
    view->Initialize(true);
    return view;
}
} // namespace

TEST(SkeletonAnimCtrl, TheCallbackRunsOnceAtTheNextCompletion) {
    kmtest::LogCapture log;
    SkeletonGraphic* ui = MakeView<SkeletonGraphic>();
    SkeletonAnimation* world = MakeView<SkeletonAnimation>();
    int uiDone = 0, worldDone = 0;
    SkeletonAnimCtrl::Instance().PlayAnim(ui, 0, "attack", false, "", [&] { ++uiDone; });
    SkeletonAnimCtrl::Instance().PlayAnim(world, 0, "attack", false, "", [&] { ++worldDone; });
    EXPECT_EQ(ui->CurrentAnimationName(0), "attack");
    Loop::StepSeconds(0.4);
    EXPECT_EQ(uiDone + worldDone, 0);
    Loop::StepSeconds(0.2);
    EXPECT_EQ(uiDone, 1);
    EXPECT_EQ(worldDone, 1);
    EXPECT_TRUE(ui->state().OnComplete.empty()); // both handlers detached
    EXPECT_TRUE(world->state().OnComplete.empty());
    // Only the interface view's form logs.
    int lines = 0;
    for (const auto& l : log.Lines())
        lines += l.text == "PlayAnim播放动画,执行";
    EXPECT_EQ(lines, 1);

    ui->state().SetAnimation(0, "attack", false);
    Loop::StepSeconds(0.6);
    EXPECT_EQ(uiDone, 1);
}

TEST(SkeletonAnimCtrl, CallsBeforeACompletionAllRunInOrderAndAnyTrackOrLoopEndCounts) {
    SkeletonGraphic* view = MakeView<SkeletonGraphic>();
    std::vector<std::string> order;
    SkeletonAnimCtrl::Instance().PlayAnim(view, 0, "walk", true, "", [&] { order.push_back("first"); });
    SkeletonAnimCtrl::Instance().PlayAnim(view, 0, "walk", true, "", [&] { order.push_back("second"); });
    view->state().SetAnimation(1, "attack", false); // ends before walk's first loop
    Loop::StepSeconds(0.6);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));

    SkeletonAnimCtrl::Instance().PlayAnim(view, 0, "walk", true, "", [&] { order.push_back("loop"); });
    Loop::StepSeconds(0.9); // the end of the first loop
    EXPECT_EQ(order.back(), "loop");
}

TEST(SkeletonAnimCtrl, SkinNamesAndFailures) {
    SkeletonGraphic* view = MakeView<SkeletonGraphic>();
    view->skeleton().SetSkin("farmer02");
    SkeletonAnimCtrl& ctrl = SkeletonAnimCtrl::Instance();

    ctrl.PlayAnim(view, 0, "walk", true, "", {});
    EXPECT_EQ(view->skeleton().skinName(), "farmer02"); // empty keeps the skin
    ctrl.PlayAnim(view, 0, "walk", true, "farmer03", {});
    EXPECT_EQ(view->skeleton().skinName(), "farmer03");
    const size_t handlers = view->state().OnComplete.size();

    // An unknown skin or animation fails before anything is attached; so does a missing view.
    EXPECT_THROW(ctrl.PlayAnim(view, 0, "walk", true, "nobody", {}), SkeletonError);
    EXPECT_THROW(ctrl.PlayAnim(view, 0, "fly", true, "", {}), SkeletonError);
    EXPECT_THROW(ctrl.PlayAnim(static_cast<SkeletonGraphic*>(nullptr), 0, "walk", true, "", {}),
                 MissingReference);
    EXPECT_EQ(view->state().OnComplete.size(), handlers);
    EXPECT_EQ(view->skeleton().skinName(), "farmer03");

    SkeletonAnimCtrl::StopAnim(view, 0, 0.2f);
    Loop::StepSeconds(0.3);
    EXPECT_EQ(view->CurrentAnimationName(0), "");
}

TEST(BackgroundMusic, PlaysOnceOnItsFirstFrameAndAgainOnlyAfterStop) {
    BackgroundMusic* music = GameObject::Create("Music")->AddComponent<BackgroundMusic>();
    music->SoundClip = "music_menu";
    EXPECT_EQ(SoundManager::Instance().PlayingCount(), 0);
    Loop::StepFrames(1);
    EXPECT_TRUE(music->isPlay);
    EXPECT_EQ(SoundManager::Instance().PlayingCount(), 1);
    music->Play();
    EXPECT_EQ(SoundManager::Instance().PlayingCount(), 1);
    music->Stop(); // the music goes on
    EXPECT_EQ(SoundManager::Instance().PlayingCount(), 1);
    music->Play();
    EXPECT_EQ(SoundManager::Instance().PlayingCount(), 2);
}
