// The simulated ping and signal bars of the menu's top bar.
#include "framework/NetworkInfoEvent.h"

#include "engine/core/Log.h"
#include "engine/core/Messenger.h"
#include "engine/core/Random.h"
#include "engine/net/Reachability.h"

#include <ctime>

namespace {
// Draws a random ping and derives the bars and their colour from it, using current reachability to
// choose the scale. ImmediatelyCalcPing broadcasts last, so listeners read the finished values.
constexpr engine::Color32 kRed{255, 0, 0, 255};
constexpr engine::Color32 kOrange{255, 200, 0, 255};
constexpr engine::Color32 kGreen{0, 255, 0, 255};
} // namespace

void NetworkInfoEvent::ImmediatelyCalcPing() {
    curPingTime = engine::Random::Range(66, 180);
    // Written before GetNetworkInfo, which replaces the text when offline.
    pingStr = std::to_string(curPingTime) + endStr;
    GetNetworkInfo();
    engine::Messenger::Broadcast("TopSignaRootRefreshUI");
}

void NetworkInfoEvent::GetNetworkInfo() {
    switch (engine::CurrentReachability()) {
    case engine::Reachability::LocalNetwork:
        // Integer division gives 499 / 4 = 124 ms per bar: a ping of 100 leaves 4 bars (green),
        // 150 leaves 3 (orange).
        curWifi = maxWifi - curPingTime / (maxPingTime / maxWifi);
        if (curWifi == 1 || curWifi == 2)
            colorNum = kRed;
        else if (curWifi == 3)
            colorNum = kOrange;
        else if (curWifi == 4)
            colorNum = kGreen;
        break;
    case engine::Reachability::MobileData: {
        // Here a bar is 499 / 5 = 99 ms: 80 leaves 5 bars and 150 leaves 4, both green.
        curSigna = maxSigna - curPingTime / (maxPingTime / maxSigna);
        static const engine::Color32 byBars[] = {kRed, kRed, kOrange, kGreen, kGreen};
        if (curSigna >= 1 && curSigna <= 5) colorNum = byBars[curSigna - 1];
        engine::LogInfo("NetworkInfoEvent", engine::Str("NetworkInfoEvent 当前信号格:curSigna:", curSigna));
        break;
    }
    case engine::Reachability::None:
        // Only the text shows the worst ping; curPingTime keeps the drawn number.
        pingStr = std::to_string(maxPingTime) + endStr;
        curSigna = 1;
        curWifi = 1;
        colorNum = kRed;
        engine::LogInfo("NetworkInfoEvent", engine::Str("NetworkInfoEvent 当前信号格:curNotNet:", 1));
        break;
    }
}

std::string NetworkInfoEvent::GetTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}
