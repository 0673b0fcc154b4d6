// The combo packs and the daily pack of the shop page.
#include "shop/DailyGiftPacksMono.h"

#include "data/DataManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messenger.h"
#include "engine/world/i18n/Localization.h"
#include "services/RewardAdGate.h"
#include "shop/OfferRows.h"
#include "ui/GUIManager.h"
#include "ui/ScreenKit.h"

#include <stdexcept>

// Draws four packs and grants them on a buy click. Start sets the item lists, and RefershPacks
// shows them and wires the buttons to OnBuyClick. A combo pack is granted there at once; the first
// daily pack goes through DoADBuy and the ad gate, whose callback ends in one of the two
// GiveDailyackRewards methods. What has been taken is kept in DataManager's GameData, so every
// redraw starts from that record.
KM_REGISTER_COMPONENT(DailyGiftPacksMono);
KM_REGISTER_FIELDS(DailyGiftPacksMono);
KM_REGISTER_METHODS(DailyGiftPacksMono, KM_METHOD(DailyGiftPacksMono, RefershPacks),
                    KM_METHOD(DailyGiftPacksMono, DoADBuy), KM_METHOD(DailyGiftPacksMono, DoDailyPackAD));

namespace {
constexpr std::string_view kTag = "DailyGiftPacksMono";

engine::GameObject* Child(engine::GameObject* parent, std::string_view path) {
    engine::Transform* t = parent ? parent->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}
} // namespace

const engine::FieldTable<DailyGiftPacksMono>& DailyGiftPacksMono::Fields() {
    using M = DailyGiftPacksMono;
    static const auto t = engine::FieldTable<M>()
                              .Add("Pack1", &M::Pack1)
                              .Add("Pack2", &M::Pack2)
                              .Add("Pack3", &M::Pack3)
                              .Add("DailyPack", &M::DailyPack);
    return t;
}

void DailyGiftPacksMono::Awake() {
    engine::Ref<DailyGiftPacksMono> self(this);
    engine::Messenger::AddListener(
        "ChangeLanguage",
        [self] {
            // Before Start the item lists are still empty, so a language change is ignored until
            // then; Start draws the packs itself.
            if (self && self->started_) self->RefershPacks();
        },
        gameObject());
}

void DailyGiftPacksMono::Start() {
    Pack1ItemDatas = {{1, 0, 4000}, {7, 0, 1}, {2, 10008, 1}};
    Pack2ItemDatas = {{7, 0, 1}, {8, 0, 1}, {9, 0, 1}};
    Pack3ItemDatas = {{7, 0, 1}, {10, 0, 1}};
    DailyPackItemDatas = {{1, 0, 300}, {4, 0, 5}};
    DailyPackItemDatasAD = {{1, 0, 300}, {4, 0, 1}};
    started_ = true;
    RefershPacks();
}

// Returns a reference into the record, so callers can both test and set the flag. An id other than
// 1 or 2 falls to ComboPack3, so callers must keep to 1 to 3 and treat the daily pack's 4 apart.
int& DailyGiftPacksMono::ComboFlag(int id) {
    GameDataStruct& g = DataManager::Instance().GameData;
    return id == 1 ? g.ComboPack1 : id == 2 ? g.ComboPack2 : g.ComboPack3;
}

// Redraws all packs from the record. The last step hides the combo packs already taken: with
// ComboPack2 at 1 and the others at 0, packs 1 and 3 are active and pack 2 is not. The daily pack
// is outside that loop.
void DailyGiftPacksMono::RefershPacks() {
    const GameDataStruct& g = DataManager::Instance().GameData;
    // 1-2.
    FillPackContent(Pack1.get(), Pack1ItemDatas, g.ComboPack1);
    FillPackContent(Pack2.get(), Pack2ItemDatas, g.ComboPack2);
    FillPackContent(Pack3.get(), Pack3ItemDatas, g.ComboPack3);
    // hasBuy is 0 here because the daily pack can be taken again after its first grant and so must
    // not be darkened.
    FillPackContent(DailyPack.get(), g.DailyPackAD == 0 ? DailyPackItemDatasAD : DailyPackItemDatas, 0);
    // 3.
    engine::Ref<DailyGiftPacksMono> self(this);
    const engine::Ref<engine::GameObject> packs[] = {Pack1, Pack2, Pack3, DailyPack};
    for (int id = 1; id <= 4; ++id) {
        engine::Ref<engine::GameObject> pack = packs[id - 1];
        ScreenKit::Wire(Child(pack.get(), "BuyButton"), [self, id, pack] {
            if (self) self->OnBuyClick(id, pack.get());
        });
    }
    // 4.
    for (int id = 1; id <= 3; ++id)
        if (engine::GameObject* pack = packs[id - 1].get()) pack->SetActive(ComboFlag(id) == 0);
}

