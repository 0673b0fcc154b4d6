// The end-of-match screen.
#include "match/screens/GameOverPopup.h"

#include "match/characters/HunterPlayerController.h"
#include "match/GameManager.h"

#include "data/Data.h"
#include "data/DataManager.h"
#include "data/ToolsPreference.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/world/i18n/Localization.h"
#include "framework/GameLoader.h"
#include "framework/Tools.h"
#include "match/GameManager.h"
#include "services/MainlineTaskTool.h"
#include "services/AdJust.h"
#include "services/SocialManager.h"
#include "services/TimeManagerMono.h"
#include "ui/GUIManager.h"
#include "ui/ScreenKit.h"
#include "match/screens/GameUI.h"
#include "match/screens/MatchExit.h"
#include "match/screens/ScreenAds.h"

#include <algorithm>
#include <cmath>

// Show stops the match, picks the panels and fixes the coins in getGold; ClaimClick or VideoClick
// then has Pay hand them out once or threefold. In zombie and warriors mode the first loss offers
// a revival instead, and hasReborn keeps that to one offer per screen. gameIsOver is set by Pay
// and blocks any later Show, payment or revival, since the match is then leaving for the menu. The
// way out runs through CloseSequence, the mystery box where the scene has one, and Hide. Waits
// here use real time, so the match's time scale does not stretch them.
KM_REGISTER_COMPONENT_BASE(GameOverPopup, BaseWindow);
KM_REGISTER_FIELDS(GameOverPopup);

namespace {
constexpr std::string_view kTag = "GameOverPopup";
constexpr int kSingle = 1, kMulti = 2, kZombie = 3, kWarriors = 4;
constexpr float kCancelDelay = 1.5f;
constexpr float kCloseDelay = 0.5f;
constexpr float kResumeDelay = 0.01f;
constexpr float kFarmerScale = 0.6f;
constexpr int kWarriorsTaskWaves = 29;

/// Task progress for the multi-level stages passed: the task and the progress it needs.
constexpr std::pair<int, int> kFrontierTasks[] = {{1, 2}, {4, 4}, {7, 6}, {10, 7}, {18, 8}, {33, 9}};

// An unset reference is passed over, so the callers below need no checks of their own.
void SetActive(const engine::Ref<engine::GameObject>& g, bool on) {
    if (engine::GameObject* o = g.get()) o->SetActive(on);
}
void SetActive(const engine::Ref<engine::Transform>& t, bool on) {
    if (engine::Transform* o = t.get()) o->gameObject()->SetActive(on);
}
} // namespace

const engine::FieldTable<GameOverPopup>& GameOverPopup::Fields() {
    using S = GameOverPopup;
    static const auto t = engine::FieldTable<S>()
                              .Add("Win", &S::Win)
                              .Add("Lose", &S::Lose)
                              .Add("ScorePanel", &S::ScorePanel)
                              .Add("roleSkeleton", &S::roleSkeleton)
                              .Add("RebornUI", &S::RebornUI)
                              .Add("OverUI", &S::OverUI)
                              .Add("CancelButton", &S::CancelButton)
                              .Add("LoseFeedback", &S::LoseFeedback)
                              .Add("WinFeedback", &S::WinFeedback)
                              .Add("NormalReward", &S::NormalReward)
                              .Add("FirstReward", &S::FirstReward)
                              .Add("VideoBtn", &S::VideoBtn)
                              .Add("CountDown", &S::CountDown)
                              .Add("timeMax", &S::timeMax);
    return t;
}

