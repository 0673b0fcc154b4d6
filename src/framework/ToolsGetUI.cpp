// Tools::GetUI: windows found under a parent, or loaded from their template and placed there.
#include "framework/GameLoader.h"
#include "framework/Tools.h"

#include "engine/core/Reset.h"
#include "engine/view/ui/RectTransform.h"

#include <algorithm>
#include <exception>

namespace Tools {

// A path stands here from the start of its request until its load has ended. GetUIObject refuses a
// path it finds here, so a mark left behind would block that window.
std::vector<std::string> isLoadList;

namespace {
const bool g_reset = engine::RegisterReset([] { isLoadList.clear(); });

bool IsLoading(const std::string& path) {
    return std::find(isLoadList.begin(), isLoadList.end(), path) != isLoadList.end();
}
// Does nothing when the path is absent, as when a reset cleared the list during a load.
void DoneLoading(const std::string& path) {
    if (auto it = std::find(isLoadList.begin(), isLoadList.end(), path); it != isLoadList.end())
        isLoadList.erase(it);
}
// Looks at direct children only; with equal names the first in child order wins.
engine::GameObject* ChildNamed(engine::GameObject* parent, const std::string& name) {
    for (engine::Transform* child : parent->transform()->children())
        if (child->gameObject()->name() == name) return child->gameObject();
    return nullptr;
}
} // namespace

// The path is taken by value because the coroutine still needs it after the wait, when the
// caller's string may be gone.
engine::Task<engine::GameObject*> GetUIObject(std::string path, engine::GameObject* parent) {
    if (IsLoading(path)) co_return nullptr;
    // From here on each way out has to call DoneLoading, including the early returns and throws.
    isLoadList.push_back(path);
    const size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);

    // The parent can be destroyed during the load. After the wait only this reference may be used,
    // not the raw pointer.
    engine::Ref<engine::GameObject> parentRef(parent);
    if (!parent) {
        DoneLoading(path);
        throw engine::MissingReference("GetUI \"" + path + "\": no parent");
    }
    if (engine::GameObject* existing = ChildNamed(parent, name)) {
        DoneLoading(path);
        co_return existing;
    }

    engine::Prefab window;
    try {
        // The one point where this coroutine waits. A second request for the same path made
        // meanwhile gets nullptr, even when it names another parent.
        window = co_await GameLoader::Instance()->LoadResUI(path, true);
    } catch (...) {
        // A failed load frees the path, so the window can be asked for again.
        DoneLoading(path);
        throw;
    }
    // Freed before the copy is made, so the throws below do not leave the path marked.
    DoneLoading(path);
    if (!parentRef)
        throw engine::MissingReference("GetUI \"" + path + "\": the parent was destroyed while loading");
    std::string error;
    engine::GameObject* placed = window.Instantiate(parentRef->transform(), error);
    if (!placed) throw engine::MissingReference("GetUI \"" + path + "\": " + error);
    // The name is what ChildNamed searches for: with it, the next request under this parent finds
    // this copy instead of placing a second one.
    placed->SetName(name);
    // Only a rectangle has offsets; a plain transform skips this and just gets its scale and
    // position.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(placed->transform())) {
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
    placed->transform()->SetLocalScale({1, 1, 1});
    placed->transform()->SetLocalPosition({0, 0, 0});
    co_return placed;
}

} // namespace Tools
