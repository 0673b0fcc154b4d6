// Names, descriptions and counts of the build list's rows.
#include "match/screens/BuildListText.h"

#include "data/ToolsLanguageText.h"
#include "engine/world/i18n/Localization.h"
#include "match/BuildingGround.h"
#include "match/Room.h"
#include "match/screens/BuildListRules.h"

namespace BuildListText {
namespace {
std::string Text(const BuildingData& bd, std::string_view key) {
    const std::string& code = engine::Localization::CurrentLanguageCode();
    if (bd.BaseBuild()) return Tools::GetLanguageText(code, *bd.BaseBuild(), key);
    if (bd.skillBuild()) return Tools::GetLanguageText(code, *bd.skillBuild(), key);
    return "";
}
} // namespace

std::string Name(const BuildingData& bd) {
    return Text(bd, "name");
}

std::string Detail(const BuildingData& bd) {
    return Text(bd, "detail");
}

int BuildingCount(const BuildingData& bd, const BuildingGround* ground) {
    const Room* room = ground ? ground->room.get() : nullptr;
    if (!room) return 0;
    if (bd.type() == BuildListRules::SkillBuilding) {
        const auto it = room->SkillBuilds.find(bd.id());
        return it != room->SkillBuilds.end() ? it->second : 0;
    }
    int n = 0;
    for (const auto& spot : room->FloorGrounds)
        if (spot && spot->BuildingData && spot->BuildingData->type() == bd.type()) ++n;
    return n;
}

int BuildingMax(const BuildingData& bd) {
    return bd.max();
}

} // namespace BuildListText
