// The rival's building plans: its difficulty record, the building operations on its own room (free of
// charge), the mirror queue of the player's purchases and its own build timers.
#include "match/characters/AIController.h"
#include "match/characters/Health.h"
#include "data/Data.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/Tools.h"
#include "match/BuildingGround.h"
#include "match/screens/RivalOrders.h"

#include <cmath>
#include <limits>
#include <set>
#include <sstream>
#include <stdexcept>

namespace {
constexpr int kFirstTower = 3001;
constexpr int kFirstPower = 4001;
// The first skill building of ZombiePlan; it comes before any draw from the high and low rate
// lists.
constexpr int kRepairBuilding = 6001;
// Matched against the type of a building row, which the levels of one kind share, so GroundsOfType
// finds a tower or power building of any level.
constexpr int kTowerType = 3, kPowerType = 4;
/// More power buildings than this and the rival upgrades the weakest instead of building another.
constexpr int kPowerBuildLimit = 7;

// Raised when an operation came back empty and none of its flags explains why. A full room, a
// reached cap or a top level is an ordinary outcome and doesn't end here.
[[noreturn]] void Error() {
    throw std::runtime_error("Error");
}

// Empty text gives an empty list. A part that is no number is logged and left out, so the later
// values move forward: "3,x,5" becomes {3, 5}. That matters for the tower tiers, which are read by
// position.
std::vector<int> SplitInts(const std::string& text) {
    std::vector<int> out;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ','))
        try {
            out.push_back(std::stoi(part));
        } catch (const std::exception&) {
            engine::LogWarn("ai", "not a number in a difficulty list: '" + part + "'");
        }
    return out;
}

// A spot counts as free only while its ID is 0 and its health, if it has one, isn't dead. A null
// spot is never free, so callers can pass any pointer.
bool Free(const BuildingGround* g) {
    return g && g->ID == 0 && !(g->Health && g->Health->IsDead);
}

/// The spots in reverse order, then shuffled: where a building goes is left to chance.
std::vector<BuildingGround*> ShuffledGrounds(const std::vector<engine::Ref<BuildingGround>>& grounds) {
    std::vector<BuildingGround*> out;
    for (auto it = grounds.rbegin(); it != grounds.rend(); ++it)
        if (*it) out.push_back(it->get());
    Tools::Shuffle(out);
    return out;
}

float Distance3(engine::Vec3 a, engine::Vec3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
} // namespace

// ---- The difficulty record ----

std::optional<AIController::AIHard> AIController::AIHard::Make() {
    DataManager& dm = DataManager::Instance();
    AIHard h;
    h.levelData = dm.GetLevelsById(dm.MultiLevel());
    // The list holds positions in the sheet, not row ids, so the drawn value is checked against
    // the size of the sheet before it is used as an index.
    const int pos = Data::AddAIHard[size_t(engine::Random::Range(0, int(Data::AddAIHard.size())))];
    if (pos >= int(dm.AIHards().size())) {
        engine::LogError("ai", engine::Str("no difficulty row at position ", pos));
        return std::nullopt;
    }
    h.AIData = dm.AIHards()[size_t(pos)];
    // AIData has to be set before this call, because the number of extra buildings is read from
    // it; without a row the count would fall back to 1.
    h.FillSkillBuilds();
    h.SkillBuildTimes = SplitInts(h.AIData->exBuildInterval());
    const std::vector<int> tiers = SplitInts(h.AIData->startTowerLevel());
    const int tier = h.levelData ? h.levelData->level() - 1 : -1;
    // The reduction for the current level, counted from 1: with tiers {2, 1, 0}, level 2 reads
    // position 1 and gives 1. Missing level data or a level past the end of the list reduces
    // nothing.
    const int a = tier >= 0 && tier < int(tiers.size()) ? tiers[size_t(tier)] : 0;
    // The upper bound is exclusive. With a minimum of 2, a maximum of 5 and a reduction of 1 the
    // draw runs from 1 to 3. The lower bound is held at 0 so that a large reduction can't make it
    // negative.
    h.startTowerNum =
        engine::Random::Range(std::max(h.AIData->startTowerMin() - a, 0), h.AIData->startTowerMax() - a);
    return h;
}

