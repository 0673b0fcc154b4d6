// The menu's start-up popup queue: the day's popups shown one after another, each handing over to the
// next when it closes. Kind 1 entries name a queue operation of the menu screen, kind 2 a window
// template. A popup this build has no window for is skipped with one log line.
#include "menus/MainMenuUI.h"

#include "data/Data.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/BaseWindow.h"
#include "framework/MsgHandler.h"
#include "framework/Tools.h"
#include "menus/MatchUI.h"
#include "menus/MenuBottomUI.h"
#include "menus/MultiLevelPopupMono.h"
#include "menus/SettingPopup.h"
#include "menus/SkinTryPopup.h"
#include "services/MainlineTaskTool.h"
#include "shop/DivineGiftPackMono.h"

#include <exception>

namespace {
// Keeps the waiting popups in two parallel vectors, which must change together, and acts on the
// front entry when NextPopup is called. An operation is removed and then sent to the menu by
// method name. A window goes through OpenWindow, which can set its close callback to NextPopup, so
// closing one popup starts the next. Windows load asynchronously, so the coroutines hold an
// engine::Ref to the menu and test it before using the menu after a wait.
constexpr std::string_view kTag = "MainMenuUI";
constexpr int kQueueOperation = 1, kQueueWindow = 2;
constexpr int kLastCheckDay = 6;
// Values of the saved ShowUnlockTalent state. ShowUnlockPopup moves it from due to queued once its
// window has opened.
constexpr int kRevealDue = 1, kRevealQueued = 2;
} // namespace

// The order of the AddPopupQueue calls is the order of display: wheel, sign-in, tasks, unlock
// reveal.
void MainMenuUI::ShowStartPopup() {
    DataManager& dm = DataManager::Instance();
    if (dm.MainMenuDayFirstShow() == 0) {
        // Set before the wheel counts are tested, so a first call with counts too low uses up the
        // chance as well; later calls skip this block while the flag stays non-zero.
        dm.SetMainMenuDayFirstShow(1);
        if (dm.LuckyWheelFreeTimes() >= Data::LuckyWheelFreeTimes &&
            dm.LuckyWheelVideoTimes() >= Data::LuckyWheelVideoTimes)
            AddPopupQueue(kQueueWindow, "LuckyWheelPopup");
    }
    if (dm.HasCheck() == 0 && dm.CheckDay() <= kLastCheckDay) AddPopupQueue(kQueueOperation, "OnSignInClick");
    const MainlineTaskTool& tasks = MainlineTaskTool::Instance();
    if (tasks.isPlayGame && tasks.HaveDoneTask()) AddPopupQueue(kQueueOperation, "OnMainlineTasksClick");
    QueueUnlockReveal();
    // Comes before NextPopup because preloading skips the front entry, which NextPopup is about to
    // take.
    PreloadPopup();
    NextPopup();
    dm.SaveData();
}

// Returns true when an entry was added. The saved state stays due until the window has opened, so
// revealQueued_ is what stops a second entry in between.
bool MainMenuUI::QueueUnlockReveal() {
    if (revealQueued_ || DataManager::Instance().ShowUnlockTalent() != kRevealDue) return false;
    revealQueued_ = true;
    AddPopupQueue(kQueueOperation, "ShowUnlockPopup");
    return true;
}

void MainMenuUI::AddPopupQueue(int index, std::string model) {
    popupQueueType.push_back(index);
    popupQueueName.push_back(std::move(model));
}

void MainMenuUI::AddAndNextPopupQueue(int index, std::string model) {
    AddPopupQueue(index, std::move(model));
    PreloadPopup();
    NextPopup();
}

void MainMenuUI::PreloadPopup() {
    PreloadPopupTask().Named("MainMenuUI.PreloadPopup").Forget();
}

engine::Task<void> MainMenuUI::PreloadPopupTask() {
    engine::Ref<MainMenuUI> self(this);
    // Copies, because NextPopupTask may erase from the live vectors while this coroutine waits,
    // which would shift the indexes.
    const std::vector<int> types = popupQueueType;
    const std::vector<std::string> names = popupQueueName;
    if (types.size() < 2) co_return;
    // Starts at 1: for types {1, 2, 2} entries 1 and 2 are loaded. Operations have no window to
    // load and are passed over.
    for (size_t i = 1; i < types.size(); ++i) {
        if (types[i] != kQueueWindow || !self) continue;
        try {
            engine::GameObject* window = co_await Tools::GetUIObject(names[i], self->gameObject());
            if (window) window->SetActive(false);
        } catch (const std::exception& e) {
            engine::LogWarn(kTag, "popup " + names[i] + " is not in this build: " + e.what());
        }
    }
}

void MainMenuUI::NextPopup() {
    NextPopupTask().Named("MainMenuUI.NextPopup").Forget();
}

