// The analytics side of the front: the count upload, the allow-list, the start-up queue, the repeated
// and limited events, and the mode texts.
#include "services/SocialManager.h"

#include "data/DataManager.h"
#include "data/GameAnalytics.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "services/AdManager.h"
#include "services/LogEventEnSvc.h"
#include "services/NetWorkSystem.h"
#include "services/SDKManager.h"

#include <algorithm>

namespace {
constexpr std::string_view kTag = "SocialManager";

/// The data layer's calls, through this front.
class Front : public GameAnalytics {
public:
    void LogEventEn(std::string_view eventName, std::string_view data) override {
        SocialManager::Instance().LogEventEn(std::string(eventName), std::string(data));
    }
    void LogEventWithRateAndMulti(std::string_view eventName, std::string_view data) override {
        SocialManager::Instance().LogEventWithRateAndMulti(std::string(eventName), std::string(data));
    }
    void LoadCloudData() override { SocialManager::Instance().LoadCloudData(); }
};

/// The mode's letter prefix and number: 1 "s" PassLevel, 2 "m" MultiLevel, 3 "z" the player hunter's
/// level, 4 "c" PassLevel; nullopt in other modes (and in zombie mode without a player hunter).
std::optional<std::pair<char, int>> ModeNumber() {
    const DataManager& dm = DataManager::Instance();
    switch (dm.GameMode()) {
    case 1:
        return std::pair{'s', dm.PassLevel()};
    case 2:
        return std::pair{'m', dm.MultiLevel()};
    case 3:
        // Two things can be absent: the probe function itself, and the level it returns.
        if (dm.matchProbe.playerHunterLevel)
            if (std::optional<int> level = dm.matchProbe.playerHunterLevel()) return std::pair{'z', *level};
        return std::nullopt;
    case 4:
        return std::pair{'c', dm.PassLevel()};
    default:
        return std::nullopt;
    }
}
} // namespace

void SocialManager::InstallAnalyticsFront() {
    GameAnalytics::Install(std::make_unique<Front>());
}

// Uploads at most once per call, for the first row whose country, event name and day window all
// fit. A window of 3 still fits on day 3 and no longer on day 4. Nothing is uploaded while
// RemoteError is set.
void SocialManager::CountUpload(const std::string& eventName) {
    const DataManager& dm = DataManager::Instance();
    if (dm.RemoteError) return;
    const std::string country = getCountryCode();
    for (const GmoControle& row : dm.RemoteConfig.GmoControl) {
        if (row.country != country ||
            eventName != std::string(GmoControle::EventPrefix) + std::to_string(row.level) ||
            row.accomplishWindow < dm.daysFarFromFirstLogin)
            continue;
        try {
            NetWorkSystem::Instance()
                .Upload(GmoPostStruct(country, eventName))
                .Named("count upload")
                .Forget();
        } catch (const std::exception& e) {
            // The exception ends here, so LogEventEn still goes on to the allow-list and the
            // sinks.
            engine::LogWarn(kTag, std::string("Upload Error:") + e.what());
        }
        return;
    }
}

// The data goes through the count upload, then the allow-list, then to the sinks or the start-up
// queue, depending on `isStart`. Events dropped by the allow-list have therefore already been
// counted.
void SocialManager::LogEventEn(const std::string& eventName, const std::string& data) {
    // 1. The count upload happens whatever the allow-list says.
    CountUpload(eventName);
    // 2.
    const std::vector<std::string>& allowed = DataManager::Instance().RemoteConfig.ExEventTarget;
    // An empty allow-list lets every event through; otherwise the name must match an entry
    // exactly.
    if (!allowed.empty() && std::find(allowed.begin(), allowed.end(), eventName) == allowed.end()) return;
    // 3-4.
    if (LogEventEnSvc::Instance().isStart)
        SDKManager::Instance().LogEvent(eventName, data, false);
    else
        GameStartLogEventEn(eventName, data);
}

// Neither the count upload nor the ExEventTarget allow-list applies to events with pairs.
void SocialManager::LogDICEvent(const std::string& eventName, const EventPairs& keyValuePairs) {
    if (DebugModel) {
        std::string keys, values;
        for (const auto& [k, v] : keyValuePairs) {
            keys += k + "|";
            values += EventValueText(v) + "|";
        }
        engine::LogInfo(kTag, "LogDICEvent:\neventName:" + eventName + "\n" + keys + "\n" + values);
        return;
    }
    SDKManager::Instance().LogEventDic(eventName, keyValuePairs);
}

// Each repeat runs the whole of LogEventEn, so the count upload check is repeated as well.
void SocialManager::LogEventWithRateAndMulti(const std::string& eventName, const std::string& data) {
    for (int i = 0; i < DataManager::Instance().sendCount; ++i)
        LogEventEn(eventName, data);
}

// With a probability of 2.25 and a quantity of 4, the loop gives n = 2 and leaves 0.25; one draw
// in four then makes it 6, the others leave 2. A whole number leaves no fraction and draws
// nothing. The result is returned, not stored: LogEventWithRateAndMulti reads DataManager's
// `sendCount`.
int SocialManager::CalculateSendCount() {
    const RemoteSettingConfig& rc = DataManager::Instance().RemoteConfig;
    int n = 0;
    float p = rc.EventControlProbability;
    while (p >= 1) {
        ++n;
        p -= 1;
    }
    if (p > 0 && engine::Random::value() < p) n += std::max(0, rc.ExEventQuantity);
    SDKManager::Instance().isSendAdsLog(n != 0, n);
    return n;
}

// One timer serves all event names, so an event can be dropped because a different one went out
// just before.
void SocialManager::LogEventEnIn5Seconds(const std::string& eventName, const std::string& data) {
    if (!secondTimer.SecondCountDownOver()) {
        engine::LogDebug(kTag, "dropped within 5 s: " + eventName);
        return;
    }
    engine::LogDebug(kTag, "LogEventEnIn5Seconds " + eventName);
    LogEventEn(eventName, data);
    // Started only when an event gets through, so dropped events do not lengthen the wait. It also
    // starts when the allow-list then drops the event.
    secondTimer.Start();
}

// LogEventEn comes here while `isStart` is false. A direct call skips the count upload and the
// allow-list.
void SocialManager::GameStartLogEventEn(const std::string& eventName, const std::string& data) {
    LogEventEnSvc::Instance().AddEventData(eventName, data);
}

// The text is the event's data, without underscores: multi level 9003 gives "mMode9003", where
// GetLogEventEnWithMode puts "_mMode_9003" after the name.
void SocialManager::LogEventEnWithLevel(const std::string& eventName) {
    if (auto m = ModeNumber()) LogEventEn(eventName, engine::Str(m->first, "Mode", m->second));
}

std::string SocialManager::GetLogEventEnWithMode(const std::string& eventName) const {
    if (auto m = ModeNumber()) return engine::Str(eventName, "_", m->first, "Mode_", m->second);
    return "";
}

// CountUpload and GetRegionXEcpm compare this text exactly with the country of the config rows.
std::string SocialManager::getCountryCode() const {
    return AppLovinAd::Instance().GetCountryCode();
}
