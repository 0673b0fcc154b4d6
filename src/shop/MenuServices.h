// What the menu screens ask of the platform services and the window framework, in one place: analytics
// events, the reward popup and tips, rewarded and interstitial ads with their cooldown, the banner, the
// offerwall and the host's views, and the player's country. Each call goes to the backend in force: by
// default SocialManager for events, ads and the country, the rewarded-ad cooldown clock, and the scene's
// GUIManager for popups and tips.
#pragma once

#include "engine/core/FieldTable.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class MenuServices {
public:
    /// One key-value pair of an event; values are text or integers, as the call site gives them.
    using Pair = std::pair<std::string, engine::Json>;

    struct Backend {
        std::function<void(const std::string& name, const std::string& data)> logEventEn;
        std::function<void(const std::string& name, const std::vector<Pair>& pairs)> logDICEvent;
        /// (isDouble, type word, id, amount): the reward popup, opened from the menu (`Sign`).
        std::function<void(bool, const std::string&, int, int)> showGetItemPopup;
        std::function<void(const std::string& text)> showTip;
        /// Requests a rewarded video tagged `scene`; `onClose(true)` only when it was watched to the end.
        std::function<void(const std::string& scene, std::function<void(bool)> onClose)> rewardAd;
        /// Seconds left of the rewarded-ad cooldown.
        std::function<float()> adCooldownSeconds;
        /// Shows the cooldown overlay; `timeOver` runs when the cooldown ends.
        std::function<void(std::function<void()> timeOver)> showWaitForAD;
        std::function<void()> showInterstitialAd;
        std::function<std::string()> countryCode;
        /// The match's banner, hidden when the menu opens; the offerwall; the host's "showZLView" view.
        std::function<void()> hideBanner;
        std::function<void()> callAdjoyTask;
        std::function<void()> callWiseChain;
    };

    /// Replaces the backend's calls that `b` sets; the others stay. Tests install recorders.
    static void Install(const Backend& b);

    static void LogEventEn(const std::string& name, const std::string& data);
    static void LogDICEvent(const std::string& name, const std::vector<Pair>& pairs);
    static void ShowGetItemPopup(bool isDouble, const std::string& type, int id, int amount);
    static void ShowTip(const std::string& text);
    static void RewardAd(const std::string& scene, std::function<void(bool)> onClose);
    static float ADCDSeconds();
    static void ShowWaitForAD(std::function<void()> timeOver);
    static void ShowInterstitialAd();
    static std::string getCountryCode();
    static void HideBanner();
    static void CallAdjoyTask();
    static void CallWiseChain();
};
