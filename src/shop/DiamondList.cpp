// The coin list: its rows, the free claim through the gate and the pack takes.
#include "shop/DiamondList.h"

#include "data/DataManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messenger.h"
#include "engine/view/ui/LayoutRebuilder.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/world/i18n/Localization.h"
#include "engine/world/i18n/LocalizationParams.h"
#include "services/RewardAdGate.h"
#include "services/SocialManager.h"
#include "ui/GUIManager.h"
#include "ui/ScreenKit.h"

// Shows the coin rows and carries out their claims. Enabling the list runs InitDiamondList, which
// builds row 0 from the free-claim count and the other rows from the remote lists, and wires their
// clicks. BuildPackRow leaves each pack's total in packs_, where PackClick finds it by position.
// Both kinds of claim change the coins and counters in DataManager, save, and then rebuild the
// list, so the rows follow the record.
KM_REGISTER_COMPONENT(DiamondList);
KM_REGISTER_METHODS(DiamondList, KM_METHOD(DiamondList, InitDiamondList), KM_METHOD(DiamondList, FreeClick),
                    KM_METHOD(DiamondList, DoFreeDiamondsAD));

namespace {
constexpr std::string_view kTag = "DiamondList";

/// Entry i of a remote list; nullopt (logged) when the list is too short for the row.
std::optional<int> Entry(const std::vector<int>& list, size_t i, std::string_view name) {
    // A list of 3 entries serves i from 0 to 2; i = 3 is logged and gives nullopt, so a short
    // remote list costs a row rather than an out-of-range read.
    if (i < list.size()) return list[i];
    engine::LogError(kTag, engine::Str(name, " has no entry ", i, ": that pack row is left out"));
    return std::nullopt;
}
} // namespace

void DiamondList::OnEnable() {
    InitDiamondList();
}

void DiamondList::InitDiamondList() {
    // Cleared before the early return too, so with no rows PackClick finds no entry and grants
    // nothing.
    packs_.clear();
    engine::Transform* list = gameObject()->transform()->Find("List");
    if (!list || list->childCount() == 0) return;
    for (int k = 0; k < list->childCount(); ++k) {
        engine::GameObject* row = list->GetChild(k)->gameObject();
        // 1.
        ScreenKit::Show(row, "Red", false);
        if (k == 0)
            BuildFreeRow(row);
        else
            BuildPackRow(row, k);
    }
}

void DiamondList::BuildFreeRow(engine::GameObject* row) {
    const DataManager& dm = DataManager::Instance();
    const int max = dm.RemoteConfig.VideoCoinCountMax;
    const int used = dm.GameData.FreeCoinCount;
    // 2.1-2.2
    ScreenKit::SetText(row, "Num", std::to_string(dm.RemoteConfig.VideoCoin));
    // Shows the claims left: with a maximum of 5 and 2 used, the translated word is followed by
    // "(3)".
    ScreenKit::SetText(row, "Layout/Cost",
                       engine::Str(engine::Localization::GetTranslation("Free"), "(", max - used, ")"));
    if (auto* layout = dynamic_cast<engine::RectTransform*>(ScreenKit::Need(row, "Layout")->transform()))
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(layout);
    // 2.3
    ScreenKit::Show(row, "AddBg", false);
    // Darken and RedDot are opposites: the dot marks a claim still open, the shade a day that is
    // used up.
    ScreenKit::Show(row, "Darken", used >= max);
    ScreenKit::Show(row, "RedDot", used < max);
    // 2.4
    engine::Ref<DiamondList> self(this);
    ScreenKit::Wire(row, [self] {
        if (self) self->FreeClick();
    });
}

