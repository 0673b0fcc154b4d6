// DailyGiftPacksMono: the shop page's section of four packs. Three combo packs, each taken once (they
// remove ads and unlock the match's conveniences), and a daily pack of coins and vouchers: once a day
// through the rewarded-ad gate (300 coins and 1 voucher for a video; 300 and 5 with ads removed or a
// voucher spent), then its full contents as often as the player likes for the rest of the day.
#pragma once

#include "data/ItemData.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"

#include <vector>

class DailyGiftPacksMono : public engine::Component {
public:
    static constexpr const char* kScene = "DailyPackAD";

    engine::Ref<engine::GameObject> Pack1, Pack2, Pack3, DailyPack;
    std::vector<ItemData> Pack1ItemDatas, Pack2ItemDatas, Pack3ItemDatas, DailyPackItemDatas, DailyPackItemDatasAD;

    static const engine::FieldTable<DailyGiftPacksMono>& Fields();

    void Awake() override;
    /// Fills the five lists, then RefershPacks.
    void Start() override;
    void RefershPacks();
    void FillPackContent(engine::GameObject* pack, const std::vector<ItemData>& list, int hasBuy);
    void GiveName(engine::GameObject* row, const ItemData& item);
    /// Pack 1-3 (combo) or 4 (daily); any other id throws.
    void OnBuyClick(int ComboPackid, engine::GameObject* pack);
    void DoADBuy();
    void DoDailyPackAD();
    void GiveDailyackRewards();
    void GiveDailyackRewardsAD();

private:
    int& ComboFlag(int id);
    void GrantAll(const std::vector<ItemData>& list);
    void ShowFullVersion();
    bool started_ = false;
};