void GameOverPopup::Awake() {
    BaseWindow::Awake();
    using engine::Localization;
    engine::GameObject* root = gameObject();
    ScreenKit::SetText(root, "Win/Title", Localization::GetTranslation("GameOverWin"));
    ScreenKit::SetText(root, "Lose/Title", Localization::GetTranslation("GameOverLose"));
    ScreenKit::SetText(root, "OverUI/BG/Header/Title", Localization::GetTranslation("GameOverReward"));
    ScreenKit::SetText(root, "OverUI/ClaimBtn/Label", Localization::GetTranslation("Claim"));
    ScreenKit::SetText(root, "OverUI/VideoBtn/Label", Localization::GetTranslation("TripleClaim"));
    ScreenKit::SetText(root, "RebornUI/Title", Localization::GetTranslation("RebornTitle"));
    ScreenKit::SetText(root, "RebornUI/RebornBtn/Label", Localization::GetTranslation("Reborn"));
    ScreenKit::SetText(root, "RebornUI/CancelButton/Label", Localization::GetTranslation("NoThanks"));
    ScreenKit::WireTo(this, "OverUI/ClaimBtn", &GameOverPopup::ClaimClick);
    ScreenKit::WireTo(this, "OverUI/VideoBtn", &GameOverPopup::VideoClick);
    ScreenKit::WireTo(this, "OverUI/OksBtn", &GameOverPopup::OksBtnClick);
    ScreenKit::WireTo(this, "RebornUI/RebornBtn", &GameOverPopup::RebornClick);
    ScreenKit::WireTo(this, "RebornUI/CancelButton", &GameOverPopup::RebornCancelClick);
}

// With pass level 5, a win gives 4 waves and a loss 3. A loss at level 1 would give -1 and is
// raised to 0.
int GameOverPopup::WavesHeld(int passLevel, bool isWin) {
    // The pass level starts at 1 and rises as each wave comes in; a loss falls in the last wave come.
    return std::max(passLevel - (isWin ? 1 : 2), 0);
}

// Not a plain query: the first win in single, zombie or warriors mode clears that mode's
// first-clear flag, so a second call for the same win returns the smaller later amount. Show calls
// it once and saves afterwards.
int GameOverPopup::CoinsFor(int mode, bool isWin, float zombiePlaySeconds, int zombieHunterLevel) {
    DataManager& dm = DataManager::Instance();
    GameDataStruct& g = dm.GameData;
    // A loss returns before the flag is looked at, so the bonus for the first win stays available
    // after any number of losses.
    auto firstOr = [isWin](bool& first, int firstCoins, int laterCoins, int lossCoins) {
        if (!isWin) return lossCoins;
        if (!first) return laterCoins;
        first = false;
        return firstCoins;
    };
    switch (mode) {
    case kSingle:
        // The loss amount grows with the pass level and is rounded up, so a fraction counts as a
        // whole coin.
        return firstOr(g.isSingleModeFirstClear, Data::SingleModeFirstWinGetCoins,
                       Data::SingleModeWinGetCoins,
                       static_cast<int>(std::ceil(Data::GetCoinsPerSingleLevel * dm.PassLevel())));
    case kMulti:
        return isWin ? Data::GetCoinsWin : Data::GetCoinsLose;
    case kZombie:
        // Just full minutes count towards a loss: 150 s and hunter level 3 pay two times the
        // minute rate plus three times the level rate.
        return firstOr(g.isZombieModeFirstClear, Data::ZombieModeFirstWinGetCoins,
                       Data::ZombieModeWinGetCoins,
                       static_cast<int>(std::floor(zombiePlaySeconds / 60)) * Data::ZombieModeTimeGetCoins +
                           zombieHunterLevel * Data::ZombieModeLevelGetCoins);
    case kWarriors:
        return firstOr(g.isWarriorsModeFirstClear, Data::WarriorsModeFirstWinGetCoins,
                       Data::WarriorsModeWinGetCoins, Data::WarriorsModeLoseGetCoins);
    default:
        return 0;
    }
}