void AIController::AIHard::FillSkillBuilds() {
    const std::set<int> distinct(Data::ExBuildList.begin(), Data::ExBuildList.end());
    const size_t want = size_t(std::max(AIData ? AIData->exBuildNum() : 1, 1));
    // The cap keeps the loop below finite, since it only ends once enough different ids are held.
    // A list {6001, 6001, 6002} with 5 wanted gives a target of 2. An empty list gives 0, so
    // nothing is drawn from it.
    const size_t target = std::min(want, distinct.size());
    while (ExSkillBuilds.size() < target) {
        const int id = Data::ExBuildList[size_t(engine::Random::Range(0, int(Data::ExBuildList.size())))];
        // An id already held is thrown away and drawn again; ids listed more than once are
        // therefore likelier to come early.
        if (std::find(ExSkillBuilds.begin(), ExSkillBuilds.end(), id) == ExSkillBuilds.end())
            ExSkillBuilds.push_back(id);
    }
}

AIController::AIHard::BuildStep AIController::AIHard::MatchNextStep(int doorLevel, int bedLevel,
                                                                    int towerLevel) const {
    if (!AIData) return BuildStep::Nothing;
    // From level 5 on, each of the three upgrades takes its weight from a second column; the
    // weight of a new tower doesn't depend on a level.
    const float b = bedLevel >= 5 ? AIData->bed5UpPro() : AIData->bedUpPro();
    const float d = doorLevel >= 5 ? AIData->door5UpPro() : AIData->doorUpPro();
    const float t = towerLevel >= 5 ? AIData->tower5UpPro() : AIData->towerUpPro();
    const float n = AIData->towerNewPro();
    // The weights lie end to end on one scale and r picks a place on it. With bed 30, door 30,
    // tower 20 and new tower 20, r runs from 0 to 99 and 45 falls in the door's stretch, 30 to 59.
    // Weights of zero have an empty stretch and can't be picked.
    const int r = engine::Random::Range(0, int(std::nearbyint(b + d + t + n)));
    if (r < b) return BuildStep::UpBed;
    if (r < b + d) return BuildStep::UpDoor;
    if (r < b + d + t) return BuildStep::UpTower;
    if (r < b + d + t + n) return BuildStep::NewTower;
    return BuildStep::Nothing;
}

// ---- Building operations ----

std::vector<BuildingGround*> AIController::GroundsOfType(int type) const {
    // The result keeps the order of BuildingGrounds and holds no null or empty spot, so the
    // upgrade methods read BuildingData from it without a check. The pointers are borrowed from
    // the refs.
    std::vector<BuildingGround*> out;
    for (const auto& g : BuildingGrounds)
        if (g && g->BuildingData && g->BuildingData->type() == type) out.push_back(g.get());
    return out;
}

BuildingGround* AIController::BuildByBaseBuildID(int baseBuildID, bool& isMax, bool& isNoFreeGround) {
    DataManager& dm = DataManager::Instance();
    auto row = dm.GetBaseBuildById(baseBuildID);
    auto data = dm.GetBuildingDataById(baseBuildID);
    isMax = isNoFreeGround = false;
    // A missing row returns null with both flags false, which is how the callers tell it from a
    // full room and raise Error.
    if (!row || !data) {
        engine::LogError("ai", engine::Str("no base building ", baseBuildID));
        return nullptr;
    }
    // A max of 0 means no cap. The count goes by type, not by id, so upgraded buildings still use
    // up the cap: with a max of 2, one tower of level 1 and one of level 3 block a third.
    if (row->max() != 0 && int(GroundsOfType(data->type()).size()) >= row->max()) {
        isMax = true;
        return nullptr;
    }
    std::vector<BuildingGround*> candidates = ShuffledGrounds(BuildingGrounds);
    BuildingGround* pick = nullptr;
    if (row->type() == kTowerType) {
        // Towers go next to the door, where the hunters come in.
        const engine::Vec3 doorAt = Door ? Door->transform()->position() : transform()->position();
        float best = std::numeric_limits<float>::max();
        for (BuildingGround* g : candidates) {
            if (!Free(g)) continue;
            const float d = Distance3(g->transform()->position(), doorAt);
            // The strict comparison keeps the first of equally near spots, and as the candidates
            // are shuffled, chance settles the tie.
            if (d < best) best = d, pick = g;
        }
    } else {
        for (BuildingGround* g : candidates)
            if (Free(g)) {
                pick = g;
                break;
            }
    }
    if (!pick) {
        isNoFreeGround = true;
        return nullptr;
    }
    // InitData takes no argument, so the new row must be on the spot before it is called. The
    // upgrades keep the same order.
    pick->BuildingData = data;
    pick->InitData();
    return pick;
}

