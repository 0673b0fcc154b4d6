// The world tests' probe components.
#include "Probes.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/world/physics/Collider2D.h"

#include <utility>

namespace worldtest {

// Keeps one list of hook calls for all probes and tells the component registry which fields files
// may set. The hooks append a line made from object names, and a test reads the lines through
// TakeCalls, which starts the list afresh. The list is a local static, so it exists from its first
// use and lasts from one test to the next.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}
std::vector<std::string> TakeCalls() {
    // The old lines move out and an empty list takes their place, so no call is handed out twice.
    return std::exchange(Calls(), {});
}

void Probe::Awake() {
    Calls().push_back(name() + ".Awake");
}
void Probe::OnEnable() {
    Calls().push_back(name() + ".OnEnable");
}
void Probe::OnDisable() {
    Calls().push_back(name() + ".OnDisable");
}
void Probe::OnTriggerEnter2D(engine::Collider2D* other) {
    Calls().push_back(name() + ".TriggerEnter(" + other->name() + ")");
}
void Probe::OnTriggerExit2D(engine::Collider2D* other) {
    Calls().push_back(name() + ".TriggerExit(" + other->name() + ")");
}
void Probe::OnCollisionEnter2D(const engine::Collision2D& c) {
    Calls().push_back(name() + ".CollisionEnter(" + c.collider->name() + ")");
}
void Probe::OnCollisionExit2D(const engine::Collision2D& c) {
    Calls().push_back(name() + ".CollisionExit(" + c.collider->name() + ")");
}

// These names are the keys a file's "fields" may use. The stays counter is not listed, so a file
// cannot set it.
const engine::FieldTable<Probe>& Probe::Fields() {
    static const auto t = engine::FieldTable<Probe>()
                              .Add("hp", &Probe::hp)
                              .Add("label", &Probe::label)
                              .Add("speed", &Probe::speed)
                              .Add("target", &Probe::target)
                              .Add("buddy", &Probe::buddy);
    return t;
}

const engine::FieldTable<BigProbe>& BigProbe::Fields() {
    static const auto t = engine::FieldTable<BigProbe>().Add("extra", &BigProbe::extra);
    return t;
}

KM_REGISTER_COMPONENT(Probe);
KM_REGISTER_FIELDS(Probe);
// Naming the base here lets a file set Probe's fields on a BigProbe, whose own table holds just
// "extra".
KM_REGISTER_COMPONENT_BASE(BigProbe, Probe);
KM_REGISTER_FIELDS(BigProbe);

std::string PathOf(const engine::GameObject* g) {
    std::string path;
    // Each parent goes in front: "Pillow", "Bed/Pillow", "Home/Bed/Pillow". A null object gives an
    // empty path.
    for (; g; g = g->parentObject())
        path = path.empty() ? g->name() : g->name() + "/" + path;
    return path;
}

} // namespace worldtest
