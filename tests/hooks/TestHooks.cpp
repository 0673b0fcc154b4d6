// The host's test callbacks, linked only into test binaries: a game build never answers them.
// "KillHunter" and "GameOver" mark every hunter of the match dead (no death event, no animation) and win
// the match; "Test1" sends the six stage attribution events.
#include "match/characters/Health.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "match/GameManager.h"
#include "services/AdJust.h"
#include "services/AdListener.h"

namespace {
void HunterDie(const std::string&) {
    for (engine::GameObject* g : engine::AllGameObjects(false))
        if (auto* gm = g->GetComponent<GameManager>()) {
            for (const auto& h : gm->Hunters)
                if (h)
                    if (auto* health = h->GetComponent<Health>()) health->IsDead = true;
            gm->GameOver(true);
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
