// The start-up event queue and its pump.
#include "services/LogEventEnSvc.h"

#include "data/ToolsPreference.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "services/SDKManager.h"
#include "services/SocialManager.h"

#include <vector>

// Holds text events until GameStart has been called, then sends them in order at a limited rate.
// The component forwards each frame and each pause to the queue singleton, which reads its stored
// list in Init and writes it back after a sending tick. Init has to come before the first store,
// or an empty queue would replace the saved list.
KM_REGISTER_COMPONENT(LogEventEnSystem);

namespace {
constexpr std::string_view kTag = "LogEventEnSvc";
}

const engine::FieldTable<LogEventData>& LogEventData::Fields() {
    static const auto t =
        engine::FieldTable<LogEventData>().Add("name", &LogEventData::name).Add("info", &LogEventData::info);
    return t;
}

void LogEventEnSvc::Init() {
    isInit = true;
    queue.clear();
    try {
        const auto stored = Tools::GetPreference<std::vector<LogEventData>>(kStoreKey);
        if (stored.empty()) engine::LogInfo(kTag, "LogEventEnSvc list为空");
        for (const LogEventData& e : stored)
            Push(e);
    } catch (const std::exception& e) {
        // A list that cannot be read ends the restore, yet isInit stays true, so AddEventData and
        // SaveLogEventData do not try it again.
        engine::LogWarn(kTag, std::string("LogEventEnSvc list为空: ") + e.what());
    }
}

void LogEventEnSvc::AddEventData(const std::string& eventName, const std::string& data) {
    if (!isInit) Init();
    // A queue that still has entries keeps new events waiting too, so none overtakes an older one.
    if (isStart && queue.empty()) {
        SocialManager::Instance().LogEventEn(eventName, data);
        return;
    }
    Push({eventName, data});
}

void LogEventEnSvc::Push(LogEventData e) {
    // Room is made before the append: with 1000 waiting, the front one goes and the size returns
    // to 1000.
    if (queue.size() >= kQueueCap) {
        engine::LogWarn(kTag, "start-up event queue full, dropping " + queue.front().name);
        queue.pop_front();
    }
    queue.push_back(std::move(e));
}

void LogEventEnSvc::Store() const {
    std::vector<LogEventData> list(queue.begin(), queue.end());
    Tools::SetPreference(kStoreKey, list);
}

void LogEventEnSvc::SaveLogEventData() {
    if (!isInit) Init();
    Store();
    engine::LogInfo(kTag, engine::Str("LogEventEnSvc 保存:", queue.size()));
}

void LogEventEnSvc::TickSendEventEn() {
    if (!isStart || !isInit || queue.empty()) return;
    // The events already passed the count upload and the allow-list when they were logged.
    for (int i = 0; i < kPerFrame && !queue.empty(); ++i) {
        // Copied because pop_front destroys the element. With 45 waiting, three frames send 20, 20
        // and 5.
        const LogEventData e = queue.front();
        queue.pop_front();
        SDKManager::Instance().LogEvent(e.name, e.info, false);
    }
    // What was sent leaves the stored list too; an empty queue clears it.
    Store();
}

LogEventEnSystem* LogEventEnSystem::Instance = nullptr;

void LogEventEnSystem::Awake() {
    Instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void LogEventEnSystem::OnDestroy() {
    // A newer instance that has already taken the pointer keeps it.
    if (Instance == this) Instance = nullptr;
}

void LogEventEnSystem::Update() {
    LogEventEnSvc::Instance().TickSendEventEn();
}

void LogEventEnSystem::OnApplicationPause(bool paused) {
    if (paused) LogEventEnSvc::Instance().SaveLogEventData();
}
