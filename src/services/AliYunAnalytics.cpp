// The cloud log client's context and requests.
#include "services/AliYunAnalytics.h"

#include "engine/core/JsonValue.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reset.h"
#include "engine/net/HttpClient.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Settings.h"

#include <chrono>
#include <ctime>
#include <memory>

namespace {
// Builds and sends one log request per event and reports how it went. Init stores the context and
// calls initUrl for a session id; SendEvent then has BuildRequest put both into the address, and
// ReadReply turns the answer into the outcome for the caller. Init has to come before the first
// event, because BuildRequest takes the fields as they stand and would send them empty.
constexpr std::string_view kTag = "AliYunAnalytics";
// 100 ns intervals from 1601-01-01 to 1970-01-01.
constexpr int64_t kFileTimeEpoch = 116444736000000000LL;

// Holds the client by pointer so that a reset can destroy it and the next Instance call makes a
// new one with no context. References taken before a reset are dangling afterwards.
std::unique_ptr<AliYunAnalytics>& Slot() {
    static std::unique_ptr<AliYunAnalytics> s;
    return s;
}
const bool g_reset = engine::RegisterReset([] { Slot().reset(); });
} // namespace

AliYunAnalytics& AliYunAnalytics::Instance() {
    if (!Slot()) Slot() = std::make_unique<AliYunAnalytics>();
    return *Slot();
}

std::string AliYunAnalytics::BASE_URL() {
    return engine::Settings::Instance().GetString(engine::servers::kLogStore);
}

void AliYunAnalytics::Init(std::string appId_, std::string engine_, std::string platform_,
                           std::string cversion_, std::string channel_, std::string loginDays_,
                           std::string app_version_, std::string country_, std::string af_adSet_,
                           std::string af_channel_, std::string af_campaign_) {
    appId = std::move(appId_);
    engine = std::move(engine_);
    platform = std::move(platform_);
    cversion = std::move(cversion_);
    channel = std::move(channel_);
    loginDays = std::move(loginDays_);
    app_version = std::move(app_version_);
    country = std::move(country_);
    af_adSet = std::move(af_adSet_);
    af_channel = std::move(af_channel_);
    af_campaign = std::move(af_campaign_);
    // Read once here: a player id stored later is not sent until Init runs again.
    pid = engine::PrefStore::Instance().GetString("android_id");
    isInit = true;
    initUrl();
}

void AliYunAnalytics::initUrl() {
    using namespace std::chrono;
    // Nanoseconds divided by 100 give 100 ns steps: one second after the start of 1970 is 10000000
    // steps, so fileTime is 116444736010000000.
    const int64_t fileTime =
        duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() / 100 + kFileTimeEpoch;
    const int64_t r = engine::Random::Range(0, 0x7fffffff);
    // The random part stays below about 2.2e15, so the sum is far from the int64_t limit.
    sid = std::to_string(fileTime + r * 1000000LL);
}

// Counts in local time. tm_yday starts at 0, so 1 January gives 1 and 1 February gives 32.
int AliYunAnalytics::DayOfYear() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_yday + 1;
}

std::string AliYunAnalytics::BuildRequest(const std::string& evname, const std::string& ev) {
    engine::PrefStore& prefs = engine::PrefStore::Instance();
    // 1-2. The first-login keys, written once on the first send after install.
    firstLoginDate = prefs.GetString(FIRST_LOGIN_DATE_KEY);
    // An empty text means nothing is stored yet. The date is kept as a day of the year, so a first
    // send on 1 February stores "32", which later goes out as createdAt.
    if (firstLoginDate.empty()) {
        firstLoginDate = std::to_string(DayOfYear());
        prefs.SetString(FIRST_LOGIN_DATE_KEY, firstLoginDate);
    }
    daysFromFirstLogin = prefs.GetInt(DAYS_FROM_FIRST_LOGIN_KEY, 0);
    if (daysFromFirstLogin == 0) {
        daysFromFirstLogin = DayOfYear() - std::atoi(firstLoginDate.c_str()) + 1;
        prefs.SetInt(DAYS_FROM_FIRST_LOGIN_KEY, daysFromFirstLogin);
    }
    // 3-4.
    URL url(BASE_URL(), LOG_REPORT_PATH);
    url.setQuery("version", VERSION);
    url.setQuery("APIVersion", "0.6.0");
    url.setQuery("fingerprintId", sid);
    url.setQuery("createdAt", firstLoginDate);
    url.setQuery("loginDays", loginDays);
    url.setQuery("appVersion", app_version);
    url.setQuery("country", country);
    url.setQuery("af_adSet", af_adSet);
    url.setQuery("af_channel", af_channel);
    url.setQuery("af_campaign", af_campaign);
    url.setQuery("channel", channel);
    url.setQuery("appid", appId);
    url.setQuery("engine", engine);
    url.setQuery("platform", platform);
    url.setQuery("cversion", cversion);
    url.setQuery("playerId", pid);
    url.setQuery("event", evname);
    url.setQuery("data", ev);
    logReportUrl = url;
    return url.ToString();
}

void AliYunAnalytics::SendEvent(const std::string& evname, const std::string& ev,
                                std::function<void(long, bool)> done) {
    engine::HttpRequest request;
    try {
        request.url = BuildRequest(evname, ev);
    } catch (const std::exception& e) {
        // A request that cannot be built is reported like one that got no reply, with status 0, so
        // the caller still gets its answer.
        engine::LogWarn(kTag, e.what());
        done(0, false);
        return;
    }
    request.timeoutMs = 10000;
    request.connectTimeoutMs = 3000;
    request.maxBodyBytes = 16 * 1024; // the reply is only logged
    // Captures done by value and not the client itself; ReadReply is static, so a reply that
    // arrives after a reset touches no destroyed object.
    engine::HttpClient::Instance().Send(std::move(request), [done](const engine::HttpResponse& r) {
        const ReplyOutcome o = ReadReply(r);
        done(o.status, o.ok);
    });
}

// Text is repaired after BodyForLog has shortened it, since a cut can split a character of several
// bytes.
AliYunAnalytics::ReplyOutcome AliYunAnalytics::ReadReply(const engine::HttpResponse& r) {
    if (r.ok())
        engine::LogDebug(kTag, "log sent: " + engine::ValidUtf8(engine::BodyForLog(r.body)));
    else
        engine::LogInfo(kTag, "log failed: " + engine::ValidUtf8(r.error));
    return {r.status, r.ok()};
}
