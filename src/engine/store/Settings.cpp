// Settings: overrides, then the environment, then settings.json in the data folder.
#include "engine/store/Settings.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Reset.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <system_error>

namespace engine {
namespace {
using Json = nlohmann::json;

std::unique_ptr<Settings>& Slot() {
    static std::unique_ptr<Settings> s;
    return s;
}
const bool g_reset = RegisterReset([] { Slot().reset(); });

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Environment text read as each type; nullopt when it does not parse as a whole.
template <class V> std::optional<V> FromText(const std::string& text) {
    if constexpr (std::is_same_v<V, std::string>) {
        return text;
    } else if constexpr (std::is_same_v<V, bool>) {
        std::string t = Lower(text);
        if (t == "1" || t == "true" || t == "yes" || t == "on") return true;
        if (t == "0" || t == "false" || t == "no" || t == "off") return false;
        return std::nullopt;
    } else if constexpr (std::is_same_v<V, int>) {
        int v = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
        return v;
    } else {
        if (text.empty()) return std::nullopt;
        char* end = nullptr;
        float v = std::strtof(text.c_str(), &end);
        if (end != text.c_str() + text.size()) return std::nullopt;
        return v;
    }
}

template <class V> std::optional<V> FromJson(const Json& j) {
    if constexpr (std::is_same_v<V, std::string>) {
        if (j.is_string()) return j.get<std::string>();
    } else if constexpr (std::is_same_v<V, bool>) {
        if (j.is_boolean()) return j.get<bool>();
    } else if constexpr (std::is_same_v<V, int>) {
        if (j.is_number_integer()) return j.get<int>();
    } else {
        if (j.is_number()) return j.get<float>();
    }
    return std::nullopt;
}
} // namespace

Settings& Settings::Instance() {
    auto& s = Slot();
    if (!s) s.reset(new Settings());
    return *s;
}

Settings::Settings() {
    Reload();
}

std::filesystem::path Settings::File() {
    return DataDir() / "settings.json";
}

std::string Settings::EnvName(std::string_view key) {
    std::string name = "KM_";
    for (char c : key) {
        unsigned char u = static_cast<unsigned char>(c);
        name += std::isalnum(u) ? char(std::toupper(u)) : '_';
    }
    return name;
}

void Settings::Reload() {
    file_ = Json::object();
    const auto path = File();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    std::ifstream in(path, std::ios::binary);
    Json j = Json::parse(in, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (j.is_discarded() || !j.is_object()) {
        LogError("settings", Str(path.string(), " is not a JSON object; using the defaults"));
        return;
    }
    file_ = std::move(j);
}

void Settings::Set(std::string_view key, Json value) {
    overrides_[std::string(key)] = std::move(value);
}

void Settings::Unset(std::string_view key) {
    overrides_.erase(std::string(key));
}

bool Settings::Has(std::string_view key) const {
    const std::string k(key);
    return overrides_.contains(k) || std::getenv(EnvName(key).c_str()) != nullptr || file_.contains(k);
}

template <class V> V Settings::Typed(std::string_view key, V def) const {
    const std::string k(key);
    if (auto it = overrides_.find(k); it != overrides_.end()) {
        if (auto v = FromJson<V>(*it)) return *v;
        LogOnce(LogLevel::Warn, "settings", Str("override of ", k, " has the wrong type: ", it->dump()));
    }
    const std::string env = EnvName(key);
    if (const char* text = std::getenv(env.c_str())) {
        if (auto v = FromText<V>(text)) return *v;
        LogOnce(LogLevel::Warn, "settings", Str(env, "=", text, " does not parse; ignored"));
    }
    if (auto it = file_.find(k); it != file_.end()) {
        if (auto v = FromJson<V>(*it)) return *v;
        LogOnce(LogLevel::Warn, "settings", Str("settings.json: ", k, " has the wrong type: ", it->dump()));
    }
    return def;
}

std::string Settings::GetString(std::string_view key, std::string_view def) const {
    return Typed<std::string>(key, std::string(def));
}
int Settings::GetInt(std::string_view key, int def) const {
    return Typed<int>(key, def);
}
float Settings::GetFloat(std::string_view key, float def) const {
    return Typed<float>(key, def);
}
bool Settings::GetBool(std::string_view key, bool def) const {
    return Typed<bool>(key, def);
}

} // namespace engine
