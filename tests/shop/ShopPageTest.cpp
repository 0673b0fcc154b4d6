// The shop page from its real template: the glide to a section, the voucher tickets, the offer cards and
// their popup, the combo and daily packs; and the item store on a small fixture.
#include "data/DataFixtures.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/core/Messenger.h"
#include "engine/store/SaveLoad.h"
#include "engine/store/Settings.h"
#include "engine/view/ui/Button.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/view/ui/Text.h"
#include "engine/world/i18n/Localization.h"
#include "framework/GameAssetKeys.h"
#include "framework/Tools.h"
#include "menus/MenuFixtures.h"
#include "services/LogEventEnSvc.h"
#include "services/host/StandinHost.h"
#include "shop/DailyGiftPacksMono.h"
#include "shop/DiamondShopPopupMono.h"
#include "shop/PaymentCard.h"
#include "shop/PaymentCardPopup.h"
#include "shop/PaymentPopup.h"
#include "shop/PlatformHookup.h"
#include "ui/GUIManager.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// Find takes a slash-separated path below root. A path that leads nowhere gives null, which
// TextAt, ShownAt and Tap each handle, so a changed template fails a check instead of crashing the
// test binary.
GameObject* At(GameObject* root, std::string_view path) {
    Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}
// Returns a "<missing path>" marker when the object or its Text is absent, so the failed
// comparison prints which path was wrong.
std::string TextAt(GameObject* root, std::string_view path) {
    GameObject* go = At(root, path);
    Text* t = go ? go->GetComponent<Text>() : nullptr;
    return t ? t->text() : "<missing " + std::string(path) + ">";
}
// Reads the object's own active flag, not its parents'. A missing path gives the same false as a
// hidden object.
bool ShownAt(GameObject* root, std::string_view path) {
    GameObject* go = At(root, path);
    return go && go->activeSelf();
}
// Raises the click event directly, with no pointer input. The ASSERTs leave only this helper, so
// the calling test carries on after a missing button.
void Tap(GameObject* go) {
    ASSERT_TRUE(go);
    Button* b = go->GetComponent<Button>();
    ASSERT_TRUE(b);
    b->onClick().Invoke();
}

/// Records the tips the hub shows.
class TipRecorder : public GUIManager {
public:
    // Static, so tests can read the tips without holding the recorder. The list outlives each
    // fixture, which is why SetUp clears it.
    static inline std::vector<std::string> tips;
    void ShowTip(const std::string& msg) override { tips.push_back(msg); }
};

class ShopPage : public ::testing::Test {
protected:
    // The tables and the language are in place before a test loads a page, and the tip recorder
    // exists before a tap can produce a tip.
    void SetUp() override {
        GameAssetKeys::InstallRoutes();
        Settings::Instance().Set("host_ad_seconds", 0);
        PlatformHookup::Install();
        // Several tests compare with English literals such as "Watch 3 videos" and "Max all
        // towers", so the language is fixed here.
        Localization::SetCurrentLanguageCode("en");
        DataManager::Instance().Init();
        DataManager::Instance().SetGameMode(0);
        LogEventEnSvc::Instance().GameStart();
        TipRecorder::tips.clear();
        GameObject::Create("GUIManager")->AddComponent<TipRecorder>();
        canvas_ = GameObject::Create<RectTransform>("Canvas");
    }
    // Loads a UI object under the canvas by stepping frames until the task completes, for at most
    // 20 frames. On failure it records an error and returns null, so callers check the result.
    GameObject* Load(const char* key) {
        engine::Task<GameObject*> t = Tools::GetUIObject(key, canvas_);
        for (int i = 0; i < 20 && !t.IsCompleted(); ++i)
            Loop::StepFrames(1);
        // An EXPECT, because gtest's ASSERT macros need a function returning void. The && keeps
        // Result() from being read on an unfinished task.
        EXPECT_TRUE(t.IsCompleted() && t.Result());
        return t.IsCompleted() ? t.Result() : nullptr;
    }
    // Starts Show without awaiting it and steps three frames so the page can fill its cards. A
    // longer glide is still under way on return; tests that measure it step more time themselves.
    PaymentPopup* OpenPage(int section) {
        GameObject* go = Load("Payment/PaymentPopup");
        if (!go) return nullptr;
        PaymentPopup* page = go->GetComponent<PaymentPopup>();
        page->Show(section).Forget();
        Loop::StepFrames(3);
        return page;
    }
    // Tickets are picked by child order in the list: 0 is videos watched, 1 is play time, 2 is
    // coin packs bought and 3 is the 300-coin ticket.
    GameObject* Ticket(PaymentPopup* page, int i) {
        return page->ticketList->Find("List")->GetChild(i)->gameObject();
    }
    static size_t Videos() { return StandinHost::Current()->CallsTo("ShowVideo").size(); }
    /// The record as the saves so far left it on disk (a new player's when nothing was saved yet).
    static GameDataStruct SavedRecord() {
        // Pending writes must finish first, or the load could read the file as it was before the
        // save under test.
        SaveLoad::WaitForWrites();
        LoadResult<GameDataStruct> saved = SaveLoad::Load<GameDataStruct>(DataManager::SaveName);
        // A missing file is a valid answer here. Any other load failure fails the test, and the
        // default record is still returned.
        EXPECT_TRUE(saved.Loaded() || saved.status == LoadStatus::Missing);
        return saved.value.value_or(GameDataStruct());
    }

