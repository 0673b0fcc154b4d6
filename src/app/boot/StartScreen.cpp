// The start-up sequence of the boot screen and its progress bar.
#include "app/boot/StartScreen.h"

#include "data/DataManager.h"
#include "data/DataSvc.h"
#include "data/RemoteSettings.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "engine/motion/SoundManager.h"
#include "engine/world/i18n/Localization.h"
#include "engine/world/scene/SceneFiles.h"
#include "framework/GameLoader.h"
#include "framework/GameRunEventSystem.h"
#include "framework/GameRunSvc.h"
#include "framework/Tools.h"
#include "match/characters/DistributeManager.h"
#include "services/LogEventEnSvc.h"
#include "services/MainlineTaskTool.h"
#include "services/SDKManager.h"
#include "services/SocialManager.h"
#include "shop/PlatformHookup.h"

#include <algorithm>

KM_REGISTER_COMPONENT(StartScreen);
KM_REGISTER_FIELDS(StartScreen);

namespace {
constexpr std::string_view kTag = "StartScreen";
constexpr int kTargetFrameRate = 60;
constexpr float kBarStart = 0.3f;
constexpr const char* kMenuScene = "Menu";

std::string CountryCode() {
    return SocialManager::Instance().getCountryCode();
}

engine::Task<void> LoadMenu() {
    co_await GameLoader::Instance()->ShowLoading(kMenuScene, true, {}, engine::LoadSceneMode::Single);
}
} // namespace

void StartScreen::Start() {
    BootSequence(state_, engine::Ref<StartScreen>(this)).Named("StartScreen boot").Forget();
}

engine::Task<void> StartScreen::BootSequence(std::shared_ptr<BootState> state,
                                             engine::Ref<StartScreen> screen) {
    // 1. The desktop has no screen sleep to hold off; the frame rate is the game's.
    engine::Application::SetTargetFrameRate(kTargetFrameRate);
    // The menu's scene file is the boot's largest single read: it parses beside the data steps below.
    engine::PrefetchSceneFile(kMenuScene);

    // 2. The game data. The analytics front comes first, so that the first-launch event the data layer
    // sends reaches the start-up queue. From here on a pause or quit saves the loaded record.
    SocialManager::InstallAnalyticsFront();
    PlatformHookup::Install();
    DataManager& dm = DataManager::Instance();
    dm.Init();
    GameRunEventSystem::SetRecordSaver([] { DataManager::Instance().SaveData(); });

    // 3-4. The start-up event and the login day.
    SocialManager& sm = SocialManager::Instance();
    sm.GameStartLogEventEn("StartInfo", "Sdkinit");
    engine::LogInfo(kTag, engine::Str("LoginDay:", dm.GetLoginDay()));
    // 5-6. Language and loader; the saved sound switch holds from the first sound on.
    Translate();
    ApplyAudioOn(dm.AudioOn());
    GameLoader::Instance()->InitGameLoader();
    // 7. The bar starts at 0.3.
    if (StartScreen* s = screen.get())
        if (engine::GameObject* bar = s->LoadingProgressBar.get()) {
            s->_progressBarImage = bar->GetComponent<engine::Image>();
            if (engine::Image* image = s->_progressBarImage.get()) image->SetFillAmount(kBarStart);
        }

    // The local steps (17, 18, 20 and 21) run before the fetch is awaited: when the bar loads the menu
    // before the fetch answers, the menu already finds the lifecycle events, the hurt-event hub, the
    // task tracker and the indexes in place. 17. The app-lifecycle events.
    GameRunSvc::Instance().Init();
    // 18. The hurt-event hub, the only fill of it in a run.
    DistributeManager::Instance()->Init();
    // 20. The task tracker: its entries exist before any match can report progress.
    MainlineTaskTool::Instance().Init();
    // 21. The level and skin indexes.
    DataSvc::Instance().Init();

    // 8. The remote settings, as the Android build asks for them.
    engine::LogInfo(kTag, "云控开始初始化");
    RemoteSettings<RemoteSettingConfig>& remote = RemoteSettings<RemoteSettingConfig>::Instance();
    dm.RemoteError = co_await remote.Init(kRemoteSettingsAppId);

    // 9. The record in force: the fetched one, or the built-in defaults with the built-in ad ids.
    if (dm.RemoteError) {
        dm.RemoteConfig = RemoteSettingConfig{};
        dm.RemoteConfig.Ads_RegionXEcpm.push_back(dm.default_Ads_RegionXEcpm);
        dm.RemoteConfig.InsAdIDA = dm.RemoteConfig.InsAdIDB = dm.Default_InsAdID;
        dm.RemoteConfig.RewardAdIDA = dm.RemoteConfig.RewardAdIDB = dm.Default_RewardAdID;
        sm.LogEventEn("Game_CloudControl", "Fail_" + CountryCode());
    } else {
        dm.RemoteConfig = remote.configData.value_or(RemoteSettingConfig{});
        sm.LogEventEn("Game_CloudControl", "Success_" + CountryCode());
    }

    // 10-12. Retention days, then the country's eCPM row and the reward counts for the host.
    RetentionLogedInit(dm);
    dm.DoRententionPoints();
    sm.OnRemoteConfigGet(sm.GetRegionXEcpm(), sm.GetRewardNums(), dm.RemoteConfig.Ads_EcpmLevel);
    // 13. The A/B group.
    OnAliyunADAB();
    // 14. The warriors power-up cooldowns.
    std::vector<float>& cd = dm.GameData.WarriorsSkillCD;
    if (cd.size() < 3) cd.resize(3, 0.f);
    // A recharge of 0 or less (the built-in remote default, so every offline start) would make a
    // power-up ready again on the next frame: the record keeps its own time then.
    const float recharge[] = {dm.RemoteConfig.WarriorsSkillCD1, dm.RemoteConfig.WarriorsSkillCD2,
                            dm.RemoteConfig.WarriorsSkillCD3};
    for (size_t i = 0; i < 3; ++i)
        if (recharge[i] > 0) cd[i] = recharge[i];
    // 15-16.
    dm.sendCount = sm.CalculateSendCount();
    LogEventEnSvc::Instance().GameStart();
    // 19. Save.
    dm.SaveData();

    // 22. The menu, unless the bar got there first.
    if (state->loadgame != 3) {
        state->loadgame = 3;
        co_await LoadMenu();
    }
    // 23.
    sm.LogEventEn("Game_Start", "");
}

