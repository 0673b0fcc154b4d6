// Component singleton base: T::Instance() lives on an object of its own, named after the class and kept
// across scene changes. It is made on first use; a copy of T placed in a scene is never adopted: the first
// read while the instance is missing destroys every such copy at once and makes a fresh one.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "framework/ClassName.h"

#include <mutex>

template <class T> class SingletonComponent : public engine::Component {
public:
    /// The live instance, made as described above when missing (also after its object was destroyed).
    static T* Instance() {
        if (T* live = instance.get()) return live;
        std::lock_guard lock(syncRoot);
        if (!instance) {
            static const bool resetRegistered = engine::RegisterReset([] { instance.reset(); });
            (void)resetRegistered;
            for (T* copy : engine::FindObjectsOfType<T>())
                if (copy->IsAlive()) engine::DestroyImmediate(copy->gameObject());
            engine::GameObject* owner = engine::GameObject::Create(ClassSimpleName<T>());
            instance = owner->AddComponent<T>(); // wakes here, on an object that already has its name
            engine::DontDestroyOnLoad(owner);
        }
        return instance.get();
    }

private:
    static inline engine::Ref<T> instance;
    static inline std::recursive_mutex syncRoot;
};
