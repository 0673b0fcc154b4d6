// The key-value pairs of an analytics event, in the order the caller gives them; values are texts or
// numbers.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <variant>
#include <vector>

using EventValue = std::variant<std::string, int, double>;
using EventPairs = std::vector<std::pair<std::string, EventValue>>;

/// The value's text form: the text itself, or the number in decimal ("0.5", "12").
std::string EventValueText(const EventValue& v);
/// The pairs as one JSON object, in order, numbers as numbers.
nlohmann::ordered_json EventPairsJson(const EventPairs& pairs);
