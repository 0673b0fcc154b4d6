// PaymentCard: one of the shop's one-time offers with its contents, a shade once taken and the button
// that takes it: the gift pack (ads removed, a skin, coins and three talents), remove-ads (ads removed
// with coins) and the daily specials (coins and vouchers, once a day). A content row's tap shows the
// item tip. Taking an offer sets its saved flag, grants its contents, saves, tips and runs PayOverCall.
// This desktop build has no store of payments: taking an offer grants it at once.
#pragma once

#include "data/ItemData.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Task.h"
#include "engine/view/Sprite.h"

#include <functional>
#include <vector>

class PaymentCard : public engine::Component {
public:
    enum PaymentCardType { GiftPack = 0, RemoveAds = 1, DailySpecials = 2 };

    /// The card's kind, set in the template.
    int CardType = GiftPack;
    /// The icon of a content row whose item has no icon of its own.
    engine::Sprite CoinIcon;
    /// Runs at the end of every grant of this card (may be empty).
    std::function<void()> PayOverCall;

    static const engine::FieldTable<PaymentCard>& Fields();

    void Awake() override;
    void OnEnable() override;

    /// Sets the card up for its kind; a gift-pack card then stays visible only while the gift pack is
    /// not taken.
    void Refresh();
    engine::Task<void> InitGiftPack();
    engine::Task<void> InitRemoveAds();
    engine::Task<void> InitDailySpecials();
    /// The take action of the card's kind; nothing while its offer is already taken.
    void Take();

    /// The saved flag of this card's offer.
    int Flag() const;
    /// The items this card's offer grants.
    const std::vector<ItemData>& Items() const;

private:
    engine::Task<void> FillRows(engine::Ref<PaymentCard> self, std::vector<ItemData> items, bool hideSurplus);
    int generation_ = 0;
};
