// The menu's service calls and their default backend.
#include "shop/MenuServices.h"

#include "data/DataManager.h"
#include "engine/core/Log.h"

#include "engine/core/Reset.h"
#include "services/ServicesUi.h"
#include "services/SocialManager.h"
#include "services/TimeManagerMono.h"
#include "ui/GUIManager.h"
#include <exception>

namespace {
// Sends the menu's service calls through one shared table of functions, which starts out with the
// real services set here. The static methods of MenuServices look the table up with Current and
// call the matching entry, and Install overwrites chosen entries in place. Each entry fetches its
// singleton when called, so building the table does not touch the services. All twelve entries
// must be filled here, because the forwarding methods call them without checking for an empty
// function.
MenuServices::Backend Defaults() {
    MenuServices::Backend b;
    b.logEventEn = [](const std::string& name, const std::string& data) {
        SocialManager::Instance().LogEventEn(name, data);
    };
    b.logDICEvent = [](const std::string& name, const std::vector<MenuServices::Pair>& pairs) {
        EventPairs out;
        for (const auto& [k, v] : pairs) {
            // Integers are tested first because is_number is true for them as well. So 5 stays an
            // int, 2.5 becomes a double, "a" is passed without quotes, and other values such as
            // true become their JSON text.
            if (v.is_number_integer())
                out.emplace_back(k, EventValue(v.get<int>()));
            else if (v.is_number())
                out.emplace_back(k, EventValue(v.get<double>()));
            else
                out.emplace_back(k, EventValue(v.is_string() ? v.get<std::string>() : v.dump()));
        }
        SocialManager::Instance().LogDICEvent(name, out);
    };
    b.showGetItemPopup = [](bool isDouble, const std::string& type, int id, int amount) {
        ServicesUi::GetItemPopup(isDouble, type, id, amount, int(GetItemPopupOpenFrom::Sign));
    };
    b.showTip = [](const std::string& text) { ServicesUi::Tip(text); };
    b.rewardAd = [](const std::string& scene, std::function<void(bool)> onClose) {
        const DataManager& dm = DataManager::Instance();
        // The mode and level are read when the ad is requested, so they describe the moment of the
        // request and not of the reward.
        SocialManager::Instance().RewardAd(std::move(onClose), {},
                                           RewardInfo(dm.GetModeString(), dm.GetModeLevelNew(), scene));
    };
    b.adCooldownSeconds = [] { return TimeManagerMono::Instance()->ADCDSeconds; };
    // The overlay opens as a task that is let go, so this call returns without waiting; timeOver
    // is the way to learn of the end.
    b.showWaitForAD = [](std::function<void()> timeOver) {
        GUIManager::Instance()
            ->ShowWaitForAD(std::move(timeOver))
            .Named("MenuServices.ShowWaitForAD")
            .Forget();
    };
    b.showInterstitialAd = [] { SocialManager::Instance().ShowInterstitialAd(); };
    b.countryCode = [] { return SocialManager::Instance().getCountryCode(); };
    b.hideBanner = [] { SocialManager::Instance().HideBanner(); };
    b.callAdjoyTask = [] { SocialManager::Instance().CallAdjoyTask(); };
    b.callWiseChain = [] { SocialManager::Instance().CallWiseChain(); };
    return b;
}

MenuServices::Backend& Current() {
    static MenuServices::Backend b = [] {
        // Registers the reset once, during the table's first construction. The reset calls Current
        // again, so it must run after that construction has finished; it then puts the defaults
        // back and drops installed entries.
        static const bool r = engine::RegisterReset([] { Current() = Defaults(); });
        (void)r;
        return Defaults();
    }();
    return b;
}

// An empty function means "not given" and keeps the entry in force, so Install can replace entries
// but not remove them.
template <class F> void Take(F& into, const F& from) {
    if (from) into = from;
}
} // namespace

// Installs add up: one that sets showTip and a later one that sets rewardAd leave both in force. A
// new Backend member needs a line here and a default in Defaults.
void MenuServices::Install(const Backend& b) {
    Backend& c = Current();
    Take(c.logEventEn, b.logEventEn);
    Take(c.logDICEvent, b.logDICEvent);
    Take(c.showGetItemPopup, b.showGetItemPopup);
    Take(c.showTip, b.showTip);
    Take(c.rewardAd, b.rewardAd);
    Take(c.adCooldownSeconds, b.adCooldownSeconds);
    Take(c.showWaitForAD, b.showWaitForAD);
    Take(c.showInterstitialAd, b.showInterstitialAd);
    Take(c.countryCode, b.countryCode);
    Take(c.hideBanner, b.hideBanner);
    Take(c.callAdjoyTask, b.callAdjoyTask);
    Take(c.callWiseChain, b.callWiseChain);
}

void MenuServices::LogEventEn(const std::string& name, const std::string& data) {
    Current().logEventEn(name, data);
}
void MenuServices::LogDICEvent(const std::string& name, const std::vector<Pair>& pairs) {
    Current().logDICEvent(name, pairs);
}
void MenuServices::ShowGetItemPopup(bool isDouble, const std::string& type, int id, int amount) {
    Current().showGetItemPopup(isDouble, type, id, amount);
}
// Exceptions derived from std::exception end here with a warning; the other forwarding methods let
// them through to the caller.
void MenuServices::ShowTip(const std::string& text) {
    // A tip that cannot be shown must not stop the grant or hand-over that follows it.
    try {
        Current().showTip(text);
    } catch (const std::exception& e) {
        engine::LogWarn("MenuServices", "tip not shown (" + text + "): " + e.what());
    }
}
void MenuServices::RewardAd(const std::string& scene, std::function<void(bool)> onClose) {
    Current().rewardAd(scene, std::move(onClose));
}
float MenuServices::ADCDSeconds() {
    return Current().adCooldownSeconds();
}
void MenuServices::ShowWaitForAD(std::function<void()> timeOver) {
    Current().showWaitForAD(std::move(timeOver));
}
void MenuServices::ShowInterstitialAd() {
    Current().showInterstitialAd();
}
std::string MenuServices::getCountryCode() {
    return Current().countryCode();
}
void MenuServices::HideBanner() {
    Current().hideBanner();
}
void MenuServices::CallAdjoyTask() {
    Current().callAdjoyTask();
}
void MenuServices::CallWiseChain() {
    Current().callWiseChain();
}
