// The menu's online figures for single player, zombie mode and warriors mode: three counts that wander
// a little every few seconds, catch up for the time the app was away, and are kept in the preference
// store between launches. An app-lifecycle event, made and registered at start-up; no server is asked.
#pragma once

#include "framework/IGameRunEvent.h"

#include <string_view>
#include <vector>

class CalcModeNum : public IGameRunEvent {
public:
    /// Preference keys: the three counts (a JSON array) and the UTC milliseconds of the last pause.
    static constexpr std::string_view kModeNumListKey = "modeNumList";
    static constexpr std::string_view kLastLoginTimeKey = "lastLoginTime";
    /// A stored time below this means "no pause to catch up".
    static constexpr double kNoTimeBelow = 100000;

    int modeNumMin = 500;         // a count at or below this is reset
    int modeNumMax = 3000;        // a count at or above twice this is reset; the scale of the signal icon
    int ranNumMin = 1000;         // lowest fresh count
    int ranNumMax = 2500;         // fresh counts stay below this
    float modeNumtimer = 0;       // seconds since the last step
    std::vector<int> modeNumList; // 0 single player, 1 zombie mode, 2 warriors mode
    bool modeAwake = false;
    float intervalTimer = 5; // seconds between steps
    int ranMin = 1;          // catch-up step factor, lower bound
    int ranMax = 3;          // a running step stays below this; catch-up factor, upper bound

    /// Takes the stored counts (three fresh ones when fewer are stored, with a log line) and catches up
    /// once for a pause stored by an earlier run.
    void GameAwake() override;
    /// Every intervalTimer seconds each count moves by 0 to 2 up or down.
    void GameUpdata() override;
    /// Pausing stores the counts and the time; resuming catches up for the time away and sends
    /// "ChangeOnlineNum" when the network is reachable.
    void OnAppPause(bool pause) override;
    void OnAppFocus(bool) override {}
    void OnAppQuit() override {}

    /// Moves each count by 1 to 3 times the whole steps missed since `lastTime` (UTC ms), up or down at
    /// random. A clock set back (now before lastTime) misses no steps.
    void CalcInterValNum(double lastTime);

private:
    int FreshCount() const;
    /// A count at or below modeNumMin, or at or above 2 * modeNumMax, becomes a fresh one.
    void ResetOutOfRange(int& count) const;
};
