// The sheet model: the asset object of one sheet, holding its rows in sheet order. Each row type has its
// sheet type `Data_<Row>_Sheet`, an alias of DataSheet<Row> declared next to the row.
#pragma once

#include "data/tables/TableRow.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

/// The four operations the table loader calls on any sheet.
class ISheet {
public:
    virtual ~ISheet() = default;
    /// Appends the row; a row of another row type is appended as an empty entry, not rejected.
    virtual void AddData(std::shared_ptr<TableRow> row) = 0;
    virtual int GetDataCount() const = 0;
    /// The entry at index (0-based); throws std::out_of_range outside the list.
    virtual std::shared_ptr<TableRow> GetData(int index) const = 0;
    /// Runs every row's OnAfterSerialized in list order. No sheet builds any derived data.
    virtual void OnAfterSerialized() = 0;
};

template <class Row> class DataSheet : public ISheet {
public:
    /// The rows in sheet order; an entry is empty when a row of another type was added.
    std::vector<std::shared_ptr<Row>> elements;

    void AddData(std::shared_ptr<TableRow> row) override {
        elements.push_back(std::dynamic_pointer_cast<Row>(std::move(row)));
    }
    int GetDataCount() const override { return static_cast<int>(elements.size()); }
    std::shared_ptr<TableRow> GetData(int index) const override {
        if (index < 0 || index >= GetDataCount())
            throw std::out_of_range(std::string(Row::RowName) + " sheet has no entry " +
                                    std::to_string(index));
        return elements[static_cast<size_t>(index)];
    }
    void OnAfterSerialized() override {
        for (const auto& row : elements)
            if (row) row->OnAfterSerialized();
    }
};

/// The asset name of a row type's sheet: "Data_<Row>_Sheet".
template <class Row> std::string SheetAssetName() {
    return "Data_" + std::string(Row::RowName) + "_Sheet";
}
