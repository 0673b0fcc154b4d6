// The desktop stand-in of the Android host and the SDKs it carries. It answers the bridge's named
// calls the way the host would, through AdListener's named callbacks on a later frame: a rewarded or
// interstitial request shows a short in-game test ad that the player can watch to the end or close.
// Outcomes, delays, the country code, the eCPM and the A/B answer are settings (settings.json or
// KM_*), see README. Analytics, attribution and ad reports are appended as JSON lines to
// analytics.jsonl in the data folder (HostLog: off the main thread, rotated past "host_log_max_bytes").
// With "host_record_calls" on (the test binaries turn it on) every outgoing call is kept with its
// arguments; the game keeps none.
// Tokens and the offerwall hash never reach the log.
#pragma once

#include "engine/core/Loop.h"
#include "engine/core/Object.h"
#include "services/HostBridge.h"
#include "services/host/HostLog.h"

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

class StandinHost : public PlatformHost {
public:
    struct Call {
        std::string method;
        HostArgs args;
    };
    enum class Outcome { Earned, NotReady, Failed, ClosedEarly };

    StandinHost();
    ~StandinHost() override;

    /// The stand-in in force, or nullptr when another host is installed.
    static StandinHost* Current();
    /// analytics.jsonl in the data folder.
    static std::filesystem::path LogFile();
    /// The rewarded outcome setting "host_rewarded_outcome": "earned" (default), "not_ready", "failed",
    /// "closed_early".
    static Outcome RewardedOutcome();

    /// Every static call so far, in order, with its exact arguments (empty unless "host_record_calls").
    const std::vector<Call>& Calls() const { return calls_; }
    std::vector<Call> CallsTo(const std::string& method) const;
    /// Waits until every line handed to analytics.jsonl so far is in the file.
    void FlushLog();
    /// Callbacks waiting for their frame.
    size_t PendingCallbacks() const { return pending_.size(); }
    /// The test ad on screen, or nullptr.
    engine::GameObject* Overlay() const;
    /// Queues a callback for a later frame, at least `delaySeconds` of real time from now.
    void Callback(std::string name, std::string arg = "", double delaySeconds = 0);

    // PlatformHost.
    void CallStatic(const std::string& method, const HostArgs& args) override;
    void AnalyticsTrack(const std::string& event, const nlohmann::ordered_json& properties) override;
    void AnalyticsAdReport(const std::string& kind, const nlohmann::ordered_json& report) override;
    void AnalyticsSetAttributionId(const std::string& id) override;
    void AnalyticsDeviceId(std::function<void(std::string)> done) override;
    void AnalyticsSetAttributionDeviceId(const std::string& id) override;
    void AttributionStart(const nlohmann::ordered_json& config) override;
    void AttributionTrack(const std::string& token, const nlohmann::ordered_json& callbackParams,
                          const nlohmann::ordered_json& partnerParams) override;
    void AttributionSetOffline(bool offline) override;
    void AttributionSetPushToken(const std::string& token) override;
    void AttributionAddSessionParam(const std::string& key, const std::string& value) override;
    std::string AttributionDeviceId() override;
    void OfferwallInit(const std::string& appHash, const std::string& userId, std::function<void()> onSuccess,
                       std::function<void(std::string)> onError) override;
    void OfferwallSetListener(std::function<void()> onOpened, std::function<void()> onClosed) override;
    bool OfferwallCanShow() override;
    void OfferwallTeaserEvent(int code) override;
    void OfferwallShow() override;
    void OfferwallRequestRewards(std::function<void(OfferwallRewards)> onSuccess,
                                 std::function<void(std::string)> onError) override;
    std::string OfferwallUserId() override;

private:
    struct Pending {
        int64_t afterFrame;
        double at;
        std::string name, arg;
        std::function<void()> fn; // an SDK handler instead of a named callback
    };
    void Later(std::function<void()> fn, double delaySeconds = 0);
    void Tick();
    void Append(const std::string& sink, const std::string& what, nlohmann::ordered_json data);
    void ShowRewarded(const std::string& scene);
    void ShowInterstitial();
    void RewardedEnded(bool watched);
    std::string PlayerId();

    bool recordCalls_ = false;
    std::vector<Call> calls_;
    std::unique_ptr<HostLog> log_; // opened on the first line
    std::deque<Pending> pending_;
    engine::Loop::HookId hook_ = 0;
    engine::Ref<engine::GameObject> overlay_;
    std::string playerId_;
    std::function<void()> wallOpened_, wallClosed_;
};
