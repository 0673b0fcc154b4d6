// The shop page: its sections, the glide to a section and the voucher tickets.
#include "shop/PaymentPopup.h"

#include "data/DataManager.h"
#include "data/ToolsLanguageText.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messenger.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/world/i18n/Localization.h"
#include "services/SocialManager.h"
#include "shop/ScrollViewNevigation.h"
#include "ui/GUIManager.h"
#include "ui/ScreenKit.h"

#include <algorithm>
#include <cmath>

// Runs the shop page: it opens at a chosen section, hides the item tip on scrolling and sells or
// hands out voucher tickets. InitTicket rebuilds the ticket row from the saved record and stores,
// for each slot, the ticket and whether it can be claimed. A tap reads that stored state, checks
// the live record again, then pays, marks, grants and saves before it calls InitTicket to redraw.
// The slot number links everything: list child, ticket row, tickets_ entry and TicketBuy mark
// share one index.
KM_REGISTER_COMPONENT(PaymentPopup);
KM_REGISTER_FIELDS(PaymentPopup);
KM_REGISTER_METHODS(PaymentPopup, KM_METHOD(PaymentPopup, Hide), KM_METHOD(PaymentPopup, OnScroll));

namespace {
constexpr std::string_view kTag = "PaymentPopup";

// The values are matched against a ticket's tagType. Only kind 1 is paid for in coins; the others
// are earned by reaching a count.
enum TicketKind { kCoins = 1, kVideos = 2, kPlayTime = 3, kCoinPacks = 4 };

/// The counter a condition ticket reads, or nullopt for a kind without one.
std::optional<int> Counter(int kind) {
    const DataManager& dm = DataManager::Instance();
    switch (kind) {
    case kVideos:
        return dm.GameData.VideoCount;
    case kPlayTime:
        // Whole minutes for display: 150 seconds of play count as 2.
        return int(std::floor(dm.GameData.DayGameTime / 60.f));
    case kCoinPacks:
        return dm.GameData.BuyDiamondCount;
    default:
        return std::nullopt;
    }
}

/// Whether the condition of a kind 2-4 ticket is met; play time counts fractional minutes.
bool ConditionMet(int kind, int cost) {
    const DataManager& dm = DataManager::Instance();
    // Play time is compared without rounding: 150 seconds are 2.5 minutes, which meets a cost of 2
    // but not 3. As costs are whole numbers, the outcome agrees with the rounded figure on the
    // ticket.
    if (kind == kPlayTime) return dm.GameData.DayGameTime / 60.f >= float(cost);
    const std::optional<int> n = Counter(kind);
    // A kind without a counter gives nullopt and so is not met.
    return n && *n >= cost;
}

bool Received(size_t i) {
    const std::vector<int>& bought = DataManager::Instance().GameData.TicketBuy;
    // The saved list may be shorter than the ticket list, as it grows only when a ticket is taken;
    // a missing entry counts as not received.
    return i < bought.size() && bought[i] == 1;
}
} // namespace

const engine::FieldTable<PaymentPopup>& PaymentPopup::Fields() {
    using M = PaymentPopup;
    static const auto t = engine::FieldTable<M>()
                              .Add("content", &M::content)
                              .Add("ticketList", &M::ticketList)
                              .Add("scrollNevigation", &M::scrollNevigation)
                              .Add("hasAddClick", &M::hasAddClick);
    return t;
}

void PaymentPopup::Awake() {
    // A field already set in the template wins; the search by name only fills one that was left
    // empty.
    if (!ticketList && content) {
        if (engine::Transform* t = content->Find("TicketList"))
            ticketList = engine::Ref<engine::Transform>(t);
    }
    if (!scrollNevigation) {
        if (engine::Transform* t = transform()->Find("BGImage/Scroll View"))
            scrollNevigation =
                engine::Ref<ScrollViewNevigation>(t->gameObject()->GetComponent<ScrollViewNevigation>());
    }
    if (!ticketList) engine::LogError(kTag, "the page has no TicketList section");
    engine::Ref<PaymentPopup> self(this);
    if (ScrollViewNevigation* nav = scrollNevigation.get())
        if (auto* scroll = nav->gameObject()->GetComponent<engine::ScrollRect>())
            scroll->onValueChanged().AddListener([self](engine::Vec2) {
                if (self) self->OnScroll();
            });
    engine::Messenger::AddListener(
        "RefreshTicketList",
        [self] {
            if (self) self->InitTicket();
        },
        gameObject());
}

