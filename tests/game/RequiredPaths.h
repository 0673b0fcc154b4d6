// The paths that game code looks up in templates and scenes by hand (beyond the binding tables, which the
// content check reads by itself). Each part of the game lists its own in a file of this folder:
//
//   #include "game/RequiredPaths.h"
//   KM_REQUIRED_PATHS(hud, {
//       {"scenes/MultiMap1.json", "/Canvas/GameUI/Popups", ""},   // from the scene's roots
//       {"prefabs/ui/WaitForAD.json", "Panel/Button", "Button"},   // from the template's root
//   });
//
// `component` (optional) is the registered name of a component the object must carry.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace kmtest {

struct RequiredPath {
    std::string file;      // asset key: "prefabs/..." or "scenes/..."
    std::string path;      // object path; a scene's starts with "/" and its root's name
    std::string component; // "" for any object
};

std::vector<RequiredPath>& RequiredPaths();
inline bool AddRequiredPaths(std::initializer_list<RequiredPath> rows) {
    RequiredPaths().insert(RequiredPaths().end(), rows);
    return true;
}

} // namespace kmtest

#define KM_REQUIRED_PATHS(tag, ...)                                                                          \
    static const bool km_required_paths_##tag = ::kmtest::AddRequiredPaths(__VA_ARGS__)
