// The ad side of the front, the start-up hand-over to the host and the host features.
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/motion/SoundManager.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Settings.h"
#include "services/ADJoeManager.h"
#include "services/AdManager.h"
#include "services/AliYunAnalytics.h"
#include "services/HostBridge.h"
#include "services/Params.h"
#include "services/SDKManager.h"
#include "services/ServicesUi.h"
#include "services/SocialManager.h"
#include "services/TimeManagerMono.h"

namespace {
constexpr std::string_view kTag = "SocialManager";

// Sets the music track to 1 whatever its volume was before; RewardAd calls it when a video request
// ends.
void MusicFullVolume() {
    engine::SoundManager::Instance().SetTrackVolume(engine::SoundTrack::Music, 1);
}
} // namespace

// The request runs in two parts: the match is paused and the video requested here, and the
// callback given to ShowVideo later undoes the pause, reports through `OnClose` and sends the
// "cad_show" event. `rewardPending_` spans the time between them.
void SocialManager::RewardAd(std::function<void(bool)> OnClose, std::function<void()> /*OnError*/,
                             RewardInfo rewardInfo) {
    // One request at a time: a second would take the result slot and lose the first one's callback.
    if (rewardPending_) {
        engine::LogWarn(kTag, "RewardAd while a request is pending; ignored: " + rewardInfo.scene);
        return;
    }
    DataManager& dm = DataManager::Instance();
    // 1.
    if (dm.RemoteConfig.AFController == rewardInfo.scene && !dm.GameData.IsAFOpen) {
        dm.GameData.IsAFOpen = true;
        dm.SaveData();
    }
    // 2.
    const bool wasPaused = ServicesUi::Paused();
    ServicesUi::SetPaused(true);
    // 3.
    if (DebugModel) {
        // Debug mode finishes within the call: the pause is undone before `OnClose`, and
        // `rewardPending_` is never set.
        ServicesUi::SetPaused(wasPaused);
        dm.SetVideoCount(dm.VideoCount() + 1);
        if (OnClose) OnClose(true);
        MusicFullVolume();
        return;
    }
    // 4.
    rewardPending_ = true;
    // The callback owns copies of `OnClose` and `rewardInfo`, because the result may come after
    // RewardAd has returned.
    AdManager::Instance().ShowVideo(
        [this, OnClose, rewardInfo, wasPaused](int code, std::string message) {
            // Cleared before `OnClose` runs, so that callback may itself request another video
            // without being refused.
            rewardPending_ = false;
            DataManager& d = DataManager::Instance();
            // 1-2.
            ServicesUi::SetPaused(wasPaused);
            // The part common to both outcomes; the branches below add "result" and, on failure,
            // the "error" text.
            EventPairs pairs{{"adtype", std::string("RV")},
                             {"mode", rewardInfo.mode},
                             {"level", rewardInfo.level},
                             {"scene", rewardInfo.scene}};
            // Code 2 is the failure case: the caller hears first, then the player sees the message
            // as a tip.
            if (code == 2) {
                // 3.
                if (OnClose) OnClose(false);
                ServicesUi::Tip(message);
                pairs.emplace_back("result", std::string("fail"));
                pairs.emplace_back("error", message);
            } else if (code == 1) {
                // 4. The reward comes before the cooldown.
                engine::LogInfo(kTag, "rewarded video earned: " + rewardInfo.scene);
                // Counted before `OnClose`, so the reward code already sees the new video count.
                d.SetVideoCount(d.VideoCount() + 1);
                if (OnClose) OnClose(true);
                pairs.emplace_back("result", std::string("success"));
                // Works out the cooldown from the eCPM text held by SDKManager, and sends
                // "Game_ecpm" on the way, ahead of "cad_show".
                TimeManagerMono::Instance()->SetADCDByEcpm();
            }
            // 6-7.
            LogDICEvent("cad_show", pairs);
            MusicFullVolume();
        },
        rewardInfo.scene);
}

// `OnClose` runs whether or not the ad was shown, so callers can continue their flow from it but
// cannot learn the outcome. Unlike RewardAd, this leaves the pause flag and `rewardPending_`
// alone.
void SocialManager::ShowInterstitialAd(std::function<void()> OnClose, std::function<void()> /*OnError*/) {
    if (DebugModel) {
        if (OnClose) OnClose();
        engine::LogInfo(kTag, "ShowInterstitialAd (debug)");
        return;
    }
    AdManager::Instance().ShowInterAd([this, OnClose](bool shown, std::string message) {
        // The mode, level and scene stay empty but present, so "cad_show" has the same keys for
        // both ad types.
        EventPairs pairs{{"adtype", std::string("IV")},
                         {"mode", std::string()},
                         {"level", std::string()},
                         {"scene", std::string()}};
        if (shown) {
            pairs.emplace_back("result", std::string("success"));
        } else {
            pairs.emplace_back("result", std::string("fail"));
            pairs.emplace_back("error", message);
        }
        LogDICEvent("cad_show", pairs);
        if (OnClose) OnClose();
    });
}

