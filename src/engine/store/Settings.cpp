// Settings: overrides, then the environment, then settings.json in the data folder.
#include "engine/store/Settings.h"

#include "engine/core/JsonValue.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Reset.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {
using Json = nlohmann::json;
/// A settings file is a few keys; anything larger is a mistake, refused before it costs time or memory.
constexpr size_t kMaxFileBytes = 1024 * 1024;

// Held by pointer so that a reset can discard it: the next Instance() builds a new object, which
// reads the file again and starts with no overrides. A Settings reference kept across a reset
// dangles.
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
        // Text is taken as it stands, so a variable set to nothing is a real empty string and
        // still hides settings.json.
        return text;
    } else if constexpr (std::is_same_v<V, bool>) {
        std::string t = Lower(text);
        if (t == "1" || t == "true" || t == "yes" || t == "on") return true;
        if (t == "0" || t == "false" || t == "no" || t == "off") return false;
        return std::nullopt;
    } else if constexpr (std::is_same_v<V, int>) {
        int v = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // from_chars stops at the first character it cannot use, so the end check is what refuses
        // "12abc". Empty text and numbers beyond int come back as an error code.
        if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
        return v;
    } else {
        // For empty text strtof converts nothing and leaves end at the start, which is also the
        // end of the text, so the check below would pass it as 0.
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
    } else {
        // A number beyond the setting's type is as wrong as text, never converted.
        std::string unused;
        try {
            if constexpr (std::is_same_v<V, int>) {
                // A number written as 3.0 is a JSON float, so an int setting refuses it, while the
                // float branch takes both 3 and 3.0.
                if (j.is_number_integer()) return ReadInteger<int>(j, OutOfRange::Refuse, unused);
            } else {
                if (j.is_number()) return ReadReal<float>(j, OutOfRange::Refuse, unused);
            }
        } catch (const BadValue&) {
        }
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
    // Different keys can share one variable: "ad.delay" and "ad-delay" both give KM_AD_DELAY.
    for (char c : key) {
        unsigned char u = static_cast<unsigned char>(c);
        name += std::isalnum(u) ? char(std::toupper(u)) : '_';
    }
    return name;
}

void Settings::Reload() {
    // Emptied first so that each early return below leaves an object with no keys, and old values
    // do not outlive a failed reload.
    file_ = Json::object();
    const auto path = File();
    auto useDefaults = [&](const std::string& why) {
        LogError("settings", Str(path.string(), " ", why, "; using the defaults"));
    };
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) useDefaults(Str("cannot be read: ", std::strerror(errno)));
        return;
    }
    std::string text;
    struct stat st {};
    bool tooLarge = false, readFailed = false;
    // Opening a folder read-only succeeds and only the read would fail, so it is caught here to
    // give a clearer reason.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        useDefaults("is a folder, not a file");
        return;
    }
    // Read at most one byte past the limit, so a huge file (or an endless one) costs nothing.
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) readFailed = true;
        if (n <= 0) break;
        text.append(buffer, size_t(n));
        if (text.size() > kMaxFileBytes) {
            tooLarge = true;
            break;
        }
    }
    // Kept before close(), which may change errno, so the message names the read's own error.
    const int readErrno = errno;
    ::close(fd);
    if (readFailed) return useDefaults(Str("cannot be read: ", std::strerror(readErrno)));
    if (tooLarge) return useDefaults(Str("is larger than ", kMaxFileBytes / (1024 * 1024), " MB"));
    Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    // With exceptions off, a syntax error or an empty file gives a discarded value. An array or a
    // bare number parses but has no keys to look up, so it is refused too.
    if (j.is_discarded() || !j.is_object()) return useDefaults("is not a JSON object");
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
    // Looks for presence, not type: a value that Typed() would skip still counts.
    return overrides_.contains(k) || std::getenv(EnvName(key).c_str()) != nullptr || file_.contains(k);
}

// A value that fails to convert does not end the search; the next source gets its turn. With an
// override of "fast", an environment text of 7 and 3 in the file, GetInt() warns about the
// override and returns 7.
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
