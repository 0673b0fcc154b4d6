// The save manager's writer thread: saves leave the caller at once and reach the disk in order, a
// newer save of a name replaces one still waiting, loads wait for their name's write, pause and quit
// wait for every write, failures reach the log on the main thread at a later frame, and full flushing
// writes on the caller's thread.
#include "engine/core/Loop.h"
#include "engine/store/SaveLoad.h"
#include "engine/store/Settings.h"

#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

namespace {
namespace fs = std::filesystem;
using engine::FieldTable;
using engine::SaveLoad;

struct Counter {
    int n = 0;
    static const FieldTable<Counter>& Fields() {
        static const auto t = FieldTable<Counter>().Add("n", &Counter::n);
        return t;
    }
};

int Loaded(std::string_view name, bool backup = false) {
    auto r = backup ? SaveLoad::LoadBackup<Counter>(name) : SaveLoad::Load<Counter>(name);
    return r.Loaded() ? r.value->n : -1;
}

// Lets the held writer go after a short while, from another thread, while the main thread waits.
std::thread ReleaseWriterSoon() {
    return std::thread([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        SaveLoad::HoldWriterForTest(false);
    });
}

TEST(SaveWriter, NewerSaveOfANameReplacesTheOneStillWaiting) {
    SaveLoad::HoldWriterForTest(true);
    for (int n : {1, 2, 3})
        EXPECT_TRUE(SaveLoad::Save("a", Counter{n}));
    EXPECT_TRUE(SaveLoad::Save("b", Counter{10}));
    EXPECT_FALSE(fs::exists(SaveLoad::PathOf("a"))) << "written on the caller's thread";
    SaveLoad::HoldWriterForTest(false);
    SaveLoad::Flush();
    EXPECT_EQ(Loaded("a"), 3);
    EXPECT_FALSE(SaveLoad::HasBackup("a")) << "a replaced save was written";
    EXPECT_EQ(Loaded("b"), 10);
}

TEST(SaveWriter, LoadAndBackupQueriesWaitForTheirNamesWrite) {
    // Each query answers differently before and after the second save of its name reaches the disk.
    const std::vector<std::pair<const char*, std::function<int(std::string_view)>>> queries = {
        {"load", [](std::string_view name) { return Loaded(name); }},
        {"load backup", [](std::string_view name) { return Loaded(name, true); }},
        {"has backup", [](std::string_view name) { return int(SaveLoad::HasBackup(name)); }},
    };
    const int expected[] = {2, 1, 1};
    for (size_t i = 0; i < queries.size(); ++i) {
        const auto& [name, query] = queries[i];
        SCOPED_TRACE(name);
        SaveLoad::Save(name, Counter{1});
        SaveLoad::Flush();
        SaveLoad::HoldWriterForTest(true);
        SaveLoad::Save(name, Counter{2});
        std::thread release = ReleaseWriterSoon();
        EXPECT_EQ(query(name), expected[i]);
        release.join();
    }
}

TEST(SaveWriter, PauseAndQuitReturnOnlyOnceEverySaveIsOnTheDisk) {
    for (bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "quit" : "pause");
        SaveLoad::HoldWriterForTest(true);
        SaveLoad::Save(quit ? "quit" : "pause", Counter{7});
        std::thread release = ReleaseWriterSoon();
        if (quit)
            engine::Application::NotifyQuit();
        else
            engine::Application::NotifyPause(true);
        EXPECT_TRUE(fs::exists(SaveLoad::PathOf(quit ? "quit" : "pause")));
        release.join();
    }
}

TEST(SaveWriter, FailedWriteIsLoggedOnTheMainThreadAtTheNextFrame) {
    std::ofstream(SaveLoad::Folder()) << "a file where the save folder goes";
    kmtest::LogCapture log;
    EXPECT_TRUE(SaveLoad::Save("a", Counter{1})); // handed over: the failure comes later
    SaveLoad::WaitForWrites();
    EXPECT_FALSE(log.Has("save", "cannot save a"));
    engine::Loop::StepFrames(1);
    EXPECT_TRUE(log.Has("save", "cannot save a: cannot create"));
    engine::Loop::StepFrames(1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "reported once";
}

TEST(SaveWriter, FullFlushingWritesOnTheCallersThreadAndReturnsFailures) {
    engine::Settings::Instance().Set("store_full_flush", true);
    SaveLoad::HoldWriterForTest(true);
    EXPECT_TRUE(SaveLoad::Save("a", Counter{5}));
    EXPECT_EQ(Loaded("a"), 5);
    fs::remove_all(SaveLoad::Folder());
    std::ofstream(SaveLoad::Folder()) << "x";
    kmtest::LogCapture log;
    engine::SaveResult r = SaveLoad::Save("a", Counter{6});
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("cannot create"), std::string::npos);
    EXPECT_TRUE(log.Has("save", "cannot save a"));
}

} // namespace
