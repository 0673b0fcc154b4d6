// Awaitable asset, scene and resource loads over the asset system.
#include "framework/ResManager.h"

#include "framework/GameAssetKeys.h"

#include <stdexcept>

// Loads are passed to the asset system and, where it reports through a callback, turned into
// awaitable tasks. Construction installs the key routes, so they are in place before any load made
// through an instance.
ResManager::ResManager() {
    GameAssetKeys::InstallRoutes();
}

engine::Task<void> ResManager::LoadSceneAsync(std::string key) {
    engine::TaskCompletionSource<void> loaded;
    LoadSceneAsyncPrg(key, engine::LoadSceneMode::Single)
        ->OnCompleted([loaded](engine::AsyncOperation& op) mutable {
            // The error text becomes an exception that the co_await below throws to the caller.
            if (op.failed())
                loaded.TrySetException(std::make_exception_ptr(std::runtime_error(op.error())));
            else
                loaded.TrySetResult();
        });
    co_await loaded.GetTask();
}

std::shared_ptr<engine::AsyncOperation> ResManager::LoadSceneAsyncPrg(std::string_view key,
                                                                      engine::LoadSceneMode mode) {
    return engine::Assets::LoadSceneAsync(key, mode);
}

engine::Task<void> ResManager::PreLoadAssets() {
    const std::vector<std::string> keys = preloadAssetList; // the list may change while we wait
    for (const std::string& key : keys)
        co_await engine::Assets::DownloadDependenciesAsync(key);
}
