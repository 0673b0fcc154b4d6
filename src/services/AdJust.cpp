// The attribution SDK wrappers.
#include "services/AdJust.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Settings.h"
#include "services/HostBridge.h"
#include "services/Params.h"

// Starts attribution once the analytics id is known, and sends stage events under tokens taken
// from the settings. AdJustParams reads the tokens when it is constructed and maps event names to
// them on first use; AdJustLogManager looks a token up there and hands the event to the platform
// host.
KM_REGISTER_COMPONENT(AdJustManager);

namespace {
// Each stage here needs an "Ads_mLevel" entry in GetToken, because SendStageTestEvents looks it up
// with at(), which throws for a missing key.
constexpr int kStages[] = {18, 26, 33, 48, 63, 78};

std::string Token(int stage) {
    return engine::Settings::Instance().GetString("attribution_token_level_" + std::to_string(stage));
}
} // namespace

void AdJustManager::Awake() {
    // The object has to outlive scene changes.
    engine::DontDestroyOnLoad(gameObject());
    // 1. The rest runs when the analytics SDK's id arrives.
    PlatformHost::Current().AnalyticsDeviceId([](std::string dtId) {
        PlatformHost& host = PlatformHost::Current();
        // 2.
        host.AttributionAddSessionParam("dt_id", dtId);
        // 3-4.
        const std::string androidId = engine::PrefStore::Instance().GetString(Params::ANDROID_ID);
        nlohmann::ordered_json config;
        config["appToken"] = engine::Settings::Instance().GetString(Params::ATTRIBUTION_TOKEN_SETTING);
        config["environment"] = "production";
        config["logLevel"] = "suppress";
        config["externalDeviceId"] = androidId;
        config["preinstallTracking"] = true;
        config["sendInBackground"] = true;
        host.AttributionStart(config);
        host.AttributionSetPushToken(androidId);
        // 5.
        host.AnalyticsSetAttributionDeviceId(host.AttributionDeviceId());
    });
}

AdJustParams::AdJustParams()
    : Ads_Level_18(Token(18)), Ads_Level_26(Token(26)), Ads_Level_33(Token(33)), Ads_Level_48(Token(48)),
      Ads_Level_63(Token(63)), Ads_Level_78(Token(78)) {}

const std::map<std::string, std::string>& AdJustParams::GetToken() {
    // The map is filled once and returned by reference; later calls skip the building.
    if (!built_) {
        dictionary = {{"Ads_mLevel18", Ads_Level_18}, {"Ads_mLevel26", Ads_Level_26},
                      {"Ads_mLevel33", Ads_Level_33}, {"Ads_mLevel48", Ads_Level_48},
                      {"Ads_mLevel63", Ads_Level_63}, {"Ads_mLevel78", Ads_Level_78}};
        built_ = true;
    }
    return dictionary;
}

void AdJustLogManager::LogCallbackEvent(const EventPairs& args, const std::string& eventToken) {
    // Starting from an explicit object makes an empty argument list go out as {} and not null. If
    // a key occurs twice, the later value wins.
    nlohmann::ordered_json callbackParams = nlohmann::ordered_json::object();
    for (const auto& [k, v] : args)
        callbackParams[k] = EventValueText(v);
    PlatformHost::Current().AttributionTrack(eventToken, callbackParams, callbackParams);
}

void AdJustLogManager::SendStageTestEvents() {
    const auto& tokens = AdJustParams::Instance().GetToken();
    for (int stage : kStages) {
        const std::string key = "Ads_mLevel" + std::to_string(stage);
        // Each stage is sent as its own event with a single pair, whose key is also the name used
        // to find the token: stage 18 uses "Ads_mLevel18" for both.
        LogCallbackEvent({{key, std::string()}}, tokens.at(key));
    }
}
