// The shared toolbox of screens, match objects and services: short number and time texts, the game
// language, picks without repetition and shuffles, actions run after a delay, and windows found or placed
// under a parent (GetUI). Other members of
// namespace Tools sit with what they need: the preference accessors in data/ToolsPreference.h and the
// translated text columns of sheet rows in data/ToolsLanguageText.h. Main thread only.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Task.h"

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tools {

/// The suffixes of FormatNum: thousands, millions, billions, trillions.
inline constexpr std::array<std::string_view, 4> symbol{"K", "M", "B", "T"};

/// The nearest whole number (halves away from zero) as text, shortened past three digits to two cut-off
/// decimals and a suffix: 999 "999", 1234 "1.23K", 999999 "999.99K", 10^15 "1000.00T". `decimals` does
/// not change the result.
std::string FormatNum(double number, int decimals = 0);
/// Whole seconds as "mm:ss", minutes growing past two digits: 75.9 "01:15", 6000 "100:00".
std::string GetFormatTime(float seconds);

/// The image size scaled to fit the cell on one axis, keeping its aspect ratio.
engine::Vec2 GetImageSize(engine::Vec2 cell, engine::Vec2 image);
/// Shows or hides every direct child of `parent`.
void HideAllChild(engine::GameObject* parent, bool shown);
/// The angle in degrees between the up axis and the direction from a to b, negative when b lies to the
/// right of a; 0 when they coincide.
float GetAngle(const engine::GameObject* a, const engine::GameObject* b);

/// The text's digits and points read as a decimal number; 0 unless that leaves at least one digit and
/// at most one point ("x12.5y" 12.5, "1.2.3" 0). Signs are dropped.
double GetNumberFromString(std::string_view text);
/// The text without its digits and points.
std::string GetStringWithoutNumber(std::string_view text);

/// The language name to make current: the player's choice in the preference "CustomLanguage" when
/// there is one, else the system language ("Chinese", "Chinese (Traditional)", a language the game
/// has, or "English").
std::string GetLanguage();
/// The name of the language of a code ("en" "English", "zh-TW" "Chinese (Traditional)"), or "" when
/// the game does not have it.
std::string LanguageName(std::string_view code);
/// The desktop's language in the names the game's language choice reads ("German",
/// "ChineseSimplified", "ChineseTraditional", "Unknown"), from LC_ALL, LC_MESSAGES or LANG.
std::string SystemLanguageName();

/// `amount` distinct elements in drawing order: all of them, in order, when amount reaches the count;
/// none when amount <= 0.
template <class T> std::vector<T> GetRandomAmountElementUnRepeat(std::span<const T> source, int amount) {
    const int n = int(source.size());
    if (amount >= n) return std::vector<T>(source.begin(), source.end());
    std::vector<T> picked;
    if (amount <= 0) return picked;
    std::vector<bool> drawn(source.size(), false);
    while (int(picked.size()) < amount) {
        const int i = engine::Random::Range(0, n);
        if (drawn[i]) continue;
        drawn[i] = true;
        picked.push_back(source[i]);
    }
    return picked;
}
template <class T> std::vector<T> GetRandomAmountElementUnRepeat(const std::vector<T>& source, int amount) {
    return GetRandomAmountElementUnRepeat(std::span<const T>(source), amount);
}
template <class T, size_t N>
std::vector<T> GetRandomAmountElementUnRepeat(const std::array<T, N>& source, int amount) {
    return GetRandomAmountElementUnRepeat(std::span<const T>(source), amount);
}

/// Reorders the list in place, every order equally likely.
template <class T> void Shuffle(std::vector<T>& list) {
    for (int i = int(list.size()) - 1; i >= 1; --i) {
        const int j = engine::Random::Range(0, i + 1);
        using std::swap;
        swap(list[i], list[j]);
    }
}

/// Runs `action` after `ms` milliseconds of game time (frozen while the time scale is 0). Returns at
/// once; an empty action is skipped and an exception from it is logged.
void AddTimeTask(std::function<void()> action, int ms);
/// Runs `action` after `frames` frames.
void AddFrameTask(std::function<void()> action, int frames);
void AddAsFrameTask(std::function<void()> action, int frames);
/// The same as AddAsFrameTask: `count` is a number of frames.
void AddAsTimeTask(std::function<void()> action, int count);

/// Window paths whose GetUI is under way (main thread only).
extern std::vector<std::string> isLoadList;

/// The window object named by the last part of `path` ("Popups/SkillBuildChoosePopup" ->
/// "SkillBuildChoosePopup") among `parent`'s direct children; else a copy of the window template at
/// `path` (through the loader's window cache) placed under `parent` with that name, its rectangle's
/// offsets zeroed, scale one and position zero, so a stretched rectangle fills the parent. While the same
/// path is loading it gives nullptr at once. A template that fails to load fails the task; the path is
/// free for a new request after every outcome.
engine::Task<engine::GameObject*> GetUIObject(std::string path, engine::GameObject* parent);
/// GetUIObject's T component (none when the window has none, or while the path is loading).
template <class T> engine::Task<engine::Ref<T>> GetUI(std::string path, engine::GameObject* parent) {
    engine::GameObject* window = co_await GetUIObject(std::move(path), parent);
    engine::Ref<T> component;
    if (window) component = window->GetComponent<T>();
    co_return component;
}

} // namespace Tools
