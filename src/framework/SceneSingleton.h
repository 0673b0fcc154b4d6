// What the two scene singleton bases share: finding the registered instance in the loaded scenes, or
// making one on a new object.
#pragma once

#include "engine/core/GameObject.h"
#include "framework/ClassName.h"

namespace singleton_detail {

/// The live instance in `slot`; else the first active T of the loaded scenes; else a T made on a new
/// object (whose wake hook registers it), named after the class when `nameAfterClass`.
template <class T> T* FindOrMake(engine::Ref<T>& slot, bool nameAfterClass) {
    if (T* live = slot.get()) return live;
    slot = engine::FindObjectOfType<T>();
    if (!slot) {
        engine::GameObject* owner = engine::GameObject::Create();
        T* made = owner->AddComponent<T>();
        slot = made;
        if (nameAfterClass) owner->SetName(ClassSimpleName<T>());
    }
    return slot.get();
}

} // namespace singleton_detail
