// The offerwall claim's poster: one JSON POST whose reply body it keeps (empty after any failure).
#pragma once

#include "engine/core/Task.h"
#include "framework/Singleton.h"

#include <string>

class HttpRequest : public Singleton<HttpRequest> {
public:
    static constexpr int kTimeoutMs = 10000;
    std::string resBody;

    /// POSTs `data` as "application/json" to `path` on the reward server (setting "reward_server_url").
    engine::Task<void> PostReq(std::string path, std::string data);
};
