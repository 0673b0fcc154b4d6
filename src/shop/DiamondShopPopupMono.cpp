// The item store's rows and purchases.
#include "shop/DiamondShopPopupMono.h"

#include "data/DataManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messenger.h"
#include "engine/view/ui/Image.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/world/i18n/Localization.h"
#include "framework/GameLoader.h"
#include "framework/Tools.h"
#include "services/SocialManager.h"
#include "ui/GUIManager.h"
#include "ui/ScreenKit.h"

#include <charconv>
#include <cmath>

// Lists the items for sale and sells them for coins. Show, a purchase and a language change all
// lead to RefreshPage, a coroutine that deletes the old rows and builds new ones, pausing for each
// icon. As several rebuilds can overlap, generation_ decides which one may go on. A row's button
// calls OnItemBuyClicked, which takes the coins and passes the item to DoAddItemToPlayer; that
// raises the owned count and starts the next rebuild.
KM_REGISTER_COMPONENT(DiamondShopPopupMono);
KM_REGISTER_FIELDS(DiamondShopPopupMono);
KM_REGISTER_METHODS(DiamondShopPopupMono, KM_METHOD(DiamondShopPopupMono, OnLanguageChanged));

namespace {
constexpr std::string_view kTag = "DiamondShopPopupMono";
} // namespace

const engine::FieldTable<DiamondShopPopupMono>& DiamondShopPopupMono::Fields() {
    using M = DiamondShopPopupMono;
    static const auto t = engine::FieldTable<M>()
                              .Add("DiamondShopItemContent", &M::DiamondShopItemContent)
                              .Add("DiamondShopItem", &M::DiamondShopItem);
    return t;
}

void DiamondShopPopupMono::Awake() {
    engine::Ref<DiamondShopPopupMono> self(this);
    engine::Messenger::AddListener(
        "ChangeLanguage",
        [self] {
            if (self) self->OnLanguageChanged();
        },
        gameObject());
}

std::string DiamondShopPopupMono::PriceText(float gold) {
    // 30 becomes "30", while 2.5 goes on to to_chars, which writes the shortest text that reads
    // back as the same float: "2.5", where to_string would give "2.500000". The bound keeps the
    // cast well within long long.
    if (std::floor(gold) == gold && std::fabs(gold) < 2e9f) return std::to_string((long long)gold);
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, gold);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(gold);
}

engine::Task<void> DiamondShopPopupMono::Show() {
    engine::Ref<DiamondShopPopupMono> self(this);
    co_await RefreshPage();
    // The rows are built before the page is activated, and self is tested because the page may be
    // destroyed during the wait.
    if (self) self->gameObject()->SetActive(true);
}

engine::Task<void> DiamondShopPopupMono::RefreshPage() {
    engine::Ref<DiamondShopPopupMono> self(this);
    // Each rebuild takes a number. If rebuild 1 is waiting for an icon when rebuild 2 starts, 2
    // deletes the rows made so far; 1 then wakes, finds 1 != 2 and stops, so it adds no second set
    // of rows.
    const int generation = ++generation_;
    engine::GameObject* content = DiamondShopItemContent.get();
    engine::GameObject* templ = DiamondShopItem.get();
    if (!content || !templ) {
        engine::LogError(kTag, "the page has no item content or row template");
        co_return;
    }
    // 1. At once, so a rebuild under way loses its rows now rather than at the end of the frame.
    while (content->transform()->childCount() > 0)
        engine::DestroyImmediate(content->transform()->GetChild(0)->gameObject());
    ShopItems.clear();
    // 2.
    const DataManager& dm = DataManager::Instance();
    // Held by the coroutine itself, since the loop below is suspended at each icon and `data`
    // refers into this list.
    const auto rows = dm.DiamondShopItemDatas();
    for (const std::shared_ptr<const DiamondShop>& data : rows) {
        // 2.1
        engine::GameObject* row = engine::Instantiate(templ, content->transform());
        row->SetActive(true);
        ShopItems.emplace_back(row);
        // The raw row pointer may dangle after the wait below; this ref tells whether the row
        // still exists.
        engine::Ref<engine::GameObject> rowRef(row);
        // 2.2
        engine::Sprite icon = co_await GameLoader::LoadSprite(data->Path());
        // self has to be tested first, because generation_ is read through it.
        if (!self || generation != self->generation_) co_return; // a newer rebuild owns the rows now
        if (!rowRef) continue;
        if (auto* img = ScreenKit::Need(row, "BG/IconBG/Icon")->GetComponent<engine::Image>())
            img->SetSprite(icon);
        // 2.3
        const auto& owned = DataManager::Instance().GameData.nowHasDiamondShopItemNums;
        // Looked up after the wait, so the count is the present one; an item never bought has no
        // entry and shows 0.
        auto it = owned.find(data->ID());
        ScreenKit::SetText(row, "BG/IconBG/NumText", std::to_string(it == owned.end() ? 0 : it->second));
        // 2.4
        ScreenKit::SetText(row, "BG/Text", engine::Localization::GetTranslation(data->DesLocalizationID()));
        // 2.5
        ScreenKit::SetText(row, "BG/Button/Text", PriceText(data->Gold()));
        // 2.6
        ScreenKit::Wire(ScreenKit::Need(row, "BG/Button"), [self, data] {
            // The closure holds its own shared_ptr to the sheet row, which therefore outlives this
            // coroutine.
            if (self) self->OnItemBuyClicked(data);
        });
    }
    // 3.
    if (engine::Transform* bg = self->transform()->Find("BG"))
        if (auto* rect = dynamic_cast<engine::RectTransform*>(bg)) {
            // Zero offsets put the edges of BG exactly on its anchors.
            rect->SetOffsetMin({0, 0});
            rect->SetOffsetMax({0, 0});
        }
    // Runs last, when all rows exist and their texts are set.
    RefershAllRectTransform(self->gameObject());
}

