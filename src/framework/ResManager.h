// The asset system as awaitable loads for the game: assets by whole key ("Assets/RiDoro/Images/Common/
// icon_videoCash.png"), scenes by key and resources built into the app. A plain singleton; making it
// installs the game's key templates (GameAssetKeys). GameLoader builds its loads on it.
#pragma once

#include "engine/core/Scene.h"
#include "engine/core/Task.h"
#include "engine/world/assets/Assets.h"
#include "framework/Singleton.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ResManager : public Singleton<ResManager> {
public:
    ResManager();

    /// Keys whose dependencies PreLoadAssets fetches, in order. Empty; nothing adds to it.
    std::vector<std::string> preloadAssetList;

    /// Loads the T stored under `key`; completes on a later frame with it, or fails with
    /// engine::AssetError when nothing (or no T) is stored there. Every call asks the asset system.
    template <class T> engine::Task<T> LoadAssetAsync(std::string key) {
        return engine::Assets::LoadAsync<T>(std::move(key));
    }
    /// Loads the scene under `key` in place of the current scenes; completes once it is loaded and
    /// active, or fails (std::runtime_error with the scene manager's reason) when it cannot be built.
    engine::Task<void> LoadSceneAsync(std::string key);
    /// Starts loading the scene under `key` and returns its handle at once (progress, done, failed).
    /// The load priority of the original design (100) has no meaning here: loads run in request order.
    std::shared_ptr<engine::AsyncOperation> LoadSceneAsyncPrg(std::string_view key,
                                                              engine::LoadSceneMode mode);
    /// The resource built into the app at `path` when it is a T, else none.
    template <class T> engine::Task<std::optional<T>> LoadResourcesAsync(std::string path) {
        co_return engine::Assets::LoadResource<T>(path);
    }
    /// Fetches the dependencies of each key of preloadAssetList in turn.
    engine::Task<void> PreLoadAssets();
};
