// Building grids, tilemaps and object-layer instances from a parsed Tiled map.
#include "engine/world/tiled/TiledMapBuilder.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/MathJson.h"
#include "engine/world/scene/HierarchyBuilder.h"
#include "engine/world/tiled/TiledMap.h"
#include "engine/world/tilemap/Tilemap.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace engine {

// Turns a parsed TiledMap into game objects through a HierarchyBuilder. BuildTiledMap runs a
// short-lived MapBuild, whose Run walks the top-level layers in file order and hands them to
// AddTiles, AddLayer or AddObjects. Pixel positions with y down become world units with y up on
// the way, through Offset and ToLocal. Trouble with an object or a property is added to the
// builder's errors and the walk goes on, so one build can report several problems.
const FieldTable<MapOptions>& MapOptions::Fields() {
    static const auto t = FieldTable<MapOptions>()
                              .Add("key", &MapOptions::key)
                              .Add("grid", &MapOptions::grid)
                              .Add("position", &MapOptions::position)
                              .Add("cellSize", &MapOptions::cellSize)
                              .Add("prefabs", &MapOptions::prefabs);
    return t;
}

namespace {

/// Colours are stored by the editor as "#AARRGGBB" or "#RRGGBB"; our fields read [r, g, b, a]. None
/// for a colour property whose text is not that.
std::optional<Json> PropertyValue(const TiledProperty& p) {
    if (p.type != "color" || !p.value.is_string()) return p.value;
    // The editor puts alpha first: "#80FF0000" has alpha 80 and red FF. The array below moves
    // alpha to the end.
    const auto c = ParseHexColor(p.value.get<std::string>(), HexAlpha::First);
    if (!c) return std::nullopt;
    return Json::array({c->r, c->g, c->b, c->a});
}

// Holds only references, so the map, the options and the builder must outlive it; BuildTiledMap
// creates and runs it in one statement.
class MapBuild {
public:
    MapBuild(const TiledMap& map, const MapOptions& options, HierarchyBuilder& b)
        : map_(map), opt_(options), b_(b) {}

    void Run(Scene* scene) {
        // The shared grid is made before the loop, so it is the first root and exists even when
        // the map has no top-level tile layer.
        GameObject* grid = MakeGridRoot(opt_.grid, scene);
        for (const TiledLayer& l : map_.layers) {
            if (l.kind == TiledLayer::Kind::Tiles) {
                AddTiles(l, grid);
            } else if (l.kind == TiledLayer::Kind::Group) {
                GameObject* g = MakeGridRoot(l.name, scene);
                for (const TiledLayer& inner : l.layers)
                    AddLayer(inner, g);
            } else {
                GameObject* root = b_.NewRoot(l.name, scene, l.visible);
                // This root has no parent to carry the map's position, so it is added here. Layers
                // inside a group set only their offset, because the group's root already stands at
                // that position.
                root->transform()->SetLocalPosition(opt_.position + Offset(l));
                AddObjects(l, root);
            }
        }
    }

private:
    float Cell() const { return opt_.cellSize; }
    Vec3 Offset(const TiledLayer& l) const {
        // An offset of 32 pixels on 16-pixel tiles is 2 cells, or 1.8 units at a cell size of 0.9.
        // Y changes sign because the editor counts downwards.
        return {float(l.offsetX / map_.tileWidth * Cell()), float(-l.offsetY / map_.tileHeight * Cell()), 0};
    }
    /// A point in the map's pixels (y down from the top) in the map's own space (y up from the bottom).
    Vec3 ToLocal(double px, double py) const {
        // In a map 10 cells high with 16-pixel tiles, py 0 gives 10 cells up and py 160 gives 0.
        // The height is made a double first, so the product of two large sides cannot overflow an
        // int.
        return {float(px / map_.tileWidth * Cell()),
                float((double(map_.height) * map_.tileHeight - py) / map_.tileHeight * Cell()), 0};
    }

    GameObject* MakeGridRoot(const std::string& name, Scene* scene) {
        GameObject* g = b_.NewRoot(name, scene, true);
        g->transform()->SetLocalPosition(opt_.position);
        // Tilemap::cellSize looks for a Grid among the parents, so this component sets the cell
        // size for the layers placed below.
        g->AddComponent<Grid>()->cellSize = {Cell(), Cell(), 0};
        return g;
    }

    void AddLayer(const TiledLayer& l, GameObject* parent) {
        if (l.kind == TiledLayer::Kind::Tiles) {
            AddTiles(l, parent);
        } else if (l.kind == TiledLayer::Kind::Objects) {
            GameObject* g = b_.NewChild(l.name, parent->transform(), l.visible);
            g->transform()->SetLocalPosition(Offset(l));
            AddObjects(l, g);
        } else {
            // A nested group becomes a plain object without a Grid, so its tile layers share the
            // cell size of the top-level group.
            GameObject* g = b_.NewChild(l.name, parent->transform(), l.visible);
            g->transform()->SetLocalPosition(Offset(l));
            for (const TiledLayer& inner : l.layers)
                AddLayer(inner, g);
        }
    }

