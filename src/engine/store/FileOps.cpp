// Synced writes, reads and move-aside on POSIX calls, so each step's failure is seen and reported.
#include "engine/store/FileOps.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace fs = std::filesystem;
namespace {

// Reads errno, so callers build the message before close() or another call can change it.
std::string Errno(std::string_view what, const fs::path& p) {
    return Str(what, " ", p.string(), ": ", std::strerror(errno));
}

// Resolves to one second, so two moves in the same second get the same stamp; MoveAside's counter
// tells them apart.
std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Renames without ever replacing the target: renameat2 where the file system has it, else link+unlink.
bool RenameNoReplace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // These two codes mean that the flag or the call is unsupported. Any other, such as EEXIST, is
    // the real answer and stays in errno for MoveAside.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // link() fails with EEXIST when the target exists, so this path cannot replace a file either.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
}
} // namespace

std::optional<fs::path> MoveAside(const fs::path& file, std::string_view tag, std::string& error) {
    const std::string base = file.string() + "." + std::string(tag) + "-" + UtcStamp();
    // The first try uses the plain stamp, n = 2 appends "-2", and the last try is "-999".
    for (int n = 1; n < 1000; ++n) {
        fs::path target = n == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
        if (RenameNoReplace(file, target)) return target;
        // Only a taken name is worth another try; other errors do not depend on the number.
        if (errno != EEXIST) break;
    }
    error = Errno("cannot move aside", file);
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const fs::path& file, std::string& error) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = Errno("cannot open", file);
        return std::nullopt;
    }
    std::vector<std::uint8_t> data;
    std::uint8_t buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = Errno("cannot read", file);
            ::close(fd);
            return std::nullopt;
        }
        // Zero means end of file, so an empty file yields an empty vector, not nullopt.
        if (n == 0) break;
        data.insert(data.end(), buf, buf + n);
    }
    ::close(fd);
    return data;
}

// O_TRUNC discards the old content at once, so WriteSave points this at a temp name and renames it
// afterwards.
bool WriteFileSynced(const fs::path& file, std::span<const std::uint8_t> bytes, std::string& error) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Errno("cannot create", file);
        return false;
    }
    size_t done = 0;
    // write() may accept only part: if 4096 of 10000 bytes go through, the next call starts at
    // offset 4096 with 5904 left.
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = Errno("cannot write", file);
            ::close(fd);
            return false;
        }
        done += size_t(n);
    }
    // write() may leave the bytes in the kernel's cache; syncing them here lets a caller rename
    // the file knowing its content went first.
    if (::fsync(fd) != 0) {
        error = Errno("cannot sync", file);
        ::close(fd);
        return false;
    }
    // close() can still report a delayed write error, so its result counts too.
    if (::close(fd) != 0) {
        error = Errno("cannot close", file);
        return false;
    }
    return true;
}

// A rename changes the folder's entries, which syncing the file itself does not cover, so
// WriteSave calls this after its rename.
bool SyncFolder(const fs::path& dir, std::string& error) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = Errno("cannot open folder", dir);
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    if (!ok) error = Errno("cannot sync folder", dir);
    ::close(fd);
    return ok;
}

} // namespace engine
