// Fuzz target: a hierarchy file (scene, window template or game template) read with the prefabs it
// names from the game's assets, then built into a scene.
#include "FuzzSupport.h"

#include "engine/core/Scene.h"
#include "engine/world/assets/Assets.h"
#include "engine/world/scene/SceneFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kmfuzz::FreshState();
    engine::Json doc = engine::Json::parse(kmfuzz::Text(data, size), nullptr, false);
    if (doc.is_discarded()) return 0;
    std::shared_ptr<const engine::HierarchyFile> file;
    try {
        file = engine::LoadHierarchyFile("scenes/Fuzz.json", "Fuzz", std::move(doc));
    } catch (const engine::AssetError&) {
        return 0; // a refused file, as documented
    }
    std::string error;
    engine::BuildSceneContent(file, *engine::SceneManager::CreateScene("Fuzz"), error);
    return 0;
}
