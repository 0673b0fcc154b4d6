// List formats of text columns.
#include "data/tables/TableLists.h"

#include <charconv>

// Cuts text columns into parts and reads them as integers, with one splitter and one number parser
// under every list reader. The parts are views into the caller's text, which must outlive them.
// The strict readers give up on the first bad part, while the membership test passes over it.
std::vector<std::string_view> SplitColumn(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(sep, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        // For "7," this start equals the text's length, so the next pass adds the final empty
        // part.
        start = at + 1;
    }
}

std::optional<int> ParseDecimal(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    // from_chars accepts a minus sign but not a plus, so the plus is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses "12x", which from_chars would read as 12; the error code covers
    // overflow.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::vector<int>> ParseIntList(std::string_view text, char sep) {
    std::vector<int> values;
    for (std::string_view part : SplitColumn(text, sep)) {
        std::optional<int> v = ParseDecimal(part);
        if (!v) return std::nullopt;
        values.push_back(*v);
    }
    return values;
}

bool ListHolds(std::string_view list, int value) {
    // An empty optional never equals an int, so an unreadable part cannot match even 0.
    for (std::string_view part : SplitColumn(list, ','))
        if (ParseDecimal(part) == value) return true;
    return false;
}

std::optional<std::vector<TableReward>> ParseRewards(std::string_view text) {
    std::vector<TableReward> rewards;
    std::vector<std::string_view> parts = SplitColumn(text, '#');
    // "#1|50#2|3" splits into "", "1|50" and "2|3", giving two rewards; a trailing "#" adds an
    // empty part, which fails.
    for (size_t i = 1; i < parts.size(); ++i) {
        std::optional<std::vector<int>> pair = ParseIntList(parts[i], '|');
        if (!pair || pair->size() != 2) return std::nullopt;
        rewards.push_back({(*pair)[0], (*pair)[1]});
    }
    return rewards;
}
