// Field table and column rules of the `BotName` row.
#include "data/tables/BotName.h"

KM_TABLE_ROW_FIELDS(BotName, KM_BOTNAME_COLUMNS)

const std::string& BotName::NameFor(std::string_view languageCode) const {
    return languageCode == "zh" ? _name_zh : _name;
}
