// A small HTTP client with callbacks: each request runs as a routine on the "Http" runner and hands
// its outcome to the callback on the main thread. Errors are never thrown: a failed request reaches
// the callback with isError set.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Orv {

struct HttpResponse {
    /// The reply's HTTP status; 0 when no reply came.
    int64_t statusCode = 0;
    /// What went wrong; none when nothing did.
    std::optional<std::string> statusMessage;
    /// Set only on success, as are the body fields.
    std::map<std::string, std::string> headers;
    std::string responseText;
    std::vector<uint8_t> data;
    /// An HTTP error status or a network failure (a reply slower than 15 s included).
    bool isError = false;
};

using HttpCallback = std::function<void(const HttpResponse&)>;
using HttpHeaders = std::map<std::string, std::string>;

class Http {
public:
    /// Sends a GET for `url` (a whole http or https URL); `callback` (may be empty) runs once the reply
    /// has arrived or the request failed.
    static void Get(const std::string& url, HttpCallback callback = {}, const HttpHeaders& headers = {});
    /// A POST whose body is `body`'s bytes as they stand (none: no body). A body without a Content-Type
    /// among the headers goes as "application/json".
    static void Post(const std::string& url, HttpCallback callback = {},
                     std::optional<std::string> body = std::nullopt, const HttpHeaders& headers = {});

    static constexpr int kTimeoutMs = 15000;
};

} // namespace Orv
