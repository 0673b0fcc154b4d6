// The analytics front in force, and the recorder that stands in for the platform services.
#include "data/GameAnalytics.h"

#include "engine/core/Reset.h"

namespace {
// A function-local static is built on first use, so code running during static initialisation can
// already reach it.
std::unique_ptr<GameAnalytics>& Slot() {
    static std::unique_ptr<GameAnalytics> front;
    return front;
}
// The variable exists so that the registration runs at program start; the lambda itself runs at
// each reset.
const bool g_reset = engine::RegisterReset([] { Slot().reset(); });
} // namespace

// The recorder is created on first need. The reference lasts only until Install or a reset
// replaces the front, so fetch it anew for each use.
GameAnalytics& GameAnalytics::Current() {
    auto& front = Slot();
    if (!front) front = std::make_unique<AnalyticsRecorder>();
    return *front;
}

// Takes ownership and destroys the previous front, along with any calls a recorder had kept.
void GameAnalytics::Install(std::unique_ptr<GameAnalytics> front) {
    Slot() = std::move(front);
}

// Goes through Current(), so asking for the recorder with an empty slot creates one.
AnalyticsRecorder* GameAnalytics::Recorder() {
    return dynamic_cast<AnalyticsRecorder*>(&Current());
}

void AnalyticsRecorder::LogEventEn(std::string_view eventName, std::string_view data) {
    calls_.push_back({Kind::Event, std::string(eventName), std::string(data)});
}

void AnalyticsRecorder::LogEventWithRateAndMulti(std::string_view eventName, std::string_view data) {
    calls_.push_back({Kind::RateAndMulti, std::string(eventName), std::string(data)});
}

void AnalyticsRecorder::LoadCloudData() {
    calls_.push_back({Kind::CloudData, "", ""});
}

// Cloud requests are stored with an empty name, so asking for CloudData gives one empty text per
// request.
std::vector<std::string> AnalyticsRecorder::Names(Kind kind) const {
    std::vector<std::string> names;
    for (const auto& c : calls_)
        if (c.kind == kind) names.push_back(c.eventName);
    return names;
}
