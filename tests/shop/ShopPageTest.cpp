// The shop page from its real template: the glide to a section, the voucher tickets, the offer cards and
// their popup, the combo and daily packs; and the item store on a small fixture.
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
GameObject* At(GameObject* root, std::string_view path) {
    Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}
std::string TextAt(GameObject* root, std::string_view path) {
    GameObject* go = At(root, path);
    Text* t = go ? go->GetComponent<Text>() : nullptr;
    return t ? t->text() : "<missing " + std::string(path) + ">";
}
bool ShownAt(GameObject* root, std::string_view path) {
    GameObject* go = At(root, path);
    return go && go->activeSelf();
}
void Tap(GameObject* go) {
    ASSERT_TRUE(go);
    Button* b = go->GetComponent<Button>();
    ASSERT_TRUE(b);
    b->onClick().Invoke();
}

/// Records the tips the hub shows.
class TipRecorder : public GUIManager {
public:
    static inline std::vector<std::string> tips;
    void ShowTip(const std::string& msg) override { tips.push_back(msg); }
};

class ShopPage : public ::testing::Test {
protected:
    void SetUp() override {
        GameAssetKeys::InstallRoutes();
        Settings::Instance().Set("host_ad_seconds", 0);
        PlatformHookup::Install();
        Localization::SetCurrentLanguageCode("en");
        DataManager::Instance().Init();
        DataManager::Instance().SetGameMode(0);
        LogEventEnSvc::Instance().GameStart();
        TipRecorder::tips.clear();
        GameObject::Create("GUIManager")->AddComponent<TipRecorder>();
        canvas_ = GameObject::Create<RectTransform>("Canvas");
    }
    GameObject* Load(const char* key) {
        engine::Task<GameObject*> t = Tools::GetUIObject(key, canvas_);
        for (int i = 0; i < 20 && !t.IsCompleted(); ++i)
            Loop::StepFrames(1);
        EXPECT_TRUE(t.IsCompleted() && t.Result());
        return t.IsCompleted() ? t.Result() : nullptr;
    }
    PaymentPopup* OpenPage(int section) {
        GameObject* go = Load("Payment/PaymentPopup");
        if (!go) return nullptr;
        PaymentPopup* page = go->GetComponent<PaymentPopup>();
        page->Show(section).Forget();
        Loop::StepFrames(3);
        return page;
    }
    GameObject* Ticket(PaymentPopup* page, int i) {
        return page->ticketList->Find("List")->GetChild(i)->gameObject();
    }
    static size_t Videos() { return StandinHost::Current()->CallsTo("ShowVideo").size(); }

    GameObject* canvas_ = nullptr;
};
} // namespace

TEST_F(ShopPage, ShowGlidesToItsSectionAndZeroStays) {
    PaymentPopup* page = OpenPage(0);
    ASSERT_TRUE(page);
    auto* content = dynamic_cast<RectTransform*>(page->content.get());
    ASSERT_TRUE(content);
    EXPECT_EQ(content->childCount(), 10);
    EXPECT_EQ(content->GetChild(2)->gameObject()->name(), "DailyGiftPacks");
    EXPECT_EQ(content->GetChild(7)->gameObject()->name(), "DiamondList");
    EXPECT_EQ(content->GetChild(9)->gameObject()->name(), "TicketList");
    const Vec2 top = content->anchoredPosition();
    Loop::StepSeconds(1.0f);
    EXPECT_EQ(content->anchoredPosition().y, top.y);

    page->Show(9).Forget();
    Loop::StepSeconds(1.0f);
    EXPECT_GT(content->anchoredPosition().y, top.y + 1000) << "the ticket list lies far down the page";
}

TEST_F(ShopPage, ConditionTicketsShowProgressAndTakeOnceADay) {
    DataManager& dm = DataManager::Instance();
    dm.GameData.VideoCount = 7;     // ticket 0: 3 videos
    dm.GameData.DayGameTime = 899;  // ticket 1: 15 minutes
    dm.GameData.BuyDiamondCount = 0; // ticket 2: 1 coin pack
    PaymentPopup* page = OpenPage(0);
    ASSERT_TRUE(page);
    GameObject* video = Ticket(page, 0);
    GameObject* play = Ticket(page, 1);
    GameObject* packs = Ticket(page, 2);
    EXPECT_EQ(TextAt(video, "Progress/Num"), "3/3");
    EXPECT_EQ(TextAt(video, "State"), Localization::GetTranslation("Available"));
    EXPECT_EQ(TextAt(video, "Progress/Task"), "Watch 3 videos");
    EXPECT_FALSE(ShownAt(video, "Cost"));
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
    Messenger::Broadcast("RefreshTicketList");
    EXPECT_EQ(TextAt(play, "State"), Localization::GetTranslation("Available"));
    EXPECT_EQ(TextAt(packs, "Progress/Num"), "1/1");
    Tap(packs);
    EXPECT_EQ(dm.VideoCash(), cash + 5);
}