BuildingGround* AIController::BuildBySkillBuildID(int skillBuildID, bool& isMax, bool& isNoFreeGround) {
    DataManager& dm = DataManager::Instance();
    auto row = dm.GetSkillBuildById(skillBuildID);
    // Unlike a base build, an unknown id throws at once and leaves the flags untouched.
    if (!row) throw std::runtime_error("Error" + std::to_string(skillBuildID));
    isMax = isNoFreeGround = false;
    // Here the cap counts buildings with this very id, so each skill building has a limit of its
    // own, and 0 again means none.
    if (row->max() != 0) {
        int count = 0;
        for (const auto& g : BuildingGrounds)
            if (g && g->BuildingData && g->BuildingData->id() == skillBuildID) ++count;
        if (count >= row->max()) {
            isMax = true;
            return nullptr;
        }
    }
    std::vector<BuildingGround*> candidates = ShuffledGrounds(BuildingGrounds);
    for (BuildingGround* g : candidates)
        if (Free(g)) {
            g->BuildingData = dm.GetBuildingDataById(skillBuildID);
            g->InitData();
            return g;
        }
    isNoFreeGround = true;
    return nullptr;
}

BuildingGround* AIController::UpgradeLowest(const std::vector<BuildingGround*>& grounds) {
    // Callers must pass at least one building; there is no weakest one in an empty list.
    if (grounds.empty()) Error();
    BuildingGround* low = grounds.front();
    for (BuildingGround* g : grounds)
        if (g->BuildingData->level() < low->BuildingData->level()) low = g;
    // The next level is the row with the following id, so 3001 leads to 3002. The type check below
    // stops the last level of one kind from turning into a building of another.
    auto next = DataManager::Instance().GetBuildingDataById(low->BuildingData->id() + 1);
    // A weakest building already at its top level stays as it is.
    if (!next || next->type() != low->BuildingData->type()) return low;
    low->BuildingData = next;
    low->InitData();
    return low;
}

BuildingGround*
AIController::UpGragdePlantTowerRandom(const std::vector<BuildingGround*>& plantTowerGrounds) {
    return UpgradeLowest(plantTowerGrounds);
}

BuildingGround* AIController::UpGragdePowerRandom(const std::vector<BuildingGround*>& powerGrounds) {
    return UpgradeLowest(powerGrounds);
}

bool AIController::UpgradeSpot(BuildingGround* spot, bool& none) {
    // The flag stays true for a missing spot, an empty one and a top level, and is cleared only
    // after an upgrade. It is thus the opposite of the result, and a mirrored bed or door with
    // nothing left to gain passes quietly.
    none = true;
    if (!spot || !spot->BuildingData) return false;
    auto next = DataManager::Instance().GetBuildingDataById(spot->BuildingData->id() + 1);
    if (!next || next->type() != spot->BuildingData->type()) return false;
    spot->BuildingData = next;
    spot->InitData();
    none = false;
    return true;
}

bool AIController::UpGragdeDoor(bool& noDoor) {
    return UpgradeSpot(Door.get(), noDoor);
}

bool AIController::UpGragdeBed(bool& noBed) {
    const bool up = UpgradeSpot(Bed.get(), noBed);
    // bedLevel is a copy of the level in the bed's row and is refreshed only after a successful
    // upgrade, when Bed is known to exist.
    if (up) bedLevel = Bed->BuildingData->level();
    return up;
}