    GameObject* canvas_ = nullptr;
};
} // namespace

TEST_F(ShopPage, ShowGlidesToItsSectionAndZeroStays) {
    PaymentPopup* page = OpenPage(0);
    ASSERT_TRUE(page);
    auto* content = dynamic_cast<RectTransform*>(page->content.get());
    ASSERT_TRUE(content);
    // Show takes a section number, so the child order is pinned first: the glide to 9 below only
    // means something while child 9 is the ticket list.
    EXPECT_EQ(content->childCount(), 10);
    EXPECT_EQ(content->GetChild(2)->gameObject()->name(), "DailyGiftPacks");
    EXPECT_EQ(content->GetChild(7)->gameObject()->name(), "DiamondList");
    EXPECT_EQ(content->GetChild(9)->gameObject()->name(), "TicketList");
    // The position after opening with section 0 is the baseline. A further second must leave it
    // exactly equal, hence no tolerance.
    const Vec2 top = content->anchoredPosition();
    Loop::StepSeconds(1.0f);
    EXPECT_EQ(content->anchoredPosition().y, top.y);

    page->Show(9).Forget();
    Loop::StepSeconds(1.0f);
    // The content's y grows as lower sections come into view. Only a lower bound is checked, so
    // small layout changes do not break the test.
    EXPECT_GT(content->anchoredPosition().y, top.y + 1000) << "the ticket list lies far down the page";
}

