// The rules of the in-match build list that need no scene: which rows each tab offers, what a row costs
// after the farmer's discount, the extra rows (tower upgrade by several levels, door or bed upgrade by
// video, dismantle), the window's size, and the order in which a purchase is refused. The popup
// (BuildingListPopup) applies them to its row objects; tests apply them to small tables.
#pragma once

#include "data/BuildingData.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

class DataManager;

namespace BuildListRules {

/// Building types of the sheets.
enum BuildType { Bed = 1, Door = 2, Tower = 3, PowerBuilding = 4, SkillBuilding = 6 };

/// floor(discount x cost), the product taken in single precision: a discount of 0.9 makes 15 cost 13
/// and 10 cost 9.
int DiscountedCost(float discount, int cost);

/// How many entries of a "," list of game modes equal `mode`. An entry that is not a whole number
/// throws std::runtime_error("Error").
int ModeEntries(std::string_view list, int mode);

using TagLists = std::array<std::vector<BuildingData>, 4>;
/// The candidate rows of the four tabs: 0 every base building in sheet order; 1 the skill buildings of
/// tab type 2 offered in `mode` (once per matching mode entry), then in the multi-level match (2) the
/// store items of type 1 in stock; 2 and 3 the skill buildings of tab types 3 and 4.
TagLists BuildTagLists(const DataManager& dm, int mode);
/// Tab 1 alone, as it is rebuilt on every opening (the stock of store items changes).
std::vector<BuildingData> Tab1(const DataManager& dm, int mode);
/// The rows of a tab that show on a spot holding building `spotId` (0: empty): those whose `ground`
/// equals it, in list order.
std::vector<const BuildingData*> RowsOnSpot(const std::vector<BuildingData>& tab, int spotId);
/// The tab a built spot opens on: its skill building's tab type - 1, else 0.
int TabOfBuilding(const DataManager& dm, int buildingId);
/// A store item carries only its store row.
inline bool IsStoreItem(const BuildingData& bd) {
    return bd.DiamondShopData() != nullptr;
}
/// The row's costs after the discount; a store item costs nothing.
std::pair<int, int> RowCosts(const BuildingData& bd, float discount);

/// A tower upgrade by several levels at once, from `nextId` (the tower's next level).
struct UpgradeRow {
    int levelFigure; // shown as "Upgrade Lv.<figure>"
    BuildingData target;
    int costGold, costPower;
};
/// Sums the costs of up to `upLevel` levels from `nextId`, stopping at the last level that exists.
/// None when only one level is left (the ordinary row offers it) or none is.
std::optional<UpgradeRow> MultiUpgrade(const DataManager& dm, int nextId, int upLevel, float discount);
/// The upgrade-by-several sizes offered for a tower in single player and warriors mode.
inline constexpr std::array<int, 3> kUpgradeSizes{3, 5, 10};

/// Whether the video row is offered: the last matching row is a door with door videos left, or a bed
/// with bed videos left.
bool OffersVideoRow(int lastType, int videoDoorCount, int videoBedCount);
/// The videos left and the limit the video row shows for a target of `targetType`.
std::pair<int, int> VideoRowFigures(int targetType, int videoDoorCount, int videoBedCount);

/// Whether a spot holding `data` gets a dismantle row: anything but a door or a bed (a bed made from a
/// store item may go).
bool OffersDismantle(const BuildingData& data);
/// Half the sheet costs of the current level, truncated, without discount.
std::pair<int, int> DismantleRefund(const BuildingData& data);

/// The window's background height for `rows` rows (none for 0 or fewer); an empty spot leaves room for
/// the tab bar but stops at 1170 from five rows on.
std::optional<float> ListHeight(bool builtSpot, int rows);
/// The scroll area's top offset: below the tab bar on an empty spot.
inline float ScrollTop(bool builtSpot) {
    return builtSpot ? -200.f : -260.f;
}

/// What a press on an ordinary row finds, in the order the checks run.
struct BuyState {
    bool lastRowIsDoor = false; // the opening's last matching row was a door
    bool doorAlive = true;      // the farmer has a door spot that is not destroyed
    bool atLimit = false;       // the row has a limit and the room has reached it
    bool emptySpot = true;
    int mode = 0;
    bool storeItem = false;
    bool prerequisiteMet = true;
    bool tutorialPending = false; // the record's tutorial flag is 1
    bool guided = false;          // the button carries the guide flag
    int storeStock = 0;
    int gold = 0, power = 0;
    int costGold = 0, costPower = 0;
};
enum class BuyOutcome { DoorDead, AtLimit, NeedBuild, Guided, NoStock, NoMoney, NoPower, Bought };
BuyOutcome CheckBuy(const BuyState& s);
/// The tip key of a refusal or of a purchase made on an empty (build) or built (upgrade) spot; "" for a
/// guided build, which shows none. A store item without stock answers with its own untranslated text.
std::string_view TipOf(BuyOutcome outcome, bool emptySpot);
inline constexpr std::string_view kNoStockText = "没有啦";

/// The order a rival queues to copy the player's purchase.
enum class RivalOrder {
    None,
    UpGragdeBed,
    UpGragdeDoor,
    UpGragdePlantTower,
    UpGragdePower,
    BuildByBaseBuildID,
    BuildBySkillBuildID
};
RivalOrder RivalOrderFor(const DataManager& dm, const BuildingData& bd, bool builtSpot);
/// One rival's draw: it copies unless a number drawn from 0 to 1 (both ends included) is above 0.9.
bool RivalCopies();

} // namespace BuildListRules