BuildingGround* AIController::UpgradeTowards(int type, const BuildingData& playerFrom, bool& doNothing) {
    doNothing = false;
    const std::vector<BuildingGround*> own = GroundsOfType(type);
    if (own.empty()) {
        bool isMax = false, isNoFreeGround = false;
        // With no building of this type yet, the rival starts one row below the purchase: when the
        // player bought 3002, it builds 3001. A cap or a full room returns null with doNothing
        // still false, so the mirror methods check for an empty type themselves.
        BuildingGround* built = BuildByBaseBuildID(playerFrom.id() - 1, isMax, isNoFreeGround);
        if (!built && !isMax && !isNoFreeGround) Error();
        return built;
    }
    BuildingGround* pick = nullptr;
    // Picks the highest building still below the player's level. With own levels 1, 2 and 4 and a
    // purchase of level 4, the level 2 building rises to 3. If all have caught up, doNothing is
    // set.
    for (BuildingGround* g : own)
        if (g->BuildingData->level() < playerFrom.level() &&
            (!pick || g->BuildingData->level() > pick->BuildingData->level()))
            pick = g;
    if (!pick) {
        doNothing = true;
        return nullptr;
    }
    bool none = false;
    UpgradeSpot(pick, none);
    return pick;
}

BuildingGround* AIController::UpGragdePlantTower(const BuildingData& playerFrom, bool& doNothing) {
    return UpgradeTowards(kTowerType, playerFrom, doNothing);
}

BuildingGround* AIController::UpGragdePower(const BuildingData& playerFrom, bool& doNothing) {
    return UpgradeTowards(kPowerType, playerFrom, doNothing);
}

// ---- The mirrored purchases ----

void AIController::MirrorUpBed() {
    bool noBed = false;
    if (!UpGragdeBed(noBed) && !noBed) Error();
}
void AIController::MirrorUpDoor() {
    bool noDoor = false;
    if (!UpGragdeDoor(noDoor) && !noDoor) Error();
}
void AIController::MirrorUpTower(const BuildingData& bought) {
    bool doNothing = false;
    if (!UpGragdePlantTower(bought, doNothing) && !doNothing) {
        // No tower and no place for one is a legitimate nothing too (the flags of the build).
        if (GroundsOfType(kTowerType).empty()) return;
        Error();
    }
}
void AIController::MirrorUpPower(const BuildingData& bought) {
    bool doNothing = false;
    if (!UpGragdePower(bought, doNothing) && !doNothing) {
        // Still no power building means that the build was refused by a cap or a full room, as
        // with towers above.
        if (GroundsOfType(kPowerType).empty()) return;
        Error();
    }
}
void AIController::MirrorBaseBuild(int id) {
    bool isMax = false, isNoFreeGround = false;
    if (!BuildByBaseBuildID(id, isMax, isNoFreeGround) && !isMax && !isNoFreeGround) Error();
}
void AIController::MirrorSkillBuild(int id) {
    bool isMax = false, isNoFreeGround = false;
    if (!BuildBySkillBuildID(id, isMax, isNoFreeGround) && !isMax && !isNoFreeGround) Error();
}

void AIController::InstallMirrorOrders() {
    using BuildListRules::RivalOrder;
    // The handler captures nothing and gets the rival with each order, so one installation serves
    // them all. The bed and door orders ignore the building row, since they move up one level
    // whatever was bought.
    RivalOrders::Install([](AIController& rival, RivalOrder order, const BuildingData& bd) {
        switch (order) {
        case RivalOrder::UpGragdeBed:
            return rival.MirrorUpBed();
        case RivalOrder::UpGragdeDoor:
            return rival.MirrorUpDoor();
        case RivalOrder::UpGragdePlantTower:
            return rival.MirrorUpTower(bd);
        case RivalOrder::UpGragdePower:
            return rival.MirrorUpPower(bd);
        case RivalOrder::BuildByBaseBuildID:
            return rival.MirrorBaseBuild(bd.id());
        case RivalOrder::BuildBySkillBuildID:
            return rival.MirrorSkillBuild(bd.id());
        case RivalOrder::None:
            return;
        }
    });
}

