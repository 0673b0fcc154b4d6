// The badge rules and the badge component.
#include "shop/RedDot.h"

#include "data/DataManager.h"
#include "data/LocalClock.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

// Decides whether a badge's red mark shows, and remembers taps that put it out. Enabling a badge
// binds its button and its "MatchRedDot" listener once, then MatchShow looks up the row for ID and
// judges it and the rows below it. A tap writes to GameData.RedDot or RedDotDaily by the row's
// type and broadcasts "MatchRedDot", which brings the badges, the tapped one included, back to
// MatchShow. Both maps are shared through DataManager and keyed by badge ID.
KM_REGISTER_COMPONENT_NAMED(shop::RedDot, engine::Component, "RedDot");
KM_REGISTER_FIELDS(shop::RedDot);

namespace shop {

namespace {
/// Type 1 rows that light only through their children.
constexpr int kNeverDaily[] = {212, 213, 216, 21601};

int Stored(const std::map<int, int>& m, int id) {
    auto it = m.find(id);
    return it == m.end() ? 0 : it->second;
}

bool Computed(int rowId) {
    DataManager& dm = DataManager::Instance();
    const GameDataStruct& r = dm.GameData;
    auto ticketCost = [&dm](size_t i) { return i < dm.AdTickets().size() ? dm.AdTickets()[i]->cost() : 0; };
    // Only a stored 1 closes a ticket; an index past the end of TicketBuy counts as open.
    auto ticketOpen = [&r](size_t i) { return i >= r.TicketBuy.size() || r.TicketBuy[i] != 1; };
    switch (rowId) {
    case 209:
        return r.LuckyWheelFreeTimes > 0;
    case 210:
        return r.HasCheck != 1;
    case 21401:
        return r.FreeCoinCount < dm.RemoteConfig.VideoCoinCountMax;
    case 21501:
        return ticketOpen(0) && r.VideoCount >= ticketCost(0);
    case 21502:
        // The division comes before the comparison: with a cost of 10, a DayGameTime of 600 lights
        // the row and 599 does not.
        return ticketOpen(1) && r.DayGameTime / 60 >= float(ticketCost(1));
    case 21503:
        return ticketOpen(2) && r.BuyDiamondCount >= ticketCost(2);
    case 205105:
        return r.CheckDay >= 7 && !dm.MatchSkinHas(10005);
    case 205205:
        return r.MultiLevelProgress >= 3 && !dm.MatchSkinHas(20005);
    case 205206:
        return r.CheckDay >= 2 && !dm.MatchSkinHas(20006);
    case 205207:
        return r.MultiLevelProgress >= 7 && !dm.MatchSkinHas(20007);
    default:
        return false;
    }
}
} // namespace

std::shared_ptr<const ::RedDot> RedDot::MatchData(int id) {
    for (const auto& row : DataManager::Instance().RedDots())
        if (row->id() == id) return row;
    return nullptr;
}

bool RedDot::MatchIsRed(const ::RedDot& row, int ownId) {
    DataManager& dm = DataManager::Instance();
    switch (row.type()) {
    case 1:
        for (int id : kNeverDaily)
            if (row.id() == id) return false;
        // A stored 14 is red on day 15; the tap stores 15 and the mark goes out until the day
        // changes. The 0 that MatchShow seeds stands for no tap yet.
        return Stored(dm.GameData.RedDot, ownId) != LocalNow().day;
    case 2:
        return Stored(dm.RedDotDaily, ownId) == 0;
    case 4:
        return Stored(dm.GameData.RedDot, ownId) == 0;
    case 5:
        return true;
    case 6:
        return Computed(row.id());
    case 7:
        // The first talent tied to this row decides alone: red while it is not owned and can be
        // bought.
        for (const auto& talent : dm.Talents())
            if (talent->functionId() == row.id()) {
                const auto& owned = dm.GameData.Talent;
                const bool has = std::find(owned.begin(), owned.end(), talent->id()) != owned.end();
                return !has && dm.MatchTalentCanBuy(*talent);
            }
        return false;
    default:
        return false;
    }
}

// ownId goes down unchanged, so a child of type 1, 2 or 4 is judged by the badge's own stored tap,
// not by the child's id. The id check keeps a row that is its own father from recursing forever;
// the father links must hold no longer loops.
bool RedDot::MatchIsRedAllChild(const ::RedDot& row, int ownId) {
    if (MatchIsRed(row, ownId)) return true;
    for (const auto& child : DataManager::Instance().RedDots())
        if (child->father() == row.id() && child->id() != row.id() && MatchIsRedAllChild(*child, ownId))
            return true;
    return false;
}

void RedDot::OnEnable() {
    if (ID == 0) return;
    // OnEnable can run many times, and without this flag each run would add another click handler
    // and listener.
    if (!bound_) {
        bound_ = true;
        if (engine::Transform* red = transform()->Find("Red"))
            redImage = engine::Ref<engine::GameObject>(red->gameObject());
        for (engine::Transform* t = transform(); t && !button; t = t->parent())
            if (auto* b = t->gameObject()->GetComponent<engine::Button>())
                button = engine::Ref<engine::Button>(b);
        engine::Ref<RedDot> self(this);
        if (engine::Button* b = button.get())
            b->onClick().AddListener([self] {
                if (self) self->OnClick();
            });
        listener_ = engine::Messenger::AddListener(
            "MatchRedDot",
            [self] {
                if (self && self->ID != 0) self->MatchShow();
            },
            gameObject());
    }
    MatchShow();
}

void RedDot::OnDestroy() {
    if (listener_) engine::Messenger::RemoveListener(listener_);
}

void RedDot::MatchShow() {
    DataManager& dm = DataManager::Instance();
    // try_emplace adds a 0 only where the ID is absent, so an earlier tap survives.
    dm.GameData.RedDot.try_emplace(ID, 0);
    dm.RedDotDaily.try_emplace(ID, 0);
    auto row = MatchData(ID);
    const bool red = row && MatchIsRedAllChild(*row, ID);
    if (engine::GameObject* mark = redImage.get()) mark->SetActive(red);
}

void RedDot::OnClick() {
    DataManager& dm = DataManager::Instance();
    if (auto row = MatchData(ID)) {
        switch (row->type()) {
        case 1:
            dm.GameData.RedDot[ID] = LocalNow().day;
            break;
        case 4:
            dm.GameData.RedDot[ID] = 1;
            break;
        case 2:
        case 3:
            dm.RedDotDaily[ID] = 1;
            break;
        default:
            break;
        }
    }
    // Sent even when nothing was stored. Types 5, 6 and 7 store no tap, so they stay red until
    // their own rule says otherwise.
    engine::Messenger::Broadcast("MatchRedDot");
}

const engine::FieldTable<RedDot>& RedDot::Fields() {
    static const auto table = engine::FieldTable<RedDot>().Add("ID", &RedDot::ID);
    return table;
}

} // namespace shop