TEST_F(ShopPage, ConditionTicketsShowProgressAndTakeOnceADay) {
    DataManager& dm = DataManager::Instance();
    // The counters are written before the page opens, because the tickets take their first state
    // from them.
    dm.GameData.VideoCount = 7;     // ticket 0: 3 videos
    dm.GameData.DayGameTime = 899;  // ticket 1: 15 minutes
    dm.GameData.BuyDiamondCount = 0; // ticket 2: 1 coin pack
    PaymentPopup* page = OpenPage(0);
    ASSERT_TRUE(page);
    GameObject* video = Ticket(page, 0);
    GameObject* play = Ticket(page, 1);
    GameObject* packs = Ticket(page, 2);
    // Progress is capped at the goal: 7 videos watched against 3 needed reads "3/3".
    EXPECT_EQ(TextAt(video, "Progress/Num"), "3/3");
    EXPECT_EQ(TextAt(video, "State"), Localization::GetTranslation("Available"));
    EXPECT_EQ(TextAt(video, "Progress/Task"), "Watch 3 videos");
    EXPECT_FALSE(ShownAt(video, "Cost"));
    // Seconds are cut to whole minutes: 899 / 60 is 14.98, shown as 14, so the ticket stays undone
    // one second short of the goal.
    EXPECT_EQ(TextAt(play, "Progress/Num"), "14/15");
    EXPECT_EQ(TextAt(play, "State"), Localization::GetTranslation("Undone"));
    EXPECT_EQ(TextAt(packs, "Progress/Num"), "0/1");

    // Taken: the vouchers, the flag, a save; then received, shaded and dead until the next day.
    const int cash = dm.VideoCash();
    Tap(video);
    EXPECT_EQ(dm.VideoCash(), cash + 2);
    EXPECT_EQ(dm.GameData.TicketBuy[0], 1);
    EXPECT_EQ(TextAt(video, "State"), Localization::GetTranslation("Received"));
    EXPECT_TRUE(ShownAt(video, "Darken"));
    Tap(video);
    EXPECT_EQ(dm.VideoCash(), cash + 2);
    Tap(play); // not yet earned
    EXPECT_EQ(dm.VideoCash(), cash + 2);

    // One more second of play makes 15 minutes; a coin pack taken elsewhere updates the open page.
    dm.GameData.DayGameTime = 900;
    dm.GameData.BuyDiamondCount = 1;
    // The record was changed directly, so this message is what makes the open page read it again
    // without another Show.
    Messenger::Broadcast("RefreshTicketList");
    EXPECT_EQ(TextAt(play, "State"), Localization::GetTranslation("Available"));
    EXPECT_EQ(TextAt(packs, "Progress/Num"), "1/1");
    Tap(packs);
    // The 5 is 2 vouchers from the video ticket plus 3 from the coin pack ticket. The play ticket
    // is available by now but was not tapped.
    EXPECT_EQ(dm.VideoCash(), cash + 5);
}

TEST_F(ShopPage, CoinTicketsRepeatWhileCoinsLast) {
    DataManager& dm = DataManager::Instance();
    // Enough for two tickets and not a third: 700 - 2 * 300 = 100, which is below the price of
    // 300.
    dm.SetCoin(700);
    PaymentPopup* page = OpenPage(9);
    ASSERT_TRUE(page);
    GameObject* one = Ticket(page, 3); // 300 coins for 1 voucher
    EXPECT_EQ(TextAt(one, "Cost/Num"), "300");
    EXPECT_FALSE(ShownAt(one, "Progress"));
    Tap(one);
    // Unlike a condition ticket, this one can be taken again at once, with no refresh or new day
    // between the taps.
    Tap(one);
    EXPECT_EQ(dm.Coin(), 100);
    EXPECT_EQ(dm.VideoCash(), 2);
    // The refused take must change neither coins nor vouchers and must give a reason through a
    // tip.
    Tap(one);
    EXPECT_EQ(dm.Coin(), 100);
    EXPECT_EQ(dm.VideoCash(), 2);
    // back() on an empty vector is undefined behaviour, so the test stops here if no tip came.
    ASSERT_FALSE(TipRecorder::tips.empty());
    EXPECT_EQ(TipRecorder::tips.back(), Localization::GetTranslation("TipNoCoins"));
}

