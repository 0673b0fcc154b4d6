// Pointer event handlers. A component receives an event by deriving from the matching interface;
// only active, enabled components receive events.
#pragma once

#include "engine/view/ui/EventData.h"

namespace engine {

// Abstract callbacks, one to an interface, that a component overrides to take part in pointer and
// submit events. The common base is inherited virtually, so a class that combines several, as
// Button does with click and submit, holds one base subobject and converts to it without
// ambiguity.
class IEventSystemHandler {
public:
    // Makes the base polymorphic, so dynamic_cast can reach a handler interface from it;
    // static_cast cannot go down from a virtual base.
    virtual ~IEventSystemHandler() = default;
};

class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    // The event is a mutable reference, so a handler's Use() shows in the caller's object.
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IDropHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrop(PointerEventData& e) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
public:
    virtual void OnScroll(PointerEventData& e) = 0;
};
class ISubmitHandler : public virtual IEventSystemHandler {
public:
    // Gets the base event type, which offers just the used flag; position, button and hits belong
    // to PointerEventData.
    virtual void OnSubmit(BaseEventData& e) = 0;
};

} // namespace engine
