// A building level's translated text column ("name", "detail") in the current language, read from the
// sheet row it was made from; "" when that row has no such column.
#pragma once

#include "data/BuildingData.h"
#include "data/tables/TableLanguage.h"
#include "engine/world/i18n/Localization.h"

#include <string>
#include <string_view>

template <class Row> std::string CurrentLanguageText(const Row& row, std::string_view key) {
    return LanguageText(row, key, engine::Localization::CurrentLanguageCode()).value_or("");
}

inline std::string BuildingText(const BuildingData& b, std::string_view key) {
    if (b.BaseBuild()) return CurrentLanguageText(*b.BaseBuild(), key);
    if (b.skillBuild()) return CurrentLanguageText(*b.skillBuild(), key);
    if (b.DiamondShopData()) return CurrentLanguageText(*b.DiamondShopData(), key);
    return "";
}
