// Localised text columns: a text the player reads is held in ten columns, the plain key (simplified
// Chinese) and the key followed by a language suffix. This picks the column for a language code.
#pragma once

#include "engine/core/FieldTable.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The ten suffixes in the sheets' column order: "" (zh), "_e", "_j", "_k", "_es", "_fr", "_ge", "_pt",
/// "_tc", "_ru".
const std::array<std::string_view, 10>& LanguageSuffixes();

/// The suffix for a language code: none for "zh", "_e" for "en", "_k" "ko", "_j" "ja", "_es" "es",
/// "_fr" "fr", "_ge" "de", "_pt" "pt", "_ru" "ru", "_tc" "zh-TW"; "_e" for any other code.
std::string_view LanguageSuffix(std::string_view languageCode);

/// The column that holds `key` in that language: key + suffix.
std::string LanguageColumn(std::string_view key, std::string_view languageCode);

/// The row's text of `key` in that language; nullopt when the row type has no such text column.
template <class Row>
std::optional<std::string> LanguageText(const Row& row, std::string_view key, std::string_view languageCode) {
    return Row::Fields().template Get<std::string>(row, LanguageColumn(key, languageCode));
}

/// The keys of the row type's localised families: every text column whose nine suffixed variants exist
/// too, in column order ("name", "detail" ...).
template <class Row> std::vector<std::string> LocalisedFamilies() {
    std::vector<std::string> keys;
    const auto& table = Row::Fields();
    for (const auto& f : table.Fields()) {
        if (f.type != typeid(std::string)) continue;
        bool all = true;
        for (std::string_view suffix : LanguageSuffixes()) {
            const auto* variant = table.Find(f.name + std::string(suffix));
            all = all && variant && variant->type == typeid(std::string);
        }
        if (all) keys.push_back(f.name);
    }
    return keys;
}
