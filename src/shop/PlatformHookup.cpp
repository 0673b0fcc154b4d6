// The hooks between the services, the popup hub and the menu screens.
#include "shop/PlatformHookup.h"

#include "services/ServicesUi.h"
#include "services/TimeManagerMono.h"
#include "ui/GUIManager.h"
#include "ui/WaitForADMono.h"

#include <memory>

namespace {
std::function<bool()> ShowOverlay(std::function<void()> action) {
    auto task = std::make_shared<engine::Task<engine::GameObject*>>(
        GUIManager::Instance()->ShowWaitForAD(std::move(action)));
    task->Named("GUIManager.ShowWaitForAD").Forget();
    // Open while it loads and while its object lives.
    return [task] {
        if (!task->IsCompleted()) return true;
        if (task->IsFaulted()) return false;
        GUIManager* hub = GUIManager::Instance();
        return hub && hub->waitForAD.get() != nullptr;
    };
}
} // namespace

void PlatformHookup::Install() {
    ServicesUi ui;
    ui.IsPause = [] { return GUIManager::Instance()->IsPause(); };
    ui.SetIsPause = [](bool p) { GUIManager::Instance()->SetIsPause(p); };
    ui.ShowTip = [](const std::string& msg) { GUIManager::Instance()->ShowTip(msg); };
    ui.ShowWaitForAD = ShowOverlay;
    ui.ShowGetItemPopup = [](bool isDouble, const std::string& type, int id, int num, int from) {
        GUIManager::Instance()
            ->ShowGetItemPopup(isDouble, type, id, num, GetItemPopupOpenFrom(from), {})
            .Named("GUIManager.ShowGetItemPopup")
            .Forget();
    };
    ServicesUi::Install(ui);
    WaitForADMono::CooldownSeconds = [] { return TimeManagerMono::Instance()->ADCDSeconds; };

    // The menu screens' calls (MenuServices) go to the same fronts by default.
}

namespace {
const bool g_installed = [] {
    PlatformHookup::Install();
    return true;
}();
} // namespace
