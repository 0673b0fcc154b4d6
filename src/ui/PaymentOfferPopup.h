// The two in-match offers of the heads-up display: PaymentTimeSpeedPopup unlocks the speed-up control
// (the saved flag TimeSpeed), PaymentUpgradeMaxPopup the one-tap upgrade of every tower (UpgradeMax).
// Each is a window under "Canvas/GameUI/Popups", made on first use and reused for the match; it pauses
// the match while it is open. Taking the offer sets the flag for good, saves and tips "TipBuySuccess";
// closing it only hides it.
#pragma once

#include "engine/core/Object.h"
#include "framework/BaseWindow.h"
#include "framework/NodePath.h"

class DataManager;

class PaymentOfferPopup : public BaseWindow {
public:
    engine::Ref<engine::GameObject> TakeBtn;  // "BG/TakeBtn"
    engine::Ref<engine::GameObject> CloseBtn; // "BG/CloseBtn"

    /// Binds the children and wires the two buttons.
    void Awake() override;
    /// The base Show, then the window is activated and the match paused.
    void Show() override;
    /// Deactivates the window and unpauses the match.
    void Hide();
    /// The take action: the grant, a save, the tip, then Hide().
    void OnTakeClick();

protected:
    virtual void Grant(DataManager& dm) = 0;
    /// The term key of the window's title; its description's is the same followed by "Des".
    virtual const char* TitleKey() const = 0;
};

class PaymentTimeSpeedPopup : public PaymentOfferPopup {
public:
    static const NodeTable<PaymentTimeSpeedPopup>& NodePaths();

protected:
    void Grant(DataManager& dm) override;
    const char* TitleKey() const override { return "PaymentTimeSpeed"; }
};

class PaymentUpgradeMaxPopup : public PaymentOfferPopup {
public:
    static const NodeTable<PaymentUpgradeMaxPopup>& NodePaths();

protected:
    void Grant(DataManager& dm) override;
    const char* TitleKey() const override { return "PaymentUpgradeMax"; }
};
