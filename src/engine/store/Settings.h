// The player's machine settings: settings.json in the data folder, with environment variables over it.
// Server base URLs, the ad stand-in's outcomes, font paths, the language and the like live here. No
// setting is required: every read names its default, so the game runs fully offline without the file.
//
// A key's environment variable is the key upper-cased with a KM_ prefix, other characters than letters
// and digits becoming '_': "settings_server_url" is read from KM_SETTINGS_SERVER_URL.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Settings {
public:
    /// The process-wide settings; reads settings.json from the data folder on first use.
    static Settings& Instance();

    /// The value in force for a key, in this order: Set() overrides, the environment, settings.json,
    /// else `def`. A value of the wrong type (or environment text that does not parse) is logged once
    /// and skipped.
    std::string GetString(std::string_view key, std::string_view def = "") const;
    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0) const;
    bool GetBool(std::string_view key, bool def = false) const;
    /// True when the key has a value from any source.
    bool Has(std::string_view key) const;

    /// An override for this run only (command line, tests); never written to settings.json.
    void Set(std::string_view key, nlohmann::json value);
    /// Removes an override set by Set().
    void Unset(std::string_view key);

    /// Reads settings.json again (overrides stay). A file that cannot be read (permissions, a folder),
    /// is larger than 1 MB or is not a JSON object is logged with the reason and counts as empty.
    void Reload();
    /// The file the settings come from: <data folder>/settings.json.
    static std::filesystem::path File();
    /// The environment variable that overrides a key.
    static std::string EnvName(std::string_view key);

private:
    Settings();
    template <class V> V Typed(std::string_view key, V def) const;

    nlohmann::json file_ = nlohmann::json::object();
    nlohmann::json overrides_ = nlohmann::json::object();
};

} // namespace engine
