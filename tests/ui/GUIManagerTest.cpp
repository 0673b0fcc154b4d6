// The popup hub: the pause flag's messages, tips and floating texts pooled from the real templates, one
// wait-for-ad overlay at a time, and the loaded popups that are not there yet.
#include "ui/GUIManager.h"
#include "engine/core/Loop.h"
#include "engine/core/Messenger.h"
#include "engine/view/ui/Button.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/view/ui/Text.h"
#include "framework/GameAssetKeys.h"
#include "support/TestEnv.h"
#include "ui/FloatingText.h"
#include "ui/TipUI.h"
#include "ui/WaitForADMono.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// Runs the popup hub with the templates the game's asset routes lead to. The fixture makes the
// Canvas and the Effect object before it first asks for the hub, because tips and the wait overlay
// go under the one and floating texts under the other. Tests call the hub's Show methods and step
// frames to let loads finish and animations run out. Objects are told apart by pointer, which
// shows whether one was reused or newly made.
class HubTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameAssetKeys::InstallRoutes();
        canvas_ = GameObject::Create<RectTransform>("Canvas");
        GameObject::Create("Effect");
        hub_ = GUIManager::Instance();
    }
    // The hook is static and may hold a lambda that refers to a finished test's local variable, so
    // it must not stay set after the test.
    void TearDown() override { WaitForADMono::CooldownSeconds = nullptr; }
    /// Frames until `seconds` of game time have passed.
    static void Wait(float seconds) { Loop::StepFrames(int(seconds * 60) + 2); }
    static std::string TipText(GameObject* tip) { return tip->GetComponent<TipUI>()->Msg->text(); }

    GameObject* canvas_ = nullptr;
    GUIManager* hub_ = nullptr;
};
} // namespace

TEST_F(HubTest, IsPauseSendsItsMessageOnEverySet) {
    std::vector<std::string> heard;
    Messenger::AddListener("IsPause", std::function<void()>([&] { heard.push_back("IsPause"); }));
    Messenger::AddListener("!IsPause", std::function<void()>([&] { heard.push_back("!IsPause"); }));
    // Each value is set twice in a row: the message goes out even when the flag does not change.
    for (bool v : {true, true, false, false})
        hub_->SetIsPause(v);
    EXPECT_EQ(heard, (std::vector<std::string>{"IsPause", "IsPause", "!IsPause", "!IsPause"}));

    GameObject* boost = GameObject::Create("SuperBgeinPopup");
    boost->SetActive(false);
    hub_->SuperBeginPopup = boost;
    // Forgets the earlier messages, so the empty list below shows that opening the boost popup
    // sets the flag without sending one.
    heard.clear();
    hub_->ShowSuperBeginPopUp();
    EXPECT_TRUE(hub_->IsPause());
    EXPECT_TRUE(boost->activeSelf());
    EXPECT_TRUE(heard.empty()) << "the boost popup's own enabling announces the pause";
}

TEST_F(HubTest, ThreeTipsMakeThreeObjectsAndALaterOneReusesTheFirst) {
    // All three are shown with no frame between them, so no tip is idle yet and each call has to
    // make a new object.
    for (const char* msg : {"TipA", "TipB", "TipC"})
        hub_->ShowTip(msg);
    ASSERT_EQ(hub_->tipUIs.size(), 3u);
    EXPECT_NE(hub_->tipUIs[0].get(), hub_->tipUIs[1].get());
    EXPECT_EQ(canvas_->transform()->children().back()->gameObject(), hub_->tipUIs[2].get())
        << "the last tip is drawn on top";
    EXPECT_EQ(TipText(hub_->tipUIs[2].get()), "TipC");

    // Long enough for all three tips to finish. The next one then takes the first idle entry, slot
    // 0, and moves it to the top of the canvas.
    Wait(2);
    hub_->ShowTip("TipD");
    EXPECT_EQ(hub_->tipUIs.size(), 3u);
    EXPECT_EQ(TipText(hub_->tipUIs[0].get()), "TipD");
    EXPECT_EQ(canvas_->transform()->children().back()->gameObject(), hub_->tipUIs[0].get());
}

