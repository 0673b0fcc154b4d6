// The screen hooks of the services and their stand-ins.
#include "services/ServicesUi.h"

#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "services/TimeManagerMono.h"

#include <memory>

namespace {
// State for the case where no pause hook is installed; Paused and SetPaused share it.
struct Standins {
    bool paused = false;
};
Standins& S() {
    static Standins s;
    return s;
}
// A function-local static is built on first use, so hooks can be installed during static
// initialisation of another library.
ServicesUi& Slot() {
    static ServicesUi ui;
    return ui;
}
const bool g_reset = engine::RegisterReset([] {
    Slot() = ServicesUi{};
    S() = Standins{};
});
} // namespace

ServicesUi& ServicesUi::Current() {
    return Slot();
}

// The whole set is replaced, not merged: a hook left empty in `ui` drops the one installed before.
void ServicesUi::Install(ServicesUi ui) {
    Slot() = std::move(ui);
}

// Each hook is checked by itself, so IsPause and SetIsPause belong together; with only one of them
// set, reads and writes would go to different flags.
bool ServicesUi::Paused() {
    return Slot().IsPause ? Slot().IsPause() : S().paused;
}

void ServicesUi::SetPaused(bool paused) {
    if (Slot().SetIsPause)
        Slot().SetIsPause(paused);
    else
        S().paused = paused;
}

void ServicesUi::Tip(const std::string& msg) {
    if (Slot().ShowTip)
        Slot().ShowTip(msg);
    else
        engine::LogInfo("Tip", msg);
}

std::function<bool()> ServicesUi::WaitForAD(std::function<void()> timeOverAction) {
    if (Slot().ShowWaitForAD) return Slot().ShowWaitForAD(std::move(timeOverAction));
    // Without screens the cooldown clock runs the action itself once the count is out.
    return TimeManagerMono::Instance()->RunWhenCooldownEnds(std::move(timeOverAction));
}

void ServicesUi::GetItemPopup(bool isDouble, const std::string& type, int id, int num, int from) {
    if (Slot().ShowGetItemPopup)
        Slot().ShowGetItemPopup(isDouble, type, id, num, from);
    else
        engine::LogInfo("GetItemPopup", engine::Str(type, " ", id, " x", num));
}
