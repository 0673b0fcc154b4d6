// The analytics SDK wrapper: event tracking, the attribution id, and the ad reports with the ad
// network's platform code.
#pragma once

#include "framework/Singleton.h"

#include <map>
#include <string>

class DTManager : public Singleton<DTManager> {
public:
    /// The analytics SDK's ad-platform codes; networks it does not list share one code.
    enum AdPlatform { Unlisted = 0, NetworkA = 1, NetworkB, NetworkC, NetworkD, NetworkE, NetworkF };

    DTManager();

    /// Event `key` with the single property key -> value.
    void SendLogEvent(const std::string& key, const std::string& value);
    void SetAttributionId(const std::string& id);
    void OnAdVideoShownEvent(const std::string& adUnitId, const std::string& location,
                             const std::string& adType, const std::string& adPlatform);
    void OnAdReceivedRewardEvent(const std::string& adUnitId, const std::string& location,
                                 const std::string& adType, const std::string& adPlatform);
    void OnAdVideoClickedEvent(const std::string& adUnitId, const std::string& location,
                               const std::string& adType, const std::string& adPlatform);

    /// The platform code of a network name (the "-1" entry for names the map lacks).
    int PlatformCode(const std::string& adPlatform) const;
    /// The SDK's ad type named `adType`; throws std::invalid_argument for any other name.
    static int AdTypeByName(const std::string& adType);

private:
    void AdReport(const char* kind, const std::string& adUnitId, const std::string& location,
                  const std::string& adType, const std::string& adPlatform);

    std::map<std::string, int> adNetworks_;
};
