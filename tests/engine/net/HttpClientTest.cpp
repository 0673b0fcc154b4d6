// HTTP client against the stand-in servers: query escaping, JSON bodies in member order, timeouts
// that leave frames running, refused connections, server faults, cancellation, and completions on the
// main thread.
#include "engine/net/HttpClient.h"

#include "HttpTestSupport.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <atomic>
#include <filesystem>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::QueryEscape;
using kmtest::HttpTest;
using Clock = std::chrono::steady_clock;

// A loopback port with nothing listening on it.
int ClosedPort() {
    // The socket is bound but never put into listening, then closed, so a connection to the
    // returned port is refused instead of left waiting.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroing the address leaves the port at 0, which asks the kernel to pick a free one;
    // getsockname then reads back its choice.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    // The socket address holds the port in network byte order, while the URL needs the host's
    // number.
    return ntohs(a.sin_port);
}

// RUSAGE_THREAD limits the count to the calling thread, so waits in server threads don't show. The
// count only grows; compare two readings to learn whether this thread waited in between.
long VoluntarySwitches() {
    rusage u{};
    ::getrusage(RUSAGE_THREAD, &u);
    return u.ru_nvcsw;
}

// The kernel keeps one directory per live thread here, so the count covers the whole process,
// whoever started the thread.
size_t ThreadCount() {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/task"))
        ++n;
    return n;
}

TEST(HttpUrl, EscapesQueryPairs) {
    struct Case {
        const char* text;
        QueryEscape how;
        const char* want;
    };
    // Standard leaves letters, digits and -._~ alone, writes a space as %20 rather than +, and
    // uses upper-case hex. EveryByte escapes letters too, in lower-case hex with two digits, so a
    // newline is %0a. Both work on bytes: the two-byte UTF-8 character gives two escapes.
    const Case cases[] = {
        {"Dqflmqywea6", QueryEscape::Standard, "Dqflmqywea6"},
        {"a b&c=d+e/?#%", QueryEscape::Standard, "a%20b%26c%3Dd%2Be%2F%3F%23%25"},
        {"-._~", QueryEscape::Standard, "-._~"},
        {"\xC3\xA9", QueryEscape::Standard, "%C3%A9"},
        {"abc", QueryEscape::EveryByte, "%61%62%63"},
        {"line\nZ", QueryEscape::EveryByte, "%6c%69%6e%65%0a%5a"},
        {"", QueryEscape::EveryByte, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::EscapeQuery(c.text, c.how), c.want) << c.text;
    // The base ends in a slash and the path starts with one, but only one may remain. The path
    // already has a query, so the pairs continue with &, and an empty value still keeps its equals
    // sign.
    EXPECT_EQ(engine::BuildUrl("http://h/", "/p?x=1", {{"a", "b"}, {"c", ""}}, QueryEscape::Standard),
              "http://h/p?x=1&a=b&c=");
}

TEST_F(HttpTest, GetSendsEscapedQueryPairsInOrder) {
    const engine::HttpPairs query = {
        {"appid", "Dqflmqywea6"}, {"text", "a b&c=d+e/\xC3\xA9%"}, {"empty", ""}};
    auto r = Fetch(HttpRequest::Get(engine::servers::kSettings, "/events/selectinfo", query));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->ok()) << r->error;
    EXPECT_EQ(r->status, 200);
    // JsonBody gives an optional, so it must be checked before the next line dereferences it.
    ASSERT_TRUE(r->JsonBody());
    EXPECT_EQ((*r->JsonBody())["result"], "1");

    HttpRequest log = HttpRequest::Get(engine::servers::kLogStore, "/logstores/log/track",
                                       {{"event", "Start"}, {"data", ""}});
    // This escapes the keys as well as the values, but not the = and & between them: event becomes
    // %65%76%65%6e%74.
    log.escape = QueryEscape::EveryByte;
    ASSERT_TRUE(Fetch(log));

    auto got = servers.Requests();
    // Asserted rather than expected, because the indexing below needs both entries.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].method, "GET");
    EXPECT_EQ(got[0].target,
              "/events/selectinfo?appid=Dqflmqywea6&text=a%20b%26c%3Dd%2Be%2F%C3%A9%25&empty=");
    // Checks the round trip: after the server decodes the query, each key must appear once with
    // the text originally passed in, the UTF-8 bytes and the percent sign included.
    for (const auto& [k, v] : query) {
        ASSERT_EQ(got[0].params.count(k), 1u) << k;
        EXPECT_EQ(got[0].params.find(k)->second, v);
    }
    EXPECT_EQ(got[1].target, "/logstores/log/track?%65%76%65%6e%74=%53%74%61%72%74&%64%61%74%61=");
    EXPECT_EQ(got[1].params.find("event")->second, "Start");
}

