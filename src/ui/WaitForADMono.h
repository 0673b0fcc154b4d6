// WaitForADMono: the wait-for-ad overlay ("WaitForAD"), opened by GUIManager::ShowWaitForAD while the
// rewarded-ad cooldown runs. It shows the time left and runs its action once the cooldown is over;
// its close button destroys it, which cancels the offer.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"

#include <functional>
#include <string>

class WaitForADMono : public engine::Component {
public:
    /// The object whose Text shows the time left.
    engine::Ref<engine::GameObject> TimeCount;
    /// The object whose Button closes the overlay.
    engine::Ref<engine::GameObject> Button;
    /// Run when the cooldown ends; set by the hub.
    std::function<void()> timeOverAction;

    static const engine::FieldTable<WaitForADMono>& Fields();

    /// The rewarded-ad cooldown left in seconds. The ad services install it; until then it reads 0.
    static std::function<float()> CooldownSeconds;
    /// The countdown text of `seconds` whole seconds: "00:00:10" and eight blanks, days first when
    /// there are any ("1.00:00:05        ").
    static std::string CountdownText(long long seconds);

    /// Wires the close button to destroy the overlay.
    void Start() override;
    /// At or below 0 s left with an action set: runs it and destroys the overlay. Then shows the time.
    void Update() override;
};
