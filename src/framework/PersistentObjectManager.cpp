// The table of objects kept under the persistent object manager.
#include "framework/PersistentObjectManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

// Components are listed by object name through weak-style handles: List adds an entry only if the
// name is free, and Find reads it back.
KM_REGISTER_COMPONENT(PersistentObjectManager);

bool PersistentObjectManager::List(const std::string& objName, engine::Component* component) {
    // emplace leaves an existing entry untouched, even when its object has since been destroyed,
    // so that name stays taken.
    if (!objects_.emplace(objName, component).second) {
        engine::LogError("framework", engine::Str("KeepAcrossScenes: an object named \"", objName,
                                                  "\" is already kept; the new one stays unlisted"));
        return false;
    }
    return true;
}

engine::Component* PersistentObjectManager::Find(const std::string& objName) const {
    auto it = objects_.find(objName);
    return it == objects_.end() ? nullptr : it->second.get();
}