TEST_F(ShopPage, OfferCardsGrantOnceAndTheGiftPackLeaves) {
    DataManager& dm = DataManager::Instance();
    PaymentPopup* page = OpenPage(0);
    ASSERT_TRUE(page);
    // The cards are looked up once and kept, since the gift card is still used after it has been
    // hidden.
    GameObject* gift = page->content->Find("GiftPackCard")->gameObject();
    GameObject* noAds = page->content->Find("RemoveAdsCard")->gameObject();
    GameObject* daily = page->content->Find("DailySpecialsCard")->gameObject();
    EXPECT_EQ(TextAt(daily, "Bg/Times"), "0/1");

    Tap(At(gift, "Bg/Btn"));
    EXPECT_EQ(dm.GameData.GiftPack, 1);
    EXPECT_EQ(dm.NoAds(), 1);
    EXPECT_EQ(dm.Coin(), 3000);
    EXPECT_EQ(dm.GameData.SkinData.count(10006), 1u);
    // Counting to exactly 1 catches a talent added twice as well as one left out.
    for (int talent : {8901, 8906, 8903})
        EXPECT_EQ(std::count(dm.GameData.Talent.begin(), dm.GameData.Talent.end(), talent), 1) << talent;
    EXPECT_FALSE(gift->activeSelf());
    // Tap raises the event although the card is hidden, so the unchanged coins show that the take
    // itself refuses a repeat.
    Tap(At(gift, "Bg/Btn"));
    EXPECT_EQ(dm.Coin(), 3000);

    // Ads already removed by the gift pack: the remove-ads card's take does nothing.
    Tap(At(noAds, "Bg"));
    EXPECT_EQ(dm.Coin(), 3000);

    Tap(At(daily, "Bg"));
    Tap(At(daily, "Bg"));
    // Two taps pay once: 3000 from the gift pack plus 1800 from the daily special makes 4800.
    EXPECT_EQ(dm.Coin(), 4800);
    EXPECT_EQ(dm.VideoCash(), 3);
    EXPECT_EQ(TextAt(daily, "Bg/Times"), "1/1");
    EXPECT_TRUE(ShownAt(daily, "Bg/Darken"));
}

TEST_F(ShopPage, TheCardPopupShowsOpenOffersAndClosesOnce) {
    DataManager& dm = DataManager::Instance();
    GameObject* go = Load("Payment/PaymentCardPopup");
    ASSERT_TRUE(go);
    auto* popup = go->GetComponent<PaymentCardPopup>();
    // Counts the close action over the whole test, so each later value also proves that no extra
    // close ran in between.
    int closes = 0;
    popup->SetCloseCall([&] { ++closes; });

    // Ads removed without the gift pack: the remove-ads card alone is asked for, and none shows.
    dm.SetNoAds(1);
    popup->ShowType(PaymentCardPopup::RemoveAdsCard);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_FALSE(popup->removeAdsCard->gameObject()->activeSelf());
    EXPECT_FALSE(popup->giftPackCard->gameObject()->activeSelf());
    // A take from a popup opened for one kind closes it, running the close action once.
    popup->ShowType(PaymentCardPopup::DailySpecialsCard);
    Tap(At(popup->dailySpecialsCard->gameObject(), "Bg"));
    EXPECT_FALSE(go->activeSelf());
    // Still 1, so the earlier ShowType with no card to show did not run the close action.
    EXPECT_EQ(closes, 1);

    // Ads are removed and the daily special is taken, so marking the gift pack as owned leaves no
    // open offer.
    dm.GameData.GiftPack = 1;
    popup->Show();
    EXPECT_FALSE(go->activeSelf()) << "every offer taken: the popup closes at once";
    EXPECT_EQ(closes, 2);
    // Hiding a popup that is already closed must not run the close action again.
    popup->Hide();
    EXPECT_EQ(closes, 2);
}

namespace {
/// What a combo pack can change in the record.
struct PackGrants {
    // The defaults describe a new player, so a case names only what its pack changes and a stray
    // grant shows up as a difference.
    int combo1 = 0, combo2 = 0, combo3 = 0;
    int noAds = 0, upgradeMax = 0, timeSpeed = 0;
    bool allTalents = false;
    int coins = 0;
    bool skin10008 = false;
    // The defaulted comparison covers new fields by itself. The printer below and GrantsIn have to
    // be extended by hand.
    bool operator==(const PackGrants&) const = default;
    // gtest finds this operator and prints both sides of a failed comparison with it.
    friend std::ostream& operator<<(std::ostream& os, const PackGrants& g) {
        return os << "packs " << g.combo1 << g.combo2 << g.combo3 << " noAds " << g.noAds << " upgradeMax "
                  << g.upgradeMax << " timeSpeed " << g.timeSpeed << " allTalents " << g.allTalents
                  << " coins " << g.coins << " skin10008 " << g.skin10008;
    }
};
PackGrants GrantsIn(const GameDataStruct& g) {
    // Looked up with find, since operator[] cannot be used on a const map and would add an entry.
    // The skin counts as granted only when its value is 1.
    auto skin = g.SkinData.find(10008);
    // Filled by position, so the order must follow the declaration order in PackGrants.
    return {g.ComboPack1,
            g.ComboPack2,
            g.ComboPack3,
            g.NoAds,
            g.UpgradeMax,
            g.TimeSpeed,
            g.startWithFullTalentAllTime,
            g.Coin,
            skin != g.SkinData.end() && skin->second == 1};
}
} // namespace

