// The menu's bottom bar: five tab buttons, the selected one raised with a short animation, and on the
// talent tab a panel with the two full-talent offers (the next match by rewarded video, for good at
// once). The bar changes only its own look; the main menu switches the pages.
#pragma once

#include "engine/core/FieldTable.h"
#include "engine/core/Messenger.h"
#include "engine/core/Object.h"
#include "engine/view/Sprite.h"
#include "engine/view/ui/Button.h"
#include "framework/BaseWindow.h"

#include <vector>

class MenuBottomUI : public BaseWindow {
public:
    enum class GameModes { Shop = 0, Skin = 1, Menu = 2, DiamondShop = 3, Talent = 4 };
    /// Owned talents that make both offers pointless.
    static constexpr size_t kAllTalents = 37;
    /// The distinct owned ids that are rows of the talent sheet (a record may list one twice, or an id
    /// the sheet no longer has).
    static size_t OwnedTalentCount();

    std::vector<engine::Ref<engine::Button>> btns; // in tab order; children "Icon" and "Text"
    engine::Sprite selectSprite, defaultSprite;
    engine::Ref<engine::GameObject> TalentPayments; // "PayBG" (with "Pay") and "VideoBG" (with "Video")
    GameModes select = GameModes::Menu;
    float time = 0.1f;

    void Awake() override;
    void BottomBtnChange(GameModes sel);
    /// Raises the selected tab and lowers the others; the offer panel shows on the talent tab only.
    void SelectBtn();
    /// Shows the offers that still mean something and sets their labels.
    void RefreshTalentPayments();
    /// The video offer: the rewarded-ad gate, then the next match starts with every talent.
    void OnTalentVideoClicked();
    /// The permanent offer: every match starts with every talent.
    void OnTalentPayClicked();

    static const engine::FieldTable<MenuBottomUI>& Fields();

private:
    void AfterTalentGrant();
};

NLOHMANN_JSON_SERIALIZE_ENUM(MenuBottomUI::GameModes, {{MenuBottomUI::GameModes::Shop, "Shop"},
                                                       {MenuBottomUI::GameModes::Skin, "Skin"},
                                                       {MenuBottomUI::GameModes::Menu, "Menu"},
                                                       {MenuBottomUI::GameModes::DiamondShop, "DiamondShop"},
                                                       {MenuBottomUI::GameModes::Talent, "Talent"}})
