// The stand-in host: recorded calls, callbacks on later frames, the test ads and the SDK stand-ins.
#include "services/host/StandinHost.h"

#include "engine/core/GameObject.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Settings.h"
#include "services/AdListener.h"
#include "services/Params.h"
#include "services/host/TestAdOverlay.h"

#include <chrono>
#include <random>

namespace {
constexpr std::string_view kTag = "StandinHost";
// 4 x 1,048,576 = 4,194,304 bytes, used when "host_log_max_bytes" is not set.
constexpr int kLogMaxBytes = 4 << 20;
using OJson = nlohmann::ordered_json;

const engine::Settings& S() {
    return engine::Settings::Instance();
}
double CallbackDelay() {
    // The setting is in milliseconds and the queue works in seconds: 250 gives 0.25. The divisor
    // has to be a double, or the fraction would be lost.
    return S().GetInt("host_callback_delay_ms", 0) / 1000.0;
}
} // namespace

StandinHost::StandinHost() {
    recordCalls_ = S().GetBool("host_record_calls", false);
    hook_ = engine::Loop::AddFrameHook([this] { Tick(); });
    // What the host reports as soon as the game runs.
    Callback("setAndroidId", PlayerId());
    // These three are queued only when their setting is not empty; the eCPM below goes out in any
    // case, as "15" by default.
    if (std::string c = S().GetString("host_country_code"); !c.empty()) Callback("SetCountryCode", c);
    if (std::string ab = S().GetString("host_ab_group"); !ab.empty()) Callback("SetUpAB", ab);
    if (std::string af = S().GetString("host_af_params"); !af.empty()) Callback("SetAfParam", af);
    Callback("setEcpmValue", S().GetString("host_ecpm", "15"));
}

StandinHost::~StandinHost() {
    // The hook captures `this`, so it must be gone before the members are.
    engine::Loop::RemoveHook(hook_);
    // Deferred: a host torn down at exit must not run the overlay's disable hooks after the engine's
    // own lists are gone (a test ad left behind crashed the quit).
    if (engine::GameObject* o = overlay_.get()) engine::Destroy(o);
}

StandinHost* StandinHost::Current() {
    return dynamic_cast<StandinHost*>(&PlatformHost::Current());
}

std::filesystem::path StandinHost::LogFile() {
    return engine::DataDir() / "analytics.jsonl";
}

// Reads the setting anew on each call; a word it does not know counts as Earned.
StandinHost::Outcome StandinHost::RewardedOutcome() {
    const std::string o = S().GetString("host_rewarded_outcome", "earned");
    if (o == "not_ready") return Outcome::NotReady;
    if (o == "failed") return Outcome::Failed;
    if (o == "closed_early") return Outcome::ClosedEarly;
    return Outcome::Earned;
}

std::vector<StandinHost::Call> StandinHost::CallsTo(const std::string& method) const {
    std::vector<Call> out;
    for (const Call& c : calls_)
        if (c.method == method) out.push_back(c);
    return out;
}

engine::GameObject* StandinHost::Overlay() const {
    return overlay_.get();
}

// Settles the id once: the setting first, then the stored one, else "desktop-" and 16 random hex
// digits. It is cached, so the ids built from it ("dt-", "at-" and "ow-") stay the same for the
// whole run. A generated id is not stored here; it only goes out through "setAndroidId".
std::string StandinHost::PlayerId() {
    if (!playerId_.empty()) return playerId_;
    playerId_ = engine::ValidUtf8(S().GetString("host_player_id"));
    if (playerId_.empty()) playerId_ = engine::PrefStore::Instance().GetString(Params::ANDROID_ID);
    if (playerId_.empty()) {
        // Not from the game's seeded source: whenever the host first wakes, a draw there would shift
        // every later draw of a seeded run.
        static const char* hex = "0123456789abcdef";
        std::random_device device;
        std::uniform_int_distribution<int> digit(0, 15);
        playerId_ = "desktop-";
        for (int i = 0; i < 16; ++i)
            playerId_ += hex[digit(device)];
    }
    return playerId_;
}

// Keeps the current frame number, so that even without a delay the entry waits for the next frame.
// The given delay and "host_callback_delay_ms" add up: 2.5 s and 500 ms make 3 s.
void StandinHost::Callback(std::string name, std::string arg, double delaySeconds) {
    pending_.push_back({engine::Time::frameCount(),
                        engine::Time::realtimeSinceStartup() + delaySeconds + CallbackDelay(),
                        std::move(name), std::move(arg), nullptr});
}

// Shares the queue and the timing of Callback. The names stay empty, as a set `fn` is what makes
// Tick call the handler instead of AdListener.
void StandinHost::Later(std::function<void()> fn, double delaySeconds) {
    pending_.push_back({engine::Time::frameCount(),
                        engine::Time::realtimeSinceStartup() + delaySeconds + CallbackDelay(), "", "",
                        std::move(fn)});
}