void PaymentPopup::OnDestroy() {}

engine::Task<void> PaymentPopup::Show(int progress) {
    engine::Ref<PaymentPopup> self(this);
    // 1-2.
    gameObject()->SetActive(true);
    // The tickets are filled before the wait, so the page does not spend its first frame with old
    // ticket states.
    InitTicket();
    // 3. The navigator initialises at its first start and the layout settles in this frame.
    co_await engine::DelayFrame(1);
    // The page can be destroyed during the waited frame, so the handle is checked before any
    // member is used.
    if (!self) co_return;
    // 4.
    self->JumpToProgress(progress);
}

void PaymentPopup::Hide() {
    gameObject()->SetActive(false);
    GUIManager::Instance()->HideItemTip();
}

void PaymentPopup::OnScroll() {
    // The tip is placed over a row, and scrolling moves that row away from under it.
    GUIManager::Instance()->HideItemTip();
}

void PaymentPopup::JumpToProgress(int progress) {
    // Section 0 means no jump: the page keeps its present scroll position.
    if (progress == 0 || !content || !scrollNevigation) return;
    // The number is a child index of the content: with 5 sections, 1 to 4 glide and 5 is logged
    // and ignored.
    if (progress < 0 || progress >= content->childCount()) {
        engine::LogWarn(kTag, engine::Str("the page has no section ", progress));
        return;
    }
    auto* item = dynamic_cast<engine::RectTransform*>(content->GetChild(progress));
    scrollNevigation->Nevigate(item, true);
}

void PaymentPopup::InitTicket() {
    engine::Transform* list = ticketList ? ticketList->Find("List") : nullptr;
    if (!list) return;
    const DataManager& dm = DataManager::Instance();
    const auto& rows = dm.AdTickets();
    const std::string code = engine::Localization::CurrentLanguageCode();
    // One entry per slot, so the index a click handler captured stays valid for tickets_.
    tickets_.resize(size_t(list->childCount()));
    for (int i = 0; i < list->childCount(); ++i) {
        engine::GameObject* item = list->GetChild(i)->gameObject();
        // 1.
        ScreenKit::Show(item, "Red", false);
        ScreenKit::Show(item, "Darken", false);
        ScreenKit::Show(item, "State", false);
        // 2.
        if (size_t(i) >= rows.size()) break;
        // 3.
        const std::shared_ptr<const AdTicket>& row = rows[size_t(i)];
        ScreenKit::SetText(item, "Num", std::to_string(row->num()));
        // Stays false for a kind the switch does not know, so such a ticket cannot be taken.
        bool claimable = false;
        // 4.
        switch (row->tagType()) {
        case kCoins:
            ScreenKit::Show(item, "RedDot", false);
            ScreenKit::Show(item, "Progress", false);
            ScreenKit::Show(item, "Cost", true);
            ScreenKit::SetText(item, "Cost/Num", std::to_string(row->cost()));
            // A coin ticket stays claimable whatever the balance or earlier purchases; the tap
            // checks the coins, so that a short balance can be answered with a tip.
            claimable = true;
            break;
        case kVideos:
        case kPlayTime:
        case kCoinPacks: {
            ScreenKit::Show(item, "Cost", false);
            ScreenKit::Show(item, "Progress", true);
            ScreenKit::SetText(item, "Progress/Task", Tools::GetLanguageText(code, *row, "name"));
            const int value = Counter(row->tagType()).value_or(0);
            // The count is capped at the goal: 7 videos against a goal of 5 read "5/5".
            ScreenKit::SetText(item, "Progress/Num",
                               engine::Str(std::min(value, row->cost()), "/", row->cost()));
            ScreenKit::Show(item, "State", true);
            const bool received = Received(size_t(i));
            const bool met = ConditionMet(row->tagType(), row->cost());
            ScreenKit::Show(item, "Darken", received);
            // Received is tested first, because a ticket already taken usually still meets its
            // condition and would otherwise read as available.
            const char* state = received ? "Received" : !met ? "Undone" : "Available";
            ScreenKit::SetText(item, "State", engine::Localization::GetTranslation(state));
            claimable = !received && met;
            break;
        }
        default:
            break;
        }
        // 5.
        tickets_[size_t(i)] = {row, claimable};
        // Handlers are added on the first pass only. They capture just the index, so later passes
        // can replace the tickets_ entries without wiring again.
        if (!hasAddClick) {
            engine::Ref<PaymentPopup> self(this);
            ScreenKit::Wire(item, [self, i] {
                if (self) self->TicketItemClickEvent(i);
            });
        }
    }
    // Raised after the loop; raised inside it, only the first slot would get its handler.
    hasAddClick = true;
}

