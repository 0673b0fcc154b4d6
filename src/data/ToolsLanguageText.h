// The toolbox's read of a sheet row's translated text: the column of a text key for a language code.
#pragma once

#include "data/tables/TableLanguage.h"
#include "engine/core/Log.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace Tools {

/// The row's text of `key` in the language of `code` (the "_e" column for a code the sheets have no
/// column of). A row type without that text column is a fault of the caller: std::out_of_range.
template <class Row>
std::string GetLanguageText(std::string_view code, const Row& row, std::string_view key) {
    const std::string column = LanguageColumn(key, code);
    const std::optional<std::string> text = LanguageText(row, key, code);
    if (code == "ru") {
        engine::LogInfo("Tools", "name_ru");
        engine::LogInfo("Tools", Row::RowName);
        engine::LogInfo("Tools", column);
        engine::LogInfo("Tools", text ? *text : "(no column)");
    }
    if (!text) throw std::out_of_range(engine::Str(Row::RowName, " has no text column ", column));
    return *text;
}

} // namespace Tools
