// The pulse of a tappable menu item.
#include "menus/UiPulse.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <cmath>
#include <numbers>

// Drives the item's scale from a phase that wraps at 1 and restarts at 0 on enabling, so a beat
// begins at normal size.
KM_REGISTER_COMPONENT(UiPulse);
KM_REGISTER_FIELDS(UiPulse);

void UiPulse::Update() {
    phase_ = std::fmod(phase_ + engine::Time::unscaledDeltaTime() / period, 1.f);
    // With amplitude 0.06, phase 0 gives 1, 0.25 gives 1.03 and 0.5 gives the peak of 1.06.
    const float s = 1.f + amplitude * 0.5f * (1.f - std::cos(2.f * std::numbers::pi_v<float> * phase_));
    transform()->SetLocalScale({s, s, 1});
}

void UiPulse::OnDisable() {
    transform()->SetLocalScale({1, 1, 1});
}

const engine::FieldTable<UiPulse>& UiPulse::Fields() {
    static const auto table =
        engine::FieldTable<UiPulse>().Add("amplitude", &UiPulse::amplitude).Add("period", &UiPulse::period);
    return table;
}
