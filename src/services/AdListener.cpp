// The host's callbacks and what each does.
#include "services/AdListener.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Log.h"
#include "engine/store/PrefStore.h"
#include "services/ADJoeManager.h"
#include "services/AdManager.h"
#include "services/AliYunAnalytics.h"
#include "services/DTManager.h"
#include "services/HostBridge.h"
#include "services/Params.h"
#include "services/SDKManager.h"
#include "services/SocialManager.h"

#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

// Turns the host's named callbacks into game actions. Receive looks the name up in Table, then in
// TestHooks, repairs text that is not UTF-8 and runs the handler it finds. Object and Text throw
// on JSON they cannot use, and Receive catches and logs that, so the JSON handlers need no error
// paths of their own. Both maps are shared by the whole program and need no AdListener object.
KM_REGISTER_COMPONENT(AdListener);

namespace {
constexpr std::string_view kTag = "AdListener";
using Json = nlohmann::json;

// Parsing alone is not enough: [1] and 5 are valid JSON but have no keys to read, so they are
// refused here.
Json Object(const std::string& arg) {
    Json j = Json::parse(arg); // throws on text that is not JSON
    if (!j.is_object()) throw std::invalid_argument("not a JSON object");
    return j;
}
// Strict on both counts: at() throws when the key is missing and get throws when the value is not
// a string, so {"key1": 5} drops the callback.
std::string Text(const Json& j, const char* key) {
    return j.at(key).get<std::string>();
}

// Shared by the three ad report callbacks, which differ only in the DTManager method passed in.
// The four fields are read before that method is entered, so a missing one means no report at all.
void AdReport(const std::string& arg, void (DTManager::*report)(const std::string&, const std::string&,
                                                                const std::string&, const std::string&)) {
    const Json j = Object(arg);
    (DTManager::Instance().*report)(Text(j, "adUnitId"), Text(j, "location"), Text(j, "adType"),
                                    Text(j, "adPlatform"));
}

// Built on the first call. The handlers capture nothing and fetch the singletons when they run, so
// building the table creates none of them.
std::map<std::string, AdListener::Handler>& Table() {
    static std::map<std::string, AdListener::Handler> t = {
        {"setAndroidId",
         [](const std::string& a) { engine::PrefStore::Instance().SetString(Params::ANDROID_ID, a); }},
        {"SetCountryCode", [](const std::string& a) { AppLovinAd::Instance().countryCode = a; }},
        {"setEcpmValue", [](const std::string& a) { SDKManager::Instance().ecpm = a; }},
        {"SetAfParam",
         [](const std::string& a) {
             const Json j = Object(a);
             // All three fields are read before the first write: if adSet is missing, Text throws
             // here and the stored channel and campaign stay as they were.
             const std::string channel = Text(j, "channel"), campaign = Text(j, "campaign"),
                               adSet = Text(j, "adSet");
             engine::PrefStore& prefs = engine::PrefStore::Instance();
             prefs.SetString(Params::AF_CHANNEL, channel);
             prefs.SetString(Params::AF_CAMPAIGN, campaign);
             prefs.SetString(Params::AF_ADSET, adSet);
         }},
        {"SetAttributionId", [](const std::string& a) { DTManager::Instance().SetAttributionId(a); }},
        {"SetUpAB",
         [](const std::string& a) { engine::PrefStore::Instance().SetInt("isABControl", a == "a" ? 0 : 1); }},
        {"GiveReward", [](const std::string&) { AppLovinAd::Instance().VideoResult(1, ""); }},
        {"NotRewaredAd",
         [](const std::string&) {
             AppLovinAd::Instance().VideoResult(2, "Video is not ready yet, please try again later");
         }},
        {"RewaredShowFailed",
         [](const std::string& a) {
             AppLovinAd::Instance().VideoResult(2,
                                                "Video display failed, please try again later,error：" + a);
         }},
        {"RewaredClose",
         [](const std::string& a) {
             // Only "no" is logged; any other text, an empty one included, does nothing here.
             if (a == "no") SocialManager::Instance().LogEventEn("VideoComplete", "No");
         }},
        {"CallBackInterAd", [](const std::string& a) { AppLovinAd::Instance().InterResult(a.empty(), a); }},
        {"CommentSuccess", [](const std::string&) { AppLovinAd::Instance().CommentDone(); }},
        {"ADAnalytics",
         [](const std::string& a) {
             const Json j = Object(a);
             SocialManager::Instance().LogEventEn(Text(j, "key1"), Text(j, "key2"));
         }},
        {"ABLogEvent",
         [](const std::string& a) {
             const Json j = Object(a);
             SocialManager::Instance().GameStartLogEventEn(Text(j, "key1"), Text(j, "key2"));
         }},
        {"FirstRewaredLogEvent",
         [](const std::string&) {
             SocialManager::Instance().LogEventEn("FirstRewardFinish", "FirstRewardFinish");
         }},
        {"RemainLogEvent",
         [](const std::string&) { SocialManager::Instance().LogEventEn("UserRemain", "UserRemain"); }},
        {"OnAdVideoShownEvent", [](const std::string& a) { AdReport(a, &DTManager::OnAdVideoShownEvent); }},
        {"OnAdReceivedRewardEvent",
         [](const std::string& a) { AdReport(a, &DTManager::OnAdReceivedRewardEvent); }},
        {"OnAdVideoClickedEvent",
         [](const std::string& a) { AdReport(a, &DTManager::OnAdVideoClickedEvent); }},
        {"AdImpressionLog",
         [](const std::string& a) {
             const Json j = Object(a);
             // The contains test has to come first: operator[] on a const object with a missing
             // key is undefined behaviour, not an exception. A quoted number such as "0.5" is
             // refused, while a whole number such as 1 passes and is sent as a double.
             if (!j.contains("value") || !j["value"].is_number())
                 throw std::invalid_argument("no numeric value");
             SocialManager::Instance().LogDICEvent("cad_impression",
                                                   {{"ad_format", Text(j, "ad_format")},
                                                    {"ad_platform", Text(j, "ad_platform")},
                                                    {"ad_unit_name", Text(j, "ad_unit_name")},
                                                    {"ad_source", Text(j, "ad_source")},
                                                    {"currency", Text(j, "currency")},
                                                    {"value", j["value"].get<double>()}});
         }},
        {"SetZLReward",
         [](const std::string& a) {
             size_t used = 0;
             long long n = 0;
             // stoll throws when the text does not start with a number or the number does not fit
             // a long long; either way nothing is paid out.
             try {
                 n = std::stoll(a, &used);
             } catch (const std::exception& e) {
                 engine::LogError(kTag, std::string("发放钻石接口错误:err=") + e.what());
                 return;
             }
             // stoll stops at the first character it cannot use: "12abc" gives n = 12 with used =
             // 2 against a size of 5, and is refused rather than paid as 12.
             if (used != a.size()) {
                 engine::LogError(kTag, "发放钻石接口错误:err=not an integer: " + a);
                 return;
             }
             // Zero and negative amounts are valid integers but are dropped without a log line.
             if (n > 0) SocialManager::Instance().SendDiamonds(n);
         }},
        {"showWall", [](const std::string&) { ADJoeManager::Instance().showWall(); }},
        {"NetworkCHange",
         [](const std::string& a) { PlatformHost::Current().AttributionSetOffline(a != "true"); }},
        {"reInitLogClient", [](const std::string&) { AliYunAnalytics::Instance().initUrl(); }},
        {"PushLogEvent", [](const std::string&) {}},
        {"GiveOKSReward", [](const std::string&) {}},
    };
    return t;
}

// Kept apart from Table, which Receive searches first, so a hook registered under a built-in name
// does not replace the built-in callback.
std::map<std::string, AdListener::Handler>& TestHooks() {
    static std::map<std::string, AdListener::Handler> t;
    return t;
}
} // namespace

