// The announcement's countdown before it can be closed.
#include "ui/AnnouncementPopup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

// Holds the close button back while a three-step countdown runs. Start resolves the number objects
// and hides the button before it starts the coroutine; CountDown then drives ShowNum and brings
// the button back at the end. Hide works apart from the countdown and reports to CloseCall.
KM_REGISTER_COMPONENT(AnnouncementPopup);
KM_REGISTER_FIELDS(AnnouncementPopup);
KM_REGISTER_METHODS(AnnouncementPopup, KM_METHOD(AnnouncementPopup, Hide));

const engine::FieldTable<AnnouncementPopup>& AnnouncementPopup::Fields() {
    static const auto t = engine::FieldTable<AnnouncementPopup>()
                              .Add("CancelButton", &AnnouncementPopup::CancelButton)
                              .Add("nums", &AnnouncementPopup::nums);
    return t;
}

void AnnouncementPopup::Start() {
    engine::Transform* holder = nums ? nums->transform() : nullptr;
    auto number = [holder](const char* name) -> engine::GameObject* {
        engine::Transform* t = holder ? holder->Find(name) : nullptr;
        // A missing holder and a missing child both end here, so the countdown never starts with
        // an incomplete set.
        if (!t) throw engine::MissingReference(std::string("AnnouncementPopup: no number \"") + name + "\"");
        return t->gameObject();
    };
    num1 = number("1");
    num2 = number("2");
    num3 = number("3");
    if (!CancelButton) throw engine::MissingReference("AnnouncementPopup: no CancelButton");
    CancelButton->SetActive(false);
    StartCoroutine(CountDown());
}

engine::Routine AnnouncementPopup::CountDown() {
    for (int n = 3; n >= 1; --n) {
        ShowNum(n);
        co_await engine::WaitForSeconds(1);
    }
    // Zero matches none of the three numbers and so clears the last one, after three waits of one
    // second.
    ShowNum(0);
    if (engine::GameObject* cancel = CancelButton.get()) cancel->SetActive(true);
}

void AnnouncementPopup::ShowNum(int num) {
    const engine::Ref<engine::GameObject>* numbers[] = {&num1, &num2, &num3};
    for (int i = 0; i < 3; ++i)
        if (engine::GameObject* g = numbers[i]->get()) g->SetActive(num == i + 1);
}

void AnnouncementPopup::Hide() {
    gameObject()->SetActive(false);
    // Runs last, when the popup is already inactive; an unset callback is skipped.
    if (CloseCall) CloseCall();
}
