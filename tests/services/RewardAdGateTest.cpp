// The rewarded-ad gate: no-ads, voucher, cooldown overlay and the video, each with its events and the
// pause it remembers; one request at a time; the results of the video.
#include "ServicesFixture.h"

#include "services/AdManager.h"
#include "services/LogEventEnSvc.h"
#include "services/RewardAdGate.h"
#include "services/SocialManager.h"
#include "services/TimeManagerMono.h"

using kmtest::ServicesTest;

namespace {
class Gate : public ServicesTest {
protected:
    void Prepare() override {
        ServicesTest::Prepare();
        LogEventEnSvc::Instance().GameStart();
        Frames(2); // the host's start-up reports
    }
    /// Names of the LogEventDic calls, in order.
    static std::vector<std::string> DicEvents() {
        std::vector<std::string> out;
        for (const auto& c : Host().CallsTo("LogEventDic"))
            out.push_back(std::get<std::string>(c.args[0]));
        return out;
    }
};
} // namespace

TEST_F(Gate, EachBranchWithItsEventsAndThePauseRestored) {
    struct Case {
        const char* name;
        int noAds, vouchers;
        float cooldown;
        int grants, vouchersAfter, videos, overlays;
        std::vector<std::string> events, dicEvents;
    };
    // Rows also meet the conditions of later branches, which fixes the precedence. No-ads wins
    // with 3 vouchers and 5 s of cooldown and spends nothing; a voucher wins over a running
    // cooldown, going from 2 to 1; only then does the cooldown decide between the overlay and a
    // direct video.
    const std::vector<Case> cases = {
        {"no ads", 1, 3, 5, 1, 3, 0, 0, {}, {}},
        {"voucher while the cooldown runs", 0, 2, 5, 1, 1, 0, 0, {}, {"resource_spend"}},
        {"cooldown overlay", 0, 0, 0.2f, 1, 0, 1, 1, {"RewardClick", "Game_ecpm"}, {"cad_show"}},
        {"video", 0, 0, 0, 1, 0, 1, 0, {"RewardClick", "Game_ecpm"}, {"cad_show"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This must come before the values are set and the DataManager reference is taken, since
        // it resets the singletons and clears the recorded screens. Each row therefore counts from
        // zero.
        ResetForCase();
        DataManager& dm = DataManager::Instance();
        dm.SetNoAds(c.noAds);
        dm.SetVideoCash(c.vouchers);
        TimeManagerMono::Instance()->ADCDSeconds = c.cooldown;
        screens->paused = true; // opened from a paused screen: the pause must come back as it was
        int grants = 0;
        ASSERT_TRUE(RewardAdGate::Click("DoubelItem", [&] { ++grants; }));
        // In the overlay row the action waits in waitAction until 0.2 s of cooldown has run out,
        // about 12 frames; Until then runs it and the video follows. Both conditions together
        // cover the overlay and the request.
        ASSERT_TRUE(Until([&] { return !RewardAdGate::Busy() && !screens->waitAction; }));
        Frames(2);
        EXPECT_EQ(grants, c.grants);
        EXPECT_EQ(dm.VideoCash(), c.vouchersAfter);
        EXPECT_EQ(Host().CallsTo("ShowVideo").size(), size_t(c.videos));
        EXPECT_EQ(screens->overlays, c.overlays);
        EXPECT_EQ(HostEvents(), c.events);
        EXPECT_EQ(DicEvents(), c.dicEvents);
        EXPECT_TRUE(screens->paused);
        if (c.videos) {
            // The first true is the pause for the video, the second puts back the remembered
            // state. A gate that simply unpaused afterwards would record false there.
            EXPECT_EQ(screens->pauseSets, (std::vector<bool>{true, true}));
            EXPECT_EQ(dm.VideoCount(), 1);
        }
    }
}

TEST_F(Gate, AVoucherSpendCarriesItsPairsInOrder) {
    DataManager::Instance().SetVideoCash(1);
    RewardAdGate::Click("FreeDiamonds", [] {});
    // No frame is stepped after the click, so the spend has to be reported within Click itself.
    const auto spends = Host().CallsTo("LogEventDic");
    ASSERT_EQ(spends.size(), 1u);
    EXPECT_EQ(std::get<std::vector<std::string>>(spends[0].args[1]),
              (std::vector<std::string>{"mode", "level", "resource_type", "spend_source", "gemsuse_id",
                                        "gemsuse_amount", "amount"}));
    // Names and values are separate lists matched by position, so reordering one alone mislabels
    // the data: spend_source is "5", while level and gemsuse_id are empty.
    EXPECT_EQ(std::get<std::vector<std::string>>(spends[0].args[2]),
              (std::vector<std::string>{"out", "", "1", "5", "", "0", "0"}));
    EXPECT_EQ(std::get<std::vector<std::string>>(spends[0].args[3]),
              (std::vector<std::string>{"defaultkey_or_error", "gemsuse_amount", "amount"}));
}

TEST_F(Gate, ClicksWhileARequestOrAnOverlayIsPendingAreIgnored) {
    // The video lasts a second here, not the 0 that Prepare sets, so the request stays open while
    // the second click comes in.
    engine::Settings::Instance().Set("host_ad_seconds", 1);
    int grants = 0;
    ASSERT_TRUE(RewardAdGate::Click("LuckySpin", [&] { ++grants; }));
    EXPECT_FALSE(RewardAdGate::Click("LuckySpin", [&] { ++grants; }));
    ASSERT_TRUE(Until([&] { return grants == 1; }));
    EXPECT_EQ(Host().CallsTo("ShowVideo").size(), 1u);
    EXPECT_FALSE(screens->paused);

    // The overlay closed by the player: the action never runs and clicks are taken again.
    TimeManagerMono::Instance()->ADCDSeconds = 30;
    ASSERT_TRUE(RewardAdGate::Click("LuckySpin", [&] { ++grants; }));
    // Another placement name is refused too: the pending state belongs to the whole gate, not to
    // one button.
    EXPECT_FALSE(RewardAdGate::Click("9Block", [&] { ++grants; }));
    // Emptying waitAction makes the check returned by ShowWaitForAD report a closed overlay, and
    // Busy turns false without a frame being run.
    screens->waitAction = nullptr;
    EXPECT_FALSE(RewardAdGate::Busy());
    EXPECT_EQ(grants, 1);
}

TEST_F(Gate, AVideoThatIsNotEarnedGrantsNothingAndSaysWhy) {
    struct Case {
        const char* outcome;
        std::string tip;
    };
    const std::vector<Case> cases = {
        {"not_ready", "Video is not ready yet, please try again later"},
        {"failed",
         "Video display failed, please try again later,error：the stand-in host has no video to show"},
        {"closed_early",
         "Video display failed, please try again later,error：the video was closed before the end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        ResetForCase();
        engine::Settings::Instance().Set("host_rewarded_outcome", c.outcome);
        // Closing early needs a video with some length, hence 0.2 s; the other outcomes need none.
        // The std::string makes this a comparison of text and not of pointers.
        engine::Settings::Instance().Set("host_ad_seconds",
                                         c.outcome == std::string("closed_early") ? 0.2 : 0);
        int grants = 0, fails = 0;
        RewardAdGate::Click(
            "Repair_mLevel_9001", [&] { ++grants; }, [&] { ++fails; });
        ASSERT_TRUE(Until([&] { return fails == 1; }));
        EXPECT_EQ(grants, 0);
        EXPECT_EQ(screens->tips, std::vector<std::string>{c.tip});
        EXPECT_FALSE(screens->paused);
        // A video that was not earned starts no cooldown, so the player can try again at once.
        EXPECT_EQ(TimeManagerMono::Instance()->ADCDSeconds, 0);
        const auto shows = Host().CallsTo("LogEventDic");
        // Stops the test here on an empty list, because back() on an empty vector is undefined.
        ASSERT_FALSE(shows.empty());
        const auto values = std::get<std::vector<std::string>>(shows.back().args[2]);
        // The last report carries the same tip the player saw, so the logged reason and the shown
        // one must stay identical.
        EXPECT_EQ(values, (std::vector<std::string>{"RV", "out", "", "Repair_mLevel_9001", "fail", c.tip}));
    }
}
