// Where the game reads its content (assets/) and keeps the player's data (the data folder).
#pragma once

#include <filesystem>
#include <string>

namespace engine {

/// The assets/ folder: $KM_ASSETS, else assets/ beside the executable's source tree or the working folder.
std::filesystem::path AssetsDir();
void SetAssetsDir(std::filesystem::path dir);

/// The player's data folder: set by --data-dir, else $XDG_DATA_HOME/kestrelmoor, else
/// ~/.local/share/kestrelmoor. Created on first use.
std::filesystem::path DataDir();
void SetDataDir(std::filesystem::path dir);
/// The data folder DataDir() names, without creating it.
std::filesystem::path DataDirPath();
/// Creates the data folder and checks that a file can be made in it. False with `why` (one line naming
/// the folder) when it cannot: the folder is then of no use to the game.
bool PrepareDataDir(std::string& why);

} // namespace engine
