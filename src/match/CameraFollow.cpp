// The follow camera.
#include "match/CameraFollow.h"

#include "engine/core/Time.h"

#include <algorithm>

// Moves the camera part of the way to its target each frame, holding z at the value read in Awake.
KM_REGISTER_COMPONENT(CameraFollow);

const engine::FieldTable<CameraFollow>& CameraFollow::Fields() {
    static const auto t = engine::FieldTable<CameraFollow>()
                              .Add("Camera", &CameraFollow::Camera)
                              .Add("Target", &CameraFollow::Target)
                              .Add("Speed", &CameraFollow::Speed);
    return t;
}
KM_REGISTER_FIELDS(CameraFollow);

void CameraFollow::Awake() {
    if (Camera) zPos = Camera->position().z;
}

void CameraFollow::Update() {
    if (!Camera || !Target) return;
    // The share of the gap covered this frame, capped at 1 so a long frame cannot overshoot: Speed
    // 5 at 0.02 s covers a tenth.
    const float f = std::clamp(engine::Time::deltaTime() * float(Speed), 0.f, 1.f);
    const engine::Vec3 p = Camera->position(), t = Target->position();
    Camera->SetPosition({p.x + (t.x - p.x) * f, p.y + (t.y - p.y) * f, zPos});
}
