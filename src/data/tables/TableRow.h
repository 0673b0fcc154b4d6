// Base of every configuration row, and the macros that declare a row's columns once.
//
// A row type lists its columns in sheet order in one macro, `KM_<ROW>_COLUMNS(COL)`, where each entry is
// `COL(type, column)`. From that list the row gets a private field `_column` per column, a read-only getter
// `column()` named exactly as the sheet names it, and its field table `Fields()`, which the loader, the
// reads of columns by name and the data check all use. Column types are int, float, double and text only.
#pragma once

#include "engine/core/FieldTable.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

/// What every row of every sheet shares: one hook run after the row has been read from its asset.
class TableRow {
public:
    virtual ~TableRow() = default;
    /// Runs once after the row has been read, before the loader indexes the sheet. No row does anything.
    virtual void OnAfterSerialized() {}
};

/// A sheet as the game reads it: the shared, read-only rows in sheet order.
template <class Row> using RowList = std::vector<std::shared_ptr<const Row>>;

/// Getters return numbers by value and texts by reference.
template <class T> using ColumnValue = std::conditional_t<std::is_arithmetic_v<T>, T, const T&>;

/// Reads a column by its name through the row's field table: nullopt when the row type has no column
/// of that name and type.
template <class V, class Row> std::optional<V> ColumnByName(const Row& row, std::string_view column) {
    return Row::Fields().template Get<V>(row, column);
}

// A localised text family: the plain column (simplified Chinese) and its nine language variants, in the
// sheets' column order. The `_REST` form is for the one sheet that splits the family after the plain column.
#define KM_LOCALISED(COL, key) COL(std::string, key) KM_LOCALISED_REST(COL, key)
#define KM_LOCALISED_REST(COL, key)                                                                          \
    COL(std::string, key##_e)                                                                                \
    COL(std::string, key##_j)                                                                                \
    COL(std::string, key##_k)                                                                                \
    COL(std::string, key##_es)                                                                               \
    COL(std::string, key##_fr)                                                                               \
    COL(std::string, key##_ge)                                                                               \
    COL(std::string, key##_pt)                                                                               \
    COL(std::string, key##_tc)                                                                               \
    COL(std::string, key##_ru)

#define KM_COLUMN_GETTER(T, n)                                                                               \
    ColumnValue<T> n() const {                                                                               \
        return _##n;                                                                                         \
    }
#define KM_COLUMN_FIELD(T, n) T _##n{};
#define KM_COLUMN_ADD(T, n) .Add(#n, &Self::_##n)

/// Inside a row class: its name, its key column, the getters and the fields of COLUMNS.
#define KM_TABLE_ROW(Type, key, COLUMNS)                                                                     \
public:                                                                                                      \
    static constexpr std::string_view RowName = #Type;                                                       \
    static constexpr std::string_view KeyColumn = key;                                                       \
    static const engine::FieldTable<Type>& Fields();                                                         \
    COLUMNS(KM_COLUMN_GETTER)                                                                                \
                                                                                                             \
private:                                                                                                     \
    COLUMNS(KM_COLUMN_FIELD)                                                                                 \
public:

/// In the row's source file: the field table built from the same COLUMNS list.
#define KM_TABLE_ROW_FIELDS(Type, COLUMNS)                                                                   \
    const engine::FieldTable<Type>& Type::Fields() {                                                         \
        using Self = Type;                                                                                   \
        static const auto table = engine::FieldTable<Self>() COLUMNS(KM_COLUMN_ADD);                         \
        return table;                                                                                        \
    }
