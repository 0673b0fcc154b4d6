// The platform front of a match, and its recorder.
#include "match/MatchSocial.h"

#include "data/GameAnalytics.h"
#include "engine/core/Reset.h"

namespace {
std::unique_ptr<MatchSocial>& Slot() {
    static std::unique_ptr<MatchSocial> s;
    static const bool reset = engine::RegisterReset([] { s.reset(); });
    (void)reset;
    return s;
}
} // namespace

MatchSocial& MatchSocial::Current() {
    auto& s = Slot();
    if (!s) s = std::make_unique<MatchSocialRecorder>();
    return *s;
}

void MatchSocial::Install(std::unique_ptr<MatchSocial> social) {
    Slot() = social ? std::move(social) : std::make_unique<MatchSocialRecorder>();
}

void MatchSocialRecorder::LogEventEn(std::string_view eventName, std::string_view data) {
    calls.push_back(std::string(eventName) + " " + std::string(data));
    GameAnalytics::Current().LogEventEn(eventName, data);
}

void MatchSocialRecorder::LogDICEvent(std::string_view eventName, const Pairs& pairs) {
    engine::OrderedJson j = engine::OrderedJson::object();
    for (const auto& [k, v] : pairs)
        j[k] = engine::OrderedJson::parse(v.dump());
    calls.push_back(std::string(eventName) + " " + j.dump());
}

void MatchSocialRecorder::LogEvent(std::string_view eventName, std::string_view data) {
    calls.push_back(std::string(eventName) + " " + std::string(data));
}

void MatchSocialRecorder::ShowInterstitialAd() {
    calls.push_back("Interstitial");
}
