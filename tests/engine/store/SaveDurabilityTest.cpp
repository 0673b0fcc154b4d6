// Durability of saves: a child process saves a growing record in a loop through the writer thread and
// is killed with SIGKILL at random moments; after every kill what loads must be the last completed
// save or one handed over after it, never a torn or damaged file.
#include "engine/store/SaveLoad.h"

#include "KillLoop.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>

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

// Reports +n when save n is handed over, or -n when it is on the disk with every save before it. Most
// saves replace one still waiting; the first and every eighth wait for the writer, as a pause does.
[[noreturn]] void SaveForever(int fd) {
    Growing g;
    if (auto r = SaveLoad::Load<Growing>("growing"); r.Loaded()) g = *r.value;
    for (const int first = g.seq + 1;;) {
        ++g.seq;
        std::string line = std::to_string(g.seq);
        if (int(g.lines.size()) < kCap)
            g.lines.push_back(line);
        else
            g.lines[(g.seq - 1) % kCap] = line;
        if (!SaveLoad::Save("growing", g)) ::_exit(3);
        const bool wait = g.seq == first || g.seq % 8 == 0;
        if (wait) SaveLoad::WaitForWrites();
        kmtest::Report(fd, wait ? -g.seq : g.seq);
    }
}

TEST(SaveDurability, KilledAtRandomMomentsAlwaysLoadsTheLastCompletedOrALaterSave) {
    kmtest::LogCapture quiet;
    int known = 0; // the record's seq as last loaded
    int advanced = 0;
    kmtest::KillAtRandomMoments(220, 12000, SaveForever, [&](int round, const std::vector<int>& reports) {
        int done = known, handed = known;
        for (int v : reports) {
            handed = std::abs(v);
            if (v < 0) done = -v;
        }
        auto r = SaveLoad::Load<Growing>("growing");
        if (known == 0 && r.status == engine::LoadStatus::Missing) return; // killed before the first save
        ASSERT_TRUE(r.Loaded()) << "round " << round << ": " << r.error;
        ASSERT_TRUE(r.value->Consistent()) << "round " << round << " seq " << r.value->seq;
        ASSERT_GE(r.value->seq, done) << "round " << round;
        ASSERT_LE(r.value->seq, handed + 1) << "round " << round;
        if (auto b = SaveLoad::LoadBackup<Growing>("growing"); b.status != engine::LoadStatus::Missing) {
            ASSERT_TRUE(b.Loaded()) << "round " << round << ": " << b.error;
            ASSERT_TRUE(b.value->Consistent());
            ASSERT_LE(b.value->seq, r.value->seq);
        }
        advanced += r.value->seq > known;
        known = r.value->seq;
    });
    for (const auto& e : fs::directory_iterator(SaveLoad::Folder()))
        EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos) << e.path();
    EXPECT_GT(advanced, 100) << "too few rounds got a save in";
}

} // namespace
