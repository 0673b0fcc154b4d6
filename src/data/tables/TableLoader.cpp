// Loading the sheet assets into sheets and lists.
#include "data/tables/TableLoader.h"

#include "data/tables/AllTables.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <thread>

namespace {
// Turns each sheet's JSON text into typed rows and an index by key. The full load fetches all
// texts, parses them in parallel, then builds the sheets one by one; a single load goes through
// the same row building. A sheet is assembled locally and stored only after all its checks pass,
// while a refusal also removes any earlier copy. Problems accumulate across loads, and cell
// problems leave the sheet usable.
constexpr std::string_view kTag = "tables";

bool FitsInt(const engine::Json& v) {
    // Compared unsigned, since a value above the int64 range would turn negative in the signed
    // path below and could pass.
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max());
    if (!v.is_number_integer()) return false;
    auto i = v.get<int64_t>();
    return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
}

const char* JsonKindName(const engine::Json& v) {
    if (v.is_string()) return "text";
    // is_number is also true for integers, so the narrower test comes first.
    if (v.is_number_integer()) return "an integer";
    if (v.is_number()) return "a real number";
    return v.type_name();
}
} // namespace

std::string TableProblem::ToString() const {
    std::ostringstream os;
    os << sheet;
    if (row >= 0) os << " row " << row;
    if (key) os << " (key " << *key << ")";
    if (!column.empty()) os << " column " << column;
    os << ": " << message;
    return os.str();
}

std::optional<std::string> ReadTableAsset(std::string_view assetName) {
    // Opening at the end lets tellg give the size, and binary mode keeps that size equal to the
    // bytes read.
    std::ifstream in(engine::AssetsDir() / "tables" / (std::string(assetName) + ".json"),
                     std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    std::string text(static_cast<size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(text.data(), size)) return std::nullopt;
    return text;
}

TableLoader::TableLoader() : TableLoader(ReadTableAsset) {}

TableLoader::TableLoader(AssetSource source) : source_(std::move(source)) {}

void TableLoader::LoadAll() {
    std::vector<SheetSpec> specs;
    AllTableRows::ForEach([&specs]<class Row>() { specs.push_back(SpecOf<Row>()); });
    std::vector<std::optional<std::string>> texts;
    texts.reserve(specs.size());
    // The source is called only here, on the calling thread, so it need not be thread-safe. An
    // empty source counts as every asset being absent.
    for (const SheetSpec& spec : specs)
        texts.push_back(source_ ? source_(spec.assetName) : std::nullopt);

    // Parsing is most of a boot's work on the tables: a few threads take the sheets one at a time.
    std::vector<engine::Json> parsed(specs.size());
    std::atomic<size_t> next{0};
    auto parse = [&] {
        // The shared counter hands each index to one thread, and the results vector is already
        // full size, so threads write separate elements without a lock. A text that is not JSON
        // gives a discarded value instead of an exception, which would end the program if it left
        // a helper thread.
        for (size_t i = next++; i < specs.size(); i = next++)
            if (texts[i]) parsed[i] = engine::Json::parse(*texts[i], nullptr, /*allow_exceptions=*/false);
    };
    // hardware_concurrency may return 0; raising it to 1 stops the unsigned subtraction from
    // wrapping. Eight cores give 3 helpers, one core gives none and this thread parses alone.
    const size_t helpers = std::min<size_t>(3, std::max(1u, std::thread::hardware_concurrency()) - 1);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < helpers; ++t)
        threads.emplace_back(parse);
    parse();
    // The joins must come before the results are read, and before the locals captured by reference
    // go out of scope.
    for (std::thread& t : threads)
        t.join();

    for (size_t i = 0; i < specs.size(); ++i)
        LoadRows(specs[i], texts[i].has_value(), parsed[i]);
}

TableLoader::ColumnKind TableLoader::KindOf(std::type_index type) {
    if (type == typeid(int)) return ColumnKind::Int;
    if (type == typeid(float) || type == typeid(double)) return ColumnKind::Real;
    if (type == typeid(std::string)) return ColumnKind::Text;
    return ColumnKind::Other;
}

void TableLoader::Note(TableProblem problem) {
    engine::LogWarn(kTag, problem.ToString());
    problems_.push_back(std::move(problem));
}

bool TableLoader::Refuse(const SheetSpec& spec, std::string reason) {
    // A failed reload drops the sheet loaded before it, so readers find no sheet instead of old
    // rows.
    sheets_.erase(spec.type);
    engine::LogError(kTag, engine::Str(spec.assetName, " not loaded: ", reason));
    problems_.push_back({spec.assetName, -1, std::nullopt, "", "not loaded: " + reason});
    return false;
}

/// What the rows of one sheet showed beyond their values, reported once the sheet is accepted.
struct TableLoader::SheetNotes {
    // Ordered maps make the reports come out sorted by column name, the same on each run.
    std::map<std::string, int> absent;  // column -> rows without it
    std::map<std::string, int> unknown; // name -> rows with it
    std::vector<TableProblem> cells;
};

