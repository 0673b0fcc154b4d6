// Object paths ("Canvas/Panel/Bar"): the names along a path of children, empty segments skipped.
#pragma once

#include <string_view>
#include <vector>

namespace engine {

/// "A//B/" gives {"A", "B"}; the views point into `path`.
inline std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

} // namespace engine
