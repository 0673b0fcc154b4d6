// The eCPM band walk of the rewarded-ad cooldown.
#include "services/CooldownBands.h"

#include "data/DataManager.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace CooldownBands {

float ReadEcpm(const std::string& text) {
    if (text.empty()) return std::nanf("");
    errno = 0;
    char* end = nullptr;
    const float e = std::strtof(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || errno == ERANGE) return std::nanf("");
    return e;
}

float Band(const RegionXEcpm& t, const RegionXEcpm& v, float e) {
    if (std::isnan(e)) return 0;
    if (e < float(t.vlow)) return float(v.vlow);
    if (e < float(t.low)) return float(v.low);
    if (e < float(t.normal)) return float(v.normal);
    if (e < float(t.high)) return float(v.high);
    if (e < float(t.vhigh)) return float(v.vhigh);
    return 0;
}

float Seconds(const DataManager& dm, const std::string& country, float e, float current) {
    // 3. Settings failed: the built-in row gives both the thresholds and the seconds.
    if (dm.RemoteError) return Band(dm.default_Ads_CDXEcpm, dm.default_Ads_CDXEcpm, e);
    // 4. The first seconds row of the country; each row passed over clears the cooldown.
    const RegionXEcpm* v = nullptr;
    for (const RegionXEcpm& row : dm.RemoteConfig.Ads_CDXEcpm) {
        if (row.country == country) {
            v = &row;
            break;
        }
        current = 0;
    }
    if (!v) return current;
    // 5. The last thresholds row of that country wins.
    const RegionXEcpm* t = &dm.default_Ads_RegionXEcpm;
    for (const RegionXEcpm& row : dm.RemoteConfig.Ads_RegionXEcpm)
        if (row.country == v->country) t = &row;
    // 6.
    return Band(*t, *v, e);
}

} // namespace CooldownBands
