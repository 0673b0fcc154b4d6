// The menu's service calls and their default backend.
#include "shop/MenuServices.h"

#include "data/DataManager.h"
#include "data/GameAnalytics.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"

namespace {
constexpr std::string_view kTag = "MenuServices";

MenuServices::Backend Defaults() {
    MenuServices::Backend b;
    b.logEventEn = [](const std::string& name, const std::string& data) {
        GameAnalytics::Current().LogEventEn(name, data);
    };
    b.logDICEvent = [](const std::string& name, const std::vector<MenuServices::Pair>& pairs) {
        engine::Json j = engine::Json::object();
        for (const auto& [k, v] : pairs)
            j[k] = v;
        engine::LogInfo(kTag, "LogDICEvent " + name + " " + j.dump());
    };
    b.showGetItemPopup = [](bool isDouble, const std::string& type, int id, int amount) {
        engine::LogInfo(
            kTag, engine::Str("reward popup ", type, " ", id, " x", amount, isDouble ? " (double)" : ""));
    };
    b.showTip = [](const std::string& text) { engine::LogInfo(kTag, "tip: " + text); };
    b.rewardAd = [](const std::string& scene, std::function<void(bool)> onClose) {
        engine::LogInfo(kTag, "no rewarded video for " + scene);
        if (onClose) onClose(false);
    };
    b.adCooldownSeconds = [] { return 0.f; };
    b.showWaitForAD = [](std::function<void()> timeOver) {
        if (timeOver) timeOver();
    };
    b.showInterstitialAd = [] { engine::LogInfo(kTag, "interstitial requested"); };
    b.countryCode = [] { return std::string(); };
    return b;
}

MenuServices::Backend& Current() {
    static MenuServices::Backend b = [] {
        static const bool r = engine::RegisterReset([] { Current() = Defaults(); });
        (void)r;
        return Defaults();
    }();
    return b;
}

template <class F> void Take(F& into, const F& from) {
    if (from) into = from;
}
} // namespace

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
void MenuServices::ShowTip(const std::string& text) {
    Current().showTip(text);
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

void MenuServices::LogVoucherSpent() {
    const DataManager& dm = DataManager::Instance();
    LogDICEvent("resource_spend", {{"mode", dm.GetModeString()},
                                   {"level", dm.GetModeLevelNew()},
                                   {"resource_type", "1"},
                                   {"spend_source", "5"},
                                   {"gemsuse_id", ""},
                                   {"gemsuse_amount", 0},
                                   {"amount", 0}});
}

void MenuServices::RewardGate(const std::string& scene, std::function<void(bool isCash)> grant) {
    DataManager& dm = DataManager::Instance();
    if (dm.NoAds() == 1) {
        grant(false);
        return;
    }
    if (dm.VideoCash() > 0) {
        grant(true);
        return;
    }
    LogEventEn("RewardClick", "");
    auto request = [scene, grant] {
        RewardAd(scene, [grant](bool watched) {
            if (watched) grant(false);
        });
    };
    if (ADCDSeconds() > 0)
        ShowWaitForAD(request);
    else
        request();
}
