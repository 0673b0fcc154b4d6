// A gentle scale pulse on a menu item that invites a tap (a bonus waiting to be claimed). Enabling and
// disabling the component starts and stops it; the item's scale returns to one when it stops.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

class UiPulse : public engine::Component {
public:
    float amplitude = 0.06f; // share of the size added at the top of a beat
    float period = 1.2f;     // seconds per beat

    void OnEnable() override { phase_ = 0; }
    void Update() override;
    void OnDisable() override;

    static const engine::FieldTable<UiPulse>& Fields();

private:
    float phase_ = 0;
};
