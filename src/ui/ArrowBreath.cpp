// Arrows that breathe in turn.
#include "ui/ArrowBreath.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/view/SpriteRenderer.h"
#include "engine/view/ui/Graphic.h"

#include <cmath>

// Cycles through a list of arrows gathered once in Awake, with one timer that sets both whose turn
// it is and how opaque that arrow is. Update hides them all, counts the timer down, moves to the
// next index when it runs out, and shows the current arrow.
KM_REGISTER_COMPONENT(ArrowBreath);
KM_REGISTER_FIELDS(ArrowBreath);

const engine::FieldTable<ArrowBreath>& ArrowBreath::Fields() {
    static const auto t =
        engine::FieldTable<ArrowBreath>().Add("breathTimePara", &ArrowBreath::breathTimePara);
    return t;
}

void ArrowBreath::Awake() {
    breathTime = breathTimePara;
    arrows.clear();
    for (engine::Transform* child : transform()->children())
        child->gameObject()->Walk(false, [&](const engine::GameObject* g) {
            arrows.emplace_back(g->transform());
            return true;
        });
    arrowCount = int(arrows.size());
    nowBreathIdx = 0;
}

void ArrowBreath::Update() {
    if (arrows.empty()) return;
    for (const auto& arrow : arrows)
        if (engine::Transform* t = arrow.get()) t->gameObject()->SetActive(false);
    breathTime -= engine::Time::deltaTime();
    if (breathTime < 0) {
        nowBreathIdx = (nowBreathIdx + 1) % int(arrows.size());
        // The timer restarts from the full period; time overshot in this frame is dropped.
        breathTime = breathTimePara;
    }
    engine::Transform* shown = arrows[nowBreathIdx].get();
    if (!shown) return;
    shown->gameObject()->SetActive(true);
    const float half = breathTimePara / 2;
    // A triangle wave: with a period of 1, breathTime 1 gives alpha 0, 0.5 gives 1, 0.25 gives 0.5
    // and 0 gives 0 again. breathTimePara must be above zero, since half is the divisor.
    const float alpha = std::fabs(std::fabs(breathTime - half) / half - 1);
    if (auto* g = shown->gameObject()->GetComponent<engine::Graphic>()) {
        engine::Color c = g->color();
        c.a = alpha;
        g->SetColor(c);
    } else if (auto* s = shown->gameObject()->GetComponent<engine::SpriteRenderer>()) {
        s->color.a = alpha;
    }
}
