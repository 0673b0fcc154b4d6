// The wait-for-ad overlay: a countdown over the rewarded-ad cooldown that runs its action at zero.
#include "ui/WaitForADMono.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/view/ui/Button.h"
#include "engine/view/ui/Text.h"

#include <cmath>
#include <cstdio>

// Counts down the time that CooldownSeconds reports and, once none is left, destroys the overlay
// and runs timeOverAction. The close button destroys the same object without touching the action,
// so the action never runs on that path. Update polls the shared cooldown function each time and
// keeps no timer of its own.
KM_REGISTER_COMPONENT(WaitForADMono);
KM_REGISTER_FIELDS(WaitForADMono);

std::function<float()> WaitForADMono::CooldownSeconds;

const engine::FieldTable<WaitForADMono>& WaitForADMono::Fields() {
    static const auto t = engine::FieldTable<WaitForADMono>()
                              .Add("TimeCount", &WaitForADMono::TimeCount)
                              .Add("Button", &WaitForADMono::Button);
    return t;
}

// Hours wrap at 24 because full days are written separately: 93784 gives "1.02:03:04" before the
// blanks, and -5 gives "-00:00:05".
std::string WaitForADMono::CountdownText(long long seconds) {
    const bool negative = seconds < 0;
    if (negative) seconds = -seconds;
    const long long days = seconds / 86400;
    char clock[32];
    std::snprintf(clock, sizeof clock, "%02lld:%02lld:%02lld", seconds / 3600 % 24, seconds / 60 % 60,
                  seconds % 60);
    std::string text = negative ? "-" : "";
    if (days > 0) text += std::to_string(days) + ".";
    // Whole seconds have no fraction part, so the span's text ends in eight blanks.
    return text + clock + "        ";
}

void WaitForADMono::Start() {
    engine::GameObject* button = Button.get();
    auto* control = button ? button->GetComponent<engine::Button>() : nullptr;
    if (!control) throw engine::MissingReference("WaitForAD: no close button");
    control->onClick().RemoveAllListeners();
    // The listener holds a Ref, not a raw pointer, so it can check that the overlay still exists.
    engine::Ref<engine::GameObject> self(gameObject());
    control->onClick().AddListener([self] {
        if (self) engine::Destroy(self.get());
    });
}

void WaitForADMono::Update() {
    const float left = CooldownSeconds ? CooldownSeconds() : 0.f;
    if (left <= 0 && timeOverAction) {
        // The action is moved out and the member cleared before the call, so another Update cannot
        // run it twice.
        auto action = std::move(timeOverAction);
        timeOverAction = nullptr;
        engine::Destroy(gameObject());
        action();
    }
    if (engine::GameObject* count = TimeCount.get())
        if (auto* text = count->GetComponent<engine::Text>())
            text->SetText(CountdownText(static_cast<long long>(std::trunc(left + 1))));
}
