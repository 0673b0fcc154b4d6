// What the test main prepares for each test, and small helpers every test binary shares.
#pragma once

#include "engine/core/Log.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kmtest {

/// The current test's own empty folder (also the engine's data folder for that test).
std::filesystem::path TestDir();
void SetCurrentTestDir(std::filesystem::path dir);

/// Collects every log line while alive (and keeps stderr quiet). `Has("tag", "part of text")`.
class LogCapture {
public:
    struct Line {
        engine::LogLevel level;
        std::string tag, text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<Line>& Lines() const { return lines_; }
    bool Has(std::string_view tagPart, std::string_view textPart) const;
    int Count(engine::LogLevel level) const;

private:
    std::vector<Line> lines_;
    engine::LogSink previous_;
};

} // namespace kmtest
