// Sorting layer list.
#include "engine/view/SortingLayers.h"

#include "engine/core/Log.h"
#include "engine/core/Reset.h"

#include <algorithm>

namespace engine {
namespace {
// Keeps one program-wide list of layer names, which Set swaps whole and the registered reset
// returns to the defaults, and uses a name's index in that list as its draw position.
const std::vector<std::string> kDefault = {"Default", "Above"};
std::vector<std::string> g_layers = kDefault;
const bool g_reset = RegisterReset([] { g_layers = kDefault; });
} // namespace

void SortingLayers::Set(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        names.insert(names.begin(), "Default");
    g_layers = std::move(names);
}
const std::vector<std::string>& SortingLayers::Names() {
    return g_layers;
}
int SortingLayers::Order(std::string_view name) {
    if (name.empty()) name = "Default";
    for (size_t i = 0; i < g_layers.size(); ++i)
        if (g_layers[i] == name) return int(i);
    // The lookup that follows ends after one more call, because Set keeps "Default" in the list,
    // wherever it stands.
    LogOnce(LogLevel::Warn, "view", Str("unknown sorting layer \"", name, "\"; drawn as Default"));
    return Order("Default");
}

} // namespace engine
