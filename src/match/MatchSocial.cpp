// The platform front of a match, and its recorder.
#include "match/MatchSocial.h"

#include "data/GameAnalytics.h"
#include "engine/core/Reset.h"
#include "services/SocialManager.h"

namespace {
// Routes a match's analytics events, country query and ads to whichever front sits in the slot.
// Current() builds the services' front when the slot is empty, which is also the state after the
// registered reset, and Install() replaces it. The services' front converts arguments and passes
// them to SocialManager, while the recorder turns events and ads into lines of text.
std::unique_ptr<MatchSocial>& Slot() {
    static std::unique_ptr<MatchSocial> s;
    static const bool reset = engine::RegisterReset([] { s.reset(); });
    (void)reset;
    return s;
}
} // namespace

MatchSocial& MatchSocial::Current() {
    auto& s = Slot();
    if (!s) s = std::make_unique<MatchSocialFront>();
    return *s;
}

void MatchSocial::Install(std::unique_ptr<MatchSocial> social) {
    // Replacing the front destroys the previous one, so callers should ask Current() again instead
    // of keeping a reference.
    Slot() = social ? std::move(social) : std::make_unique<MatchSocialFront>();
}

void MatchSocialRecorder::LogEventEn(std::string_view eventName, std::string_view data) {
    calls.push_back(std::string(eventName) + " " + std::string(data));
    GameAnalytics::Current().LogEventEn(eventName, data);
}

void MatchSocialRecorder::LogDICEvent(std::string_view eventName, const Pairs& pairs) {
    // The ordered object keeps the keys in the order given, and each value goes through text to
    // change from one JSON type to the other. The pairs mode "2" and level 3 become
    // {"mode":"2","level":3}; a key given twice keeps its last value.
    engine::OrderedJson j = engine::OrderedJson::object();
    for (const auto& [k, v] : pairs)
        j[k] = engine::OrderedJson::parse(v.dump());
    calls.push_back(std::string(eventName) + " " + j.dump());
}

void MatchSocialRecorder::LogEventWithRateAndMulti(std::string_view eventName, std::string_view data) {
    // The word "rate" in front tells these lines from those of LogEvent and LogEventEn, which look
    // alike.
    calls.push_back("rate " + std::string(eventName) + " " + std::string(data));
}

void MatchSocialRecorder::LogEvent(std::string_view eventName, std::string_view data) {
    calls.push_back(std::string(eventName) + " " + std::string(data));
}

void MatchSocialRecorder::ShowInterstitialAd() {
    calls.push_back("Interstitial");
}

void MatchSocialRecorder::ShowBanner() {
    calls.push_back("Banner");
}

std::string MatchSocialFront::getCountryCode() {
    return SocialManager::Instance().getCountryCode();
}

void MatchSocialFront::LogEventEn(std::string_view eventName, std::string_view data) {
    SocialManager::Instance().LogEventEn(std::string(eventName), std::string(data));
}

void MatchSocialFront::LogDICEvent(std::string_view eventName, const Pairs& pairs) {
    EventPairs out;
    // Text stays text and whole numbers become int; other numbers become double, so 12.5 stays
    // 12.5, and a value that is neither text nor number goes out as 0.0.
    for (const auto& [k, v] : pairs) {
        if (v.is_string())
            out.emplace_back(k, v.get<std::string>());
        else if (v.is_number_integer())
            out.emplace_back(k, v.get<int>());
        else
            out.emplace_back(k, v.is_number() ? v.get<double>() : 0.0);
    }
    SocialManager::Instance().LogDICEvent(std::string(eventName), out);
}

void MatchSocialFront::LogEventWithRateAndMulti(std::string_view eventName, std::string_view data) {
    SocialManager::Instance().LogEventWithRateAndMulti(std::string(eventName), std::string(data));
}

void MatchSocialFront::LogEvent(std::string_view eventName, std::string_view data) {
    SocialManager::Instance().LogEvent(std::string(eventName), std::string(data));
}

void MatchSocialFront::ShowInterstitialAd() {
    SocialManager::Instance().ShowInterstitialAd();
}

void MatchSocialFront::ShowBanner() {
    SocialManager::Instance().ShowBanner();
}