TEST_F(ShopPage, EachComboPackGrantsItsOwnContentsOnceAndLeavesAtTheNextRefresh) {
    DataManager& dm = DataManager::Instance();
    PaymentPopup* page = OpenPage(2);
    ASSERT_TRUE(page);
    auto* packs = page->content->Find("DailyGiftPacks")->gameObject()->GetComponent<DailyGiftPacksMono>();
    ASSERT_TRUE(packs);
    const std::string stopAds = Localization::GetTranslation("Btn_STOPADS");
    struct Case {
        int id;
        // A pointer to member, so that one loop can reach each pack's view through the same
        // component.
        engine::Ref<GameObject> DailyGiftPacksMono::*view;
        std::vector<std::string> rows;
        PackGrants grants;
    };
    // Expected rows and grants per pack. Fields not named stay zero or false: pack 2, for example,
    // must give no coins and no skin.
    const Case cases[] = {
        {1,
         &DailyGiftPacksMono::Pack1,
         {"X 4000", stopAds, "Merchant King"},
         {.combo1 = 1, .noAds = 1, .coins = 4000, .skin10008 = true}},
        {2,
         &DailyGiftPacksMono::Pack2,
         {stopAds, "Max all towers", "3x speed"},
         {.combo2 = 1, .noAds = 1, .upgradeMax = 1, .timeSpeed = 1}},
        {3, &DailyGiftPacksMono::Pack3, {stopAds, "All talents"}, {.combo3 = 1, .noAds = 1, .allTalents = true}},
    };
    // A full copy of the untouched record, put back before each case so that no grant carries over
    // to the next pack.
    const GameDataStruct newPlayer = dm.GameData;
    // The expected grants are absolute values, so they hold only if a new player starts with none
    // of them.
    ASSERT_EQ(GrantsIn(newPlayer), PackGrants{});
    for (const Case& c : cases) {
        SCOPED_TRACE("combo pack " + std::to_string(c.id));
        dm.GameData = newPlayer;
        // The previous case hid its own pack. Refreshing against the restored record brings it
        // back before this case is checked.
        packs->RefershPacks();
        GameObject* pack = (packs->*c.view).get();
        ASSERT_TRUE(pack);
        EXPECT_TRUE(pack->activeSelf());
        Transform* rows = pack->transform()->Find("BG/ItemList");
        ASSERT_TRUE(rows);
        // Checks the listed rows from the top; further rows in the list are not looked at.
        for (size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(TextAt(rows->GetChild(int(i))->gameObject(), "Num"), c.rows[i]) << "row " << i;
        EXPECT_FALSE(ShownAt(pack, "BG/Dark"));

        // Taken: its flag and its own contents, in the record and in the save; shaded but still there.
        Tap(At(pack, "BuyButton"));
        EXPECT_EQ(GrantsIn(dm.GameData), c.grants);
        // No save is requested here, so a match shows that the take wrote the record itself.
        EXPECT_EQ(GrantsIn(SavedRecord()), c.grants);
        EXPECT_TRUE(ShownAt(pack, "BG/Dark"));
        EXPECT_TRUE(ShownAt(pack, "BuyButton/Dark"));
        EXPECT_TRUE(pack->activeSelf());
        ASSERT_FALSE(TipRecorder::tips.empty());
        EXPECT_EQ(TipRecorder::tips.back(), Localization::GetTranslation("TipBuySuccess"));

        // A second take does nothing; the next refresh hides this pack alone.
        const size_t tips = TipRecorder::tips.size();
        Tap(At(pack, "BuyButton"));
        EXPECT_EQ(GrantsIn(dm.GameData), c.grants);
        EXPECT_EQ(TipRecorder::tips.size(), tips);
        packs->RefershPacks();
        // Only the pack just taken is hidden. After case 2, packs 1 and 3 are visible, because the
        // restored record cleared pack 1's flag.
        for (const Case& other : cases)
            EXPECT_EQ((packs->*other.view).get()->activeSelf(), other.id != c.id) << "pack " << other.id;
    }
}

TEST_F(ShopPage, WithAdsRemovedTheDailyPackPaysItsFullContentsAtOnce) {
    DataManager& dm = DataManager::Instance();
    // Set before the page opens, so the pack is built for a player without ads.
    dm.SetNoAds(1);
    PaymentPopup* page = OpenPage(2);
    ASSERT_TRUE(page);
    auto* packs = page->content->Find("DailyGiftPacks")->gameObject()->GetComponent<DailyGiftPacksMono>();
    ASSERT_TRUE(packs);

    // Ads removed: the day's daily pack pays 300 coins and 5 vouchers at once, then again and again.
    GameObject* daily = packs->DailyPack.get();
    // The first take of the day still carries the ad mark even with ads removed; the take swaps it
    // for the plain text.
    EXPECT_TRUE(ShownAt(daily, "BuyButton/AD"));
    const int coins = dm.Coin();
    Tap(At(daily, "BuyButton"));
    EXPECT_EQ(dm.GameData.DailyPackAD, 1);
    EXPECT_EQ(dm.Coin(), coins + 300);
    EXPECT_EQ(dm.VideoCash(), 5);
    EXPECT_FALSE(ShownAt(daily, "BuyButton/AD"));
    EXPECT_TRUE(ShownAt(daily, "BuyButton/Text"));
    Tap(At(daily, "BuyButton"));
    // Both takes pay in full: 300 + 300 coins and 5 + 5 vouchers, with no video requested for
    // either.
    EXPECT_EQ(dm.Coin(), coins + 600);
    EXPECT_EQ(dm.VideoCash(), 10);
    EXPECT_EQ(Videos(), 0u);
    // A pack number the handler does not know throws instead of being ignored.
    EXPECT_THROW(packs->OnBuyClick(5, daily), std::runtime_error);
}

TEST_F(ShopPage, TheDailyPackForAVideoGrantsTheSmallerOne) {
    DataManager& dm = DataManager::Instance();
    PaymentPopup* page = OpenPage(2);
    ASSERT_TRUE(page);
    auto* packs = page->content->Find("DailyGiftPacks")->gameObject()->GetComponent<DailyGiftPacksMono>();
    Tap(At(packs->DailyPack.get(), "BuyButton"));
    // The request is recorded during the tap itself, while the reward is checked only after some
    // frames have run.
    EXPECT_EQ(Videos(), 1u);
    Loop::StepFrames(5);
    EXPECT_EQ(dm.GameData.DailyPackAD, 1);
    EXPECT_EQ(dm.Coin(), 300);
    // One voucher, against the 5 paid when ads are removed; the 300 coins are the same.
    EXPECT_EQ(dm.VideoCash(), 1);
    // From the next refresh on the pack offers its full contents.
    EXPECT_EQ(TextAt(packs->DailyPack.get(), "BG/ItemList/Item1/Num"), "X 1");
    packs->RefershPacks();
    EXPECT_EQ(TextAt(packs->DailyPack.get(), "BG/ItemList/Item1/Num"), "X 5");
}

namespace {
/// The item store on the least its rows need: the content, a row template, and a parent for the coin list.
DiamondShopPopupMono* ItemStore(GameObject* parent) {
    using kmtest::Node;
    // The names and nesting here are a contract: the store finds the icon, count, price and button
    // by these paths, and the test reads the same ones.
    Json row = Node("Row", {Node("BG", {Node("IconBG", {Node("Icon", {}, {{{"type", "Image"}}}),
                                                        Node("NumText", {}, {{{"type", "Text"}}})}),
                                        Node("Text", {}, {{{"type", "Text"}}}),
                                        Node("Button", {Node("Text", {}, {{{"type", "Text"}}})},
                                             {{{"type", "Image"}}, {{"type", "Button"}}})})});
    Json page = Node("DiamondShopPopup", {Node("BG", {Node("Content")}), Node("Templates", {row})});
    // The fields refer to objects by their path below the page root, so they must match the two
    // branches built above.
    page["components"].push_back({{"type", "DiamondShopPopupMono"},
                                  {"fields", {{"DiamondShopItemContent", "BG/Content"},
                                              {"DiamondShopItem", "Templates/Row"}}}});
    GameObject* go = kmtest::Build(page, false);
    // The test looks for the coin list directly under the canvas, so the store has to hang there
    // too.
    go->transform()->SetParent(parent->transform(), false);
    return go->GetComponent<DiamondShopPopupMono>();
}
/// Units of an item in a record, without adding an entry for it.
int Owned(const GameDataStruct& record, int id) {
    // operator[] would add a zero entry and change the record being checked; find leaves it alone,
    // and no entry counts as 0.
    auto it = record.nowHasDiamondShopItemNums.find(id);
    return it == record.nowHasDiamondShopItemNums.end() ? 0 : it->second;
}
} // namespace

TEST_F(ShopPage, TheItemStoreSellsAtItsPriceAndCountsWhatIsOwned) {
    DataManager& dm = DataManager::Instance();
    DiamondShopPopupMono* store = ItemStore(canvas_);
    ASSERT_TRUE(store);
    const auto& rows = dm.DiamondShopItemDatas();
    ASSERT_FALSE(rows.empty());
    const auto first = rows[0];
    store->Show().Forget();
    Loop::StepFrames(5);
    Transform* content = store->DiamondShopItemContent->transform();
    ASSERT_EQ(content->childCount(), int(rows.size()));
    GameObject* row = content->GetChild(0)->gameObject();
    EXPECT_EQ(TextAt(row, "BG/IconBG/NumText"), "0");
    EXPECT_EQ(TextAt(row, "BG/Button/Text"), DiamondShopPopupMono::PriceText(first->Gold()));

    // One coin short: nothing taken, the tip, and the coin list opens beside the store.
    dm.SetCoin(first->Price() - 1);
    Tap(At(row, "BG/Button"));
    Loop::StepFrames(5);
    EXPECT_EQ(dm.Coin(), first->Price() - 1);
    EXPECT_EQ(TipRecorder::tips.back(), Localization::GetTranslation("TipNoCoins"));
    // Searched under the canvas, the store's parent, because the coin list opens as a sibling of
    // the store.
    Transform* list = canvas_->transform()->Find("DiamondListPopup");
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->gameObject()->activeSelf());

    // Exactly the price: bought; the first unit waits for the next save, the second saves at once.
    dm.SetCoin(first->Price() * 2);
    Tap(At(row, "BG/Button"));
    Loop::StepFrames(5);
    EXPECT_EQ(dm.Coin(), first->Price());
    EXPECT_EQ(dm.GameData.nowHasDiamondShopItemNums[first->ID()], 1);
    EXPECT_EQ(Owned(SavedRecord(), first->ID()), 0) << "the first unit waits for the next save";
    // A buy rebuilds the list, so the row held from before it is stale. From here on the first
    // child is fetched again for each use.
    ASSERT_EQ(content->childCount(), int(rows.size())) << "one row per item after the rebuild";
    EXPECT_EQ(TextAt(content->GetChild(0)->gameObject(), "BG/IconBG/NumText"), "1");
    Tap(At(content->GetChild(0)->gameObject(), "BG/Button"));
    Loop::StepFrames(5);
    EXPECT_EQ(dm.Coin(), 0);
    EXPECT_EQ(dm.GameData.nowHasDiamondShopItemNums[first->ID()], 2);
    const GameDataStruct saved = SavedRecord();
    EXPECT_EQ(Owned(saved, first->ID()), 2);
    EXPECT_EQ(saved.Coin, 0) << "the coins of both units are spent in the save";
    // The record in memory is wiped before loading, so the 2 units can only come from the save.
    dm.GameData = GameDataStruct();
    dm.LoadData();
    EXPECT_EQ(dm.GameData.nowHasDiamondShopItemNums[first->ID()], 2) << "the second buy saved both units";
}

