// The game's loader: pictures, object templates, window templates and skeletal data by short name
// through the key templates of GameAssetKeys, the caches that keep them for the run, and scene changes
// with a loading panel. A component singleton on its own kept object "GameLoader", made on first use.
//
// Cached loads complete at once on a hit without asking the asset system. Loads in flight are not
// recorded: two requests for one name both load, and the first to finish fills the cache. A failed
// load fails the caller's task and is never cached, so a later request tries again.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Task.h"
#include "engine/motion/SkeletonData.h"
#include "engine/view/Sprite.h"
#include "engine/view/ui/Image.h"
#include "engine/world/scene/Prefab.h"
#include "framework/SingletonComponent.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class LoadingPanel;

class GameLoader : public SingletonComponent<GameLoader> {
public:
    template <class T> using Cache = std::unordered_map<std::string, T>;

    Cache<engine::Sprite> spDic;
    Cache<engine::Prefab> templateDic;
    Cache<engine::SkeletonDataAsset> skeletonDic;
    Cache<engine::Prefab> uiDic;
    /// Sprite names to preload at start; empty unless InitResData ran.
    std::vector<std::string> spriteLst;
    /// The most recent scene load.
    std::shared_ptr<engine::AsyncOperation> handle;
    /// Raised with the scene name and the reason when a started scene load fails; the old scene's
    /// objects are gone by then (a replacing load unloads them first), so listeners live on kept objects.
    /// The loader then goes back to "Menu" itself (BackToMenu), unless "Menu" is what failed.
    engine::Event<const std::string&, const std::string&> sceneLoadFailed;

    /// The scene a scene that cannot go on falls back to.
    static constexpr const char* kMenuScene = "Menu";

    /// Makes sure the key templates are routed (ResManager installs them).
    void Awake() override;

    // ---- Uncached loads: every call asks the asset system; failures fail the task ----
    static engine::Task<engine::Prefab> LoadUI(std::string name);
    static engine::Task<engine::Prefab> LoadTemplate(std::string name);
    static engine::Task<engine::Sprite> LoadSprite(std::string name);
    static engine::Task<engine::Sprite> LoadUISprite(std::string name);
    static engine::Task<engine::SkeletonDataAsset> LoadSkeleton(std::string name);

    // ---- Cached loads: a hit completes at once whatever `cache` says; on a miss the result is kept
    // only when `cache` is true and no other request for the name finished first ----
    engine::Task<engine::Sprite> LoadResSprite(std::string name, bool cache);
    engine::Task<engine::Prefab> LoadResTemplate(std::string name, bool cache);
    engine::Task<engine::SkeletonDataAsset> LoadResSkeleton(std::string name, bool cache);
    engine::Task<engine::Prefab> LoadResUI(std::string name, bool cache);

    // ---- Interface images ----
    /// LoadResSprite, then the sprite goes on `img` (if it still exists).
    engine::Task<void> LoadAndSetSprite(engine::Image* img, std::string name, bool cache);
    /// A cached sprite goes on `img` and `done` runs before this returns; otherwise a routine on the
    /// loader loads it from the game-sprite folder, sets it, runs `done` and caches it. A failed load is
    /// logged, leaves the image as it was and caches nothing; `done` still runs. The latest request
    /// for an image wins: an earlier load that lands later leaves it alone.
    void LoadSpriteToImage(std::string name, engine::Image* img, std::function<void()> done = {});

    // ---- Start-up ----
    /// Starts the preload of spriteLst (without waiting for it) and logs "GameLoader Init Done......".
    void InitGameLoader();
    /// Loads spriteLst's names one after another into the sprite cache.
    engine::Task<void> InitLoadSprite();
    void InitLoadUI() {}
    void InitLoadTemplate() {}
    /// Appends to spriteLst, when `type` is ".png", "S/file" and "S/U/file" (without `type`) for the
    /// files ending in `type` in each folder S of the folder fileName + dirName and in each folder U
    /// inside S. Nothing else is visited.
    void InitResData(const std::string& fileName, const std::string& dirName, const std::string& type);

    // ---- Scene changes (GameLoaderScenes.cpp) ----
    /// Makes a hidden loading panel under the current scene's "Canvas" (isLoad) or takes the object
    /// "LoadingPanel", sets its progress to 0 and starts loading `name` in place of the current scene;
    /// completes once the load has started. `loaded` runs when the new scene is in place; `mode` is
    /// ignored (scene changes always replace). Fails, before anything is loaded, for a scene that does
    /// not exist, a missing Canvas or LoadingPanel object, or a missing panel template.
    engine::Task<void> ShowLoading(std::string name, bool isLoad, std::function<void()> loaded,
                                   engine::LoadSceneMode mode);
    /// Starts the scene-load routine with the caller's panel (may be null); always replaces.
    void LoadScenePrg(std::string name, LoadingPanel* loadingPanel, std::function<void()> loaded,
                      engine::LoadSceneMode mode);
    /// Completes when `name` has replaced the current scene; no panel.
    engine::Task<void> LoadScene(std::string name);
    /// Unloads the scene of the last load (when it is still loaded) and forgets the handle.
    void UnloadScene();
    /// Leaves a scene that cannot go on (`why` is logged) for "Menu", without a panel: the scene may
    /// have no canvas. Calls made while that load is under way start nothing more. Does nothing but
    /// log while "Menu" is loaded, so a broken menu cannot loop.
    void BackToMenu(const std::string& why);

private:
    template <class T>
    engine::Task<T> CachedLoad(Cache<T> GameLoader::*dic, std::string name, bool cache,
                               engine::Task<T> (*load)(std::string));
    engine::Routine LoadSpriteRoutine(std::string name, engine::Ref<engine::Image> img,
                                      std::function<void()> done, unsigned request);
    /// The number of the latest LoadSpriteToImage request for each image.
    std::unordered_map<const engine::Image*, unsigned> imageRequests_;
    engine::Routine SceneLoadRoutine(std::string name, engine::Ref<LoadingPanel> panel,
                                     std::function<void()> loaded);
    bool backToMenu_ = false; // a load of "Menu" started by BackToMenu is under way
};
