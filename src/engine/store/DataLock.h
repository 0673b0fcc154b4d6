// One running game per data folder: the game holds an flock on <data folder>/kestrelmoor.lock for its
// whole life, so a second copy on the same folder finds it taken and stops before it touches anything.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

enum class DataLock {
    Held,   // this process holds the lock until it ends
    Busy,   // another process holds it
    Failed, // the lock file could not be opened or locked (`error` says why)
};

/// Takes the lock on `dir` (made when missing) without waiting. Call once per process: the lock file stays open (and not
/// inherited by child programs) until the process ends, which releases it however it ends.
DataLock LockDataFolder(const std::filesystem::path& dir, std::string& error);

} // namespace engine
