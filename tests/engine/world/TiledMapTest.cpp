// Tiled maps into grids and tilemaps (bounds, tiles and conversions cell by cell), object layers into
// prefab instances, map errors, and the tilemap's own storage rules.
#include "Probes.h"

#include "engine/core/Loop.h"
#include "engine/world/assets/Assets.h"
#include "engine/world/scene/SceneFiles.h"
#include "engine/world/tiled/TiledMap.h"
#include "engine/world/tilemap/Grid.h"
#include "engine/world/tilemap/Tilemap.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

using namespace engine;
using worldtest::Probe;

namespace {
// The fixture map (6 x 4): the file lists rows from the top, our cells count y from the bottom.
constexpr int kW = 6, kH = 4;
// The rows are stored in file order, so a cell is looked up as kWallRows[kH - 1 - y][x]. Cell (3,
// 1) reads row 4 - 1 - 1 = 2, column 3, which is 2, a wall. Cell (2, 0) reads row 3, column 2,
// which is 0, no tile.
constexpr TileId kWallRows[kH][kW] = {
    {2, 2, 2, 2, 2, 2}, // y = 3
    {2, 0, 0, 0, 0, 2}, // y = 2
    {2, 0, 0, 2, 0, 0}, // y = 1
    {2, 2, 0, 2, 2, 2}, // y = 0
};

class TiledMapTest : public ::testing::Test {
protected:
    // Loads the fixture scene anew for each test. The first TakeCalls discards what earlier code
    // left in the call journal, so a test that reads the journal sees calls from this load. The
    // load is asynchronous and needs frames stepped before it is done. A fatal assertion here
    // makes gtest skip the test body, so the bodies can rely on a loaded scene.
    void SetUp() override {
        Assets::SetRoot("tests/fixtures/world");
        worldtest::TakeCalls();
        auto op = SceneManager::LoadSceneAsync("MapScene");
        Loop::StepFrames(3);
        ASSERT_TRUE(op->isDone());
        ASSERT_FALSE(op->failed()) << op->error();
    }
    // Gives nullptr both when no object has that path and when the object has no Tilemap, so a
    // failed lookup shows up as a null the tests can assert on.
    static Tilemap* MapAt(const char* path) {
        GameObject* g = GameObject::Find(path);
        return g ? g->GetComponent<Tilemap>() : nullptr;
    }
    // Compares every cell of the 6 x 4 area with the fixture rows. It uses EXPECT, so one run
    // reports all the wrong cells, which helps to tell a vertical flip from a single bad tile.
    static void ExpectWalls(const Tilemap* tm) {
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                EXPECT_EQ(tm->GetTile({x, y, 0}), kWallRows[kH - 1 - y][x]) << "cell " << x << "," << y;
    }
};

TEST_F(TiledMapTest, TileLayersBecomeTilemapsUnderTheirGridsCellByCell) {
    Scene* scene = SceneManager::GetActiveScene();
    std::vector<std::string> roots;
    for (GameObject* g : scene->roots())
        roots.push_back(g->name());
    // The order matters as well as the names: the comparison is between whole vectors, so a root
    // created earlier or later than listed here fails it.
    EXPECT_EQ(roots, (std::vector<std::string>{"Grid", "GridPathFind", "Doors", "Watcher"}));

    Tilemap* wall = MapAt("Grid/Wall");
    ASSERT_TRUE(wall);
    // The second corner of the bounds is exclusive: cells 0 to 5 and 0 to 3 give the corner (6,
    // 4), and the single layer of depth gives 1.
    EXPECT_EQ(wall->cellBounds(), (BoundsInt{{0, 0, 0}, {kW, kH, 1}}));
    ExpectWalls(wall);
    // Asking about a cell outside the bounds is allowed and answers that there is no tile. The two
    // probes sit one step beyond the left and right edges of the bottom row.
    EXPECT_FALSE(wall->HasTile({-1, 0, 0}));
    EXPECT_FALSE(wall->HasTile({kW, 0, 0}));
    EXPECT_EQ(GameObject::Find("Watcher")->GetComponent<Probe>()->target.get(), wall->gameObject());
    // The scene dresses a layer the map made, its references resolved like the roots'.
    auto* dressed = GameObject::Find("Grid/Ground")->GetComponent<Probe>();
    ASSERT_TRUE(dressed);
    EXPECT_EQ(dressed->label, "ground");
    EXPECT_EQ(dressed->target.get(), GameObject::Find("Watcher"));

    // The block of the whole map, x fastest from the bottom row.
    std::vector<TileId> block = wall->GetTilesBlock(wall->cellBounds());
    ASSERT_EQ(block.size(), size_t(kW * kH));
    // The index splits into x = i % kW and y = i / kW. Index 9 is cell (3, 1), which the fixture
    // keeps in row 2, column 3.
    for (int i = 0; i < kW * kH; ++i)
        EXPECT_EQ(block[size_t(i)], kWallRows[kH - 1 - i / kW][i % kW]) << "index " << i;

    // The group's layers, from base64 data, and a flipped tile read as its plain id.
    ExpectWalls(MapAt("GridPathFind/WallStatic"));
    Tilemap* dynamicWalls = MapAt("GridPathFind/WallDynamic");
    ASSERT_TRUE(dynamicWalls);
    // Being hidden affects the flag only: the layer's tiles are still read, as the next checks
    // show.
    EXPECT_FALSE(dynamicWalls->visible);
    EXPECT_EQ(dynamicWalls->GetTile({1, 2, 0}), 2u);
    EXPECT_EQ(dynamicWalls->tileCount(), 1);

    // What the ids mean.
    Tilemap* ground = MapAt("Grid/Ground");
    EXPECT_FALSE(ground->HasTile({0, 3, 0}));
    // A cell holds just an id. The palette turns that id into the tile's type, properties, image
    // and source rectangle, and the id comes from the map itself, so the test does not depend on
    // how the tilesets are numbered.
    const TileInfo* water = ground->palette()->Find(ground->GetTile({5, 0, 0}));
    ASSERT_TRUE(water);
    EXPECT_EQ(water->type, "Water");
    EXPECT_EQ(water->properties["deep"], true);
    EXPECT_EQ(water->image, "sprites/tiles.png");
    EXPECT_EQ(water->rect, (Rect{0, 32, 32, 32}));
}

TEST_F(TiledMapTest, CellsAndWorldPositionsConvertThroughTheGrid) {
    Tilemap* wall = MapAt("Grid/Wall");
    EXPECT_FLOAT_EQ(wall->cellSize().x, 0.9f);
    // The cell is the floor of (position - corner) / 0.9. For x = 10.89 that is 0.99, cell 0, and
    // for 10.91 it is 1.01, cell 1. For 9.99 it is about -0.01, which must become -1; cutting off
    // the fraction would give 0 and merge two columns around the corner. At 14.5 the result is 5,
    // so a point on a border belongs to the higher cell.
    struct Case {
        Vec3 world;
        Vec3Int cell;
    };
    // The map's corner sits at (10, 20); cells are 0.9 wide.
    for (const Case& c :
         {Case{{10, 20}, {0, 0, 0}}, Case{{10.89f, 20}, {0, 0, 0}}, Case{{10.91f, 20}, {1, 0, 0}},
          Case{{9.99f, 20}, {-1, 0, 0}}, Case{{14.5f, 22.8f}, {5, 3, 0}}, Case{{12, 19.9f}, {2, -1, 0}}}) {
        EXPECT_EQ(wall->WorldToCell(c.world), c.cell) << c.world;
        EXPECT_EQ(GameObject::Find("Grid")->GetComponent<Grid>()->WorldToCell(c.world), c.cell);
    }
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // A centre lies half a cell, 0.45, past the cell's lower corner: cell (5, 0) is
            // centred at x = 10 + 4.5 + 0.45 = 14.95. The tolerance absorbs float rounding.
            // Converting the centre back must return the same cell, which ties the two directions
            // together.
            Vec3 centre = wall->GetCellCenterWorld({x, y, 0});
            EXPECT_NEAR(centre.x, 10 + 0.9f * x + 0.45f, 1e-4f);
            EXPECT_NEAR(centre.y, 20 + 0.9f * y + 0.45f, 1e-4f);
            EXPECT_EQ(wall->WorldToCell(centre), (Vec3Int{x, y, 0}));
        }
    // Local bounds leave out the map's offset of (10, 20): 6 cells of 0.9 make 5.4 wide and 4 make
    // 3.6 high, so the centre is at (2.7, 1.8).
    Rect local = wall->localBounds();
    EXPECT_FLOAT_EQ(local.width, 5.4f);
    EXPECT_FLOAT_EQ(local.height, 3.6f);
    EXPECT_FLOAT_EQ(local.center().x, 2.7f);
    EXPECT_FLOAT_EQ(local.center().y, 1.8f);
}