engine::Task<void> MainMenuUI::NextPopupTask() {
    if (popupQueueType.empty()) co_return;
    engine::Ref<MainMenuUI> self(this);
    engine::LogInfo(kTag,
                    engine::Str("count:", popupQueueName.size(), ",popupQueueName[0]:", popupQueueName[0]));
    const int kind = popupQueueType.front();
    const std::string name = popupQueueName.front();
    if (kind == kQueueOperation) {
        engine::LogInfo(kTag, "popupQueueName[0]:" + name);
        // Removed before the call because an operation can call NextPopup itself, as OnSetupClick
        // does when it has no popup; a leftover front entry would then run again.
        popupQueueType.erase(popupQueueType.begin());
        popupQueueName.erase(popupQueueName.begin());
        MsgHandler::SendByMethodName(this, name);
        co_return;
    }
    if (kind == kQueueWindow) {
        const bool shown = co_await OpenWindow(name, gameObject(), true);
        if (!self) co_return;
        // The queue may have changed during the wait, so the front is removed just if it still
        // carries this name.
        if (!self->popupQueueName.empty() && self->popupQueueName.front() == name) {
            self->popupQueueType.erase(self->popupQueueType.begin());
            self->popupQueueName.erase(self->popupQueueName.begin());
        }
        // A window that did not open has no close callback to move the queue on.
        if (!shown) self->NextPopup();
        co_return;
    }
    popupQueueType.erase(popupQueueType.begin());
    popupQueueName.erase(popupQueueName.begin());
}

// Gives true once a BaseWindow has been shown, false when loading throws, the component is absent
// or the menu is gone. The path is taken by value so that the coroutine owns the text while it
// waits.
engine::Task<bool> MainMenuUI::OpenWindow(std::string path, engine::GameObject* parent, bool handOver) {
    engine::Ref<MainMenuUI> self(this);
    engine::GameObject* window = nullptr;
    try {
        window = co_await Tools::GetUIObject(path, parent);
    } catch (const std::exception& e) {
        engine::LogWarn(kTag, "popup " + path + " is not in this build: " + e.what());
        co_return false;
    }
    BaseWindow* base = window ? window->GetComponent<BaseWindow>() : nullptr;
    if (!base || !self) co_return false;
    window->SetActive(true);
    base->Show();
    // The callback holds a Ref instead of this, so a window closed after the menu is gone does
    // nothing here.
    if (handOver)
        base->SetCloseCall([self] {
            if (MainMenuUI* m = self.get()) m->NextPopup();
        });
    co_return true;
}

bool MainMenuUI::ShowHandingOver(const engine::Ref<engine::GameObject>& window) {
    engine::GameObject* w = window.get();
    if (!w) {
        engine::LogWarn(kTag, "a popup of the queue is not in this build; the queue goes on");
        return false;
    }
    w->SetActive(true);
    engine::Ref<MainMenuUI> self(this);
    auto next = [self] {
        if (MainMenuUI* m = self.get()) m->NextPopup();
    };
    if (auto* base = w->GetComponent<BaseWindow>()) base->SetCloseCall(next);
    return true;
}

void MainMenuUI::ShowUnlockPopup() {
    // The reveal does not hand over: the entries behind it wait for the next hand-over. It counts as
    // queued for good only once the player has had its window.
    engine::Ref<MainMenuUI> self(this);
    // The menu is a parameter and not a capture: parameters are copied into the coroutine frame,
    // while captures would die with the temporary lambda at the end of this statement.
    [](engine::Ref<MainMenuUI> menu) -> engine::Task<void> {
        if (!menu) co_return;
        const bool shown = co_await menu->OpenWindow("UnlockPopup", menu->gameObject(), false);
        DataManager& dm = DataManager::Instance();
        if (!shown || dm.ShowUnlockTalent() != kRevealDue) co_return;
        dm.SetShowUnlockTalent(kRevealQueued);
        dm.SaveData();
    }(self)
                                            .Named("MainMenuUI.ShowUnlockPopup")
                                            .Forget();
}

void MainMenuUI::OpenGoFeedbackPopup() {
    if (DataManager::Instance().RemoteConfig.ShowFeedback != 1) return;
    engine::Ref<MainMenuUI> self(this);
    [](engine::Ref<MainMenuUI> menu) -> engine::Task<void> {
        if (!menu) co_return;
        const bool shown =
            co_await menu->OpenWindow("MainMenu/Feedback/GoFeedbackPopup", menu->gameObject(), true);
        // NextPopupTask removes an operation before running it, so with no window to close the
        // queue must be moved on here.
        if (!shown && menu) menu->NextPopup();
    }(self)
                                            .Named("MainMenuUI.OpenGoFeedbackPopup")
                                            .Forget();
}

void MainMenuUI::OpenRemindToUpdatePopup() {
    engine::Ref<MainMenuUI> self(this);
    [](engine::Ref<MainMenuUI> menu) -> engine::Task<void> {
        if (!menu) co_return;
        const bool shown = co_await menu->OpenWindow("MainMenu/RemindToUpdate/RemindToUpdatePopup",
                                                     menu->gameObject(), true);
        if (!shown && menu) menu->NextPopup();
    }(self)
                                            .Named("MainMenuUI.OpenRemindToUpdatePopup")
                                            .Forget();
}

void MainMenuUI::OnSetupClick() {
    SettingPopup* settings = settingPopup.get();
    if (!settings) {
        NextPopup();
        return;
    }
    settings->gameObject()->SetActive(true);
    engine::Ref<MainMenuUI> self(this);
    settings->CloseCall = [self] {
        if (MainMenuUI* m = self.get()) m->NextPopup();
    };
}

void MainMenuUI::OnViewClose() {
    NextPopup();
}
