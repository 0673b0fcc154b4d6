// The offer cards: their set-up by kind and their grants.
#include "shop/PaymentCard.h"

#include "data/Data.h"
#include "data/DataManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messenger.h"
#include "engine/view/ui/Image.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/world/i18n/Localization.h"
#include "framework/Tools.h"
#include "services/SocialManager.h"
#include "shop/OfferRows.h"
#include "ui/GUIManager.h"
#include "ui/ScreenKit.h"

// Draws one offer card and grants its offer, with CardType choosing the flag, the items and the
// set-up routine. Enabling the card or changing the language runs Refresh, which starts one of
// three coroutines; these set the shade and the take button first and fill the rows as the icons
// arrive. A shared generation number makes an older fill stop once a newer one has begun. Take
// raises the saved flag, grants the items, saves, and runs PayOverCall last, so the owner hears of
// it when the record is complete.
KM_REGISTER_COMPONENT(PaymentCard);
KM_REGISTER_FIELDS(PaymentCard);
KM_REGISTER_METHODS(PaymentCard, KM_METHOD(PaymentCard, Refresh), KM_METHOD(PaymentCard, Take));

namespace {
constexpr std::string_view kTag = "PaymentCard";

engine::GameObject* Child(engine::GameObject* parent, std::string_view path) {
    // A null parent gives null back, so a lookup can be fed straight from another one that found
    // nothing.
    engine::Transform* t = parent ? parent->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}

void SetIcon(engine::GameObject* image, const engine::Sprite& sprite, bool fit) {
    engine::Image* img = image ? image->GetComponent<engine::Image>() : nullptr;
    // An empty sprite, such as one for an item without an icon, leaves the picture already in the
    // image instead of blanking it.
    if (!img || !sprite) return;
    img->SetSprite(sprite);
    auto* box = dynamic_cast<engine::RectTransform*>(image->transform());
    if (fit && box)
        box->SetSizeDelta(Tools::GetImageSize(box->sizeDelta(), {sprite.rect().width, sprite.rect().height}));
}
} // namespace

const engine::FieldTable<PaymentCard>& PaymentCard::Fields() {
    using M = PaymentCard;
    // The table is built once, on the first call. PayOverCall is not in it: the owner sets that
    // from code.
    static const auto t = engine::FieldTable<M>().Add("CardType", &M::CardType).Add("CoinIcon", &M::CoinIcon);
    return t;
}

void PaymentCard::Awake() {
    engine::Ref<PaymentCard> self(this);
    engine::Messenger::AddListener(
        "ChangeLanguage",
        [self] {
            // An inactive card skips the refresh, because OnEnable runs Refresh when the card is
            // next shown and the texts are translated then.
            if (self && self->gameObject()->activeInHierarchy()) self->Refresh();
        },
        gameObject());
}

void PaymentCard::OnEnable() {
    Refresh();
}

int PaymentCard::Flag() const {
    const DataManager& dm = DataManager::Instance();
    switch (CardType) {
    case GiftPack:
        return dm.GameData.GiftPack;
    case RemoveAds:
        return dm.GameData.NoAds;
    // Any kind other than the first two reads the daily flag; Items and Take fall back to the
    // daily specials in the same way, so the three stay in step.
    default:
        return dm.GameData.DailySpecials;
    }
}

const std::vector<ItemData>& PaymentCard::Items() const {
    switch (CardType) {
    case GiftPack:
        return DataManager::Instance().default_GiftPackItems;
    case RemoveAds:
        return Data::NoAdsItems;
    default:
        return Data::DailySpecialsItems;
    }
}

void PaymentCard::Refresh() {
    switch (CardType) {
    case GiftPack:
        InitGiftPack().Named("PaymentCard.InitGiftPack").Forget();
        // Once taken the gift pack leaves the page for good.
        if (DataManager::Instance().GameData.GiftPack != 0) gameObject()->SetActive(false);
        break;
    case RemoveAds:
        InitRemoveAds().Named("PaymentCard.InitRemoveAds").Forget();
        break;
    case DailySpecials:
        InitDailySpecials().Named("PaymentCard.InitDailySpecials").Forget();
        break;
    default:
        engine::LogWarn(kTag, engine::Str("unknown card kind ", CardType));
    }
}

engine::Task<void> PaymentCard::InitGiftPack() {
    engine::Ref<PaymentCard> self(this);
    // Each set-up takes the next number and compares it after a wait. If the language changes
    // while fill 1 is loading, fill 2 raises the counter to 2, and fill 1 resumes, sees 1 against
    // 2 and stops before it writes stale rows.
    const int generation = ++generation_;
    DataManager& dm = DataManager::Instance();
    engine::GameObject* bg = ScreenKit::Need(gameObject(), "Bg");
    // 1.
    ScreenKit::Show(bg, "Darken", dm.GameData.GiftPack == 1);
    // 3. Wired first, so the button works while the icons load.
    ScreenKit::Wire(Child(bg, "Btn"), [self] {
        if (self) self->Take();
    });
    // 2. The rows the remote list counts, filled from the default items.
    engine::Transform* list = ScreenKit::Need(bg, "ItemList")->transform();
    // A copy, because the loop waits between rows and the manager's own list may change meanwhile.
    const std::vector<ItemData> items = dm.default_GiftPackItems;
    const size_t remote = dm.RemoteConfig.GiftPackItems.size();
    // The shortest of the three counts ends the fill: with 6 rows, 5 remote entries and 6 default
    // items, rows 0 to 4 are filled. The remote list gives only the count; the contents come from
    // the defaults.
    for (size_t i = 0; i < size_t(list->childCount()) && i < remote && i < items.size(); ++i) {
        engine::Ref<engine::GameObject> row(list->GetChild(int(i))->gameObject());
        const ItemData item = items[i];
        if (!item.iconUrl().empty()) {
            engine::Sprite icon = co_await OfferRows::LoadIcon(item);
            // Card, row and generation are all checked before anything is written, since the card
            // or the row may have been destroyed, or a newer fill started, during the load.
            if (!self || !row || generation != self->generation_) co_return;
            SetIcon(Child(row.get(), "BG/Image"), icon, false);
        }
        OfferRows::GiveName(row.get(), "Num", item, "SPEED");
        OfferRows::WireItemTip(Child(row.get(), "Button"), item, row.get());
    }
}

