// The scene switcher that screens call with a scene name: it sits in the first scene (or is made on
// first use) and is kept across scene changes; a duplicate in a later scene removes itself.
#pragma once

#include "engine/core/FieldTable.h"
#include "engine/core/Task.h"
#include "framework/PersistentSingleton.h"

#include <functional>
#include <string>

class LevelManager : public PersistentSingleton<LevelManager> {
public:
    /// How a scene change presents itself. All three load the same way.
    enum class LoadingSceneModes { Direct, LoadingScreen, AdditiveLoadingScreen };

    LoadingSceneModes LoadingSceneMode = LoadingSceneModes::LoadingScreen;
    /// Read by nothing.
    std::string LoadingSceneName = "LoadingScreen";

    /// Loads `levelName` in place of the current scene through GameLoader::ShowLoading; completes once
    /// the load has started (the caller's next lines run while the old scene still shows). `loaded`
    /// runs when the new scene is in place. Fails, leaving the scene as it is, when the change cannot
    /// start (see ShowLoading).
    virtual engine::Task<void> GotoLevelCo(std::string levelName, std::function<void()> loaded = {});

    static const engine::FieldTable<LevelManager>& Fields();
};

NLOHMANN_JSON_SERIALIZE_ENUM(LevelManager::LoadingSceneModes,
                             {{LevelManager::LoadingSceneModes::Direct, "Direct"},
                              {LevelManager::LoadingSceneModes::LoadingScreen, "LoadingScreen"},
                              {LevelManager::LoadingSceneModes::AdditiveLoadingScreen,
                               "AdditiveLoadingScreen"}})