void GameOverPopup::Show(bool isWin) {
    // Once this screen has paid, the match is on its way to the menu: a death in the meantime must not
    // reopen it, save again or count task progress twice.
    if (gameIsOver) {
        engine::LogInfo(kTag, "the screen has already paid; Show ignored");
        return;
    }
    DataManager& dm = DataManager::Instance();
    GUIManager* hub = GUIManager::Instance();
    const int m = dm.GameMode();
    SetActive(VideoBtn, m == kMulti); // 1
    time = 0;                         // 2
    // The match's speed is kept before it is set to 1, so that RebornClick can give it back.
    timeScale = engine::Time::timeScale();
    engine::Time::SetTimeScale(1);
    gameObject()->SetActive(true); // 3
    SetActive(OverUI, true);
    // On the first loss the revival panel shows and the reward panel hides; after a revival,
    // hasReborn is true and the next loss goes straight to the reward.
    if (m == kZombie || m == kWarriors) { // 4
        SetActive(RebornUI, !isWin && !hasReborn);
        SetActive(OverUI, isWin || hasReborn);
        if (!isWin && !hasReborn) {
            // Set after the two panel switches above, which have to see the old value, or the
            // revival would not be offered at all. From here on it tells RebornCancelClick to move
            // to the reward.
            hasReborn = true;
            StartCoroutine(CancelDelay());
        }
    } else {
        SetActive(RebornUI, false);
    }
    hub->SetIsPause(true);               // 5
    SetActive(ScorePanel, m == kSingle); // 6
    if (m == kSingle)
        ScreenKit::SetText(
            ScorePanel.get(), "Label",
            engine::Str(engine::Localization::GetTranslation("GameOverWaves"), ": ", WavesHeld(dm.PassLevel(), isWin)));
    if (m == kMulti) {
        // The probe is a callback that may be unset, so it is tested before it is called.
        if (!isWin && dm.matchProbe.divineMode && dm.matchProbe.divineMode())
            dm.GameData.DivineStartTime = TimeManagerMono::GetNowTimeWithAllSeconds();
        if (dm.ShowUnlockTalent() == 0) dm.SetShowUnlockTalent(1);
    }
    SetActive(Win, isWin); // 7
    SetActive(Lose, !isWin);
    SetActive(FirstReward, false);
    if (engine::FeedbackGroup* fb = (isWin ? WinFeedback : LoseFeedback).get()) fb->Play();
    // 8
    float zombieTime = 0;
    int zombieLevel = 0;
    if (m == kZombie && !isWin) {
        // The hunter's own clock and level: the loss pays for the time it played and the levels it bought.
        const GameManager* match = GameManager::Instance();
        if (const HunterPlayerController* hunter = match ? match->HunterPlayerController.get() : nullptr) {
            zombieTime = hunter->PlayeTime;
            zombieLevel = hunter->Level;
        }
    }
    getGold = CoinsFor(m, isWin, zombieTime, zombieLevel);
    if (engine::Transform* reward = NormalReward.get())
        ScreenKit::SetText(reward->gameObject(), "Num", std::to_string(getGold));
    if (m == kMulti && isWin) { // 9
        const RemoteSettingConfig& rc = dm.RemoteConfig;
        // The value is raised from 0 and from nothing else, so a state already recorded is not
        // overwritten.
        if (dm.showComment == 0 && rc.CommentWin == 1 && dm.MultiLevel() == rc.CommentLevel)
            dm.showComment = 1;
        RecordFrontier();
    }
    if (m == kZombie) MainlineTaskTool::Instance().AddPrgsByTid(3, 1); // 10
    // Pass level 30 is the first to count, 29 is not, and a loss counts as well as a win.
    if (m == kWarriors && dm.PassLevel() > kWarriorsTaskWaves)
        MainlineTaskTool::Instance().AddPrgsByTid(5, 1);
    const int skinId = m == kZombie ? dm.HunterSkin() : dm.PlayerSkin(); // 11
    // Loading the figure is not awaited; the rest of the screen is ready without it, and an
    // unknown skin leaves the figure as it is.
    if (auto skin = dm.GetSkinById(skinId))
        RoleShowSkeleton(skin).Named("GameOverPopup.RoleShowSkeleton").Forget();
    // Saving comes last so that it takes in the first-clear flag and the stage progress changed
    // above, even if the player leaves without claiming.
    dm.SaveData(); // 12
}

