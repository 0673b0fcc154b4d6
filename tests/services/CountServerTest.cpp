// The count server client: the request body, the reply, and the default reply on every failure.
#include "ServicesFixture.h"

#include "services/NetWorkSystem.h"

using kmtest::ServicesTest;

namespace {
// Ask turns the asynchronous GetRequest into a plain call: the continuation stores the result and
// Until steps frames until it is there. An empty optional means that no result came in time, which
// is different from the default reply a failure gives.
class CountServer : public ServicesTest {
protected:
    std::optional<GmoBackStruct> Ask() {
        std::optional<GmoBackStruct> got;
        engine::Task<GmoBackStruct> task =
            NetWorkSystem::Instance().GetRequest(GmoPostStruct("BR", "Ads_mLevel18"));
        task.ContinueWith([&](engine::Task<GmoBackStruct> t) { got = t.Result(); });
        // The limit is above Until's default of 5000 ms because a server that never answers uses
        // up about five seconds before the client gives up.
        Until([&] { return got.has_value(); }, 9000);
        return got;
    }
};
} // namespace

TEST_F(CountServer, TheBodyKeepsItsMemberOrderAndTheReplyIsRead) {
    servers.SetReply(
        "/Kestrelmoor/GMO/GetCount",
        standin::Reply::WithStatus(200, R"({"count": 42, "eventName": "Ads_mLevel18", "x": 1})"));
    const auto reply = Ask();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->count, 42);
    EXPECT_EQ(reply->eventName, "Ads_mLevel18");
    const auto req = servers.RequestsTo("/Kestrelmoor/GMO/GetCount").at(0);
    // The body is compared as text, not as parsed JSON, so a changed member order fails here. The
    // test passes only country and event; appVersion is added by the client's side.
    EXPECT_EQ(req.body, R"({"country":"BR","eventName":"Ads_mLevel18","appVersion":"version2.0"})");
    EXPECT_EQ(req.Header("Content-Type"), "application/json;charset=utf-8");
}

TEST_F(CountServer, EveryFailureGivesTheDefaultReply) {
    struct Case {
        const char* name;
        standin::Reply reply;
    };
    // The error status row carries a valid count of 1, so a client that read the body despite the
    // 500 would return 1 and not the default 1000.
    const std::vector<Case> cases = {
        {"error status", standin::Reply::WithStatus(500, R"({"count": 1})")},
        {"not JSON", standin::Reply::WithStatus(200, "count=3")},
        {"count of the wrong type", standin::Reply::WithStatus(200, R"({"count": "many"})")},
        {"no count", standin::Reply::WithStatus(200, R"({"eventName": "Ads_mLevel18"})")},
        {"malformed", standin::Reply::WithFault(standin::Fault::Malformed)},
        {"dropped", standin::Reply::WithFault(standin::Fault::Drop)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        servers.SetReply("/Kestrelmoor/GMO/GetCount", c.reply);
        const auto reply = Ask();
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->count, 1000);
    }
}

TEST_F(CountServer, AServerThatNeverAnswersEndsWithinFiveSeconds) {
    // The 60 s delay outlasts Ask's 9 s limit, so a reply can only come from the client giving up.
    servers.SetReply("/Kestrelmoor/GMO/GetCount", standin::Reply::Delayed(60000));
    const auto start = std::chrono::steady_clock::now();
    const auto reply = Ask();
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->count, 1000);
    // Wall-clock time is measured because Until may step frames faster than real time; 6.5 leaves
    // slack above the five seconds.
    EXPECT_LT(took, 6.5);

    // The optional separates an upload that finished with false from one that has not finished.
    std::optional<bool> uploaded;
    servers.SetReply("/Kestrelmoor/GMO/SetCount", standin::Reply::WithStatus(503, ""));
    engine::Task<bool> upload = NetWorkSystem::Instance().Upload(GmoPostStruct("BR", "Ads_mLevel18"));
    upload.ContinueWith([&](engine::Task<bool> t) { uploaded = t.Result(); });
    ASSERT_TRUE(Until([&] { return uploaded.has_value(); }));
    EXPECT_FALSE(*uploaded);
}
