// The data folder's lock file, on flock(2): the kernel drops the lock when the process dies, so a
// killed game never leaves a stale lock behind.
#include "engine/store/DataLock.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

DataLock LockDataFolder(const std::filesystem::path& dir, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec); // a folder that cannot be made fails the open below
    const std::filesystem::path file = dir / "kestrelmoor.lock";
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Str("cannot open ", file.string(), ": ", std::strerror(errno));
        return DataLock::Failed;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK) return DataLock::Busy;
        error = Str("cannot lock ", file.string(), ": ", std::strerror(why));
        return DataLock::Failed;
    }
    return DataLock::Held; // fd stays open for the life of the process
}

} // namespace engine
