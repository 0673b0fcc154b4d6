// The game's generated art: every SVG under assets/sprites and assets/maps has a size, a sound sidecar
// and (with the SDL backend built) draws visible pixels; the map tileset names a picture for every tile.
#include "engine/view/Sprite.h"
#include "engine/world/assets/Assets.h"
#include "engine/world/tiled/TiledMap.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#ifdef KM_HAVE_SDL
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#endif

using namespace engine;
namespace fs = std::filesystem;

namespace {
std::vector<fs::path> SvgsUnder(const fs::path& folder) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".svg") out.push_back(it->path());
    std::sort(out.begin(), out.end());
    return out;
}

#ifdef KM_HAVE_SDL
/// Pixels with some opacity when the loader the game draws with renders the file at its own size.
int OpaquePixels(const fs::path& path, int w, int h) {
    SDL_RWops* rw = SDL_RWFromFile(path.string().c_str(), "rb");
    if (!rw) return -1;
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (!raw) return -1;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    int n = 0;
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            n += (row[x] >> 24) != 0;
    }
    SDL_FreeSurface(s);
    return n;
}
#endif
} // namespace

TEST(ArtFiles, EverySvgHasASizeASidecarThatFitsAndVisiblePixels) {
    kmtest::LogCapture log;
    std::vector<fs::path> files = SvgsUnder(Assets::Root() / "sprites");
    for (const fs::path& f : SvgsUnder(Assets::Root() / "maps"))
        files.push_back(f);
    ASSERT_FALSE(files.empty()) << "no art under " << Assets::Root();
    for (const fs::path& f : files) {
        SCOPED_TRACE(f.string());
        auto size = Textures::ReadImageSize(f);
        ASSERT_TRUE(size && size->first > 0 && size->second > 0);
        Sprite s = Sprite::FromFile("art check " + f.generic_string(), f);
        ASSERT_TRUE(s);
        // A nine-slice border must leave the stretched middle inside the picture.
        Vec4 b = s.border();
        EXPECT_LE(b.x + b.z, s.rect().width);
        EXPECT_LE(b.y + b.w, s.rect().height);
        EXPECT_GT(s.pixelsPerUnit(), 0);
#ifdef KM_HAVE_SDL
        EXPECT_GT(OpaquePixels(f, size->first, size->second), 0) << IMG_GetError();
#endif
    }
    for (const auto& l : log.Lines()) // a damaged sidecar is only a warning in the game: here it fails
        ADD_FAILURE() << l.tag << ": " << l.text;
}

TEST(ArtFiles, TheMapTilesetGivesEveryTileAPictureOfOneCell) {
    if (!Assets::Exists("maps/tiles/Kestrelmoor.tsj")) GTEST_SKIP() << "no map tileset";
    Json doc = {{"width", 1},
                {"height", 1},
                {"tilewidth", 64},
                {"tileheight", 64},
                {"layers", Json::array()},
                {"tilesets", Json::array({{{"firstgid", 1}, {"source", "tiles/Kestrelmoor.tsj"}}})}};
    TiledMap map = TiledMap::Parse(doc, "maps/check.tmj");
    ASSERT_TRUE(map.palette);
    ASSERT_GT(map.palette->size(), 0u);
    std::set<std::string> classes;
    for (TileId id = 1; id <= map.palette->size(); ++id) {
        const TileInfo* t = map.palette->Find(id);
        ASSERT_NE(t, nullptr) << "tile ids have a gap at " << id;
        SCOPED_TRACE(t->image);
        Sprite s = Sprite::TryLoad(t->image);
        ASSERT_TRUE(s) << "tile " << t->localId << " has no picture";
        EXPECT_EQ(s.rect(), (Rect{0, 0, 64, 64}));
        EXPECT_EQ(t->rect, (Rect{0, 0, 64, 64}));
        EXPECT_TRUE(t->properties.contains("kind"));
        classes.insert(t->type);
    }
    for (const char* c : {"Floor", "Ground", "Wall", "Door", "Spawn", "HealCell", "Trap"})
        EXPECT_TRUE(classes.count(c)) << "no tile of class " << c;
}
