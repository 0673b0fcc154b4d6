// The cloud log client: the context every log request carries (a snapshot taken at start-up), the
// session id, and the building and sending of one request. The send queue in front of it is
// SDKManager's.
#pragma once

#include "engine/net/HttpRequest.h"
#include "services/URL.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class AliYunAnalytics {
public:
    static constexpr const char* VERSION = "1.4.0";
    static constexpr const char* LOG_REPORT_PATH = "/logstores/log/track";
    static constexpr const char* FIRST_LOGIN_DATE_KEY = "FIRST_LOGIN_DATE";
    static constexpr const char* DAYS_FROM_FIRST_LOGIN_KEY = "DAYS_FROM_FIRST_LOGIN";

    /// The shared client, made on first use. Reset for tests.
    static AliYunAnalytics& Instance();

    bool isInit = false;
    std::string appId, engine, platform, cversion, loginDays, app_version, country, channel;
    std::string sid, pid, firstLoginDate;
    int daysFromFirstLogin = 0;
    std::optional<URL> logReportUrl;
    std::string af_adSet, af_channel, af_campaign;

    /// The log store's endpoint (scheme and host): the setting "log_store_url"; "" when none is set.
    static std::string BASE_URL();

    /// Stores the context, the player id from the preference store, and starts a session.
    void Init(std::string appId, std::string engine, std::string platform, std::string cversion,
              std::string channel, std::string loginDays, std::string app_version, std::string country,
              std::string af_adSet, std::string af_channel, std::string af_campaign);
    /// A new session id: the UTC file time plus a random 32-bit number times 1,000,000.
    void initUrl();
    /// The request address of one event (also stored in logReportUrl and fills the first-login keys).
    std::string BuildRequest(const std::string& evname, const std::string& ev);
    /// Starts the GET of one event; `done` gets the reply's status (0: no reply) and whether it succeeded.
    void SendEvent(const std::string& evname, const std::string& ev, std::function<void(long, bool)> done);
    struct ReplyOutcome {
        long status = 0; // 0: no reply came
        bool ok = false;
    };
    /// Reads a log request's reply: its status and whether it succeeded. The body is only logged (its
    /// first characters, made valid UTF-8).
    static ReplyOutcome ReadReply(const engine::HttpResponse& r);

private:
    static int DayOfYear();
};