TEST_F(TiledMapTest, ObjectLayersMakePrefabInstancesWithTheirPropertiesAtTheirPlaces) {
    GameObject* doors = GameObject::Find("Doors");
    ASSERT_TRUE(doors);
    ASSERT_EQ(doors->transform()->childCount(), 3);
    GameObject* north = GameObject::Find("Doors/NorthDoor");
    GameObject* spawn = GameObject::Find("Doors/Spawn1");
    GameObject* east = GameObject::Find("Doors/EastDoor");
    ASSERT_TRUE(north && spawn && east);

    // Rectangles at their centre, points at their point, turned ones about their corner.
    auto expectAt = [](GameObject* g, float x, float y) {
        EXPECT_NEAR(g->transform()->position().x, x, 1e-4f) << g->name();
        EXPECT_NEAR(g->transform()->position().y, y, 1e-4f) << g->name();
    };
    // Taken from the corner (10, 20) and divided by 0.9, these places are easier to read in cells:
    // the north door is at (2.5, 2.5), the middle of cell (2, 2), the spawn point at (0.5, 0.5),
    // the middle of cell (0, 0), and the east door at (4.75, 1.5).
    expectAt(north, 12.25f, 22.25f);
    expectAt(spawn, 10.45f, 20.45f);
    expectAt(east, 14.275f, 21.35f);
    EXPECT_FLOAT_EQ(east->transform()->rotation(), -90);

    auto* probe = north->GetComponent<Probe>();
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->hp, 50);
    EXPECT_EQ(probe->label, "north");
    // The property refers to an object from another layer of the map, so it can be resolved only
    // once that object exists.
    EXPECT_EQ(probe->target.get(), GameObject::Find("Grid/Wall"));
    // Properties belong to the instance they were given for: the north door's hp of 50 does not
    // show up on the east door.
    EXPECT_EQ(east->GetComponent<Probe>()->hp, 0);
    EXPECT_TRUE(spawn->components().size() == 1) << "a marker is a bare object";
    // SetUp emptied the journal before loading, so this entry shows that the instance was awakened
    // as part of the scene load.
    auto calls = worldtest::TakeCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "NorthDoor.Awake"), calls.end());
}

