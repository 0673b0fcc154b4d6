// The built-in ad unit ids: what a fresh saved record names, and what start-up installs when the remote
// settings cannot be fetched. They address the desktop's stand-in ad host.
#pragma once

#include <string>
#include <vector>

/// The one built-in interstitial unit.
inline std::vector<std::string> BuiltInInsAdID() {
    return {"7c1e4a90b35d2f68"};
}
/// The two built-in rewarded units.
inline std::vector<std::string> BuiltInRewardAdID() {
    return {"3f8b62d0e91a4c75", "a04d9e17c62b85f3"};
}
