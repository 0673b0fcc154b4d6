// Durability of saves: a child process saves a growing record in a loop and is killed with SIGKILL at
// random moments; after every kill what loads must be the last completed save or the one in flight.
#include "engine/store/SaveLoad.h"

#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;
using engine::FieldTable;
using engine::SaveLoad;

constexpr int kCap = 1500; // lines stop growing here so that late saves stay quick

struct Growing {
    int seq = 0;
    std::vector<std::string> lines;
    static const FieldTable<Growing>& Fields() {
        static const auto t = FieldTable<Growing>().Add("seq", &Growing::seq).Add("lines", &Growing::lines);
        return t;
    }
    // Every save n writes line (n - 1) % kCap as "n"; a torn record would break this.
    bool Consistent() const {
        if (int(lines.size()) != std::min(seq, kCap)) return false;
        return seq == 0 || lines[(seq - 1) % kCap] == std::to_string(seq);
    }
};

[[noreturn]] void SaveForever(int reportFd) {
    Growing g;
    if (auto r = SaveLoad::Load<Growing>("growing"); r.Loaded()) g = *r.value;
    for (;;) {
        ++g.seq;
        std::string line = std::to_string(g.seq);
        if (int(g.lines.size()) < kCap)
            g.lines.push_back(line);
        else
            g.lines[(g.seq - 1) % kCap] = line;
        if (!SaveLoad::Save("growing", g)) ::_exit(3);
        if (::write(reportFd, &g.seq, sizeof g.seq) != sizeof g.seq) ::_exit(4);
    }
}

// Reads every completed save number the child reported; the last one, or `none` if it reported none.
int LastReported(int fd, int none) {
    int last = none, v = 0;
    while (::read(fd, &v, sizeof v) == sizeof v)
        last = v;
    return last;
}

TEST(SaveDurability, KilledAtRandomMomentsAlwaysLoadsTheLastOrTheOneInFlight) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> waitUs(0, 12000);
    kmtest::LogCapture quiet;
    int known = 0; // the record's seq as last loaded
    int advanced = 0;
    for (int round = 0; round < 220; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            SaveForever(fds[1]);
        }
        ::close(fds[1]);
        // Kill at a random moment after the child's first save of this round, so that every round
        // has saves in flight however slow the machine is.
        int first = known;
        ASSERT_EQ(::read(fds[0], &first, sizeof first), ssize_t(sizeof first)) << "round " << round;
        std::this_thread::sleep_for(std::chrono::microseconds(waitUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself, status " << status;
        const int reported = LastReported(fds[0], first);
        ::close(fds[0]);

        auto r = SaveLoad::Load<Growing>("growing");
        if (known == 0 && r.status == engine::LoadStatus::Missing) continue; // killed before the first save
        ASSERT_TRUE(r.Loaded()) << "round " << round << ": " << r.error;
        ASSERT_TRUE(r.value->Consistent()) << "round " << round << " seq " << r.value->seq;
        ASSERT_GE(r.value->seq, reported) << "round " << round;
        ASSERT_LE(r.value->seq, reported + 1) << "round " << round;
        if (auto b = SaveLoad::LoadBackup<Growing>("growing"); b.status != engine::LoadStatus::Missing) {
            ASSERT_TRUE(b.Loaded()) << "round " << round << ": " << b.error;
            ASSERT_TRUE(b.value->Consistent());
            ASSERT_LE(b.value->seq, r.value->seq);
        }
        advanced += r.value->seq > known;
        known = r.value->seq;
    }
    for (const auto& e : fs::directory_iterator(SaveLoad::Folder()))
        EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos) << e.path();
    EXPECT_GT(advanced, 100) << "too few rounds got a save in";
}

} // namespace
