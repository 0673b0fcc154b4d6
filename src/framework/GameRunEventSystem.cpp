// The app-lifecycle registry: ids, the table, and the notifications with their saves.
#include "framework/GameRunEventSystem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

// Keeps app-lifecycle listeners in a table and calls them in turn. The waking component makes
// itself the shared instance and survives scene changes; each engine callback then goes through
// Pass, which walks a copy of the table. Registering and removing both raise version_, which is
// how Pass notices a change made by a listener it is calling.
KM_REGISTER_COMPONENT(GameRunEventSystem);

namespace {
engine::Ref<GameRunEventSystem> g_instance;
std::function<void()> g_saveRecord;
const bool g_reset = engine::RegisterReset([] {
    g_instance.reset();
    g_saveRecord = nullptr;
});
} // namespace

GameRunEventSystem* GameRunEventSystem::Instance() {
    return g_instance.get();
}

void GameRunEventSystem::SetRecordSaver(std::function<void()> save) {
    g_saveRecord = std::move(save);
}

void GameRunEventSystem::Awake() {
    g_instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

int GameRunEventSystem::GetEventID() {
    // Wraps before the increment, since going past the largest int is undefined: at the maximum
    // the counter drops to 0 and 1 is returned.
    if (eventID == std::numeric_limits<int>::max()) eventID = 0;
    return ++eventID;
}

int GameRunEventSystem::RegisterGameRunEvent(std::shared_ptr<IGameRunEvent> runEvent) {
    const int id = GetEventID();
    const bool taken = std::any_of(GameRunEventDic.begin(), GameRunEventDic.end(),
                                   [id](const auto& entry) { return entry.first == id; });
    // A null event still uses up an id but is not stored, so Pass can dereference every entry.
    if (!taken && runEvent) {
        GameRunEventDic.emplace_back(id, runEvent);
        ++version_;
        runEvent->GameAwake();
    }
    return id;
}

void GameRunEventSystem::RemoveGameRunEvent(int eventId) {
    auto it = std::find_if(GameRunEventDic.begin(), GameRunEventDic.end(),
                           [eventId](const auto& entry) { return entry.first == eventId; });
    if (it == GameRunEventDic.end()) return;
    // This copy keeps the event alive after its entry is erased, so OnAppQuit runs on a live
    // object that is already out of the table.
    std::shared_ptr<IGameRunEvent> removed = it->second;
    GameRunEventDic.erase(it);
    ++version_;
    removed->OnAppQuit();
}

void GameRunEventSystem::Pass(const std::function<void(IGameRunEvent&)>& fn) {
    const auto events = GameRunEventDic; // the events keep living through the pass whatever they do
    // A version rather than the table's size, so that one removal plus one registration, which
    // leaves the size unchanged, is still noticed.
    const uint64_t version = version_;
    for (const auto& [id, runEvent] : events) {
        fn(*runEvent);
        if (version_ != version)
            throw std::logic_error(
                "GameRunEventSystem: events were registered or removed during a notification");
    }
}

void GameRunEventSystem::SaveRecord() {
    if (g_saveRecord) g_saveRecord();
}

void GameRunEventSystem::Update() {
    Pass([](IGameRunEvent& e) { e.GameUpdata(); });
}

void GameRunEventSystem::OnApplicationPause(bool paused) {
    // Only going to the background saves; a resume just notifies.
    if (paused) SaveRecord();
    Pass([paused](IGameRunEvent& e) { e.OnAppPause(paused); });
}

void GameRunEventSystem::OnApplicationFocus(bool focused) {
    Pass([focused](IGameRunEvent& e) { e.OnAppFocus(focused); });
}

void GameRunEventSystem::OnApplicationQuit() {
    engine::LogInfo("GameRunEventSystem", "quitting: the record is saved");
    SaveRecord();
    Pass([](IGameRunEvent& e) { e.OnAppQuit(); });
}
