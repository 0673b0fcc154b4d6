// The app-lifecycle registry: a component of the first scene, kept across scene changes, that holds
// IGameRunEvent objects under integer ids and passes the app's frames, pauses, focus changes and quit
// on to them in registration order. Before a pause and on quit it saves the player's record first.
// Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "framework/IGameRunEvent.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class GameRunEventSystem : public engine::Component {
public:
    /// The registry that woke last, or nullptr when none lives. The first scene holds it; no code makes it.
    static GameRunEventSystem* Instance();

    /// How the registry saves the record: set by start-up once the record is loaded (the data layer sits
    /// above this one). Until then, and with an empty function, a pause or quit saves nothing.
    static void SetRecordSaver(std::function<void()> save);

    /// The id given last; ids run 1, 2, 3 ... and start again at 1 after the largest int.
    int eventID = 0;
    /// The registered events, in registration order.
    std::vector<std::pair<int, std::shared_ptr<IGameRunEvent>>> GameRunEventDic;

    /// Takes the next id; when it is free, adds the event under it and runs its GameAwake before
    /// returning. An id still taken (after the counter wrapped) leaves the table as it is. Returns the id.
    int RegisterGameRunEvent(std::shared_ptr<IGameRunEvent> runEvent);
    /// Removes the event of that id and then runs its OnAppQuit; an unknown id does nothing.
    void RemoveGameRunEvent(int eventId);
    /// Advances the id counter and returns the new id, registering nothing.
    int GetEventID();

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    /// Calls `fn` on every event in order. An exception ends the pass (the loop logs it). Registering or
    /// removing events from inside a pass ends it too, with std::logic_error after the call that did it.
    void Pass(const std::function<void(IGameRunEvent&)>& fn);
    void SaveRecord();

    uint64_t version_ = 0;
};
