// AnnouncementPopup: counts down 3, 2, 1 (a second each, scaled time) and then shows its close button;
// the close control calls Hide.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <functional>

class AnnouncementPopup : public engine::Component {
public:
    engine::Ref<engine::GameObject> CancelButton;
    /// Holds the number objects "1", "2" and "3".
    engine::Ref<engine::GameObject> nums;
    std::function<void()> CloseCall;
    engine::Ref<engine::GameObject> num1, num2, num3;

    static const engine::FieldTable<AnnouncementPopup>& Fields();

    void Start() override;
    /// Shows only the number object of `num` (1 to 3); any other value hides all three.
    void ShowNum(int num);
    /// Hides the popup, then runs CloseCall when one is set.
    void Hide();

private:
    engine::Routine CountDown();
};
