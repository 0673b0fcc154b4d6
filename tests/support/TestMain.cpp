// Main of every test binary: each test gets fresh singletons, its own empty data folder and a seeded
// random source, so no test sees another's state.
#include "support/TestEnv.h"

#include "engine/core/Paths.h"
#include "engine/core/Reset.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

class FreshState : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo& info) override {
        static std::atomic<int> counter{0};
        dir_ = fs::temp_directory_path() / ("km-test-" + std::to_string(::getpid()) + "-" +
                                            std::to_string(counter++) + "-" + info.name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::SetDataDir(dir_);
        engine::ResetAll();
        kmtest::SetCurrentTestDir(dir_);
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        engine::ResetAll();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

private:
    fs::path dir_;
};
} // namespace

int main(int argc, char** argv) {
    // Tests read what the game asked of the stand-in host; the game itself keeps no such record.
    ::setenv("KM_HOST_RECORD_CALLS", "1", 0);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshState);
    return RUN_ALL_TESTS();
}
