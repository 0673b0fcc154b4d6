// DiamondShopPopupMono: the menu's item store. One row per DiamondShop row with its icon, the units the
// player owns, its description and its price in coins; buying takes the price and adds one unit to the
// saved stock that the match's build list offers. Too few coins: a tip and the coin list. The page
// rebuilds on every Show, purchase and language change; overlapping rebuilds end with one row per item.
#pragma once

#include "data/tables/DiamondShop.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

#include <memory>
#include <string>
#include <vector>

class DiamondShopPopupMono : public engine::Component {
public:
    engine::Ref<engine::GameObject> DiamondShopItemContent;
    engine::Ref<engine::GameObject> DiamondShopItem;
    std::vector<engine::Ref<engine::GameObject>> ShopItems;

    static const engine::FieldTable<DiamondShopPopupMono>& Fields();

    void Awake() override;

    /// Rebuilds the rows, then activates the page.
    engine::Task<void> Show();
    engine::Task<void> RefreshPage();
    void OnItemBuyClicked(std::shared_ptr<const DiamondShop> ShopItemData);
    void DoAddItemToPlayer(std::shared_ptr<const DiamondShop> ShopItemData);
    void OnLanguageChanged();
    static void RefershAllRectTransform(engine::GameObject* object);

    /// A price as the row shows it: whole prices without a fraction.
    static std::string PriceText(float gold);

private:
    int generation_ = 0;
};
