// The script runner: a task on the main thread that queues input, waits frames and checks state.
#include "app/Script.h"

#include "app/LayoutCheck.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/view/Camera.h"
#include "engine/view/Input.h"
#include "engine/view/TextMesh.h"
#include "engine/view/ui/Canvas.h"
#include "engine/view/ui/Joystick.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/view/ui/RectTransformUtility.h"
#include "engine/view/ui/Text.h"

#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>

namespace app {
namespace {
using engine::Vec2;

/// Every log line written while the script runs, for "expect log".
std::shared_ptr<std::vector<std::string>> g_lines;

/// What an argument must be: any word (a path, a key name, a file), a count of frames, game seconds,
/// or a finite number (pixels, world units, a deflection).
enum class Arg { Word, Frames, Seconds, Number };
// The kinds stand in the order of the arguments. The first `required` of them must be present, the
// rest may be left off, and the length of args is the most a command takes.
struct Signature {
    std::vector<Arg> args;
    size_t required;
};
// ParseScript checks each line against this table and Run carries the verb out, so a new command
// needs an entry here and a branch there; with the entry alone it would parse and then do nothing.
// The sizes of "window" use the Frames kind, which holds them to whole numbers from 1.
const std::map<std::string, Signature> kCommands = {
    {"wait", {{Arg::Frames}, 1}},
    {"waitsec", {{Arg::Seconds}, 1}},
    {"tap", {{Arg::Word}, 1}},
    {"tapif", {{Arg::Word}, 1}},
    {"until", {{Arg::Word, Arg::Seconds}, 2}},
    {"tapat", {{Arg::Number, Arg::Number}, 2}},
    {"tapworld", {{Arg::Number, Arg::Number}, 2}},
    {"drag", {{Arg::Word, Arg::Number, Arg::Number, Arg::Frames}, 3}},
    {"joystick", {{Arg::Number, Arg::Number, Arg::Frames}, 2}},
    {"key", {{Arg::Word, Arg::Frames}, 1}},
    {"expect", {{Arg::Word, Arg::Word, Arg::Word}, 1}},
    {"window", {{Arg::Frames, Arg::Frames}, 2}},
    {"screenshot", {{Arg::Word}, 1}},
    {"quit", {{}, 0}}};

// Count reads these numbers through a float, which holds whole numbers exactly up to 16777216, so
// raising the limit past that would start to round them.
constexpr long kMaxFrames = 10000000; // about 46 hours at 60 frames a second
constexpr double kMaxSeconds = 1e6;

/// "" when `text` is a valid argument of that kind, else what it must be.
std::string CheckArg(Arg kind, const std::string& text) {
    if (kind == Arg::Word) return "";
    if (kind == Arg::Frames) {
        long n = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
        // "3.5" stops at the point and fails the end test, "0" fails the lower bound, and a number
        // too large for long comes back as an error in ec.
        if (ec == std::errc() && end == text.data() + text.size() && n >= 1 && n <= kMaxFrames) return "";
        return engine::Str("a whole number of frames from 1 to ", kMaxFrames);
    }
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    const bool number = !text.empty() && end && *end == '\0' && std::isfinite(v);
    // Negative values are fine for this kind: a drag to the left has a negative DX.
    if (kind == Arg::Number) return number ? "" : "a finite number";
    if (number && v >= 0 && v <= kMaxSeconds) return "";
    return engine::Str("a number of seconds from 0 to ", kMaxSeconds);
}

// Cuts a line into words. A quote switches quoting on or off anywhere in a word, so a"b c"d is the
// one word ab cd; there is no escape, so a word cannot contain a quote character. ok turns false
// when a quote is still open at the end of the line.
std::vector<std::string> Split(const std::string& line, bool& ok) {
    std::vector<std::string> out;
    std::string cur;
    // any records that a word has begun even if cur is empty, so that "" counts as an empty
    // argument, as in a check that a text shows nothing.
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && c == '#') {
            // Outside quotes a # ends the line even in the middle of a word: A#1 is read as A. A
            // name with # in it needs quotes.
            break;
        } else if (!quoted && (c == ' ' || c == '\t' || c == '\r')) {
            // Runs of blanks add no empty words, and counting the carriage return as a blank lets
            // files with Windows line ends parse.
            if (any) out.push_back(cur);
            cur.clear();
            any = false;
        } else {
            cur += c;
            any = true;
        }
    }
    if (any) out.push_back(cur);
    ok = !quoted;
    return out;
}

