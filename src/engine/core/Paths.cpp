// Content and data folders.
#include "engine/core/Paths.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace fs = std::filesystem;
namespace {
// Works out the content folder and the player's data folder, and remembers each in a global behind
// one mutex. A getter computes its folder when the global is empty, and a setter replaces it, so
// setting an empty path makes the next getter search again. The mutex is not recursive:
// PrepareDataDir therefore takes the path through DataDirPath and does its disk work with the lock
// released.
std::mutex g_mutex;
fs::path g_assets;
fs::path g_data;

fs::path FindAssets() {
    // A variable that is set but empty counts as unset. A given path is used as it is, without
    // checking that it exists.
    if (const char* env = std::getenv("KM_ASSETS"); env && *env) return env;
    // The executable lives in build/... inside the source tree; walk up from it, then from the cwd.
    std::error_code ec;
    // If the link cannot be read, the path is empty, its walk ends at once and the search goes on
    // from the working folder.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    for (fs::path start : {exe.parent_path(), fs::current_path(ec)}) {
        for (fs::path p = start; !p.empty(); p = p.parent_path()) {
            // Asking for a known subfolder keeps an unrelated "assets" folder from ending the
            // walk. From /src/build/bin it tries that folder, /src/build, then /src, and a match
            // there gives /src/assets.
            if (fs::is_directory(p / "assets" / "tables", ec) ||
                fs::is_directory(p / "assets" / "scenes", ec))
                return p / "assets";
            // The root is its own parent, so without this the walk would never end.
            if (p == p.root_path()) break;
        }
    }
    return fs::current_path(ec) / "assets";
}

fs::path DefaultData() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "kestrelmoor";
    if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".local" / "share" / "kestrelmoor";
    return fs::current_path() / "kestrelmoor-data";
}
} // namespace

fs::path AssetsDir() {
    std::lock_guard lock(g_mutex);
    if (g_assets.empty()) g_assets = FindAssets();
    return g_assets;
}

void SetAssetsDir(fs::path dir) {
    std::lock_guard lock(g_mutex);
    g_assets = std::move(dir);
}

fs::path DataDir() {
    std::lock_guard lock(g_mutex);
    if (g_data.empty()) g_data = DefaultData();
    std::error_code ec;
    // A failure is logged and the path still returned; callers that must know use PrepareDataDir.
    fs::create_directories(g_data, ec);
    if (ec)
        LogOnce(LogLevel::Error, "paths",
                Str("cannot create data folder ", g_data.string(), ": ", ec.message()));
    return g_data;
}

fs::path DataDirPath() {
    std::lock_guard lock(g_mutex);
    if (g_data.empty()) g_data = DefaultData();
    return g_data;
}

bool PrepareDataDir(std::string& why) {
    const fs::path dir = DataDirPath();
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir, ec)) {
        why = Str("cannot use ", dir.string(),
                  " as the data folder: ", ec ? ec.message() : std::string("it is not a folder"));
        return false;
    }
    // Permissions alone do not tell (root, read-only mounts): make a file and remove it.
    const fs::path probe = dir / Str(".write-check-", getpid());
    // O_EXCL refuses an existing name, so the unlink below removes only a file made here.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) {
        why = Str("cannot write to the data folder ", dir.string(), ": ", std::strerror(errno));
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

void SetDataDir(fs::path dir) {
    std::lock_guard lock(g_mutex);
    g_data = std::move(dir);
}

} // namespace engine