    void AddTiles(const TiledLayer& l, GameObject* parent) {
        // The object stays active even for a hidden layer; only the Tilemap's visible flag is
        // cleared, so its tiles can still be queried.
        GameObject* g = b_.NewChild(l.name, parent->transform(), true);
        g->transform()->SetLocalPosition(Offset(l));
        auto* tm = g->AddComponent<Tilemap>();
        tm->visible = l.visible;
        tm->SetPalette(map_.palette);
        // Setting the bounds first gives the map its full size, blank borders included, and spares
        // SetTile from growing and copying the storage cell by cell.
        tm->SetCellBounds({{0, 0, 0}, {l.width, l.height, 1}});
        // File rows run from the top and cells from the bottom: with a height of 10, row 0 goes to
        // y 9 and row 9 to y 0. Empty cells are skipped, as new storage is already 0.
        for (int row = 0; row < l.height; ++row)
            for (int col = 0; col < l.width; ++col)
                if (TileId t = l.tiles[size_t(row) * l.width + col])
                    tm->SetTile({col, l.height - 1 - row, 0}, t);
    }

    void AddObjects(const TiledLayer& l, GameObject* layer) {
        for (const TiledObject& o : l.objects) {
            std::string where =
                Str(map_.key, ": layer \"", l.name, "\" object \"", o.name, "\" (id ", o.id, ")");
            // An unnamed object is called by its class and id, such as "Enemy12", or "Object12"
            // without a class.
            std::string name = o.name.empty() ? Str(o.type.empty() ? "Object" : o.type, o.id) : o.name;
            GameObject* g = nullptr;
            if (o.type.empty()) {
                // The error is recorded, but the marker object is still made.
                if (!o.properties.empty())
                    b_.AddError(where, nullptr, "an object without a class cannot take properties");
                g = b_.NewChild(name, layer->transform(), o.visible);
            } else {
                auto key = opt_.prefabs.find(o.type);
                // Two lookups are chained, class to prefab key and key to prefab. Failing either
                // ends at the same end iterator, so one test covers both.
                auto prefab =
                    key == opt_.prefabs.end() ? b_.file().prefabs.end() : b_.file().prefabs.find(key->second);
                if (prefab == b_.file().prefabs.end()) {
                    b_.AddError(where, nullptr, Str("no prefab for objects of class \"", o.type, "\""));
                    continue;
                }
                g = b_.BuildInstance(prefab->second, where, layer->transform(), name);
                if (!g) continue;
                // Only ever switches off: a visible object leaves the instance's active state as
                // the prefab set it.
                if (!o.visible) g->SetActive(false);
                SetProperties(o, g, where);
            }
            // Placement comes after the instance is built, so the map decides where it stands and
            // how it is turned.
            g->transform()->SetLocalPosition(Centre(o));
            // Clockwise degrees become negative because y now points up.
            g->transform()->SetLocalRotation(float(-o.rotation));
        }
    }

    Vec3 Centre(const TiledObject& o) const {
        if (o.point) return ToLocal(o.x, o.y);
        // Rectangles are anchored at their top-left corner, tile objects at their bottom-left corner;
        // the editor turns them clockwise about that corner.
        double hx = o.width / 2, hy = o.gid ? -o.height / 2 : o.height / 2;
        double a = o.rotation * std::numbers::pi / 180;
        // A 32 x 16 rectangle at (100, 50) turned by 90 degrees has hx 16 and hy 8, so its centre
        // is at (100 - 8, 50 + 16) = (92, 66).
        return ToLocal(o.x + hx * std::cos(a) - hy * std::sin(a), o.y + hx * std::sin(a) + hy * std::cos(a));
    }

    void SetProperties(const TiledObject& o, GameObject* g, const std::string& where) {
        auto& reg = ComponentRegistry::Instance();
        for (const TiledProperty& p : o.properties) {
            std::string type, field = p.name;
            // A name like "Mover.speed" picks the component by type and the field after the first
            // dot. Without a dot the first component that has the field takes it.
            if (size_t dot = p.name.find('.'); dot != std::string::npos) {
                type = p.name.substr(0, dot);
                field = p.name.substr(dot + 1);
            }
            Component* target = nullptr;
            for (Component* c : g->GetComponents<Component>())
                if (type.empty() ? reg.FindField(*c, field) != nullptr : c->TypeName() == type) {
                    target = c;
                    break;
                }
            // When a type was given, only the type has been matched at this point; whether it has
            // the field was not looked up here.
            if (!target) {
                b_.AddError(where, nullptr,
                            Str("property \"", p.name, "\": no component of the instance has that field"));
                continue;
            }
            std::optional<Json> value = PropertyValue(p);
            if (!value) {
                b_.AddError(where, nullptr,
                            Str("property \"", p.name, "\": colour ",
                                p.value.dump(-1, ' ', false, Json::error_handler_t::replace),
                                " is not #RRGGBB or #AARRGGBB"));
                continue;
            }
            // Each property is passed on as an object with a single field, in the same form as a
            // component's fields in JSON.
            Json fields = Json::object();
            fields[field] = std::move(*value);
            b_.AddFields(target, std::move(fields), g, where);
        }
    }

    const TiledMap& map_;
    const MapOptions& opt_;
    HierarchyBuilder& b_;
};
} // namespace

void BuildTiledMap(const TiledMap& map, const MapOptions& options, HierarchyBuilder& builder, Scene* scene) {
    MapBuild(map, options, builder).Run(scene);
}

} // namespace engine
