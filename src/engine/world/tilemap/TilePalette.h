// What a map knows about its tiles: for each tile id the tileset it comes from, its class, its
// properties and where its picture is. Tilemaps store bare ids; this table gives their meaning.
#pragma once

#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {

/// A tile as a tilemap stores it: the map file's global tile id; 0 is "no tile".
using TileId = std::uint32_t;

struct TileInfo {
    TileId id = 0;
    std::string tileset;
    int localId = 0;   // index inside its tileset
    std::string type;  // the tile's class in the map editor
    Json properties;   // name -> value
    std::string image; // asset key of the picture (a tileset image or the tile's own image)
    Rect rect;         // the tile's part of that picture, in pixels from the top left
};

class TilePalette {
public:
    void Add(TileInfo info) { tiles_[info.id] = std::move(info); }
    /// The tile's description, or nullptr for an id no tileset covers.
    const TileInfo* Find(TileId id) const {
        auto it = tiles_.find(id);
        return it == tiles_.end() ? nullptr : &it->second;
    }
    size_t size() const { return tiles_.size(); }

private:
    std::unordered_map<TileId, TileInfo> tiles_;
};

} // namespace engine
