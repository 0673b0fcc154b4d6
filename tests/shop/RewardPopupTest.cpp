// The reward popup and the item tip, opened through the hub from their real templates: what each
// reward type shows, the doubling through the rewarded-ad gate, the late decline button, the close
// actions, the tip's texts by item kind, and the gate's cooldown overlay from the hub.
#include "data/DataManager.h"
#include "data/ItemData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/store/Settings.h"
#include "engine/view/ui/Button.h"
#include "engine/view/ui/Image.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/view/ui/Text.h"
#include "engine/world/i18n/Localization.h"
#include "framework/GameAssetKeys.h"
#include "services/LogEventEnSvc.h"
#include "services/RewardAdGate.h"
#include "services/TimeManagerMono.h"
#include "services/host/StandinHost.h"
#include "shop/GetItemPopup.h"
#include "shop/ItemTipUI.h"
#include "shop/PlatformHookup.h"
#include "ui/GUIManager.h"
#include "ui/WaitForADMono.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// Fixture that opens the reward popup through the hub, as the game does, with a host whose videos
// take no time. Tests set the coins themselves before opening, because the popup only shows a
// reward and pays just the doubled part. What they watch is the popup's visible parts, the hub's
// pause state and the calls recorded by the host.
class RewardPopup : public ::testing::Test {
protected:
    void SetUp() override {
        GameAssetKeys::InstallRoutes();
        Settings::Instance().Set("host_ad_seconds", 0);
        PlatformHookup::Install();
        DataManager::Instance().Init();
        DataManager::Instance().SetGameMode(0);
        LogEventEnSvc::Instance().GameStart();
        GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
        GameObject* gameUI = GameObject::Create<RectTransform>("GameUI", canvas->transform());
        GameObject::Create<RectTransform>("Popups", gameUI->transform());
        hub_ = GUIManager::Instance();
    }
    // Returns null if the template does not load within ten frames. The fatal gtest assertions
    // cannot be used in a function that returns a value, so each caller asserts the pointer
    // itself.
    GetItemPopup* Open(bool isDouble, const std::string& type, int id, int num) {
        engine::Task<GameObject*> t = hub_->ShowGetItemPopup(isDouble, type, id, num, OpenFrom::Other, {});
        for (int i = 0; i < 10 && !t.IsCompleted(); ++i)
            Loop::StepFrames(1);
        if (!t.IsCompleted() || !t.Result()) return nullptr;
        Loop::StepFrames(2); // sprites
        return t.Result()->GetComponent<GetItemPopup>();
    }
    // Looks at the whole hierarchy, so a part under an inactive parent counts as hidden, and so
    // does an unset reference.
    static bool Shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }

    GUIManager* hub_ = nullptr;
};
} // namespace

