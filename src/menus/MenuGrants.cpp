// The menu's direct grants.
#include "menus/MenuGrants.h"

#include "data/DataManager.h"
#include "shop/MenuServices.h"

#include <string>

// Each grant changes the player's record first, then logs the gain and opens the reward popup.
void MenuGrants::GrantCoins(int amount, int gainSource, bool offerDoubling) {
    DataManager& dm = DataManager::Instance();
    dm.SetCoin(dm.Coin() + amount);
    MenuServices::LogDICEvent(
        "resource_gain",
        {{"resource_type", "0"}, {"gain_source", std::to_string(gainSource)}, {"amount", amount}});
    MenuServices::ShowGetItemPopup(offerDoubling, "coin", 0, amount);
}

void MenuGrants::GrantSkin(int skinId, int gainSource) {
    DataManager::Instance().SkinBuy(skinId);
    // For a skin, "amount" carries the skin id rather than a count; the popup gets the id and a
    // count of 1.
    MenuServices::LogDICEvent(
        "resource_gain",
        {{"resource_type", "1"}, {"gain_source", std::to_string(gainSource)}, {"amount", skinId}});
    MenuServices::ShowGetItemPopup(false, "skin", skinId, 1);
}