void PaymentPopup::TicketItemClickEvent(int no) {
    // 1.
    if (no < 0 || size_t(no) >= tickets_.size() || !tickets_[size_t(no)].canClaim ||
        !tickets_[size_t(no)].row)
        return;
    // The reference points at the ticket held by the tickets_ entry, which InitTicket overwrites,
    // so nothing may read it after that call.
    const AdTicket& data = *tickets_[size_t(no)].row;
    DataManager& dm = DataManager::Instance();
    GUIManager* hub = GUIManager::Instance();
    // 2.
    if (data.tagType() == kCoins) {
        // With 30 coins and a cost of 50 the player gets the tip and nothing in the record
        // changes.
        if (dm.Coin() < data.cost()) {
            hub->ShowTip(engine::Localization::GetTranslation("TipNoCoins"));
            return;
        }
        dm.SetCoin(dm.Coin() - data.cost());
        SocialManager::Instance().LogDICEvent("resource_spend", {{"mode", dm.GetModeString()},
                                                                 {"level", dm.GetModeLevelNew()},
                                                                 {"resource_type", std::string("0")},
                                                                 {"spend_source", std::string("6")},
                                                                 {"gemsuse_id", std::string()},
                                                                 {"gemsuse_amount", data.cost()},
                                                                 {"amount", data.num()}});
    } else if (!ConditionMet(data.tagType(), data.cost()) || Received(size_t(no))) {
        // The record moved on since the refresh (a new day, say): nothing to take.
        InitTicket();
        // Leaves before any mark or voucher is written; the redraw alone brings the slot in line
        // with the record.
        return;
    }
    // 3.
    std::vector<int>& bought = dm.GameData.TicketBuy;
    // The list grows just far enough, with zeros for the gap: a size of 2 and ticket 4 give 5
    // entries, where 2 and 3 read as not received.
    if (bought.size() <= size_t(no)) bought.resize(size_t(no) + 1, 0);
    // Coin tickets are marked too, but the mark is consulted only for the earned kinds, so a coin
    // ticket can be bought again.
    bought[size_t(no)] = 1;
    // 4-5.
    dm.AddVideoCash(data.num());
    // Saved after the coins, the mark and the vouchers have all changed, so this save holds the
    // whole exchange.
    dm.SaveData();
    // 6.
    hub->ShowTip(engine::Localization::GetTranslation("TipBuySuccess"));
    // 7-8.
    SocialManager::Instance().LogDICEvent(
        "resource_gain",
        {{"resource_type", std::string("2")}, {"gain_source", std::string("7")}, {"amount", data.num()}});
    SocialManager::Instance().LogEventEn("Game_Shop", "Vouchers_" + std::to_string(data.num()));
    engine::LogInfo(kTag, engine::Str("ticket ", no, " taken: ", data.num(), " vouchers"));
    // 9.
    InitTicket();
}
