// Test components for the world tests: a Probe that records its wake-up calls and holds the field
// kinds scene files set (numbers, text, object and component references).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"

#include <string>
#include <vector>

namespace worldtest {

/// Lifecycle and physics calls, "Object.Hook" or "Object.Hook(Other)", in the order they came.
std::vector<std::string>& Calls();
std::vector<std::string> TakeCalls();

class Probe : public engine::Component {
public:
    int hp = 0;
    std::string label;
    float speed = 1;
    engine::Ref<engine::GameObject> target;
    engine::Ref<Probe> buddy;
    int stays = 0; // trigger and collision stays, not logged one by one

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D*) override { ++stays; }
    void OnCollisionStay2D(const engine::Collision2D&) override { ++stays; }
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void OnCollisionExit2D(const engine::Collision2D& c) override;

    static const engine::FieldTable<Probe>& Fields();
};

/// A derived probe: files set its own field and its base's.
class BigProbe : public Probe {
public:
    int extra = 0;
    static const engine::FieldTable<BigProbe>& Fields();
};

/// The path of an object from its root, "Home/Bed/Pillow".
std::string PathOf(const engine::GameObject* g);

} // namespace worldtest
