// A map made in the Tiled editor, saved as JSON (.tmj): orthogonal and finite, tile layers, object
// layers and group layers, with tilesets embedded or in JSON tileset files (.tsj). This is the parsed
// document; TiledMapBuilder turns it into grids, tilemaps and objects.
#pragma once

#include "engine/core/FieldTable.h"
#include "engine/world/assets/Assets.h"
#include "engine/world/tilemap/TilePalette.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A custom property as the editor stores it: name, type ("int", "float", "bool", "string", ...),
/// and value.
struct TiledProperty {
    std::string name;
    std::string type;
    Json value;
};

struct TiledObject {
    int id = 0;
    std::string name;
    std::string type;                                         // the object's class ("type" in older files)
    double x = 0, y = 0, width = 0, height = 0, rotation = 0; // pixels, y down, degrees clockwise
    bool visible = true;
    bool point = false;
    TileId gid = 0; // a tile object's tile (its x, y is then the bottom-left corner)
    std::vector<TiledProperty> properties;
};

struct TiledLayer {
    enum class Kind { Tiles, Objects, Group };
    Kind kind = Kind::Tiles;
    std::string name;
    bool visible = true;
    double offsetX = 0, offsetY = 0; // pixels
    int width = 0, height = 0;
    std::vector<TileId> tiles; // row by row from the top-left corner; flip bits removed
    std::vector<TiledObject> objects;
    std::vector<TiledLayer> layers; // of a group
    std::vector<TiledProperty> properties;
};

struct TiledMap {
    std::string key;
    int width = 0, height = 0;         // cells
    int tileWidth = 0, tileHeight = 0; // pixels per cell
    std::vector<TiledLayer> layers;
    std::vector<TiledProperty> properties;
    std::shared_ptr<const TilePalette> palette;

    /// Parses a map document stored under `key`; tilesets in files are read relative to it. Throws
    /// std::runtime_error naming the map and the part that is wrong.
    static TiledMap Parse(const Json& doc, const std::string& key);
};

template <> struct AssetType<TiledMap> {
    static constexpr const char* kind = "Tiled map";
    static TiledMap Load(const AssetFile& f) { return TiledMap::Parse(Json::parse(f.bytes), f.key); }
};

} // namespace engine
