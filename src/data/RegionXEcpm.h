// A country code and five ascending eCPM thresholds, used by the remote settings for ad pacing.
#pragma once

#include "engine/core/FieldTable.h"

#include <string>

struct RegionXEcpm {
    std::string country;
    int vlow = 0, low = 0, normal = 0, high = 0, vhigh = 0;

    RegionXEcpm() = default;
    RegionXEcpm(std::string country, int vlow, int low, int normal, int high, int vhigh)
        : country(std::move(country)), vlow(vlow), low(low), normal(normal), high(high), vhigh(vhigh) {}

    bool operator==(const RegionXEcpm&) const = default;
    static const engine::FieldTable<RegionXEcpm>& Fields();
};
