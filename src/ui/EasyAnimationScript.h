// EasyAnimationScript: spins, bobs up and down and pulses the scale of its object, each by its own
// switch, all under the master switch isAnimated.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"

class EasyAnimationScript : public engine::Component {
public:
    bool isAnimated = false;
    bool isRotating = false;
    engine::Vec3 rotationAngle;
    float rotationSpeed = 0;
    bool isFloating = false;
    /// Units per second; the sign gives the direction.
    float floatSpeed = 0;
    /// Seconds per leg.
    float floatRate = 1;
    bool goingUp = true;
    float floatTimer = 0;
    bool isScaling = false;
    engine::Vec3 startScale{1, 1, 1};
    engine::Vec3 endScale{1, 1, 1};
    float enlargeScaleSpeed = 0;
    float lessenScaleSpeed = 0;
    /// Seconds per phase.
    float scaleRate = 1;
    float scaleTimer = 0;
    bool scalingUp = true;

    static const engine::FieldTable<EasyAnimationScript>& Fields();

    void Update() override;
};
