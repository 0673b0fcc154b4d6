// Test maps drawn as rows of characters, the top row first: '#' a wall, '.' free, and single-character
// marks at chosen cells. Walls among the marks are listed in `walls`.
#pragma once

#include "framework/pathfinding/GridTilemap.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace pathtest {

struct AsciiMap {
    AsciiMap(const std::vector<std::string>& rows, const std::string& walls = "#", float cellSize = 1.f)
        : map(Toolbox::GridTilemap::FromAscii(Join(rows), walls, {}, cellSize)) {
        int height = int(rows.size());
        for (int r = 0; r < height; ++r)
            for (int x = 0; x < int(rows[r].size()); ++x) {
                char c = rows[r][x];
                if (c != '#' && c != '.') marks.emplace(c, engine::Vec3Int{x, height - 1 - r, 0});
            }
    }

    /// The cell of a mark (the first one drawn, reading row by row); fails the test when missing.
    engine::Vec3Int At(char mark) const {
        auto it = marks.find(mark);
        if (it == marks.end()) {
            ADD_FAILURE() << "no mark '" << mark << "' on the map";
            return {};
        }
        return it->second;
    }
    bool Has(char mark) const { return marks.count(mark) > 0; }

    Toolbox::GridTilemap map;
    std::map<char, engine::Vec3Int> marks;

private:
    static std::string Join(const std::vector<std::string>& rows) {
        std::string s;
        for (const auto& r : rows)
            s += r + "\n";
        return s;
    }
};

} // namespace pathtest
