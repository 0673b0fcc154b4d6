// Rewards the menu hands out directly (a stage bonus, the community bonus): the grant, its
// "resource_gain" event and the reward popup. The record is saved by the caller's next save.
#pragma once

class MenuGrants {
public:
    /// "gain_source" codes of the menu's grants.
    static constexpr int kGainStageBonus = 2;
    static constexpr int kGainCommunity = 6;

    /// Adds the coins, reports them and shows the reward popup (with the doubling offer when asked).
    static void GrantCoins(int amount, int gainSource, bool offerDoubling);
    /// Marks the skin owned, reports it and shows the reward popup.
    static void GrantSkin(int skinId, int gainSource);
};
