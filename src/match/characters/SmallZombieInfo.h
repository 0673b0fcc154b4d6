// A small zombie's entry in the spawner's pool: its id (unique per zombie made, from 0) and its object.
#pragma once

#include "engine/core/GameObject.h"

struct SmallZombieInfo {
    int id = 0;
    engine::Ref<engine::GameObject> obj;

    SmallZombieInfo() = default;
    SmallZombieInfo(int id_, engine::GameObject* object) : id(id_), obj(object) {}
};
