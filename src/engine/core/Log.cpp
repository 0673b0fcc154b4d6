// Logging: one mutex-guarded sink; stderr by default.
#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>

namespace engine {
namespace {
// Filters log lines by level and hands each to the installed sink, or to stderr when there is
// none. The mutex guards the sink, the minimum level and the set of lines already seen. LogOnce
// checks that set first and then goes through Log, so both end in the same filter and sink.
std::mutex g_mutex;
LogSink g_sink;
LogLevel g_min = [] {
    const char* env = std::getenv("KM_LOG");
    if (env && std::string_view(env) == "debug") return LogLevel::Debug;
    if (env && std::string_view(env) == "warn") return LogLevel::Warn;
    if (env && std::string_view(env) == "error") return LogLevel::Error;
    return LogLevel::Info;
}();
std::set<std::string> g_seen;

const char* LevelName(LogLevel l) {
    switch (l) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warn:
        return "warn";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}
} // namespace

void Log(LogLevel level, std::string_view tag, std::string_view text) {
    LogSink sink;
    {
        std::lock_guard lock(g_mutex);
        if (level < g_min) return;
        // Copied so the call below runs unlocked: a sink may log or swap sinks without
        // deadlocking.
        sink = g_sink;
    }
    if (sink) {
        sink(level, tag, text);
        return;
    }
    std::fprintf(stderr, "[%s] %.*s: %.*s\n", LevelName(level), int(tag.size()), tag.data(), int(text.size()),
                 text.data());
}

void LogOnce(LogLevel level, std::string_view tag, std::string_view text) {
    {
        std::lock_guard lock(g_mutex);
        // The newline keeps ("a", "bc") apart from ("ab", "c"). A line the level filter later
        // drops still counts as seen.
        std::string key = std::string(tag) + '\n' + std::string(text);
        if (!g_seen.insert(std::move(key)).second) return;
    }
    // Log takes the same non-recursive mutex, so the lock must be released first.
    Log(level, tag, text);
}

LogSink SetLogSink(LogSink sink) {
    std::lock_guard lock(g_mutex);
    std::swap(g_sink, sink);
    return sink;
}

void SetLogLevel(LogLevel level) {
    std::lock_guard lock(g_mutex);
    g_min = level;
}

void ResetLogOnce() {
    std::lock_guard lock(g_mutex);
    g_seen.clear();
}

} // namespace engine

#include "engine/core/Reset.h"
namespace engine {
namespace {
const bool g_logReset = RegisterReset([] { ResetLogOnce(); });
}
} // namespace engine
