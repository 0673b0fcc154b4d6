// Building and reading the skin and role-skill indexes.
#include "data/SkinDataSvc.h"

#include "data/DataManager.h"
#include "data/tables/TableLists.h"
#include "engine/core/Log.h"

// Turns DataManager's skin and role-skill lists into two maps that the getters then search, so the
// lists must be loaded before this runs and lookups made earlier find nothing. The maps hold
// shared pointers to the rows, not copies, and neither half of the build reads the other's map.
void SkinDataSvc::Init() {
    InitSkinData();
    InitSkillData();
}

void SkinDataSvc::InitSkinData() {
    // Without this, a second build would find its own earlier rows and log each skin as a repeat.
    skinDic.clear();
    for (const auto& row : DataManager::Instance().Skins()) {
        // 1.
        if (row->cherType() == 0 || row->cherIndex() == 0) continue;
        // 2.
        if (!skinDic[row->cherType()].Add(row->cherIndex(), row))
            engine::LogError("data",
                             engine::Str("skin ", row->id(), ": type ", row->cherType(),
                                         " already has a skin at index ", row->cherIndex(), "; left out"));
    }
}

void SkinDataSvc::InitSkillData() {
    // try_emplace below keeps an existing entry, so stale rows would survive a rebuild.
    skillDic.clear();
    for (const auto& row : DataManager::Instance().RoleSkills())
        skillDic.try_emplace(row->id(), row);
}

std::optional<RowList<Skin>> SkinDataSvc::GetSkinListDataByType(int type) const {
    auto it = skinDic.find(type);
    if (it == skinDic.end()) return std::nullopt;
    return it->second.Rows();
}

std::shared_ptr<const Skin> SkinDataSvc::GetSkinDataByType_Index(int type, int index) const {
    auto it = skinDic.find(type);
    return it == skinDic.end() ? nullptr : it->second.Find(index);
}

std::shared_ptr<const RoleSkill> SkinDataSvc::GetSkillDataById(int id) const {
    auto it = skillDic.find(id);
    return it == skillDic.end() ? nullptr : it->second;
}

std::vector<std::string> SkinDataSvc::GetSkillsBySkin(const Skin& data) const {
    std::vector<std::string> parts;
    // Copies each view into its own string: "3,7" gives "3" and "7".
    for (std::string_view part : SplitColumn(data.skills(), ','))
        parts.emplace_back(part);
    return parts;
}
