// The talent router and the talent components.
#include "match/abilities/TalentAbility.h"
#include "engine/motion/SkeletonAnimation.h"
#include "engine/view/TextMesh.h"
#include "engine/world/physics/Rigidbody2D.h"

#include "match/abilities/TalentAbilityControler.h"
#include "match/characters/AIController.h"
#include "match/characters/Health.h"
#include "match/characters/RoleController.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Messenger.h"
#include "engine/core/Random.h"
#include "match/BuildingGround.h"
#include "match/MatchEvents.h"
#include "match/Room.h"

#include <cmath>
#include <stdexcept>

// Turns a talent id into a lasting effect on a role. Add checks the row's mode list, then attaches
// a component or adds a buff built from the row. Some components only answer with a number when
// asked; others listen on the Messenger from Init to OnDestroy and change building spots.
// Components are made by name, so "Talent" plus the id must match a class registered here.
KM_REGISTER_COMPONENT_BASE(TalentAbility, Ability);
KM_REGISTER_COMPONENT_BASE(Talent8003, TalentAbility);
KM_REGISTER_COMPONENT_BASE(Talent8013, TalentAbility);
KM_REGISTER_COMPONENT_BASE(Talent8019, TalentAbility);
KM_REGISTER_COMPONENT_BASE(Talent8025, TalentAbility);
KM_REGISTER_COMPONENT_BASE(Talent8031, TalentAbility);
KM_REGISTER_COMPONENT_BASE(Talent8037, TalentAbility);
KM_REGISTER_COMPONENT_BASE(TalentRebuildOnBed, TalentAbility);
KM_REGISTER_COMPONENT_BASE(Talent8901, TalentRebuildOnBed);
KM_REGISTER_COMPONENT_BASE(Talent8906, TalentRebuildOnBed);

