// Lookups and rules over the tables: rows by id, building levels, build prerequisites, stock, skin and
// talent ownership, the rivals' skill buildings and menu unlocks. Linear scans in sheet order, as the
// tables are small and nothing caches.
#include "data/DataManager.h"

#include "data/tables/TableLists.h"
#include "data/tables/TableLookup.h"
#include "engine/core/Log.h"
#include "engine/core/Messenger.h"

#include <algorithm>

namespace {
constexpr std::string_view kTag = "data";
} // namespace

// An id without a row gives an empty pointer, which callers such as GetBuildingDataById and
// MatchTalentLock test before use. The getters below work the same way on their own sheets.
std::shared_ptr<const Skin> DataManager::GetSkinById(int id) const {
    return FindFirst(_Skins, &Skin::id, id);
}
std::shared_ptr<const ::BaseBuild> DataManager::GetBaseBuildById(int id) const {
    return FindFirst(_Buildings, &::BaseBuild::id, id);
}
std::shared_ptr<const ::SkillBuild> DataManager::GetSkillBuildById(int id) const {
    return FindFirst(_SkillBuildings, &::SkillBuild::id, id);
}
std::shared_ptr<const RoleSkill> DataManager::GetRoleSkillById(int id) const {
    return FindFirst(_RoleSkills, &RoleSkill::id, id);
}
std::shared_ptr<const ::Levels> DataManager::GetLevelsById(int id) const {
    return FindFirst(_Levels, &::Levels::id, id);
}
std::shared_ptr<const MainLineTasks> DataManager::GetMainLineTasksById(int id) const {
    return FindFirst(_MainTasks, &MainLineTasks::id, id);
}
std::shared_ptr<const Talent> DataManager::GetTalentById(int id) const {
    return FindFirst(_Talents, &Talent::id, id);
}
std::shared_ptr<const Shop> DataManager::GetShopById(int id) const {
    return FindFirst(_Shops, &Shop::id, id);
}
// Searches the skins by num_id, a separate column from the id that GetSkinById uses and that keys
// SkinData.
std::shared_ptr<const Skin> DataManager::GetSkinDataByNumId(int numId) const {
    return FindFirst(_Skins, &Skin::num_id, numId);
}

// Tries the buildings, then the skill buildings, then the diamond shop items, and gives no value
// only when all three lack the id.
std::optional<BuildingData> DataManager::GetBuildingDataById(int id) const {
    // An id in two sheets resolves to the earlier sheet.
    if (auto row = GetBaseBuildById(id)) return BuildingData(row);
    if (auto row = GetSkillBuildById(id)) return BuildingData(row);
    if (auto row = FindFirst(_DiamondShopItemDatas, &DiamondShop::ID, id)) return BuildingData(row);
    return std::nullopt;
}

// Combines the row for id with what already stands in the room. An unknown id returns early with
// BuildingData empty, so callers check that before reading the row. The method only answers; it
// neither builds nor charges anything.
DataManager::MatchBuildResponse DataManager::MatchBuildingUpgrade(const BuildingRoom& room, int id) const {
    // 1.
    MatchBuildResponse response;
    response.BuildingData = GetBuildingDataById(id);
    if (!response.BuildingData) {
        engine::LogError(kTag, engine::Str("no building ", id, " in the tables: it cannot be built"));
        return response;
    }
    const int need = response.BuildingData->need();
    // A null pointer, meaning nothing stands there, never satisfies the need. With need 1003, a
    // standing 1003 or 1005 passes and 1002 does not.
    auto reaches = [need](const BuildingData* standing) { return standing && standing->id() >= need; };

    // 2. Building ids grow with the level, so an id at or above `need` is that level or a higher one.
    switch (const int needType = response.BuildingData->needType()) {
    case 0:
        response.CanUpgrade = true;
        break;
    case 1:
        response.CanUpgrade = reaches(room.BedBuilding());
        break;
    case 2:
        // In mode 4 the door requirement is waived. This has to come before the HasDoor test,
        // whose break would otherwise leave a room without a door refused.
        if (_GameMode == 4) response.CanUpgrade = true;
        if (!room.HasDoor()) break;
        if (reaches(room.DoorBuilding())) response.CanUpgrade = true;
        break;
    default:
        // Any other needType is itself a building type. The id test alone would accept a high id
        // of an unrelated type, so the same floor building must pass both tests.
        for (const BuildingData* floor : room.FloorBuildings())
            if (reaches(floor) && floor->type() == needType) response.CanUpgrade = true;
        break;
    }
    // 3.
    return response;
}

// A caller that already holds the row passes it as data and saves the lookup; with null the row is
// found by id. Types other than 6 always report 1, whatever ShopData holds.
int DataManager::MatchShopDataNum(int id, const BuildingData* data) const {
    std::optional<BuildingData> looked;
    if (!data) {
        looked = GetBuildingDataById(id);
        if (!looked) {
            engine::LogError(kTag, engine::Str("no building ", id, " in the tables: none in stock"));
            return 0;
        }
        // Points into the local looked, which is declared outside the block so that it lives until
        // the method returns.
        data = &*looked;
    }
    // Only skill buildings are counted stock.
    if (data->type() != 6) return 1;
    // Uses find because the method is const and must not add entries. A missing entry counts as 0,
    // though LoadData gives each skill building in the table a first entry of 1.
    auto it = GameData.ShopData.find(id);
    return it == GameData.ShopData.end() ? 0 : it->second;
}

