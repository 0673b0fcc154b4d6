// PaymentCardPopup: a window holding one card of each offer kind; it shows the offers not yet taken and
// closes itself when all three are taken, or when an offer is taken from it after Show(type). Nothing
// in the menu opens it; the demo scene PaymentCardDemo shows it.
#pragma once

#include "framework/BaseWindow.h"

class PaymentCardPopup : public BaseWindow {
public:
    enum PaymentCardType { GiftPackCard = 0, RemoveAdsCard = 1, DailySpecialsCard = 2 };

    engine::Ref<engine::Transform> giftPackCard, removeAdsCard, dailySpecialsCard;
    /// True from a Show until the next Hide: CloseCall runs once a showing.
    bool isShow = false;

    static const engine::FieldTable<PaymentCardPopup>& Fields();

    void Awake() override;
    /// The window's Show: every offer not yet taken.
    void Show() override;
    /// Only the card of `type`, if its offer is not taken; any take closes the popup.
    void ShowType(int type);
    /// Activates the popup and shows each card whose offer is open; hides it when none is.
    void Init();
    void Hide();
};
