// The divine pack's hour: shown at 3599 and 3600 s, not at 3601; another stage restarts the hour; the
// countdown text; hiding itself when the hour runs out; the take action.
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/view/ui/Text.h"
#include "framework/GameAssetKeys.h"
#include "framework/ZevTimerSys.h"
#include "shop/DivineGiftPackMono.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {
// Milliseconds, as the test clock takes them. The saved DivineStartTime is in whole seconds, which
// is why the tests divide by 1000 and get 1700000000.
constexpr double kStart = 1.7e12;

// Sets the clock to an offset from kStart and does not add to the current time, so At(3601) after
// At(3600) moves it by one second.
void At(double secondsAfterStart) {
    ZevTimerSys::SetUTCMillisecondsForTest(kStart + secondsAfterStart * 1000);
}

// Fixture that builds the offer by hand, with just the text object it writes to and a counted
// close action. Time moves only when a test calls At, so the limits can be checked to the second.
class DivinePack : public ::testing::Test {
protected:
    void SetUp() override {
        GameAssetKeys::InstallRoutes(); // the take action's tip loads its template under the canvas
        engine::GameObject::Create<engine::RectTransform>("Canvas");
        At(0);
        offer_ = engine::GameObject::Create("DivineGiftPackPopup")->AddComponent<DivineGiftPackMono>();
        engine::GameObject* time = engine::GameObject::Create("Time", offer_->transform());
        time->AddComponent<engine::Text>();
        offer_->TimeText = engine::Ref<engine::GameObject>(time);
        offer_->CloseCall = [this] { ++closed_; };
        // The offer starts hidden, so an active object later on is the work of Show.
        offer_->gameObject()->SetActive(false);
    }
    std::string TimeText() { return offer_->TimeText->GetComponent<engine::Text>()->text(); }
    DivineGiftPackMono* offer_ = nullptr;
    int closed_ = 0;
};
} // namespace

TEST_F(DivinePack, TheOfferLastsAnHourFromItsFirstShowingForTheStage) {
    struct Case {
        double after;
        bool shown;
    };
    // The limit is inclusive: 3600 seconds after the start the offer still opens, one second later
    // Show returns false and leaves it hidden. Stage and start are written again for each case, so
    // none depends on what the previous Show stored.
    for (const Case c : {Case{3599, true}, Case{3600, true}, Case{3601, false}}) {
        DataManager::Instance().GameData.OpenFromLevelID = 9018;
        DataManager::Instance().GameData.DivineStartTime = std::int64_t(kStart / 1000);
        At(c.after);
        offer_->gameObject()->SetActive(false);
        EXPECT_EQ(offer_->Show(9018), c.shown) << c.after << " s";
        EXPECT_EQ(offer_->gameObject()->activeSelf(), c.shown) << c.after << " s";
    }
}

TEST_F(DivinePack, AnotherStageStartsAFreshHour) {
    DataManager::Instance().GameData.OpenFromLevelID = 9018;
    DataManager::Instance().GameData.DivineStartTime = std::int64_t(kStart / 1000);
    // Two hours in, the hour of stage 9018 is long over. Stage 9030 differs from the stored one,
    // so Show stores it with the current time, 1700000000 + 7200 = 1700007200, and opens.
    At(7200);
    EXPECT_TRUE(offer_->Show(9030));
    EXPECT_EQ(DataManager::Instance().GameData.OpenFromLevelID, 9030);
    EXPECT_EQ(DataManager::Instance().GameData.DivineStartTime, std::int64_t(kStart / 1000) + 7200);
}

TEST_F(DivinePack, TheCountdownRunsToZeroAndTheOfferHidesAfterIt) {
    // Nothing is stored for this stage yet, so this showing starts the hour at offset 0.
    ASSERT_TRUE(offer_->Show(9018));
    At(1);
    // The text is refreshed by a frame, so moving the clock alone would change nothing. After one
    // second 3600 - 1 = 3599 seconds remain, which reads 00:59:59; the trailing spaces are part of
    // the text.
    engine::Loop::StepFrames(1);
    EXPECT_EQ(TimeText(), "00:59:59        ");
    At(3600);
    engine::Loop::StepFrames(1);
    EXPECT_EQ(TimeText(), "00:00:00        ");
    // Zero seconds left is still inside the hour, so the offer stays open and the close action has
    // not run yet.
    EXPECT_EQ(closed_, 0);
    At(3601);
    engine::Loop::StepFrames(1);
    EXPECT_FALSE(offer_->gameObject()->activeSelf());
    EXPECT_EQ(closed_, 1);
}

TEST_F(DivinePack, TakingTheOfferMakesTheSelectedStageDivineAndGoesOn) {
    DataManager::Instance().SetMultiLevel(9018);
    ASSERT_TRUE(offer_->Show(9018));
    // Taking the offer also closes it, so the close action must run exactly once here, as it does
    // when the time runs out.
    offer_->OnBuy();
    EXPECT_EQ(DataManager::Instance().GameData.DivineLevel, 9018);
    EXPECT_FALSE(offer_->gameObject()->activeSelf());
    EXPECT_EQ(closed_, 1);
}
