// Scene changes by name.
#include "framework/LevelManager.h"

#include "engine/core/ComponentRegistry.h"
#include "framework/GameLoader.h"

// Makes the scene switcher known to the engine and hands each change to GameLoader. Passing true
// makes ShowLoading build a new loading panel under the current scene's "Canvas", so that object
// must exist or the task fails.
KM_REGISTER_COMPONENT(LevelManager);
KM_REGISTER_FIELDS(LevelManager);

engine::Task<void> LevelManager::GotoLevelCo(std::string levelName, std::function<void()> loaded) {
    co_await GameLoader::Instance()->ShowLoading(std::move(levelName), true, std::move(loaded),
                                                 engine::LoadSceneMode::Single);
}

const engine::FieldTable<LevelManager>& LevelManager::Fields() {
    static const auto table = engine::FieldTable<LevelManager>()
                                  .Add("LoadingSceneMode", &LevelManager::LoadingSceneMode)
                                  .Add("LoadingSceneName", &LevelManager::LoadingSceneName);
    return table;
}
