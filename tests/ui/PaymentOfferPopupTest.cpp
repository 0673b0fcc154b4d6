// The two in-match offers made from their templates under "Canvas/GameUI/Popups": opening pauses,
// taking sets the saved flag for good, saves and tips, closing only hides; both unpause.
#include "ui/PaymentOfferPopup.h"
#include "data/DataFixtures.h"
#include "engine/core/Loop.h"
#include "engine/view/ui/Button.h"
#include "engine/view/ui/RectTransform.h"
#include "framework/GameAssetKeys.h"
#include "framework/Tools.h"
#include "support/TestEnv.h"
#include "ui/GUIManager.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// Opens the two in-match offers the way the game does, through Tools::GetUI under
// Canvas/GameUI/Popups, and presses their buttons by invoking the click events. The fixture builds
// that path first, since the windows are made beneath it. Results are read from the shared
// DataManager and GUIManager and from the count of saves.
class OfferTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameAssetKeys::InstallRoutes();
        GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
        GameObject* gameUI = GameObject::Create<RectTransform>("GameUI");
        gameUI->transform()->SetParent(canvas->transform(), false);
        popups_ = GameObject::Create<RectTransform>("Popups");
        popups_->transform()->SetParent(gameUI->transform(), false);
    }
    // Steps up to 20 frames for the load, so a load that never ends fails the test instead of
    // hanging it. The fatal ASSERT macros work only in functions returning void, so callers check
    // the result for null themselves.
    template <class T> T* Open(const char* path) {
        auto task = Tools::GetUI<T>(path, popups_);
        for (int i = 0; i < 20 && !task.IsCompleted(); ++i)
            Loop::StepFrames(1);
        EXPECT_TRUE(task.IsCompleted());
        T* offer = task.Result().get();
        EXPECT_NE(offer, nullptr);
        return offer;
    }
    static void Press(const Ref<GameObject>& go) { go->GetComponent<Button>()->onClick().Invoke(); }

    GameObject* popups_ = nullptr;
};
} // namespace

TEST_F(OfferTest, TakingTheSpeedOfferSetsTheFlagSavesAndUnpauses) {
    DataManager& dm = DataManager::Instance();
    auto* offer = Open<PaymentTimeSpeedPopup>("PaymentTimeSpeedPopup");
    ASSERT_NE(offer, nullptr);
    offer->Show();
    EXPECT_TRUE(GUIManager::Instance()->IsPause());
    Press(offer->TakeBtn);
    EXPECT_EQ(dm.TimeSpeed(), 1);
    // Taking one offer leaves the other offer's flag alone.
    EXPECT_EQ(dm.UpgradeMax(), 0);
    EXPECT_EQ(kmtest::SavesSeen(), 1);
    EXPECT_FALSE(GUIManager::Instance()->IsPause());
    EXPECT_FALSE(offer->gameObject()->activeSelf());
    EXPECT_EQ(GUIManager::Instance()->tipUIs.size(), 1u);
    // Made once: a second fetch gives the same window.
    EXPECT_EQ(Open<PaymentTimeSpeedPopup>("PaymentTimeSpeedPopup"), offer);
}

TEST_F(OfferTest, ClosingTheUpgradeOfferGrantsNothing) {
    DataManager& dm = DataManager::Instance();
    auto* offer = Open<PaymentUpgradeMaxPopup>("PaymentUpgradeMaxPopup");
    ASSERT_NE(offer, nullptr);
    offer->Show();
    Press(offer->CloseBtn);
    EXPECT_FALSE(GUIManager::Instance()->IsPause());
    EXPECT_EQ(dm.UpgradeMax(), 0);
    // Closing writes no save, while taking an offer writes exactly one.
    EXPECT_EQ(kmtest::SavesSeen(), 0);
    // A closed offer can be shown again and still be taken.
    offer->Show();
    Press(offer->TakeBtn);
    EXPECT_EQ(dm.UpgradeMax(), 1);
}
