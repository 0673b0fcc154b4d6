// The browser hand-off of the menu's links.
#include "menus/OpenLink.h"

#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/store/Settings.h"

#include <spawn.h>
#include <string>
#include <sys/wait.h>

extern char** environ;

namespace {
constexpr int kReapPollFrames = 10;

/// Waits for the opener to end, so that it leaves no defunct process behind; it usually hands the
/// address to a running browser and ends within a second.
engine::Task<void> Reap(pid_t pid) {
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid || done < 0) co_return;
        co_await engine::DelayFrame(kReapPollFrames);
    }
}
} // namespace

namespace OpenLink {

bool OpenSetting(std::string_view settingsKey) {
    const std::string url = engine::Settings::Instance().GetString(settingsKey);
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        engine::LogInfo("OpenLink",
                        std::string("no web address under the setting ") + std::string(settingsKey));
        return false;
    }
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        engine::LogWarn("OpenLink", "cannot start xdg-open for " + url);
        return false;
    }
    Reap(pid).Named("OpenLink.Reap").Forget();
    engine::LogInfo("OpenLink", "opened " + url);
    return true;
}

} // namespace OpenLink