engine::Task<void> PaymentCard::InitRemoveAds() {
    engine::Ref<PaymentCard> self(this);
    engine::GameObject* bg = ScreenKit::Need(gameObject(), "Bg");
    // 1.
    ScreenKit::Show(bg, "Darken", DataManager::Instance().GameData.NoAds == 1);
    // 3.
    ScreenKit::Wire(bg, [self] {
        if (self) self->Take();
    });
    // 2.
    co_await FillRows(self, Data::NoAdsItems, false);
}

engine::Task<void> PaymentCard::InitDailySpecials() {
    engine::Ref<PaymentCard> self(this);
    engine::GameObject* bg = ScreenKit::Need(gameObject(), "Bg");
    const int flag = DataManager::Instance().GameData.DailySpecials;
    // 1.
    ScreenKit::Show(bg, "Darken", flag == 1);
    // The flag doubles as the count: 0 reads "0/1" and 1 reads "1/1".
    ScreenKit::SetText(bg, "Times", engine::Str(flag, "/1"));
    // 3.
    ScreenKit::Wire(bg, [self] {
        if (self) self->Take();
    });
    // 2.
    co_await FillRows(self, Data::DailySpecialsItems, true);
}

// The handle and the items are passed by value so that they live in the coroutine's own frame.
// After a wait the card may be gone, so members are reached through self, and only once it has
// been checked.
engine::Task<void> PaymentCard::FillRows(engine::Ref<PaymentCard> self, std::vector<ItemData> items,
                                         bool hideSurplus) {
    const int generation = ++generation_;
    engine::Transform* list = ScreenKit::Need(gameObject(), "Bg/ItemList")->transform();
    // The rows are collected as handles before the first wait; afterwards the loop no longer
    // touches the list, and a row destroyed meanwhile is skipped.
    std::vector<engine::Ref<engine::GameObject>> rows;
    for (int i = 0; i < list->childCount(); ++i)
        rows.emplace_back(list->GetChild(i)->gameObject());
    for (size_t i = 0; i < rows.size(); ++i) {
        engine::GameObject* row = rows[i].get();
        if (!row) continue;
        // Rows beyond the items are surplus: with 3 rows and 2 items, row 2 lands here. It either
        // ends the fill hidden or gets the fixed tip, depending on the card.
        if (i >= items.size()) {
            if (hideSurplus) {
                // The daily specials hide the first surplus row and stop there.
                row->SetActive(false);
                break;
            }
            // The remove-ads card's extra row stands for the ads removed.
            OfferRows::WireTextTip(Child(row, "Button"), "Btn_STOPADS", "NoAdsTitle", row);
            continue;
        }
        const ItemData item = items[i];
        engine::Sprite icon;
        if (!item.iconUrl().empty()) {
            icon = co_await OfferRows::LoadIcon(item);
            if (!self || generation != self->generation_) co_return;
            // The pointer taken before the wait may be stale, so the row is resolved again from
            // its handle.
            row = rows[i].get();
            if (!row) continue;
        } else {
            icon = self->CoinIcon;
        }
        SetIcon(Child(row, "Image"), icon, true);
        // A num of 0 hides the amount, so the "X 0" written next is not seen.
        ScreenKit::Show(row, "Num", item.num() != 0);
        ScreenKit::SetText(row, "Num", "X " + std::to_string(item.num()));
        OfferRows::WireItemTip(Child(row, "Button"), item, row);
    }
}

void PaymentCard::Take() {
    // The flag is raised below before any item is granted, so a second tap, or a call made from
    // within a grant, ends here and the offer pays once.
    if (Flag() == 1) return;
    DataManager& dm = DataManager::Instance();
    engine::GameObject* bg = ScreenKit::Need(gameObject(), "Bg");
    // 1-2.
    switch (CardType) {
    case GiftPack:
        dm.GameData.GiftPack = 1;
        break;
    case RemoveAds:
        dm.SetNoAds(1);
        break;
    default:
        dm.GameData.DailySpecials = 1;
        // The daily card is not refreshed after a take, so its count is brought up to date by hand
        // here.
        ScreenKit::SetText(bg, "Times", "1/1");
        break;
    }
    ScreenKit::Show(bg, "Darken", true);
    // 3-4. Each grant saves; the record is saved once more at the end.
    const std::vector<ItemData> items = Items();
    // The loop runs over a copy of the list, so a grant that alters the source list cannot upset
    // the iteration.
    for (const ItemData& item : items)
        item.AddItemToPlayer();
    dm.SaveData();
    engine::LogInfo(kTag, engine::Str("offer ", CardType, " taken"));
    // 5.
    if (CardType == GiftPack) Refresh();
    // 6.
    GUIManager::Instance()->ShowTip(
        engine::Localization::GetTranslation(CardType == RemoveAds ? "TipNoAds" : "TipBuySuccess"));
    // 7.
    if (CardType == RemoveAds) SocialManager::Instance().LogEventWithRateAndMulti("Ads_NoadsGet", "");
    // 8.
    if (PayOverCall) PayOverCall();
}
