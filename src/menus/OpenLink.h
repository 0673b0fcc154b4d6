// Opening one of the game's web pages (the community invite, the social page) in the desktop's browser.
// Only addresses from the settings are opened, each passed to xdg-open as one argument (no shell).
#pragma once

#include <string_view>

namespace OpenLink {

/// Opens the address stored under the settings key; with none set, one log line and nothing opens.
/// Returns whether a browser was started. The opener process is reaped once it ends (polled on later
/// frames).
bool OpenSetting(std::string_view settingsKey);

} // namespace OpenLink
