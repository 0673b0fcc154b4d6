// Plain singleton base: `class DataManager : public Singleton<DataManager>` gives DataManager::Instance(),
// made on first use with the parameterless constructor and kept for the whole run. First creation is safe
// from any thread (a request-completion callback may be first to read one); once made, Instance() only
// loads and returns the pointer.
#pragma once

#include "engine/core/Reset.h"

#include <atomic>
#include <mutex>

template <class T> class Singleton {
public:
    /// The one instance, made on first use. A constructor that throws reaches the caller, nothing is
    /// stored, and the next call tries again. A constructor must not read its own class's Instance().
    static T& Instance() {
        if (T* made = _instance.load(std::memory_order_acquire)) return *made;
        std::lock_guard lock(syncRoot);
        if (!_instance.load(std::memory_order_relaxed)) {
            static const bool resetRegistered = engine::RegisterReset(&ResetForTests);
            (void)resetRegistered;
            _instance.store(new T(), std::memory_order_release);
        }
        return *_instance.load(std::memory_order_relaxed);
    }

    virtual ~Singleton() = default;

    /// Per-frame hooks a concrete class may fill; nothing drives them.
    virtual void Update() {}
    virtual void LateUpdate() {}

protected:
    Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

private:
    /// Tests only: forgets the instance so the next read makes a fresh one.
    static void ResetForTests() {
        std::lock_guard lock(syncRoot);
        delete _instance.exchange(nullptr);
    }

    // One of each per concrete class, so making one singleton may read another's Instance().
    static inline std::atomic<T*> _instance{nullptr};
    static inline std::recursive_mutex syncRoot;
};