void AdListener::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    PlatformHost::Current();
}

bool AdListener::Knows(const std::string& name) {
    return Table().count(name) || TestHooks().count(name);
}

// Registering a name again replaces its earlier handler.
void AdListener::RegisterTestHook(const std::string& name, Handler handler) {
    TestHooks()[name] = std::move(handler);
}

void AdListener::Receive(const std::string& name, const std::string& arg) {
    // Points into one of the maps rather than copying the handler. Map entries do not move, so the
    // pointer stays good even if the handler registers a hook under another name.
    const Handler* h = nullptr;
    if (auto it = Table().find(name); it != Table().end())
        h = &it->second;
    else if (auto t = TestHooks().find(name); t != TestHooks().end())
        h = &t->second;
    if (!h) {
        engine::LogWarn(kTag, "no callback named " + name);
        return;
    }
    // The host's text is stored and sent on as JSON, which takes only UTF-8.
    const bool valid = engine::IsUtf8(arg);
    if (!valid) engine::LogWarn(kTag, name + ": the argument is not UTF-8; its bad bytes are replaced");
    // A throw stops the handler where it stands and undoes nothing, so a new handler should read
    // and check its whole argument before it changes anything.
    try {
        (*h)(valid ? arg : engine::ValidUtf8(arg));
    } catch (const std::exception& e) {
        engine::LogError(kTag, name + " dropped: " + e.what());
    }
}
