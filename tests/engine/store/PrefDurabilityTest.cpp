// Durability of the preference store: a child process writes preferences in a loop and is killed with
// SIGKILL at random moments; after every kill the store opens as it is (never moved aside) and holds
// the last completed write or the one in flight.
#include "engine/store/PrefStore.h"

#include "KillLoop.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {
namespace fs = std::filesystem;
using engine::PrefStore;

constexpr int kLines = 50;

fs::path StoreFile() {
    return kmtest::TestDir() / "prefs.sqlite3";
}
std::string LineKey(int n) {
    return "line" + std::to_string(n % kLines);
}

// Write n: a text under one of kLines keys, then "seq"; reports n once both are committed.
[[noreturn]] void WriteForever(int fd) {
    PrefStore prefs(StoreFile());
    if (prefs.InMemory()) ::_exit(3);
    for (int n = prefs.GetInt("seq") + 1;; ++n) {
        if (!prefs.SetString(LineKey(n), std::string(size_t(n % 300), 'x') + std::to_string(n)) ||
            !prefs.SetInt("seq", n))
            ::_exit(3);
        kmtest::Report(fd, n);
    }
}

TEST(PrefDurability, KilledAtRandomMomentsAlwaysReopensWithTheLastOrTheInFlightWrite) {
    kmtest::LogCapture log;
    int advanced = 0, known = 0;
    kmtest::KillAtRandomMoments(220, 8000, WriteForever, [&](int round, const std::vector<int>& reports) {
        PrefStore prefs(StoreFile());
        ASSERT_FALSE(prefs.InMemory()) << "round " << round;
        const int seq = prefs.GetInt("seq");
        ASSERT_GE(seq, reports.back()) << "round " << round;
        ASSERT_LE(seq, reports.back() + 1) << "round " << round;
        EXPECT_EQ(prefs.GetString(LineKey(seq)), std::string(size_t(seq % 300), 'x') + std::to_string(seq));
        advanced += seq > known;
        known = seq;
    });
    EXPECT_FALSE(log.Has("prefs", "moved the damaged store"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_GT(advanced, 150);
}

} // namespace
