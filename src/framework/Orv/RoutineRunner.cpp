// Named routine runners and time-outs on them.
#include "framework/Orv/RoutineRunner.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"

// Each call resolves a name to a live component through GetRunner, then starts or stops coroutines
// on it. SetTimeout wraps its callback in a WaitThenRun routine and starts it through RunRoutine,
// which is why a time-out is cleared like any other routine. The name-to-runner map is the only
// shared state and is emptied on an engine reset.
KM_REGISTER_COMPONENT_NAMED(Orv::RoutineRunner, engine::Component, "Orv.RoutineRunner");

namespace Orv {
namespace {
engine::Routine WaitThenRun(float seconds, std::function<void()> callback) {
    co_await engine::WaitForSeconds(seconds);
    if (callback) callback();
}
} // namespace

std::map<std::string, engine::Ref<RoutineRunner>>& RoutineRunner::routineRunners() {
    static std::map<std::string, engine::Ref<RoutineRunner>> runners;
    static const bool resetRegistered = engine::RegisterReset([] { runners.clear(); });
    (void)resetRegistered;
    return runners;
}

RoutineRunner* RoutineRunner::GetRunner(const std::string& name) {
    // The slot is a reference into the map, so the assignment below replaces a dead entry as well
    // as filling a new one.
    engine::Ref<RoutineRunner>& slot = routineRunners()[name];
    if (RoutineRunner* live = slot.get()) return live;
    engine::GameObject* owner = engine::GameObject::Create("[" + name + " Runner]");
    engine::DontDestroyOnLoad(owner);
    slot = owner->AddComponent<RoutineRunner>();
    return slot.get();
}

engine::RoutineHandle RoutineRunner::RunRoutine(const std::string& name, engine::Routine routine) {
    return GetRunner(name)->StartCoroutine(std::move(routine));
}

void RoutineRunner::CancelRoutine(const std::string& name, const engine::RoutineHandle& handle) {
    // Cancelling under a name that has no live runner creates one first.
    GetRunner(name)->StopCoroutine(handle);
}

void RoutineRunner::CancelAllRoutines(const std::string& name) {
    GetRunner(name)->StopAllCoroutines();
}

engine::RoutineHandle RoutineRunner::SetTimeout(const std::string& name, std::function<void()> callback,
                                                unsigned int ms) {
    // Dividing by 1000.0 keeps the fraction: 250 ms becomes 0.25 s, where integer division would
    // give 0.
    return RunRoutine(name, WaitThenRun(float(ms / 1000.0), std::move(callback)));
}

void RoutineRunner::ClearTimeout(const std::string& name, const engine::RoutineHandle& handle) {
    CancelRoutine(name, handle);
}

} // namespace Orv
