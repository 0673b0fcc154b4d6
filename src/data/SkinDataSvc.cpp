// Building and reading the skin and role-skill indexes.
#include "data/SkinDataSvc.h"

#include "data/DataManager.h"
#include "data/tables/TableLists.h"
#include "engine/core/Log.h"

#include <algorithm>

void SkinDataSvc::Init() {
    InitSkinData();
    InitSkillData();
}

void SkinDataSvc::InitSkinData() {
    skinDic.clear();
    for (const auto& row : DataManager::Instance().Skins()) {
        // 1.
        if (row->cherType() == 0 || row->cherIndex() == 0) continue;
        // 2.
        TypeSkins& skins = skinDic[row->cherType()];
        const bool taken = std::any_of(skins.begin(), skins.end(),
                                       [&](const auto& entry) { return entry.first == row->cherIndex(); });
        if (taken) {
            engine::LogError("data",
                             engine::Str("skin ", row->id(), ": type ", row->cherType(),
                                         " already has a skin at index ", row->cherIndex(), "; left out"));
            continue;
        }
        skins.emplace_back(row->cherIndex(), row);
    }
}

void SkinDataSvc::InitSkillData() {
    skillDic.clear();
    for (const auto& row : DataManager::Instance().RoleSkills())
        skillDic.try_emplace(row->id(), row);
}

std::optional<RowList<Skin>> SkinDataSvc::GetSkinListDataByType(int type) const {
    auto it = skinDic.find(type);
    if (it == skinDic.end()) return std::nullopt;
    RowList<Skin> rows;
    for (const auto& entry : it->second)
        rows.push_back(entry.second);
    return rows;
}

std::shared_ptr<const Skin> SkinDataSvc::GetSkinDataByType_Index(int type, int index) const {
    auto it = skinDic.find(type);
    if (it == skinDic.end()) return nullptr;
    for (const auto& entry : it->second)
        if (entry.first == index) return entry.second;
    return nullptr;
}

std::shared_ptr<const RoleSkill> SkinDataSvc::GetSkillDataById(int id) const {
    auto it = skillDic.find(id);
    return it == skillDic.end() ? nullptr : it->second;
}

std::vector<std::string> SkinDataSvc::GetSkillsBySkin(const Skin& data) const {
    std::vector<std::string> parts;
    for (std::string_view part : SplitColumn(data.skills(), ','))
        parts.emplace_back(part);
    return parts;
}
