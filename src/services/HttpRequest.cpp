// The offerwall claim's poster.
#include "services/HttpRequest.h"

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"

// Sends one JSON POST to the reward server and leaves the outcome in resBody, to be read once the
// task has finished. The singleton has a single such field, so a later request overwrites the
// reply of an earlier one.
engine::Task<void> HttpRequest::PostReq(std::string path, std::string data) {
    engine::HttpRequest r;
    r.method = engine::HttpMethod::Post;
    r.server = engine::servers::kReward;
    r.url = std::move(path);
    r.body = std::move(data);
    r.contentType = "application/json";
    r.timeoutMs = kTimeoutMs;
    r.connectTimeoutMs = 3000;
    r.maxBodyBytes = 16 * 1024; // a claim reply is one code and one number
    const engine::HttpResponse reply = co_await engine::HttpClient::Instance().SendAsync(std::move(r));
    // Status 0 skips this branch and is reported by its error text below; a 404 is reported here
    // by its number.
    if (reply.status != 0 && (reply.status < 200 || reply.status >= 300)) {
        engine::LogError("HttpRequest",
                         engine::Str("Network request failed with status code: ", reply.status));
        resBody.clear();
    } else if (!reply.ok()) {
        engine::LogError("HttpRequest", "Network request encountered an exception: " + reply.error);
        resBody.clear();
    } else {
        resBody = reply.body;
    }
}
