// An app-lifecycle event: a plain object registered with GameRunEventSystem that hears of each frame,
// pause and resume, focus and quit for the whole run.
#pragma once

class IGameRunEvent {
public:
    virtual ~IGameRunEvent() = default;
    /// Once, inside its registration.
    virtual void GameAwake() = 0;
    /// Every frame.
    virtual void GameUpdata() = 0;
    /// The app goes to the background (true) or comes back (false).
    virtual void OnAppPause(bool pause) = 0;
    /// The app gains (true) or loses (false) focus.
    virtual void OnAppFocus(bool focus) = 0;
    /// The app quits, or the event is removed from the registry.
    virtual void OnAppQuit() = 0;
};
