// What a running match asks of the platform services: the player's country, analytics events and the
// timed interstitial ad. In force by default: the services' front (SocialManager). Tests install a
// recorder that keeps the calls (one-value events also go on to the game data's analytics front).
#pragma once

#include "engine/core/FieldTable.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class MatchSocial {
public:
    /// Key and value pairs of an event, in the order given.
    using Pairs = std::vector<std::pair<std::string, engine::Json>>;

    virtual ~MatchSocial() = default;
    /// The player's country code, or "" when none is known.
    virtual std::string getCountryCode() = 0;
    virtual void LogEventEn(std::string_view eventName, std::string_view data) = 0;
    virtual void LogDICEvent(std::string_view eventName, const Pairs& pairs) = 0;
    /// LogEventEn as many times as the start-up's send count says.
    virtual void LogEventWithRateAndMulti(std::string_view eventName, std::string_view data) = 0;
    /// The analytics hook that sends nothing.
    virtual void LogEvent(std::string_view eventName, std::string_view data) = 0;
    /// Shows an interstitial ad without callbacks.
    virtual void ShowInterstitialAd() = 0;
    /// Shows the banner ad.
    virtual void ShowBanner() = 0;

    static MatchSocial& Current();
    /// Makes `social` the front in force (nullptr: the services' again). The test reset puts it back.
    static void Install(std::unique_ptr<MatchSocial> social);
};

/// The calls through the services' front.
class MatchSocialFront : public MatchSocial {
public:
    std::string getCountryCode() override;
    void LogEventEn(std::string_view eventName, std::string_view data) override;
    void LogDICEvent(std::string_view eventName, const Pairs& pairs) override;
    void LogEventWithRateAndMulti(std::string_view eventName, std::string_view data) override;
    void LogEvent(std::string_view eventName, std::string_view data) override;
    void ShowInterstitialAd() override;
    void ShowBanner() override;
};

class MatchSocialRecorder : public MatchSocial {
public:
    std::string country;
    /// "name data" for one-value events, "name {json pairs}" for pair events, "Interstitial", "Banner".
    std::vector<std::string> calls;

    std::string getCountryCode() override { return country; }
    void LogEventEn(std::string_view eventName, std::string_view data) override;
    void LogDICEvent(std::string_view eventName, const Pairs& pairs) override;
    void LogEventWithRateAndMulti(std::string_view eventName, std::string_view data) override;
    void LogEvent(std::string_view eventName, std::string_view data) override;
    void ShowInterstitialAd() override;
    void ShowBanner() override;
};
