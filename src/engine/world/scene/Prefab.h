// Prefab: a loaded game or window template, ready to be built any number of times. Loading reads the
// file and every prefab it names, and builds it once out of sight to check it, so a bad file fails
// its load (the error names the file and where in it) rather than a later Instantiate.
//
//   engine::Prefab door = co_await engine::Assets::LoadAsync<engine::Prefab>("prefabs/Door.json");
//   engine::GameObject* d = engine::Instantiate(door, room->transform());
#pragma once

#include "engine/core/GameObject.h"
#include "engine/world/assets/Assets.h"
#include "engine/world/scene/HierarchyFile.h"

#include <memory>
#include <string>

namespace engine {

class Prefab {
public:
    Prefab() = default;
    explicit Prefab(std::shared_ptr<const HierarchyFile> file) : file_(std::move(file)) {}

    /// Reads a prefab from JSON text (tests, snippets); nested prefabs are loaded by key. Throws
    /// AssetError on a bad document.
    static Prefab FromJson(std::string_view text, std::string name = "snippet");

    bool valid() const { return bool(file_); }
    const std::string& key() const;
    /// The name its instances get.
    std::string name() const;
    const std::shared_ptr<const HierarchyFile>& file() const { return file_; }

    /// Builds a new copy: the last child of `parent`, or a root of the active scene. When it ends up
    /// active its components' Awake and OnEnable have run before this returns. nullptr (and an error
    /// line) if it cannot be built; nothing of it is left behind then.
    GameObject* Instantiate(Transform* parent = nullptr) const;
    /// The same, reporting the error instead of logging it.
    GameObject* Instantiate(Transform* parent, std::string& error) const;

private:
    std::shared_ptr<const HierarchyFile> file_;
};

/// Shorthand for prefab.Instantiate(parent), spelled like the Instantiate of objects.
inline GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr) {
    return prefab.Instantiate(parent);
}

template <> struct AssetType<Prefab> {
    static constexpr const char* kind = "prefab";
    static Prefab Load(const AssetFile& f);
};

} // namespace engine
