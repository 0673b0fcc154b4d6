// The offerwall: starts the offerwall SDK, shows its wall, and when the SDK's spent total is above
// what the game has granted, claims the difference from the reward server. The granted total lives in
// the preference "AdJoeUserCoins" and is stored only after a grant, once the record holding the coins
// is on disk. One claim at a time: a report that comes while a claim is out is let go (the next report,
// after the wall closes, asks again).
#pragma once

#include "engine/core/Task.h"
#include "framework/Singleton.h"
#include "services/HostBridge.h"

#include <optional>
#include <string>

class ADJoeManager : public Singleton<ADJoeManager> {
public:
    int saved_coins = 0;
    /// A claim is out and its reply not yet read.
    bool claiming = false;

    void init();
    void showWall();
    void RequestUserRewards();
    /// The reward report: claims when the spent total is above the granted one.
    void OnRewards(const OfferwallRewards& report);
    /// POSTs the claim and grants what the reply allows, unless the granted total (read again when
    /// the reply comes) has reached `spent` meanwhile. The task ends when the claim is done.
    engine::Task<void> Claim(std::string userId, int spent);

    /// The coins a claim reply grants: code 200 and a decimal message; nullopt (logged) otherwise.
    static std::optional<int> ReadClaimReply(const std::string& body);
};
