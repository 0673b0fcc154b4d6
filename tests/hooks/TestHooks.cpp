// The host's test callbacks, linked only into test binaries: a game build never answers them.
// "KillHunter" and "GameOver" call the match controller's TEST_HunterDie by name; "Test1" sends the six
// stage attribution events.
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "services/AdJust.h"
#include "services/AdListener.h"

namespace {
void HunterDie(const std::string&) {
    for (engine::GameObject* g : engine::AllGameObjects(false))
        for (engine::Component* c : g->GetComponents<engine::Component>())
            if (c->TypeName() == "GameManager") {
                engine::ComponentRegistry::Instance().Call(*c, "TEST_HunterDie", {});
                return;
            }
    engine::LogWarn("TestHooks", "no match controller to end the hunter of");
}

const bool g_registered = [] {
    AdListener::RegisterTestHook("KillHunter", HunterDie);
    AdListener::RegisterTestHook("GameOver", HunterDie);
    AdListener::RegisterTestHook(
        "Test1", [](const std::string&) { AdJustLogManager::Instance().SendStageTestEvents(); });
    return true;
}();
} // namespace
