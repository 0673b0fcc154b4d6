// Careful file operations for the player's data: synced writes, whole-file reads, and moving a bad
// file aside under a name of its own so that nothing the player had is ever overwritten.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Moves `file` beside itself as "<name>.<tag>-<UTC yyyymmdd-hhmmss>" (with "-2", "-3"... when taken),
/// never replacing an existing file. Returns the new path, or nullopt with `error` set when it cannot
/// move. Logs nothing, so that the save writer's thread can use it.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string_view tag,
                                               std::string& error);

/// The whole content of a file; nullopt with `error` set when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& file, std::string& error);

/// Creates or truncates `file`, writes `bytes` and fsyncs it before returning. False with `error` set on
/// any failure (the file may then hold part of the bytes).
bool WriteFileSynced(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                     std::string& error);

/// Makes renames and links inside `dir` durable (fsync of the folder).
bool SyncFolder(const std::filesystem::path& dir, std::string& error);

} // namespace engine
