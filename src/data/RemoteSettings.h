// The start-up fetch of the remote settings record from the settings server, keyed by an application
// id, bounded by 3000 ms of game time. A good reply is kept as configData and cached in the preference
// store; a failed fetch leaves the caller on the cached record or the built-in defaults.
#pragma once

#include "engine/core/FieldTable.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/net/HttpClient.h"
#include "engine/store/PrefStore.h"
#include "framework/ClassName.h"
#include "framework/Singleton.h"

#include <optional>
#include <string>

/// The application id the settings server knows the game by. The desktop build asks as the Android
/// build does.
inline constexpr const char* kRemoteSettingsAppId = "Dqflmqywea6";

namespace remote_settings {
/// The largest reply taken; a larger one fails the fetch as too large.
inline constexpr size_t kMaxReplyBytes = 256 * 1024;
/// The request for an application's settings: GET <settings_server_url>/events/selectinfo?appid=<id>.
engine::HttpRequest Request(const std::string& appid);
/// The address that request asks, or "" when no settings server is configured.
std::string Url(const engine::HttpRequest& request);
/// The "result" of a reply as text ("0" for both "0" and 0).
std::string ResultText(const engine::Json& result);
/// `content.bannerConfig` of a reply, or nullptr when the reply lacks it or it is not an object.
const engine::Json* BannerConfig(const engine::Json& reply);
/// The first `count` characters of UTF-8 text (all of a shorter one).
std::string FirstCharacters(const std::string& text, size_t count);
} // namespace remote_settings

template <class T> class RemoteSettings : public Singleton<RemoteSettings<T>> {
public:
    /// The settings server's address up to and including "appid=", from the `settings_server_url`
    /// setting; "" when none is set (the fetch then fails at once and the defaults apply).
    std::string baseUrl;
    /// Time allowed for the whole fetch, in milliseconds of game time.
    int joinTime = 3000;
    /// The last address asked.
    std::string url;
    /// The record of the last fetch or fallback; none until one has been made.
    std::optional<T> configData;

    RemoteSettings() : baseUrl(remote_settings::Url(remote_settings::Request(""))) {}

    /// Fetches the record for `appid`. False: the fetch succeeded and configData holds the reply's record.
    /// True: it failed; after a time-out or a reply whose result is "0" configData keeps its value, after
    /// any other failure it holds the cached record or the built-in defaults.
    engine::Task<bool> Init(std::string appid);
    /// A plain GET cancelled after `timeout` seconds of game time: "超时" when cancelled, else the first
    /// 100 characters of the reply text.
    engine::Task<std::string> GetRequest(std::string address, float timeout);

    /// The error flag of the last Init.
    bool IsError() const { return error_; }
    /// The preference key of the cached reply: the record type's name.
    static std::string CacheKey() { return ClassSimpleName<T>(); }

private:
    /// The reply's record read into a default one; none when a value does not fit its field.
    static std::optional<T> ReadRecord(const engine::Json& banner);
    void FallBack();

    bool error_ = false;
};

template <class T> std::optional<T> RemoteSettings<T>::ReadRecord(const engine::Json& banner) {
    T record;
    // Nested rows (GmoControl, Ads_RegionXEcpm, ...) are read by the same rules as the top level.
    const engine::FromJsonReport report = T::Fields().FromJson(record, banner, /*ignoreCase=*/true);
    if (!report.invalid.empty()) return std::nullopt; // unknown keys are ignored, wrong values are not
    return record;
}

template <class T> void RemoteSettings<T>::FallBack() {
    const std::string cached = engine::PrefStore::Instance().GetString(CacheKey());
    const engine::Json reply = engine::Json::parse(cached, nullptr, false);
    if (const engine::Json* banner = remote_settings::BannerConfig(reply))
        if (std::optional<T> record = ReadRecord(*banner)) {
            configData = std::move(record);
            return;
        }
    configData = T();
}

template <class T> engine::Task<bool> RemoteSettings<T>::Init(std::string appid) {
    engine::HttpRequest request = remote_settings::Request(appid);
    url = remote_settings::Url(request);
    error_ = false;

    engine::CancellationTokenSource timeLimit;
    timeLimit.CancelAfter(joinTime);
    std::optional<engine::HttpResponse> reply;
    bool timedOut = false;
    std::string failure;
    try {
        reply = co_await engine::HttpClient::Instance().SendAsync(std::move(request), timeLimit.Token());
    } catch (const engine::OperationCanceled&) {
        timedOut = true;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (timedOut) {
        engine::LogWarn("RemoteSettings", engine::Str("云控获取网络错误或超时", joinTime, "ms"));
        error_ = true;
        co_return true;
    }

    if (!reply) {
        // the send itself failed: failure says why
    } else if (!reply->ok()) {
        failure = reply->error;
    } else {
        const engine::Json parsed = engine::Json::parse(reply->body, nullptr, false);
        if (!parsed.is_object()) {
            failure = "the reply is not a JSON object";
        } else if (!parsed.contains("result")) {
            failure = "the reply has no result";
        } else if (remote_settings::ResultText(parsed["result"]) == "0") {
            error_ = true;
            engine::LogWarn("RemoteSettings", "云控获取错误:" + engine::BodyForLog(reply->body));
            co_return true;
        } else if (const engine::Json* banner = remote_settings::BannerConfig(parsed); !banner) {
            failure = "the reply has no content.bannerConfig object";
        } else if (std::optional<T> record = ReadRecord(*banner); !record) {
            failure = "a value of content.bannerConfig does not fit its field";
        } else {
            engine::LogInfo("RemoteSettings", "云控获取成功:" + engine::BodyForLog(reply->body));
            configData = std::move(record);
            engine::PrefStore::Instance().SetString(CacheKey(), reply->body);
            engine::LogInfo("RemoteSettings", "云控序列化成功...");
            co_return false;
        }
    }

    error_ = true;
    engine::LogWarn("RemoteSettings", engine::Str("云控请求超时", joinTime, "ms,取消任务"));
    engine::LogWarn("RemoteSettings", "云控获取异常处理:" + failure);
    FallBack();
    co_return true;
}

template <class T>
engine::Task<std::string> RemoteSettings<T>::GetRequest(std::string address, float timeout) {
    engine::HttpRequest request;
    request.url = std::move(address);
    engine::CancellationTokenSource timeLimit;
    timeLimit.CancelAfter(int(timeout * 1000));
    std::optional<engine::HttpResponse> reply;
    try {
        reply = co_await engine::HttpClient::Instance().SendAsync(std::move(request), timeLimit.Token());
    } catch (const engine::OperationCanceled&) {
    }
    if (!reply) co_return "超时";
    co_return remote_settings::FirstCharacters(reply->body, 100);
}
