// Prefab loading (with a trial build that checks the file) and instantiation.
#include "engine/world/scene/Prefab.h"

#include "engine/world/scene/HierarchyBuilder.h"

#include <filesystem>

namespace engine {
namespace {
/// Builds the prefab in the kept scene, switched off, and destroys it again: nothing wakes.
void Check(const std::shared_ptr<const HierarchyFile>& file) {
    HierarchyBuilder b(file);
    // The root takes its "name" from the JSON; otherwise it gets the key's file name without
    // folder or extension, so "prefabs/Door.json" gives "Door". Fields are only applied when a
    // root was built.
    if (b.BuildRoot(file->json, "", nullptr, SceneManager::KeptScene(),
                    std::filesystem::path(file->key).stem().string()))
        b.ApplyFields();
    // The text is taken before Abort, which runs on success too, because the trial objects must
    // not stay in the kept scene.
    std::string error = b.Error();
    b.Abort();
    if (!error.empty()) throw AssetError(error);
}
} // namespace

Prefab AssetType<Prefab>::Load(const AssetFile& f) {
    Json json;
    try {
        // The bytes are already in hand, so they are parsed here and passed on as a document
        // instead of being read again by key.
        json = Json::parse(f.bytes);
    } catch (const Json::parse_error& e) {
        throw AssetError(Str(f.key, ": ", e.what()));
    }
    auto file = LoadHierarchyFile(f.key, f.key, std::move(json));
    Check(file);
    return Prefab(file);
}

Prefab Prefab::FromJson(std::string_view text, std::string name) {
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::parse_error& e) {
        throw AssetError(Str(name, ": ", e.what()));
    }
    auto file = LoadHierarchyFile(name, name, std::move(json));
    Check(file);
    return Prefab(file);
}

const std::string& Prefab::key() const {
    // The result is a reference, so an empty prefab needs a string that outlives the call.
    static const std::string none;
    return file_ ? file_->key : none;
}

std::string Prefab::name() const {
    if (!file_) return {};
    if (file_->json.is_object())
        if (auto n = file_->json.find("name"); n != file_->json.end() && n->is_string())
            return n->get<std::string>();
    // Same fallback as the default name given to BuildRoot, so the two must change together.
    return std::filesystem::path(file_->key).stem().string();
}

GameObject* Prefab::Instantiate(Transform* parent, std::string& error) const {
    if (!file_) {
        error = "Instantiate of an empty prefab";
        return nullptr;
    }
    HierarchyBuilder b(file_);
    GameObject* g =
        b.BuildRoot(file_->json, "", parent, nullptr, std::filesystem::path(file_->key).stem().string());
    if (g) b.ApplyFields();
    // Errors from building and from ApplyFields both end here, before Activate, so a failed copy
    // is destroyed without any Awake having run.
    if (!b.ok()) {
        error = b.Error();
        b.Abort();
        return nullptr;
    }
    b.Activate();
    return g;
}

GameObject* Prefab::Instantiate(Transform* parent) const {
    std::string error;
    GameObject* g = Instantiate(parent, error);
    if (!g) LogError("prefab", error);
    return g;
}

} // namespace engine
