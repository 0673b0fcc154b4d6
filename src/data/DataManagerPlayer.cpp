// The player's state as the game reads it: the announcing currency setters, skins on trial, the unlock
// video counts kept as preferences, and the texts naming the current mode and stage in analytics events.
#include "data/DataManager.h"

#include "data/GameAnalytics.h"
#include "data/ToolsPreference.h"
#include "engine/core/Log.h"
#include "engine/core/Messenger.h"

#include <algorithm>
#include <limits>

#include <netdb.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

#include <arpa/inet.h>

namespace {
constexpr std::string_view kTag = "data";
} // namespace

// Stores v as given, negative values included; the limiting to 0 and up happens in AddCoin. The
// field is written before either message goes out, because a listener reading Coin() earlier would
// get the old amount. Nothing here saves the record, so the new amount lives in memory until
// SaveData runs.
void DataManager::SetCoin(int v) {
    GameData.Coin = v;
    // Listeners read Coin() again; the messages carry nothing.
    engine::Messenger::Broadcast("CoinChange");
    engine::Messenger::Broadcast("MatchRedDot");
}

namespace {
// Brings a 64-bit sum back into 0..INT_MAX before it is narrowed. 2147483647 + 5 stays at
// 2147483647 instead of wrapping, and 30 - 50 becomes 0.
int Clamped(long long v) {
    return int(std::clamp<long long>(v, 0, std::numeric_limits<int>::max()));
}
} // namespace

// Coin() is widened first, so the sum may pass the int range before Clamped cuts it. Spending more
// than the balance ends at 0 and reports nothing, so the price has to be checked before a negative
// delta is passed.
void DataManager::AddCoin(long long delta) {
    SetCoin(Clamped((long long)Coin() + delta));
}

void DataManager::AddVideoCash(long long delta) {
    SetVideoCash(Clamped((long long)VideoCash() + delta));
}

// Unlike the coin messages, this one carries the new amount, so a listener need not read it back.
void DataManager::SetVideoCash(int v) {
    GameData.VideoCash = v;
    engine::Messenger::Broadcast("VideoCashChange", v);
}

// The hook is tested before it is called because it may be unset. A true answer overrides the
// stored value for this read and leaves GameData.NoAds as it was, so the override never reaches
// the saved record.
int DataManager::NoAds() const {
    if (matchProbe.divineMode && matchProbe.divineMode()) return 1;
    return GameData.NoAds;
}

// SaveData writes the whole record, so changes still pending from setters that do not save, such
// as SetCoin, go to disk with the skin.
void DataManager::SetPlayerSkin(int v) {
    GameData.PlayerSkin = v;
    SaveData();
}

// Each call also raises the interstitial count by one, even when v equals the old value.
// MatchDayData clears the field directly and does its own single increment; going through this
// setter there would count twice.
void DataManager::SetVideoCount(int v) {
    GameData.VideoCount = v;
    SetInterAdCount(InterAdCount() + 1);
}

// Reads the preference on every call and refreshes the member with it. The count lives outside
// GameData, so loading or saving the record does not touch it.
int DataManager::HunterLockVideoCount() {
    return _HunterLockVideoCount = Tools::GetPreference<int>("HunterLockVideoCount");
}

// Member and preference are written together, and the key must match the getter's or the next read
// would undo the change.
void DataManager::SetHunterLockVideoCount(int v) {
    _HunterLockVideoCount = v;
    Tools::SetPreference("HunterLockVideoCount", v);
}

// Same read-and-refresh as HunterLockVideoCount, under its own key.
int DataManager::WarriorsLockVideoCount() {
    return _WarriorsLockVideoCount = Tools::GetPreference<int>("WarriorsLockVideoCount");
}

void DataManager::SetWarriorsLockVideoCount(int v) {
    _WarriorsLockVideoCount = v;
    Tools::SetPreference("WarriorsLockVideoCount", v);
}

std::string DataManager::GetModeString() const {
    switch (_GameMode) {
    case 0:
        return "out";
    case 1:
        return "smode";
    case 2:
        return "mmode";
    case 3:
        return "zmode";
    case 4:
        return "cmode";
    default:
        return "Error";
    }
}

// There are three outcomes: no value outside modes 1 to 4, a prefix with a number, and, in mode 3
// alone, a prefix whose number may be empty. Callers therefore test the result first and its
// number second. Modes 1 and 4 both take their number from PassLevel() and differ only in prefix.
std::optional<DataManager::ModeNumber> DataManager::CurrentModeNumber() const {
    switch (_GameMode) {
    case 1:
        return ModeNumber{"sLevel", PassLevel()};
    case 2:
        return ModeNumber{"mLevel", MultiLevel()};
    case 3:
        // An unset hook is treated like a hook that finds no level: the mode is known, its number
        // is not.
        return ModeNumber{"zMode",
                          matchProbe.playerHunterLevel ? matchProbe.playerHunterLevel() : std::nullopt};
    case 4:
        return ModeNumber{"cLevel", PassLevel()};
    default:
        return std::nullopt;
    }
}

