// ArrowBreath: shows the arrows below its object one at a time, each fading in and out once over
// breathTimePara seconds. Arrows inactive when it wakes are never shown.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"

#include <vector>

class ArrowBreath : public engine::Component {
public:
    float breathTimePara = 1;
    std::vector<engine::Ref<engine::Transform>> arrows;
    float breathTime = 0;
    int arrowCount = 0;
    int nowBreathIdx = 0;

    static const engine::FieldTable<ArrowBreath>& Fields();

    /// Takes every active transform below the object, depth-first, as the arrows.
    void Awake() override;
    void Update() override;
};
