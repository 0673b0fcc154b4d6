// The mode cards: wiring, locks and win-coin labels.
#include "menus/MenuModeGroupMono.h"

#include "data/Data.h"
#include "data/DataManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "engine/view/ui/Button.h"
#include "engine/view/ui/LayoutRebuilder.h"
#include "engine/view/ui/RectTransform.h"
#include "menus/MainMenuUI.h"

// Sets up the mode cards in separate steps: Awake attaches the click actions, Start draws locks
// and coin labels from the saved record, and OnEnable schedules a layout rebuild. The drawn locks
// do not block anything themselves; the click actions of the two lockable cards test the progress
// again. Entering a mode is left to the menu screen, which is looked up at the click.
KM_REGISTER_COMPONENT(MenuModeGroupMono);
KM_REGISTER_FIELDS(MenuModeGroupMono);

namespace {
void Wire(engine::GameObject* card, std::function<void()> action) {
    engine::Transform* t = card ? card->transform()->Find("EnterButton") : nullptr;
    engine::Button* b = t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
    if (!b) return;
    // Replaces whatever the button did before, so a click starts one entry only.
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener(std::move(action));
}

/// The menu screen on the scene object "Canvas".
MainMenuUI* Menu() {
    // Looked up at each click instead of being kept, so no stale pointer can be used; without the
    // canvas or its menu the click does nothing.
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    return canvas ? canvas->GetComponent<MainMenuUI>() : nullptr;
}

void SetShown(const engine::Ref<engine::GameObject>& o, bool shown) {
    if (engine::GameObject* g = o.get()) g->SetActive(shown);
}

void Label(const engine::Ref<engine::Text>& text, bool firstClear, int firstWin, int win) {
    // A true flag means the first win is still to come: with amounts 500 and 100 the label reads
    // ":500", and ":100" once the flag is false.
    if (engine::Text* t = text.get()) t->SetText(":" + std::to_string(firstClear ? firstWin : win));
}

void Rebuild(engine::GameObject* o) {
    if (auto* rect = o ? dynamic_cast<engine::RectTransform*>(o->transform()) : nullptr)
        engine::LayoutRebuilder::RebuildAll(rect);
}

engine::Task<void> RebuildAfterStep(engine::Ref<engine::GameObject> page) {
    // The page has just been enabled, so its layout is rebuilt a frame later. The Ref may be empty
    // by then, which Rebuild accepts.
    co_await engine::DelayFrame(1);
    Rebuild(page.get());
}
} // namespace

void MenuModeGroupMono::Awake() {
    // Read at the click, not captured as a number, so a stage passed later opens the card without
    // new wiring.
    auto progress = [] { return DataManager::Instance().MultiLevelProgress(); };
    Wire(SMode.get(), [progress] {
        if (!SingleLocked(progress()))
            if (MainMenuUI* m = Menu()) m->OnSurvivalModeClick();
    });
    Wire(WMode.get(), [progress] {
        if (!WarriorsLocked(progress()))
            if (MainMenuUI* m = Menu()) m->OnWarriorsModeClick();
    });
    // This card and the zombie card have no lock to test.
    Wire(MMode.get(), [] {
        if (MainMenuUI* m = Menu()) m->OnMultiLevelPopupClick();
    });
    Wire(ZMode.get(), [] {
        if (MainMenuUI* m = Menu()) m->OnZombieModeClick();
    });
    engine::Ref<MenuModeGroupMono> self(this);
    engine::Messenger::AddListener(
        "ChangeLanguage",
        [self] {
            if (MenuModeGroupMono* live = self.get()) live->Refresh();
        },
        gameObject());
}

void MenuModeGroupMono::Start() {
    const GameDataStruct& r = DataManager::Instance().GameData;
    // At progress 4, for example, single player is open (4 is not below 3) and warriors mode still
    // shows its lock (4 is below 5).
    const int p = r.MultiLevelProgress;
    SetShown(SModeLock, SingleLocked(p));
    SetShown(SModeLockTex, SingleLocked(p));
    SetShown(WModeLock, WarriorsLocked(p));
    SetShown(WModeLockTex, WarriorsLocked(p));
    Label(SModeNum, r.isSingleModeFirstClear, Data::SingleModeFirstWinGetCoins, Data::SingleModeWinGetCoins);
    Label(WModeNum, r.isWarriorsModeFirstClear, Data::WarriorsModeFirstWinGetCoins,
          Data::WarriorsModeWinGetCoins);
    Label(ZModeNum, r.isZombieModeFirstClear, Data::ZombieModeFirstWinGetCoins, Data::ZombieModeWinGetCoins);
}

void MenuModeGroupMono::OnEnable() {
    RebuildAfterStep(engine::Ref<engine::GameObject>(gameObject()))
        .Named("MenuModeGroupMono.OnEnable")
        .Forget();
}

void MenuModeGroupMono::Refresh() {
    engine::GameObject* page = gameObject();
    // Switching the page off and on also runs OnEnable, so each pass adds a delayed rebuild to the
    // immediate one. Start does not run again, which is why locks and labels stay. The page ends
    // up active whatever it was before.
    for (int i = 0; i < 2; ++i) {
        Rebuild(page);
        page->SetActive(false);
        page->SetActive(true);
    }
    Rebuild(page);
}

const engine::FieldTable<MenuModeGroupMono>& MenuModeGroupMono::Fields() {
    using M = MenuModeGroupMono;
    // Built on the first call and shared by every later one.
    static const auto table = engine::FieldTable<M>()
                                  .Add("WMode", &M::WMode)
                                  .Add("MMode", &M::MMode)
                                  .Add("SMode", &M::SMode)
                                  .Add("ZMode", &M::ZMode)
                                  .Add("NewMode", &M::NewMode)
                                  .Add("WModeNum", &M::WModeNum)
                                  .Add("SModeNum", &M::SModeNum)
                                  .Add("ZModeNum", &M::ZModeNum)
                                  .Add("SModeLock", &M::SModeLock)
                                  .Add("SModeLockTex", &M::SModeLockTex)
                                  .Add("WModeLock", &M::WModeLock)
                                  .Add("WModeLockTex", &M::WModeLockTex);
    return table;
}
