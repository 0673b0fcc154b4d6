// Flat-array A* over the eight-direction move graph of a wall tilemap.
#include "framework/pathfinding/MoveGraphSearch.h"

#include "framework/pathfinding/AStar.h"
#include "framework/pathfinding/Heuristic.h"
#include "framework/pathfinding/Utils.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>

namespace Toolbox {

using engine::Vec3Int;

namespace {

constexpr std::int64_t kMaxCells = 1 << 22;

struct Node {
    float cost = std::numeric_limits<float>::infinity(); // infinite: no cost yet
    int from = -1;
};

// The open list by cell index, taking out the lowest priority and, among equals, the entry put in
// first, like PriorityQueue. Priorities here are never negative, and the bits of non-negative floats
// order as the floats do, so priority and insertion number fit one integer key. A four-way heap keeps
// it shallow.
class OpenHeap {
public:
    bool Empty() const { return heap_.empty(); }
    struct Item {
        int cell, row; // the row spares a division when the cell comes out
    };
    void Push(float priority, Item item) {
        Entry e{std::uint64_t(std::bit_cast<std::uint32_t>(priority)) << 32 | order_++, item};
        std::size_t i = heap_.size();
        heap_.push_back(e);
        while (i > 0) {
            std::size_t parent = (i - 1) / 4;
            if (heap_[parent].key <= e.key) break;
            heap_[i] = heap_[parent];
            i = parent;
        }
        heap_[i] = e;
    }
    Item Pop() {
        Item top = heap_.front().item;
        Entry last = heap_.back();
        heap_.pop_back();
        const std::size_t n = heap_.size();
        if (n == 0) return top;
        std::size_t i = 0;
        for (;;) {
            std::size_t first = 4 * i + 1;
            if (first >= n) break;
            std::size_t best = first;
            if (first + 3 < n) {
                // All four children: the least of them by arithmetic rather than by branches, which
                // the processor cannot predict here.
                const Entry* c = &heap_[first];
                std::size_t a = first + std::size_t(c[1].key < c[0].key);
                std::size_t b = first + 2 + std::size_t(c[3].key < c[2].key);
                std::size_t takeB = 0 - std::size_t(heap_[b].key < heap_[a].key);
                best = (b & takeB) | (a & ~takeB);
            } else {
                for (std::size_t c = first + 1; c < n; ++c)
                    if (heap_[c].key < heap_[best].key) best = c;
            }
            if (heap_[best].key >= last.key) break;
            heap_[i] = heap_[best];
            i = best;
        }
        heap_[i] = last;
        return top;
    }

private:
    struct Entry {
        std::uint64_t key;
        Item item;
    };
    std::vector<Entry> heap_;
    std::uint32_t order_ = 0;
};

// The search never leaves the start's layer (no step changes z), so one layer of the bounds is all it
// needs, framed by a ring of blocked cells so that neighbours need no bounds test. Rows are read from
// the map when the search first comes near them. A start outside the layer takes the slot after the
// last one.
class Layer {
public:
    Layer(const ITilemap& map, Vec3Int start) : map_(map), bounds_(map.cellBounds()), z_(start.z) {
        Vec3Int s = bounds_.size();
        bool empty = s.x <= 0 || s.y <= 0 || s.z <= 0 || z_ < bounds_.min.z || z_ >= bounds_.max.z;
        width_ = empty ? 0 : s.x + 2;
        height_ = empty ? 0 : s.y + 2;
        free_.assign(std::size_t(width_) * std::size_t(height_), 0);
        rowRead_.assign(std::size_t(height_), 0);
        aroundRead_.assign(std::size_t(height_), 0);
    }

    int Slots() const { return width_ * height_ + 1; }
    int Width() const { return width_; }
    int Outside() const { return width_ * height_; }
    bool Contains(Vec3Int c) const { return c.z == z_ && bounds_.Contains(c); }
    int IndexOf(Vec3Int c) const {
        return Contains(c) ? (c.y - bounds_.min.y + 1) * width_ + (c.x - bounds_.min.x + 1) : Outside();
    }
    Vec3Int CellAt(int i) const { return CellAt(i, i / width_); }
    Vec3Int CellAt(int i, int row) const {
        return {i - row * width_ + bounds_.min.x - 1, row + bounds_.min.y - 1, z_};
    }
    /// The frame row of a cell's y.
    int RowOf(Vec3Int c) const { return c.y - bounds_.min.y + 1; }

    /// Free flags (1 free, 0 blocked) of every cell, valid in the rows around `row` (a frame row).
    const std::uint8_t* Around(int row) {
        if (!aroundRead_[std::size_t(row)]) [[unlikely]] {
            for (int r = std::max(row - 1, 0); r <= std::min(row + 1, height_ - 1); ++r)
                if (!rowRead_[std::size_t(r)]) ReadRow(r);
            aroundRead_[std::size_t(row)] = 1;
        }
        return free_.data();
    }

    /// Whether a cell is free (for cells given by position rather than by index).
    bool IsFree(Vec3Int c) {
        if (!Contains(c)) return false;
        int i = IndexOf(c);
        return Around(i / width_)[i] != 0;
    }

private:
    [[gnu::noinline]] void ReadRow(int r) {
        rowRead_[std::size_t(r)] = 1;
        if (r == 0 || r == height_ - 1) return; // the frame stays blocked
        tiles_.resize(std::size_t(width_ - 2));
        map_.GetTileRow({bounds_.min.x, bounds_.min.y + r - 1, z_}, width_ - 2, tiles_.data());
        std::uint8_t* row = free_.data() + std::size_t(r) * std::size_t(width_) + 1;
        for (int x = 0; x + 2 < width_; ++x)
            row[x] = tiles_[std::size_t(x)] == 0;
    }