TEST_F(HttpTest, PostJsonKeepsMemberOrderContentTypeAndHeaders) {
    // The members are added in an order that is not alphabetical. A map that sorts its keys would
    // put appVersion first and fail the exact body comparison below.
    engine::OrderedJson body;
    body["country"] = "DE";
    body["eventName"] = "Ads_mLevel18";
    body["appVersion"] = "version2.0";
    HttpRequest req = HttpRequest::PostJson(engine::servers::kCount, "/Kestrelmoor/GMO/SetCount", body);
    req.headers = {{"X-Probe", "one two"}};
    auto r = Fetch(req);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->ok()) << r->error;
    EXPECT_EQ((*r->JsonBody())["count"], 1);
    EXPECT_EQ(r->Header("content-type"), "application/json");

    auto got = servers.RequestsTo("/Kestrelmoor/GMO/SetCount");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].body, R"({"country":"DE","eventName":"Ads_mLevel18","appVersion":"version2.0"})");
    EXPECT_EQ(got[0].Header("Content-Type"), "application/json;charset=utf-8");
    EXPECT_EQ(got[0].Header("X-Probe"), "one two");

    // Built by hand instead of through PostJson, to show that a POST without a body is still sent,
    // and that the server's refusal comes back as a normal completion with its status.
    HttpRequest empty;
    empty.method = engine::HttpMethod::Post;
    empty.server = engine::servers::kReward;
    empty.url = "/getCoin";
    auto e = Fetch(empty);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->status, 400); // the reward server wants a userId
    EXPECT_EQ(servers.RequestsTo("/getCoin").at(0).body, "");
}

TEST_F(HttpTest, TimeoutFiresWhileFramesKeepRunning) {
    // The reply is held for 10 s, longer than both the 3 s timeout and the 6 s limit of the loop,
    // so only the timeout can end the request in time.
    servers.SetReply("/Kestrelmoor/GMO/GetCount", standin::Reply::Delayed(10000));
    HttpRequest req =
        HttpRequest::PostJson(engine::servers::kCount, "/Kestrelmoor/GMO/GetCount", {{"country", "DE"}});
    req.timeoutMs = 3000;
    std::optional<HttpResponse> got;
    const auto start = Clock::now();
    Clock::duration endedAfter{}, slowestBlockedFrame{};
    int frames = 0;
    // Sent and polled by hand instead of through Fetch, because each Poll has to be timed
    // separately.
    HttpClient::Instance().Send(req, [&](const HttpResponse& r) {
        got = r;
        endedAfter = Clock::now() - start;
    });
    // The 6 s cap ends the test with a failure, not a hang, if the timeout never fires.
    while (!got && Clock::now() - start < std::chrono::seconds(6)) {
        // A frame counts as blocked when Poll() waited in the kernel (a voluntary context switch) and
        // took over 5 ms; being preempted on a busy machine is not the client's doing.
        const long waitsBefore = VoluntarySwitches();
        auto t0 = Clock::now();
        HttpClient::Instance().Poll();
        auto took = Clock::now() - t0;
        // Only polls during which this thread gave up the processor are measured. The sleep below
        // is also a voluntary switch, but it falls outside the two readings, since the count is
        // read afresh every round.
        if (VoluntarySwitches() != waitsBefore) slowestBlockedFrame = std::max(slowestBlockedFrame, took);
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->timedOut);
    EXPECT_FALSE(got->ok());
    // No status line arrived, so the status keeps 0.
    EXPECT_EQ(got->status, 0);
    using std::chrono::milliseconds;
    // Allows 50 ms for the timer firing early and 1.5 s for a slow machine.
    EXPECT_GE(endedAfter, milliseconds(2950));
    EXPECT_LT(endedAfter, milliseconds(4500));
    EXPECT_LT(slowestBlockedFrame, milliseconds(5)) << "a Poll() blocked the frame";
    // With 1 ms sleeps, 3 s has room for nearly 3000 rounds, so 500 is a low bar that a client
    // blocking in Poll would still miss.
    EXPECT_GT(frames, 500);
}

