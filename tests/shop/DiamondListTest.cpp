// The coin list from its real template: the free row (five a day, through the gate), the packs with
// their first-take bonus, the voucher-ticket message, and the popup's close action.
#include "shop/DiamondList.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/core/Messenger.h"
#include "engine/store/Settings.h"
#include "engine/view/ui/Button.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/view/ui/Text.h"
#include "engine/world/i18n/Localization.h"
#include "framework/GameAssetKeys.h"
#include "framework/Tools.h"
#include "services/LogEventEnSvc.h"
#include "services/host/StandinHost.h"
#include "shop/DiamondListPopup.h"
#include "shop/PlatformHookup.h"
#include "ui/GUIManager.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// Fixture that loads the popup from its template with ads that take no time, then drives the list
// through the rows' own buttons. Row 0 is the free row and the packs follow from row 1, so a row's
// index is also its index in GameData.DiamondBuy. The tests read labels and active states from the
// row objects and compare them with the saved counters in DataManager.
class CoinList : public ::testing::Test {
protected:
    void SetUp() override {
        GameAssetKeys::InstallRoutes();
        Settings::Instance().Set("host_ad_seconds", 0);
        PlatformHookup::Install();
        Localization::SetCurrentLanguageCode("en");
        DataManager::Instance().Init();
        DataManager::Instance().SetGameMode(0);
        LogEventEnSvc::Instance().GameStart();
        GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
        GUIManager::Instance();
        engine::Task<GameObject*> t = Tools::GetUIObject("Payment/DiamondListPopup", canvas);
        // The template arrives through a task that completes while frames run. The bound of ten
        // frames turns a template that never loads into a failed assertion below instead of an
        // endless loop.
        for (int i = 0; i < 10 && !t.IsCompleted(); ++i)
            Loop::StepFrames(1);
        ASSERT_TRUE(t.IsCompleted() && t.Result());
        popup_ = t.Result()->GetComponent<DiamondListPopup>();
        ASSERT_TRUE(popup_);
        list_ = t.Result()->transform()->Find("BG/DiamondList")->gameObject()->GetComponent<DiamondList>();
        ASSERT_TRUE(list_);
        // Counts the ticket messages, so a test can tell a take that sends one from a take that
        // does not.
        Messenger::AddListener("RefreshTicketList", std::function<void()>([this] { ++tickets_; }));
    }
    GameObject* Row(int k) const {
        return list_->gameObject()->transform()->Find("List")->GetChild(k)->gameObject();
    }
    std::string TextOf(int k, const char* path) const {
        return Row(k)->transform()->Find(path)->gameObject()->GetComponent<Text>()->text();
    }
    bool Shown(int k, const char* path) const {
        return Row(k)->transform()->Find(path)->gameObject()->activeSelf();
    }
    void Take(int k) const { Row(k)->GetComponent<Button>()->onClick().Invoke(); }
    // This is a running total for the whole test, so a check that no video was asked for expects
    // the earlier number again.
    static size_t Videos() { return StandinHost::Current()->CallsTo("ShowVideo").size(); }

    DiamondListPopup* popup_ = nullptr;
    DiamondList* list_ = nullptr;
    int tickets_ = 0;
};
} // namespace

TEST_F(CoinList, FiveFreeClaimsADayThroughTheGate) {
    DataManager& dm = DataManager::Instance();
    const std::string free = Localization::GetTranslation("Free");
    EXPECT_EQ(TextOf(0, "Num"), "50");
    EXPECT_EQ(TextOf(0, "Layout/Cost"), free + "(5)");
    EXPECT_FALSE(Shown(0, "AddBg"));
    EXPECT_FALSE(Shown(0, "Darken"));
    EXPECT_TRUE(Shown(0, "RedDot"));
    EXPECT_FALSE(Shown(0, "Red"));

    // A watched video: the coins, the count, and the video counts toward the voucher ticket.
    Take(0);
    // The video is asked for inside the click, but its reward comes on a later frame, hence the
    // step before the coins are checked.
    EXPECT_EQ(Videos(), 1u);
    Loop::StepFrames(3);
    EXPECT_EQ(dm.Coin(), 50);
    EXPECT_EQ(dm.GameData.FreeCoinCount, 1);
    EXPECT_EQ(tickets_, 1);
    EXPECT_EQ(TextOf(0, "Layout/Cost"), free + "(4)");

    // A voucher stands in for the video: exactly one spent, no video, no ticket message.
    dm.SetVideoCash(3);
    // The voucher path pays within the click, so no frame is stepped here. The coins are now 100
    // and two of the five claims are used.
    Take(0);
    EXPECT_EQ(dm.VideoCash(), 2);
    EXPECT_EQ(Videos(), 1u);
    EXPECT_EQ(tickets_, 1);
    // Ads removed: granted at once, no voucher spent.
    dm.SetNoAds(1);
    // Three more claims bring the count to five and the coins from 100 to 250, which leaves 5 - 5
    // = 0 in the label.
    Take(0);
    Take(0);
    Take(0);
    EXPECT_EQ(dm.VideoCash(), 2);
    EXPECT_EQ(dm.Coin(), 250);
    EXPECT_EQ(TextOf(0, "Layout/Cost"), free + "(0)");
    EXPECT_TRUE(Shown(0, "Darken"));
    EXPECT_FALSE(Shown(0, "RedDot"));

    // The sixth does nothing until the next day.
    Take(0);
    // The button still receives the click, so it is the daily count, not a missing handler, that
    // stops the payment.
    EXPECT_EQ(dm.Coin(), 250);
    EXPECT_EQ(dm.GameData.FreeCoinCount, 5);
}

