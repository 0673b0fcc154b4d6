// One reward of a pack or offer: a kind, an item id and a number. Granting goes through DataManager and
// saves the record; the icon is resolved from the tables on first read.
#pragma once

#include "data/BuildingData.h"
#include "data/tables/Skin.h"
#include "data/tables/Talent.h"
#include "engine/core/FieldTable.h"

#include <memory>
#include <optional>
#include <string>

class ItemData {
public:
    /// Reward kinds, the record's `id`.
    enum Kind {
        Coins = 1,           // `num` coins
        SkinUnlock = 2,      // the skin `itemId`
        SkillBuildStock = 3, // `num` of the skill building `itemId`
        VideoVouchers = 4,   // `num` video vouchers
        TalentUnlock = 5,    // the talent `itemId`
        Nothing = 6,
        RemoveAds = 7,
        TowerUpgradeMax = 8, // one-click maximum tower upgrade
        DoubleSpeed = 9,     // double match speed
        AllTalents = 10,     // every talent in every match
    };

    ItemData() = default;
    ItemData(int id, int itemId, int num);

    int id() const { return _id; }
    int itemId() const { return _itemId; }
    int num() const { return _num; }

    /// Grants the item by its kind, then saves the record, whatever the kind (an unknown kind grants
    /// nothing and still saves). A talent the record already holds is not added twice.
    void AddItemToPlayer() const;

    /// The asset path of the item's icon; empty for kinds without one. A kind-3 item keeps the building it
    /// resolved (see SkillBuildData), a kind-2 item its skin row.
    std::string iconUrl() const;
    /// The skin row of `itemId`, looked up on first read and kept; nullptr when no row has that id.
    std::shared_ptr<const Skin> SkinData() const;
    /// The talent row of `itemId`, looked up on every read; nullptr when none.
    std::shared_ptr<const Talent> TalentData() const;
    /// The building of a kind-3 item once iconUrl() has resolved it; nullopt before.
    const std::optional<BuildingData>& SkillBuildData() const { return skillBuildData; }

    bool operator==(const ItemData& o) const {
        return _id == o._id && _itemId == o._itemId && _num == o._num;
    }
    static const engine::FieldTable<ItemData>& Fields();

private:
    int _id = 0;
    int _itemId = 0;
    int _num = 0;
    mutable std::optional<BuildingData> skillBuildData;
    mutable std::shared_ptr<const Skin> skinData;
};
