// Named sorting layers, drawn in list order ("Default" first unless the list says otherwise).
// An unknown name logs once and sorts as "Default".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
public:
    /// Replaces the list; "Default" is added at the front when missing.
    static void Set(std::vector<std::string> names);
    static const std::vector<std::string>& Names();
    /// The draw position of a layer.
    static int Order(std::string_view name);
};

} // namespace engine
