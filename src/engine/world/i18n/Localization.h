// Localisation: the current language (by code or by name), the game's ten languages, and translated
// terms by key from assets/i18n/<code>.json ({ "TipGetCoins": "You got {TipGetCoinNum} coins" }).
// Parameters are written {Name} in a term and filled from the enabled LocalizationParams components.
// A term the current language lacks comes back as its key, logged once.
#pragma once

#include "engine/core/Event.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LocalizationParams;

struct Language {
    std::string code; // "en", "zh-TW"
    std::string name; // "English", "Chinese (Traditional)"
};

class Localization {
public:
    /// The ten languages of the game, in the order of the game's language table.
    static const std::vector<Language>& Languages();
    /// The name of a language code, or "" for a code the game does not have.
    static std::string GetLanguageName(std::string_view code);
    /// The code of a language name, or "" for a name the game does not have.
    static std::string GetLanguageCode(std::string_view name);
    static bool HasLanguage(std::string_view name);

    /// "English" until set.
    static const std::string& CurrentLanguage();
    static const std::string& CurrentLanguageCode();
    /// Switches language by name or by code; false (and a warning) for one the game does not have.
    /// A real change runs the change callback.
    static bool SetCurrentLanguage(std::string_view name);
    static bool SetCurrentLanguageCode(std::string_view code);

    /// The term's text in the current language, with its {parameters} filled in when asked (from the
    /// enabled LocalizationParams, the most recently enabled first). A missing term gives the key.
    static std::string GetTranslation(std::string_view key, bool applyParameters = true);
    /// The same, with the parameters of one holder only.
    static std::string GetTranslation(std::string_view key, const LocalizationParams& params);
    static bool HasTerm(std::string_view key);

    /// Fills {Name} placeholders of `text` from `params`; unknown names stay as they are.
    static std::string ApplyParameters(std::string_view text,
                                       const std::vector<const LocalizationParams*>& params);

    /// Runs after the language changes (and when a parameter is set with its refresh flag).
    static Event<>& OnLocalize();

private:
    friend class LocalizationParams;
    static void AddParams(const LocalizationParams* p);
    static void RemoveParams(const LocalizationParams* p);
};

} // namespace engine
