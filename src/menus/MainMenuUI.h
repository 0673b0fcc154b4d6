// The menu screen of the "Menu" scene, on its object "Canvas": it holds the tab pages, the popups and
// the matchmaking screen, and its entry operations lead from a mode card (or the mode list, by method
// name) through the offers that may come first to the matchmaking screen. Other screens reach the
// current menu through Instance().
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"

#include <functional>

class DivineGiftPackMono;
class MatchUI;
class MultiLevelPopupMono;
class SkinTryPopup;

class MainMenuUI : public engine::Component {
public:
    /// The menu screen of the current menu scene, or nullptr.
    static MainMenuUI* Instance();

    engine::Ref<MatchUI> matchUI;
    engine::Ref<SkinTryPopup> skinTryPopup;
    engine::Ref<MultiLevelPopupMono> multiLevelPopup;
    engine::Ref<DivineGiftPackMono> DivineGiftPackPopup;

    // ---- Mode entry: each ends by showing the matchmaking screen ----
    /// The multi-level match: the mode is set at once, then the level list; a chosen stage goes on to
    /// the divine pack (a listed stage at the frontier), the farmer trial offer and matchmaking.
    void OnMultiLevelPopupClick();
    /// Single player: the farmer trial offer, then matchmaking in mode 1.
    void OnSurvivalModeClick();
    /// Warriors mode: the farmer trial offer, then matchmaking in mode 4.
    void OnWarriorsModeClick();
    /// Zombie mode: the hunter trial offer, then matchmaking in mode 3.
    void OnZombieModeClick();

    void Awake() override;
    void OnDestroy() override;

    static const engine::FieldTable<MainMenuUI>& Fields();

private:
    /// The trial offer of `skinType`, then `finalAction` (at once when nothing is offered).
    void OfferTrialThen(int skinType, std::function<void()> finalAction);
    /// Whether the divine pack is offered before this stage.
    bool DivineBefore(int stage) const;
};