TEST_F(CoinList, PacksPayTheirBonusTheFirstTimeOnly) {
    DataManager& dm = DataManager::Instance();
    struct Case {
        int k;
        std::string num, add;
        int first, again;
    };
    // The first amount is the pack plus its bonus, for example 600 + 2 = 602, and the second is
    // the pack alone.
    const std::vector<Case> cases = {
        {1, "600", "+2", 602, 600}, {2, "1200", "+20", 1220, 1200}, {5, "15000", "+1500", 16500, 15000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        EXPECT_EQ(TextOf(c.k, "Num"), c.num);
        EXPECT_TRUE(Shown(c.k, "AddBg"));
        EXPECT_EQ(TextOf(c.k, "AddBg/Add"), c.add);
        // The cases share one save, so each check is a difference from these values and not an
        // absolute total.
        const int coins = dm.Coin(), packs = dm.BuyDiamondCount(), tickets = tickets_;
        Take(c.k);
        EXPECT_EQ(dm.Coin() - coins, c.first);
        EXPECT_EQ(dm.BuyDiamondCount(), packs + 1);
        EXPECT_EQ(dm.GameData.DiamondBuy[size_t(c.k)], 1);
        EXPECT_EQ(tickets_, tickets + 1);
        EXPECT_FALSE(Shown(c.k, "AddBg"));
        Take(c.k);
        // The difference spans both takes: for row 1 it is 602 + 600 = 1202.
        EXPECT_EQ(dm.Coin() - coins, c.first + c.again);
    }
    // Slot 0 belongs to the free row, which no pack may mark, and taking packs asks for no video.
    EXPECT_EQ(dm.GameData.DiamondBuy[0], 0);
    EXPECT_EQ(Videos(), 0u);

    // An every-take bonus from the remote settings stays after the first take.
    dm.RemoteConfig.PaymentCoinAddNums = {10, 0, 0, 0, 0};
    // The rows are filled when the list is initialised, so a changed setting needs this call to
    // show. Pack 1 has already lost its first-take bonus, so the take below pays 600 + 10 = 610.
    list_->InitDiamondList();
    EXPECT_EQ(TextOf(1, "AddBg/Add"), "+10");
    const int coins = dm.Coin();
    Take(1);
    EXPECT_EQ(dm.Coin() - coins, 610);
}

TEST_F(CoinList, ARemoteListTooShortLeavesItsPackOut) {
    DataManager& dm = DataManager::Instance();
    // With two amounts only rows 1 and 2 can be filled. Row 3 still exists in the template and
    // must be hidden, not left with its old content.
    dm.RemoteConfig.PaymentCoinNums = {600, 1200};
    list_->InitDiamondList();
    EXPECT_EQ(list_->Packs().size(), 2u);
    EXPECT_FALSE(Row(3)->activeSelf());
}

TEST_F(CoinList, ThePopupRunsItsCloseActionAfterHiding) {
    int closes = 0;
    popup_->SetCloseCall([&] {
        // Checking inside the callback proves the order: the popup is already inactive when the
        // action runs. The count after the click proves that the callback ran at all.
        EXPECT_FALSE(popup_->gameObject()->activeSelf());
        ++closes;
    });
    popup_->gameObject()
        ->transform()
        ->Find("BG/CloseBtn")
        ->gameObject()
        ->GetComponent<Button>()
        ->onClick()
        .Invoke();
    EXPECT_EQ(closes, 1);
    // Hiding only deactivates the object, so the same popup can be shown again.
    popup_->Show();
    EXPECT_TRUE(popup_->gameObject()->activeSelf());
}
