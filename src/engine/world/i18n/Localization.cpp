// Languages, terms from assets/i18n and parameter filling.
#include "engine/world/i18n/Localization.h"

#include "engine/core/FieldTable.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/world/assets/Assets.h"
#include "engine/world/i18n/LocalizationParams.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {
using Terms = std::map<std::string, std::string, std::less<>>;

// Keeps the current language and turns term keys into text. A lookup reads the language's file on
// first use, caches its terms, and fills placeholders from the enabled parameter holders.
// Switching by name ends in switching by code, which updates the state and then runs the change
// event. The holders are kept as plain pointers, so each must be removed before it is destroyed.
struct LocState {
    std::string code = "en";
    std::string name = "English";
    std::map<std::string, Terms, std::less<>> terms; // by language code, read on first use
    std::vector<const LocalizationParams*> params;   // enabled holders, in enable order
    Event<> changed;
};
LocState& S() {
    static LocState s;
    return s;
}
// Dropping the cached terms makes the next lookup read the files again. Code and name are set
// together because they must describe the same language.
const bool g_reset = RegisterReset([] {
    auto& s = S();
    s.code = "en";
    s.name = "English";
    s.terms.clear();
    s.params.clear();
    s.changed.Clear();
});

// The returned reference points into the cache. Adding another language does not move it, but a
// reset destroys it.
const Terms& TermsOf(const std::string& code) {
    auto& s = S();
    if (auto it = s.terms.find(code); it != s.terms.end()) return it->second;
    // The entry is made before the file is read, so a missing or broken file leaves an empty table
    // that is not tried or reported again until a reset.
    Terms& terms = s.terms[code];
    std::string key = "i18n/" + code + ".json";
    if (!Assets::Exists(key)) {
        LogWarn("i18n", Str("no terms for language \"", code, "\" (", key, ")"));
        return terms;
    }
    try {
        // Parsing finishes before the first term is stored, so a syntax error leaves the table
        // empty. A single value that is not text costs only that term.
        Json doc = Json::parse(Assets::Read(key).bytes);
        if (!doc.is_object()) throw std::runtime_error("the file must be an object of terms");
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            if (it->is_string())
                terms[it.key()] = it->get<std::string>();
            else
                LogWarn("i18n", Str(key, ": term \"", it.key(), "\" is not a text; left out"));
        }
    } catch (const std::exception& e) {
        LogError("i18n", Str(key, ": ", e.what(), "; its terms are left out"));
    }
    return terms;
}

// Null means the term is missing; a term with empty text still gives a pointer, so callers do not
// replace it with the key.
const std::string* Find(std::string_view key) {
    const Terms& t = TermsOf(S().code);
    auto it = t.find(key);
    if (it != t.end()) return &it->second;
    LogOnce(LogLevel::Warn, "i18n", Str("no term \"", key, "\" in language \"", S().code, "\""));
    return nullptr;
}
} // namespace

// Names and codes are compared exactly, including case. The code is also the file name, so "zh-TW"
// reads i18n/zh-TW.json.
const std::vector<Language>& Localization::Languages() {
    static const std::vector<Language> all = {
        {"zh", "Chinese"}, {"en", "English"},
        {"ko", "Korean"},  {"ja", "Japanese"},
        {"es", "Spanish"}, {"fr", "French"},
        {"de", "German"},  {"pt", "Portuguese"},
        {"ru", "Russian"}, {"zh-TW", "Chinese (Traditional)"},
    };
    return all;
}

std::string Localization::GetLanguageName(std::string_view code) {
    for (const Language& l : Languages())
        if (l.code == code) return l.name;
    return {};
}

std::string Localization::GetLanguageCode(std::string_view name) {
    for (const Language& l : Languages())
        if (l.name == name) return l.code;
    return {};
}

bool Localization::HasLanguage(std::string_view name) {
    return !GetLanguageCode(name).empty();
}

const std::string& Localization::CurrentLanguage() {
    return S().name;
}

const std::string& Localization::CurrentLanguageCode() {
    return S().code;
}

bool Localization::SetCurrentLanguage(std::string_view name) {
    std::string code = GetLanguageCode(name);
    if (code.empty()) {
        LogWarn("i18n", Str("no language named \"", name, "\"; staying with ", S().name));
        return false;
    }
    return SetCurrentLanguageCode(code);
}

bool Localization::SetCurrentLanguageCode(std::string_view code) {
    std::string name = GetLanguageName(code);
    if (name.empty()) {
        LogWarn("i18n", Str("no language with code \"", code, "\"; staying with ", S().name));
        return false;
    }
    // Choosing the current language again succeeds without running the change event.
    if (S().code == code) return true;
    S().code = std::string(code);
    S().name = name;
    // Runs last, so listeners that ask for a translation already get the new language.
    S().changed.Invoke();
    return true;
}

std::string Localization::GetTranslation(std::string_view key, bool applyParameters) {
    const std::string* text = Find(key);
    if (!text) return std::string(key);
    if (!applyParameters) return *text;
    // Holders are stored in enable order and ApplyParameters takes the first value it finds, so
    // the reversed list lets the newest holder win.
    std::vector<const LocalizationParams*> newestFirst(S().params.rbegin(), S().params.rend());
    return ApplyParameters(*text, newestFirst);
}

std::string Localization::GetTranslation(std::string_view key, const LocalizationParams& params) {
    const std::string* text = Find(key);
    return text ? ApplyParameters(*text, {&params}) : std::string(key);
}

bool Localization::HasTerm(std::string_view key) {
    // Looks in the table directly, because Find would log a missing term.
    const Terms& t = TermsOf(S().code);
    return t.find(key) != t.end();
}

// Copies plain text up to each placeholder, then its value. In "You got {TipGetCoinNum} coins" the
// braces are at 8 and 22, so the name is the 13 characters between them; with the value "5" the
// result is "You got 5 coins".
std::string Localization::ApplyParameters(std::string_view text,
                                          const std::vector<const LocalizationParams*>& params) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        size_t open = text.find('{', i);
        // Without an opening brace close takes the same "not found" value, so one test covers both
        // cases and the rest is copied as it is.
        size_t close = open == std::string_view::npos ? open : text.find('}', open + 1);
        if (close == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, open - i));
        std::string_view name = text.substr(open + 1, close - open - 1);
        std::optional<std::string> value;
        // Stops at the first holder with a value. If there is none, value is empty and the
        // placeholder is copied with its braces.
        for (const LocalizationParams* p : params)
            if ((value = p->GetParameterValue(name))) break;
        if (value)
            out += *value;
        else
            out.append(text.substr(open, close - open + 1));
        // Continues after the placeholder in the source text, so braces inside an inserted value
        // are not filled in again.
        i = close + 1;
    }
    return out;
}

Event<>& Localization::OnLocalize() {
    return S().changed;
}

void Localization::AddParams(const LocalizationParams* p) {
    S().params.push_back(p);
}

void Localization::RemoveParams(const LocalizationParams* p) {
    // Erases every entry for this holder, so one call is enough even if it was added twice.
    std::erase(S().params, p);
}

} // namespace engine
