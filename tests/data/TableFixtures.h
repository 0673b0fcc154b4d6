// Small helpers for table tests: sheet assets held in memory, and rows made from JSON snippets.
#pragma once

#include "data/tables/TableLoader.h"
#include "engine/core/FieldTable.h"

#include <map>
#include <memory>
#include <string>

namespace kmtest {

/// An asset source over a map from asset name to text; names not in it are missing assets.
inline TableLoader::AssetSource MemorySource(std::map<std::string, std::string> assets) {
    return [assets = std::move(assets)](std::string_view name) -> std::optional<std::string> {
        auto it = assets.find(std::string(name));
        if (it == assets.end()) return std::nullopt;
        return it->second;
    };
}

/// A row read from a JSON object through its field table.
template <class Row> std::shared_ptr<const Row> RowFrom(const engine::Json& j) {
    auto row = std::make_shared<Row>();
    Row::Fields().FromJson(*row, j);
    return row;
}

/// A list of rows from a JSON array.
template <class Row> RowList<Row> RowsFrom(const engine::Json& rows) {
    RowList<Row> list;
    for (const auto& j : rows)
        list.push_back(RowFrom<Row>(j));
    return list;
}

} // namespace kmtest
