// What the HTTP client sends and what it hands back: plain records, and the URL building they share.
// Server base URLs are settings, so a request names the setting of its server and a path on it.
#pragma once

#include "engine/core/FieldTable.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// Settings keys of the servers' base URLs (scheme, host and any leading path), e.g. "http://127.0.0.1:8080".
namespace servers {
inline constexpr const char* kSettings = "settings_server_url";
inline constexpr const char* kCount = "count_server_url";
inline constexpr const char* kLogStore = "log_store_url";
inline constexpr const char* kReward = "reward_server_url";
} // namespace servers

enum class HttpMethod { Get, Post };

/// How query keys and values are escaped: RFC 3986 (letters, digits and "-._~" stay as they are), or
/// every byte as "%" and two lowercase hex digits, as the log store expects.
enum class QueryEscape { Standard, EveryByte };

using HttpPairs = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    /// Settings key of the server's base URL; empty when `url` is a whole URL.
    std::string server;
    /// The path on that server ("/getCoin"), or the whole URL when `server` is empty.
    std::string url;
    /// Appended in this order after "?" (or "&" when the path already has a query), escaped.
    HttpPairs query;
    QueryEscape escape = QueryEscape::Standard;
    HttpPairs headers;
    /// Sent as is (POST only); none sends an empty body.
    std::optional<std::string> body;
    /// The Content-Type header of a POST; empty leaves it to the headers above.
    std::string contentType;
    /// The whole request, connection included, must end within this time.
    int timeoutMs = 15000;
    int connectTimeoutMs = 10000;
    /// The largest reply body taken; a larger one fails the request as too large (its body dropped).
    size_t maxBodyBytes = kDefaultMaxBodyBytes;
    static constexpr size_t kDefaultMaxBodyBytes = 4 * 1024 * 1024;

    static HttpRequest Get(std::string server, std::string path, HttpPairs query = {});
    /// A POST whose body is `body` as JSON text, members in the order they were added.
    static HttpRequest PostJson(std::string server, std::string path, const OrderedJson& body,
                                std::string contentType = "application/json;charset=utf-8");
};

struct HttpResponse {
    /// The HTTP status; 0 when no reply came (refused, timed out, cancelled, no server configured).
    long status = 0;
    std::string body;
    HttpPairs headers;
    /// Empty exactly when the request succeeded with a 2xx status; otherwise what went wrong.
    std::string error;
    bool timedOut = false;
    /// The reply was larger than the request's maxBodyBytes.
    bool tooLarge = false;

    bool ok() const { return error.empty(); }
    /// The body read as JSON; nullopt (with `why` set) when it is not JSON.
    std::optional<Json> JsonBody(std::string* why = nullptr) const;
    /// The value of a reply header, matched without regard to case; "" when absent.
    std::string Header(std::string_view name) const;
};

/// The first `count` characters of UTF-8 text (all of a shorter one), never cutting a character.
std::string FirstCharacters(std::string_view text, size_t count);
/// A body as a log line may show it: its first 200 characters, then how long the whole was.
std::string BodyForLog(std::string_view body);

/// Whether the client follows a redirect from `from` to `to`: only to the same host, over http or
/// https, and never from https down to http. An address that does not parse is not followed.
bool RedirectAllowed(std::string_view from, std::string_view to);

std::string EscapeQuery(std::string_view text, QueryEscape how);
/// base + path + "?" + escaped pairs joined by "&".
std::string BuildUrl(std::string_view base, std::string_view path, const HttpPairs& query, QueryEscape how);

} // namespace engine
