// The front of the platform services: every analytics event and every ad request of the game goes
// through here. Text events pass the count upload check and the remote allow-list, then wait in the
// start-up queue until start-up is over, or go to the sinks; events with pairs go to the sinks at
// once. Rewarded videos pause the match while they play and report through a close callback.
// A plain singleton, made on first use; main thread only.
#pragma once

#include "data/RegionXEcpm.h"
#include "framework/Singleton.h"
#include "services/EventPairs.h"
#include "services/MySecondTimer.h"
#include "services/RewardInfo.h"

#include <functional>
#include <string>
#include <vector>

class SocialManager : public Singleton<SocialManager> {
public:
    /// Build switch: with it on, ads succeed at once without the host and LogDICEvent only logs.
    static inline bool DebugModel = false;
    /// The most coins one grant from outside the game (offerwall, host) may give.
    static constexpr long long kMaxCoinGrant = 100000;

    MySecondTimer secondTimer{5};

    /// Makes this front the data layer's analytics front (start-up does this before the game data loads).
    static void InstallAnalyticsFront();

    // ---- Analytics (SocialManager.cpp) ----
    void LogEventEn(const std::string& eventName, const std::string& data);
    void LogDICEvent(const std::string& eventName, const EventPairs& keyValuePairs);
    /// LogEventEn repeated DataManager.sendCount times (none when 0 or less).
    void LogEventWithRateAndMulti(const std::string& eventName, const std::string& data);
    /// The repeat count: the whole part of EventControlProbability, plus ExEventQuantity (when not
    /// negative) with the chance of the fraction. Tells the host ("isSendAdsLog").
    int CalculateSendCount();
    /// LogEventEn at most once per 5 s; events in between are dropped.
    void LogEventEnIn5Seconds(const std::string& eventName, const std::string& data);
    /// Hands the event to the start-up queue.
    void GameStartLogEventEn(const std::string& eventName, const std::string& data);
    /// LogEventEn(eventName, "sMode12"...) by the current mode; nothing in other modes.
    void LogEventEnWithLevel(const std::string& eventName);
    /// "Win_mMode_9003"... by the current mode; "" in other modes.
    std::string GetLogEventEnWithMode(const std::string& eventName) const;
    void LogEvent(const std::string&, const std::string&) {}
    void LogEventByMode(const std::string&, const std::string&, const std::string&) {}
    /// The country code the host last reported; "???" while none has come or it was empty.
    std::string getCountryCode() const;
    std::string GetPlatform() const { return "android"; }
    void OnAFOpen() {}
    void LoadCloudData() {}
    void SaveCloudData() {}
    void GoGooglePlayStoreFunc() {}

    // ---- Ads (SocialManagerAds.cpp) ----
    /// A rewarded video: OnClose(true) when earned, OnClose(false) when not ready or failed (a tip
    /// says why). OnError is never called. A request made while one is pending is refused (logged,
    /// no callback).
    void RewardAd(std::function<void(bool)> OnClose, std::function<void()> OnError, RewardInfo rewardInfo);
    /// True from RewardAd until its result.
    bool RewardPending() const { return rewardPending_; }
    void ShowInterstitialAd(std::function<void()> OnClose = {}, std::function<void()> OnError = {});
    void ShowBanner();
    void HideBanner();
    void Reviews(std::function<void(bool)> OnClose);
    /// The eCPM text the host last reported.
    std::string GetNowEcpmWhenADOver() const;

    // ---- Start-up and host features (SocialManagerAds.cpp) ----
    void InitAliyunFunc(const std::string& AorB, const std::vector<std::string>& insertADID,
                        const std::vector<std::string>& rewardADID, int isVideoCatchOpen);
    RegionXEcpm GetRegionXEcpm() const;
    std::vector<int> GetRewardNums() const;
    void OnRemoteConfigGet(const RegionXEcpm& regionXEcpm, const std::vector<int>& rewardNums, int ecpmLevel);
    void CallWiseChain();
    void FeedbackFunc();
    void OpenOksView();
    void CallAdjoyTask();
    /// Grants coins from outside the game: "resource_gain" and the reward popup. Refused (logged, false)
    /// unless 0 < nums <= kMaxCoinGrant.
    bool SendDiamonds(long long nums);
    static bool CoinGrantAllowed(long long nums) { return nums > 0 && nums <= kMaxCoinGrant; }

private:
    void CountUpload(const std::string& eventName);
    bool rewardPending_ = false;
};
