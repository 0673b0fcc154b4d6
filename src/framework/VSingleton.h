// Scene singleton base: T::Instance() is the scene's own T, found in the loaded scenes or made on first use
// on a new object named after the class. A T that wakes while another is registered removes its object.
// Main thread only. After a scene change the instance is gone and the next read finds the new scene's.
#pragma once

#include "engine/core/Reset.h"
#include "framework/SceneSingleton.h"

template <class T> class VSingleton : public engine::Component {
public:
    static T* Instance() { return singleton_detail::FindOrMake(_instance, /*nameAfterClass=*/true); }

    /// The wake hook: registers this component when none is live, else removes this duplicate's object.
    /// A class that overrides it calls it first, or replaces it and is then only found by Instance().
    void Awake() override {
        static const bool resetRegistered = engine::RegisterReset([] { _instance.reset(); });
        (void)resetRegistered;
        if (!_instance)
            _instance = static_cast<T*>(this);
        else if (_instance.get() != this)
            engine::Destroy(gameObject());
    }

private:
    static inline engine::Ref<T> _instance;
};
