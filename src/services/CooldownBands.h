// The cooldown after a rewarded video by eCPM band: the thresholds and seconds rows of the player's
// country from the remote settings, or the built-in rows when the settings failed.
#pragma once

#include <string>

class DataManager;
struct RegionXEcpm;

namespace CooldownBands {
/// The host's eCPM text as a float; NaN when it is empty or not a number.
float ReadEcpm(const std::string& text);
/// The band of `e` in thresholds `t`, as seconds of `v`: below vlow gives v.vlow, ... up to below vhigh
/// gives v.vhigh; at or above t.vhigh, and for NaN, 0. A value on a threshold is in the higher band.
float Band(const RegionXEcpm& t, const RegionXEcpm& v, float e);
/// The cooldown for `country` and eCPM `e`; `current` is what it is now (kept when the seconds list is
/// empty).
float Seconds(const DataManager& dm, const std::string& country, float e, float current);
} // namespace CooldownBands
