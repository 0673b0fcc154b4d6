// Configuration row `BotName` and its sheet `Data_BotName_Sheet`: columns in sheet order, key `id`.
#pragma once

#include "data/tables/DataSheet.h"

#define KM_BOTNAME_COLUMNS(COL)                                                                              \
    COL(int, id)                                                                                             \
    COL(std::string, name)                                                                                   \
    COL(std::string, name_zh)

/// Names of the simulated opponents; seven distinct rows are drawn for each match-making. `name_zh` is
/// shown for the language code "zh", `name` for every other code.
class BotName : public TableRow {
    KM_TABLE_ROW(BotName, "id", KM_BOTNAME_COLUMNS)
    /// The name shown for a language code: `name_zh` for "zh", `name` for any other code.
    const std::string& NameFor(std::string_view languageCode) const;
};

using Data_BotName_Sheet = DataSheet<BotName>;
