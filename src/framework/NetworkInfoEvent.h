// The menu's network indicator: an app-lifecycle event that fakes a ping and a signal strength from the
// machine's reachability at registration and on every pause and resume, and tells the top bar through
// the message "TopSignaRootRefreshUI". No real measurement takes place.
#pragma once

#include "engine/view/Color32.h"
#include "framework/IGameRunEvent.h"

#include <string>

class NetworkInfoEvent : public IGameRunEvent {
public:
    std::string pingStr = "0ms";
    std::string endStr = "ms";
    int maxPingTime = 499;
    int curPingTime = 0;
    int maxSigna = 5;
    int maxWifi = 4;
    int curSigna = 4;
    int curWifi = 4;
    engine::Color32 colorNum{0, 0, 0, 0};

    void GameAwake() override { ImmediatelyCalcPing(); }
    void GameUpdata() override {}
    void OnAppPause(bool) override { ImmediatelyCalcPing(); }
    void OnAppFocus(bool) override {}
    void OnAppQuit() override {}

    /// A new ping of 66 to 179 ms, the bars and colour for it, then "TopSignaRootRefreshUI".
    void ImmediatelyCalcPing();
    /// The bars and colour for curPingTime by the reachability now: Wi-Fi bars on a local network,
    /// mobile bars on mobile data, one red bar and the worst ping offline.
    void GetNetworkInfo();
    /// The local time as "HH:MM:SS".
    static std::string GetTime();
};
