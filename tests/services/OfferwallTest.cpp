// The offerwall claim and the host's coin grant: what is claimed, granted and stored, and the bounds.
#include "ServicesFixture.h"

#include "engine/store/PrefStore.h"
#include "engine/store/SaveLoad.h"
#include "services/ADJoeManager.h"
#include "services/AdListener.h"
#include "services/LogEventEnSvc.h"

#include <limits>

using kmtest::ServicesTest;

namespace {
class Offerwall : public ServicesTest {
protected:
    void Prepare() override {
        ServicesTest::Prepare();
        LogEventEnSvc::Instance().GameStart();
        DataManager::Instance().SetCoin(1000);
    }
    /// One reward report with `spent` coins spent and `granted` already granted; the claim's reply is
    /// `reply` (none: the server is not asked). Returns the coins and the stored total afterwards.
    std::pair<int, int> Report(int spent, int granted, std::optional<std::string> reply) {
        engine::PrefStore::Instance().SetInt("AdJoeUserCoins", granted);
        if (reply) servers.SetReply("/getCoin", standin::Reply::WithStatus(200, *reply));
        kmtest::LogCapture log;
        ADJoeManager::Instance().OnRewards({spent, 0, spent});
        // A claim is done once its reply is logged: the grant follows in the same step.
        if (reply)
            EXPECT_TRUE(Until([&] { return log.Has("ADJoeManager", "claim reply:"); }));
        else
            Frames(20); // time for a claim that must not be made
        return {DataManager::Instance().Coin(), engine::PrefStore::Instance().GetInt("AdJoeUserCoins")};
    }
};
} // namespace

TEST_F(Offerwall, ClaimsOnlyWhatWasSpentBeyondTheGrantedTotal) {
    EXPECT_EQ(Report(500, 300, R"({"code":200,"message":"200"})"), std::make_pair(1200, 500));
    const auto claim = servers.RequestsTo("/getCoin").at(0);
    EXPECT_EQ(nlohmann::json::parse(claim.body)["userId"], Host().OfferwallUserId());
    EXPECT_EQ(screens->popups, std::vector<std::string>{"coin 200"});
    EXPECT_EQ(Report(300, 300, std::nullopt), std::make_pair(1200, 300));
    EXPECT_EQ(servers.RequestsTo("/getCoin").size(), 1u);
}

TEST_F(Offerwall, ASecondReportWhileAClaimIsOutClaimsNothingMore) {
    engine::PrefStore::Instance().SetInt("AdJoeUserCoins", 300);
    servers.SetReply("/getCoin", standin::Reply::WithStatus(200, R"({"code":200,"message":"200"})"));
    kmtest::LogCapture log;
    ADJoeManager::Instance().OnRewards({500, 0, 500});
    ADJoeManager::Instance().OnRewards({500, 0, 500});
    ASSERT_TRUE(Until([&] { return log.Has("ADJoeManager", "claim reply:"); }));
    Frames(20);
    ADJoeManager::Instance().OnRewards({500, 0, 500}); // after the claim: the gap is closed
    Frames(20);
    EXPECT_EQ(servers.RequestsTo("/getCoin").size(), 1u);
    EXPECT_EQ(DataManager::Instance().Coin(), 1200);
    EXPECT_EQ(engine::PrefStore::Instance().GetInt("AdJoeUserCoins"), 500);
}

TEST_F(Offerwall, TheGrantIsOnDiskBeforeTheClaimedTotalIsStored) {
    // A kill right after the total is stored must not lose the coins: the record is saved first.
    EXPECT_EQ(Report(500, 300, R"({"code":200,"message":"200"})"), std::make_pair(1200, 500));
    const auto saved = engine::SaveLoad::Load<GameDataStruct>(DataManager::SaveName);
    ASSERT_TRUE(saved.value);
    EXPECT_EQ(saved.value->Coin, 1200);
}

TEST_F(Offerwall, AGrantNearTheTopOfTheCoinsDoesNotWrap) {
    DataManager::Instance().SetCoin(std::numeric_limits<int>::max() - 100);
    EXPECT_EQ(Report(500, 300, R"({"code":200,"message":"200"})"),
              std::make_pair(std::numeric_limits<int>::max(), 500));
}

TEST_F(Offerwall, RefusedRepliesGrantAndStoreNothing) {
    const std::vector<std::string> replies = {
        R"({"code":401,"message":"200"})",
        R"({"code":200,"message":"lots"})",
        R"({"code":200,"message":"-50"})",
        R"({"code":200,"message":"100001"})",
        R"({"code":200,"message":"12abc"})",
        R"({"code":200)",
        "",
    };
    for (const std::string& r : replies) {
        SCOPED_TRACE(r);
        EXPECT_EQ(Report(500, 300, r), std::make_pair(1000, 300));
    }
    EXPECT_EQ(Report(500, 300, R"({"code":200,"message":"100000"})"), std::make_pair(101000, 100300));
}

TEST_F(Offerwall, TheHostsCoinGrantHasTheSameBounds) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"250", 1250}, {"0", 1250},      {"-5", 1250},         {"abc", 1250},
        {"7x", 1250},  {"100001", 1250}, {"99999999999", 1250}};
    for (const auto& [arg, coins] : cases) {
        AdListener::Receive("SetZLReward", arg);
        EXPECT_EQ(DataManager::Instance().Coin(), coins) << arg;
    }
    const auto gains = Host().CallsTo("LogEventDic");
    ASSERT_EQ(gains.size(), 1u);
    EXPECT_EQ(std::get<std::vector<std::string>>(gains[0].args[2]),
              (std::vector<std::string>{"0", "6", "250"}));
}

TEST_F(Offerwall, TheWallOpensThroughTheSdkAndClaimsWhenItCloses) {
    engine::Settings::Instance().Set("host_offerwall_spent", 120);
    servers.SetReply("/getCoin", standin::Reply::WithStatus(200, R"({"code":200,"message":"120"})"));
    ADJoeManager::Instance().init();
    ASSERT_TRUE(Until([] { return DataManager::Instance().Coin() == 1120; }));
    AdListener::Receive("showWall", "");
    Frames(10);
    EXPECT_EQ(Logged("offerwall_sdk", "show").size(), 1u);
    EXPECT_EQ(DataManager::Instance().Coin(), 1120); // spent 120, granted 120: no second claim
    engine::Settings::Instance().Set("host_offerwall_available", false);
    AdListener::Receive("showWall", "");
    Frames(3);
    EXPECT_EQ(Logged("offerwall_sdk", "show").size(), 1u);
}
