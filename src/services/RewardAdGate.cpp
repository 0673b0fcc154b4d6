// The rewarded-ad gate.
#include "services/RewardAdGate.h"

#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "services/ServicesUi.h"
#include "services/SocialManager.h"
#include "services/TimeManagerMono.h"

namespace {
// Lets one rewarded request run at a time and decides how it is paid for: free when ads are
// removed, with a voucher, or by watching an ad, if need be after a cool-down overlay. Click asks
// Busy first and then tries these in that order; only the last reaches ShowAd. The function stored
// here is shared by Click and Busy and tells whether the overlay is still open.
std::function<bool()>& OverlayOpen() {
    static std::function<bool()> open;
    return open;
}
const bool g_reset = engine::RegisterReset([] { OverlayOpen() = nullptr; });
} // namespace

bool RewardAdGate::Busy() {
    const auto& open = OverlayOpen();
    // The overlay has to count as well, because no ad has been requested while it is up; an empty
    // function means there is none.
    return SocialManager::Instance().RewardPending() || (open && open());
}

// True means the click was accepted, not that the reward was given: on the ad path the outcome
// arrives later through grant or onFail.
bool RewardAdGate::Click(const std::string& scene, std::function<void()> grant,
                         std::function<void()> onFail) {
    if (Busy()) {
        engine::LogInfo("RewardAdGate", "click ignored while a rewarded request is pending: " + scene);
        return false;
    }
    DataManager& dm = DataManager::Instance();
    SocialManager& sm = SocialManager::Instance();
    // 1.
    if (dm.NoAds() == 1) {
        if (grant) grant();
        return true;
    }
    // 2.
    if (dm.VideoCash() > 0) {
        // The voucher is taken before grant runs. With one left the count becomes 0, and the next
        // click goes on to an ad.
        dm.SetVideoCash(dm.VideoCash() - 1);
        sm.LogDICEvent("resource_spend", {{"mode", dm.GetModeString()},
                                          {"level", dm.GetModeLevelNew()},
                                          {"resource_type", std::string("1")},
                                          {"spend_source", std::string("5")},
                                          {"gemsuse_id", std::string()},
                                          {"gemsuse_amount", 0},
                                          {"amount", 0}});
        if (grant) grant();
        return true;
    }
    // 3.
    sm.LogEventEn("RewardClick", "");
    engine::LogInfo("RewardAdGate", "RewardClick:" + scene);
    if (TimeManagerMono::Instance()->ADCDSeconds > 0) {
        OverlayOpen() = ServicesUi::WaitForAD([scene, grant, onFail] {
            // Cleared before the ad is requested, so Busy no longer asks about the finished
            // overlay.
            OverlayOpen() = nullptr;
            ShowAd(scene, grant, onFail);
        });
    } else {
        ShowAd(scene, std::move(grant), std::move(onFail));
    }
    return true;
}

void RewardAdGate::ShowAd(const std::string& scene, std::function<void()> grant,
                          std::function<void()> onFail) {
    // 4.
    const DataManager& dm = DataManager::Instance();
    SocialManager::Instance().RewardAd(
        [grant, onFail](bool earned) {
            // One result leads to one of the two handlers, and either may be empty.
            if (earned) {
                if (grant) grant();
            } else if (onFail) {
                onFail();
            }
        },
        [] {}, RewardInfo(dm.GetModeString(), dm.GetModeLevelNew(), scene));
}