TEST_F(ShopPage, CoinTicketsRepeatWhileCoinsLast) {
    DataManager& dm = DataManager::Instance();
    dm.SetCoin(700);
    PaymentPopup* page = OpenPage(9);
    ASSERT_TRUE(page);
    GameObject* one = Ticket(page, 3); // 300 coins for 1 voucher
    EXPECT_EQ(TextAt(one, "Cost/Num"), "300");
    EXPECT_FALSE(ShownAt(one, "Progress"));
    Tap(one);
    Tap(one);
    EXPECT_EQ(dm.Coin(), 100);
    EXPECT_EQ(dm.VideoCash(), 2);
    Tap(one);
    EXPECT_EQ(dm.Coin(), 100);
    EXPECT_EQ(dm.VideoCash(), 2);
    ASSERT_FALSE(TipRecorder::tips.empty());
    EXPECT_EQ(TipRecorder::tips.back(), Localization::GetTranslation("TipNoCoins"));
}

TEST_F(ShopPage, OfferCardsGrantOnceAndTheGiftPackLeaves) {
    DataManager& dm = DataManager::Instance();
    PaymentPopup* page = OpenPage(0);
    ASSERT_TRUE(page);
    GameObject* gift = page->content->Find("GiftPackCard")->gameObject();
    GameObject* noAds = page->content->Find("RemoveAdsCard")->gameObject();
    GameObject* daily = page->content->Find("DailySpecialsCard")->gameObject();
    EXPECT_EQ(TextAt(daily, "Bg/Times"), "0/1");

    Tap(At(gift, "Bg/Btn"));
    EXPECT_EQ(dm.GameData.GiftPack, 1);
    EXPECT_EQ(dm.NoAds(), 1);
    EXPECT_EQ(dm.Coin(), 3000);
    EXPECT_EQ(dm.GameData.SkinData.count(10006), 1u);
    for (int talent : {8901, 8906, 8903})
        EXPECT_EQ(std::count(dm.GameData.Talent.begin(), dm.GameData.Talent.end(), talent), 1) << talent;
    EXPECT_FALSE(gift->activeSelf());
    Tap(At(gift, "Bg/Btn"));
    EXPECT_EQ(dm.Coin(), 3000);

    // Ads already removed by the gift pack: the remove-ads card's take does nothing.
    Tap(At(noAds, "Bg"));
    EXPECT_EQ(dm.Coin(), 3000);

    Tap(At(daily, "Bg"));
    Tap(At(daily, "Bg"));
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
    EXPECT_EQ(closes, 1);

    dm.GameData.GiftPack = 1;
    popup->Show();
    EXPECT_FALSE(go->activeSelf()) << "every offer taken: the popup closes at once";
    EXPECT_EQ(closes, 2);
    popup->Hide();
    EXPECT_EQ(closes, 2);
}

TEST_F(ShopPage, ComboPacksOnceAndTheDailyPackThroughTheGate) {
    DataManager& dm = DataManager::Instance();
    PaymentPopup* page = OpenPage(2);
    ASSERT_TRUE(page);
    GameObject* section = page->content->Find("DailyGiftPacks")->gameObject();
    auto* packs = section->GetComponent<DailyGiftPacksMono>();
    ASSERT_TRUE(packs);
    GameObject* pack2 = packs->Pack2.get();
    EXPECT_EQ(TextAt(pack2, "BG/ItemList/Item1/Num"), "Max all towers");
    Tap(At(pack2, "BuyButton"));
    EXPECT_EQ(dm.GameData.ComboPack2, 1);
    EXPECT_EQ(dm.NoAds(), 1);
    EXPECT_EQ(dm.GameData.UpgradeMax, 1);
    EXPECT_EQ(dm.GameData.TimeSpeed, 1);
    EXPECT_TRUE(ShownAt(pack2, "BG/Dark"));
    Tap(At(pack2, "BuyButton"));
    packs->RefershPacks();
    EXPECT_FALSE(pack2->activeSelf());

    // Ads removed: the day's daily pack pays 300 coins and 5 vouchers at once, then again and again.
    GameObject* daily = packs->DailyPack.get();
    EXPECT_TRUE(ShownAt(daily, "BuyButton/AD"));
    const int coins = dm.Coin();
    Tap(At(daily, "BuyButton"));
    EXPECT_EQ(dm.GameData.DailyPackAD, 1);
    EXPECT_EQ(dm.Coin(), coins + 300);
    EXPECT_EQ(dm.VideoCash(), 5);
    EXPECT_FALSE(ShownAt(daily, "BuyButton/AD"));
    EXPECT_TRUE(ShownAt(daily, "BuyButton/Text"));
    Tap(At(daily, "BuyButton"));
    EXPECT_EQ(dm.Coin(), coins + 600);
    EXPECT_EQ(dm.VideoCash(), 10);
    EXPECT_EQ(Videos(), 0u);
    EXPECT_THROW(packs->OnBuyClick(5, daily), std::runtime_error);
}

