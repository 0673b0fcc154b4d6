// Makes objects that live as long as the manager: each is a child of the manager's own object (which a
// SingletonComponent keeps across scene changes), listed under its object name.
#pragma once

#include "framework/SingletonComponent.h"

#include <map>
#include <string>

class PersistentObjectManager : public SingletonComponent<PersistentObjectManager> {
public:
    /// Makes an object named `objName` under the manager, adds a T to it and lists it under that name.
    /// A name already listed is an error: the new object and component stay under the manager, the
    /// first entry stays listed, the error is logged and the result is nullptr.
    template <class T> T* KeepAcrossScenes(const std::string& objName) {
        engine::GameObject* owner = engine::GameObject::Create(objName, transform());
        T* component = owner->AddComponent<T>();
        return List(objName, component) ? component : nullptr;
    }

    /// The component listed under the name, or nullptr (also once its object was destroyed).
    engine::Component* Find(const std::string& objName) const;

private:
    bool List(const std::string& objName, engine::Component* component);

    std::map<std::string, engine::Ref<engine::Component>> objects_;
};
