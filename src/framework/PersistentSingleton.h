// Kept singleton base: like VSingleton, but the registered instance is marked to survive scene changes, so
// the first instance and its settings stay and a duplicate that wakes in a later scene removes its object.
// An instance made on first use sits on a new, unnamed object. Main thread only.
#pragma once

#include "engine/core/Reset.h"
#include "framework/SceneSingleton.h"

template <class T> class PersistentSingleton : public engine::Component {
public:
    static T* Instance() { return singleton_detail::FindOrMake(_instance, /*nameAfterClass=*/false); }

    /// The wake hook: registers this component and keeps its object when none is live, else removes
    /// this duplicate's object. A class that overrides it calls it first.
    void Awake() override {
        static const bool resetRegistered = engine::RegisterReset([] { _instance.reset(); });
        (void)resetRegistered;
        if (!_instance) {
            _instance = static_cast<T*>(this);
            engine::DontDestroyOnLoad(gameObject());
        } else if (_instance.get() != this) {
            engine::Destroy(gameObject());
        }
    }

private:
    static inline engine::Ref<T> _instance;
};
