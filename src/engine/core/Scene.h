// Scenes and the scene manager: load by name in place of the current scene or added to it, with a
// progress fraction; objects marked DontDestroyOnLoad live in a kept scene that survives every load.
#pragma once

#include "engine/core/Event.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    const std::vector<GameObject*>& roots() const { return roots_; }
    bool isLoaded() const { return loaded_; }
    int handle() const { return handle_; }

private:
    friend class World;
    friend class SceneManager;
    friend class GameObject;
    friend class Transform;
    friend struct SceneAccess;
    std::string name_;
    std::vector<GameObject*> roots_;
    bool loaded_ = true;
    int handle_ = 0;
};

enum class LoadSceneMode { Single, Additive };

/// A scene load or unload in progress. Completes on a later frame.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    /// True when it finished without building its scene (no such scene, or its builder failed).
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    Scene* scene() const { return scene_; }
    /// Called once when done (immediately if already done).
    void OnCompleted(std::function<void(AsyncOperation&)> fn);

private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
    std::string error_;
    Scene* scene_ = nullptr;
    std::vector<std::function<void(AsyncOperation&)>> completed_;
    void Finish();
};

class SceneManager {
public:
    /// Builds a scene's content into `scene` (the scene is active while it runs). Returns false with
    /// `error` set when it cannot.
    using Builder = std::function<bool(Scene& scene, std::string& error)>;

    /// A builder for one scene name (tests, placeholder scenes). Replaces an earlier one.
    static void RegisterScene(const std::string& name, Builder builder);
    /// Builds scenes that have no builder of their own (scene files); returns false if none exists.
    /// `has` (optional) says whether the source has a scene of that name, for HasScene.
    static void
    SetSceneSource(std::function<bool(const std::string& name, Scene& scene, std::string& error)> src,
                   std::function<bool(const std::string& name)> has = {});
    /// A builder of that name, or a source that has it (any name, for a source that cannot tell).
    static bool HasScene(const std::string& name);

    /// Loads over the next frames. Single mode unloads every other scene but the kept one first.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    /// Loads now (the same steps, done before it returns). Returns nullptr and logs on failure.
    static Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);

    /// An empty scene added to the loaded ones.
    static Scene* CreateScene(const std::string& name);
    static Scene* GetActiveScene();
    static void SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(const std::string& name);
    /// Loaded scenes in load order; the kept scene is not among them.
    static std::vector<Scene*> LoadedScenes();
    static Scene* KeptScene();

    static Event<Scene*, LoadSceneMode>& sceneLoaded();
    static Event<Scene*>& sceneUnloaded();

    /// Advances pending loads; called by the loop once a frame.
    static void Tick();
};

} // namespace engine
