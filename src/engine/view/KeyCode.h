// Keys the game and the backends know, with their names for scripts ("Space", "A", "LeftArrow").
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    Delete,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Plus,  // the + key, the = key it shares on most layouts, the keypad's +
    Minus, // the - key and the keypad's -
    Count
};

std::string_view KeyCodeName(KeyCode key);
/// The key of that name (as KeyCodeName spells it, ignoring case), or nullopt.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

} // namespace engine
