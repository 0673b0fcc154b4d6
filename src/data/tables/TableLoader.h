// The table loader: reads every sheet asset, checks its rows against the row type's field table, indexes
// them by key and hands out one list per row type. A sheet whose asset is missing or unreadable, whose row
// type has no key column, or in which a row lacks its key or two rows share one is not loaded at all: its
// list is none, an error is logged, and the other sheets load normally.
#pragma once

#include "data/tables/DataSheet.h"
#include "engine/core/FieldTable.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

/// Something wrong in a sheet: the whole sheet (row -1), a row, or one cell.
struct TableProblem {
    std::string sheet;      // asset name, "Data_Skin_Sheet"
    int row = -1;           // position in the sheet, from 0; -1 for the whole sheet
    std::optional<int> key; // the row's key, when it has one
    std::string column;     // empty when not about one column
    std::string message;
    /// "Data_Skin_Sheet row 3 (key 10004) column cost: ..."
    std::string ToString() const;
};

/// The default asset source: the text of assets/tables/<assetName>.json, nullopt when it cannot be read.
/// The one place that touches the files, so the asset system can take over here.
std::optional<std::string> ReadTableAsset(std::string_view assetName);

class TableLoader {
public:
    /// Gives the stored text of a sheet asset by name, or nullopt when nothing is stored under it.
    using AssetSource = std::function<std::optional<std::string>(std::string_view assetName)>;

    /// A loader on the default asset source (ReadTableAsset).
    TableLoader();
    explicit TableLoader(AssetSource source);

    /// Loads every sheet of AllTableRows, in order. The sheets' JSON is parsed on a few threads at once
    /// (a parse touches nothing shared); reading the rows, and every log line, stay on this thread.
    void LoadAll();

    /// Loads the sheet of one row type (again, replacing an earlier load). Returns false when the sheet was
    /// refused; its list is then none.
    template <class Row> bool Load() { return LoadSheet(SpecOf<Row>()); }

    /// A new list of the sheet's rows in sheet order; nullopt when the sheet is not loaded.
    template <class Row> std::optional<RowList<Row>> GetList() const {
        const ISheet* sheet = FindSheet(typeid(Row));
        if (!sheet) return std::nullopt;
        const auto& elements = static_cast<const DataSheet<Row>*>(sheet)->elements;
        return RowList<Row>(elements.begin(), elements.end());
    }

    /// The loader's own index: the row with that key, or nullptr. (The game scans its lists instead.)
    template <class Row> std::shared_ptr<const Row> FindByKey(int key) const {
        const ISheet* sheet = FindSheet(typeid(Row));
        std::optional<int> at = sheet ? IndexOf(typeid(Row), key) : std::nullopt;
        if (!at) return nullptr;
        return static_cast<const DataSheet<Row>*>(sheet)->elements[static_cast<size_t>(*at)];
    }

    /// Refused sheets and cell problems (unknown, absent or mistyped columns) found so far, in load order.
    const std::vector<TableProblem>& Problems() const { return problems_; }

private:
    enum class ColumnKind { Int, Real, Text, Other };
    struct ColumnSpec {
        std::string name;
        ColumnKind kind = ColumnKind::Other;
        std::function<void(TableRow&, const engine::Json&)> set;
    };
    /// A row type seen without its type: what LoadSheet needs to build its sheet.
    struct SheetSpec {
        std::type_index type = typeid(void);
        std::string assetName;
        std::string keyColumn;
        std::vector<ColumnSpec> columns;
        std::function<std::unique_ptr<ISheet>()> makeSheet;
        std::function<std::shared_ptr<TableRow>()> makeRow;
    };
    struct LoadedSheet {
        std::unique_ptr<ISheet> sheet;
        std::unordered_map<int, int> index; // key -> position
    };

    template <class Row> static SheetSpec SpecOf() {
        SheetSpec spec;
        spec.type = typeid(Row);
        spec.assetName = SheetAssetName<Row>();
        spec.keyColumn = std::string(Row::KeyColumn);
        for (const auto& field : Row::Fields().Fields()) {
            const auto* f = &field; // the table is static: the pointer outlives every load
            spec.columns.push_back({f->name, KindOf(f->type), [f](TableRow& row, const engine::Json& v) {
                                        f->set(static_cast<Row&>(row), v);
                                    }});
        }
        spec.makeSheet = [] { return std::make_unique<DataSheet<Row>>(); };
        spec.makeRow = [] { return std::make_shared<Row>(); };
        return spec;
    }
    static ColumnKind KindOf(std::type_index type);

    struct SheetNotes;

    bool LoadSheet(const SheetSpec& spec);
    /// LoadSheet past reading the asset: `rows` is its parse (discarded when not JSON), `found` false
    /// when there was no asset.
    bool LoadRows(const SheetSpec& spec, bool found, const engine::Json& rows);
    /// Sets every column of `row` that `obj` holds with a value of the column's type; notes the rest.
    static void ReadRow(const SheetSpec& spec, const engine::Json& obj, int position, int key, TableRow& row,
                        SheetNotes& notes);
    bool Refuse(const SheetSpec& spec, std::string reason);
    void Note(TableProblem problem);
    const ISheet* FindSheet(std::type_index type) const;
    std::optional<int> IndexOf(std::type_index type, int key) const;

    AssetSource source_;
    std::unordered_map<std::type_index, LoadedSheet> sheets_;
    std::vector<TableProblem> problems_;
};
