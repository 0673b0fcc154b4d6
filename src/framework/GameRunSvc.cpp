// Start-up registration of the app-lifecycle events.
#include "framework/GameRunSvc.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "framework/GameRunEventSystem.h"

namespace {
// Set once from a static initialiser of the menus, like a component registration: a test reset keeps it.
std::function<std::shared_ptr<IGameRunEvent>()> g_makeCalcModeNum;

GameRunEventSystem& Registry() {
    GameRunEventSystem* registry = GameRunEventSystem::Instance();
    if (!registry) throw engine::MissingReference("GameRunSvc: no GameRunEventSystem in the first scene");
    return *registry;
}
} // namespace

void GameRunSvc::SetCalcModeNumMaker(std::function<std::shared_ptr<IGameRunEvent>()> make) {
    g_makeCalcModeNum = std::move(make);
}

void GameRunSvc::Init() {
    GameRunEventSystem& registry = Registry();
    if (g_makeCalcModeNum) {
        calcModeNum = g_makeCalcModeNum();
        calcModeNumId = registry.RegisterGameRunEvent(calcModeNum);
    } else {
        engine::LogError("GameRunSvc", "no online-count simulator: the menus library is not linked");
    }
    network = std::make_shared<NetworkInfoEvent>();
    networkId = registry.RegisterGameRunEvent(network);
}

void GameRunSvc::UnInit() {
    GameRunEventSystem& registry = Registry();
    registry.RemoveGameRunEvent(calcModeNumId);
    registry.RemoveGameRunEvent(networkId);
}