// Advances the furthest stage after a win. The progress is an index into the level list, and the
// win counts when the level at that index is the one just played. With progress 4 and level id 5
// at index 4, winning 5 makes the progress 5, while winning level 3 again changes nothing. Past
// the end of the list the function also returns.
void GameOverPopup::RecordFrontier() {
    DataManager& dm = DataManager::Instance();
    const auto& levels = dm.Levels();
    const int progress = dm.MultiLevelProgress();
    if (progress < 0 || progress >= static_cast<int>(levels.size()) ||
        levels[progress]->id() != dm.MultiLevel())
        return;
    // The last level has no successor, so the chapter part is skipped, but its progress is still
    // counted below.
    if (auto next = dm.GetLevelsById(dm.MultiLevel() + 1)) {
        int curMaxChapter = 0;
        try {
            curMaxChapter = Tools::GetPreference<int>("curMaxChapter");
        } catch (const std::exception&) {
            engine::Log(engine::LogLevel::Warn, kTag, "unreadable \"curMaxChapter\"; read as 0");
        }
        // True when the next level opens a chapter beyond the stored one: the last win of chapter
        // 1 has a next chapter of 2, and 1 > 0 stores 1 and announces 2. Further wins inside
        // chapter 2 compare 1 > 1 and do nothing.
        if (next->chapter() - 1 > curMaxChapter) {
            dm.GameData.ChapterNewSet = next->chapter();
            Tools::SetPreference("curMaxChapter", next->chapter() - 1);
        }
    }
    const int p = progress + 1;
    dm.SetMultiLevelProgress(p);
    engine::LogInfo(kTag, engine::Str("MultiLevelProgress:", p));
    // Each new stage adds 1 to every task whose threshold it has reached: stage 7 feeds tasks 2, 4
    // and 6, the ones needing 1, 4 and 7.
    for (const auto& [need, task] : kFrontierTasks)
        if (p >= need) MainlineTaskTool::Instance().AddPrgsByTid(task, 1);
    const auto& ads = dm.RemoteConfig.Ads_mLevel;
    // This return skips nothing but the event logging, so anything due for every new stage has to
    // stand above it.
    if (std::find(ads.begin(), ads.end(), p) == ads.end()) return;
    const std::string key = engine::Str("Ads_mLevel", p);
    SocialManager::Instance().LogEventWithRateAndMulti(key, "");
    const auto& tokens = AdJustParams::Instance().GetToken();
    // A stage without a token is still logged by SocialManager above and just skips the second
    // service.
    if (auto it = tokens.find(key); it != tokens.end())
        AdJustLogManager::Instance().LogCallbackEvent({{key, ""}}, it->second);
}

void GameOverPopup::Update() {
    engine::GameObject* reborn = RebornUI.get();
    // The countdown runs while the revival panel is visible, and its end acts like a press on
    // cancel. That hides the panel, so this check then stops the countdown from firing again.
    if (!reborn || !reborn->activeSelf()) return;
    if (time < timeMax) {
        time += engine::Time::unscaledDeltaTime();
        // Rounded up, so 4.2 s left reads 5 and 0 appears when the time is really over.
        if (engine::Text* t = CountDown.get())
            t->SetText(std::to_string(static_cast<int>(std::ceil(std::max(0.f, timeMax - time)))));
    } else {
        RebornCancelClick();
    }
}

engine::Routine GameOverPopup::CancelDelay() {
    SetActive(CancelButton, false);
    co_await engine::WaitForSecondsRealtime(kCancelDelay);
    SetActive(CancelButton, true);
}

// hasReborn is already true whenever the revival panel is open, so this closes it and opens the
// reward, whose amount Show has already worked out.
void GameOverPopup::RebornCancelClick() {
    SetActive(RebornUI, !hasReborn);
    SetActive(OverUI, hasReborn);
}

void GameOverPopup::RebornClick() {
    engine::Ref<GameOverPopup> self(this);
    ScreenAds::RewardGate(RebornByMode(), [self] {
        // The reward may have been paid while the video was running; the match is then on its way
        // out and must not be revived.
        if (!self || self->gameIsOver) return;
        // The time scale saved by Show goes back before the match is revived.
        engine::Time::SetTimeScale(self->timeScale);
        if (GameManager* gm = GameManager::Instance())
            gm->Reborn();
        else
            engine::Log(engine::LogLevel::Warn, kTag, "no match controller to revive; the screen closes");
        self->StartCoroutine(self->RebornResume());
    });
}

// The popup is deactivated at the very end because this routine runs on it. The pause flag is
// cleared after GameManager's Reborn has been called, so the match does not run on in its lost
// state.
engine::Routine GameOverPopup::RebornResume() {
    co_await engine::WaitForSecondsRealtime(kResumeDelay);
    GUIManager::Instance()->SetIsPause(false);
    gameObject()->SetActive(false);
}

// Names the ad placement. Show opens the revival panel in zombie and warriors mode alone, so the
// other modes need no name.
std::string GameOverPopup::RebornByMode() {
    const int m = DataManager::Instance().GameMode();
    return m == kZombie ? "zModeReborn" : m == kWarriors ? "cModeReborn" : "";
}

