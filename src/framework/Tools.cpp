// The shared toolbox: texts, language choice, geometry helpers and delayed actions.
#include "framework/Tools.h"

#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/store/PrefStore.h"
#include "engine/world/i18n/Localization.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Tools {
namespace {
bool HasLanguageNamed(std::string_view name) {
    return engine::Localization::HasLanguage(name);
}

// Pads a single character only: 7 gives "07", while 100 stays "100", which lets the minutes of
// GetFormatTime grow.
std::string TwoDigits(long long v) {
    std::string s = std::to_string(v);
    return s.size() == 1 ? "0" + s : s;
}

bool IsDigitOrPoint(char c) {
    return (c >= '0' && c <= '9') || c == '.';
}

// The action is taken by value so that the coroutine owns it through the wait; a reference could
// dangle once the caller has returned.
engine::Task<> WaitMsThenRun(std::function<void()> action, int ms) {
    co_await engine::Delay(ms);
    if (action) action();
}

engine::Task<> WaitFramesThenRun(std::function<void()> action, int frames) {
    co_await engine::DelayFrame(frames);
    if (action) action();
}
} // namespace

// Works on the text of the rounded number and moves the point left three digits at a time. For
// 1234567 `remaining` goes 7, 4, 1 and k ends at 2, so the result is "1" + "." + "23" + "M".
std::string FormatNum(double number, int /*decimals*/) {
    double whole = std::round(number);
    if (whole == 0) whole = 0; // no "-0"
    // The largest double has 309 digits before the point, so with a sign and the terminator it
    // still fits.
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.0f", whole);
    const std::string text = digits;
    if (text.size() <= 3) return text;
    size_t remaining = text.size();
    int k = 0;
    // The limit on k matches the four entries of `symbol`. Past trillions the leading part just
    // keeps more digits: 10^16 has 17 digits, leaves 5 and reads "10000.00T".
    while (remaining > 3 && k < 4) {
        remaining -= 3;
        ++k;
    }
    // At least one group of three was split off, so two digits after the point exist. They are
    // cut, not rounded.
    return text.substr(0, remaining) + "." + text.substr(remaining, 2) + std::string(symbol[k - 1]);
}

std::string GetFormatTime(float seconds) {
    // A clock that is not a number reads as zero rather than as undefined digits.
    const double s = std::isfinite(seconds) ? std::floor(double(seconds)) : 0.0;
    // For 75.9 the floor is 75, which gives 1 minute and 75 % 60 = 15 seconds.
    const long long whole = (long long)s;
    const long long minutes = (long long)std::floor(s / 60.0);
    return TwoDigits(minutes) + ":" + TwoDigits(whole % 60);
}

// The smaller ratio wins, so neither side exceeds the cell: a 200x50 image in a 100x100 cell has
// ratios 0.5 and 2 and becomes 100x25. Both image sides must be non-zero, as they are divisors.
engine::Vec2 GetImageSize(engine::Vec2 cell, engine::Vec2 image) {
    const float scale = std::min(cell.x / image.x, cell.y / image.y);
    return image * scale;
}

void HideAllChild(engine::GameObject* parent, bool shown) {
    // A copy: showing a child may run code that reorders the children.
    const std::vector<engine::Transform*> children = parent->transform()->children();
    for (engine::Transform* child : children)
        child->gameObject()->SetActive(shown);
}

// The arc cosine gives only 0 to 180 degrees, without a side; comparing the x positions adds the
// sign. With b straight to the right the cosine is 0 and the result -90, straight to the left it
// is 90.
float GetAngle(const engine::GameObject* a, const engine::GameObject* b) {
    const engine::Vec3 d = b->transform()->position() - a->transform()->position();
    const float length = d.Length();
    // Coinciding points have no direction, and dividing by their distance would give no usable
    // number.
    if (length < 1e-6f) return 0;
    // Rounding can push the quotient just past 1, where acos would return NaN.
    const float cosine = std::clamp(d.y / length, -1.f, 1.f);
    const float angle = std::acos(cosine) * 180.f / 3.14159265358979f;
    return b->transform()->position().x > a->transform()->position().x ? -angle : angle;
}