TEST_F(HttpTest, RefusedConnectionFailsQuickly) {
    HttpRequest req;
    // A full address in url with no server named, so no server setting takes part.
    req.url = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/events/selectinfo";
    const auto start = Clock::now();
    auto r = Fetch(req);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok());
    // A refusal must be told apart from a timeout, although both leave the status at 0.
    EXPECT_FALSE(r->timedOut);
    EXPECT_EQ(r->status, 0);
    EXPECT_FALSE(r->error.empty());
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
}

TEST_F(HttpTest, ServerFaultsReachTheCompletion) {
    struct Case {
        const char* label;
        standin::Reply reply;
        bool ok;
        long status;
        bool json;
    };
    // Success depends on the transfer and the status, not on the body: malformed JSON with status
    // 200 is still ok, and only JsonBody fails. The dropped connection is the reverse: status 200
    // had already arrived when the transfer broke, so the status alone doesn't prove success.
    const Case cases[] = {
        {"plain", standin::Reply{}, true, 200, true},
        {"malformed body", standin::Reply::WithFault(standin::Fault::Malformed), true, 200, false},
        {"error status", standin::Reply::WithStatus(503, "busy"), false, 503, false},
        {"not found", standin::Reply::WithStatus(404, ""), false, 404, false},
        {"dropped connection", standin::Reply::WithFault(standin::Fault::Drop), false, 200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        servers.SetReply("/events/selectinfo", c.reply);
        auto r = Fetch(HttpRequest::Get(engine::servers::kSettings, "/events/selectinfo", {{"appid", "x"}}));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->ok(), c.ok) << r->error;
        // The error text is empty exactly when the request succeeded, so a plain 404 or 503 must
        // fill it too.
        EXPECT_EQ(r->error.empty(), c.ok);
        EXPECT_EQ(r->status, c.status);
        std::string why;
        EXPECT_EQ(r->JsonBody(&why).has_value(), c.json) << r->body;
        // An error reply keeps its body, so callers can read the server's explanation.
        if (c.status == 503) {
            EXPECT_EQ(r->body, "busy");
        }
    }
}

TEST_F(HttpTest, CancelledRequestNeverCompletes) {
    servers.SetReply("/Kestrelmoor/GMO/GetCount", standin::Reply::Delayed(2000));
    bool ran = false;
    auto id = HttpClient::Instance().Send(
        HttpRequest::PostJson(engine::servers::kCount, "/Kestrelmoor/GMO/GetCount", {{"country", "DE"}}),
        [&](const HttpResponse&) { ran = true; });
    // Waits until the server has received the request, so that the cancellation hits one in flight
    // and not one still unsent. The 2 s delay keeps it unanswered meanwhile.
    ASSERT_TRUE(RunFrames([&] { return !servers.Requests().empty(); }));
    EXPECT_TRUE(HttpClient::Instance().Cancel(id));
    // The first call has already removed the request, so its id is no longer known.
    EXPECT_FALSE(HttpClient::Instance().Cancel(id));
    EXPECT_EQ(HttpClient::Instance().Pending(), 0u);
    // The condition never holds, so this just polls for 300 ms; the false it returns is expected
    // and ignored.
    RunFrames([] { return false; }, 300);
    EXPECT_FALSE(ran);
}

TEST_F(HttpTest, NoBaseUrlFailsAtOnceWithoutTheNetwork) {
    // Undoes what SetUp set for this one server.
    engine::Settings::Instance().Unset(engine::servers::kReward);
    kmtest::LogCapture log;
    std::optional<HttpResponse> got;
    HttpClient::Instance().Send(
        HttpRequest::PostJson(engine::servers::kReward, "/getCoin", {{"userId", "u"}}),
        [&](const HttpResponse& r) { got = r; });
    // Even a failure known at once waits for the next Poll, so a caller never has its completion
    // run before Send returns.
    EXPECT_FALSE(got) << "the completion ran inside Send()";
    HttpClient::Instance().Poll();
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->ok());
    EXPECT_NE(got->error.find("no server configured"), std::string::npos) << got->error;
    EXPECT_TRUE(servers.Requests().empty());
    // The log must name the missing setting, so that the cause can be found from the log alone.
    EXPECT_TRUE(log.Has("http", "reward_server_url"));
}

