// Reachability: classification of interface lists, and the setting that forces a state.
#include "engine/net/Reachability.h"

#include "engine/store/Settings.h"

#include <gtest/gtest.h>

namespace {
using engine::NetInterface;
using engine::Reachability;

// Runs hand-built interface lists through ClassifyReachability, then forces states through the
// setting, then lists the real interfaces of the machine. Only the first test is independent of
// both machine and settings.
TEST(Reachability, ClassifiesInterfaceLists) {
    // The three flags are up, loopback and has-address: wifiDown clears the first, only lo sets
    // the second, wifiNoAddress clears the third.
    const NetInterface lo{"lo", true, true, true};
    const NetInterface eth{"eth0", true, false, true};
    const NetInterface wifiDown{"wlan0", false, false, true};
    const NetInterface wifiNoAddress{"wlan0", true, false, false};
    const NetInterface modem{"wwan0", true, false, true};
    const NetInterface ppp{"ppp0", true, false, true};
    struct Case {
        const char* label;
        std::vector<NetInterface> list;
        Reachability want;
    };
    // The last case lists the modem first, so taking the first usable interface would wrongly give
    // MobileData.
    const Case cases[] = {
        {"nothing", {}, Reachability::None},
        {"loopback only", {lo}, Reachability::None},
        {"ethernet", {lo, eth}, Reachability::LocalNetwork},
        {"wifi down", {lo, wifiDown}, Reachability::None},
        {"wifi without address", {wifiNoAddress}, Reachability::None},
        {"modem", {lo, modem}, Reachability::MobileData},
        {"dial-up", {ppp}, Reachability::MobileData},
        {"modem and ethernet prefer the local network", {modem, eth}, Reachability::LocalNetwork},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::ClassifyReachability(c.list), c.want) << c.label;
}

TEST(Reachability, SettingForcesAState) {
    auto& s = engine::Settings::Instance();
    // At most one of the three forced states can match the machine's real one, and a result cached
    // by the first call would fail the second check.
    s.Set("network_reachability", "mobile");
    EXPECT_EQ(engine::CurrentReachability(), Reachability::MobileData);
    s.Set("network_reachability", "none");
    EXPECT_EQ(engine::CurrentReachability(), Reachability::None);
    s.Set("network_reachability", "local");
    EXPECT_EQ(engine::CurrentReachability(), Reachability::LocalNetwork);
}

TEST(Reachability, MachineInterfacesIncludeLoopback) {
    bool loopback = false;
    // An empty list leaves the flag false and fails too.
    for (const auto& i : engine::ListNetInterfaces())
        loopback |= i.loopback;
    EXPECT_TRUE(loopback);
}

} // namespace
