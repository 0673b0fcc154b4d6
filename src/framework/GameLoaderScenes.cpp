// The loader's scene changes: the hidden loading panel, and the routine that drives a scene load frame
// by frame on the loader's kept object, so it lives through the change it makes.
#include "framework/GameLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/GameAssetKeys.h"
#include "framework/LoadingPanel.h"
#include "framework/ResManager.h"

#include <algorithm>
#include <stdexcept>

namespace {
constexpr std::string_view kTag = "GameLoader";
constexpr const char* kPanelName = "LoadingPanel";

/// A scene change that cannot start: the caller's task fails with it and the current scene stays.
/// True when no loaded scene has an object (the kept ones aside): the player would see an empty world.
bool NothingLoaded() {
    const auto scenes = engine::SceneManager::LoadedScenes();
    return std::all_of(scenes.begin(), scenes.end(),
                       [](const engine::Scene* s) { return s->roots().empty(); });
}

[[noreturn]] void CannotStart(const std::string& scene, const std::string& why) {
    const std::string text = engine::Str("cannot change to scene \"", scene, "\": ", why);
    engine::LogError(kTag, text);
    throw engine::MissingReference(text);
}
} // namespace

engine::Task<void> GameLoader::ShowLoading(std::string name, bool isLoad, std::function<void()> loaded,
                                           engine::LoadSceneMode /*mode: always replaces*/) {
    // Checked first so that a wrong name fails the caller and leaves the current scene running, rather
    // than unloading it for a scene that never comes.
    if (!engine::SceneManager::HasScene(name)) CannotStart(name, "there is no such scene");
    engine::Ref<GameLoader> self(this);

    // 1. The panel: a new one under the current scene's canvas, or the scene's own.
    engine::GameObject* panelObject = nullptr;
    if (isLoad) {
        engine::Prefab prefab = co_await LoadUI(kPanelName);
        engine::GameObject* canvas = engine::GameObject::Find("Canvas");
        if (!canvas) CannotStart(name, "the current scene has no object named \"Canvas\"");
        std::string error;
        panelObject = prefab.Instantiate(canvas->transform(), error);
        if (!panelObject) CannotStart(name, "the loading panel cannot be built: " + error);
    } else {
        panelObject = engine::GameObject::Find(kPanelName);
        if (!panelObject) CannotStart(name, "the current scene has no object named \"LoadingPanel\"");
    }

    // 2. Progress 0, and hidden: nothing shows the panel during the load; it goes with the old scene.
    LoadingPanel* panel = panelObject->GetComponent<LoadingPanel>();
    if (!panel) CannotStart(name, "\"LoadingPanel\" has no LoadingPanel component");
    panel->SetProgress(0);
    panelObject->SetActive(false);

    // 3. The load itself, driven by the loader.
    self->LoadScenePrg(name, panel, std::move(loaded), engine::LoadSceneMode::Single);
}

void GameLoader::LoadScenePrg(std::string name, LoadingPanel* loadingPanel, std::function<void()> loaded,
                              engine::LoadSceneMode /*mode: always replaces*/) {
    StartCoroutine(
        SceneLoadRoutine(std::move(name), engine::Ref<LoadingPanel>(loadingPanel), std::move(loaded)));
}

engine::Routine GameLoader::SceneLoadRoutine(std::string name, engine::Ref<LoadingPanel> panel,
                                             std::function<void()> loaded) {
    std::shared_ptr<engine::AsyncOperation> op =
        ResManager::Instance().LoadSceneAsyncPrg(GameAssetKeys::Scene(name), engine::LoadSceneMode::Single);
    handle = op;
    // Done is tested before progress is written, so the panel never hears of the finished load.
    for (;;) {
        if (op->isDone()) {
            if (name == kMenuScene) backToMenu_ = false;
            if (op->failed()) {
                engine::LogError(kTag, engine::Str("scene \"", name, "\" failed to load: ", op->error()));
                sceneLoadFailed.Invoke(name, op->error());
                // A replacing load has unloaded the old scene: without this the player is left in an
                // empty world.
                if (name != kMenuScene && NothingLoaded())
                    BackToMenu(engine::Str("scene \"", name, "\" could not be built"));
            } else if (loaded) {
                loaded();
            }
            co_return;
        }
        if (LoadingPanel* p = panel.get()) p->SetProgress(op->progress());
        co_await engine::NextFrame();
    }
}

engine::Task<void> GameLoader::LoadScene(std::string name) {
    co_await ResManager::Instance().LoadSceneAsync(GameAssetKeys::Scene(name));
}

void GameLoader::BackToMenu(const std::string& why) {
    const auto scenes = engine::SceneManager::LoadedScenes();
    const bool inMenu = std::any_of(scenes.begin(), scenes.end(),
                                    [](const engine::Scene* scene) { return scene->name() == kMenuScene; });
    if (backToMenu_ || inMenu) {
        engine::LogError(kTag, why);
        return;
    }
    engine::LogError(kTag, why + "; going back to \"Menu\"");
    backToMenu_ = true;
    LoadScenePrg(kMenuScene, nullptr, {}, engine::LoadSceneMode::Single);
}

void GameLoader::UnloadScene() {
    if (!handle) return;
    engine::Scene* scene = handle->scene();
    handle.reset();
    for (engine::Scene* loaded : engine::SceneManager::LoadedScenes())
        if (loaded == scene) {
            engine::Assets::UnloadSceneAsync(scene);
            return;
        }
}
