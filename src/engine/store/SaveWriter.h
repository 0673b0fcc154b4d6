// The save manager's writer thread: saves handed over on the main thread are written, flushed and
// renamed into place here, one at a time and in the order they came, so the disk's flush never lands on
// a frame. Internal to the store: SaveLoad is its only user, and only the main thread calls it.
#pragma once

#include "engine/core/Log.h"
#include "engine/store/SaveLoad.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine::detail {

/// One save, already serialised: `bytes` go to `file` (<save folder>/<name>).
struct SaveJob {
    std::string name;
    std::filesystem::path file;
    std::vector<std::uint8_t> bytes;
    SaveStep stopAt = SaveStep::None;
};

/// What a write did: failed or not, and the lines it wants logged (on the main thread).
struct SaveOutcome {
    struct Note {
        LogLevel level;
        std::string text;
    };
    std::string name;
    bool ok = true;
    std::string error;
    std::vector<Note> notes;
};

/// Writes one save: a synced temp file, the current good file linked to "<name>.bak" (an unreadable one
/// moved aside instead), then the rename. Touches only files and never logs, so any thread may run it.
SaveOutcome WriteSave(const SaveJob& job);

/// Logs an outcome's notes and its failure ("cannot save NAME: why"). Main thread.
void LogOutcome(const SaveOutcome& outcome);

class SaveWriter {
public:
    static SaveWriter& Get();
    ~SaveWriter();

    /// Queues a save. A save of the same file that is still waiting takes the new bytes in its place
    /// in the line; one being written is left to finish. Starts the thread on first use.
    void Submit(SaveJob job);
    /// Returns once no save of `file` is waiting or being written.
    void WaitFor(const std::filesystem::path& file);
    /// Returns once every save handed over so far is done.
    void WaitAll();
    /// Outcomes with a failure or a note, in the order the writes ended; empties the list.
    std::vector<SaveOutcome> TakeOutcomes();
    /// Cheap check for the frame hook.
    bool HasOutcomes() const { return hasOutcomes_.load(std::memory_order_acquire); }
    /// Waits for every save, then ends the thread; outcomes not yet taken are dropped (tests' reset).
    void Stop();

    /// Tests: while held, the writer starts no new save.
    void HoldForTest(bool held);

private:
    SaveWriter();
    void Run();
    bool Busy(const std::filesystem::path* file) const; // with m_ held
    void AfterForkInChild();

    std::mutex m_;
    std::condition_variable work_, done_;
    std::deque<SaveJob> queue_;
    std::optional<std::filesystem::path> writing_;
    std::vector<SaveOutcome> outcomes_;
    std::atomic<bool> hasOutcomes_{false};
    bool stop_ = false, held_ = false;
    std::unique_ptr<std::thread> thread_;
};

} // namespace engine::detail