void SocialManager::ShowBanner() {
    if (!DebugModel) AdManager::Instance().ShowBanner();
}

void SocialManager::HideBanner() {
    if (!DebugModel) AdManager::Instance().HideBanner();
}

// `OnClose` only ever gets true here; it means that the comment step has called back, not that a
// review was written.
void SocialManager::Reviews(std::function<void(bool)> OnClose) {
    if (DebugModel) {
        if (OnClose) OnClose(true);
        return;
    }
    AdManager::Instance().Comment([OnClose] {
        if (OnClose) OnClose(true);
    });
}

// The text is whatever SDKManager holds at the moment of the call; TimeManagerMono reads it to set
// the cooldown.
std::string SocialManager::GetNowEcpmWhenADOver() const {
    return SDKManager::Instance().ecpm;
}

// Init comes first because Pump sends nothing until the cloud log client reports `isInit`. The
// values are read once, so a country code or campaign text that arrives later does not reach the
// client through this call.
void SocialManager::InitAliyunFunc(const std::string& AorB, const std::vector<std::string>& insertADID,
                                   const std::vector<std::string>& rewardADID, int isVideoCatchOpen) {
    engine::LogInfo(kTag, "InitAliyunFunc " + AorB);
    engine::PrefStore& prefs = engine::PrefStore::Instance();
    const engine::Settings& settings = engine::Settings::Instance();
    // The cloud log client's context: a snapshot of what the host has reported so far.
    AliYunAnalytics::Instance().Init(settings.GetString("log_app_id_prefix", "km_") + AorB,
                                     settings.GetString("log_engine_label", "km-engine"), "AN_D", "1.0.0",
                                     "GP", std::to_string(DataManager::Instance().GetLoginDay()),
                                     settings.GetString("app_version", "1.0.0"), getCountryCode(),
                                     prefs.GetString(Params::AF_ADSET), prefs.GetString(Params::AF_CHANNEL),
                                     prefs.GetString(Params::AF_CAMPAIGN));
    ADJoeManager::Instance().init();
    SDKManager::Instance().SendABDate(AorB);
    SDKManager::Instance().initAdSDK(insertADID, rewardADID, isVideoCatchOpen);
    SDKManager::Instance().Pump(); // events queued before the client was ready may go now
}

// The first row with the same country wins. The default row is returned when the remote config
// failed or no row fits, so callers always get a usable set.
RegionXEcpm SocialManager::GetRegionXEcpm() const {
    const DataManager& dm = DataManager::Instance();
    if (dm.RemoteError) return dm.default_Ads_RegionXEcpm;
    const std::string country = getCountryCode();
    for (const RegionXEcpm& row : dm.RemoteConfig.Ads_RegionXEcpm)
        if (row.country == country) return row;
    return dm.default_Ads_RegionXEcpm;
}

std::vector<int> SocialManager::GetRewardNums() const {
    return DataManager::Instance().RemoteConfig.Ads_RewardNum;
}

// The five thresholds must keep their order from `vlow` to `vhigh`, since the host gets them by
// position. The level argument is not used.
void SocialManager::OnRemoteConfigGet(const RegionXEcpm& r, const std::vector<int>& rewardNums,
                                      int /*ecpmLevel*/) {
    SDKManager::Instance().SendAndroidEcpmNum(r.vlow, r.low, r.normal, r.high, r.vhigh, rewardNums);
}

void SocialManager::CallWiseChain() {
    CallAndroid::CallStatic("showZLView");
}

void SocialManager::FeedbackFunc() {
    engine::LogInfo(kTag, "FeedbackFunc");
    CallAndroid::CallStatic("FeedBackBtn");
}

void SocialManager::OpenOksView() {
    CallAndroid::CallStatic("ShowSettlementView");
}

void SocialManager::CallAdjoyTask() {
    ADJoeManager::Instance().showWall();
}

// The coins are added before the event and the popup, and the popup only shows them. In debug mode
// the coins are still given, while the event is just logged.
bool SocialManager::SendDiamonds(long long nums) {
    if (!CoinGrantAllowed(nums)) {
        engine::LogWarn(kTag, engine::Str("coin grant of ", nums, " refused"));
        return false;
    }
    // The check above limits `nums` to 1 through 100000, so the narrowing to int loses nothing.
    const int n = int(nums);
    DataManager::Instance().AddCoin(n);
    // The amount is passed as an int, which makes LogEventDic list it among the numeric keys; the
    // type and source are strings and are not listed.
    LogDICEvent("resource_gain",
                {{"resource_type", std::string("0")}, {"gain_source", std::string("6")}, {"amount", n}});
    ServicesUi::GetItemPopup(false, "coin", 0, n, /*OpenFrom::Other*/ 2);
    return true;
}