void DiamondList::BuildPackRow(engine::GameObject* row, int k) {
    const DataManager& dm = DataManager::Instance();
    const RemoteSettingConfig& rc = dm.RemoteConfig;
    // Row 0 is the free row, so pack k reads entry k - 1 of the remote lists and of Recharges.
    const size_t i = size_t(k - 1);
    // 3.1
    std::shared_ptr<const Recharge> recharge = i < dm.Recharges().size() ? dm.Recharges()[i] : nullptr;
    // A missing Recharge row is only a warning, since the coins come from the remote lists; the
    // entry then holds a null recharge.
    if (!recharge) engine::LogWarn(kTag, engine::Str("no Recharge row for pack ", k));
    ScreenKit::Show(row, "Darken", false);
    const std::optional<int> base = Entry(rc.PaymentCoinNums, i, "PaymentCoinNums");
    const std::optional<int> add = Entry(rc.PaymentCoinAddNums, i, "PaymentCoinAddNums");
    const std::optional<int> first = Entry(rc.PaymentCoinFirstAddNums, i, "PaymentCoinFirstAddNums");
    // All three lists have been read by now, so each one that is too short has been logged. The
    // hidden row gets no entry in packs_.
    if (!base || !add || !first) {
        row->SetActive(false);
        return;
    }
    // 3.2
    const std::vector<int>& bought = dm.GameData.DiamondBuy;
    // DiamondBuy is indexed by k itself, unlike the remote lists, and a record too short for k
    // counts as not yet bought. With base 300, add 20 and first 100, the first take gives 420 and
    // later ones 320.
    const bool firstTake = size_t(k) >= bought.size() || bought[size_t(k)] == 0;
    const int bonus = *add + (firstTake ? *first : 0);
    // 3.3
    ScreenKit::SetText(row, "Num", std::to_string(*base));
    ScreenKit::Show(row, "AddBg", bonus != 0);
    ScreenKit::SetText(row, "AddBg/Add", "+" + std::to_string(bonus));
    // 3.4
    packs_.push_back({row, std::move(recharge), k, bonus + *base});
    // 3.5
    engine::Ref<DiamondList> self(this);
    // Captures the position, not a pointer into packs_, because every rebuild clears that vector.
    ScreenKit::Wire(row, [self, k] {
        if (self) self->PackClick(k);
    });
}

void DiamondList::FreeClick() {
    DataManager& dm = DataManager::Instance();
    // 1.
    if (dm.GameData.FreeCoinCount >= dm.RemoteConfig.VideoCoinCountMax) return;
    // 2. The gate decides now whether ads removed or a voucher stands in for the video.
    const bool cash = dm.NoAds() == 1 || dm.VideoCash() > 0;
    engine::Ref<DiamondList> self(this);
    RewardAdGate::Click(kScene, [self, cash] {
        if (!self) return;
        self->VideoClaimCoin(cash);
        // A watched video counts toward the video voucher ticket.
        if (!cash) engine::Messenger::Broadcast("RefreshTicketList");
    });
}

void DiamondList::DoFreeDiamondsAD() {
    engine::Ref<DiamondList> self(this);
    // Asks for a video without the choice made in FreeClick, so the claim counts as watched and
    // the ticket list is told.
    RewardAdGate::ShowAd(kScene, [self] {
        if (!self) return;
        self->VideoClaimCoin(false);
        engine::Messenger::Broadcast("RefreshTicketList");
    });
}

void DiamondList::VideoClaimCoin(bool isCash) {
    DataManager& dm = DataManager::Instance();
    // Read once, so the coins added, the amount logged and the number in the tip agree.
    const int coins = dm.RemoteConfig.VideoCoin;
    // 1-4.
    dm.SetCoin(dm.Coin() + coins);
    SocialManager::Instance().LogDICEvent(
        "resource_gain",
        {{"resource_type", std::string("0")}, {"gain_source", std::string("7")}, {"amount", coins}});
    ++dm.GameData.FreeCoinCount;
    dm.SaveData();
    engine::LogInfo(kTag, engine::Str("free coins claimed", isCash ? " without a video" : ""));
    // 5.
    GUIManager* hub = GUIManager::Instance();
    // The number has to be in place before GetTranslation fetches the tip that reports it.
    if (hub->LocParamsManager)
        hub->LocParamsManager->SetParameterValue("TipGetCoinNum", std::to_string(coins));
    hub->ShowTip(engine::Localization::GetTranslation("TipGetCoins"));
    // 6.
    InitDiamondList();
}

void DiamondList::PackClick(int k) {
    auto it = std::find_if(packs_.begin(), packs_.end(), [k](const PackEntry& p) { return p.k == k; });
    if (it == packs_.end()) return;
    // Copied out because InitDiamondList below clears packs_ and leaves the iterator invalid.
    const int total = it->total;
    DataManager& dm = DataManager::Instance();
    // 1-2.
    dm.SetBuyDiamondCount(dm.BuyDiamondCount() + 1);
    std::vector<int>& bought = dm.GameData.DiamondBuy;
    // Grows a shorter record just enough: with size 3 and k = 5 it becomes 6, the new slots being
    // 0, which still means not bought.
    if (bought.size() <= size_t(k)) bought.resize(size_t(k) + 1, 0);
    bought[size_t(k)] = 1;
    // 3-5.
    dm.SetCoin(dm.Coin() + total);
    dm.SaveData();
    GUIManager::Instance()->ShowTip(engine::Localization::GetTranslation("TipBuySuccess"));
    // 6-7.
    InitDiamondList();
    // Sent after the save and the rebuild, so listeners find the new purchase count in
    // DataManager.
    engine::Messenger::Broadcast("RefreshTicketList");
}
