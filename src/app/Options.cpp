// Command-line parsing.
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace app {
namespace {
// Succeeds when the whole string is one number. Floating-point values go through strtod and must
// be finite and not negative. Whole numbers go through from_chars, which takes no leading space or
// plus sign and reports overflow as an error. A signed type may come back negative, so a caller
// that minds tests for that itself.
template <class T> bool ParseNumber(const std::string& s, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        char* end = nullptr;
        out = T(std::strtod(s.c_str(), &end));
        // strtod on an empty string leaves end at the terminator, so without the empty test ""
        // would pass as 0. "1e999" becomes infinity and falls to isfinite, and "5s" stops at the
        // s.
        return !s.empty() && end && *end == '\0' && std::isfinite(out) && out >= 0;
    } else {
        // p is where parsing stopped: "12px" yields 12 without an error, and the comparison with
        // the end of the text is what rejects it.
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc() && p == s.data() + s.size();
    }
}
} // namespace

// The defaults quoted here (540x960, "Boot") are plain text repeated from the Options struct, so a
// change there must be made here by hand as well.
std::string Usage() {
    return "usage: kestrelmoor [options]\n"
           "  --headless         run without a window (nothing is drawn unless --screenshot asks)\n"
           "  --frames N         stop after N frames (windowed and headless)\n"
           "  --seconds S        stop after S seconds of game time\n"
           "  --seed N           seed the random source (same seed and script, same game)\n"
           "  --data-dir DIR     keep the player's data in DIR\n"
           "  --scene NAME       start in scene NAME instead of \"Boot\"\n"
           "  --script FILE      play a session from FILE (see README.md for its commands)\n"
           "  --screenshot FILE  write a drawn frame to FILE as PNG, then stop\n"
           "  --events FILE      write the match's game events to FILE, one a line (no wall-clock times)\n"
           "  --window WxH       window (or headless picture) size in pixels; default 540x960, or in a\n"
           "                     window the size it was last left at\n"
           "  --realtime         headless: pace frames in real time\n"
           "  -h, --help         print this and exit\n"
           "environment:\n"
           "  KM_ASSETS          the assets/ folder (default: found above the binary or the working folder)\n"
           "  XDG_DATA_HOME, HOME  the data folder is $XDG_DATA_HOME/kestrelmoor, else\n"
           "                     $HOME/.local/share/kestrelmoor\n"
           "  KM_LOG             debug, warn or error: the lowest level of log line written (default info)\n"
           "  KM_AUDIO           null or sdl: the sound backend (default: sdl in a window, silent headless)\n"
           "  KM_FONT_LATIN      font file for Latin text (default DejaVu Sans)\n"
           "  KM_FONT_CJK        font file for Chinese, Japanese and Korean (default WenQuanYi Micro Hei)\n"
           "  KM_DEBUG_LINES     1 draws debug lines (path-finding crosses and routes)\n"
           "  KM_FRAME_STATS     1 logs, at the run's end, the frame count and the median, 99th percentile\n"
           "                     and maximum of the update, draw-list and present times\n"
           "  CI                 when set, windowed sound mixes through SDL's dummy driver\n"
           "  LC_ALL, LC_MESSAGES, LANG  the system language, when the player has not chosen one\n"
           "settings (settings.json in the data folder, or these variables over it):\n"
           "  KM_SETTINGS_SERVER_URL, KM_COUNT_SERVER_URL, KM_LOG_STORE_URL, KM_REWARD_SERVER_URL\n"
           "                     base URLs of the servers (none set: the game runs offline)\n"
           "  KM_NETWORK_REACHABILITY  none, mobile or local: force the network state (none: no requests)\n"
           "  KM_LOCAL_CLOCK     \"YYYY-MM-DD HH:MM:SS\": the local date and time the game lives in (its\n"
           "                     daily rules: reset, login, wheel); default the real clock\n"
           "  KM_STORE_FULL_FLUSH  1: every save and preference write waits for the disk on the main\n"
           "                     thread, as older builds did (slower; for comparing)\n";
}

// Reads the arguments from left to right and stops at the first bad one; a repeated option
// overwrites its earlier value. args must not hold the program name, which would be refused as an
// unknown option, and error must come in empty, because the numeric branches use its emptiness to
// pick the message. --help does not end the parse, so a bad option after it still fails.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as it stands, even one that starts with dashes: "--scene
        // --headless" names a scene "--headless". It moves the loop's own i, so the loop does not
        // read the value again as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "-h" || a == "--help") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--realtime") {
            o.realtime = true;
        } else if (a == "--frames") {
            long n = 0;
            // The sign test is needed because a signed whole number may parse as negative; 0 is
            // accepted.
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
            // The unsigned 32-bit type sets the range: "-1" and "4294967296" are both refused.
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
        } else if (a == "--events") {
            if (!value(o.events)) return std::nullopt;
        } else if (a == "--window") {
            if (!value(v)) return std::nullopt;
            // "540x960" splits at index 3 into "540" and "960". In "540x960x2" the second half is
            // "960x2", which does not parse, and "540x" leaves an empty half that fails too.
            auto x = v.find('x');
            int w = 0, h = 0;
            // The npos test has to come first: without an x, x + 1 wraps round to 0, both halves
            // become the whole string, and "540" would pass as 540x540.
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) ||
                !ParseNumber(v.substr(x + 1), h) || w <= 0 || h <= 0) {
                error = "bad --window (use WxH)";
                return std::nullopt;
            }
            o.windowWidth = w;
            o.windowHeight = h;
            // Tells an explicit 540x960 from the default of the same size.
            o.windowGiven = true;
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    return o;
}

} // namespace app
