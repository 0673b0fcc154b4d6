// Granting a reward item and finding its icon.
#include "data/ItemData.h"

#include "data/DataManager.h"
#include "engine/core/Log.h"

#include <algorithm>

// Gives a reward to the player and finds the picture that stands for it, both by a switch on the
// kind number. Granting changes DataManager's record, partly through its methods and partly by
// direct writes, and ends with one save. The icon path is fixed for coins and vouchers and comes
// from a table row for skins, buildings and talents. Skin and building lookups are remembered in
// mutable members, so these const reads can still change the object.
ItemData::ItemData(int id, int itemId, int num) : _id(id), _itemId(itemId), _num(num) {}

void ItemData::AddItemToPlayer() const {
    DataManager& dm = DataManager::Instance();
    // A reference, not a copy: the direct writes below must land in the live record that is saved
    // at the end.
    GameDataStruct& record = dm.GameData;
    switch (_id) {
    case Coins:
        dm.AddCoin(_num);
        break;
    case SkinUnlock:
        dm.SkinBuy(_itemId);
        break;
    case SkillBuildStock:
        dm.ShopBuy(_itemId, _num);
        break;
    case VideoVouchers:
        dm.AddVideoCash(_num);
        break;
    case TalentUnlock:
        // A talent is owned or not: a second grant of the same one must not list it twice.
        if (std::find(record.Talent.begin(), record.Talent.end(), _itemId) == record.Talent.end())
            record.Talent.push_back(_itemId);
        break;
    case RemoveAds:
        dm.SetNoAds(1);
        break;
    case TowerUpgradeMax:
        record.UpgradeMax = 1;
        break;
    case DoubleSpeed:
        record.TimeSpeed = 1;
        break;
    case AllTalents:
        record.startWithFullTalentAllTime = true;
        break;
    default:
        break; // Nothing, or a kind this build does not know
    }
    // Runs after the switch so that the kinds which write the record directly are persisted as
    // well.
    dm.SaveData();
}

std::string ItemData::iconUrl() const {
    DataManager& dm = DataManager::Instance();
    switch (_id) {
    case Coins:
        return "Assets/RiDoro/Images/Common/gems_2.png";
    case SkinUnlock:
        if (auto skin = SkinData()) return "Skin/" + skin->avatarPath();
        break;
    case SkillBuildStock:
        // While this is empty, another icon read looks the building up again; once filled, the
        // item keeps its own BuildingData value.
        if (!skillBuildData) skillBuildData = dm.GetBuildingDataById(_itemId);
        if (skillBuildData)
            return "TileImage/" +
                   (skillBuildData->type() == 3 ? skillBuildData->pathEX() : skillBuildData->path());
        break;
    case VideoVouchers:
        return "Assets/RiDoro/Images/Common/icon_videoCash.png";
    case TalentUnlock:
        if (auto talent = TalentData()) return "Assets/RiDoro/Images/TalentIcon/" + talent->path() + ".png";
        break;
    default:
        return "";
    }
    // Reached when a skin, building or talent lookup found nothing; kinds without an icon have
    // already returned without a log entry.
    engine::LogError("data", engine::Str("reward item of kind ", _id, " names ", _itemId,
                                         ", which no table row has: no icon"));
    return "";
}

std::shared_ptr<const Skin> ItemData::SkinData() const {
    // A miss is not remembered: the pointer stays null and the next call searches again.
    if (!skinData) skinData = DataManager::Instance().GetSkinById(_itemId);
    return skinData;
}

std::shared_ptr<const Talent> ItemData::TalentData() const {
    return DataManager::Instance().GetTalentById(_itemId);
}

const engine::FieldTable<ItemData>& ItemData::Fields() {
    static const auto table = engine::FieldTable<ItemData>()
                                  .Add("id", &ItemData::_id)
                                  .Add("itemId", &ItemData::_itemId)
                                  .Add("num", &ItemData::_num);
    return table;
}
