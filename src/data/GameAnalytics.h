// Where the game data's analytics calls go: the retention, play-time and first-launch events, the
// stage-tagged events and the cloud-data request. The platform services install the real front;
// until then (and in every test) a recorder keeps the calls in order so they can be checked.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AnalyticsRecorder;

class GameAnalytics {
public:
    virtual ~GameAnalytics() = default;

    /// One analytics event with one text value.
    virtual void LogEventEn(std::string_view eventName, std::string_view data) = 0;
    /// An event of the rate-multiplied kind: the front sends it as many times as its send count says.
    virtual void LogEventWithRateAndMulti(std::string_view eventName, std::string_view data) = 0;
    /// Asks the platform for the player's cloud data (the desktop has none).
    virtual void LoadCloudData() = 0;

    /// The front in force: the one installed last, else a recorder.
    static GameAnalytics& Current();
    /// Makes `front` the one in force (nullptr: a fresh recorder). The test reset puts a fresh recorder back.
    static void Install(std::unique_ptr<GameAnalytics> front);
    /// The front in force when it is a recorder, else nullptr.
    static AnalyticsRecorder* Recorder();
};

/// Keeps every call, in order.
class AnalyticsRecorder : public GameAnalytics {
public:
    enum class Kind { Event, RateAndMulti, CloudData };
    struct Call {
        Kind kind;
        std::string eventName, data;
        bool operator==(const Call&) const = default;
    };

    void LogEventEn(std::string_view eventName, std::string_view data) override;
    void LogEventWithRateAndMulti(std::string_view eventName, std::string_view data) override;
    void LoadCloudData() override;

    const std::vector<Call>& Calls() const { return calls_; }
    /// The event names of the calls of one kind, in order.
    std::vector<std::string> Names(Kind kind) const;
    void Clear() { calls_.clear(); }

private:
    std::vector<Call> calls_;
};
