// Finding rows in a sheet's list: the first row in sheet order whose column equals a value (no index, as
// every reader scans), and the row at a list position for the sheets read by position.
#pragma once

#include "data/tables/TableRow.h"
#include "engine/core/Log.h"

#include <functional>
#include <memory>
#include <string_view>

/// The first row in sheet order whose `getter` value equals `value`; nullptr when none does.
///   FindFirst(skins, &Skin::num_id, 3)
template <class Row, class Getter, class V>
std::shared_ptr<const Row> FindFirst(const RowList<Row>& rows, Getter getter, const V& value) {
    for (const auto& row : rows)
        if (row && std::invoke(getter, *row) == value) return row;
    return nullptr;
}

/// The same scan with the column named at run time; nullptr also when the row type has no such column of
/// type V.
template <class Row, class V>
std::shared_ptr<const Row> FindFirstByColumn(const RowList<Row>& rows, std::string_view column,
                                             const V& value) {
    for (const auto& row : rows)
        if (row && ColumnByName<V>(*row, column) == value) return row;
    return nullptr;
}

/// The row at list position `position` (from 0). Outside the list it logs the configuration error and
/// returns nullptr.
template <class Row> std::shared_ptr<const Row> RowAt(const RowList<Row>& rows, int position) {
    if (position < 0 || static_cast<size_t>(position) >= rows.size()) {
        engine::LogError("tables", engine::Str(Row::RowName, ": no row at position ", position, " (",
                                               rows.size(), " rows)"));
        return nullptr;
    }
    return rows[static_cast<size_t>(position)];
}
