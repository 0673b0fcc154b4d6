// Turns a Tiled map into scene objects. The map's top-level tile layers become Tilemaps under one
// Grid object (named by MapOptions::grid); a top-level group layer becomes a Grid object of its own,
// named by the group, holding its layers ("GridPathFind/WallStatic"). An object layer becomes an
// object named by the layer whose children are the layer's objects: a prefab instance for an object
// whose class has a prefab in MapOptions::prefabs (its custom properties set that instance's fields),
// or a plain marker object for an object without a class (hunter cells, spawn points).
//
// Cells: the map's bottom-left cell is (0, 0), x to the right, y up; each tile layer's cell bounds are
// the whole map. Objects sit at their centre (a point object at its point), in world units.
#pragma once

#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/world/tilemap/Grid.h"

#include <map>
#include <string>

namespace engine {

class HierarchyBuilder;
class Scene;
struct TiledMap;

/// How a scene places its map; the "map" part of a scene file.
struct MapOptions {
    std::string key;           // asset key of the .tmj file
    std::string grid = "Grid"; // the object that holds the top-level tile layers
    Vec3 position;             // where the map's bottom-left corner goes
    float cellSize = Grid::kDefaultCellSize;
    std::map<std::string, std::string> prefabs; // object class -> prefab key

    static const FieldTable<MapOptions>& Fields();
};

/// Adds the map's objects to `builder` as roots in `scene`. Prefabs come from the builder's file
/// (keyed as in options.prefabs); problems are added to the builder's errors.
void BuildTiledMap(const TiledMap& map, const MapOptions& options, HierarchyBuilder& builder, Scene* scene);

} // namespace engine