TEST_F(HttpTest, CompletionsRunOnTheMainThreadAndTheClientStartsNoThread) {
    ASSERT_TRUE(Fetch(HttpRequest::Get(engine::servers::kSettings, "/events/selectinfo"))); // server fully up
    // Taken after the first fetch, so threads the server starts for it are already in the
    // baseline.
    const size_t threads = ThreadCount();
    const auto main = std::this_thread::get_id();
    // The 100 ms delay keeps the request open over many polls, giving the thread count many
    // samples.
    servers.SetReply("/events/selectinfo", standin::Reply::Delayed(100));
    std::thread::id ranOn;
    bool done = false;
    size_t most = 0;
    HttpClient::Instance().Send(HttpRequest::Get(engine::servers::kSettings, "/events/selectinfo"),
                                [&](const HttpResponse&) {
                                    ranOn = std::this_thread::get_id();
                                    done = true;
                                });
    ASSERT_TRUE(RunFrames([&] {
        // RunFrames evaluates this condition before each Poll, so threads are counted throughout
        // the request. The highest count is kept, because a helper thread might be gone by the
        // end.
        most = std::max(most, ThreadCount());
        return done;
    }));
    EXPECT_EQ(ranOn, main);
    EXPECT_EQ(most, threads);
}

TEST_F(HttpTest, CompletionMaySendMoreAndAThrowingOneIsLogged) {
    kmtest::LogCapture log;
    std::vector<std::string> order;
    auto& http = HttpClient::Instance();
    // The completion sends another request while Poll is still delivering this one, then throws.
    // The throw comes after the Send, so the second request is already with the client and must
    // still complete, and the exception must not escape through Poll into the frame loop.
    http.Send(HttpRequest::Get(engine::servers::kSettings, "/events/selectinfo"), [&](const HttpResponse&) {
        order.push_back("first");
        http.Send(HttpRequest::Get(engine::servers::kLogStore, "/logstores/log/track"),
                  [&](const HttpResponse&) { order.push_back("second"); });
        throw std::runtime_error("boom");
    });
    ASSERT_TRUE(RunFrames([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(log.Has("http", "boom"));
}

} // namespace

TEST_F(HttpTest, AReplyOverTheRequestsLimitFailsAsTooLarge) {
    // With its length announced the reply fails before its body; without, once the body passes it.
    struct Case {
        size_t bodyBytes;
        bool announced;
        bool ok;
    };
    // The limit is inclusive: with 1000 allowed, 1000 bytes pass and 1001 fail. The unsized 9000
    // must be caught by counting the bytes as they arrive.
    const Case cases[] = {{1000, true, true}, {1001, true, false}, {1000, false, true}, {9000, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bodyBytes << (c.announced ? " announced" : " unsized"));
        standin::Reply reply = standin::Reply::WithStatus(200, std::string(c.bodyBytes, 'x'));
        if (!c.announced) reply.fault = standin::Fault::Unsized;
        servers.SetReply("/events/selectinfo", reply);
        HttpRequest request = HttpRequest::Get(engine::servers::kSettings, "/events/selectinfo");
        request.maxBodyBytes = 1000;
        auto r = Fetch(request);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->ok(), c.ok) << r->error;
        // The flag is set in exactly the failing cases, so a failure here can't come from another
        // cause.
        EXPECT_EQ(r->tooLarge, !c.ok);
        // A rejected reply hands over no partial body, even if some of it had been received.
        EXPECT_EQ(r->body.size(), c.ok ? c.bodyBytes : 0u);
        if (!c.ok) {
            EXPECT_NE(r->error.find("too large"), std::string::npos) << r->error;
        }
    }
}

TEST_F(HttpTest, ForcedUnreachableFailsEveryRequestAtOnce) {
    // The servers are up and configured, so the failure can only come from this setting.
    engine::Settings::Instance().Set("network_reachability", "none");
    std::optional<HttpResponse> got;
    HttpClient::Instance().Send(HttpRequest::Get(engine::servers::kSettings, "/events/selectinfo"),
                                [&](const HttpResponse& r) { got = r; });
    // A single Poll is enough, because nothing has to be waited for.
    HttpClient::Instance().Poll();
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->ok());
    EXPECT_NE(got->error.find("unreachable"), std::string::npos) << got->error;
    // Polls 50 ms more so that a request sent by mistake would have time to reach the server
    // before the check.
    RunFrames([] { return false; }, 50);
    EXPECT_TRUE(servers.Requests().empty());
}

