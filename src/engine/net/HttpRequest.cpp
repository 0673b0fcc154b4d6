// URL building and response helpers.
#include "engine/net/HttpRequest.h"

#include "engine/core/Log.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

namespace engine {
namespace {
struct UrlParts {
    std::string scheme, host;
};
// Parses with curl's own URL parser, so the redirect check reads an address as the transfer would.
// Yields nullopt when the address does not parse or lacks a scheme or host.
std::optional<UrlParts> PartsOf(std::string_view url) {
    CURLU* u = curl_url();
    if (!u) return std::nullopt;
    std::optional<UrlParts> out;
    char* scheme = nullptr;
    char* host = nullptr;
    if (curl_url_set(u, CURLUPART_URL, std::string(url).c_str(), 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
        auto lower = [](std::string t) {
            std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
            return t;
        };
        out = UrlParts{lower(scheme), lower(host)};
    }
    // Reached on success and failure alike; curl_free() accepts the null left by a part that was
    // not read.
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(u);
    return out;
}
} // namespace

bool RedirectAllowed(std::string_view from, std::string_view to) {
    const std::optional<UrlParts> a = PartsOf(from), b = PartsOf(to);
    if (!a || !b || a->host != b->host) return false;
    if (b->scheme == "https") return true;
    // An http target passes only when the request was on http already, so https never drops to
    // http.
    return b->scheme == "http" && a->scheme == "http";
}

HttpRequest HttpRequest::Get(std::string server, std::string path, HttpPairs query) {
    HttpRequest r;
    r.server = std::move(server);
    r.url = std::move(path);
    r.query = std::move(query);
    return r;
}

HttpRequest HttpRequest::PostJson(std::string server, std::string path, const OrderedJson& body,
                                  std::string contentType) {
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.server = std::move(server);
    r.url = std::move(path);
    r.body = body.dump();
    r.contentType = std::move(contentType);
    return r;
}

std::optional<Json> HttpResponse::JsonBody(std::string* why) const {
    // An empty body is not valid JSON either and takes the catch path.
    try {
        return Json::parse(body);
    } catch (const Json::exception& e) {
        if (why) *why = e.what();
        return std::nullopt;
    }
}

std::string HttpResponse::Header(std::string_view name) const {
    for (const auto& [k, v] : headers)
        if (EqualsIgnoreCase(k, name)) return v;
    return "";
}

std::string FirstCharacters(std::string_view text, size_t count) {
    size_t i = 0;
    for (size_t n = 0; i < text.size() && n < count; ++n) {
        ++i;
        // Bytes of the form 10xxxxxx continue a character. "é" is C3 A9, and A9 & C0 is 80, so a
        // count of 1 returns both bytes.
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            ++i; // continuation bytes belong to the same character
    }
    return std::string(text.substr(0, i));
}

std::string BodyForLog(std::string_view body) {
    constexpr size_t kShown = 200;
    std::string shown = FirstCharacters(body, kShown);
    // Both sizes are in bytes, so they differ exactly when characters were cut off.
    if (shown.size() < body.size()) shown += Str("... (", body.size(), " bytes)");
    return shown;
}

std::string EscapeQuery(std::string_view text, QueryEscape how) {
    // RFC 3986 asks for upper-case hex digits; the log store's form spells them in lower case.
    const char* hex = how == QueryEscape::Standard ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    out.reserve(text.size() * 3);
    for (char ch : text) {
        // Unsigned, so that bytes from 0x80 up give table indexes of 0 to 15 instead of negative
        // ones.
        unsigned char c = static_cast<unsigned char>(ch);
        bool keep = how == QueryEscape::Standard &&
                    ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~');
        if (keep) {
            out += char(c);
        } else {
            out += '%';
            // High half first: "/" is 0x2F, giving 2 and 15, so "%2F" in the standard form and
            // "%2f" in the other.
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string BuildUrl(std::string_view base, std::string_view path, const HttpPairs& query, QueryEscape how) {
    std::string url(base);
    // Drops one slash when both sides have one; when neither has, none is added.
    if (!url.empty() && url.back() == '/' && !path.empty() && path.front() == '/') url.pop_back();
    url += path;
    // A path "/a?x=1" with the pair y=2 becomes "/a?x=1&y=2".
    char sep = url.find('?') == std::string::npos ? '?' : '&';
    for (const auto& [k, v] : query) {
        url += sep;
        url += EscapeQuery(k, how);
        url += '=';
        url += EscapeQuery(v, how);
        sep = '&';
    }
    return url;
}

} // namespace engine