// One failing load of the same map. Only the prefab mapping differs between cases; an empty
// `prefab` means that no mapping is made at all. `error` is a part of the expected message, not
// the whole of it.
struct BadMap {
    const char* name;
    const char* prefab; // what "Door" objects become
    const char* error;
};

class BadMapTest : public ::testing::TestWithParam<BadMap> {};

// A failed load must be all or nothing. Besides the empty result and the message, the last check
// requires that no object remains, including any made before the error was met.
TEST_P(BadMapTest, FailsWithItsErrorAndLeavesNothing) {
    Assets::SetRoot("tests/fixtures/world");
    kmtest::LogCapture log;
    MapOptions o;
    o.key = "maps/Small.tmj";
    if (*GetParam().prefab) o.prefabs["Door"] = GetParam().prefab;
    std::string error;
    EXPECT_TRUE(LoadTiledMap(o, error).empty());
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
    EXPECT_TRUE(AllGameObjects(true).empty());
}

// The last argument names each case after its `name` field. gtest accepts only letters, digits and
// underscores there, and the names must be unique.
INSTANTIATE_TEST_SUITE_P(
    Maps, BadMapTest,
    ::testing::Values(BadMap{"ClassWithoutPrefab", "",
                             "object \"NorthDoor\" (id 1): no prefab for objects of class \"Door\""},
                      BadMap{"PropertyWithoutField", "prefabs/Plain.json",
                             "property \"hp\": no component of the instance has that field"},
                      BadMap{"MissingPrefab", "prefabs/Gone.json",
                             "no prefab stored under \"prefabs/Gone.json\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TiledMapParse, RejectsWhatItCannotReadWithTheMapAndLayerNamed) {
    // A minimal map that each case below spoils in one respect, so the error found can be put down
    // to that change.
    Json base = Json::parse(R"({"type": "map", "width": 2, "height": 1, "tilewidth": 32, "tileheight": 32})");
    struct Case {
        const char* change;
        const char* error;
    };
    // The large values sit at the edges of integer types. 3000000000 is above the 32-bit limit of
    // 2147483647. A tileheight of exactly 2147483647 still fits, but with a spacing of 1 the
    // second row would start at 2147483648, which does not. In the global id case tile 0 gets
    // 268435455 and is allowed, while tile 1 reaches 2^28, where Tiled's flip flag bits begin.
    for (
        const Case& c : {
            Case{R"({"infinite": true})", "infinite maps are not supported"},
            Case{R"({"orientation": "isometric"})", "only orthogonal maps"},
            Case{
                R"({"layers": [{"type": "tilelayer", "name": "Wall", "width": 2, "height": 1, "data": [1]}]})",
                "layer \"Wall\": data has 1 cells"},
            Case{
                R"({"layers": [{"type": "tilelayer", "name": "Wall", "width": 2, "height": 1, "data": "AQAAAA==",
                                  "encoding": "base64", "compression": "zlib"}]})",
                "compressed layer data is not supported"},
            Case{R"({"tilesets": [{"firstgid": 1, "source": "old.tsx"}]})", "save tilesets as JSON"},
            // Numbers no map can use are refused before anything is converted or sized by them.
            Case{R"({"tilewidth": 1e20})", "tilewidth: 1e+20 is out of range"},
            Case{R"({"height": 0})", "height 0 is out of range (1 to 65536)"},
            Case{
                R"({"layers": [{"type": "tilelayer", "name": "Wall", "width": -1, "height": -1, "data": [1]}]})",
                "layer \"Wall\": width -1 is out of range"},
            Case{
                R"({"layers": [{"type": "tilelayer", "name": "Wall", "width": 2, "height": 1, "data": [1, 1e20]}]})",
                "layer \"Wall\": [1]: 1e+20 is out of range"},
            Case{R"({"tilesets": [{"firstgid": 1, "tilecount": 3000000000}]})",
                 "tilecount 3000000000 is out of range"},
            Case{R"({"tilesets": [{"firstgid": 1, "tiles": [{"id": 3000000000}]}]})",
                 "id 3000000000 is out of range"},
            Case{R"({"tilesets": [{"firstgid": 268435455, "tilecount": 2}]})",
                 "tile 1 would have global id 268435456"},
            Case{R"({"tilesets": [{"firstgid": 1, "tilecount": 4, "columns": 2, "tileheight": 2147483647,
                                   "spacing": 1}]})",
                 "tileheight 2147483647 is out of range"},
        }) {
        // Each case starts from a fresh copy, so changes do not pile up. The update replaces whole
        // top-level keys: {"height": 0} overrides the base's height and leaves its width alone.
        Json doc = base;
        doc.update(Json::parse(c.change));
        try {
            TiledMap::Parse(doc, "maps/T.tmj");
            ADD_FAILURE() << "parsed: " << doc.dump();
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find("maps/T.tmj: "), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}

// The numbers are the largest that still pass. The last id is 268369920 + 65535 = 268435455, just
// below 2^28. With two columns, local tile 65535 is in column 1, row 32767, and the step between
// tiles is 65536 + 65536 = 131072. Its y is therefore 65536 + 32767 * 131072 = 4294901760, too
// large for a signed 32-bit integer, so the offsets must be computed in a wider type.
TEST(TiledMapParse, SpacedTilesOfLargeTilesetsKeepTheirPlaces) {
    Json doc = Json::parse(R"({"type": "map", "width": 1, "height": 1, "tilewidth": 32, "tileheight": 32,
        "tilesets": [{"firstgid": 268369920, "tilecount": 65536, "columns": 2, "tilewidth": 65536,
                      "tileheight": 65536, "spacing": 65536, "margin": 65536}]})");
    TiledMap m = TiledMap::Parse(doc, "maps/T.tmj");
    const TileInfo* last = m.palette->Find(268369920 + 65535);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->rect, (Rect{65536 + 131072.f, 65536 + 32767 * 131072.f, 65536, 65536}));
}

