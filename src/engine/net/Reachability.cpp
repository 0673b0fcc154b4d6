// Reachability from getifaddrs: interface flags, addresses and the names mobile links go by.
#include "engine/net/Reachability.h"

#include "engine/core/Log.h"
#include "engine/store/Settings.h"

#include <ifaddrs.h>
#include <map>
#include <net/if.h>
#include <netinet/in.h>

namespace engine {
namespace {
// Modems, cellular links and point-to-point dial-up as Linux names them.
bool IsMobileLink(const std::string& name) {
    // rfind from position 0 matches only at the start, so "wwan0" counts and "mywwan" does not.
    for (const char* prefix : {"wwan", "wwp", "ppp", "rmnet", "ccmni"})
        if (name.rfind(prefix, 0) == 0) return true;
    return false;
}
} // namespace

Reachability ClassifyReachability(const std::vector<NetInterface>& interfaces) {
    bool mobile = false;
    for (const auto& i : interfaces) {
        if (!i.up || i.loopback || !i.hasAddress) continue;
        // One usable link of another kind settles it, whereas mobile data is decided only after
        // the whole list: "ppp0" followed by "eth0" is still a local network.
        if (!IsMobileLink(i.name)) return Reachability::LocalNetwork;
        mobile = true;
    }
    return mobile ? Reachability::MobileData : Reachability::None;
}

std::vector<NetInterface> ListNetInterfaces() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        LogOnce(LogLevel::Warn, "net", "cannot list the network interfaces");
        return {};
    }
    // The system lists an interface once per address, so its entries are merged by name and one
    // usable address is enough.
    std::map<std::string, NetInterface> byName;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        NetInterface& i = byName[a->ifa_name];
        i.name = a->ifa_name;
        // Both flags are needed: an interface can be enabled and yet have no working link.
        i.up = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
        i.loopback = a->ifa_flags & IFF_LOOPBACK;
        // An entry may carry no address; its name and flags are already recorded.
        if (!a->ifa_addr) continue;
        if (a->ifa_addr->sa_family == AF_INET) i.hasAddress = true;
        if (a->ifa_addr->sa_family == AF_INET6) {
            const auto* in6 = reinterpret_cast<const sockaddr_in6*>(a->ifa_addr);
            // A link-local address is assigned without any router, so it says nothing about
            // reaching a network.
            if (!IN6_IS_ADDR_LINKLOCAL(&in6->sin6_addr)) i.hasAddress = true;
        }
    }
    freeifaddrs(list);
    std::vector<NetInterface> out;
    for (auto& [name, i] : byName)
        out.push_back(std::move(i));
    return out;
}

bool NetworkForcedOff() {
    return Settings::Instance().GetString("network_reachability") == "none";
}

Reachability CurrentReachability() {
    const std::string forced = Settings::Instance().GetString("network_reachability");
    if (forced == "none") return Reachability::None;
    if (forced == "mobile") return Reachability::MobileData;
    if (forced == "local") return Reachability::LocalNetwork;
    // An unknown value is reported, then ignored in favour of the real interfaces.
    if (!forced.empty())
        LogOnce(LogLevel::Warn, "net", Str("network_reachability \"", forced, "\" is not known"));
    return ClassifyReachability(ListNetInterfaces());
}

} // namespace engine
