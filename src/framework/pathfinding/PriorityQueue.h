// The A* open list: takes out the entry of lowest priority, and among equal priorities the one put in
// first. Paths depend on that tie order, so it is part of the contract, not an accident of the storage.
#pragma once

#include "framework/pathfinding/Tuple.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Toolbox {

template <class T> class PriorityQueue {
public:
    /// Adds an entry; the same item may be in the list several times.
    void Enqueue(T item, float priority) {
        list.push_back({Tuple<T>{std::move(item), priority}, next_++});
        std::push_heap(list.begin(), list.end(), Later);
    }

    /// Removes and returns the item of lowest priority (the earliest put in among equals); on an empty
    /// list, a default item.
    T Dequeue() {
        if (list.empty()) return T{};
        std::pop_heap(list.begin(), list.end(), Later);
        T item = std::move(list.back().entry.item);
        list.pop_back();
        return item;
    }

    int Count() const { return int(list.size()); }

private:
    struct Entry {
        Tuple<T> entry;
        std::uint64_t order; // insertion number, the tie-break
    };
    // A binary heap on (priority, insertion number) takes entries out in exactly the order of a
    // first-lowest scan over a list kept in insertion order.
    static bool Later(const Entry& a, const Entry& b) {
        if (a.entry.priority != b.entry.priority) return a.entry.priority > b.entry.priority;
        return a.order > b.order;
    }

    std::vector<Entry> list;
    std::uint64_t next_ = 0;
};

} // namespace Toolbox
