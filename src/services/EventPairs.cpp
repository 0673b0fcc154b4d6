// Text and JSON forms of event pairs.
#include "services/EventPairs.h"

std::string EventValueText(const EventValue& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* i = std::get_if<int>(&v)) return std::to_string(*i);
    return nlohmann::json(std::get<double>(v)).dump();
}

nlohmann::ordered_json EventPairsJson(const EventPairs& pairs) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& [k, v] : pairs) {
        const auto& key = k; // a named copy: clang 14 lets no lambda capture a structured binding
        std::visit([&j, &key](const auto& x) { j[key] = x; }, v);
    }
    return j;
}
