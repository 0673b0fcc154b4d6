// One country's row of the count-server feature in the remote settings: which stage count is posted to
// the count server, for how many days after the first login, and the hunter factor once enough players
// of the day have passed.
#pragma once

#include "engine/core/FieldTable.h"

#include <string>
#include <string_view>

struct GmoControle {
    /// The event name's prefix, followed by `level`: "Ads_mLevel18".
    static constexpr std::string_view EventPrefix = "Ads_mLevel";

    std::string country;
    int level = 0;
    int accomplishWindow = 0;   // posted only while the days since the first login are at most this
    float GmoPassedHpMulti = 1; // hunter health and attack factor once the day's count is reached
    int GmoDayPassNum = 0;      // that count

    bool operator==(const GmoControle&) const = default;
    static const engine::FieldTable<GmoControle>& Fields();
};
