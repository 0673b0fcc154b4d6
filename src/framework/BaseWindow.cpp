// The window base: service caches, field binding at wake, and child helpers.
#include "framework/BaseWindow.h"

#include "engine/core/ComponentRegistry.h"
#include "framework/NodePath.h"

#include <algorithm>
#include <vector>

KM_REGISTER_COMPONENT(BaseWindow);
KM_REGISTER_FIELDS(BaseWindow);

const engine::FieldTable<BaseWindow>& BaseWindow::Fields() {
    // The layer by its number in templates ("windowType": 300 is a popup).
    static const auto t = engine::FieldTable<BaseWindow>().Add("windowType", &BaseWindow::windowType);
    return t;
}

namespace {
std::vector<std::function<void(BaseWindow&)>>& WakeCaches() {
    static std::vector<std::function<void(BaseWindow&)>> steps;
    return steps;
}
} // namespace

void BaseWindow::AddWakeCache(std::function<void(BaseWindow&)> fill) {
    WakeCaches().push_back(std::move(fill));
}

void BaseWindow::CacheServices() {
    for (const auto& fill : WakeCaches())
        fill(*this);
}

void BaseWindow::Awake() {
    CacheServices();
    NodePath::LinkNode(this);
}

void BaseWindow::AutoLinkUI(BaseWindow* /*uiRoot: not used*/) {
    NodePath::AutoLink(this);
}

void BaseWindow::HideChild(engine::Transform* trans, int min, int max) {
    if (!trans) return;
    if (max == 0) max = trans->childCount();
    // A negative min counts as 0.
    for (int i = std::max(min, 0); i < max && i < trans->childCount(); ++i)
        trans->children()[i]->gameObject()->SetActive(false);
}

engine::Transform* BaseWindow::FindChild(engine::Transform* parent, std::string_view name) {
    if (!parent) return nullptr;
    if (engine::Transform* direct = parent->Find(name)) return direct;
    for (engine::Transform* child : parent->children())
        if (engine::Transform* hit = FindChild(child, name)) return hit;
    return nullptr;
}