TEST(TiledMapBuild, AColourPropertyThatIsNotHexIsAnErrorNamingTheMapObjectAndProperty) {
    // The fixture world, with the north door's label given as a colour that is no colour.
    const std::filesystem::path root = kmtest::TestDir() / "world";
    // The test rewrites the map file, so it works on a copy and leaves the shared fixture as it is
    // for other tests.
    std::filesystem::copy("tests/fixtures/world", root, std::filesystem::copy_options::recursive);
    Json map = Json::parse(std::ifstream(root / "maps/Small.tmj"));
    int patched = 0;
    for (Json& layer : map["layers"])
        if (layer.contains("objects"))
            for (Json& object : layer["objects"])
                if (object.contains("properties"))
                    for (Json& p : object["properties"])
                        if (p["name"] == "Probe.label") {
                            // The value has the right length and the leading #, so only its digits
                            // are at fault: z is not a hex digit.
                            p["type"] = "color";
                            p["value"] = "#zz0000";
                            ++patched;
                        }
    // Guards the setup: if the fixture no longer had exactly one such property, the test would be
    // loading a map other than the one it means to.
    ASSERT_EQ(patched, 1);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the loader opens it.
    std::ofstream(root / "maps/Small.tmj") << map.dump();

    Assets::SetRoot(root);
    kmtest::LogCapture log;
    MapOptions o;
    o.key = "maps/Small.tmj";
    o.prefabs["Door"] = "prefabs/Door.json";
    std::string error;
    EXPECT_TRUE(LoadTiledMap(o, error).empty());
    EXPECT_NE(error.find("maps/Small.tmj: layer \"Doors\" object \"NorthDoor\" (id 1)"), std::string::npos)
        << error;
    EXPECT_NE(error.find("property \"Probe.label\": colour \"#zz0000\" is not #RRGGBB or #AARRGGBB"),
              std::string::npos)
        << error;
}