// Gives the bare number without a prefix, so mode 2 at MultiLevel 9001 gives "9001". The empty
// text means no mode is running, while "HunterPlayerError" means mode 3 has no level to report.
std::string DataManager::GetModeLevelNew() const {
    auto mode = CurrentModeNumber();
    if (!mode) return "";
    if (!mode->number) return "HunterPlayerError";
    return std::to_string(*mode->number);
}

// Joins prefix and number with an underscore, so mode 2 at 9001 gives "mLevel_9001". Mode 3
// without a level gives a fixed text with two underscores, and no running mode gives no value.
std::optional<std::string> DataManager::GetModeLevel() const {
    engine::LogInfo(kTag, "GameMode:" + GetModeString());
    auto mode = CurrentModeNumber();
    if (!mode) return std::nullopt;
    if (!mode->number) return "zMode__1";
    return engine::Str(mode->prefix, "_", *mode->number);
}

// nowClickMode has its own numbering, not that of _GameMode: 1 is "mMode" here but "smode" in
// GetModeString. It must hold 1 to 4 before this is called, as any other value throws.
std::string DataManager::GetModePreEnter() const {
    switch (nowClickMode) {
    case 1:
        return engine::Str("mMode", MultiLevel());
    case 2:
        return "zMode";
    case 3:
        return "cMode";
    case 4:
        return "sMode";
    default:
        throw std::logic_error("GetModePreEnter Error");
    }
}

// Turns both missing cases of CurrentModeNumber into no value, so the two log methods simply skip
// the event. Only a missing number is logged as an error; an event outside the modes is dropped
// silently.
std::optional<std::pair<std::string_view, int>>
DataManager::EventModeNumber(std::string_view eventName) const {
    auto mode = CurrentModeNumber();
    if (!mode) return std::nullopt;
    if (!mode->number) {
        engine::LogError(
            kTag, engine::Str("event ", eventName, " in zombie mode without a player's hunter; not sent"));
        return std::nullopt;
    }
    return std::pair(mode->prefix, *mode->number);
}

// The stage comes first: mode 1 at level 7 with levelInfo "start" sends "sLevel7_start".
void DataManager::LogEventEnWithLevel(std::string_view eventName, std::string_view levelInfo) const {
    if (auto mode = EventModeNumber(eventName))
        GameAnalytics::Current().LogEventEn(eventName,
                                            engine::Str(mode->first, mode->second, "_", levelInfo));
}

// The same parts with levelInfo in front: mode 1 at level 7 with "start" sends "start_sLevel7".
void DataManager::LogEventEnWithLevelHaed(std::string_view eventName, std::string_view levelInfo) const {
    if (auto mode = EventModeNumber(eventName))
        GameAnalytics::Current().LogEventEn(eventName,
                                            engine::Str(levelInfo, "_", mode->first, mode->second));
}

// Resolves the machine's own host name and takes the first IPv4 result, which can be a loopback
// address when the name maps to one. It throws rather than returning an empty text, and the lookup
// can block.
std::string DataManager::GetLocalIPAddress() {
    // The zero fill and the size less one keep a terminator in place even when a long host name is
    // cut short.
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) == 0) {
        addrinfo hints{};
        // Limiting the lookup to IPv4 is what makes the cast to sockaddr_in below valid.
        hints.ai_family = AF_INET;
        addrinfo* found = nullptr;
        if (::getaddrinfo(host, nullptr, &hints, &found) == 0 && found) {
            char text[INET_ADDRSTRLEN] = {};
            const auto* addr = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
            // The outcome is kept in a flag so the result list is freed on both paths; text is a
            // separate buffer and outlives it.
            const bool ok = ::inet_ntop(AF_INET, &addr->sin_addr, text, sizeof text) != nullptr;
            ::freeaddrinfo(found);
            if (ok) {
                engine::LogInfo(kTag, text);
                return text;
            }
        }
    }
    // A failed host name call, a failed or empty lookup and a failed conversion all end here.
    throw std::runtime_error("No network adapters with an IPv4 address in the system!");
}

std::optional<std::string> DataManager::GetUserCountryByIp(std::string_view) {
    // The player's address is not sent to any outside service; the country comes from the platform.
    return std::nullopt;
}
