// Required lookups in a scene: the objects and components a map scene must have for the game's code to
// run. A missing one is one log line naming the scene and the path, and the game goes back to "Menu"
// instead of running on with half a scene.
//
//     Tilemap* wall = RequireComponent<Tilemap>(scene, "Grid/Wall");
//     if (!wall) return; // logged "scene MultiMap1: missing Grid/Wall (Tilemap)"; the menu is on its way
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "framework/ClassName.h"

#include <string>
#include <string_view>

/// Logs "scene <name>: missing <what>" once per scene load and asks the loader to go back to "Menu".
void ReportMissingInScene(engine::Scene* scene, const std::string& what);

/// The object at `path` in `scene` (the active scene when null): the first part names one of the
/// scene's roots, the rest is found below it, inactive objects included. When there is none: logs
/// "scene <name>: missing <path>" (once per path and scene load), asks the loader to go back to "Menu"
/// (GameLoader::BackToMenu) and returns nullptr; the caller stops what it was setting up.
engine::GameObject* RequirePath(engine::Scene* scene, std::string_view path);

/// The same for a component of type T on that object; the line then reads "missing <path> (<T>)".
template <class T> T* RequireComponent(engine::Scene* scene, std::string_view path) {
    engine::GameObject* g = RequirePath(scene, path);
    if (!g) return nullptr;
    if (T* c = g->GetComponent<T>()) return c;
    ReportMissingInScene(scene, std::string(path) + " (" + ClassSimpleName<T>() + ")");
    return nullptr;
}