void DiamondShopPopupMono::OnItemBuyClicked(std::shared_ptr<const DiamondShop> ShopItemData) {
    if (!ShopItemData) return;
    DataManager& dm = DataManager::Instance();
    // 1.
    if (ShopItemData->CanPay(dm.Coin())) {
        // Read once, so the coins taken and the amount logged are the same.
        const int spent = ShopItemData->Price();
        dm.AddCoin(-(long long)spent);
        SocialManager::Instance().LogDICEvent("resource_spend",
                                              {{"mode", dm.GetModeString()},
                                               {"level", dm.GetModeLevelNew()},
                                               {"resource_type", std::string("0")},
                                               {"spend_source", std::to_string(ShopItemData->Type())},
                                               {"gemsuse_id", std::to_string(ShopItemData->ID())},
                                               {"gemsuse_amount", spent},
                                               {"amount", 1}});
        DoAddItemToPlayer(ShopItemData);
        return;
    }
    // 2.
    GUIManager::Instance()->ShowTip(engine::Localization::GetTranslation("TipNoCoins"));
    // The coin list opens beside this page, under the same parent, or under the page itself when
    // it has no parent.
    engine::GameObject* parent = transform()->parent() ? transform()->parent()->gameObject() : gameObject();
    // The object is passed as a parameter, not captured: parameters are copied into the
    // coroutine's frame, while captures would be lost with this temporary lambda at its first
    // suspension.
    [](engine::GameObject* at) -> engine::Task<void> {
        engine::Ref<engine::GameObject> ref(at);
        engine::GameObject* list = co_await Tools::GetUIObject("Payment/DiamondListPopup", ref.get());
        if (list) list->SetActive(true);
    }(parent)
                                      .Named("DiamondShopPopupMono.OpenCoinList")
                                      .Forget();
}

void DiamondShopPopupMono::DoAddItemToPlayer(std::shared_ptr<const DiamondShop> ShopItemData) {
    DataManager& dm = DataManager::Instance();
    // 1.
    SocialManager::Instance().LogEventEn("Game_itemstore", "Buy_" + std::to_string(ShopItemData->ID()));
    // 2. The first unit rides on the record's next save, together with the coins it cost.
    auto& owned = dm.GameData.nowHasDiamondShopItemNums;
    auto it = owned.find(ShopItemData->ID());
    if (it != owned.end()) {
        // The count stops at the largest int, as going past it would be signed overflow.
        if (it->second < std::numeric_limits<int>::max()) ++it->second;
        dm.SaveData();
    } else {
        owned[ShopItemData->ID()] = 1;
    }
    engine::LogInfo(kTag, engine::Str("item ", ShopItemData->ID(), " bought"));
    // 3.
    RefreshPage().Named("DiamondShopPopupMono.RefreshPage").Forget();
}

void DiamondShopPopupMono::OnLanguageChanged() {
    // The descriptions are translated while the rows are built, so a new language needs a full
    // rebuild.
    RefreshPage().Named("DiamondShopPopupMono.RefreshPage").Forget();
}

void DiamondShopPopupMono::RefershAllRectTransform(engine::GameObject* object) {
    GUIManager::Instance()->RefershAllRectTransform(object);
}