TEST_F(ShopPage, TheDailyPackForAVideoGrantsTheSmallerOne) {
    DataManager& dm = DataManager::Instance();
    PaymentPopup* page = OpenPage(2);
    ASSERT_TRUE(page);
    auto* packs = page->content->Find("DailyGiftPacks")->gameObject()->GetComponent<DailyGiftPacksMono>();
    Tap(At(packs->DailyPack.get(), "BuyButton"));
    EXPECT_EQ(Videos(), 1u);
    Loop::StepFrames(5);
    EXPECT_EQ(dm.GameData.DailyPackAD, 1);
    EXPECT_EQ(dm.Coin(), 300);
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
    Json row = Node("Row", {Node("BG", {Node("IconBG", {Node("Icon", {}, {{{"type", "Image"}}}),
                                                        Node("NumText", {}, {{{"type", "Text"}}})}),
                                        Node("Text", {}, {{{"type", "Text"}}}),
                                        Node("Button", {Node("Text", {}, {{{"type", "Text"}}})},
                                             {{{"type", "Image"}}, {{"type", "Button"}}})})});
    Json page = Node("DiamondShopPopup", {Node("BG", {Node("Content")}), Node("Templates", {row})});
    page["components"].push_back({{"type", "DiamondShopPopupMono"},
                                  {"fields", {{"DiamondShopItemContent", "BG/Content"},
                                              {"DiamondShopItem", "Templates/Row"}}}});
    GameObject* go = kmtest::Build(page, false);
    go->transform()->SetParent(parent->transform(), false);
    return go->GetComponent<DiamondShopPopupMono>();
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
    Transform* list = canvas_->transform()->Find("DiamondListPopup");
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->gameObject()->activeSelf());

    // Exactly the price: bought; the first unit waits for the next save, the second saves at once.
    dm.SetCoin(first->Price() * 2);
    Tap(At(row, "BG/Button"));
    Loop::StepFrames(5);
    EXPECT_EQ(dm.Coin(), first->Price());
    EXPECT_EQ(dm.GameData.nowHasDiamondShopItemNums[first->ID()], 1);
    ASSERT_EQ(content->childCount(), int(rows.size())) << "one row per item after the rebuild";
    EXPECT_EQ(TextAt(content->GetChild(0)->gameObject(), "BG/IconBG/NumText"), "1");
    Tap(At(content->GetChild(0)->gameObject(), "BG/Button"));
    Loop::StepFrames(5);
    EXPECT_EQ(dm.Coin(), 0);
    EXPECT_EQ(dm.GameData.nowHasDiamondShopItemNums[first->ID()], 2);
    dm.GameData = GameDataStruct();
    dm.LoadData();
    EXPECT_EQ(dm.GameData.nowHasDiamondShopItemNums[first->ID()], 2) << "the second buy saved both units";
}

TEST(ItemStorePrice, WholePricesShowWithoutAFraction) {
    EXPECT_EQ(DiamondShopPopupMono::PriceText(300.f), "300");
    EXPECT_EQ(DiamondShopPopupMono::PriceText(12.5f), "12.5");
    EXPECT_EQ(DiamondShopPopupMono::PriceText(0.f), "0");
}

TEST_F(ShopPage, OverlappingRebuildsEndWithOneRowPerItem) {
    DiamondShopPopupMono* store = ItemStore(canvas_);
    store->gameObject()->SetActive(true);
    store->RefreshPage().Forget();
    store->RefreshPage().Forget();
    store->OnLanguageChanged();
    Loop::StepFrames(10);
    EXPECT_EQ(store->DiamondShopItemContent->transform()->childCount(),
              int(DataManager::Instance().DiamondShopItemDatas().size()));
}