/// Finds an object by path from the scene roots, inactive ones included.
engine::GameObject* FindAny(const std::string& path) {
    if (engine::GameObject* g = engine::GameObject::Find(path)) return g;
    // "Canvas/Menu/Play" splits into first "Canvas" and rest "Menu/Play". Without a slash, find
    // gives npos, first is the whole path and rest stays empty, which means the root itself.
    std::string first = path.substr(0, path.find('/'));
    std::string rest = path.size() > first.size() ? path.substr(first.size() + 1) : "";
    for (engine::GameObject* g : engine::AllGameObjects(true)) {
        if (g->parentObject() || g->name() != first) continue;
        if (rest.empty()) return g;
        // Several roots may share a name, so a root without the wanted child does not end the
        // search.
        if (engine::Transform* t = g->transform()->Find(rest)) return t->gameObject();
    }
    return nullptr;
}

// The screen point at which an object is pressed. A null object gives nullopt, so the result of
// FindAny can be passed straight in. A UI object always gets a point; any other has none when
// there is no main camera.
std::optional<Vec2> ScreenPointOf(engine::GameObject* g) {
    if (!g) return std::nullopt;
    if (auto* rt = dynamic_cast<engine::RectTransform*>(g->transform())) {
        engine::Canvas* c = g->GetComponentInParent<engine::Canvas>();
        // The camera stays null for an overlay canvas, and also when the object has no canvas
        // above it.
        const engine::Camera* cam = c && !c->isOverlay() ? c->eventCamera() : nullptr;
        return engine::RectTransformUtility::WorldToScreenPoint(cam, rt->TransformPoint(rt->rect().center()));
    }
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return std::nullopt;
    return cam->WorldToScreenPoint(g->transform()->position()).xy();
}

// Parses as float, where CheckArg used double: "1e300" passes the parse of the script but becomes
// infinite here and is refused. out is written even when the result is false.
bool Number(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return !s.empty() && end && *end == '\0' && std::isfinite(out);
}
// Reads the optional count at index `at`, or gives the fallback when it was left off: "drag P 10
// 0" has three arguments, so Count(c, 3, 10) is 10.
int Count(const ScriptCommand& c, size_t at, int fallback) {
    float v = 0;
    return at < c.args.size() && Number(c.args[at], v) ? std::max(1, int(v)) : fallback;
}

// Gathers the failures of one run. Fail counts and logs but does not stop the script; Run hands
// the total to finished.
struct Runner {
    int failures = 0;
    void Fail(const ScriptCommand& c, const std::string& why) {
        ++failures;
        engine::LogError("script", engine::Str("line ", c.line, ": ", why));
    }
};

