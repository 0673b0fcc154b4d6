// Shared test helpers.
#include "support/TestEnv.h"

namespace kmtest {
namespace {
std::filesystem::path g_dir;
}

// Returns a copy, empty until SetCurrentTestDir has been called.
std::filesystem::path TestDir() {
    return g_dir;
}
void SetCurrentTestDir(std::filesystem::path dir) {
    g_dir = std::move(dir);
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so the destructor must put the old sink back. The
    // views are copied into strings to outlive the call.
    previous_ = engine::SetLogSink([this](engine::LogLevel l, std::string_view tag, std::string_view text) {
        lines_.push_back({l, std::string(tag), std::string(text)});
    });
}
LogCapture::~LogCapture() {
    engine::SetLogSink(previous_);
}

bool LogCapture::Has(std::string_view tagPart, std::string_view textPart) const {
    // Both parts must occur in the same line.
    for (const auto& l : lines_)
        if (l.tag.find(tagPart) != std::string::npos && l.text.find(textPart) != std::string::npos)
            return true;
    return false;
}

int LogCapture::Count(engine::LogLevel level) const {
    int n = 0;
    for (const auto& l : lines_)
        n += l.level == level;
    return n;
}

} // namespace kmtest
