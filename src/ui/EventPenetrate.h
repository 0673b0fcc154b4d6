// EventPenetrate: passes a click on its object through to the object below it, as a submit and then as a
// click: the first other active object the pointer's ray cast lists receives each, and no other.
#pragma once

#include "engine/core/Component.h"
#include "engine/view/ui/EventInterfaces.h"
#include "engine/view/ui/ExecuteEvents.h"

class EventPenetrate : public engine::Component, public engine::IPointerClickHandler {
public:
    void OnPointerClick(engine::PointerEventData& e) override;

    /// Hands `e` to the first active hit under the pointer other than the object its current ray cast
    /// hit (while that one is active); nothing when nothing else is hit.
    template <class H, class E> void PassEvent(engine::PointerEventData& e, void (H::*handler)(E&));
};
