// The match camera's follow controller: the camera glides after a target (the farmer; scripted
// moments point it elsewhere) at a fixed rate per second, keeping its own z. Runs while paused too.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"

class CameraFollow : public engine::Component {
public:
    engine::Ref<engine::Transform> Camera;
    engine::Ref<engine::Transform> Target;
    int Speed = 1;
    float zPos = 0;

    static const engine::FieldTable<CameraFollow>& Fields();

    void Awake() override;
    void Update() override;
};