void StartScreen::FixedUpdate() {
    engine::Image* bar = _progressBarImage.get();
    if (!bar) return;
    if (bar->fillAmount() < 1.f) bar->SetFillAmount(bar->fillAmount() + progressStep);
    if (bar->fillAmount() >= 1.f && state_->loadgame != 3) LoaderGame();
}

void StartScreen::LoaderGame() {
    engine::LogInfo(kTag, "进入menu场景");
    state_->loadgame = 3;
    SDKManager::Instance().ToGame();
    LoadMenu().Named("StartScreen.LoaderGame").Forget();
}

void StartScreen::RetentionLogedInit(DataManager& dm) {
    std::vector<int>& loged = dm.GameData.RetentionLoged;
    const size_t days = dm.RemoteConfig.Ads_Retention.size();
    if (loged.size() < days) loged.resize(days, 0);
}

void StartScreen::OnAliyunADAB() {
    DataManager& dm = DataManager::Instance();
    GameDataStruct& record = dm.GameData;
    if (record.AorB == "UnInit") {
        // After a failed fetch the group stays undrawn, and the services start as group "A" with the
        // built-in ids.
        if (dm.RemoteError) {
            const RemoteSettingConfig& rc = dm.RemoteConfig;
            SocialManager::Instance().InitAliyunFunc("A", rc.InsAdIDA, rc.RewardAdIDA, rc.insCacheA);
            return;
        }
        record.AorB = engine::Random::value() < dm.RemoteConfig.AdCacheControl ? "B" : "A";
    }
    if (!dm.RemoteError) {
        const RemoteSettingConfig& rc = dm.RemoteConfig;
        const bool a = record.AorB == "A";
        record.InsAdID = a ? rc.InsAdIDA : rc.InsAdIDB;
        record.RewardAdID = a ? rc.RewardAdIDA : rc.RewardAdIDB;
        record.insCache = a ? rc.insCacheA : rc.insCacheB;
    }
    SocialManager::Instance().InitAliyunFunc(record.AorB, record.InsAdID, record.RewardAdID, record.insCache);
}

void StartScreen::ApplyAudioOn(int audioOn) {
    engine::SoundManager& sound = engine::SoundManager::Instance();
    for (engine::SoundTrack track : {engine::SoundTrack::Music, engine::SoundTrack::Sfx}) {
        if (audioOn == 0)
            sound.MuteTrack(track);
        else
            sound.UnmuteTrack(track);
    }
}

void StartScreen::Translate() {
    engine::Localization::SetCurrentLanguage(Tools::GetLanguage());
}

const engine::FieldTable<StartScreen>& StartScreen::Fields() {
    static const auto table = engine::FieldTable<StartScreen>()
                                  .Add("LoadingProgressBar", &StartScreen::LoadingProgressBar)
                                  .Add("progressStep", &StartScreen::progressStep);
    return table;
}
