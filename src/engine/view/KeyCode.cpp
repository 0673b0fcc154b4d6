// Key names for scripts and logs.
#include "engine/view/KeyCode.h"

#include "engine/core/FieldTable.h"

#include <array>

namespace engine {
namespace {
// Indexed by the enum's value, so the order must match KeyCode entry for entry: Alpha0 is 27 and
// so is its name's index. A key added to the enum needs its name at the same place here, or the
// later names shift.
constexpr std::array<std::string_view, size_t(KeyCode::Count)> kNames = {
    "None",       "A",           "B",
    "C",          "D",           "E",
    "F",          "G",           "H",
    "I",          "J",           "K",
    "L",          "M",           "N",
    "O",          "P",           "Q",
    "R",          "S",           "T",
    "U",          "V",           "W",
    "X",          "Y",           "Z",
    "Alpha0",     "Alpha1",      "Alpha2",
    "Alpha3",     "Alpha4",      "Alpha5",
    "Alpha6",     "Alpha7",      "Alpha8",
    "Alpha9",     "UpArrow",     "DownArrow",
    "LeftArrow",  "RightArrow",  "Space",
    "Return",     "Escape",      "Backspace",
    "Tab",        "Delete",      "LeftShift",
    "RightShift", "LeftControl", "RightControl",
    "LeftAlt",    "RightAlt",    "F1",
    "F2",         "F3",          "F4",
    "F5",         "F6",          "F7",
    "F8",         "F9",          "F10",
    "F11",        "F12",         "Plus",
    "Minus"};
} // namespace

std::string_view KeyCodeName(KeyCode key) {
    size_t i = size_t(key);
    // Count and values outside the enum read as "None" instead of running past the table.
    return i < kNames.size() ? kNames[i] : "None";
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    // Starts at 1 so that "None" gives nullopt, like an unknown name; a result that holds a value
    // is a real key.
    for (size_t i = 1; i < kNames.size(); ++i)
        if (EqualsIgnoreCase(kNames[i], name)) return KeyCode(i);
    return std::nullopt;
}

} // namespace engine
