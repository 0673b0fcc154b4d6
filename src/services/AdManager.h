// The ad front over the host: rewarded videos, interstitials, banners and the review prompt. The
// pending results wait in AppLovinAd's slots (one per kind, the latest request's callback) until the
// host's callback arrives on AdListener.
#pragma once

#include "framework/Singleton.h"

#include <functional>
#include <optional>
#include <string>

class AppLovinAd : public Singleton<AppLovinAd> {
public:
    std::function<void(bool, std::string)> interState;
    std::function<void(int, std::string)> videoState;
    std::optional<std::string> countryCode;
    std::function<void()> completion;

    /// The host's country code, or "???" while none (or an empty one) has come.
    std::string GetCountryCode() const;
    /// Hands a rewarded result to the pending request's callback, which is used up.
    void VideoResult(int code, const std::string& message);
    void InterResult(bool shown, const std::string& message);
    void CommentDone();
};

class AdManager : public Singleton<AdManager> {
public:
    void ShowVideo(std::function<void(int, std::string)> state, const std::string& ActionName);
    void ShowInterAd(std::function<void(bool, std::string)> state);
    void ShowBanner();
    void HideBanner();
    void Comment(std::function<void()> completion);
};
