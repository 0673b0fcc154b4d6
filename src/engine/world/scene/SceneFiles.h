// Scene files: assets/scenes/<Name>.json in our hierarchy format, optionally with a Tiled map. The
// loader installs itself as the scene manager's scene source, so SceneManager::LoadSceneAsync("Menu")
// builds assets/scenes/Menu.json. A scene that cannot be built fails its load and leaves nothing.
#pragma once

#include "engine/world/scene/HierarchyFile.h"
#include "engine/world/tiled/TiledMapBuilder.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Scene;

/// Builds a scene file's content into `scene`: the map (if any) first, then the roots; then the roots
/// wake in order. Returns false with `error` set (naming the file and where in it) when it cannot;
/// nothing of it is left in the scene then. `roots` (optional) receives the roots made.
bool BuildSceneContent(const std::shared_ptr<const HierarchyFile>& file, Scene& scene, std::string& error,
                       std::vector<GameObject*>* roots = nullptr);

/// The key of a scene's file ("scenes/Menu.json").
std::string SceneFileKey(const std::string& sceneName);

/// Reads and builds the scene file of `sceneName`; false with `error` set when there is none or it
/// cannot be built.
bool LoadSceneFile(const std::string& sceneName, Scene& scene, std::string& error);

/// Starts parsing the file of `sceneName` on a helper thread (see PrefetchHierarchyFile), for a scene
/// the game is about to load; nothing happens when there is no such file.
void PrefetchSceneFile(const std::string& sceneName);

/// Loads a Tiled map with the prefabs its objects become and builds it now into `scene` (the active
/// scene when null). Returns the map's roots (grids first, then object layers), or none with `error`
/// set; nothing is left behind then.
std::vector<GameObject*> LoadTiledMap(const MapOptions& options, std::string& error, Scene* scene = nullptr);

} // namespace engine