TEST_F(RewardPopup, EachTypeShowsItsIconAndText) {
    const DataManager& dm = DataManager::Instance();
    // Taken from the loaded table, so the case does not rely on a fixed building id.
    const int building = dm.Buildings().at(0)->id();
    struct Case {
        std::string type;
        int id;
        bool coins, gold, power, icon, numShown;
    };
    // A skin is the one type without a text, and a type the popup has no picture for still shows
    // its number.
    const std::vector<Case> cases = {
        {"coin", 0, true, false, false, false, true},
        {"gold", 0, false, true, false, false, true},
        {"power", 0, false, false, true, false, true},
        {"videoCash", 0, false, false, false, true, true},
        {"skin", 10001, false, false, false, true, false},
        {"item", building, false, false, false, true, true},
        {"mystery", 0, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        GetItemPopup* p = Open(false, c.type, c.id, 3);
        ASSERT_TRUE(p);
        // All icons are checked in each case because the popup is reused: an icon left on from the
        // previous reward would fail here.
        EXPECT_EQ(Shown(p->CoinsIcon), c.coins);
        EXPECT_EQ(Shown(p->GoldIcon), c.gold);
        EXPECT_EQ(Shown(p->PowerIcon), c.power);
        EXPECT_EQ(p->Icon && p->Icon->gameObject()->activeInHierarchy(), c.icon);
        EXPECT_EQ(p->NumText->gameObject()->activeInHierarchy(), c.numShown);
        if (c.type == "item") {
            EXPECT_NE(p->NumText->text(), "3"); // the item's name, not its number
        } else if (c.numShown) {
            EXPECT_EQ(p->NumText->text(), "3");
        }
        if (c.icon) {
            EXPECT_TRUE(p->Icon->sprite());
        }
        // Without doubling the plain close button is there from the start and no video is offered.
        EXPECT_TRUE(Shown(p->CloseBtn));
        EXPECT_FALSE(Shown(p->VideoBtn));
        // The game is paused while the popup is open and runs again once it is hidden.
        EXPECT_TRUE(hub_->IsPause());
        p->Hide();
        EXPECT_FALSE(hub_->IsPause());
    }
}

TEST_F(RewardPopup, DoublingGoesThroughTheGateAndTheDeclineButtonComesLate) {
    DataManager& dm = DataManager::Instance();
    dm.SetCoin(200); // the opener's grant
    GetItemPopup* p = Open(true, "coin", 0, 200);
    ASSERT_TRUE(p);
    EXPECT_TRUE(Shown(p->VideoBtn));
    EXPECT_FALSE(Shown(p->CloseBtn));
    EXPECT_FALSE(Shown(p->CancelBtn));
    // The decline button is still hidden after 1.3 seconds and visible at 1.6, so its delay lies
    // between the two.
    Loop::StepSeconds(1.3);
    EXPECT_FALSE(Shown(p->CancelBtn));
    Loop::StepSeconds(0.3);
    EXPECT_TRUE(Shown(p->CancelBtn));

    int closes = 0, onceCloses = 0;
    p->CloseCall = [&] { ++closes; };
    p->CloseGameRunCall = [&] { ++onceCloses; };
    // A watched video pays the reward once more, 200 + 200 = 400, and closes the popup, which also
    // ends the pause.
    p->VideoClick();
    Loop::StepFrames(3); // the stand-in host answers on a later frame
    EXPECT_EQ(dm.Coin(), 400);
    EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_FALSE(hub_->IsPause());
    const auto gains = StandinHost::Current()->CallsTo("LogEventDic");
    std::vector<std::string> last;
    // Each match overwrites the one before, so the last recorded gain remains, which is the
    // doubling. Its final value is the 200 added, not the new total of 400.
    for (const auto& c : gains)
        if (std::get<std::string>(c.args[0]) == "resource_gain")
            last = std::get<std::vector<std::string>>(c.args[2]);
    EXPECT_EQ(last, (std::vector<std::string>{"0", "10", "200"}));

    // The same object again: CloseCall stays, CloseGameRunCall ran once.
    p = Open(false, "coin", 0, 5);
    p->Hide();
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(onceCloses, 1);
}

TEST_F(RewardPopup, ANotWatchedVideoLeavesTheOfferOpen) {
    Settings::Instance().Set("host_rewarded_outcome", "not_ready");
    DataManager& dm = DataManager::Instance();
    dm.SetCoin(50);
    GetItemPopup* p = Open(true, "coin", 0, 50);
    ASSERT_TRUE(p);
    // The video does not play, so the coins stay at 50 and the popup stays open with the game
    // paused, ready for another try.
    p->VideoClick();
    Loop::StepFrames(3);
    EXPECT_EQ(dm.Coin(), 50);
    EXPECT_TRUE(p->gameObject()->activeSelf());
    EXPECT_TRUE(hub_->IsPause());
    // With a voucher the doubling comes at once and one voucher goes.
    dm.SetVideoCash(2);
    // No frame is stepped: the voucher pays within the click, taking the coins from 50 to 100 and
    // the vouchers from 2 to 1.
    p->VideoClick();
    EXPECT_EQ(dm.Coin(), 100);
    EXPECT_EQ(dm.VideoCash(), 1);
}

TEST_F(RewardPopup, TheItemTipsTextsByKind) {
    Localization::SetCurrentLanguageCode("en");
    // Coins have no description of their own, so the name appears in both places.
    const auto coin = ItemTipUI::TextsFor(ItemData(1, 0, 300));
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->first, Localization::GetTranslation("DIAMOND"));
    EXPECT_EQ(coin->second, coin->first);
    const auto skin = ItemTipUI::TextsFor(ItemData(2, 10001, 1));
    ASSERT_TRUE(skin);
    EXPECT_FALSE(skin->first.empty());
    // The description of a skin is the translated word for role, a colon and the skin's name.
    EXPECT_EQ(skin->second, Localization::GetTranslation("Role") + ":" + skin->first);
    EXPECT_EQ(ItemTipUI::TextsFor(ItemData(9, 0, 1))->first, "Play matches at double speed");
    // Kind 6 has no texts, and the empty result tells the tip to leave its labels alone.
    EXPECT_FALSE(ItemTipUI::TextsFor(ItemData(6, 0, 1)));

    // One tip object, moved and refilled; kind 6 keeps the previous texts.
    GameObject* a = GameObject::Create<RectTransform>("A", GameObject::Find("Canvas")->transform());
    GameObject* b = GameObject::Create<RectTransform>("B", GameObject::Find("Canvas")->transform());
    // The task is not awaited here; the frames stepped afterwards let the tip load and fill.
    hub_->ShowItemTip(ItemData(1, 0, 300), a->transform()).Forget();
    Loop::StepFrames(3);
    GameObject* tip = hub_->itemTip.get();
    ASSERT_TRUE(tip);
    hub_->ShowItemTip(ItemData(6, 0, 1), b->transform()).Forget();
    Loop::StepFrames(3);
    // The second call must reuse the first object, and since kind 6 brings no texts the coin name
    // is still on it.
    EXPECT_EQ(hub_->itemTip.get(), tip);
    EXPECT_EQ(tip->GetComponent<ItemTipUI>()->nameText->text(), coin->first);
}

