// Delivering an event to an object's handlers: Execute calls every active, enabled handler of the
// interface on that object; ExecuteHierarchy delivers to the first object from `root` upwards that
// has one. A handler that throws is logged; the others still run.
//
//   ExecuteEvents::Execute(target, data, ExecuteEvents::pointerClickHandler);
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/view/ui/EventInterfaces.h"

#include <vector>

namespace engine::ExecuteEvents {

template <class H> std::vector<H*> Handlers(GameObject* g) {
    std::vector<H*> out;
    if (!g || !g->IsAlive()) return out;
    for (const auto& c : g->components())
        if (auto* h = dynamic_cast<H*>(c.get()); h && c->isActiveAndEnabled()) out.push_back(h);
    return out;
}

template <class H> bool CanHandleEvent(GameObject* g) {
    return !Handlers<H>(g).empty();
}

/// The first object from `root` upwards with a handler of H, or nullptr.
template <class H> GameObject* GetEventHandler(GameObject* root) {
    for (GameObject* g = root; g; g = g->parentObject())
        if (CanHandleEvent<H>(g)) return g;
    return nullptr;
}

template <class H, class D, class E> bool Execute(GameObject* target, D& data, void (H::*fn)(E&)) {
    auto handlers = Handlers<H>(target);
    for (H* h : handlers) {
        auto* c = dynamic_cast<Component*>(h);
        if (c && !c->IsAlive()) continue;
        World::Guard(c, "event handler", [&] { (h->*fn)(data); });
    }
    return !handlers.empty();
}

/// Delivers to the first handler from `root` upwards; returns the object that took it, or nullptr.
template <class H, class D, class E>
GameObject* ExecuteHierarchy(GameObject* root, D& data, void (H::*fn)(E&)) {
    GameObject* g = GetEventHandler<H>(root);
    if (g) Execute(g, data, fn);
    return g;
}

inline constexpr auto pointerEnterHandler = &IPointerEnterHandler::OnPointerEnter;
inline constexpr auto pointerExitHandler = &IPointerExitHandler::OnPointerExit;
inline constexpr auto pointerDownHandler = &IPointerDownHandler::OnPointerDown;
inline constexpr auto pointerUpHandler = &IPointerUpHandler::OnPointerUp;
inline constexpr auto pointerClickHandler = &IPointerClickHandler::OnPointerClick;
inline constexpr auto initializePotentialDrag = &IInitializePotentialDragHandler::OnInitializePotentialDrag;
inline constexpr auto beginDragHandler = &IBeginDragHandler::OnBeginDrag;
inline constexpr auto dragHandler = &IDragHandler::OnDrag;
inline constexpr auto endDragHandler = &IEndDragHandler::OnEndDrag;
inline constexpr auto dropHandler = &IDropHandler::OnDrop;
inline constexpr auto scrollHandler = &IScrollHandler::OnScroll;
inline constexpr auto submitHandler = &ISubmitHandler::OnSubmit;

} // namespace engine::ExecuteEvents
