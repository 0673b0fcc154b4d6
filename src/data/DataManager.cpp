// Making the central data object: the table lists and the simulated opponents' names and skins.
#include "data/DataManager.h"

#include "data/tables/TableLists.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/store/PrefStore.h"

namespace {
constexpr std::string_view kTag = "data";

TableLoader::AssetSource& TestTableSource() {
    static TableLoader::AssetSource source;
    return source;
}
const bool g_reset = engine::RegisterReset([] { TestTableSource() = nullptr; });

TableLoader::AssetSource TableSource() {
    if (TestTableSource()) return TestTableSource();
    return ReadTableAsset;
}
} // namespace

void DataManager::SetTableSourceForTest(TableLoader::AssetSource source) {
    TestTableSource() = std::move(source);
}

DataManager::DataManager() : tableLoader_(TableSource()) {
    // The lists: every sheet, then each row type's list; a refused sheet was logged and stays empty.
    tableLoader_.LoadAll();
#define KM_TAKE_LIST(Row, name) _##name = tableLoader_.GetList<::Row>().value_or(RowList<::Row>{});
    KM_DATAMANAGER_LISTS(KM_TAKE_LIST)
#undef KM_TAKE_LIST

    // Names and skins of the simulated opponents, when an earlier build stored them.
    engine::PrefStore& prefs = engine::PrefStore::Instance();
    const std::string names = prefs.GetString("BotDataNames");
    const std::string skins = prefs.GetString("BotDataSkins");
    if (!names.empty()) {
        for (std::string_view part : SplitColumn(names, ','))
            _BotDataNames.emplace_back(part);
    }
    if (!skins.empty()) {
        if (auto ids = ParseIntList(skins, ','))
            _BotDataSkins = std::move(*ids);
        else
            engine::LogWarn(kTag, engine::Str("preference BotDataSkins \"", skins,
                                              "\" is not a list of skin ids; ignored"));
    }
}