    const ITilemap& map_;
    engine::BoundsInt bounds_;
    int z_, width_ = 0, height_ = 0;
    std::vector<std::uint8_t> free_;
    std::vector<std::uint8_t> rowRead_, aroundRead_;
    std::vector<TileId> tiles_;
};

} // namespace

bool MoveGraphSearch::Fits(engine::BoundsInt bounds) {
    Vec3Int s = bounds.size();
    return std::int64_t(std::max(s.x, 0) + 2) * std::int64_t(std::max(s.y, 0) + 2) <= kMaxCells;
}

std::optional<std::vector<Vec3Int>> MoveGraphSearch::Run(const ITilemap& map, Vec3Int start, Vec3Int goal,
                                                         int maxLimitCount, bool limit) {
    Layer layer(map, start);
    const int startIndex = layer.IndexOf(start);
    // A goal off the layer is never a neighbour, so it is reached only when it is the start.
    const int goalIndex = goal == start ? startIndex : layer.Contains(goal) ? layer.IndexOf(goal) : -1;
    const int w = layer.Width();
    // MoveGraph's order as bits 0 to 7: right, down, left, up; then down-right, down-left, up-left,
    // up-right, each offered only when its cell and both straight cells beside it are free.
    const int offset[8] = {1, -w, -1, w, 1 - w, -1 - w, -1 + w, 1 + w};
    const Vec3Int step[8] = {{1, 0, 0},  {0, -1, 0},  {-1, 0, 0}, {0, 1, 0},
                             {1, -1, 0}, {-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}};
    const float straight = Heuristic::EuclideanDist({}, {1, 0, 0}),
                diagonal = Heuristic::EuclideanDist({}, {1, 1, 0});
    const float stepCost[8] = {straight, straight, straight, straight,
                               diagonal, diagonal, diagonal, diagonal};
    const int besideX[4] = {0, 2, 2, 0}, besideY[4] = {1, 1, 3, 3}; // the straight cells beside each diagonal

    std::vector<Node> nodes(std::size_t(layer.Slots()));
    OpenHeap open;
    open.Push(0, {startIndex, layer.RowOf(start)});
    nodes[std::size_t(startIndex)] = {0, startIndex};

    long long taken = 0;
    while (!open.Empty()) {
        ++taken; // every removal counts, stale entries included
        if (limit && taken > maxLimitCount) return std::nullopt;
        const OpenHeap::Item popped = open.Pop();
        const int current = popped.cell, row = popped.row; // named copies: lambdas below capture them
        if (current == goalIndex) break;

        const float cost = nodes[std::size_t(current)].cost;
        // A step that lowers the cost of its cell (a cell with no cost yet has an infinite one).
        auto lowers = [&](int next, int b) { return cost + stepCost[b] < nodes[std::size_t(next)].cost; };
        auto improve = [&](int next, int b, Vec3Int from) {
            const float newCost = cost + stepCost[b];
            nodes[std::size_t(next)] = {newCost, current};
            open.Push(newCost + Heuristic::EuclideanDist(from + step[b], goal), {next, row + step[b].y});
        };

        if (current == layer.Outside()) [[unlikely]] {
            // A start off the layer has no place in the frame: its neighbours by cell.
            auto isFree = [&](Vec3Int c) { return layer.IsFree(c); };
            bool side[4];
            for (int b = 0; b < 8; ++b) {
                bool offered = b < 4
                                   ? (side[b] = isFree(start + step[b]))
                                   : side[besideX[b - 4]] && side[besideY[b - 4]] && isFree(start + step[b]);
                int next = layer.IndexOf(start + step[b]);
                if (offered && lowers(next, b)) improve(next, b, start);
            }
            continue;
        }

        const Vec3Int cell = layer.CellAt(current, row);
        const std::uint8_t* f = layer.Around(row);
        const unsigned right = f[current + 1], down = f[current - w], left = f[current - 1],
                       up = f[current + w];
        unsigned mask = right | down << 1 | left << 2 | up << 3 | (right & down & f[current + 1 - w]) << 4 |
                        (left & down & f[current - 1 - w]) << 5 | (left & up & f[current - 1 + w]) << 6 |
                        (right & up & f[current + 1 + w]) << 7;
        // Which steps lower a cost, tested for all eight at once: branch by branch, the processor
        // would mispredict about every other test. The eight cells are distinct, so updating them
        // afterwards, in order, is the same as updating each as it is tested.
        unsigned lower = 0;
#pragma GCC unroll 8
        for (int b = 0; b < 8; ++b)
            lower |= unsigned(lowers(current + offset[b], b)) << b;
        mask &= lower;
        while (mask) {
            const int b = std::countr_zero(mask);
            mask &= mask - 1;
            improve(current + offset[b], b, cell);
        }
    }

    if (goalIndex < 0 || nodes[std::size_t(goalIndex)].from < 0) return std::nullopt;
    auto cellOf = [&](int i) { return i == startIndex ? start : layer.CellAt(i); };
    std::vector<Vec3Int> path;
    for (int v = goalIndex; v != startIndex; v = nodes[std::size_t(v)].from) {
        AStar::RemoveDuplicates(path, cellOf(v));
        path.push_back(cellOf(v));
    }
    AStar::RemoveDuplicates(path, start);
    path.push_back(start);
    std::reverse(path.begin(), path.end());
    return path;
}

} // namespace Toolbox
