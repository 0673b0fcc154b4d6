// The attribution SDK wrappers: the start-up component (AdJustManager), the stage-event tokens
// (AdJustParams, from settings) and the event call (AdJustLogManager).
#pragma once

#include "engine/core/Component.h"
#include "framework/Singleton.h"
#include "services/EventPairs.h"

#include <map>
#include <string>

/// Starts the attribution SDK once the analytics SDK has answered with its device id; its object is
/// kept across scenes.
class AdJustManager : public engine::Component {
public:
    void Awake() override;
};

class AdJustParams : public Singleton<AdJustParams> {
public:
    /// The six stage-event tokens (settings "attribution_token_level_18" ...; empty when unset).
    std::string Ads_Level_18, Ads_Level_26, Ads_Level_33, Ads_Level_48, Ads_Level_63, Ads_Level_78;

    AdJustParams();
    /// "Ads_mLevel18" ... "Ads_mLevel78" to their tokens; built on first call, the same map afterwards.
    const std::map<std::string, std::string>& GetToken();

private:
    std::map<std::string, std::string> dictionary;
    bool built_ = false;
};

class AdJustLogManager : public Singleton<AdJustLogManager> {
public:
    /// One attribution event: each pair in order both as a callback and as a partner parameter.
    void LogCallbackEvent(const EventPairs& args, const std::string& eventToken);
    /// The six stage events with their tokens (the host's test hook).
    void SendStageTestEvents();
};
