// Fuzz target: a remote-settings reply, read as start-up reads it, and the retention and play-time
// rules that use its day and minute lists.
#include "FuzzSupport.h"

#include "data/DataManager.h"
#include "data/GameAnalytics.h"
#include "data/RemoteSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static DataManager& dm = []() -> DataManager& {
        kmfuzz::FreshState();
        return DataManager::Instance();
    }();
    const engine::Json reply = engine::Json::parse(kmfuzz::Text(data, size), nullptr, false);
    if (reply.is_object() && reply.contains("result")) (void)remote_settings::ResultText(reply["result"]);
    const engine::Json* banner = remote_settings::BannerConfig(reply);
    if (!banner) return 0;
    RemoteSettingConfig record;
    if (!RemoteSettingConfig::Fields().FromJson(record, *banner, /*ignoreCase=*/true).invalid.empty())
        return 0;

    dm.RemoteConfig = record;
    for (int day : {-1, 0, 1, 6, 29, 30}) {
        dm.GameData.RetentionLoged.assign(record.Ads_Retention.size(), 0);
        dm.daysFarFromFirstLogin = day;
        dm.DoRententionPoints();
    }
    for (float minutes : {0.f, 1.f, 10.f, 60.f})
        dm.SetFullPlayTime(minutes);
    if (AnalyticsRecorder* r = GameAnalytics::Recorder()) r->Clear();
    return 0;
}
