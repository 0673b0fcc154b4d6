// Required scene lookups and the one report a missing part gets.
#include "framework/RequirePath.h"

#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/core/Transform.h"
#include "framework/GameLoader.h"

#include <set>
#include <utility>

namespace {
/// (scene handle, what) pairs already reported: a scene asked again and again logs once.
std::set<std::pair<int, std::string>> g_reported;
const bool g_reset = engine::RegisterReset([] { g_reported.clear(); });
} // namespace

void ReportMissingInScene(engine::Scene* scene, const std::string& what) {
    if (!scene) scene = engine::SceneManager::GetActiveScene();
    if (!g_reported.emplace(scene->handle(), what).second) return;
    GameLoader::Instance()->BackToMenu(engine::Str("scene ", scene->name(), ": missing ", what));
}

engine::GameObject* RequirePath(engine::Scene* scene, std::string_view path) {
    if (!scene) scene = engine::SceneManager::GetActiveScene();
    const std::string_view first = path.substr(0, path.find('/'));
    const std::string_view rest = first.size() < path.size() ? path.substr(first.size() + 1) : "";
    for (engine::GameObject* root : scene->roots()) {
        if (!root || root->name() != first) continue;
        if (rest.empty()) return root;
        if (engine::Transform* t = root->transform()->Find(rest)) return t->gameObject();
    }
    ReportMissingInScene(scene, std::string(path));
    return nullptr;
}
