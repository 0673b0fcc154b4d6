// Spin, bob and pulse.
#include "ui/EasyAnimationScript.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/MathJson.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

// Animates its object's local rotation, position and scale a little each frame. Update applies the
// three effects in that order, so the bob follows the angle the spin has just set. The bob and the
// pulse each keep a timer that reverses them when their period is over; while isAnimated is off
// the timers stand still, and the motion later resumes where it stopped.
KM_REGISTER_COMPONENT(EasyAnimationScript);
KM_REGISTER_FIELDS(EasyAnimationScript);

const engine::FieldTable<EasyAnimationScript>& EasyAnimationScript::Fields() {
    using E = EasyAnimationScript;
    static const auto t = engine::FieldTable<E>()
                              .Add("isAnimated", &E::isAnimated)
                              .Add("isRotating", &E::isRotating)
                              .Add("rotationAngle", &E::rotationAngle)
                              .Add("rotationSpeed", &E::rotationSpeed)
                              .Add("isFloating", &E::isFloating)
                              .Add("floatSpeed", &E::floatSpeed)
                              .Add("floatRate", &E::floatRate)
                              .Add("isScaling", &E::isScaling)
                              .Add("startScale", &E::startScale)
                              .Add("endScale", &E::endScale)
                              .Add("enlargeScaleSpeed", &E::enlargeScaleSpeed)
                              .Add("lessenScaleSpeed", &E::lessenScaleSpeed)
                              .Add("scaleRate", &E::scaleRate);
    return t;
}

void EasyAnimationScript::Update() {
    if (!isAnimated) return;
    const float dt = engine::Time::deltaTime();
    engine::Transform* t = transform();
    if (isRotating) t->SetLocalRotation(t->localRotation() + rotationAngle.z * rotationSpeed * dt);
    if (isFloating) {
        floatTimer += dt;
        // Along the object's own up axis.
        const float radians = t->localRotation() * 3.14159265f / 180.f;
        // At a rotation of 90 degrees, a step of 0.1 moves x by -0.1 and leaves y practically
        // unchanged.
        const float step = floatSpeed * dt;
        const engine::Vec3 p = t->localPosition();
        t->SetLocalPosition({p.x - std::sin(radians) * step, p.y + std::cos(radians) * step, p.z});
        if (floatTimer >= floatRate) {
            floatTimer = 0;
            goingUp = !goingUp;
            // The sign of floatSpeed carries the direction, so the field itself changes at the end
            // of each leg.
            floatSpeed = -floatSpeed;
        }
    }
    if (isScaling) {
        scaleTimer += dt;
        const engine::Vec3 target = scalingUp ? endScale : startScale;
        // The fraction of the remaining distance covered this frame: speed 2 at dt 0.02 gives
        // 0.04, taking a scale of 1 towards 1.5 to 1.02. The clamp keeps a long frame from
        // overshooting the target.
        const float f = std::clamp((scalingUp ? enlargeScaleSpeed : lessenScaleSpeed) * dt, 0.f, 1.f);
        const engine::Vec3 s = t->localScale();
        t->SetLocalScale(s + (target - s) * f);
        // Time ends a phase, not arrival, so the pulse can turn back before it reaches its target.
        if (scaleTimer >= scaleRate) {
            scaleTimer = 0;
            scalingUp = !scalingUp;
        }
    }
}