// Plain, case-sensitive search in lines kept as "tag: text", so a part may include the tag.
// g_lines must be set, which StartScript does before it starts Run.
bool Logged(const std::string& part) {
    for (const std::string& l : *g_lines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

// Carries out one "expect". Failures are counted through r, and Run does not use the returned
// value. Reading args[1] after the layout branch is in bounds because ParseScript demands a
// further argument for every other check.
bool Check(const ScriptCommand& c, Runner& r, const ScriptHooks& hooks) {
    const std::string& what = c.args[0];
    if (what == "layout") {
        // Each fault is a failure of its own: three overlaps add three to the count.
        const auto faults = LayoutFaults();
        for (const std::string& f : faults)
            r.Fail(c, f);
        return faults.empty();
    }
    if (what == "log") {
        if (Logged(c.args[1])) return true;
        r.Fail(c, "no log line contains \"" + c.args[1] + "\"");
        return false;
    }
    if (what == "record" && c.args.size() == 3) {
        // An unset hook is treated like a record without the field, so the check fails rather than
        // calling an empty function.
        const auto held = hooks.recordField ? hooks.recordField(c.args[1]) : std::nullopt;
        if (!held)
            r.Fail(c, "the record has no field " + c.args[1]);
        else if (*held != c.args[2])
            r.Fail(c, "the record holds " + *held + " in " + c.args[1] + ", not " + c.args[2]);
        return held && *held == c.args[2];
    }
    // From here on args[1] is an object path, so the checks whose argument is something else must
    // be dealt with above. A missing object fails "inactive" as well as "active".
    engine::GameObject* g = FindAny(c.args[1]);
    if (!g) {
        r.Fail(c, "no object at " + c.args[1]);
        return false;
    }
    if (what == "active" || what == "inactive") {
        // For "inactive" the right side is false, so the check fails when the object is active in
        // the hierarchy.
        if (g->activeInHierarchy() != (what == "active")) r.Fail(c, c.args[1] + " is not " + what);
        return true;
    }
    if (what == "text" && c.args.size() == 3) {
        std::string shown;
        if (auto* t = g->GetComponent<engine::Text>())
            shown = t->text();
        else if (auto* m = g->GetComponent<engine::TextMesh>())
            shown = m->text;
        else
            r.Fail(c, c.args[1] + " has no text");
        if (shown != c.args[2]) r.Fail(c, c.args[1] + " shows \"" + shown + "\", not \"" + c.args[2] + "\"");
        return true;
    }
    // ParseScript does not check the names of checks, so a misspelt one is found out here, during
    // the run, once its path has led to an object.
    r.Fail(c, "unknown check " + what);
    return false;
}

// The three frames give the queued press and release time to be played before the next command
// looks at the result.
engine::Task<void> Tap(Vec2 at) {
    engine::Input::QueueTap(at);
    co_await engine::DelayFrame(3);
}

// Works through the commands one after another, as a coroutine. The parameters are taken by value
// because the coroutine goes on after StartScript has returned, and references to the caller's
// objects would dangle; c below refers into this owned vector across the waits.
engine::Task<void> Run(std::vector<ScriptCommand> commands, ScriptHooks hooks,
                       std::function<void(int)> finished) {
    Runner r;
    co_await engine::DelayFrame(1);
    for (const ScriptCommand& c : commands) {
        const auto& a = c.args;
        float x = 0, y = 0;
        // Leaves the loop rather than the coroutine, so finished still gets the count of failures.
        if (c.verb == "quit") break;
        if (c.verb == "wait") {
            co_await engine::DelayFrame(Count(c, 0, 1));
        } else if (c.verb == "waitsec") {
            float s = 0;
            Number(a[0], s);
            double until = engine::Time::time() + double(s);
            // Waits in whole frames, so it may run over by part of one. The small margin keeps a
            // rounding error just short of the deadline from costing another frame, and 0 seconds
            // does not wait at all.
            while (engine::Time::time() + 1e-9 < until)
                co_await engine::DelayFrame(1);
        } else if (c.verb == "until") {
            float s = 0;
            Number(a[1], s);
            double until = engine::Time::time() + double(s);
            // The log is searched from the start of the script, so a line written before this
            // command ends the wait at once.
            while (!Logged(a[0]) && engine::Time::time() + 1e-9 < until)
                co_await engine::DelayFrame(1);
            // Looks again because the loop may have ended on time: a line written during the last
            // frame still counts.
            if (!Logged(a[0])) r.Fail(c, engine::Str("no log line contains \"", a[0], "\" within ", s, " s"));
        } else if (c.verb == "tapif") {
            engine::GameObject* g = FindAny(a[0]);
            // An object that is missing is passed over like an inactive one, without a failure.
            if (g && g->activeInHierarchy())
                if (auto at = ScreenPointOf(g)) co_await Tap(*at);
        } else if (c.verb == "tap" || c.verb == "drag") {
            // The point is worked out once, so a drag keeps to the path from its first press even
            // if the object moves along with it.
            auto at = ScreenPointOf(FindAny(a[0]));
            if (!at) {
                r.Fail(c, "nothing to tap at " + a[0]);
                continue;
            }
            if (c.verb == "tap") {
                co_await Tap(*at);
                continue;
            }
            Number(a[1], x);
            Number(a[2], y);
            int steps = Count(c, 3, 10);
            engine::Input::QueueMouseButton(0, true, *at);
            co_await engine::DelayFrame(1);
            for (int i = 1; i <= steps; ++i) {
                // Each position is measured from the start, so rounding does not add up. With DX
                // 100 over 10 steps the pointer is at 10, 20 and so on, and the last step is
                // exactly where the button is released.
                engine::Input::QueueMouseMove(*at + Vec2{x, y} * (float(i) / float(steps)));
                co_await engine::DelayFrame(1);
            }
            engine::Input::QueueMouseButton(0, false, *at + Vec2{x, y});
            co_await engine::DelayFrame(2);
        } else if (c.verb == "tapat" || c.verb == "tapworld") {
            if (!Number(a[0], x) || !Number(a[1], y)) {
                r.Fail(c, "bad point");
                continue;
            }
            Vec2 at{x, y};
            if (c.verb == "tapworld") {
                engine::Camera* cam = engine::Camera::main();
                if (!cam) {
                    r.Fail(c, "no main camera");
                    continue;
                }
                // The script gives two coordinates, so the point lies on the plane z = 0.
                at = cam->WorldToScreenPoint({x, y, 0}).xy();
            }
            co_await Tap(at);
        } else if (c.verb == "joystick") {
            auto* stick = engine::FindObjectOfType<engine::Joystick>();
            auto* rt = stick ? dynamic_cast<engine::RectTransform*>(stick->transform()) : nullptr;
            if (!rt || !Number(a[0], x) || !Number(a[1], y)) {
                r.Fail(c, stick ? "bad deflection" : "no active joystick");
                continue;
            }
            // Used below without a test: rt is not null here, and for a RectTransform
            // ScreenPointOf always returns a point.
            auto centre = ScreenPointOf(stick->gameObject());
            engine::Vec3 corners[4];
            rt->GetWorldCorners(corners);
            engine::Canvas* canvas = stick->gameObject()->GetComponentInParent<engine::Canvas>();
            const engine::Camera* cam = canvas && !canvas->isOverlay() ? canvas->eventCamera() : nullptr;
            Vec2 lo = engine::RectTransformUtility::WorldToScreenPoint(cam, corners[0]);
            Vec2 hi = engine::RectTransformUtility::WorldToScreenPoint(cam, corners[2]);
            // Half the screen distance between opposite corners turns a deflection into pixels:
            // corners at (100, 100) and (300, 300) give a radius of 100 each way, so a deflection
            // of 0.5 0 moves the touch 50 pixels to the right.
            Vec2 radius = (hi - lo) / 2;
            engine::Input::QueueTouch(1, engine::TouchAction::Down, *centre);
            co_await engine::DelayFrame(1);
            // Sent a frame after the press, so the two do not fall together, and with the same
            // touch number 1 as the press and the release, which makes them one touch.
            engine::Input::QueueTouch(1, engine::TouchAction::Move,
                                      *centre + Vec2{x * radius.x, y * radius.y});
            co_await engine::DelayFrame(Count(c, 2, 30));
            engine::Input::QueueTouch(1, engine::TouchAction::Up, *centre + Vec2{x * radius.x, y * radius.y});
            co_await engine::DelayFrame(2);
        } else if (c.verb == "key") {
            auto k = engine::KeyCodeFromName(a[0]);
            if (!k) {
                r.Fail(c, "unknown key " + a[0]);
                continue;
            }
            engine::Input::QueueKey(*k, true);
            co_await engine::DelayFrame(Count(c, 1, 1));
            engine::Input::QueueKey(*k, false);
            co_await engine::DelayFrame(1);
        } else if (c.verb == "expect") {
            Check(c, r, hooks);
        } else if (c.verb == "window") {
            if (hooks.resize) hooks.resize(Count(c, 0, 1), Count(c, 1, 1));
            // The window reports its new size a few frames later; the layout follows in the same frame.
            co_await engine::DelayFrame(10);
        } else if (c.verb == "screenshot") {
            engine::TaskCompletionSource<bool> done;
            // The script stands still until the hook calls done, so the hook must be set when a
            // script takes screenshots and must report failure as well as success. The lambda is
            // mutable because it completes its own captured copy of the source.
            hooks.screenshot(a[0], [done](bool ok) mutable { done.TrySetResult(ok); });
            bool ok = co_await done.GetTask();
            if (!ok) r.Fail(c, "cannot write " + a[0]);
        }
    }
    finished(r.failures);
}

// Keeps the task after StartScript returns; the next StartScript replaces it.
std::optional<engine::Task<void>> g_task;
} // namespace

// Checks the whole script before any of it runs and stops at the first error. Blank and comment
// lines are counted too, so the numbers in messages match the file.
std::optional<std::vector<ScriptCommand>> ParseScript(const std::string& text, std::string& error) {
    std::vector<ScriptCommand> out;
    std::istringstream in(text);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        bool ok = true;
        auto words = Split(line, ok);
        if (!ok) {
            error = engine::Str("line ", n, ": unclosed quote");
            return std::nullopt;
        }
        if (words.empty()) continue;
        ScriptCommand c{n, words[0], {words.begin() + 1, words.end()}};
        auto it = kCommands.find(c.verb);
        if (it == kCommands.end()) {
            error = engine::Str("line ", n, ": unknown command \"", c.verb, "\"");
            return std::nullopt;
        }
        const Signature& sig = it->second;
        // "drag P 5" has two arguments where three are required, and the message reads "drag takes
        // 3 to 4 arguments". Passing this test also keeps sig.args[i] below within bounds.
        if (c.args.size() < sig.required || c.args.size() > sig.args.size()) {
            error = engine::Str("line ", n, ": ", c.verb, " takes ", sig.required,
                                sig.required == sig.args.size() ? "" : engine::Str(" to ", sig.args.size()),
                                " arguments");
            return std::nullopt;
        }
        for (size_t i = 0; i < c.args.size(); ++i)
            if (std::string want = CheckArg(sig.args[i], c.args[i]); !want.empty()) {
                error = engine::Str("line ", n, ": ", c.verb, " takes ", want, ", not \"", c.args[i], "\"");
                return std::nullopt;
            }
        // The two sides must agree: "expect layout X" gives true against false and "expect active"
        // gives false against true, so both are refused, while "expect active P" gives false twice
        // and passes.
        if (c.verb == "expect" && (c.args[0] == "layout") != (c.args.size() == 1)) {
            error = engine::Str("line ", n, ": expect ", c.args[0],
                                c.args[0] == "layout" ? " takes no more arguments" : " needs an argument");
            return std::nullopt;
        }
        out.push_back(std::move(c));
    }
    return out;
}

// Sets up the line store and the log sink before it creates the task, because Run searches the
// store and its log lines have to reach it.
void StartScript(std::vector<ScriptCommand> commands, ScriptHooks hooks, std::function<void(int)> finished) {
    g_lines = std::make_shared<std::vector<std::string>>();
    // The sink holds its own share of the vector, so it stays valid for the sink even after a
    // later call puts a new one in g_lines.
    auto lines = g_lines;
    engine::SetLogSink([lines](engine::LogLevel level, std::string_view tag, std::string_view text) {
        // Indexed by the numeric value of the level, so the order here must follow LogLevel.
        static const char* names[] = {"debug", "info", "warn", "error"};
        // Copied into a string of its own, since the views need not outlive the call.
        lines->push_back(std::string(tag) + ": " + std::string(text));
        // The views need not end in a null character, so their lengths are passed along with them.
        std::fprintf(stderr, "[%s] %.*s: %.*s\n", names[int(level)], int(tag.size()), tag.data(),
                     int(text.size()), text.data());
    });
    g_task = Run(std::move(commands), std::move(hooks), std::move(finished));
    g_task->Forget();
}

} // namespace app
