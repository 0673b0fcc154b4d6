// The mode list window.
#include "menus/GameModeWnd.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messenger.h"
#include "engine/core/Time.h"
#include "engine/net/Reachability.h"
#include "engine/view/ui/Button.h"
#include "engine/view/ui/Image.h"
#include "engine/view/ui/Text.h"
#include "engine/world/i18n/Localization.h"
#include "framework/GameRunSvc.h"
#include "framework/MsgHandler.h"
#include "framework/Tools.h"
#include "menus/CalcModeNum.h"
#include "menus/MainMenuUI.h"

// Fills the mode window from the children of modePraent, where a child's position selects both its
// online count and the menu entry its button triggers. Showing the window or changing the language
// runs InitWnd, which fetches the text prefix and rebuilds the items through RefreshUI and
// UpdateModeItem. Between rebuilds, the ChangeOnlineNum message and the timer in Update rewrite
// the count texts from the shared calcModeNum.
KM_REGISTER_COMPONENT_BASE(GameModeWnd, BaseWindow);
KM_REGISTER_FIELDS(GameModeWnd);
KM_REGISTER_METHODS(GameModeWnd, KM_METHOD(GameModeWnd, Hide), KM_METHOD(GameModeWnd, Show));

namespace {
// Method names sent to MainMenuUI, in the order of the children under modePraent. Reordering the
// children or renaming a method there needs the same change here.
constexpr const char* kEntries[] = {"OnSurvivalModeClick", "OnZombieModeClick", "OnWarriorsModeClick"};

engine::Text* CountText(engine::GameObject* item) {
    engine::Transform* t = item ? item->transform()->Find("online/txtOnline") : nullptr;
    return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}
} // namespace

void GameModeWnd::Awake() {
    BaseWindow::Awake();
    // The cast gives null when the service holds no such object; counts then read as 0 and
    // intervalTimer keeps its field value.
    calcModeNum = std::dynamic_pointer_cast<CalcModeNum>(GameRunSvc::Instance().calcModeNum);
    engine::Ref<GameModeWnd> self(this);
    engine::Messenger::AddListener(
        "ChangeLanguage",
        [self] {
            if (self) self->InitWnd();
        },
        gameObject());
    engine::Messenger::AddListener(
        "ChangeOnlineNum",
        [self] {
            if (self) self->ChangeOnlineNum();
        },
        gameObject());
    if (calcModeNum) intervalTimer = calcModeNum->intervalTimer;
}

void GameModeWnd::Show() {
    gameObject()->SetActive(true);
    InitWnd();
}

void GameModeWnd::Hide() {
    gameObject()->SetActive(false);
}

void GameModeWnd::InitWnd() {
    onlineStr = engine::Localization::GetTranslation("mode_OnlineText");
    RefreshUI();
}

void GameModeWnd::RefreshUI() {
    // This runs again on each Show and language change, so the old entries must go first. A
    // position in modes equals the child index, which ChangeOnlineNum relies on when it calls
    // CountAt.
    modes.clear();
    engine::GameObject* parent = modePraent.get();
    if (!parent) return;
    for (int i = 0; i < parent->transform()->childCount(); ++i) {
        engine::GameObject* item = parent->transform()->GetChild(i)->gameObject();
        modes.emplace_back(item);
        UpdateModeItem(item, i);
    }
}

int GameModeWnd::CountAt(int index) const {
    if (!calcModeNum || index < 0 || index >= int(calcModeNum->modeNumList.size())) return 0;
    return calcModeNum->modeNumList[size_t(index)];
}

void GameModeWnd::UpdateModeItem(engine::GameObject* item, int index) {
    engine::Ref<GameModeWnd> self(this);
    engine::Ref<engine::GameObject> live(item);
    // The text and icon are written later by a task, so both references are checked again in case
    // the window or item has gone by then. Count and prefix are read inside the task and are
    // therefore current when it runs.
    Tools::AddAsFrameTask(
        [self, live, index] {
            GameModeWnd* wnd = self.get();
            engine::GameObject* it = live.get();
            if (!wnd || !it) return;
            const int count = wnd->CountAt(index);
            if (engine::Text* t = CountText(it)) t->SetText(wnd->onlineStr + std::to_string(count));
            engine::Transform* online = it->transform()->Find("online");
            auto* image = online ? online->gameObject()->GetComponent<engine::Image>() : nullptr;
            // RandomImg needs a non-empty list, hence the check. With four icons and a scale of
            // 3000, half is 1500 and step 375, so a count of 1000 gives 2.67 and picks index 2.
            if (image && !wnd->imgWifis.empty())
                image->SetSprite(
                    RandomImg(wnd->imgWifis, count, wnd->calcModeNum ? wnd->calcModeNum->modeNumMax : 3000));
        },
        2);
    engine::Transform* bt = item->transform()->Find("btnItem");
    engine::Button* button = bt ? bt->gameObject()->GetComponent<engine::Button>() : nullptr;
    if (!button) return;
    // The same button passes here on each refresh; without clearing, one tap would send its entry
    // several times. A child past the third is left with no listener.
    button->onClick().RemoveAllListeners();
    if (index < 0 || index >= int(std::size(kEntries))) return;
    const char* entry = kEntries[index];
    button->onClick().AddListener([entry] {
        if (MainMenuUI* menu = MainMenuUI::Instance()) MsgHandler::SendByMethodName(menu, entry);
    });
}

void GameModeWnd::ChangeOnlineNum() {
    for (size_t i = 0; i < modes.size(); ++i)
        if (engine::Text* t = CountText(modes[i].get()))
            t->SetText(onlineStr + std::to_string(CountAt(int(i))));
}

void GameModeWnd::Update() {
    timer += engine::Time::deltaTime();
    // The timer keeps growing while the network is unreachable, so the texts refresh on the first
    // frame after it returns, not a whole interval later.
    if (timer >= intervalTimer && engine::CurrentReachability() != engine::Reachability::None) {
        ChangeOnlineNum();
        timer = 0;
    }
}

const engine::FieldTable<GameModeWnd>& GameModeWnd::Fields() {
    using G = GameModeWnd;
    static const auto table = engine::FieldTable<G>()
                                  .Add("ScrollMode", &G::ScrollMode)
                                  .Add("modePraent", &G::modePraent)
                                  .Add("imgWifis", &G::imgWifis)
                                  .Add("intervalTimer", &G::intervalTimer);
    return table;
}