void TableLoader::ReadRow(const SheetSpec& spec, const engine::Json& obj, int position, int key,
                          TableRow& row, SheetNotes& notes) {
    size_t found = 0;
    for (const auto& c : spec.columns) {
        auto it = obj.find(c.name);
        if (it == obj.end()) {
            ++notes.absent[c.name];
            continue;
        }
        ++found;
        // A real column takes 3 as well as 3.5, but an integer column refuses 3.0 because JSON
        // stores it as a real.
        const bool fits = c.kind == ColumnKind::Int    ? FitsInt(*it)
                          : c.kind == ColumnKind::Real ? it->is_number()
                          : c.kind == ColumnKind::Text ? it->is_string()
                                                       : true;
        std::string error;
        if (fits) {
            try {
                // A setter that throws costs only this cell: the message becomes a problem and the
                // remaining columns are still read.
                c.set(row, *it);
            } catch (const std::exception& e) {
                error = e.what();
            }
        } else {
            // Indexed by the kind's numeric value, so the order must follow the ColumnKind
            // enumerators.
            static constexpr const char* kExpected[] = {"an integer", "a number", "text", "a value"};
            error = engine::Str("expected ", kExpected[static_cast<int>(c.kind)], ", found ",
                                JsonKindName(*it), " (default kept)");
        }
        if (!error.empty()) notes.cells.push_back({spec.assetName, position, key, c.name, error});
    }
    // Object names are unique, so equal counts prove that nothing is unknown and the slower search
    // is skipped. With 12 names and 11 found, the loop below looks for the other one.
    if (found == obj.size()) return; // every name is a column
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool known = false;
        for (const auto& c : spec.columns)
            known = known || c.name == it.key();
        if (!known) ++notes.unknown[it.key()];
    }
}

bool TableLoader::LoadSheet(const SheetSpec& spec) {
    std::optional<std::string> text = source_ ? source_(spec.assetName) : std::nullopt;
    if (!text) return LoadRows(spec, false, engine::Json());
    return LoadRows(spec, true, engine::Json::parse(*text, nullptr, /*allow_exceptions=*/false));
}

bool TableLoader::LoadRows(const SheetSpec& spec, bool found, const engine::Json& rows) {
    // 1. The row type must have an integer key column.
    const ColumnSpec* keyColumn = nullptr;
    for (const auto& c : spec.columns)
        if (c.name == spec.keyColumn) keyColumn = &c;
    // Tested before the asset, so a badly declared row type is refused whatever its data holds.
    if (spec.keyColumn.empty() || !keyColumn || keyColumn->kind != ColumnKind::Int)
        return Refuse(spec, "the row type has no integer key column");

    // 2. The asset: a JSON array of row objects.
    if (!found) return Refuse(spec, "asset not found");
    if (rows.is_discarded()) return Refuse(spec, "asset is not valid JSON");
    if (!rows.is_array()) return Refuse(spec, "asset is not a list of rows");

    // 3. Every row: its key first, then every column by name with the column's type.
    SheetNotes notes;
    std::vector<int> keys;
    // Built apart from the stored sheets, so any return before the final move discards the partial
    // sheet.
    LoadedSheet loaded{spec.makeSheet(), {}};
    for (size_t i = 0; i < rows.size(); ++i) {
        const engine::Json& obj = rows[i];
        const int pos = static_cast<int>(i);
        if (!obj.is_object()) return Refuse(spec, engine::Str("row ", pos, " is not an object"));
        auto keyIt = obj.find(spec.keyColumn);
        // A missing or mistyped key refuses the whole sheet, unlike other columns, because the row
        // could not be indexed.
        if (keyIt == obj.end() || !FitsInt(*keyIt))
            return Refuse(spec, engine::Str("row ", pos, " has no integer ", spec.keyColumn));
        keys.push_back(keyIt->get<int>());
        std::shared_ptr<TableRow> row = spec.makeRow();
        ReadRow(spec, obj, pos, keys.back(), *row, notes);
        loaded.sheet->AddData(std::move(row));
    }

    // 4. As the asset has been read: the rows' own hook, then the index by key.
    loaded.sheet->OnAfterSerialized();
    for (size_t i = 0; i < keys.size(); ++i) {
        // emplace keeps the first entry, so keys 5, 7, 5 report rows 0 and 2 as sharing 5.
        auto [it, fresh] = loaded.index.emplace(keys[i], static_cast<int>(i));
        if (!fresh)
            return Refuse(
                spec, engine::Str("rows ", it->second, " and ", i, " share ", spec.keyColumn, " ", keys[i]));
    }

    // Notes are issued only once the sheet is accepted, so a refused one reports just its refusal.
    // Absent and unknown columns are counted per sheet, giving one line each instead of one per
    // row.
    for (auto& p : notes.cells)
        Note(std::move(p));
    for (const auto& [column, n] : notes.absent)
        Note({spec.assetName, -1, std::nullopt, column,
              engine::Str("absent from ", n, " of ", rows.size(), " rows (default used)")});
    for (const auto& [name, n] : notes.unknown)
        Note(
            {spec.assetName, -1, std::nullopt, name, engine::Str("unknown column, ignored in ", n, " rows")});
    // Replaces any earlier load and destroys its sheet, so pointers from FindSheet must not be
    // kept across loads.
    sheets_[spec.type] = std::move(loaded);
    return true;
}

const ISheet* TableLoader::FindSheet(std::type_index type) const {
    auto it = sheets_.find(type);
    return it == sheets_.end() ? nullptr : it->second.sheet.get();
}

// An unloaded sheet and an unknown key both give nullopt; the position counts from 0 in asset
// order.
std::optional<int> TableLoader::IndexOf(std::type_index type, int key) const {
    auto it = sheets_.find(type);
    if (it == sheets_.end()) return std::nullopt;
    auto at = it->second.index.find(key);
    if (at == it->second.index.end()) return std::nullopt;
    return at->second;
}
