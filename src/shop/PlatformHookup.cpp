// The hooks between the services, the popup hub and the menu screens.
#include "shop/PlatformHookup.h"

#include "data/DataManager.h"
#include "services/ServicesUi.h"
#include "services/SocialManager.h"
#include "services/TimeManagerMono.h"
#include "shop/MenuServices.h"
#include "ui/GUIManager.h"
#include "ui/WaitForADMono.h"

#include <memory>

namespace {
EventPairs ToPairs(const std::vector<MenuServices::Pair>& pairs) {
    EventPairs out;
    for (const auto& [k, v] : pairs) {
        if (v.is_number_integer())
            out.emplace_back(k, v.get<int>());
        else if (v.is_number())
            out.emplace_back(k, v.get<double>());
        else
            out.emplace_back(k, v.is_string() ? v.get<std::string>() : v.dump());
    }
    return out;
}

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

    MenuServices::Backend b;
    b.logEventEn = [](const std::string& name, const std::string& data) {
        SocialManager::Instance().LogEventEn(name, data);
    };
    b.logDICEvent = [](const std::string& name, const std::vector<MenuServices::Pair>& pairs) {
        SocialManager::Instance().LogDICEvent(name, ToPairs(pairs));
    };
    b.showGetItemPopup = [](bool isDouble, const std::string& type, int id, int amount) {
        ServicesUi::GetItemPopup(isDouble, type, id, amount, int(GetItemPopupOpenFrom::Sign));
    };
    b.showTip = [](const std::string& text) { ServicesUi::Tip(text); };
    b.rewardAd = [](const std::string& scene, std::function<void(bool)> onClose) {
        const DataManager& dm = DataManager::Instance();
        SocialManager::Instance().RewardAd(std::move(onClose), {},
                                           RewardInfo(dm.GetModeString(), dm.GetModeLevelNew(), scene));
    };
    b.adCooldownSeconds = [] { return TimeManagerMono::Instance()->ADCDSeconds; };
    b.showWaitForAD = [](std::function<void()> timeOver) { ServicesUi::WaitForAD(std::move(timeOver)); };
    b.showInterstitialAd = [] { SocialManager::Instance().ShowInterstitialAd(); };
    b.countryCode = [] { return SocialManager::Instance().getCountryCode(); };
    MenuServices::Install(b);
}

namespace {
const bool g_installed = [] {
    PlatformHookup::Install();
    return true;
}();
} // namespace