void StandinHost::Tick() {
    // Every callback that is due, in the order they were queued; one queued this frame waits a frame.
    const int64_t frame = engine::Time::frameCount();
    const double now = engine::Time::realtimeSinceStartup();
    // Due entries are moved out before the first one runs, because a callback may queue more, and
    // adding to the deque would invalidate the iterator of a running loop.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // An entry queued in frame 10 runs in frame 11 at the earliest. One that is not due yet
        // stays in place and does not hold up later entries with a shorter delay.
        if (it->afterFrame < frame && it->at <= now) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& p : due) {
        if (p.fn)
            p.fn();
        else
            AdListener::Receive(p.name, p.arg);
    }
}

void StandinHost::Append(const std::string& sink, const std::string& what, OJson data) {
    OJson line;
    line["time"] = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
    line["sink"] = sink;
    line["what"] = what;
    line["data"] = std::move(data);
    // The log, with its file and thread, is created by the first line, so its size limit is read
    // once, at that moment.
    if (!log_) log_ = std::make_unique<HostLog>(LogFile(), S().GetInt("host_log_max_bytes", kLogMaxBytes));
    // dump() without an indent escapes line breaks inside strings, so each record stays on one
    // line.
    log_->Write(line.dump());
}

void StandinHost::FlushLog() {
    // Without a log nothing has been written yet, so there is nothing to wait for and none is
    // created.
    if (log_) log_->Flush();
}

// Routes a call by its name. The ad requests and "Comment" get an answer and the two log events go
// to the file. Any other name reaches only the debug log, so nothing calls back for it.
void StandinHost::CallStatic(const std::string& method, const HostArgs& args) {
    if (recordCalls_) calls_.push_back({method, args});
    OJson jargs = OJson::array();
    for (const HostArg& a : args)
        jargs.push_back(HostArgJson(a));
    if (method == "LogEvent" || method == "LogEventDic") {
        Append("host", method, jargs);
    } else if (method == "ShowVideo") {
        // The first argument must hold a string, as std::get throws otherwise; without arguments
        // the scene is logged as "".
        ShowRewarded(args.empty() ? "" : std::get<std::string>(args[0]));
    } else if (method == "ShowInter") {
        ShowInterstitial();
    } else if (method == "Comment") {
        Callback("CommentSuccess");
    } else {
        engine::LogDebug(kTag, method + " " + jargs.dump());
    }
}

// Logs the request first, whatever the outcome. A refusal queues its callback at once; otherwise
// RewardedEnded reports the result, either straight away or when the overlay finishes. The
// callback names are plain text, so the compiler does not notice a changed spelling.
void StandinHost::ShowRewarded(const std::string& scene) {
    Append("host", "ShowVideo", OJson::array({scene}));
    const Outcome outcome = RewardedOutcome();
    if (outcome == Outcome::NotReady) {
        Callback("NotRewaredAd");
        return;
    }
    if (outcome == Outcome::Failed) {
        Callback("RewaredShowFailed", "the stand-in host has no video to show");
        return;
    }
    const float seconds = S().GetFloat("host_ad_seconds", 5);
    // With no time to show, the overlay is skipped and the result is queued directly;
    // "closed_early" then counts as not watched.
    if (seconds <= 0) {
        RewardedEnded(outcome == Outcome::Earned);
        return;
    }
    TestAdOverlay* ad = TestAdOverlay::Show(seconds, true, [this](bool watched) { RewardedEnded(watched); });
    if (!ad) {
        Callback("RewaredShowFailed", "the test ad could not be shown");
        return;
    }
    overlay_ = engine::Ref<engine::GameObject>(ad->gameObject());
    // A player who closes early, played by the host itself: halfway through.
    if (outcome == Outcome::ClosedEarly)
        Later(
            [a = engine::Ref<TestAdOverlay>(ad)] {
                // With the default 5 s this is queued for 2.5 s. The player may have closed the ad
                // by then, so it is looked up through its Ref.
                if (TestAdOverlay* o = a.get()) o->Close();
            },
            seconds / 2);
}

void StandinHost::RewardedEnded(bool watched) {
    if (watched) {
        // The eCPM is queued ahead of the reward, and the queue keeps that order, so whatever
        // handles the reward finds the new value already reported.
        Callback("setEcpmValue", S().GetString("host_ecpm", "15"));
        Callback("GiveReward");
        Callback("RewaredClose", "yes");
    } else {
        // An unfinished video sends no "GiveReward": the close is reported first, then the failure
        // with its reason.
        Callback("RewaredClose", "no");
        Callback("RewaredShowFailed", "the video was closed before the end");
    }
}

