// Our one hierarchy format, shared by scenes, window templates and game templates. A file is read
// once, with every prefab it names (checked for cycles), and can then be built any number of times.
//
// An object:
//   { "name": "Door", "active": true, "tag": "Door", "layer": 3,
//     "position": [1.8, 0.9, 0], "rotation": 90, "scale": [1, 1, 1],          // local; all optional
//     "components": [ { "type": "BoxCollider2D", "enabled": true, "fields": { "size": [0.9, 0.2] } } ],
//     "children": [ ...objects or prefab instances, in sibling order... ] }
// A component whose type derives from Transform (a UI RectTransform) becomes the object's transform.
//
// A prefab instance: the prefab's objects, then the instance's changes on top:
//   { "prefab": "prefabs/Bed.json", "name": "Bed1", "position": [0, 2, 0], "active": true,
//     "overrides": [ { "path": "Sprite", "active": false,
//                      "fields": { "SpriteRenderer": { "sortingOrder": 3 } } } ],
//     "components": [ ...added... ], "children": [ ...added... ] }
// An override's path is relative to the instance ("" is the instance itself); its fields go to the
// first component of that registered type there.
//
// Reference fields (engine::Ref<T>) hold paths: "Hinge/Pin" below the object holding the field,
// ".." for its parent, "." for itself, "/Room/Bed" from the file's root objects (a prefab's root is
// its only root). A path cannot leave the file.
//
// A scene file: { "map": { ...MapOptions... }, "roots": [ ...objects or prefab instances... ],
// "extend": [ { "path": "Grid/Ground", "components": [...], "children": [...] } ] }; "extend" adds
// components and children to objects the map made, found by their path from the roots.
#pragma once

#include "engine/core/FieldTable.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct HierarchyFile {
    std::string key;  // the asset key it was loaded under (or a snippet's name)
    std::string name; // what error lines call it
    Json json;
    /// Every prefab the file names, by the key as written there.
    std::map<std::string, std::shared_ptr<const HierarchyFile>> prefabs;
};

/// Reads the file stored under `key` and the prefabs it names. Throws AssetError (naming the file
/// and where in it) on a missing file, a syntax error, a missing prefab or a prefab cycle.
std::shared_ptr<const HierarchyFile> LoadHierarchyFile(const std::string& key);
/// The same for a document already in memory (`name` appears in error lines).
std::shared_ptr<const HierarchyFile> LoadHierarchyFile(std::string key, std::string name, Json json);

/// Reads the file stored under `key` now and parses it on a helper thread, so that a later
/// LoadHierarchyFile(key) finds the document ready instead of parsing it itself. That load uses the
/// prefetched document only when the stored bytes are still the ones parsed, and reports a broken
/// file as it always does; a prefetch never read is dropped at reset or exit.
void PrefetchHierarchyFile(const std::string& key);

/// Lets go of `file` on a helper thread: freeing a large document (a menu scene's) is milliseconds
/// that the frame which built it need not wait for. Joined at reset and exit.
void ReleaseHierarchyFileLater(std::shared_ptr<const HierarchyFile> file);

} // namespace engine
