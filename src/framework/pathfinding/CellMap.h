// A flat hash map from cells to small values, for the searches' per-cell bookkeeping: open addressing
// with linear probing, no removal. Much cheaper than a node-based map on the hot path of A*.
#pragma once

#include "engine/core/Math.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Toolbox {

template <class V> class CellMap {
public:
    explicit CellMap(std::size_t expected = 64) {
        std::size_t cap = 16;
        while (cap < expected * 2)
            cap *= 2;
        slots_.resize(cap);
    }

    /// The value stored for a cell, or nullptr. The pointer lives until the next insertion.
    V* Find(engine::Vec3Int cell) {
        Slot& s = Probe(cell);
        return s.used ? &s.value : nullptr;
    }
    const V* Find(engine::Vec3Int cell) const { return const_cast<CellMap*>(this)->Find(cell); }
    bool Contains(engine::Vec3Int cell) const { return Find(cell) != nullptr; }

    /// The slot for a cell, made with a default value when missing; second is true when it was made.
    /// The pointer lives until the next insertion.
    std::pair<V*, bool> Insert(engine::Vec3Int cell) {
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        Slot& s = Probe(cell);
        if (s.used) return {&s.value, false};
        s.used = true;
        s.key = cell;
        s.value = V{};
        ++count_;
        return {&s.value, true};
    }
    V& operator[](engine::Vec3Int cell) { return *Insert(cell).first; }

    std::size_t Count() const { return count_; }

private:
    struct Slot {
        engine::Vec3Int key;
        bool used = false;
        V value{};
    };

    static std::size_t Hash(engine::Vec3Int c) {
        std::uint64_t h = std::uint64_t(std::uint32_t(c.x)) * 0x9E3779B97F4A7C15ull ^
                          std::uint64_t(std::uint32_t(c.y)) * 0xC2B2AE3D27D4EB4Full ^
                          std::uint64_t(std::uint32_t(c.z)) * 0x165667B19E3779F9ull;
        return std::size_t(h ^ (h >> 29));
    }

    Slot& Probe(engine::Vec3Int cell) {
        std::size_t mask = slots_.size() - 1;
        for (std::size_t i = Hash(cell) & mask;; i = (i + 1) & mask)
            if (!slots_[i].used || slots_[i].key == cell) return slots_[i];
    }

    void Grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        count_ = 0;
        for (Slot& s : old)
            if (s.used) *Insert(s.key).first = std::move(s.value);
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

} // namespace Toolbox