// ---- The plans ----

void AIController::AutoTowerOrPower(int pick) {
    bool isMax = false, isNoFreeGround = false;
    BuildingGround* done = nullptr;
    if (pick == 1) {
        const auto powers = GroundsOfType(kPowerType);
        // Seven power buildings still allow an eighth; from eight on the weakest is upgraded.
        done = int(powers.size()) > kPowerBuildLimit ? UpGragdePowerRandom(powers)
                                                     : BuildByBaseBuildID(kFirstPower, isMax, isNoFreeGround);
    } else {
        const auto towers = GroundsOfType(kTowerType);
        auto row = DataManager::Instance().GetBaseBuildById(kFirstTower);
        // Without a row the build branch runs, fails with no flag set and ends in Error below. The
        // upgrade branch returns a building even when it is at its top level.
        done = row && int(towers.size()) >= row->max()
                   ? UpGragdePlantTowerRandom(towers)
                   : BuildByBaseBuildID(kFirstTower, isMax, isNoFreeGround);
    }
    if (!done && !isMax && !isNoFreeGround) Error();
}

void AIController::MultiLevelPlan(float dt) {
    // The wait runs only while something is queued, and only from a value above 0; at 0 the queue
    // stands still until waitTimer is set.
    if (!toDoList.empty() && waitTimer > 0) {
        waitTimer -= dt;
        if (waitTimer <= 0) {
            // A failing action stays at the head with its wait spent: the queue stops there.
            toDoList.front()();
            toDoList.erase(toDoList.begin());
            // The more copies remain, the shorter the longest wait, so the rival catches up
            // faster: 20 seconds with none left, about 10.2 with three (0.8 cubed times 20).
            const float most = std::pow(0.8f, float(toDoList.size())) * 20.f;
            waitTimer = std::max(engine::Random::Range(0.f, most), 0.f);
        }
    }
    if (autoBaseBuildTimer > 0) {
        autoBaseBuildTimer -= dt;
        if (autoBaseBuildTimer <= 0) {
            AutoTowerOrPower(engine::Random::Range(0, 2));
            // Set again only after the build has returned, so an Error leaves the timer spent and
            // these builds stop.
            autoBaseBuildTimer = engine::Random::Range(40.f, 55.f);
        }
    }
}

void AIController::ZombiePlan(float dt) {
    if (autoBaseBuildTimer > 0) {
        autoBaseBuildTimer -= dt;
        if (autoBaseBuildTimer <= 0) {
            // Four equal chances: 0 a tower, 1 a power building, 2 the door, 3 the bed.
            const int pick = engine::Random::Range(0, 4);
            bool none = false;
            if (pick == 2) {
                if (!UpGragdeDoor(none) && !none) Error();
            } else if (pick == 3) {
                if (!UpGragdeBed(none) && !none) Error();
            } else {
                AutoTowerOrPower(pick == 0 ? 0 : 1);
            }
            autoBaseBuildTimer = engine::Random::Range(5.f, 10.f);
        }
    }
    if (autoSkillBuildTimer > 0) {
        autoSkillBuildTimer -= dt;
        if (autoSkillBuildTimer < 0) {
            int id = kRepairBuilding;
            if (hasRepair) {
                // With the default lists, nine ids share 80 percent and three share 20, about 8.9
                // percent for each of the first and 6.7 for each of the others.
                const auto& list = engine::Random::value() < 0.8f ? highRateSkillBuild : lowRateSkillBuild;
                id = list[size_t(engine::Random::Range(0, int(list.size())))];
            }
            bool isMax = false, isNoFreeGround = false;
            const bool built = BuildBySkillBuildID(id, isMax, isNoFreeGround) != nullptr;
            // Set even when a cap or a full room refused the building, so the first id isn't
            // insisted on and the next round draws from the lists.
            hasRepair = true;
            if (!built && !isMax && !isNoFreeGround) Error();
            autoSkillBuildTimer = engine::Random::Range(70.f, 90.f);
        }
    }
}