TEST_F(HubTest, FloatingTextsReturnInTheOrderTheyFinish) {
    GameObject* spot = GameObject::Create("Spot");
    spot->transform()->SetPosition({2, 3, 0});
    hub_->ShowFloatingText(spot->transform(), "+10", true);
    // The gap gives the two texts different finishing times, so their order of return can be
    // checked.
    Wait(0.5f);
    hub_->ShowFloatingText(spot->transform(), "+5", false);
    // The list holds idle texts only; the two still playing are not in it.
    EXPECT_TRUE(hub_->floatingTexts.empty());
    GameObject* effect = GameObject::Find("Effect");
    ASSERT_EQ(effect->transform()->childCount(), 2);
    GameObject* first = effect->transform()->children()[0]->gameObject();
    GameObject* second = effect->transform()->children()[1]->gameObject();
    EXPECT_EQ(first->transform()->position(), Vec3(2, 3, 0));
    EXPECT_TRUE(first->GetComponent<FloatingText>()->GoldIcon->activeSelf());
    EXPECT_FALSE(second->GetComponent<FloatingText>()->GoldIcon->activeSelf());

    // The first text has now had about 2 s and the second 1.5 s, so both are back, the earlier one
    // in front.
    Wait(1.5f);
    ASSERT_EQ(hub_->floatingTexts.size(), 2u);
    EXPECT_EQ(hub_->floatingTexts[0].get(), first);
    EXPECT_EQ(hub_->floatingTexts[1].get(), second);
    hub_->ShowFloatingText(spot->transform(), "+1", true);
    EXPECT_EQ(effect->transform()->childCount(), 2) << "an idle text is reused";
    // The front entry was taken out for reuse, which leaves the second text as the only idle one.
    ASSERT_EQ(hub_->floatingTexts.size(), 1u);
    EXPECT_EQ(hub_->floatingTexts[0].get(), second);
}

TEST_F(HubTest, OneWaitForADOverlayAtATime) {
    float left = 5;
    // Reads the local by reference, so changing left later changes what the overlay sees.
    WaitForADMono::CooldownSeconds = [&] { return left; };
    int runs = 0;
    Task<GameObject*> first = hub_->ShowWaitForAD([&] { ++runs; });
    // The first overlay is still loading, so this call completes at once with null. Its action
    // would add 100, which makes it visible in runs if a refused call ever ran.
    Task<GameObject*> whileLoading = hub_->ShowWaitForAD([&] { runs += 100; });
    ASSERT_TRUE(whileLoading.IsCompleted());
    EXPECT_EQ(whileLoading.Result(), nullptr);
    Loop::StepFrames(2);
    ASSERT_TRUE(first.IsCompleted());
    // A Ref turns false once its object is destroyed, which the checks further down rely on.
    Ref<GameObject> overlay(first.Result());
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->transform()->parent(), canvas_->transform());
    // With the overlay open, the call returns the existing one and drops the new action.
    Task<GameObject*> whileOpen = hub_->ShowWaitForAD([&] { runs += 100; });
    ASSERT_TRUE(whileOpen.IsCompleted());
    EXPECT_EQ(whileOpen.Result(), overlay.get());
    // Five seconds left are shown as six. The trailing spaces are part of the text.
    EXPECT_EQ(overlay->GetComponent<WaitForADMono>()->TimeCount->GetComponent<Text>()->text(),
              "00:00:06        ");

    // When the cooldown reaches zero the overlay runs its action and goes away. A total of exactly
    // 1 proves that only the first action ran.
    left = 0;
    Loop::StepFrames(2);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(overlay);
    Task<GameObject*> next = hub_->ShowWaitForAD([&] { ++runs; });
    Loop::StepFrames(2);
    EXPECT_TRUE(next.IsCompleted() && next.Result());
}

TEST_F(HubTest, ClosingTheOverlayCancelsItsAction) {
    WaitForADMono::CooldownSeconds = [] { return 3.f; };
    bool ran = false;
    Task<GameObject*> shown = hub_->ShowWaitForAD([&] { ran = true; });
    Loop::StepFrames(2);
    Ref<GameObject> overlay(shown.Result());
    overlay->GetComponent<WaitForADMono>()->Button->GetComponent<engine::Button>()->onClick().Invoke();
    Loop::StepFrames(1);
    EXPECT_FALSE(overlay);
    // The cooldown ends after the overlay was closed, the moment at which a leftover action would
    // run.
    WaitForADMono::CooldownSeconds = [] { return 0.f; };
    Loop::StepFrames(2);
    EXPECT_FALSE(ran);
}

TEST(Countdown, TextOfWholeSeconds) {
    // 3725 s is 1 h, 2 min and 5 s. 90061 s is one day plus 1 h, 1 min and 1 s, and the day goes
    // in front with a dot. A negative count keeps its sign before the hours.
    struct Case {
        long long seconds;
        const char* text;
    } cases[] = {{10, "00:00:10        "},
                 {0, "00:00:00        "},
                 {3725, "01:02:05        "},
                 {90061, "1.01:01:01        "},
                 {-5, "-00:00:05        "}};
    for (const Case& c : cases)
        EXPECT_EQ(WaitForADMono::CountdownText(c.seconds), c.text) << c.seconds;
}
