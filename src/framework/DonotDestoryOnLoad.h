// Scene component that keeps its object across scene changes: when the object wakes it is marked to
// survive them. It has no settings and does nothing else.
#pragma once

#include "engine/core/Component.h"

class DonotDestoryOnLoad : public engine::Component {
public:
    void Awake() override;
};
