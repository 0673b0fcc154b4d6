// The skins indexed by character type and index within the type, and the role skills by id, built once
// at start-up from DataManager's lists for the skin screens.
#pragma once

#include "data/IndexedRows.h"
#include "data/tables/RoleSkill.h"
#include "data/tables/Skin.h"
#include "data/tables/TableRow.h"
#include "framework/Singleton.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class SkinDataSvc : public Singleton<SkinDataSvc> {
public:
    /// Character type to its skins by index within the type, in sheet order.
    std::map<int, IndexedRows<Skin>> skinDic;
    std::map<int, std::shared_ptr<const RoleSkill>> skillDic;

    /// InitSkinData(), then InitSkillData().
    void Init();
    /// Indexes every skin with a character type and an index (a 0 in either leaves the row out),
    /// replacing an earlier index; a repeated (type, index) pair is logged and the first row kept.
    void InitSkinData();
    /// Indexes every role skill by id, replacing an earlier index; the first row with an id wins.
    void InitSkillData();

    /// The type's skins in sheet order; nullopt for a type without skins.
    std::optional<RowList<Skin>> GetSkinListDataByType(int type) const;
    std::shared_ptr<const Skin> GetSkinDataByType_Index(int type, int index) const;
    std::shared_ptr<const RoleSkill> GetSkillDataById(int id) const;
    /// The skin's `skills` text split at ",", each part as it stands (an empty text gives one empty part).
    std::vector<std::string> GetSkillsBySkin(const Skin& data) const;
};
