// The start-up event queue: text events logged before start-up has finished wait here, and survive
// the app being paused and killed through the preference store ("LogEventDataList"). After start-up
// the pump hands them to the sinks, oldest first, and takes each from the stored list as it goes. The
// queue holds at most kQueueCap events: past it the oldest goes, logged, as in the cloud log's queue.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "framework/Singleton.h"

#include <deque>
#include <string>

struct LogEventData {
    std::string name, info;
    bool operator==(const LogEventData&) const = default;
    static const engine::FieldTable<LogEventData>& Fields();
};

class LogEventEnSvc : public Singleton<LogEventEnSvc> {
public:
    static constexpr const char* kStoreKey = "LogEventDataList";
    /// Queued events handed on per frame after start-up.
    static constexpr int kPerFrame = 20;
    static constexpr size_t kQueueCap = 1000;

    bool isInit = false;
    bool isStart = false;

    /// Restores the queue on first use; after start with an empty queue sends at once through
    /// SocialManager.LogEventEn, otherwise queues the event.
    void AddEventData(const std::string& eventName, const std::string& data);
    void GameStart() { isStart = true; }
    /// Makes the queue and appends the stored list in stored order.
    void Init();
    /// Stores a snapshot of the queue under the key; the queue itself is left as it is, so a second
    /// pause of the same run stores what is still waiting.
    void SaveLogEventData();
    /// After start: hands up to kPerFrame waiting events to the sinks and updates the stored list.
    void TickSendEventEn();

    const std::deque<LogEventData>& Queue() const { return queue; }

private:
    void Store() const;
    void Push(LogEventData e);

    std::deque<LogEventData> queue;
};

/// Drives the queue each frame and stores it when the app pauses; kept across scenes.
class LogEventEnSystem : public engine::Component {
public:
    static LogEventEnSystem* Instance;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
};
