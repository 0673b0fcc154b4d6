// The menu screen of the "Menu" scene, on its object "Canvas": it holds the tab pages, the popups and
// the matchmaking screen, wires the menu's buttons, asks for an interstitial on every return from a
// match, grants the one-time community bonus, shows the highest stage, and shows the day's popups one
// after another (the start-up popup queue, MainMenuUIQueue.cpp). Its entry operations lead from a mode
// card (or the mode list, by method name) through the offers that may come first to the matchmaking
// screen (MainMenuUIEntry.cpp). Other screens reach the current menu through Instance().
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/view/ui/Button.h"
#include "engine/view/ui/Text.h"

#include <functional>
#include <string>
#include <vector>

class DivineGiftPackMono;
class MatchUI;
class MenuBottomUI;
class MultiLevelPopupMono;
class SettingPopup;
class SkinTryPopup;

class MainMenuUI : public engine::Component {
public:
    /// The menu screen of the current menu scene, or nullptr.
    static MainMenuUI* Instance();

    /// Coins of the community bonus; the settings key of the community invite link.
    static constexpr int kCommunityBonus = 200;
    static constexpr std::string_view kCommunityLinkKey = "CommunityInviteUrl";

    // ---- Pages and windows (children of the screen; the ones a build has no window for stay unset) ----
    engine::Ref<engine::GameObject> mainUI, menuUI;
    engine::Ref<MatchUI> matchUI;
    engine::Ref<SkinTryPopup> skinTryPopup;
    engine::Ref<SettingPopup> settingPopup;
    engine::Ref<engine::GameObject> dailyLoginPopup, mainLinePopup, skinPopupNew, DiamondShopPopup;
    engine::Ref<MultiLevelPopupMono> multiLevelPopup;
    engine::Ref<DivineGiftPackMono> DivineGiftPackPopup;
    engine::Ref<MenuBottomUI> bottomUI;
    // ---- Buttons ----
    engine::Ref<engine::Button> addCoinButton, addCashButton, settingBtn, wheelBtn, noAdsBtn, wiseChainBtn,
        mainlineTasksBtn, dailySpecialsBtn, checkBtn, adjoyBtn, discordButton;
    engine::Ref<engine::Button> bottomBtn1, bottomBtn2, bottomBtn3, bottomBtn4, bottomBtn5;
    engine::Ref<engine::GameObject> mainTaskBtnTip;
    engine::Ref<engine::Text> HighestLevel;

    // ---- The start-up popup queue: kind 1 a queue operation by name, kind 2 a window template ----
    std::vector<int> popupQueueType;
    std::vector<std::string> popupQueueName;

    std::string nowClickLink;
    bool isDiscordOut = false;

    // ---- Mode entry: each ends by showing the matchmaking screen ----
    /// The multi-level match: the mode is set at once, then the level list; a chosen stage goes on to
    /// the divine pack (a listed stage at the frontier), the farmer trial offer and matchmaking.
    void OnMultiLevelPopupClick();
    /// The chapter map: the mode is set at once, then the map ("MultiPlayerPopup"); a chosen stage goes
    /// on as from the level list. Its mode buttons lead to zombie or warriors mode by their entry pages.
    void OnChapterMapClick();
    /// Single player: the farmer trial offer, then matchmaking in mode 1.
    void OnSurvivalModeClick();
    /// Warriors mode: the farmer trial offer, then matchmaking in mode 4.
    void OnWarriorsModeClick();
    /// Zombie mode: the hunter trial offer, then matchmaking in mode 3.
    void OnZombieModeClick();

    // ---- The start-up popup queue ----
    /// Builds the day's queue (wheel, daily login, finished tasks, talent reveal) and shows its head.
    void ShowStartPopup();
    /// Appends an entry; shows nothing.
    void AddPopupQueue(int index, std::string model);
    /// Appends an entry, then preloads and shows the head.
    void AddAndNextPopupQueue(int index, std::string model);
    /// Shows the head entry and removes it. A window that cannot be had (not in this build, or its
    /// template does not load) is skipped with one log line and the next entry follows.
    void NextPopup();
    /// Loads the windows of the window entries behind the head, hidden.
    void PreloadPopup();

    /// Queues the talent reveal ("ShowUnlockPopup") when one is due (`ShowUnlockTalent` 1), at most once
    /// a visit of the menu: the start-up queue, the rating and the feedback prompts all ask through here.
    /// The reveal is marked queued (2) only when its window opens, so a visit without the window keeps
    /// it due. True when it queued the entry now.
    bool QueueUnlockReveal();

    // ---- Queue operations, also run by name from queue entries of kind 1 ----
    /// The talent reveal; it does not hand over. Marks the reveal shown once its window is open.
    void ShowUnlockPopup();
    /// The feedback prompt when the remote settings ask for it.
    void OpenGoFeedbackPopup();
    void OpenRemindToUpdatePopup();
    void OnSetupClick();
    /// Shows nothing and hands over at once.
    void OnViewClose();

    // ---- Buttons and pages ----
    void OnPaymentClick(int pos);
    void OnSkinClick();
    void OnMenuClick();
    void OnDiamondShopClick();
    void OnTalentClick();
    void OnWheelClick();
    void OnSignInClick();
    void OnMainlineTasksClick();
    void OnSettingClick();
    void OnAdjoyBtnClicked();
    void OnWiseChainClick();
    void OnDiscordButtonClick();
    /// The no-ads offer's grant; nothing while ads are already removed.
    void OnNoAdsClick();
    /// Shows the task button's dot exactly while a main-line task or the total reward waits to be claimed.
    void HaveGetTaskReward();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

    static const engine::FieldTable<MainMenuUI>& Fields();

private:
    /// The trial offer of `skinType`, then `finalAction` (at once when nothing is offered).
    void OfferTrialThen(int skinType, std::function<void()> finalAction);
    /// A stage picked from a list: the divine pack when due, the farmer trial offer, matchmaking.
    void AfterStagePicked();
    /// Whether the divine pack is offered before this stage.
    bool DivineBefore(int stage) const;
    void WireButtons();
    void HidePages();
    /// Shows `page` as the page area's only page and remembers its tab; a page this build lacks keeps
    /// the current page (one log line) and puts the bar back on its tab.
    void ShowPage(engine::GameObject* page, std::string_view name, int tab);
    /// Loads the page window `path` under mainUI, then shows it as ShowPage does and hands it to `show`
    /// (its own opening operation).
    engine::Task<void> OpenPage(std::string path, int tab, std::function<void(engine::GameObject*)> show);
    /// The bar back on the tab of the page that shows.
    void KeepBarOnShownTab();
    /// Opens the window template `path` under `parent` and runs its Show; false (one log line) when it
    /// cannot be had.
    engine::Task<bool> OpenWindow(std::string path, engine::GameObject* parent, bool handOver);
    engine::Task<void> NextPopupTask();
    engine::Task<void> PreloadPopupTask();
    /// The tab (MenuBottomUI::GameModes) of the page that shows; the main page when the menu opens.
    int shownTab_ = 2;
    bool revealQueued_ = false;
    /// Shows a window of the scene and sets its close call to NextPopup; false when it is not there.
    bool ShowHandingOver(const engine::Ref<engine::GameObject>& window);
};