TEST(TilemapStorage, GrowsToTakePaintedCellsAndDropsWhatNewBoundsLeaveOut) {
    GameObject* g = GameObject::Create("Grid");
    g->AddComponent<Grid>();
    Tilemap* tm = GameObject::Create("Walls", g->transform())->AddComponent<Tilemap>();
    EXPECT_EQ(tm->cellBounds(), BoundsInt{});
    tm->SetTile({-2, 1, 0}, 7);
    tm->SetTile({3, -1, 0}, 8);
    tm->SetTile({9, 9, 0}, 0); // erasing outside the bounds changes nothing
    // The bounds grow to hold both painted cells: the lowest x and y are -2 and -1, and the
    // highest, 3 and 1, give the exclusive corner (4, 2).
    EXPECT_EQ(tm->cellBounds(), (BoundsInt{{-2, -1, 0}, {4, 2, 1}}));
    EXPECT_EQ(tm->GetTile({-2, 1, 0}), 7u);
    EXPECT_EQ(tm->GetTile({3, -1, 0}), 8u);
    EXPECT_EQ(tm->tileCount(), 2);

    // The new bounds keep x from 0 to 3 and y from -1 to 0. Cell (-2, 1) falls outside and its
    // tile is lost, while (3, -1) stays under the same coordinates although the origin has moved.
    // Compressing then shrinks the bounds to that one remaining tile.
    tm->SetCellBounds({{0, -1, 0}, {4, 1, 1}});
    EXPECT_FALSE(tm->HasTile({-2, 1, 0}));
    EXPECT_EQ(tm->GetTile({3, -1, 0}), 8u);
    tm->CompressBounds();
    EXPECT_EQ(tm->cellBounds(), (BoundsInt{{3, -1, 0}, {4, 0, 1}}));

    // Properties are kept per cell with their type. Reading the int 1 as a string yields the
    // caller's default instead of a conversion, so a wrong type looks the same as a missing
    // property.
    tm->SetCellProperty({3, -1, 0}, "Building", 1);
    EXPECT_EQ(tm->GetCellProperty({3, -1, 0}, "Building", 0), 1);
    EXPECT_EQ(tm->GetCellProperty<std::string>({3, -1, 0}, "Building", "none"), "none") << "another type";
    EXPECT_TRUE(tm->EraseCellProperty({3, -1, 0}, "Building"));
    EXPECT_FALSE(tm->HasCellProperty({3, -1, 0}, "Building"));
}

} // namespace
