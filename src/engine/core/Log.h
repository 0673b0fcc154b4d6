// Logging for engine and game: short tagged lines on stderr, with a capture hook for tests.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warn, Error };

/// Writes one line "[level] tag: text" to the current sink (stderr unless a test captured it).
void Log(LogLevel level, std::string_view tag, std::string_view text);
inline void LogDebug(std::string_view tag, std::string_view text) {
    Log(LogLevel::Debug, tag, text);
}
inline void LogInfo(std::string_view tag, std::string_view text) {
    Log(LogLevel::Info, tag, text);
}
inline void LogWarn(std::string_view tag, std::string_view text) {
    Log(LogLevel::Warn, tag, text);
}
inline void LogError(std::string_view tag, std::string_view text) {
    Log(LogLevel::Error, tag, text);
}

/// Logs only the first time this exact (tag, text) pair is seen in the run (missing sprites, terms).
void LogOnce(LogLevel level, std::string_view tag, std::string_view text);

/// Concatenates its arguments with operator<< into a string: Str("cell ", x, ",", y).
template <class... A> std::string Str(const A&... a) {
    std::ostringstream os;
    (os << ... << a);
    return os.str();
}

using LogSink = std::function<void(LogLevel, std::string_view tag, std::string_view text)>;
/// Replaces the sink; an empty sink restores stderr. Returns the previous one.
LogSink SetLogSink(LogSink sink);
/// Lines below this level are dropped (default Info; KM_LOG=debug shows all).
void SetLogLevel(LogLevel level);
/// Forgets what LogOnce has seen (tests).
void ResetLogOnce();

} // namespace engine
