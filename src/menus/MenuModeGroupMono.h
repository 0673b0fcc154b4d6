// The four mode cards of the menu's main page: each card's enter button starts its mode's entry on the
// menu screen; single player stays locked until three multi-level stages are passed and warriors mode
// until five; three cards show the coins a win of their mode pays (the first-win amount until then).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Messenger.h"
#include "engine/core/Object.h"
#include "engine/view/ui/Text.h"

class MenuModeGroupMono : public engine::Component {
public:
    /// Multi-level stages passed that unlock single player and warriors mode.
    static constexpr int kSingleUnlock = 3, kWarriorsUnlock = 5;

    engine::Ref<engine::GameObject> WMode, MMode, SMode, ZMode; // cards, each with a child "EnterButton"
    engine::Ref<engine::GameObject> NewMode;
    engine::Ref<engine::Text> WModeNum, SModeNum, ZModeNum;
    engine::Ref<engine::GameObject> SModeLock, SModeLockTex;
    engine::Ref<engine::GameObject> WModeLock, WModeLockTex;

    static bool SingleLocked(int progress) { return progress < kSingleUnlock; }
    static bool WarriorsLocked(int progress) { return progress < kWarriorsUnlock; }

    /// Wires the enter buttons (the locks are tested at each click) and listens to "ChangeLanguage".
    void Awake() override;
    /// The locks and the win-coin labels, once.
    void Start() override;
    /// After the next fixed step, the page's layout is rebuilt.
    void OnEnable() override;
    /// Lays the page out again (twice, as a language change needs); locks and labels stay.
    void Refresh();

    static const engine::FieldTable<MenuModeGroupMono>& Fields();
};
