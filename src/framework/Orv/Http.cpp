// Requests as routines on the "Http" runner, over the engine's HTTP client.
#include "framework/Orv/Http.h"

#include "engine/core/FieldTable.h"
#include "engine/net/HttpClient.h"
#include "framework/Orv/RoutineRunner.h"

#include <memory>

namespace Orv {
namespace {
/// Stops the request when its routine ends early (its runner cancelled or destroyed).
struct InFlight {
    // Zero means there is nothing to cancel: either nothing was sent yet or the reply has arrived.
    engine::HttpRequestId id = 0;
    InFlight() = default;
    // A copy would cancel the same request a second time from its own destructor.
    InFlight(const InFlight&) = delete;
    InFlight& operator=(const InFlight&) = delete;
    ~InFlight() {
        if (id) engine::HttpClient::Instance().Cancel(id);
    }
};

HttpResponse ToResponse(const engine::HttpResponse& r) {
    HttpResponse out;
    out.statusCode = r.status;
    // A failed reply keeps only its status and error text. A 404, for example, gives statusCode
    // 404 and isError true, with headers, responseText and data left empty.
    if (!r.ok()) {
        out.statusMessage = r.error;
        out.isError = true;
        return out;
    }
    // If a header name repeats, the last value wins.
    for (const auto& [name, value] : r.headers)
        out.headers[name] = value;
    out.responseText = r.body;
    out.data.assign(r.body.begin(), r.body.end());
    return out;
}

// Both parameters are taken by value so that they live in the coroutine frame after Start has
// returned.
engine::Routine SendAndReport(engine::HttpRequest request, HttpCallback callback) {
    // The reply slot is shared with the client's callback, which can then write to it even if this
    // routine's frame is already gone.
    auto reply = std::make_shared<std::optional<engine::HttpResponse>>();
    InFlight inFlight;
    inFlight.id = engine::HttpClient::Instance().Send(std::move(request),
                                                      [reply](const engine::HttpResponse& r) { *reply = r; });
    // The condition is a local: g++ 12 destroys a capturing temporary inside co_await twice.
    std::function<bool()> arrived = [reply] { return reply->has_value(); };
    co_await engine::WaitUntil(arrived);
    // Clearing the id before the callback keeps the destructor from cancelling a finished request,
    // even when the callback throws.
    inFlight.id = 0;
    if (callback) callback(ToResponse(**reply));
}

void Start(engine::HttpRequest request, const HttpHeaders& headers, HttpCallback callback) {
    request.timeoutMs = Http::kTimeoutMs;
    for (const auto& [name, value] : headers)
        request.headers.emplace_back(name, value);
    RoutineRunner::RunRoutine("Http", SendAndReport(std::move(request), std::move(callback)));
}
} // namespace

void Http::Get(const std::string& url, HttpCallback callback, const HttpHeaders& headers) {
    engine::HttpRequest r;
    r.method = engine::HttpMethod::Get;
    r.url = url;
    Start(std::move(r), headers, std::move(callback));
}

void Http::Post(const std::string& url, HttpCallback callback, std::optional<std::string> body,
                const HttpHeaders& headers) {
    engine::HttpRequest r;
    r.method = engine::HttpMethod::Post;
    r.url = url;
    r.body = std::move(body);
    // Header names are compared without regard to case, so a caller's "content-type: text/plain"
    // counts as typed and the JSON default is not applied. Without a body no content type is set
    // either.
    bool typed = false;
    for (const auto& entry : headers)
        typed = typed || engine::EqualsIgnoreCase(entry.first, "Content-Type");
    if (!typed && r.body) r.contentType = "application/json";
    Start(std::move(r), headers, std::move(callback));
}

} // namespace Orv
