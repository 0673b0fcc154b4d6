// The engine's own bookkeeping of everything that lives in scenes: object ownership, the list of
// enabled components in enable order, pending Starts, deferred destroys, routines and invokes.
// Internal to the engine: game code uses GameObject, Component, SceneManager and Loop.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

#include <exception>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class World {
public:
    static World& Get();

    // Lifecycle.
    void Activate(GameObject* g);
    void Deactivate(GameObject* g);
    void ActivateComponent(Component* c);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void DestroyNow(GameObject* g);
    void DestroyNow(Component* c);
    void QueueDestroy(Object* o, double at);

    // Ownership and scenes.
    GameObject* NewObject(std::string name, Transform* parent, std::unique_ptr<Transform> t, Scene* scene);
    void Link(GameObject* g, Transform* parent, Scene* scene);
    void Unlink(GameObject* g);
    void SetSceneRecursive(GameObject* g, Scene* s);
    Scene* ActiveSceneOrDefault();
    GameObject* Clone(const GameObject* original, Transform* parent);

    // Frame phases.
    void RunPendingStarts();
    void RunUpdate();
    void RunFixedUpdate();
    void RunLateUpdate();
    void RunRoutines(RoutineWait::Kind phase);
    void RunInvokes();
    void RunDestroys();
    void FreeGraveyard();
    template <class F> void ForEachActive(F&& fn) {
        size_t n = active_.size();
        for (size_t i = 0; i < n; ++i)
            if (Component* c = active_[i]) fn(c);
    }

    // Routines and invokes.
    std::shared_ptr<RoutineState> StartRoutine(Component* owner, Routine r);
    void StepRoutine(RoutineState& s);
    void StopRoutines(Component* owner);
    void StopRoutine(RoutineState& s);
    struct InvokeEntry {
        Component* owner;
        std::shared_ptr<ObjectLife> life;
        std::string method;
        double at;
        double rate;
        bool canceled = false;
    };
    std::vector<InvokeEntry> invokes;

    /// Calls a lifecycle or game callback; an exception is logged with its origin and dropped.
    template <class F> static void Guard(const Component* c, const char* what, F&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            ReportException(c, what, e.what());
        } catch (...) {
            ReportException(c, what, "unknown exception");
        }
    }
    static void ReportException(const Component* c, const char* what, const char* message);

    /// Frees everything without callbacks (test reset, shutdown).
    void Clear();

    // Scenes.
    std::vector<std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene> kept;
    Scene* activeScene = nullptr;
    int nextSceneHandle = 1;
    void DestroySceneObjects(Scene* s);

private:
    World();
    void RemoveFromActive(Component* c);
    void Compact();

    std::unordered_map<GameObject*, std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<GameObject>> deadObjects_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
    std::vector<GameObject*> dirtyComponentLists_;
    std::vector<Component*> active_;
    // Beside active_, entry for entry: which frame callbacks each has (FramePhase bits), so that the
    // frame's passes skip the many components without one and never touch their memory.
    std::vector<uint8_t> activePhases_;
    size_t activeHoles_ = 0;
    std::vector<Ref<Component>> pendingStart_;
    struct DestroyEntry {
        Ref<Object> target;
        double at;
    };
    std::vector<DestroyEntry> destroyQueue_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
};

} // namespace engine
