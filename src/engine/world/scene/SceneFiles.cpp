// Building scene files and serving them to the scene manager.
#include "engine/world/scene/SceneFiles.h"

#include "engine/core/Scene.h"
#include "engine/world/assets/Assets.h"
#include "engine/world/scene/HierarchyBuilder.h"
#include "engine/world/tiled/TiledMap.h"

namespace engine {
namespace {
// The flag exists for its initializer, which registers the two callbacks during static
// initialization: one builds a scene by name, the other tells whether its file exists.
const bool g_installed = [] {
    SceneManager::SetSceneSource([](const std::string& name, Scene& scene,
                                    std::string& error) { return LoadSceneFile(name, scene, error); },
                                 [](const std::string& name) { return Assets::Exists(SceneFileKey(name)); });
    return true;
}();

void BuildMap(const Json& j, HierarchyBuilder& b, Scene& scene) {
    MapOptions options;
    FromJsonReport r = MapOptions::Fields().FromJson(options, j);
    for (const auto& u : r.unknown)
        b.AddError("map", nullptr, Str("unknown key \"", u, "\""));
    for (const auto& [field, why] : r.invalid)
        b.AddError("map", nullptr, Str("\"", field, "\": ", why));
    // The errors recorded above fail the build in BuildSceneContent even when this check lets the
    // map be made.
    if (!r.ok()) return;
    TiledMap map;
    try {
        map = Assets::Load<TiledMap>(options.key);
    } catch (const AssetError& e) {
        // Caught here rather than passed up, so BuildSceneContent still goes through "roots" and
        // "extend" and reports their errors along with this one.
        b.AddError("map.key", nullptr, e.what());
        return;
    }
    // The map's objects are made through the same builder, so they share its error list, its Abort
    // and its Activate.
    BuildTiledMap(map, options, b, &scene);
}

/// "extend": components and children for objects the map made, each found by its path from a root
/// of this build ("Grid/Ground").
void ExtendObjects(const Json& list, HierarchyBuilder& b) {
    if (!list.is_array()) {
        b.AddError("extend", nullptr, "extend must be a list");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& e = list[i];
        const std::string where = Str("extend[", i, "]");
        if (!e.is_object() || !e.contains("path") || !e["path"].is_string()) {
            b.AddError(where, nullptr, "an entry needs the \"path\" of an object");
            continue;
        }
        // An unknown key is recorded but does not skip the entry; the rest of it is still applied,
        // and the build fails at the end.
        for (auto it = e.begin(); it != e.end(); ++it)
            if (it.key() != "path" && it.key() != "components" && it.key() != "children")
                b.AddError(where, nullptr, Str("unknown key \"", it.key(), "\""));
        const std::string path = e["path"].get<std::string>();
        // "Grid/Ground" has its slash at 4, giving the root name "Grid" and the remainder "Ground"
        // for Find. With no slash, substr(0, npos) keeps the whole path as the root name.
        const size_t slash = path.find('/');
        const std::string rootName = path.substr(0, slash);
        GameObject* target = nullptr;
        // Several roots may share a name. The search goes on past a root that lacks the rest of
        // the path, and the first one in build order that has it wins.
        for (const auto& root : b.roots())
            if (root.object->name() == rootName) {
                if (slash == std::string::npos) {
                    target = root.object;
                } else if (Transform* t = root.object->transform()->Find(path.substr(slash + 1))) {
                    target = t->gameObject();
                }
                if (target) break;
            }
        if (!target) {
            b.AddError(where, nullptr, Str("no object \"", path, "\" to extend"));
            continue;
        }
        b.Extend(e, where, target);
    }
}
} // namespace

// Builds the map, then the roots, then the extensions, and wakes nothing until all of them and
// their fields are free of errors. On success the new roots are appended to `roots`, which is not
// cleared first; on failure it is left untouched.
bool BuildSceneContent(const std::shared_ptr<const HierarchyFile>& file, Scene& scene, std::string& error,
                       std::vector<GameObject*>* roots) {
    HierarchyBuilder b(file);
    const Json& j = file->json;
    // Nothing has been built yet, so returning without Abort leaves nothing behind.
    if (!j.is_object()) {
        error = file->name + ": a scene file is a JSON object with \"roots\"";
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "roots" && it.key() != "map" && it.key() != "extend")
            b.AddError("", nullptr, Str("unknown key \"", it.key(), "\""));
    if (auto m = j.find("map"); m != j.end()) BuildMap(*m, b, scene);
    if (auto r = j.find("roots"); r != j.end()) {
        if (!r->is_array()) {
            b.AddError("roots", nullptr, "roots must be a list");
        } else {
            for (size_t i = 0; i < r->size(); ++i)
                b.BuildRoot((*r)[i], Str("roots[", i, "]"), nullptr, &scene);
        }
    }
    // This comes after both the map and the roots, because ExtendObjects searches b.roots(), and
    // before ApplyFields, so that references can also reach the objects added here.
    if (auto x = j.find("extend"); x != j.end()) ExtendObjects(*x, b);
    b.ApplyFields();
    if (!b.ok()) {
        error = b.Error();
        b.Abort();
        return false;
    }
    b.Activate();
    if (roots)
        for (const auto& root : b.roots())
            roots->push_back(root.object);
    return true;
}

std::string SceneFileKey(const std::string& sceneName) {
    return "scenes/" + sceneName + ".json";
}

bool LoadSceneFile(const std::string& sceneName, Scene& scene, std::string& error) {
    std::string key = SceneFileKey(sceneName);
    if (!Assets::Exists(key)) {
        error = Str("no scene named \"", sceneName, "\" (no ", key, ")");
        return false;
    }
    try {
        std::shared_ptr<const HierarchyFile> file = LoadHierarchyFile(key);
        // The result is stored first: by the next line the builder inside the call is gone and has
        // dropped its own share of the file, so the helper thread can do the actual freeing.
        const bool built = BuildSceneContent(file, scene, error);
        ReleaseHierarchyFileLater(std::move(file));
        return built;
    } catch (const AssetError& e) {
        error = e.what();
        return false;
    }
}

void PrefetchSceneFile(const std::string& sceneName) {
    const std::string key = SceneFileKey(sceneName);
    // A missing scene is passed over silently; LoadSceneFile reports it when the scene is really
    // asked for.
    if (Assets::Exists(key)) PrefetchHierarchyFile(key);
}

std::vector<GameObject*> LoadTiledMap(const MapOptions& options, std::string& error, Scene* scene) {
    std::vector<GameObject*> roots;
    // The options are turned into a scene document holding just a "map", so a map loaded from code
    // takes the same path as a scene file, and BuildMap reads them back through the same field
    // table.
    Json doc = {{"map", MapOptions::Fields().ToJson(options)}};
    try {
        // The map's key serves as the document's key and as its name in error lines; prefabs named
        // in the options are loaded here.
        auto file = LoadHierarchyFile(options.key, options.key, std::move(doc));
        if (!BuildSceneContent(file, scene ? *scene : *SceneManager::GetActiveScene(), error, &roots))
            roots.clear();
    } catch (const std::exception& e) {
        error = e.what();
    }
    return roots;
}

} // namespace engine