TEST(ItemStorePrice, WholePricesShowWithoutAFraction) {
    // PriceText is static and needs no store, so this test runs without the page fixture.
    EXPECT_EQ(DiamondShopPopupMono::PriceText(300.f), "300");
    EXPECT_EQ(DiamondShopPopupMono::PriceText(12.5f), "12.5");
    EXPECT_EQ(DiamondShopPopupMono::PriceText(0.f), "0");
}

namespace {
/// The game's item sheet with its first item priced at 12.5 coins.
class ItemStoreAtAFractionalPrice : public ShopPage {
protected:
    void SetUp() override {
        // Starts from the real sheet, so apart from the first price the store sees the game's own
        // items.
        Json rows = Json::parse(ReadTableAsset("Data_DiamondShop_Sheet").value());
        rows[0]["Gold"] = 12.5;
        // Has to come before the base SetUp, which initialises the DataManager that reads the
        // tables.
        DataManager::SetTableSourceForTest(kmtest::TablesWith({{"DiamondShop", rows}}));
        ShopPage::SetUp();
    }
};
} // namespace

TEST_F(ItemStoreAtAFractionalPrice, NeedsTheWholePriceAndTakesItCutToWholeCoins) {
    DataManager& dm = DataManager::Instance();
    // Confirms that the replaced price reached the loaded table; otherwise the cases below would
    // test the wrong price.
    ASSERT_EQ(dm.DiamondShopItemDatas().at(0)->Gold(), 12.5f);
    const int id = dm.DiamondShopItemDatas()[0]->ID();
    DiamondShopPopupMono* store = ItemStore(canvas_);
    ASSERT_TRUE(store);
    store->Show().Forget();
    Loop::StepFrames(5);
    Transform* content = store->DiamondShopItemContent->transform();
    EXPECT_EQ(TextAt(content->GetChild(0)->gameObject(), "BG/Button/Text"), "12.5");

    struct Case {
        int coins, left, owned;
    };
    // Coins are set anew for each case, but the owned count runs on. 12 is below 12.5 and is
    // refused; 13 passes and pays 12, leaving 1; then 25 - 12 = 13 and 24 - 12 = 12.
    const Case cases[] = {
        {12, 12, 0}, // the cut price is there, the full one is not
        {13, 1, 1},  // 12 taken
        {25, 13, 2}, // each buy is cut on its own: no half coin carried
        {24, 12, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        dm.SetCoin(c.coins);
        Tap(At(content->GetChild(0)->gameObject(), "BG/Button"));
        Loop::StepFrames(5);
        EXPECT_EQ(dm.Coin(), c.left);
        EXPECT_EQ(Owned(dm.GameData, id), c.owned);
        EXPECT_EQ(TextAt(content->GetChild(0)->gameObject(), "BG/IconBG/NumText"), std::to_string(c.owned));
    }
}

TEST_F(ShopPage, OverlappingRebuildsEndWithOneRowPerItem) {
    DiamondShopPopupMono* store = ItemStore(canvas_);
    store->gameObject()->SetActive(true);
    // Three rebuilds start with no frame between them, so they overlap. If each added its rows,
    // the list would hold several per item.
    store->RefreshPage().Forget();
    store->RefreshPage().Forget();
    store->OnLanguageChanged();
    Loop::StepFrames(10);
    EXPECT_EQ(store->DiamondShopItemContent->transform()->childCount(),
              int(DataManager::Instance().DiamondShopItemDatas().size()));
}