TEST_F(RewardPopup, TheCooldownOverlayRunsTheVideoAtZeroAndClosingItCancels) {
    TimeManagerMono* clock = TimeManagerMono::Instance();
    int grants = 0;
    clock->ADCDSeconds = 0.5f;
    // The click is accepted, but while the cooldown runs it opens the overlay in place of the
    // video.
    ASSERT_TRUE(RewardAdGate::Click("FreeDiamonds", [&] { ++grants; }));
    Loop::StepFrames(3);
    ASSERT_TRUE(hub_->waitForAD.get());
    EXPECT_FALSE(RewardAdGate::Click("FreeDiamonds", [&] { ++grants; })); // one overlay, one request
    EXPECT_TRUE(StandinHost::Current()->CallsTo("ShowVideo").empty());
    // 0.6 seconds outlast the cooldown of 0.5, and the frames after it let the host answer. One
    // video and one grant show that the refused second click left nothing behind.
    Loop::StepSeconds(0.6);
    Loop::StepFrames(3);
    EXPECT_FALSE(hub_->waitForAD.get());
    EXPECT_EQ(StandinHost::Current()->CallsTo("ShowVideo").size(), 1u);
    EXPECT_EQ(grants, 1);

    // Closed before the end: nothing is asked for and the next click is taken.
    clock->ADCDSeconds = 30;
    // A cooldown of 30 seconds cannot run out during this part, so only the overlay's button can
    // end it.
    ASSERT_TRUE(RewardAdGate::Click("FreeDiamonds", [&] { ++grants; }));
    Loop::StepFrames(3);
    GameObject* overlay = hub_->waitForAD.get();
    ASSERT_TRUE(overlay);
    overlay->GetComponent<WaitForADMono>()->Button->GetComponent<Button>()->onClick().Invoke();
    Loop::StepFrames(2);
    // Closing the overlay must release the gate, or later clicks would be refused.
    EXPECT_FALSE(RewardAdGate::Busy());
    // Ending the cooldown now would start the video if the cancelled request were still waiting.
    // Both totals stay at 1.
    clock->ADCDSeconds = 0;
    Loop::StepFrames(3);
    EXPECT_EQ(StandinHost::Current()->CallsTo("ShowVideo").size(), 1u);
    EXPECT_EQ(grants, 1);
}

TEST_F(RewardPopup, APictureThatArrivesLateNeitherHidesANewerRewardNorPausesAfterTheClose) {
    GetItemPopup* p = Open(false, "coin", 0, 5);
    ASSERT_TRUE(p);
    // A skin reward whose picture is still loading, replaced at once by 50 coins.
    p->Show(false, "skin", 10001, 1, OpenFrom::Other);
    // No frame runs between the two calls, so the skin's picture arrives after the coins are
    // shown. It belongs to a reward already replaced and must not switch its icon on or hide the
    // number.
    p->Show(false, "coin", 0, 50, OpenFrom::Other);
    Loop::StepFrames(3);
    EXPECT_TRUE(Shown(p->CoinsIcon));
    EXPECT_FALSE(p->Icon->gameObject()->activeInHierarchy());
    EXPECT_TRUE(p->NumText->gameObject()->activeInHierarchy());
    EXPECT_EQ(p->NumText->text(), "50");

    // Closed while the picture loads: the match is not paused behind a hidden popup.
    p->Show(false, "skin", 10001, 1, OpenFrom::Other);
    // The picture arrives during the frames below, when the popup is already hidden. Pausing at
    // that point would leave the game stopped with no popup to close.
    p->Hide();
    Loop::StepFrames(3);
    EXPECT_FALSE(hub_->IsPause());
}