void GameOverPopup::ClaimClick() {
    if (gameIsOver) return;
    Pay(1);
}

void GameOverPopup::VideoClick() {
    if (gameIsOver) return;
    engine::Ref<GameOverPopup> self(this);
    ScreenAds::RewardGate("Tripleclaim", [self] {
        // The plain claim may have paid while the video played: pay once per screen.
        if (!self || self->gameIsOver) return;
        self->Pay(3);
        SocialManager::Instance().LogEventEnWithLevel("Tripleclaim");
    });
}

void GameOverPopup::Pay(int times) {
    // Set before anything is paid: the screen stays up for another half second, and a second press
    // in that time must not pay again.
    gameIsOver = true;
    DataManager& dm = DataManager::Instance();
    // With getGold at 40, the plain claim pays 40 and the video 120.
    const int coins = times * getGold;
    dm.SetCoin(dm.Coin() + coins);
    SocialManager::Instance().LogDICEvent("resource_gain",
                                          {{"resource_type", "0"}, {"gain_source", "5"}, {"amount", coins}});
    // Saved at once, so the coins are kept if the game is closed before the menu is reached.
    dm.SaveData();
    GUIManager* hub = GUIManager::Instance();
    if (hub->LocParamsManager)
        hub->LocParamsManager->SetParameterValue("TipGetCoinNum", std::to_string(coins));
    hub->ShowTip(engine::Localization::GetTranslation("TipGetCoins"));
    StartCoroutine(CloseSequence());
}

engine::Routine GameOverPopup::CloseSequence() {
    co_await engine::WaitForSecondsRealtime(kCloseDelay);
    DataManager::Instance().SaveData();
    GUIManager* hub = GUIManager::Instance();
    engine::GameObject* mystery = hub->MysteryPopup.get();
    auto* box = mystery ? mystery->GetComponent<IMysteryPopup>() : nullptr;
    if (!box) {
        engine::LogOnce(engine::LogLevel::Warn, kTag, "no mystery box in this scene: straight to the menu");
        Hide().Named("GameOverPopup.Hide").Forget();
        co_return;
    }
    engine::Ref<GameOverPopup> self(this);
    // The callback is set before the box is shown, so that its closing cannot be missed. It
    // replaces any earlier one and, through the weak reference, does nothing if this screen is
    // gone by then.
    box->OnCloseCall = [self] {
        if (self) self->Hide().Named("GameOverPopup.Hide").Forget();
    };
    hub->ShowMysteryPopup();
}

// Nothing of the popup is used after the await, since going to the menu may destroy it.
engine::Task<void> GameOverPopup::Hide() {
    // The pause flag stays set: the old match must not run (and end again) while the menu loads.
    gameObject()->SetActive(false);
    co_await MatchExit::ToMenu();
}

void GameOverPopup::OksBtnClick() {
    SocialManager::Instance().OpenOksView();
}

// The skin is taken as a shared pointer by value, so its row stays alive during the load. After
// the await only the local copies are read, because the popup may be gone by then.
engine::Task<void> GameOverPopup::RoleShowSkeleton(std::shared_ptr<const Skin> data) {
    engine::Ref<engine::SkeletonGraphic> graphic = roleSkeleton;
    if (engine::SkeletonGraphic* g = graphic.get()) {
        const float s = data->type() == 1 ? kFarmerScale : 1.f;
        g->transform()->SetLocalScale({s, s, 1});
    }
    const std::string path = "SkeletonAnmi/SkeletonAsset/" + data->path();
    engine::LogInfo(kTag, "RoleShowSkeleton " + path);
    engine::SkeletonDataAsset asset = co_await GameLoader::Instance()->LoadResSkeleton(path, true);
    // The graphic is looked up again after the load; if it was destroyed or the asset did not
    // load, the figure stays unchanged.
    engine::SkeletonGraphic* g = graphic.get();
    if (!g || !asset) co_return;
    g->SetSkeletonDataAsset(asset);
    // The skin and animation names have to be set before Initialize, which rebuilds the skeleton
    // from them; true forces the rebuild even if one was already built.
    g->initialSkinName = data->SkeletonSkinName();
    g->AnimationName = "role";
    g->Initialize(true);
}
