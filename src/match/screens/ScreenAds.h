// How the match screens reach the rewarded-ad gate: one call per offer with its scene tag and its grant.
// The services layer's gate (RewardAdGate) is in force; tests install their own to play each outcome.
#pragma once

#include <functional>
#include <string>

namespace ScreenAds {

using Gate = std::function<void(const std::string& scene, std::function<void()> grant)>;
/// A gate that also plays the refusal: `onFail` when the video was not ready or failed.
using FailingGate =
    std::function<void(const std::string& scene, std::function<void()> grant, std::function<void()> onFail)>;

/// Runs the offer `scene` through the gate in force; `grant` runs only when the reward is earned,
/// `onFail` (may be empty) when the video was not ready or failed.
void RewardGate(const std::string& scene, std::function<void()> grant, std::function<void()> onFail = {});
/// Replaces the gate (empty: the default again). Cleared by the test reset. A plain Gate never fails.
void Install(Gate gate);
void Install(FailingGate gate);

} // namespace ScreenAds
