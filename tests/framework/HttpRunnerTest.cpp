// Routine runners by name, time-outs in game time, and the callback HTTP client against the stand-in
// servers.
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "framework/Orv/Http.h"
#include "framework/Orv/RoutineRunner.h"

#include "engine/net/HttpTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using Orv::RoutineRunner;

// The runner for a name is made on the first request and then shared. It lives on an object named
// after it, "[Http Runner]" for "Http", and loading another scene leaves it in place.
TEST(RoutineRunner, OneRunnerPerNameKeptAcrossScenes) {
    RoutineRunner* a = RoutineRunner::GetRunner("Http");
    EXPECT_EQ(RoutineRunner::GetRunner("Http"), a);
    EXPECT_NE(RoutineRunner::GetRunner("Other"), a);
    EXPECT_EQ(a->gameObject()->name(), "[Http Runner]");

    engine::SceneManager::RegisterScene("Next", [](engine::Scene&, std::string&) { return true; });
    ASSERT_NE(engine::SceneManager::LoadScene("Next"), nullptr);
    EXPECT_EQ(RoutineRunner::GetRunner("Http"), a);

    // Destroying the object leaves `a` pointing at a dead runner, so the next request has to make
    // a new one. The test asks whether that one is alive rather than comparing it with `a`, since
    // a new object may reuse the old address.
    engine::DestroyImmediate(a->gameObject());
    RoutineRunner* again = RoutineRunner::GetRunner("Http");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsAlive());
}

TEST(RoutineRunner, ATimeoutWaitsGameTimeAndCanBeCleared) {
    int fired = 0, cleared = 0;
    // Two time-outs of equal length run under one name. Clearing one by its handle must leave the
    // other to fire.
    RoutineRunner::SetTimeout(
        "t", [&] { ++fired; }, 500);
    auto handle = RoutineRunner::SetTimeout(
        "t", [&] { ++cleared; }, 500);
    // At scale 0 game time stands still, so even 120 frames, four times what the delay needs, must
    // fire nothing. The scale goes back to 1 before the frames below are counted.
    engine::Time::SetTimeScale(0);
    engine::Loop::StepFrames(120);
    EXPECT_EQ(fired, 0); // frozen while the game is
    engine::Time::SetTimeScale(1);
    RoutineRunner::ClearTimeout("t", handle);
    // The two steps bracket the delay. At 1/60 s a frame, 25 frames are about 417 ms, short of
    // 500, and 35 frames are about 583 ms, past it. The frozen frames count for nothing.
    engine::Loop::StepFrames(25);
    EXPECT_EQ(fired, 0);
    engine::Loop::StepFrames(10);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(cleared, 0);

    RoutineRunner::SetTimeout(
        "t", [&] { ++fired; }, 100);
    // Cancelling by name needs no handle. The 30 frames that follow are far more than a delay of
    // 100 needs, so `fired` staying at 1 shows that the routine is gone.
    RoutineRunner::CancelAllRoutines("t");
    engine::Loop::StepFrames(30);
    EXPECT_EQ(fired, 1);
}

namespace {
class OrvHttp : public kmtest::HttpTest {
protected:
    std::string Url(const std::string& path) { return servers.BaseUrl() + path; }

