// Clicks passed through to what lies below.
#include "ui/EventPenetrate.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/view/ui/EventSystem.h"

#include <vector>

// Forwards a click to another object under the pointer; OnPointerClick runs PassEvent twice, and
// each run makes its own ray cast, so the click sees whatever the submit has changed.
KM_REGISTER_COMPONENT(EventPenetrate);

// H and E are deduced from the handler. The body lives in this source file, so other files cannot
// instantiate it implicitly.
template <class H, class E>
void EventPenetrate::PassEvent(engine::PointerEventData& e, void (H::*handler)(E&)) {
    std::vector<engine::RaycastResult> results;
    engine::EventSystem::RaycastAll(e, results);
    engine::GameObject* current = e.pointerCurrentRaycast.gameObject.get();
    if (results.empty() || !current || !current->activeInHierarchy()) return;
    for (const engine::RaycastResult& r : results) {
        engine::GameObject* hit = r.gameObject.get();
        // Skipping current keeps the event from going straight back to the object that was hit.
        if (hit && hit != current && hit->activeInHierarchy()) {
            engine::ExecuteEvents::Execute(hit, e, handler);
            return;
        }
    }
}

void EventPenetrate::OnPointerClick(engine::PointerEventData& e) {
    PassEvent(e, engine::ExecuteEvents::submitHandler);
    PassEvent(e, engine::ExecuteEvents::pointerClickHandler);
}
