// The A/B switch holder of the first scene.
#include "framework/ABTestSystem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"

// Publishes the component that woke last through a static reference, keeps its object across scene
// changes, and opens both switches to scene data through a field table.
KM_REGISTER_COMPONENT(ABTestSystem);
KM_REGISTER_FIELDS(ABTestSystem);

namespace {
engine::Ref<ABTestSystem> g_instance;
// Clears the static reference on an engine reset, so Instance() then gives nullptr until another
// component wakes.
const bool g_reset = engine::RegisterReset([] { g_instance.reset(); });
} // namespace

ABTestSystem* ABTestSystem::Instance() {
    return g_instance.get();
}

void ABTestSystem::Awake() {
    g_instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

// Replaces the values the scene gave both switches.
void ABTestSystem::SetABTestData() {
    ChapterEnable = false;
    MainCherEnable = true;
}

const engine::FieldTable<ABTestSystem>& ABTestSystem::Fields() {
    static const auto table = engine::FieldTable<ABTestSystem>()
                                  .Add("ChapterEnable", &ABTestSystem::ChapterEnable)
                                  .Add("MainCherEnable", &ABTestSystem::MainCherEnable);
    return table;
}
