// Constants the platform services share: preference keys, and the settings that hold the SDKs'
// application hash and token (configuration, never logged).
#pragma once

namespace Params {
inline constexpr const char* AF_ADSET = "af_adSet";
inline constexpr const char* AF_CHANNEL = "af_channel";
inline constexpr const char* AF_CAMPAIGN = "af_campaign";
inline constexpr const char* ADJOE_USER_COINS = "AdJoeUserCoins";
inline constexpr const char* ANDROID_ID = "android_id";
/// Settings keys of the offerwall SDK's application hash and the attribution SDK's application token.
inline constexpr const char* OFFERWALL_HASH_SETTING = "offerwall_app_hash";
inline constexpr const char* ATTRIBUTION_TOKEN_SETTING = "attribution_app_token";
} // namespace Params
