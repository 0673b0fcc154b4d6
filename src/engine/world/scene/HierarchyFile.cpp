// Reading hierarchy files and the prefabs they name.
#include "engine/world/scene/HierarchyFile.h"

#include "engine/world/assets/Assets.h"

#include <algorithm>

namespace engine {
namespace {

/// The prefab keys a node names, with where each is named.
void CollectNode(const Json& node, const std::string& where,
                 std::vector<std::pair<std::string, std::string>>& out) {
    if (!node.is_object()) return;
    if (auto p = node.find("prefab"); p != node.end() && p->is_string())
        out.emplace_back(p->get<std::string>(), where + ".prefab");
    if (auto c = node.find("children"); c != node.end() && c->is_array())
        for (size_t i = 0; i < c->size(); ++i)
            CollectNode((*c)[i], Str(where, where.empty() ? "" : ".", "children[", i, "]"), out);
}

std::vector<std::pair<std::string, std::string>> PrefabKeys(const Json& json) {
    std::vector<std::pair<std::string, std::string>> out;
    if (json.is_object() && (json.contains("roots") || json.contains("map"))) {
        if (auto roots = json.find("roots"); roots != json.end() && roots->is_array())
            for (size_t i = 0; i < roots->size(); ++i)
                CollectNode((*roots)[i], Str("roots[", i, "]"), out);
        if (auto m = json.find("map"); m != json.end() && m->is_object())
            if (auto p = m->find("prefabs"); p != m->end() && p->is_object())
                for (auto it = p->begin(); it != p->end(); ++it)
                    if (it->is_string()) out.emplace_back(it->get<std::string>(), "map.prefabs." + it.key());
    } else {
        CollectNode(json, "", out);
    }
    return out;
}

std::string Identity(const std::string& key) {
    return Assets::RoutedPath(key).value_or(key);
}

std::shared_ptr<const HierarchyFile> Load(std::string key, std::string name, Json json,
                                          std::vector<std::string>& stack) {
    auto file = std::make_shared<HierarchyFile>();
    file->key = std::move(key);
    file->name = std::move(name);
    file->json = std::move(json);
    stack.push_back(Identity(file->key));
    for (const auto& [prefabKey, where] : PrefabKeys(file->json)) {
        if (file->prefabs.count(prefabKey)) continue;
        std::string id = Identity(prefabKey);
        if (std::find(stack.begin(), stack.end(), id) != stack.end())
            throw AssetError(Str(file->name, ": ", where, ": prefab \"", prefabKey, "\" contains itself"));
        AssetFile f;
        try {
            f = Assets::Read(prefabKey);
        } catch (const AssetError&) {
            throw AssetError(Str(file->name, ": ", where, ": no prefab stored under \"", prefabKey, "\""));
        }
        Json nested;
        try {
            nested = Json::parse(f.bytes);
        } catch (const Json::parse_error& e) {
            throw AssetError(Str(prefabKey, ": ", e.what()));
        }
        try {
            file->prefabs[prefabKey] = Load(prefabKey, prefabKey, std::move(nested), stack);
        } catch (const AssetError& e) {
            throw AssetError(Str(file->name, ": ", where, ": ", e.what()));
        }
    }
    stack.pop_back();
    return file;
}
} // namespace

std::shared_ptr<const HierarchyFile> LoadHierarchyFile(const std::string& key) {
    AssetFile f = Assets::Read(key);
    Json json;
    try {
        json = Json::parse(f.bytes);
    } catch (const Json::parse_error& e) {
        throw AssetError(Str(key, ": ", e.what()));
    }
    return LoadHierarchyFile(key, key, std::move(json));
}

std::shared_ptr<const HierarchyFile> LoadHierarchyFile(std::string key, std::string name, Json json) {
    std::vector<std::string> stack;
    return Load(std::move(key), std::move(name), std::move(json), stack);
}

} // namespace engine
