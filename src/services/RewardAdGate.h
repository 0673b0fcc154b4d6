// The one rule every rewarded offer follows when its button is clicked: with ads removed the reward is
// granted at once; else a video voucher is spent ("resource_spend") and the reward granted; else
// "RewardClick" is sent and the video is requested with the offer's scene tag, after the cooldown
// overlay when the cooldown runs. The reward comes only when the video was watched to the end.
// While a request or a cooldown overlay is pending, further clicks are ignored.
#pragma once

#include <functional>
#include <string>

class RewardAdGate {
public:
    /// Applies the gate for the offer `scene`. `grant` runs once the reward is earned; `onFail` (may be
    /// empty) when the video was not ready or failed. False when the click was ignored.
    static bool Click(const std::string& scene, std::function<void()> grant,
                      std::function<void()> onFail = {});
    /// The offer's show-the-ad step alone: the video request with the current mode and stage texts.
    static void ShowAd(const std::string& scene, std::function<void()> grant,
                       std::function<void()> onFail = {});
    /// A request or a cooldown overlay is pending.
    static bool Busy();
};
