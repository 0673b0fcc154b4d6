// Shared by the HTTP tests: stand-in servers on loopback with every server setting pointing at them,
// and a frame loop that polls the client the way the game's loop does.
#pragma once

#include "engine/net/HttpClient.h"
#include "engine/store/Settings.h"
#include "standin-servers/StandinServers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

namespace kmtest {

class HttpTest : public ::testing::Test {
protected:
    standin::Servers servers;

    void SetUp() override {
        ASSERT_GT(servers.Start(), 0);
        for (const char* key : {engine::servers::kSettings, engine::servers::kCount,
                                engine::servers::kLogStore, engine::servers::kReward})
            engine::Settings::Instance().Set(key, servers.BaseUrl());
    }
    // Connections go before the server stops, so that it need not wait for them.
    void TearDown() override { engine::HttpClient::Instance().CancelAll(); }

    /// Polls once a millisecond or so until `done` says so or `maxMs` pass; false on time-out.
    static bool RunFrames(const std::function<bool()>& done, int maxMs = 5000) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            engine::HttpClient::Instance().Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    /// Sends a request and runs frames until it completes.
    static std::optional<engine::HttpResponse> Fetch(engine::HttpRequest r, int maxMs = 5000) {
        std::optional<engine::HttpResponse> got;
        engine::HttpClient::Instance().Send(std::move(r),
                                            [&](const engine::HttpResponse& resp) { got = resp; });
        RunFrames([&] { return got.has_value(); }, maxMs);
        return got;
    }
};

} // namespace kmtest
