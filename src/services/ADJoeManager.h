// The offerwall: starts the offerwall SDK, shows its wall, and when the SDK's spent total is above
// what the game has granted, claims the difference from the reward server. The granted total lives in
// the preference "AdJoeUserCoins" and is stored only after a grant.
#pragma once

#include "engine/core/Task.h"
#include "framework/Singleton.h"
#include "services/HostBridge.h"

#include <optional>
#include <string>

class ADJoeManager : public Singleton<ADJoeManager> {
public:
    int saved_coins = 0;

    void init();
    void showWall();
    void RequestUserRewards();
    /// The reward report: claims when the spent total is above the granted one.
    void OnRewards(const OfferwallRewards& report);
    /// POSTs the claim and grants what the reply allows. The task ends when the claim is done.
    engine::Task<void> Claim(std::string userId);

    /// The coins a claim reply grants: code 200 and a decimal message; nullopt (logged) otherwise.
    static std::optional<int> ReadClaimReply(const std::string& body);
};
