// Fuzz target: a Tiled map (with the test world's and the game's tilesets and the test world's prefabs
// beside it), loaded and built.
#include "FuzzSupport.h"

#include "engine/core/Scene.h"
#include "engine/world/assets/Assets.h"
#include "engine/world/scene/SceneFiles.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path world = [] {
        const fs::path w = kmfuzz::WorkDir() / "world";
        fs::copy(fs::path(KM_SOURCE_DIR) / "tests/fixtures/world", w, fs::copy_options::recursive);
        // The game's tilesets too, so the game's maps (among the seeds) find theirs.
        fs::copy(kmfuzz::SourceAssets() / "maps", w / "maps",
                 fs::copy_options::recursive | fs::copy_options::skip_existing);
        return w;
    }();
    kmfuzz::FreshState();
    engine::Assets::SetRoot(world);
    kmfuzz::WriteFile(world / "maps/Fuzz.tmj", kmfuzz::Text(data, size));
    engine::MapOptions options;
    options.key = "maps/Fuzz.tmj";
    options.prefabs["Door"] = "prefabs/Door.json";
    options.prefabs["Bed"] = "prefabs/Bed.json";
    std::string error;
    engine::LoadTiledMap(options, error, engine::SceneManager::CreateScene("Fuzz"));
    return 0;
}
