// What the data check's rules share: the loaded lists, id sets, and a per-row helper that reads columns by
// the names of the row's field table and reports a fault naming sheet, row and column.
#pragma once

#include "data/tables/AllTables.h"
#include "data/tables/TableLists.h"
#include "data/tables/TableLoader.h"
#include "engine/core/Log.h"

#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

using IdSet = std::set<int>;

template <class Row> class RowCheck {
public:
    RowCheck(std::vector<TableProblem>& problems, const Row& row, int position)
        : problems_(problems), row_(row), position_(position) {}

    const Row& row() const { return row_; }
    int Position() const { return position_; }
    int Key() const { return Int(Row::KeyColumn); }

    int Int(std::string_view column) const { return Read<int>(column); }
    double Real(std::string_view column) const {
        if (auto f = ColumnByName<float>(row_, column)) return *f;
        return Read<double>(column);
    }
    const std::string& Text(std::string_view column) const {
        const std::string* p = Row::Fields().template Ptr<std::string>(const_cast<Row&>(row_), column);
        if (!p)
            throw std::logic_error(
                engine::Str("data check reads unknown text column ", Row::RowName, ".", column));
        return *p;
    }

    void Fail(std::string_view column, std::string message) const {
        problems_.push_back(
            {SheetAssetName<Row>(), position_, Key(), std::string(column), std::move(message)});
    }
    /// Reports `message` on `column` unless `ok`; returns ok.
    bool Expect(bool ok, std::string_view column, std::string message) const {
        if (!ok) Fail(column, std::move(message));
        return ok;
    }
    /// The int column names an id of `ids` (`what` says which, "a RoleSkill id").
    void ExpectId(std::string_view column, const IdSet& ids, std::string_view what) const {
        const int v = Int(column);
        Expect(ids.count(v) > 0, column, engine::Str(v, " is not ", what));
    }
    /// The text column read as a list of integers; reports a malformed list (or an empty one unless
    /// allowed) and returns nullopt then.
    std::optional<std::vector<int>> List(std::string_view column, char sep = ',',
                                         bool allowEmpty = false) const {
        const std::string& text = Text(column);
        if (text.empty()) {
            if (allowEmpty) return std::vector<int>{};
            Fail(column, "empty list");
            return std::nullopt;
        }
        auto values = ParseIntList(text, sep);
        if (!values)
            Fail(column, engine::Str("\"", text, "\" is not a list of integers separated by '", sep, "'"));
        return values;
    }
    /// Every entry of the "," list names an id of `ids`.
    void ExpectIds(std::string_view column, const IdSet& ids, std::string_view what,
                   bool allowEmpty = false) const {
        if (auto values = List(column, ',', allowEmpty))
            for (int v : *values)
                Expect(ids.count(v) > 0, column, engine::Str(v, " is not ", what));
    }

private:
    template <class V> V Read(std::string_view column) const {
        std::optional<V> v = ColumnByName<V>(row_, column);
        if (!v)
            throw std::logic_error(
                engine::Str("data check reads unknown column ", Row::RowName, ".", column));
        return *v;
    }

    std::vector<TableProblem>& problems_;
    const Row& row_;
    int position_;
};

template <class Types> struct ListsOf;
template <class... Rows> struct ListsOf<RowTypes<Rows...>> { using type = std::tuple<RowList<Rows>...>; };

class TableCheckContext {
public:
    explicit TableCheckContext(const TableLoader& loader);

    std::vector<TableProblem> problems;

    /// The rows of a sheet; empty when it is not loaded (that is reported already).
    template <class Row> const RowList<Row>& Rows() const { return std::get<RowList<Row>>(lists_); }

    /// The key values of a sheet.
    template <class Row> IdSet Keys() const { return Values<Row>(Row::KeyColumn); }
    /// The values of an int column over a sheet.
    template <class Row> IdSet Values(std::string_view column) const {
        IdSet ids;
        for (const auto& row : Rows<Row>())
            if (auto v = ColumnByName<int>(*row, column)) ids.insert(*v);
        return ids;
    }
    /// Every id that resolves to a building record: base buildings, skill buildings and store items.
    IdSet BuildingIds() const;

    /// Runs f(check) for every row of the sheet, in sheet order.
    template <class Row, class F> void ForEachRow(F&& f) {
        const auto& rows = Rows<Row>();
        for (size_t i = 0; i < rows.size(); ++i) {
            if (!rows[i]) continue;
            RowCheck<Row> check(problems, *rows[i], static_cast<int>(i));
            f(check);
        }
    }
    /// A fault of the sheet as a whole.
    template <class Row> void FailSheet(std::string message, std::string column = "") {
        problems.push_back({SheetAssetName<Row>(), -1, std::nullopt, std::move(column), std::move(message)});
    }

private:
    typename ListsOf<AllTableRows>::type lists_;
};

// The rules, by group of sheets.
void CheckSharedRules(TableCheckContext& c);
void CheckBuildingSheets(TableCheckContext& c);
void CheckStageSheets(TableCheckContext& c);
void CheckProgressionSheets(TableCheckContext& c);