// Answers through "CallBackInterAd": an empty argument means the ad counts as shown, a text says
// why it was not. The overlay's `bool` is ignored, so an ad closed early also counts as shown. Any
// outcome setting other than "failed" lets it show.
void StandinHost::ShowInterstitial() {
    Append("host", "ShowInter", OJson::array());
    const bool shows = S().GetString("host_interstitial_outcome", "shown") != "failed";
    const float seconds = S().GetFloat("host_interstitial_seconds", 3);
    if (!shows) {
        Callback("CallBackInterAd", "the stand-in host has no interstitial to show");
        return;
    }
    if (seconds <= 0) {
        Callback("CallBackInterAd", "");
        return;
    }
    TestAdOverlay* ad =
        TestAdOverlay::Show(seconds, false, [this](bool) { Callback("CallBackInterAd", ""); });
    if (!ad)
        Callback("CallBackInterAd", "the test ad could not be shown");
    else
        overlay_ = engine::Ref<engine::GameObject>(ad->gameObject());
}

void StandinHost::AnalyticsTrack(const std::string& event, const OJson& properties) {
    Append("analytics_sdk", "track", OJson{{"event", event}, {"properties", properties}});
}

void StandinHost::AnalyticsAdReport(const std::string& kind, const OJson& report) {
    // The prefix keeps ad reports apart from tracked events in the same sink: a kind of "click" is
    // logged as "ad_click".
    Append("analytics_sdk", "ad_" + kind, report);
}

void StandinHost::AnalyticsSetAttributionId(const std::string& id) {
    Append("analytics_sdk", "attribution_id", OJson::array({id}));
}

void StandinHost::AnalyticsDeviceId(std::function<void(std::string)> done) {
    Later([this, done] { done("dt-" + PlayerId()); });
}

void StandinHost::AnalyticsSetAttributionDeviceId(const std::string& id) {
    Append("analytics_sdk", "attribution_device_id", OJson::array({id}));
}

void StandinHost::AttributionStart(const OJson& config) {
    // Works on a copy, so the caller's config keeps its token.
    OJson shown = config;
    shown.erase("appToken"); // a setting, never logged
    Append("attribution_sdk", "start", shown);
}

// The token is left out of the line; only the two parameter sets are written.
void StandinHost::AttributionTrack(const std::string& /*token*/, const OJson& callbackParams,
                                   const OJson& partnerParams) {
    Append("attribution_sdk", "track", OJson{{"callback", callbackParams}, {"partner", partnerParams}});
}

void StandinHost::AttributionSetOffline(bool offline) {
    Append("attribution_sdk", "offline", OJson::array({offline}));
}

// Records that a token was set, with an empty array in place of its value.
void StandinHost::AttributionSetPushToken(const std::string& /*token*/) {
    Append("attribution_sdk", "push_token", OJson::array());
}

void StandinHost::AttributionAddSessionParam(const std::string& key, const std::string& value) {
    Append("attribution_sdk", "session_param", OJson{{key, value}});
}

std::string StandinHost::AttributionDeviceId() {
    return "at-" + PlayerId();
}

// Queues just one of the two handlers. The choice rests on the same setting that OfferwallCanShow
// reads, so the two agree as long as it does not change.
void StandinHost::OfferwallInit(const std::string& /*appHash*/, const std::string& /*userId*/,
                                std::function<void()> onSuccess, std::function<void(std::string)> onError) {
    if (S().GetBool("host_offerwall_available", true))
        Later(std::move(onSuccess));
    else
        Later([onError] { onError("the offerwall is not available here"); });
}

// Holds a single pair of handlers, so a second call replaces the first; OfferwallShow skips an
// empty one.
void StandinHost::OfferwallSetListener(std::function<void()> onOpened, std::function<void()> onClosed) {
    wallOpened_ = std::move(onOpened);
    wallClosed_ = std::move(onClosed);
}

bool StandinHost::OfferwallCanShow() {
    return S().GetBool("host_offerwall_available", true);
}

void StandinHost::OfferwallTeaserEvent(int code) {
    Append("offerwall_sdk", "teaser", OJson::array({code}));
}

void StandinHost::OfferwallShow() {
    // The desktop has no wall to browse: it opens and closes again at once.
    Append("offerwall_sdk", "show", OJson::array());
    // The queue gets copies, opened before closed, so a listener set afterwards does not change
    // events already waiting.
    if (wallOpened_) Later(wallOpened_);
    if (wallClosed_) Later(wallClosed_);
}

void StandinHost::OfferwallRequestRewards(std::function<void(OfferwallRewards)> onSuccess,
                                          std::function<void(std::string)> /*onError*/) {
    OfferwallRewards r;
    r.AlreadySpentCoins = S().GetInt("host_offerwall_spent", 0);
    // Both fields carry the same amount: a setting of 50 reports 50 spent and 50 as the reward. It
    // is read now and copied into the handler, not read again when that runs.
    r.Reward = r.AlreadySpentCoins;
    Later([onSuccess, r] { onSuccess(r); });
}

std::string StandinHost::OfferwallUserId() {
    return "ow-" + PlayerId();
}
