// Scene loading: builders by name, a fallback source (scene files), single and additive loads that
// complete on a later frame, and the kept scene.
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/core/World.h"

#include <algorithm>
#include <map>

namespace engine {
// Loads and unloads the scenes held by the World, building each from a builder registered under
// its name or, failing that, from the installed source. LoadScene works at once, while the async
// calls queue requests that Tick carries out one at a time. Both ways of loading go through
// LoadNow; unloading, including the clean-up after a failed build, goes through UnloadNow. Scene
// events fire inside those two functions, so an operation's completion callbacks run after them.
struct SceneAccess {
    static void SetLoaded(Scene& s, bool v) { s.loaded_ = v; }
    static void SetHandle(Scene& s, int h) { s.handle_ = h; }
};
namespace {
// One queued request. A non-null `unload` makes it an unload; otherwise `name` and `mode` describe
// a load. `ticks` counts the Tick calls that found it at the front of the queue.
struct Pending {
    std::shared_ptr<AsyncOperation> op;
    std::string name;
    LoadSceneMode mode;
    Scene* unload = nullptr;
    int ticks = 0;
};
struct SceneState {
    std::map<std::string, SceneManager::Builder> builders;
    std::function<bool(const std::string&, Scene&, std::string&)> source;
    std::function<bool(const std::string&)> sourceHas;
    std::vector<Pending> pending;
    Event<Scene*, LoadSceneMode> loaded;
    Event<Scene*> unloaded;
};
SceneState& S() {
    static SceneState s;
    return s;
}
const bool g_reset = RegisterReset([] {
    auto& s = S();
    s.builders.clear();
    s.pending.clear();
    s.loaded.Clear();
    s.unloaded.Clear();
    // The scene source belongs to the engine module that installed it; it stays.
});

// Destroys the scene's objects and marks it unloaded before the event, so listeners see isLoaded()
// false while the scene is still in the World's list.
void UnloadNow(Scene* scene) {
    World& w = World::Get();
    w.DestroySceneObjects(scene);
    SceneAccess::SetLoaded(*scene, false);
    S().unloaded.Invoke(scene);
    // Searched for after the event, because a listener may have changed the list and left an
    // earlier iterator invalid.
    auto it = std::find_if(w.scenes.begin(), w.scenes.end(), [&](auto& p) { return p.get() == scene; });
    if (it == w.scenes.end()) return;
    // Keep the Scene value alive to the frame's end for anyone holding a pointer from the event.
    static std::vector<std::unique_ptr<Scene>> graveyard;
    graveyard.push_back(std::move(*it));
    w.scenes.erase(it);
    // Holds at most 32 unloaded scenes; the 33rd pushes out the oldest.
    if (graveyard.size() > 32) graveyard.erase(graveyard.begin());
    if (w.activeScene == scene) w.activeScene = w.scenes.empty() ? nullptr : w.scenes.front().get();
}

/// Builds `name` into a new scene; returns it, or nullptr with `error` set.
Scene* LoadNow(const std::string& name, LoadSceneMode mode, std::string& error) {
    auto& st = S();
    auto b = st.builders.find(name);
    // Checked before anything is unloaded, so with no source installed an unknown name leaves the
    // current scenes as they were.
    if (b == st.builders.end() && !st.source) {
        error = "no scene named \"" + name + "\"";
        return nullptr;
    }
    World& w = World::Get();
    if (mode == LoadSceneMode::Single) {
        // UnloadNow erases from w.scenes, so the loop needs its own list of pointers.
        std::vector<Scene*> old;
        for (auto& s : w.scenes)
            old.push_back(s.get());
        for (Scene* s : old)
            UnloadNow(s);
    }
    w.scenes.push_back(std::make_unique<Scene>(name));
    Scene* scene = w.scenes.back().get();
    SceneAccess::SetHandle(*scene, w.nextSceneHandle++);
    Scene* previousActive = w.activeScene;
    // The new scene is active while its builder runs; an additive load hands the role back
    // afterwards.
    w.activeScene = scene;
    bool ok = false;
    try {
        // A registered builder wins over the source for the same name. Returning false and
        // throwing a std::exception are both treated as a failed load.
        ok = b != st.builders.end() ? b->second(*scene, error) : st.source(name, *scene, error);
    } catch (const std::exception& e) {
        error = e.what();
        ok = false;
    }
    if (!ok) {
        if (error.empty()) error = "no scene named \"" + name + "\"";
        UnloadNow(scene);
        // Overrides the fallback UnloadNow chose: a failed single load leaves no active scene, and
        // a failed additive one restores the scene that was active before.
        w.activeScene = mode == LoadSceneMode::Single ? nullptr : previousActive;
        return nullptr;
    }
    if (mode == LoadSceneMode::Additive) w.activeScene = previousActive ? previousActive : scene;
    st.loaded.Invoke(scene, mode);
    return scene;
}
} // namespace

// On an operation that is already done, the callback runs at once, inside this call.
void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> fn) {
    if (done_)
        fn(*this);
    else
        completed_.push_back(std::move(fn));
}