void DailyGiftPacksMono::FillPackContent(engine::GameObject* pack, const std::vector<ItemData>& list,
                                         int hasBuy) {
    if (!pack) return;
    // 1.
    if (hasBuy == 1) {
        ScreenKit::Show(pack, "BG/Dark", true);
        ScreenKit::Show(pack, "BuyButton/Dark", true);
    }
    // 2.
    if (pack == DailyPack.get()) {
        const int ad = DataManager::Instance().GameData.DailyPackAD;
        ScreenKit::Show(pack, "BuyButton/AD", ad == 0);
        ScreenKit::Show(pack, "BuyButton/Text", ad != 0);
    }
    // 3.
    engine::Transform* rows = ScreenKit::Need(pack, "BG/ItemList")->transform();
    for (size_t i = 0; i < list.size(); ++i) {
        // Items fill the rows in list order. With three items and two rows, items 0 and 1 are
        // drawn and the third is dropped with a warning; surplus rows are left untouched.
        if (int(i) >= rows->childCount()) {
            engine::LogWarn(kTag, engine::Str(pack->name(), " has no row for its item ", i));
            break;
        }
        engine::GameObject* row = rows->GetChild(int(i))->gameObject();
        GiveName(row, list[i]);
        OfferRows::WireItemTip(Child(row, "Button"), list[i], row);
    }
}

void DailyGiftPacksMono::GiveName(engine::GameObject* row, const ItemData& item) {
    OfferRows::GiveName(row, "Num", item, "3x speed");
}

void DailyGiftPacksMono::GrantAll(const std::vector<ItemData>& list) {
    for (const ItemData& item : list)
        item.AddItemToPlayer();
    // One save after the loop covers the items and any flag the caller has set beforehand.
    DataManager::Instance().SaveData();
    GUIManager::Instance()->ShowTip(engine::Localization::GetTranslation("TipBuySuccess"));
}

void DailyGiftPacksMono::OnBuyClick(int ComboPackid, engine::GameObject* pack) {
    DataManager& dm = DataManager::Instance();
    if (ComboPackid >= 1 && ComboPackid <= 3) {
        // A pack taken a moment ago stays on screen until the next redraw, so its button can still
        // be pressed; this stops a second grant.
        if (ComboFlag(ComboPackid) == 1) return;
        // Redraws while the flag is still 0, so the pack stays visible and can be darkened below.
        // With the flag set first, RefershPacks would hide it at once.
        RefershPacks();
        ComboFlag(ComboPackid) = 1;
        if (pack) {
            ScreenKit::Show(pack, "BG/Dark", true);
            ScreenKit::Show(pack, "BuyButton/Dark", true);
        }
        const std::vector<ItemData>& list = ComboPackid == 1   ? Pack1ItemDatas
                                            : ComboPackid == 2 ? Pack2ItemDatas
                                                               : Pack3ItemDatas;
        GrantAll(list);
        engine::LogInfo(kTag, engine::Str("combo pack ", ComboPackid, " taken"));
        return;
    }
    if (ComboPackid == 4) {
        if (dm.GameData.DailyPackAD == 1) {
            // The full version, as often as the player likes today.
            RefershPacks();
            GrantAll(DailyPackItemDatas);
            engine::LogInfo(kTag, "daily pack taken");
        } else {
            DoADBuy();
            RefershPacks();
        }
        return;
    }
    throw std::runtime_error("Error OnBuyClick");
}

void DailyGiftPacksMono::DoADBuy() {
    DataManager& dm = DataManager::Instance();
    // With ads removed or a voucher to spend the gate grants the full pack; a video earns the smaller one.
    const bool cash = dm.NoAds() == 1 || dm.VideoCash() > 0;
    engine::Ref<DailyGiftPacksMono> self(this);
    RewardAdGate::Click(kScene, [self, cash] {
        if (!self) return;
        if (cash)
            self->GiveDailyackRewards();
        else
            self->GiveDailyackRewardsAD();
    });
}

void DailyGiftPacksMono::DoDailyPackAD() {
    engine::Ref<DailyGiftPacksMono> self(this);
    RewardAdGate::ShowAd(kScene, [self] {
        if (self) self->GiveDailyackRewardsAD();
    });
}

// Switches the button from its AD label to its text for a gate answer that arrives after
// OnBuyClick has done its redraw.
void DailyGiftPacksMono::ShowFullVersion() {
    if (engine::GameObject* pack = DailyPack.get()) {
        ScreenKit::Show(pack, "BuyButton/AD", false);
        ScreenKit::Show(pack, "BuyButton/Text", true);
    }
}

void DailyGiftPacksMono::GiveDailyackRewards() {
    DataManager& dm = DataManager::Instance();
    if (dm.GameData.DailyPackAD == 1) return; // a second grant of the same day's gate
    // Set before GrantAll so that the save made there records the grant and its flag together.
    dm.GameData.DailyPackAD = 1;
    GrantAll(DailyPackItemDatas);
    ShowFullVersion();
    engine::LogInfo(kTag, "daily pack taken through the gate");
}

void DailyGiftPacksMono::GiveDailyackRewardsAD() {
    DataManager& dm = DataManager::Instance();
    // Tests the same flag as GiveDailyackRewards, so if two gate requests are answered, the second
    // grants nothing while the flag is 1.
    if (dm.GameData.DailyPackAD == 1) return;
    dm.GameData.DailyPackAD = 1;
    GrantAll(DailyPackItemDatasAD);
    ShowFullVersion();
    engine::LogInfo(kTag, "daily pack taken for a video");
}
