// Component: behaviour attached to a GameObject, with the lifecycle the game relies on:
// Awake once (at creation if active in hierarchy, else at first activation), OnEnable right after it
// and at every later activation (synchronously inside SetActive), Start once before the first Update,
// OnDisable also when an ancestor deactivates, OnDestroy when destroyed (if it was awoken).
#pragma once

#include "engine/core/Object.h"

#include <any>
#include <coroutine>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Transform;
class Routine;
class Collider2D;
struct Collision2D;
struct RoutineState;

/// Identifies a started routine for StopCoroutine.
struct RoutineHandle {
    std::weak_ptr<RoutineState> state;
};

class Component : public Object {
public:
    Component() = default;
    Component(const Component& o);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    /// The owner's name.
    const std::string& name() const;

    /// Behaviour switch: a disabled component gets no Update and no OnEnable; Awake still runs.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    /// Enabled and its object active in hierarchy.
    bool isActiveAndEnabled() const { return inActiveList_; }

    /// The type name the registry knows it by (or the C++ name for unregistered types).
    std::string TypeName() const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics callbacks (the world module calls them after each step, never inside it).
    virtual void OnTriggerEnter2D(Collider2D*) {}
    virtual void OnTriggerStay2D(Collider2D*) {}
    virtual void OnTriggerExit2D(Collider2D*) {}
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}

    // App notifications, delivered to every active, enabled component.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    /// Starts a routine owned by this component; its first step runs now. It ends when it returns,
    /// when stopped, or when this component's object deactivates or is destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    /// Calls the method registered under `method` after `seconds` of scaled time (repeating every
    /// `repeatRate` seconds when that is above zero) while this component lives. Unknown names log.
    void Invoke(std::string_view method, float seconds);
    void InvokeRepeating(std::string_view method, float seconds, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;

    /// Calls the registered method of that name on every component of this object.
    void SendMessage(std::string_view method, const std::any& value = {}) const;

    template <class T> T* GetComponent() const;

protected:
    /// Components that never take frame callbacks (Transform and such) clear this in their constructor.
    bool receivesUpdates_ = true;

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool inActiveList_ = false;
    bool destroyed_ = false;
    uint8_t framePhases_ = kPhasesUnknown; // the registry's answer, asked at the first enable
    static constexpr uint8_t kPhasesUnknown = 0x80;
    int activeIndex_ = -1;
};

} // namespace engine
