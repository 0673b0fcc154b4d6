// The stand-in servers themselves: their counting, reply configuration, and the executable run as a
// child process that prints its address and stops on SIGTERM.
#include "standin-servers/StandinServers.h"

#include "HttpTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {
using engine::HttpRequest;
using kmtest::HttpTest;

int CountOf(const engine::HttpResponse& r) {
    // A reply without a count gives -1, which can't be mistaken for a real count of 0.
    return r.JsonBody()->value("count", -1);
}

TEST_F(HttpTest, CountServerCountsPerCountryAndEvent) {
    auto post = [&](const char* path, const char* country, const char* event) {
        auto r =
            Fetch(HttpRequest::PostJson(engine::servers::kCount, path,
                                        {{"country", country}, {"eventName", event}, {"appVersion", "v"}}));
        return r ? CountOf(*r) : -1;
    };
    // GetCount reads without adding: 0 here, then the first SetCount gives 1. FR starts at its own
    // 1 and leaves DE at 2, and another event name for DE is still 0.
    EXPECT_EQ(post("/Kestrelmoor/GMO/GetCount", "DE", "Ads_mLevel18"), 0);
    EXPECT_EQ(post("/Kestrelmoor/GMO/SetCount", "DE", "Ads_mLevel18"), 1);
    EXPECT_EQ(post("/Kestrelmoor/GMO/SetCount", "DE", "Ads_mLevel18"), 2);
    EXPECT_EQ(post("/Kestrelmoor/GMO/SetCount", "FR", "Ads_mLevel18"), 1);
    EXPECT_EQ(post("/Kestrelmoor/GMO/GetCount", "DE", "Ads_mLevel18"), 2);
    EXPECT_EQ(post("/Kestrelmoor/GMO/GetCount", "DE", "Ads_mLevel33"), 0);
}

TEST(StandinServers, ConfigureReadsRepliesAndRejectsMistakes) {
    standin::Servers s;
    std::string error;
    EXPECT_TRUE(s.Configure(nlohmann::json::parse(R"({
        "/getCoin": {"status": 200, "body": {"code": 200, "message": "250"}, "delay_ms": 5},
        "/events/selectinfo": {"fault": "drop"}})"),
                            error))
        << error;
    for (const char* bad : {R"({"/nowhere": {}})", R"({"/getCoin": {"status": "200"}})",
                            R"({"/getCoin": {"fault": "explode"}})", R"({"/getCoin": 5})", "[]"}) {
        // Cleared on each pass, so that the text checked below must come from this call and not
        // from the previous mistake.
        error.clear();
        EXPECT_FALSE(s.Configure(nlohmann::json::parse(bad), error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(HttpTest, ExecutableRunsAsAChildAndStopsOnSigterm) {
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // The child's stdout becomes the pipe. The parent closes its own write end after the spawn;
    // otherwise a child that died silently would leave fgets waiting instead of reaching end of
    // file.
    posix_spawn_file_actions_adddup2(&fa, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    char exe[] = KM_STANDIN_EXE;
    char* argv[] = {exe, nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, exe, &fa, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&fa);
    ::close(out[1]);
    FILE* f = ::fdopen(out[0], "r");
    char line[256] = {};
    ASSERT_TRUE(std::fgets(line, sizeof line, f));
    std::string text = line;
    auto at = text.find("http://127.0.0.1:");
    ASSERT_NE(at, std::string::npos) << text;
    std::string base = text.substr(at);
    // Cuts the line ending, which would otherwise become part of the server address.
    base.erase(base.find_last_not_of("\r\n") + 1);

    engine::Settings::Instance().Set(engine::servers::kReward, base);
    auto r = Fetch(HttpRequest::PostJson(engine::servers::kReward, "/getCoin", {{"userId", "player-1"}}));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->ok()) << r->error;
    EXPECT_EQ(r->JsonBody()->value("message", ""), "100");

    engine::HttpClient::Instance().CancelAll();
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::fclose(f);
    // A child that SIGTERM simply killed would not count as exited, so this demands that it
    // handles the signal and returns 0.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

} // namespace