// A missing id starts from 0, so buying 3 of it leaves 3. A negative num lowers the stock.
void DataManager::ShopBuy(int id, int num) {
    GameData.ShopData[id] += num;
}

void DataManager::SkinBuy(int id) {
    auto [it, fresh] = GameData.SkinData.try_emplace(id, 1);
    // try_emplace leaves an existing entry alone, so a skin recorded as 0 becomes owned only
    // through this assignment.
    it->second = 1;
    if (fresh) engine::Messenger::Broadcast("MainCherWndRefreshUI");
}

// Having an entry is not enough, since LoadData also adds unowned skins with the value 0.
bool DataManager::MatchSkinHas(int id) const {
    auto it = GameData.SkinData.find(id);
    return it != GameData.SkinData.end() && it->second == 1;
}

// A skin without a list, or with one too short for skillNo, counts as not having the skill. The
// bounds are tested before the element is read, so the order of the conditions matters.
bool DataManager::MatchSkinSkillHas(int skinId, int skillNo) const {
    auto it = GameData.SkinSkillData.find(skinId);
    return it != GameData.SkinSkillData.end() && skillNo >= 0 &&
           it->second.size() > static_cast<size_t>(skillNo) && it->second[static_cast<size_t>(skillNo)] == 1;
}

// A skin seen for the first time gets four zero flags, so skillNo 1 gives {0, 1, 0, 0}. A larger
// number grows the list and keeps the earlier flags: skillNo 5 extends four flags to six.
void DataManager::UnlockSkinSkill(int skinId, int skillNo) {
    // Leaving before try_emplace means a negative number adds no entry for the skin.
    if (skillNo < 0) return;
    // 1.
    std::vector<int>& slots =
        GameData.SkinSkillData.try_emplace(skinId, std::vector<int>(4, 0)).first->second;
    // 2-3.
    if (slots.size() < static_cast<size_t>(skillNo) + 1) slots.resize(static_cast<size_t>(skillNo) + 1, 0);
    slots[static_cast<size_t>(skillNo)] = 1;
}

// Despite the name, true means the talent is open. The stage's level may be at most one above
// MultiLevelProgress: with progress 2, level 3 passes and level 4 does not. After that, a need of
// -1 asks for nothing more, and any other need must already be among the owned talents.
bool DataManager::MatchTalentLock(const Talent& data) const {
    // 1.
    auto stage = GetLevelsById(data.level());
    if (!stage) {
        engine::LogError(kTag, engine::Str("talent ", data.id(), " names stage ", data.level(),
                                           ", which the stages sheet lacks: locked"));
        return false;
    }
    // 2. The talent's stage has not been reached yet.
    if (GameData.MultiLevelProgress + 1 < stage->level()) return false;
    // 3.
    if (data.need() == -1) return true;
    return std::find(GameData.Talent.begin(), GameData.Talent.end(), data.need()) != GameData.Talent.end();
}

// The open check comes first, so a locked talent is refused before its price is read. A balance
// equal to the price is enough. No coins are taken and no talent is added here.
bool DataManager::MatchTalentCanBuy(const Talent& data) const {
    if (!MatchTalentLock(data)) return false;
    const std::optional<int> price = data.Price();
    if (!price) {
        engine::LogError(kTag, engine::Str("talent ", data.id(), " has the price \"", data.lockTimes(),
                                           "\", which is not a whole number: not for sale"));
        return false;
    }
    return GameData.Coin >= *price;
}

// Rows are sorted into three buckets and then joined, so the result runs tab 2, 3, 4, with sheet
// order kept inside each tab.
RowList<SkillBuild> DataManager::MatchAISkillBuildList() const {
    // 1-2. By tab; the sheet's mode lists hold GameMode + 1 for the rivals, and a row listed twice for
    // the mode comes twice.
    RowList<::SkillBuild> byTag[3];
    for (const auto& row : _SkillBuildings) {
        const int tag = row->tagType();
        // Keeps tag - 2 within 0 to 2, the indexes of byTag.
        if (tag < 2 || tag > 4) continue;
        // With _GameMode 1, a mode column of "2,3" matches on its first part, as 2 - 1 is 1, and
        // not on its second. Parts that are not numbers are skipped.
        for (std::string_view part : SplitColumn(row->mode(), ','))
            if (auto m = ParseDecimal(part); m && *m - 1 == _GameMode) byTag[tag - 2].push_back(row);
    }
    // 3.
    RowList<::SkillBuild> list;
    for (auto& tagList : byTag)
        list.insert(list.end(), tagList.begin(), tagList.end());
    return list;
}

// Sets flag no to 1, growing the list when it is too short and ignoring negative numbers. With the
// fresh six entries, no = 8 pads to eight and appends a 1, giving nine entries with index 8 open
// and 6 and 7 still 0.
void DataManager::UnlockMenu(int no) {
    std::vector<int>& menus = GameData.MenuLockList;
    if (no < 0) return;
    // 1.
    if (static_cast<size_t>(no) < menus.size()) {
        menus[static_cast<size_t>(no)] = 1;
        return;
    }
    // 2.
    menus.resize(static_cast<size_t>(no), 0);
    // The list now holds exactly no entries, so the appended 1 lands at index no.
    menus.push_back(1);
}