// Characters in between are skipped, not treated as separators, so "a1b2" reads as 12.
double GetNumberFromString(std::string_view text) {
    std::string kept;
    int digits = 0, points = 0;
    for (char c : text) {
        if (!IsDigitOrPoint(c)) continue;
        kept.push_back(c);
        (c == '.' ? points : digits) += 1;
    }
    if (digits == 0 || points > 1) return 0;
    double value = 0;
    // from_chars ignores the process locale, so the point is the decimal mark everywhere. When the
    // number does not fit a double, `value` keeps its 0.
    std::from_chars(kept.data(), kept.data() + kept.size(), value);
    return value;
}

// Keeps exactly what GetNumberFromString drops: "x12.5y" gives "xy". UTF-8 text stays whole,
// because the bytes of a multi-byte character never equal an ASCII digit or point.
std::string GetStringWithoutNumber(std::string_view text) {
    std::string out;
    for (char c : text)
        if (!IsDigitOrPoint(c)) out.push_back(c);
    return out;
}

std::string LanguageName(std::string_view code) {
    return engine::Localization::GetLanguageName(code);
}

std::string SystemLanguageName() {
    std::string locale;
    // The first variable that is set and not empty decides; the later ones are then not looked at.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) {
            locale = v;
            break;
        }
    }
    // "pt_BR.UTF-8@euro" -> language "pt", territory "BR".
    locale = locale.substr(0, locale.find_first_of(".@"));
    const std::string language = locale.substr(0, locale.find('_'));
    const std::string territory =
        locale.find('_') == std::string::npos ? "" : locale.substr(locale.find('_') + 1);
    // Chinese is settled by territory before the general lookup: "zh_TW" gives
    // "ChineseTraditional", "zh_CN" "ChineseSimplified" and a bare "zh" "Chinese". GetLanguage
    // compares against these exact names, so change them together.
    if (language == "zh") {
        if (territory == "TW" || territory == "HK" || territory == "MO") return "ChineseTraditional";
        return territory.empty() ? "Chinese" : "ChineseSimplified";
    }
    const std::string name = LanguageName(language);
    return name.empty() ? "Unknown" : name;
}

// The stored preference holds a language code and goes through LanguageName; when it is set, the
// system language is not consulted.
std::string GetLanguage() {
    const std::string custom = engine::PrefStore::Instance().GetString("CustomLanguage");
    if (!custom.empty()) {
        engine::LogInfo("Tools", "customLanguage");
        return LanguageName(custom);
    }
    const std::string system = SystemLanguageName();
    engine::LogInfo("Tools", "language=" + system);
    // The system names for Chinese differ from the names returned here, so they are mapped before
    // the general check below.
    if (system == "Chinese" || system == "ChineseSimplified") return "Chinese";
    if (system == "ChineseTraditional") return "Chinese (Traditional)";
    if (HasLanguageNamed(system)) return system;
    return "English";
}

// The task is started and let go: the caller gets no handle, so the action cannot be cancelled
// through this function. Whatever it captures must stay valid until it runs.
void AddTimeTask(std::function<void()> action, int ms) {
    WaitMsThenRun(std::move(action), ms).Named("Tools.AddTimeTask").Forget();
}

void AddFrameTask(std::function<void()> action, int frames) {
    WaitFramesThenRun(std::move(action), frames).Named("Tools.AddFrameTask").Forget();
}

void AddAsFrameTask(std::function<void()> action, int frames) {
    WaitFramesThenRun(std::move(action), frames).Named("Tools.AddAsFrameTask").Forget();
}

// Goes through the same frame wait as AddFrameTask and AddAsFrameTask, so a count of 30 means
// thirty frames, not milliseconds. Only the task name differs.
void AddAsTimeTask(std::function<void()> action, int count) {
    WaitFramesThenRun(std::move(action), count).Named("Tools.AddAsTimeTask").Forget();
}

} // namespace Tools