TEST(HttpUrl, RedirectsStayOnTheirHostAndNeverLeaveHttps) {
    struct Case {
        const char* from;
        const char* to;
        bool follow;
    };
    // Hosts are compared whole and without regard to case, and the port may differ. So
    // A.example:8443 matches a.example, while a.example.evil doesn't, although it begins with the
    // same text. Going from http to https is allowed, the way back is not, and other schemes or
    // unreadable targets are refused.
    const Case cases[] = {
        {"http://a.example/x", "http://a.example/y", true},
        {"http://a.example/x", "https://A.example:8443/y", true},
        {"https://a.example/x", "https://a.example/y", true},
        {"https://a.example/x", "http://a.example/y", false},
        {"http://a.example/x", "http://b.example/y", false},
        {"http://a.example/x", "http://a.example.evil/y", false},
        {"http://a.example/x", "ftp://a.example/y", false},
        {"http://a.example/x", "not a url", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::RedirectAllowed(c.from, c.to), c.follow) << c.from << " -> " << c.to;
}

// A server that redirects /same to its own /final and /away to the same port named "localhost", a host
// of another name.
TEST_F(HttpTest, RedirectsAreFollowedToTheirOwnHostOnly) {
    httplib::Server server;
    // Atomic because the handlers raise it on server threads while the test reads it here.
    std::atomic<int> finals = 0;
    // Captured by reference, because the handlers are registered before the port is known. It gets
    // its value before the serving thread starts.
    int port = 0;
    server.Get("/same", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/final"); });
    // Status 307 obliges the client to repeat the same method and body; after the default 302 a
    // client may turn a POST into a GET.
    server.Post("/same",
                [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/final", 307); });
    server.Get("/away", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("http://localhost:" + std::to_string(port) + "/final");
    });
    // Echoes method and body, so the reply shows what the client sent after the redirect. A GET
    // without a body gives "GET " with a trailing space.
    auto final = [&](const httplib::Request& req, httplib::Response& res) {
        ++finals;
        res.set_content(req.method + " " + req.body, "text/plain");
    };
    server.Get("/final", final);
    server.Post("/final", final);
    port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    // Listening blocks until stop() is called, so it needs a thread of its own. Binding was done
    // first, so the port is already known here.
    std::thread serving([&] { server.listen_after_bind(); });
    const std::string base = "http://127.0.0.1:" + std::to_string(port);

    HttpRequest get;
    get.url = base + "/same";
    auto r = Fetch(get);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->ok()) << r->error;
    EXPECT_EQ(r->body, "GET ");

    HttpRequest post;
    post.method = engine::HttpMethod::Post;
    post.url = base + "/same";
    post.body = "claim";
    r = Fetch(post);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->body, "POST claim");

    get.url = base + "/away";
    r = Fetch(get);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok());
    // A refused redirect is not followed; the 302 reply itself becomes the result, and it doesn't
    // count as ok.
    EXPECT_EQ(r->status, 302);
    // One visit for the GET and one for the POST; the request to /away must add none.
    EXPECT_EQ(finals, 2);

    // The order matters: the client's connections are dropped first, stop() then makes the
    // listening call return, and only then can join() finish. The thread uses the local server, so
    // it must end before this scope does.
    engine::HttpClient::Instance().CancelAll();
    server.stop();
    serving.join();
}

TEST(HttpBody, LogLinesShowAtMostTheFirst200Characters) {
    EXPECT_EQ(engine::BodyForLog("{\"result\":1}"), "{\"result\":1}");
    // Gives 150 one-byte characters followed by 100 three-byte ones: 250 characters in 450 bytes,
    // so counting bytes and counting characters give different cuts.
    std::string wide(150, 'a');
    for (int i = 0; i < 100; ++i)
        wide += "金";
    const std::string shown = engine::BodyForLog(wide);
    EXPECT_EQ(shown.substr(0, 150), std::string(150, 'a'));
    // The note gives the full size in bytes, here 450, and not the number of characters.
    EXPECT_NE(shown.find(engine::Str("... (", wide.size(), " bytes)")), std::string::npos) << shown;
    // The first 200 characters are the 150 letters and 50 wide ones, 300 bytes. A cut at byte 200
    // would fall inside the 17th wide character and leave broken UTF-8.
    EXPECT_EQ(engine::FirstCharacters(wide, 200).size(), 150u + 50 * 3); // whole characters only
}
