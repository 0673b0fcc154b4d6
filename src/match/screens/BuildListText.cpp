// Names, descriptions and counts of the build list's rows.
#include "match/screens/BuildListText.h"

#include "data/ToolsLanguageText.h"
#include "engine/world/i18n/Localization.h"
#include "match/BuildingGround.h"
#include "match/GameManager.h"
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
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->GetBuildingCount(bd, ground) : 0;
}

int BuildingMax(const BuildingData& bd) {
    // The match's limit: the farmer's "one more per room" talents raise the sheet's.
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->GetBuildingMax(bd) : bd.max();
}

} // namespace BuildListText