namespace {
/// Whether the comma-separated whole numbers of `mode` hold `value`; throws on a piece that is not one.
bool ModeListHolds(const std::string& mode, int value, int id) {
    size_t start = 0;
    // The loop reads the list to its end even after a match, so "1,x" throws although 1 was found.
    // With "1,3" and the value 3 the pieces 1 and 3 are read and the result is true.
    bool holds = false;
    while (true) {
        const size_t comma = mode.find(',', start);
        const std::string piece =
            mode.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        size_t used = 0;
        int n = 0;
        try {
            n = std::stoi(piece, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        // stoi stops at the first character it cannot use, so "2a" would pass as 2 without the
        // length test. An empty piece, as in "1," or an empty list, throws as well.
        if (used == 0 || used != piece.size())
            throw std::runtime_error(
                engine::Str("talent ", id, ": mode \"", mode, "\" is not a list of numbers"));
        holds = holds || n == value;
        if (comma == std::string::npos) return holds;
        start = comma + 1;
    }
}
} // namespace

void TalentAbilityControler::Add(RoleController* role, int id) {
    DataManager& dm = DataManager::Instance();
    auto row = dm.GetTalentById(id);
    if (!row) throw std::runtime_error(engine::Str("talent ", id, " has no row"));
    // The current mode is raised by one before the comparison: mode 2 looks for 3 in the list.
    if (!ModeListHolds(row->mode(), dm.GameMode() + 1, id)) return;
    // These ids get their component whatever target their row names. 8003 and 8019 are not among
    // them and get theirs only through target 5.
    switch (id) {
    case 8013:
    case 8025:
    case 8031:
    case 8037:
    case 8901:
    case 8906:
        AddTalentAbility(role, id);
        return;
    default:
        break;
    }
    switch (row->target()) {
    case 1:
        role->AddRoleBuff(id, std::make_shared<RoleBuff>(*row), -1);
        break;
    case 3:
    case 4:
    case 6:
        role->AddRoomBuff(id, std::make_shared<RoomBuff>(id, row->target(), *row), -1);
        break;
    case 5:
        AddTalentAbility(role, id);
        break;
    default:
        break;
    }
}

void TalentAbilityControler::AddTalentAbility(RoleController* role, int id) {
    const std::string name = "Talent" + std::to_string(id);
    // The result is null when the role has no skill holder or the name gives no TalentAbility; the
    // talent is then logged and skipped.
    auto* c = role->SkillAbilities ? dynamic_cast<TalentAbility*>(role->SkillAbilities->AddComponent(name))
                                   : nullptr;
    if (!c) {
        engine::LogWarn("talent", name);
        return;
    }
    c->Init(role, id);
}

void TalentAbility::Init(RoleController* role, int id) {
    ID = id;
    Role = role;
    Data = DataManager::Instance().GetTalentById(id);
}

float Talent8013::GetAttackProp(const Health& h) const {
    if (!Data || h.MaxHealth <= 0) return 0;
    // The limit itself counts: with a targetHealth of 0.3, a target at exactly 0.3 gives the
    // bonus.
    return h.CurrentHealth / h.MaxHealth <= Data->targetHealth() ? Data->attackProp() : 0;
}

float Talent8025::GetAttackProp() const {
    if (!Data || !Role || !Role->Door || !Role->Door->Health) return 0;
    const Health& h = *Role->Door->Health;
    const float r = h.CurrentHealth / h.MaxHealth;
    if (r > Data->targetHealth()) return 0;
    // Each started tenth below the limit counts in full. With a targetHealth of 0.5, a ratio of
    // 0.22 and an attackProp of 0.1, 2.8 rounds up to 3 and the bonus is 0.3. At the limit itself
    // it is 0.
    return std::ceil((Data->targetHealth() - r) * 10) * Data->attackProp();
}

void Talent8031::Init(RoleController* role, int id) {
    TalentAbility::Init(role, id);
    if (Data) Duration = Data->duration();
}

float Talent8031::GetAttackSpeedTime(int count) const {
    float f = 1;
    if (!Data) return f;
    // With a factor of 0.9, an addMax of 3 and 5 shots the loop runs three times and gives 0.729.
    // A count of 0 leaves the factor at 1.
    for (int i = 0; i < count && float(i) < Data->addMax(); ++i)
        f *= Data->attackSpeedTime();
    return f;
}

float Talent8037::GetAttackProp() const {
    if (!Data) return 0;
    // Each call draws anew, so a caller that needs the same answer twice must keep the first.
    const int r = engine::Random::Range(0, 100);
    return Data->prob() * 100 >= float(r) ? Data->attackProp() : 0;
}

void Talent8019::Init(RoleController* role, int id) {
    TalentAbility::Init(role, id);
    // The handler captures a raw this. Passing this as the owner too is what lets OnDestroy remove
    // it before the pointer goes stale.
    engine::Messenger::AddListener(
        "AIDead", std::function<void(const std::any&)>([this](const std::any& v) { OnAIDead(v); }), this);
}

void Talent8019::OnDestroy() {
    engine::Messenger::RemoveListeners(this);
}

void Talent8019::OnAIDead(const std::any& value) {
    // The pointer form of any_cast gives null on another type instead of throwing. The payload has
    // to be exactly an AIController*, as AIController::DoDead sends it.
    AIController* const* ai = std::any_cast<AIController*>(&value);
    if (!ai || !*ai || !(*ai)->CurrentRoom || !Role || !Role->CurrentRoom) return;
    std::vector<BuildingData> lost;
    // In modes 2 and 3 the rival's DoDead resets its floor spots before it sends this event, so
    // the choice is made from RebronData and not from what stands there now.
    for (const auto& spot : (*ai)->CurrentRoom->FloorGrounds)
        if (spot && spot->RebronData()) lost.push_back(*spot->RebronData());
    if (lost.empty()) return;
    // The upper bound is exclusive, so the index stays inside the list. A building lost on two
    // spots is twice as likely to be drawn.
    const BuildingData& copy = lost[size_t(engine::Random::Range(0, int(lost.size())))];
    // The first empty spot in the room's order gets the copy; in a full room nothing is given.
    for (const auto& spot : Role->CurrentRoom->FloorGrounds)
        if (spot && !spot->BuildingData) {
            spot->BuildingData = copy;
            spot->InitData();
            return;
        }
}

void TalentRebuildOnBed::Init(RoleController* role, int id) {
    TalentAbility::Init(role, id);
    engine::Messenger::AddListener("PlayerInBed", std::function<void()>([this] { PlayerInBed(); }), this);
}

void TalentRebuildOnBed::OnDestroy() {
    engine::Messenger::RemoveListeners(this);
}

void TalentRebuildOnBed::PlayerInBed() {
    if (!Role || !Role->CurrentRoom) return;
    BuildingGround* spot =
        OnDoor() ? Role->CurrentRoom->DoorGround.get() : Role->CurrentRoom->BedGround.get();
    if (!spot) return;
    // The talent lifts the door or bed to its level; one already above it (paid for) stays as it is.
    if (spot->BuildingData && spot->BuildingData->id() >= TargetBuilding()) return;
    // With 8901 a door at 2003 becomes 2005, and an empty spot gets 2005 as well. The row is
    // fetched before the spot is touched, so a missing row leaves the old building in place.
    auto data = DataManager::Instance().GetBuildingDataById(TargetBuilding());
    if (!data) return;
    spot->BuildingData = data;
    spot->InitData();
    MatchEvents::Add(engine::Str("Talent ", ID, " rebuilds ", spot->name(), " as ", TargetBuilding()));
}
