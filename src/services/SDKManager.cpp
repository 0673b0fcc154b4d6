// The event sinks and the cloud log send queue.
#include "services/SDKManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "services/AliYunAnalytics.h"
#include "services/DTManager.h"
#include "services/HostBridge.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr std::string_view kTag = "SDKManager";
}

// The frame hook calls Pump every frame, which is what wakes the queue once a retry delay has
// passed, since no timer is set for it.
SDKManager::SDKManager() {
    hook_ = engine::Loop::AddFrameHook([this] { Pump(); });
}

// The hook's lambda holds `this`, so it has to be removed before the object goes.
SDKManager::~SDKManager() {
    engine::Loop::RemoveHook(hook_);
}

// `isDebug` holds back only the host and the analytics SDK; the cloud log queue gets the event
// either way.
void SDKManager::LogEvent(const std::string& key, const std::string& value, bool isDebug) {
    EnQueue(key, value);
    if (isDebug) return;
    HostCallAndroid::CallStaticMethod("LogEvent", {key, value});
    DTManager::Instance().SendLogEvent(key, value);
}

void SDKManager::LogEventDic(const std::string& key, const EventPairs& value) {
    // `numeric` starts with a fixed first entry, so the host never gets an empty list. Values
    // travel as texts, and this list tells which of them were not strings: for {"scene", "shop"}
    // and {"amount", 5} it gains only "amount".
    std::vector<std::string> keys, values, numeric{"defaultkey_or_error"};
    for (const auto& [k, v] : value) {
        keys.push_back(k);
        values.push_back(EventValueText(v));
        if (!std::holds_alternative<std::string>(v)) numeric.push_back(k);
    }
    HostCallAndroid::CallStaticMethod("LogEventDic", {key, keys, values, numeric});
    PlatformHost::Current().AnalyticsTrack(key, EventPairsJson(value));
}

void SDKManager::EnQueue(const std::string& key, const std::string& value) {
    if (AliYunAnalytics::BASE_URL().empty()) {
        engine::LogOnce(engine::LogLevel::Info, kTag, "no log store is set; cloud log events are not kept");
        return;
    }
    if (queue_.size() >= kQueueCap) {
        // The entry in flight stays; the oldest waiting one goes.
        auto oldest = queue_.begin() + (inFlight_ ? 1 : 0);
        // The entry in flight must keep its place because Completed settles whatever stands at the
        // front. Removing it here would charge the reply to the wrong event.
        if (oldest != queue_.end()) {
            engine::LogWarn(kTag, "cloud log queue full, dropping " + oldest->key);
            queue_.erase(oldest);
        }
    }
    queue_.push_back({key, value, 0});
    engine::LogDebug(kTag, "EnQueue " + key);
    Pump();
}

double SDKManager::BackoffLeft() const {
    return std::max(0.0, retryAt_ - engine::Time::realtimeSinceStartup());
}

// Called from the frame hook, EnQueue, Completed and InitAliyunFunc; the checks make extra calls
// harmless. The entry stays at the front while it is sent, and Completed removes it.
void SDKManager::Pump() {
    // Entries that come before the client is initialised wait for it.
    if (inFlight_ || queue_.empty() || !AliYunAnalytics::Instance().isInit) return;
    if (engine::Time::realtimeSinceStartup() < retryAt_) return;
    // Set before SendEvent, so a Pump call made during the send returns at once.
    inFlight_ = true;
    const LogClientEntity& front = queue_.front();
    engine::LogDebug(kTag, "send " + front.key);
    AliYunAnalytics::Instance().SendEvent(front.key, front.value,
                                          [this](long status, bool ok) { Completed(status, ok); });
}

void SDKManager::Completed(long status, bool ok) {
    inFlight_ = false;
    if (queue_.empty()) return;
    LogClientEntity& front = queue_.front();
    const bool rejected = status >= 400 && status < 500;
    // The order of the tests matters: `tries` goes up only when the send neither succeeded nor got
    // a status from 400 to 499.
    if (ok || rejected || ++front.tries >= kMaxTries) {
        if (!ok)
            engine::LogWarn(kTag,
                            engine::Str("cloud log dropped ", front.key,
                                        rejected ? engine::Str(" (HTTP ", status, ")") : " after retries"));
        queue_.pop_front();
        retryAt_ = 0;
    } else {
        // The delay doubles from the first failure: 1, 2, 4 and 8 s after failures one to four.
        // The fifth failure drops the entry, so with these constants the 60 s limit is not
        // reached.
        retryAt_ = engine::Time::realtimeSinceStartup() +
                   std::min(kMaxBackoff, kFirstBackoff * std::pow(2.0, front.tries - 1));
    }
    // After a removal this sends the next entry without waiting for a frame; after a failure the
    // new `retryAt_` makes it return.
    Pump();
}

void SDKManager::initAdSDK(const std::vector<std::string>& insertADID,
                           const std::vector<std::string>& rewardADID, int isVideoCatchOpen) {
    CallAndroid::CallStatic("InitMediationSdk", {insertADID, rewardADID, isVideoCatchOpen});
}

void SDKManager::SendABDate(const std::string& AorB) {
    CallAndroid::CallStatic("SetAB", {AorB});
}

void SDKManager::SendAndroidEcpmNum(int vlow, int low, int normal, int high, int vhigh,
                                    const std::vector<int>& rewards) {
    CallAndroid::CallStatic("getEcpmNum", {vlow, low, normal, high, vhigh});
    CallAndroid::CallStatic("getRewardCount", {rewards});
}

void SDKManager::isSendAdsLog(bool on, int count) {
    CallAndroid::CallStatic("isSendAdsLog", {on, count});
}

void SDKManager::ToGame() {
    CallAndroid::CallStatic("ToGame");
}
