// The task form of requests, driven by the game's frame loop: awaiting a reply, and a cancellation
// after game time (the way the settings fetch bounds its wait) that stops the request.
#include "engine/core/Loop.h"
#include "engine/net/HttpClient.h"

#include "HttpTestSupport.h"

#include <gtest/gtest.h>

namespace {
using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using kmtest::HttpTest;

engine::Task<long> StatusOf(HttpRequest request, engine::CancellationToken token) {
    HttpResponse r = co_await HttpClient::Instance().SendAsync(std::move(request), token);
    co_return r.status;
}

template <class T> bool StepUntilDone(const engine::Task<T>& t, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames && !t.IsCompleted(); ++i) {
        engine::Loop::Step(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return t.IsCompleted();
}

TEST_F(HttpTest, TaskAwaitsTheReplyPolledByTheFrameLoop) {
    auto t =
        StatusOf(HttpRequest::Get(engine::servers::kSettings, "/events/selectinfo", {{"appid", "a"}}), {});
    EXPECT_FALSE(t.IsCompleted());
    ASSERT_TRUE(StepUntilDone(t));
    EXPECT_EQ(t.Result(), 200);

    servers.SetReply("/events/selectinfo", standin::Reply::WithStatus(500, "{}"));
    auto failed = StatusOf(HttpRequest::Get(engine::servers::kSettings, "/events/selectinfo"), {});
    ASSERT_TRUE(StepUntilDone(failed));
    EXPECT_EQ(failed.Result(), 500); // an error reply is a result, not an exception
}

TEST_F(HttpTest, CancellingAfterGameTimeStopsTheRequest) {
    servers.SetReply("/events/selectinfo", standin::Reply::Delayed(10000));
    engine::CancellationTokenSource cts;
    cts.CancelAfter(3000);
    auto t = StatusOf(HttpRequest::Get(engine::servers::kSettings, "/events/selectinfo"), cts.Token());
    ASSERT_TRUE(StepUntilDone(t, 400)); // 3 s of game time is 180 frames
    EXPECT_TRUE(t.IsCanceled());
    EXPECT_EQ(HttpClient::Instance().Pending(), 0u);
    EXPECT_EQ(servers.Requests().size(), 1u);

    auto early = StatusOf(HttpRequest::Get(engine::servers::kSettings, "/events/selectinfo"), cts.Token());
    EXPECT_TRUE(early.IsCanceled()); // an already cancelled token sends nothing
    EXPECT_EQ(servers.Requests().size(), 1u);
}

} // namespace
