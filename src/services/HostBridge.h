// The game's side of the host bridge: outgoing calls to the host activity's static methods by name,
// and the SDKs the host carries (analytics, attribution, offerwall). On the desktop the one
// implementation is the stand-in host (services/host/StandinHost); it is made on first use.
// Every call is made on the main thread and returns at once; answers come later as named callbacks
// on AdListener.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <variant>
#include <vector>

/// One argument of a host call: texts, integers, booleans, doubles, text arrays and integer arrays map
/// to the host's types of the same kind.
using HostArg = std::variant<std::string, int, bool, double, std::vector<std::string>, std::vector<int>>;
using HostArgs = std::vector<HostArg>;

/// The host's argument as JSON (for records and the analytics log).
nlohmann::ordered_json HostArgJson(const HostArg& arg);

/// The offerwall SDK's reward report.
struct OfferwallRewards {
    int Reward = 0;
    int AvailablePayoutCoins = 0;
    int AlreadySpentCoins = 0;
};

class PlatformHost {
public:
    virtual ~PlatformHost() = default;

    /// A static method of the host activity.
    virtual void CallStatic(const std::string& method, const HostArgs& args) = 0;

    // The analytics SDK.
    /// Tracks an event with its properties in order.
    virtual void AnalyticsTrack(const std::string& event, const nlohmann::ordered_json& properties) = 0;
    /// An ad report ("show", "reward", "click") with the report's values.
    virtual void AnalyticsAdReport(const std::string& kind, const nlohmann::ordered_json& report) = 0;
    virtual void AnalyticsSetAttributionId(const std::string& id) = 0;
    /// The analytics SDK's own device id, handed to `done` on a later frame.
    virtual void AnalyticsDeviceId(std::function<void(std::string)> done) = 0;
    /// Tells the analytics SDK the attribution SDK's device id.
    virtual void AnalyticsSetAttributionDeviceId(const std::string& id) = 0;

    // The attribution SDK.
    virtual void AttributionStart(const nlohmann::ordered_json& config) = 0;
    /// One event with its callback and partner parameters; the token is not recorded anywhere.
    virtual void AttributionTrack(const std::string& token, const nlohmann::ordered_json& callbackParams,
                                  const nlohmann::ordered_json& partnerParams) = 0;
    virtual void AttributionSetOffline(bool offline) = 0;
    virtual void AttributionSetPushToken(const std::string& token) = 0;
    virtual void AttributionAddSessionParam(const std::string& key, const std::string& value) = 0;
    virtual std::string AttributionDeviceId() = 0;

    // The offerwall SDK.
    /// Starts the SDK; exactly one of the handlers runs on a later frame.
    virtual void OfferwallInit(const std::string& appHash, const std::string& userId,
                               std::function<void()> onSuccess, std::function<void(std::string)> onError) = 0;
    virtual void OfferwallSetListener(std::function<void()> onOpened, std::function<void()> onClosed) = 0;
    virtual bool OfferwallCanShow() = 0;
    virtual void OfferwallTeaserEvent(int code) = 0;
    virtual void OfferwallShow() = 0;
    virtual void OfferwallRequestRewards(std::function<void(OfferwallRewards)> onSuccess,
                                         std::function<void(std::string)> onError) = 0;
    virtual std::string OfferwallUserId() = 0;

    /// The host in force: the one installed last, else the stand-in host.
    static PlatformHost& Current();
    /// Makes `host` the one in force (nullptr: a fresh stand-in on next use). Reset for tests.
    static void Install(std::unique_ptr<PlatformHost> host);
};

/// The two interchangeable callers of the host activity's static methods.
class HostCallAndroid {
public:
    static void CallStaticMethod(const std::string& mName, const HostArgs& args = {});
};
class CallAndroid {
public:
    static void CallStatic(const std::string& mName, const HostArgs& args = {});
};
