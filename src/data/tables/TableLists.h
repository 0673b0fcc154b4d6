// Reading the lists that text columns hold: "," lists of decimal integers, "#" lists, and the task rewards
// ("#" between rewards, the first part skipped, "type|value" inside one).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// Every part of `text` between `sep`s, empty parts included ("" gives one empty part).
std::vector<std::string_view> SplitColumn(std::string_view text, char sep);

/// A decimal integer with an optional sign, surrounding spaces allowed; nullopt for anything else or a
/// value outside the 32-bit range.
std::optional<int> ParseDecimal(std::string_view text);

/// Every part of `text` read as a decimal integer; nullopt when any part is not one (so "" is nullopt).
std::optional<std::vector<int>> ParseIntList(std::string_view text, char sep = ',');

/// Whether a part of the "," list equals `value`. Parts that are not integers match nothing.
bool ListHolds(std::string_view list, int value);

/// One reward of a task: its type and value.
struct TableReward {
    int type = 0;
    int value = 0;
    bool operator==(const TableReward&) const = default;
};

/// The rewards of a `taskAward` text: the parts after the first "#", each "type|value". A text without "#"
/// holds none; nullopt when a reward part is not two integers joined by "|".
std::optional<std::vector<TableReward>> ParseRewards(std::string_view text);
