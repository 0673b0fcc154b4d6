// A per-cell property store: named integer, number or text values attached to grid cells (a cell that
// was built on, a marked spawn cell). Values live only in memory.
#pragma once

#include "engine/core/Math.h"

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace engine {

using CellValue = std::variant<int, float, std::string>;

class CellProperties {
public:
    /// Sets (or replaces) the value of `name` at `cell`.
    void Set(Vec3Int cell, std::string name, CellValue value) {
        cells_[cell][std::move(name)] = std::move(value);
    }
    /// The value when the cell has it with type T, else `fallback`.
    template <class T> T Get(Vec3Int cell, std::string_view name, T fallback) const {
        const CellValue* v = Find(cell, name);
        if (!v) return fallback;
        if (const T* t = std::get_if<T>(v)) return *t;
        return fallback;
    }
    const CellValue* Find(Vec3Int cell, std::string_view name) const {
        auto c = cells_.find(cell);
        if (c == cells_.end()) return nullptr;
        auto it = c->second.find(name);
        return it == c->second.end() ? nullptr : &it->second;
    }
    bool Has(Vec3Int cell, std::string_view name) const { return Find(cell, name) != nullptr; }
    /// Removes the value; true when there was one.
    bool Erase(Vec3Int cell, std::string_view name) {
        auto c = cells_.find(cell);
        if (c == cells_.end()) return false;
        auto it = c->second.find(name);
        if (it == c->second.end()) return false;
        c->second.erase(it);
        if (c->second.empty()) cells_.erase(c);
        return true;
    }
    void Clear() { cells_.clear(); }

private:
    std::unordered_map<Vec3Int, std::map<std::string, CellValue, std::less<>>> cells_;
};

} // namespace engine
