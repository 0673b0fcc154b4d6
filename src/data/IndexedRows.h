// Rows kept under an integer index in the order they were added, the inner maps of the stage and skin
// indexes. An index is taken once: the first row added under it stays.
#pragma once

#include "data/tables/TableRow.h"

#include <memory>
#include <utility>
#include <vector>

template <class Row> class IndexedRows {
public:
    /// Adds the row under `index`; false (and nothing added) when a row already has that index.
    bool Add(int index, std::shared_ptr<const Row> row) {
        if (Find(index)) return false;
        entries_.emplace_back(index, std::move(row));
        return true;
    }
    /// The row under `index`, or nullptr.
    std::shared_ptr<const Row> Find(int index) const {
        for (const auto& [i, row] : entries_)
            if (i == index) return row;
        return nullptr;
    }
    /// The rows in the order they were added.
    RowList<Row> Rows() const {
        RowList<Row> rows;
        for (const auto& entry : entries_)
            rows.push_back(entry.second);
        return rows;
    }

private:
    std::vector<std::pair<int, std::shared_ptr<const Row>>> entries_;
};
