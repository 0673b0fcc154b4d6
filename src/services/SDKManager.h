// The sinks of analytics events and the host's start-up values: text events go to the cloud log's
// send queue, the host ("LogEvent") and the analytics SDK; events with pairs to the host
// ("LogEventDic") and the analytics SDK. Also the eCPM text the host last reported.
//
// The cloud log queue sends one request at a time, oldest first. A failed send is retried after 1 s,
// then 2, 4 ... up to 60 s; an entry is dropped after 5 tries or on a 4xx reply. The queue holds at
// most 1,000 entries (the oldest goes, logged); with no log store configured nothing is queued.
// Everything runs on the main thread: completions come from the HTTP client's poll.
#pragma once

#include "engine/core/Loop.h"
#include "framework/Singleton.h"
#include "services/EventPairs.h"

#include <deque>
#include <string>
#include <vector>

struct LogClientEntity {
    std::string key, value;
    int tries = 0; // failed sends so far
};

class SDKManager : public Singleton<SDKManager> {
public:
    static constexpr size_t kQueueCap = 1000;
    static constexpr int kMaxTries = 5;
    static constexpr double kFirstBackoff = 1, kMaxBackoff = 60;

    /// The eCPM text the host last reported; empty at start.
    std::string ecpm;

    SDKManager();
    ~SDKManager() override;

    /// Text event: the cloud log queue, then (unless `isDebug`) the host and the analytics SDK.
    void LogEvent(const std::string& key, const std::string& value, bool isDebug);
    /// Event with pairs: the host's "LogEventDic" (name, keys, values as texts, numeric keys after
    /// "defaultkey_or_error"), then the analytics SDK with every pair.
    void LogEventDic(const std::string& key, const EventPairs& value);

    /// Puts one event on the cloud log queue and starts the pump when the client is ready.
    void EnQueue(const std::string& key, const std::string& value);
    /// Entries waiting, the one in flight included.
    size_t QueueSize() const { return queue_.size(); }
    bool queueStatus() const { return inFlight_; }
    /// Seconds until the retry of the front entry may go (0 when none waits).
    double BackoffLeft() const;

    // Start-up values handed to the host.
    void initAdSDK(const std::vector<std::string>& insertADID, const std::vector<std::string>& rewardADID,
                   int isVideoCatchOpen);
    void SendABDate(const std::string& AorB);
    void SendAndroidEcpmNum(int vlow, int low, int normal, int high, int vhigh,
                            const std::vector<int>& rewards);
    void isSendAdsLog(bool on, int count);
    void ToGame();

    /// Moves the queue on: sends the front entry when nothing is in flight and its retry time has come.
    void Pump();

private:
    void Completed(long status, bool ok);

    std::deque<LogClientEntity> queue_;
    bool inFlight_ = false;
    double retryAt_ = 0; // real time at which the front entry may be sent again
    engine::Loop::HookId hook_ = 0;
};
