// How the machine reaches the network, from its interfaces: a local network (Ethernet, Wi-Fi), mobile
// data (a modem or phone link), or nothing. The menu's signal indicator shows it.
#pragma once

#include <string>
#include <vector>

namespace engine {

enum class Reachability { None, MobileData, LocalNetwork };

struct NetInterface {
    std::string name;
    bool up = false; // administratively up and running
    bool loopback = false;
    bool hasAddress = false; // an IPv4 or a routable IPv6 address
};

/// A local network when any usable interface is not a mobile link, else mobile data when a mobile
/// link is usable, else none. Loopback never counts.
Reachability ClassifyReachability(const std::vector<NetInterface>& interfaces);

/// The machine's interfaces as the system lists them.
std::vector<NetInterface> ListNetInterfaces();

/// The reachability now; the setting "network_reachability" ("none", "mobile", "local") overrides it.
Reachability CurrentReachability();
/// True when the setting "network_reachability" is "none": every HTTP request then fails at once.
bool NetworkForcedOff();

} // namespace engine
