// The HTTP client: libcurl's multi interface, driven by Poll() once a frame on the main thread, so no
// request ever blocks a frame and every completion runs on the main thread. The client starts no
// thread of its own (curl may use its resolver thread for host names).
#pragma once

#include "engine/core/Task.h"
#include "engine/net/HttpRequest.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

using HttpRequestId = std::uint64_t;
using HttpCompletion = std::function<void(const HttpResponse&)>;

class HttpClient {
public:
    /// The game's client, made on first use; it polls itself from a frame hook of the loop.
    static HttpClient& Instance();

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Starts a request and returns at once. `done` (may be empty) runs later from Poll(), never from
    /// inside Send(). A request whose server has no base URL configured, or any request while the
    /// setting "network_reachability" is "none", fails without touching the network, at the next
    /// Poll(). A reply body larger than the request's maxBodyBytes fails it with tooLarge set.
    HttpRequestId Send(HttpRequest request, HttpCompletion done);
    /// The same as a task: it ends with the response (failures included; check ok()). When `token` is
    /// cancelled first, the request stops and the task ends with OperationCanceled.
    Task<HttpResponse> SendAsync(HttpRequest request, CancellationToken token = {});
    /// Stops a request that has not completed yet; its completion will not run. False when the id is
    /// unknown or already completed.
    bool Cancel(HttpRequestId id);
    /// Stops every request; none of their completions run.
    void CancelAll();

    /// Moves transfers on without waiting and runs the completions of those that ended, in the order
    /// they ended. A completion may send or cancel requests; an exception from it is logged.
    void Poll();
    /// Requests sent and not yet completed or cancelled.
    size_t Pending() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
