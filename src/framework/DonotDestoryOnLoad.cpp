// Keeps its object across scene changes.
#include "framework/DonotDestoryOnLoad.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

KM_REGISTER_COMPONENT(DonotDestoryOnLoad);

void DonotDestoryOnLoad::Awake() {
    engine::DontDestroyOnLoad(gameObject());
}
