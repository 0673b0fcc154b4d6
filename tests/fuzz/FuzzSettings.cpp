// Fuzz target: settings.json in the data folder, and a read of each kind of setting from it.
#include "FuzzSupport.h"

#include "engine/store/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kmfuzz::FreshState();
    kmfuzz::WriteFile(engine::Settings::File(), kmfuzz::Text(data, size));
    engine::Settings& s = engine::Settings::Instance();
    for (const char* key : {"settings_server_url", "language", "ad_reward_outcome", "ad_delay_ms", "fps"}) {
        (void)s.GetString(key);
        (void)s.GetInt(key);
        (void)s.GetFloat(key);
        (void)s.GetBool(key);
        (void)s.Has(key);
    }
    return 0;
}
