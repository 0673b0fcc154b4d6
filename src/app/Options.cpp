// Command-line parsing.
#include "app/Options.h"

#include <charconv>
#include <cstdlib>

namespace app {
namespace {
template <class T> bool ParseNumber(const std::string& s, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        char* end = nullptr;
        out = T(std::strtod(s.c_str(), &end));
        return !s.empty() && end && *end == '\0' && out >= 0;
    } else {
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc() && p == s.data() + s.size();
    }
}
} // namespace

std::string Usage() {
    return "usage: kestrelmoor [--headless] [--frames N] [--seconds S] [--seed N] [--data-dir DIR]\n"
           "                   [--scene NAME] [--script FILE] [--screenshot FILE] [--window WxH] "
           "[--realtime]\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--realtime") {
            o.realtime = true;
        } else if (a == "--frames") {
            long n = 0;
            if (!value(v) || !ParseNumber(v, n) || n < 0)
                return error.empty() ? (error = "bad --frames", std::nullopt) : std::nullopt;
            o.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v) || !ParseNumber(v, s))
                return error.empty() ? (error = "bad --seconds", std::nullopt) : std::nullopt;
            o.seconds = s;
        } else if (a == "--seed") {
            uint32_t s = 0;
            if (!value(v) || !ParseNumber(v, s))
                return error.empty() ? (error = "bad --seed", std::nullopt) : std::nullopt;
            o.seed = s;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--window") {
            if (!value(v)) return std::nullopt;
            auto x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) ||
                !ParseNumber(v.substr(x + 1), h) || w <= 0 || h <= 0) {
                error = "bad --window (use WxH)";
                return std::nullopt;
            }
            o.windowWidth = w;
            o.windowHeight = h;
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    return o;
}

} // namespace app
