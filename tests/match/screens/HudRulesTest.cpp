// The heads-up display's countdown, door percentage, hunter heads and clocks, driven by frame times.
#include "match/screens/HudRules.h"

#include <gtest/gtest.h>

#include <map>

using namespace HudRules;

TEST(HudCountdown, CountsDownWithFeedbackFromTenAndShowsZeroForOneFrame) {
    // Both lengths start above 10, so the same feedback list holds for each.
    for (float length : {30.f, 15.f}) {
        StartCountdown c(length);
        std::vector<int> shown, feedback;
        int frames = 0;
        for (;; ++frames) {
            // With the cap, 30 s take 60 visible frames, not 40, and pass through 31 values from
            // 30 to 0.
            const StartCountdown::Frame f = c.Advance(0.75f); // longer than the 0.5 s cap
            if (!f.visible) break;
            if (shown.empty() || shown.back() != f.shown) shown.push_back(f.shown);
            // Unlike shown, this list keeps repeats, so the exact match below also proves that a
            // value lasting several frames gives feedback in only one of them.
            if (f.feedback) feedback.push_back(f.shown);
        }
        EXPECT_EQ(frames, int(length * 2)) << "each frame counts 0.5 s at most";
        EXPECT_EQ(shown.front(), int(length));
        EXPECT_EQ(shown.size(), size_t(length) + 1) << "no value skipped";
        EXPECT_EQ(feedback, (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
        EXPECT_FALSE(c.Advance(0.1f).visible);
    }
}

TEST(HudDoor, PercentIsRoundedUp) {
    EXPECT_EQ(DoorPercent(57, 100), 57);
    // 0.57f is only close to 0.57; that error must not move the result to 56 or 58.
    EXPECT_EQ(DoorPercent(0.57f, 1), 57);
    // A tenth of a percent still reads 1, so a door with some health left does not look destroyed.
    EXPECT_EQ(DoorPercent(0.1f, 100), 1);
    EXPECT_EQ(DoorPercent(100, 100), 100);
    EXPECT_EQ(DoorPercent(0, 100), 0);
    // A maximum of 0 has no ratio and gives 0.
    EXPECT_EQ(DoorPercent(5, 0), 0);
}

TEST(HudCooldownCover, WholeUntilAWedgeCanShowThenTheTimeLeft) {
    // The cover is 1 - elapsed / length, so 2.5 of 10 leaves 0.75. At 0.05 of 10 it is still
    // whole, past the end it stays 0, and a length of 0 gives no cover.
    struct Case { float elapsed, length, cover; };
    for (const Case c : {Case{0, 10, 1}, Case{0.05f, 10, 1}, Case{0.1f, 10, 0.99f}, Case{2.5f, 10, 0.75f},
                         Case{10, 10, 0}, Case{12, 10, 0}, Case{1, 0, 0}})
        EXPECT_NEAR(CooldownCover(c.elapsed, c.length), c.cover, 1e-5) << c.elapsed << "/" << c.length;
}

TEST(HudHunterHeads, CountFromTheStageAndClickInTurn) {
    const std::map<int, int> skinOfNumber{{3, 30}, {5, 50}};
    auto lookup = [&](int n) -> std::optional<int> {
        auto it = skinOfNumber.find(n);
        return it == skinOfNumber.end() ? std::nullopt : std::optional<int>(it->second);
    };
    // Repeated numbers share one head: the two 3s become skin 30 with a total of 2, and the 5
    // becomes skin 50 with a total of 1.
    HunterHeads h = HunterHeads::FromStage("3,9,3,5", lookup); // 9 has no skin and is dropped
    EXPECT_EQ(h.hunterSkins, (std::vector<int>{30, 50}));
    EXPECT_EQ(h.NumText(0), "2/2");
    EXPECT_EQ(h.NumText(1), "1/1");

    // Click returns a position in this list: skin 30 stands at 1 and 2, so head 0 alternates
    // between them.
    const std::vector<int> hunters{50, 30, 30};
    EXPECT_EQ(h.Click(0, hunters), 1u);
    EXPECT_EQ(h.Click(0, hunters), 2u);
    EXPECT_EQ(h.Click(0, hunters), 1u) << "wraps after the last hunter of the skin";
    // There is no head 5, so the result is empty.
    EXPECT_FALSE(h.Click(5, hunters));

    EXPECT_EQ(h.OnHunterDead(30), std::vector<size_t>{0});
    EXPECT_EQ(h.OnHunterDead(30), std::vector<size_t>{0});
    EXPECT_EQ(h.NumText(0), "0/2");
    EXPECT_TRUE(h.OnHunterDead(77).empty());
    h.OnHunterDead(30); // more of the skin fell than the stage listed: never below none
    EXPECT_EQ(h.NumText(0), "0/2");
}

TEST(HudClocks, TimeSpeedCyclesAndTheMinuteClockMarksMinutes) {
    int speed = 0;
    std::vector<float> seen;
    // speed holds an index into kTimeSpeeds, not the speed itself.
    for (int i = 0; i < 3; ++i)
        seen.push_back(kTimeSpeeds[size_t(speed = NextTimeSpeed(speed))]);
    EXPECT_EQ(seen, (std::vector<float>{2, 3, 1}));

    MinuteClock m;
    // Steps of 0.25 are exact in binary, so the sums can be compared for equality. These make 59
    // s, just short of the first mark.
    for (int i = 0; i < 59 * 4; ++i)
        m.Advance(0.25f);
    EXPECT_EQ(m.curTime, 0);
    // 59 + 91 = 150 s in all, and the last full minute lies at 120.
    for (int i = 0; i < 91 * 4; ++i)
        m.Advance(0.25f);
    EXPECT_EQ(m.alyTime, 150);
    EXPECT_EQ(m.curTime, 120);

    PlayTimeClock p;
    int seconds = 0, minutes = 0;
    for (int i = 0; i < 121 * 2; ++i) {
        const auto s = p.Advance(0.5f);
        // Advance reports only what its own step completed, so the totals are summed here: 121 s
        // complete two minutes, at 60 and 120.
        seconds += s.seconds, minutes += s.minutes;
    }
    EXPECT_EQ(seconds, 121);
    EXPECT_EQ(minutes, 2);
}

TEST(HudClocks, WholeNumberFormat) {
    EXPECT_EQ(FormatWhole(44.6f), "45");
    // A half goes up; rounding to the even neighbour would give 2.
    EXPECT_EQ(FormatWhole(2.5f), "3");
    // A value that rounds to zero gives an empty text, not "0".
    EXPECT_EQ(FormatWhole(0.4f), "");
}
