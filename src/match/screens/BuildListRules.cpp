// The build list's rules over the tables: tabs, rows, costs, extra rows, size and refusals.
#include "match/screens/BuildListRules.h"

#include "data/Data.h"
#include "data/DataManager.h"
#include "data/tables/TableLists.h"
#include "engine/core/Random.h"

#include <cmath>
#include <stdexcept>

namespace BuildListRules {

// Rounds down, so 0.9 of 25 costs 22. Keeping the product in a float matters: 0.9f is slightly
// below 0.9, and rounding to float brings 0.9f * 10 back to 9 before the floor, where a double
// product would give 8.
int DiscountedCost(float discount, int cost) {
    const float product = discount * float(cost);
    return int(std::floor(product));
}

// Counts how often the mode stands in a comma-separated list: "1,2,2" gives 2 for mode 2 and 0 for
// mode 3. A part that is not a number throws instead of being skipped.
int ModeEntries(std::string_view list, int mode) {
    int n = 0;
    for (std::string_view part : SplitColumn(list, ',')) {
        const std::optional<int> v = ParseDecimal(part);
        if (!v) throw std::runtime_error("Error");
        if (*v == mode) ++n;
    }
    return n;
}

namespace {
// A row is added once per mention of the mode in its list, so a repeated mode gives repeated rows
// and an unlisted one gives none. Table order is kept.
void AddSkillRows(std::vector<BuildingData>& tab, const DataManager& dm, int tagType, int mode) {
    for (const auto& row : dm.SkillBuildings())
        if (row->tagType() == tagType)
            for (int i = ModeEntries(row->mode(), mode); i > 0; --i)
                tab.emplace_back(row);
}
} // namespace

std::vector<BuildingData> Tab1(const DataManager& dm, int mode) {
    std::vector<BuildingData> tab;
    AddSkillRows(tab, dm, 2, mode);
    // Store items join only in mode 2, after the skill rows, and only those of type 1 with a
    // positive stock.
    if (mode == 2) {
        const auto& stock = dm.GameData.nowHasDiamondShopItemNums;
        for (const auto& row : dm.DiamondShopItemDatas()) {
            const auto it = stock.find(row->ID());
            if (row->Type() == 1 && it != stock.end() && it->second > 0) tab.emplace_back(row);
        }
    }
    return tab;
}

TagLists BuildTagLists(const DataManager& dm, int mode) {
    TagLists tabs;
    // The first tab takes the base buildings whatever the mode; the other three filter by it.
    for (const auto& row : dm.Buildings())
        tabs[0].emplace_back(row);
    tabs[1] = Tab1(dm, mode);
    AddSkillRows(tabs[2], dm, 3, mode);
    AddSkillRows(tabs[3], dm, 4, mode);
    return tabs;
}

// The pointers lead into the given tab, so they hold only while that vector lives and is not
// changed.
std::vector<const BuildingData*> RowsOnSpot(const std::vector<BuildingData>& tab, int spotId) {
    std::vector<const BuildingData*> rows;
    for (const BuildingData& bd : tab)
        if (bd.ground() == spotId) rows.push_back(&bd);
    return rows;
}

// Inverts the layout of BuildTagLists: tag types 2, 3 and 4 sit in tabs 1, 2 and 3. An id that is
// no skill building falls to tab 0.
int TabOfBuilding(const DataManager& dm, int buildingId) {
    if (auto row = dm.GetSkillBuildById(buildingId)) return row->tagType() - 1;
    return 0;
}

// Store items cost neither gold nor power here; CheckBuy tests their stock instead.
std::pair<int, int> RowCosts(const BuildingData& bd, float discount) {
    if (IsStoreItem(bd)) return {0, 0};
    return {DiscountedCost(discount, bd.costGold()), DiscountedCost(discount, bd.costPower())};
}

// Adds up the undiscounted costs of up to upLevel consecutive ids from nextId and offers the last
// one found. With upLevel 5 and only three rows present, the target is nextId + 2 and the figure
// is 2, as it counts from 0.
std::optional<UpgradeRow> MultiUpgrade(const DataManager& dm, int nextId, int upLevel, float discount) {
    long long gold = 0, power = 0;
    std::optional<BuildingData> target;
    int figure = 0;
    for (int i = 0; i < upLevel; ++i) {
        std::optional<BuildingData> level = dm.GetBuildingDataById(nextId + i);
        if (!level) {
            // A gap at the first or second id means no offer at all; a later gap just shortens the
            // jump.
            if (i <= 1) return std::nullopt;
            break;
        }
        gold += level->costGold();
        power += level->costPower();
        figure = i;
        target = std::move(level);
    }
    if (!target) return std::nullopt;
    // The discount applies once to the sum, so rounding down happens once: three levels of 25 at
    // 0.5 cost 37, not three times 12.
    return UpgradeRow{figure, std::move(*target), DiscountedCost(discount, int(gold)),
                      DiscountedCost(discount, int(power))};
}

bool OffersVideoRow(int lastType, int videoDoorCount, int videoBedCount) {
    return (lastType == Door && videoDoorCount < Data::VideoDoorMax) ||
           (lastType == Bed && videoBedCount < Data::VideoBedMax);
}

// Gives the videos left, then the maximum. Any type other than Bed gets the door's figures, so
// callers should ask OffersVideoRow first.
std::pair<int, int> VideoRowFigures(int targetType, int videoDoorCount, int videoBedCount) {
    if (targetType == Bed) return {Data::VideoBedMax - videoBedCount, Data::VideoBedMax};
    return {Data::VideoDoorMax - videoDoorCount, Data::VideoDoorMax};
}

// Doors can't be dismantled, and a bed only when it is a store item.
bool OffersDismantle(const BuildingData& data) {
    if (data.type() == Door) return false;
    return !(data.type() == Bed && !IsStoreItem(data));
}

// Half the table price without the discount, rounded down: 25 gives back 12.
std::pair<int, int> DismantleRefund(const BuildingData& data) {
    return {data.costGold() / 2, data.costPower() / 2};
}

std::optional<float> ListHeight(bool builtSpot, int rows) {
    static constexpr std::array<float, 5> built{465, 675, 875, 1075, 1275};
    static constexpr std::array<float, 5> empty{530, 740, 930, 1130, 1170};
    if (rows <= 0) return std::nullopt;
    // Five rows or more share the last height, so the index stays within 0 to 4.
    const size_t i = size_t(std::min(rows, 5) - 1);
    return builtSpot ? built[i] : empty[i];
}

// The first failing test decides the message, so the order matters: a dead door outranks a missing
// prerequisite, and missing gold is told before missing power. Having exactly the cost is enough.
BuyOutcome CheckBuy(const BuyState& s) {
    if (s.lastRowIsDoor && !s.doorAlive) return BuyOutcome::DoorDead;
    if (s.atLimit && s.emptySpot && s.mode == 2) return BuyOutcome::AtLimit;
    if (!s.storeItem && !s.prerequisiteMet) return BuyOutcome::NeedBuild;
    if (s.tutorialPending && s.guided) return BuyOutcome::Guided;
    // Store items end here, before the gold and power tests, so only their stock counts.
    if (s.storeItem) return s.storeStock != 0 ? BuyOutcome::Bought : BuyOutcome::NoStock;
    if (s.gold < s.costGold) return BuyOutcome::NoMoney;
    if (s.power < s.costPower) return BuyOutcome::NoPower;
    return BuyOutcome::Bought;
}

std::string_view TipOf(BuyOutcome outcome, bool emptySpot) {
    switch (outcome) {
    case BuyOutcome::DoorDead:
        return "TipDoorHasDead";
    case BuyOutcome::AtLimit:
        return "TipBuildingNumMax";
    case BuyOutcome::NeedBuild:
        return "TipNeedBuild";
    case BuyOutcome::Guided:
        return "";
    case BuyOutcome::NoStock:
        return kNoStockText;
    case BuyOutcome::NoMoney:
        return "TipNoMoney";
    case BuyOutcome::NoPower:
        return "TipNoPower";
    case BuyOutcome::Bought:
        return emptySpot ? "TipBuildSuccess" : "TipUpgradeSuccess";
    }
    return "";
}

// On a built spot the building's type picks the upgrade order. On an empty one the table holding
// the id decides, with base buildings looked up before skill buildings; store items give no order.
RivalOrder RivalOrderFor(const DataManager& dm, const BuildingData& bd, bool builtSpot) {
    if (builtSpot) {
        switch (bd.type()) {
        case Bed:
            return RivalOrder::UpGragdeBed;
        case Door:
            return RivalOrder::UpGragdeDoor;
        case Tower:
            return RivalOrder::UpGragdePlantTower;
        case PowerBuilding:
            return RivalOrder::UpGragdePower;
        default:
            return RivalOrder::None;
        }
    }
    if (IsStoreItem(bd)) return RivalOrder::None;
    if (dm.GetBaseBuildById(bd.id())) return RivalOrder::BuildByBaseBuildID;
    if (dm.GetSkillBuildById(bd.id())) return RivalOrder::BuildBySkillBuildID;
    return RivalOrder::None;
}

// Each call draws anew, giving true about nine times in ten, so a caller should keep the result
// for one decision.
bool RivalCopies() {
    return engine::Random::Range(0.f, 1.f) <= 0.9f;
}

} // namespace BuildListRules
