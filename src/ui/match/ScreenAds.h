// How the match screens reach the rewarded-ad gate: one call per offer with its scene tag and its grant.
// The services layer's gate (RewardAdGate) is in force; tests install their own to play each outcome.
#pragma once

#include <functional>
#include <string>

namespace ScreenAds {

using Gate = std::function<void(const std::string& scene, std::function<void()> grant)>;

/// Runs the offer `scene` through the gate in force; `grant` runs only when the reward is earned.
void RewardGate(const std::string& scene, std::function<void()> grant);
/// Replaces the gate (empty: the default again). Cleared by the test reset.
void Install(Gate gate);

} // namespace ScreenAds