    /// Steps frames until `done` or a few seconds pass.
    static bool StepUntil(const std::function<bool()>& done) {
        // Replies come in real time while callbacks are delivered as frames step, so each pass
        // does both: one frame, then a 1 ms sleep. The cap of 3000 passes means at least 3 s of
        // waiting, during which game time can advance 50 s. A condition that already holds steps
        // no frame.
        for (int i = 0; i < 3000 && !done(); ++i) {
            engine::Loop::Step(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
};
} // namespace

TEST_F(OrvHttp, AGoodReplyFillsTheBodyAndHeaders) {
    servers.SetReply("/getCoin", standin::Reply::WithStatus(200, R"({"code":200,"message":"250"})"));
    // An empty optional means that the callback has not run yet, which a default-made response
    // could not show.
    std::optional<Orv::HttpResponse> got;
    Orv::Http::Get(Url("/getCoin"), [&](const Orv::HttpResponse& r) { got = r; }, {{"X-Player", "p1"}});
    ASSERT_TRUE(StepUntil([&] { return got.has_value(); }));
    EXPECT_FALSE(got->isError);
    EXPECT_EQ(got->statusCode, 200);
    // A good reply carries no status message. In the error case below the message is present,
    // while the body and headers are empty.
    EXPECT_EQ(got->statusMessage, std::nullopt);
    EXPECT_EQ(got->responseText, R"({"code":200,"message":"250"})");
    EXPECT_EQ(std::string(got->data.begin(), got->data.end()), got->responseText);
    EXPECT_EQ(got->headers["Content-Type"], "application/json");
    EXPECT_EQ(servers.Requests().at(0).Header("X-Player"), "p1");
}

TEST_F(OrvHttp, AnErrorStatusReachesTheCallbackWithEmptyFields) {
    // The server does send a body with the 404, yet the callback gets an empty text: an error
    // status drops what came with it.
    servers.SetReply("/getCoin", standin::Reply::WithStatus(404, "not here"));
    std::optional<Orv::HttpResponse> got;
    Orv::Http::Get(Url("/getCoin"), [&](const Orv::HttpResponse& r) { got = r; });
    ASSERT_TRUE(StepUntil([&] { return got.has_value(); }));
    EXPECT_TRUE(got->isError);
    EXPECT_EQ(got->statusCode, 404);
    EXPECT_TRUE(got->statusMessage.has_value());
    EXPECT_EQ(got->responseText, "");
    EXPECT_TRUE(got->headers.empty());

    std::optional<Orv::HttpResponse> refused;
    // Nothing is expected to listen on port 1, so the connection fails before any HTTP status
    // exists. The callback still runs, with `isError` set and status 0.
    Orv::Http::Get("http://127.0.0.1:1/none", [&](const Orv::HttpResponse& r) { refused = r; });
    ASSERT_TRUE(StepUntil([&] { return refused.has_value(); }));
    EXPECT_TRUE(refused->isError);
    EXPECT_EQ(refused->statusCode, 0);
}

TEST_F(OrvHttp, PostSendsTheBodyAsItStandsOrNone) {
    int replies = 0;
    Orv::Http::Post(
        Url("/getCoin"), [&](const Orv::HttpResponse&) { ++replies; }, R"({"userId":"a b"})");
    // With no body given, the POST goes out empty. The caller's lower-case header takes the place
    // of the JSON default seen on the first POST, because header names ignore case.
    Orv::Http::Post(Url("/getCoin"), [&](const Orv::HttpResponse&) { ++replies; }, std::nullopt,
                    {{"content-type", "text/plain"}});
    Orv::Http::Get(Url("/getCoin")); // no callback: still sent
    // The GET has no callback to count, so the server's own tally of three requests is the sign
    // that it was sent.
    ASSERT_TRUE(StepUntil([&] { return replies == 2 && servers.Requests().size() == 3; }));
    auto posts = servers.RequestsTo("/getCoin");
    ASSERT_EQ(posts.size(), 3u);
    // The requests may arrive in any order, so they are looked up by method and body; the empty
    // POST has the key "POST " with its trailing space. Each count is asserted before `[]` is
    // used, because `[]` would quietly add an empty entry for a missing key.
    std::map<std::string, standin::Received> byBody;
    for (const auto& r : posts)
        byBody[r.method + " " + r.body] = r;
    ASSERT_EQ(byBody.count(R"(POST {"userId":"a b"})"), 1u);
    EXPECT_EQ(byBody[R"(POST {"userId":"a b"})"].Header("Content-Type"), "application/json");
    ASSERT_EQ(byBody.count("POST "), 1u);
    EXPECT_EQ(byBody["POST "].Header("Content-Type"), "text/plain");
    EXPECT_EQ(byBody.count("GET "), 1u);
}

TEST_F(OrvHttp, CancellingTheRunnerStopsTheRequestAndItsCallback) {
    // The long delay keeps the request open while the test cancels it.
    servers.SetReply("/getCoin", standin::Reply::Delayed(2000));
    int replies = 0;
    Orv::Http::Get(Url("/getCoin"), [&](const Orv::HttpResponse&) { ++replies; });
    engine::Loop::StepFrames(2);
    EXPECT_EQ(engine::HttpClient::Instance().Pending(), 1u);
    // Requests run as routines of the "Http" runner, so cancelling that name ends them. The
    // pending count falls to 0 at once, with no frame stepped in between.
    RoutineRunner::CancelAllRoutines("Http");
    EXPECT_EQ(engine::HttpClient::Instance().Pending(), 0u);
    engine::Loop::StepFrames(5);
    EXPECT_EQ(replies, 0);
}