void AsyncOperation::Finish() {
    done_ = true;
    progress_ = 1;
    // Callbacks are moved out before they run. Since done_ is already set, one that calls
    // OnCompleted again has its function run straight away and the list being walked is not
    // touched.
    auto fns = std::move(completed_);
    completed_.clear();
    for (auto& f : fns) {
        try {
            f(*this);
        } catch (const std::exception& e) {
            LogError("scene", Str("load completion threw: ", e.what()));
        }
    }
}

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
    S().builders[name] = std::move(builder);
}

void SceneManager::SetSceneSource(std::function<bool(const std::string&, Scene&, std::string&)> src,
                                  std::function<bool(const std::string&)> has) {
    S().source = std::move(src);
    S().sourceHas = std::move(has);
}

bool SceneManager::HasScene(const std::string& name) {
    if (S().builders.count(name)) return true;
    if (!S().source) return false;
    // A source without a `has` function is taken to know every name.
    return !S().sourceHas || S().sourceHas(name);
}

// Only queues the request. An unknown name shows up later, as an error on the finished operation.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    S().pending.push_back({op, name, mode, nullptr, 0});
    return op;
}

Scene* SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    std::string error;
    Scene* s = LoadNow(name, mode, error);
    if (!s) LogError("scene", Str("cannot load scene \"", name, "\": ", error));
    return s;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    auto op = std::make_shared<AsyncOperation>();
    S().pending.push_back({op, "", LoadSceneMode::Additive, scene, 0});
    return op;
}

void SceneManager::Tick() {
    auto& st = S();
    if (st.pending.empty()) return;
    // One operation at a time, in request order: a first frame of progress, then the work.
    Pending& p = st.pending.front();
    // The first Tick only reports progress and the second does the work, so two requests queued
    // together finish on the second and fourth Tick.
    if (p.ticks++ == 0) {
        p.op->progress_ = 0.5f;
        return;
    }
    // Taken out of the queue before the work, because listeners and callbacks may queue more
    // requests, and growing the vector would invalidate `p`.
    Pending done = std::move(p);
    st.pending.erase(st.pending.begin());
    if (done.unload) {
        UnloadNow(done.unload);
    } else {
        std::string error;
        done.op->scene_ = LoadNow(done.name, done.mode, error);
        if (!done.op->scene_) {
            done.op->error_ = error;
            LogError("scene", Str("cannot load scene \"", done.name, "\": ", error));
        }
    }
    // Failed loads finish too, so a completion callback must look at the scene or the error to
    // tell the outcome.
    done.op->Finish();
}

Scene* SceneManager::CreateScene(const std::string& name) {
    World& w = World::Get();
    w.scenes.push_back(std::make_unique<Scene>(name));
    w.scenes.back()->handle_ = w.nextSceneHandle++;
    // Takes the active role only when no scene has it, and fires no sceneLoaded event.
    if (!w.activeScene) w.activeScene = w.scenes.back().get();
    return w.scenes.back().get();
}

Scene* SceneManager::GetActiveScene() {
    return World::Get().ActiveSceneOrDefault();
}

void SceneManager::SetActiveScene(Scene* scene) {
    // A null, unloaded or kept scene is ignored silently, and the active scene stays as it was.
    if (scene && scene->isLoaded() && scene != KeptScene()) World::Get().activeScene = scene;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    // Names need not be unique; the scene added earliest is returned.
    for (auto& s : World::Get().scenes)
        if (s->name() == name) return s.get();
    return nullptr;
}

// Returns a snapshot of non-owning pointers, which later loads and unloads do not update.
std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> out;
    for (auto& s : World::Get().scenes)
        out.push_back(s.get());
    return out;
}

Scene* SceneManager::KeptScene() {
    return World::Get().kept.get();
}

Event<Scene*, LoadSceneMode>& SceneManager::sceneLoaded() {
    return S().loaded;
}
Event<Scene*>& SceneManager::sceneUnloaded() {
    return S().unloaded;
}

} // namespace engine
