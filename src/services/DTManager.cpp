// The analytics SDK wrapper.
#include "services/DTManager.h"

#include "engine/core/Log.h"
#include "services/HostBridge.h"

#include <array>
#include <stdexcept>

namespace {
// The SDK's ad types, by name, at their codes.
constexpr std::array<const char*, 5> kAdTypes = {"Banner", "Interstitial", "RewardedVideo", "Native",
                                                 "Splash"};
} // namespace

// The "-1" entry must stay: PlatformCode falls back to it with at(), which would throw without it.
// The names mapped to Unlisted get the same code as unknown ones.
DTManager::DTManager()
    : adNetworks_{{"alpha", NetworkA}, {"bravo", NetworkB}, {"charlie", NetworkC},
                  {"delta", NetworkD}, {"echo", NetworkE},  {"foxtrot", NetworkF},
                  {"golf", Unlisted},  {"hotel", Unlisted}, {"-1", Unlisted}} {}

// The key serves twice, as event name and as property name: ("UserRemain", "yes") tracks
// UserRemain with {"UserRemain": "yes"}.
void DTManager::SendLogEvent(const std::string& key, const std::string& value) {
    nlohmann::ordered_json props;
    props[key] = value;
    PlatformHost::Current().AnalyticsTrack(key, props);
}

void DTManager::SetAttributionId(const std::string& id) {
    engine::LogInfo("DTManager", "SetAttributionId " + id);
    PlatformHost::Current().AnalyticsSetAttributionId(id);
}

// Names must match exactly: "alpha" gives 1, while "Alpha" is unknown and gives 0.
int DTManager::PlatformCode(const std::string& adPlatform) const {
    auto it = adNetworks_.find(adPlatform);
    return it != adNetworks_.end() ? it->second : adNetworks_.at("-1");
}

// The position in kAdTypes is the code, so "RewardedVideo" gives 2. Reordering the list would
// change the codes sent.
int DTManager::AdTypeByName(const std::string& adType) {
    for (size_t i = 0; i < kAdTypes.size(); ++i)
        if (adType == kAdTypes[i]) return int(i);
    throw std::invalid_argument("no ad type named " + adType);
}

void DTManager::AdReport(const char* kind, const std::string& adUnitId, const std::string& location,
                         const std::string& adType, const std::string& adPlatform) {
    // Both codes are looked up before the report is built. An unknown network is still reported,
    // under the fallback code, but an unknown ad type throws to the caller and nothing is sent.
    const int platform = PlatformCode(adPlatform);
    const int type = AdTypeByName(adType);
    nlohmann::ordered_json report;
    report["id"] = adUnitId;
    report["type"] = type;
    report["platform"] = platform;
    report["location"] = location;
    // Joins the network's name and not its code, so networks that share code 0 stay distinct:
    // "u1", "golf" and "shop" give "u1_golf_shop".
    report["seq"] = adUnitId + "_" + adPlatform + "_" + location;
    report["entrance"] = location;
    PlatformHost::Current().AnalyticsAdReport(kind, report);
}

void DTManager::OnAdVideoShownEvent(const std::string& adUnitId, const std::string& location,
                                    const std::string& adType, const std::string& adPlatform) {
    AdReport("show", adUnitId, location, adType, adPlatform);
}

void DTManager::OnAdReceivedRewardEvent(const std::string& adUnitId, const std::string& location,
                                        const std::string& adType, const std::string& adPlatform) {
    AdReport("reward", adUnitId, location, adType, adPlatform);
}

void DTManager::OnAdVideoClickedEvent(const std::string& adUnitId, const std::string& location,
                                      const std::string& adType, const std::string& adPlatform) {
    AdReport("click", adUnitId, location, adType, adPlatform);
}
