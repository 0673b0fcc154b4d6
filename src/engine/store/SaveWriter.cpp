// The writer thread and its queue. The main thread only ever waits on it at a load of a name being
// written, at a pause or a quit, and at the end of the process.
#include "engine/store/SaveWriter.h"

#include <algorithm>
#include <pthread.h>

namespace engine::detail {
namespace fs = std::filesystem;

SaveWriter& SaveWriter::Get() {
    static SaveWriter w;
    return w;
}

SaveWriter::SaveWriter() {
    // A child made by fork() has no writer thread: it forgets the parent's queue and starts its own.
    ::pthread_atfork([] { Get().m_.lock(); }, [] { Get().m_.unlock(); }, [] { Get().AfterForkInChild(); });
}

void LogOutcome(const SaveOutcome& o) {
    for (const auto& note : o.notes)
        Log(note.level, "save", note.text);
    if (!o.ok) LogError("save", Str("cannot save ", o.name, ": ", o.error));
}

SaveWriter::~SaveWriter() {
    // The end of the process: what was handed over still reaches the disk.
    WaitAll();
    for (const SaveOutcome& o : TakeOutcomes())
        LogOutcome(o);
    Stop();
}

void SaveWriter::AfterForkInChild() {
    m_.unlock();
    (void)thread_.release(); // the thread object names a thread of the parent; never join or free it
    queue_.clear();
    writing_.reset();
    outcomes_.clear();
    hasOutcomes_ = false;
    stop_ = false;
}

void SaveWriter::Submit(SaveJob job) {
    std::lock_guard lock(m_);
    auto waiting =
        std::find_if(queue_.begin(), queue_.end(), [&](const SaveJob& j) { return j.file == job.file; });
    if (waiting != queue_.end())
        *waiting = std::move(job);
    else
        queue_.push_back(std::move(job));
    if (!thread_) {
        stop_ = false;
        thread_ = std::make_unique<std::thread>([this] { Run(); });
    }
    work_.notify_one();
}

bool SaveWriter::Busy(const fs::path* file) const {
    if (!file) return writing_ || !queue_.empty();
    return (writing_ && *writing_ == *file) ||
           std::any_of(queue_.begin(), queue_.end(), [&](const SaveJob& j) { return j.file == *file; });
}

void SaveWriter::WaitFor(const fs::path& file) {
    std::unique_lock lock(m_);
    done_.wait(lock, [&] { return !Busy(&file); });
}

void SaveWriter::WaitAll() {
    std::unique_lock lock(m_);
    done_.wait(lock, [&] { return !Busy(nullptr); });
}

std::vector<SaveOutcome> SaveWriter::TakeOutcomes() {
    std::lock_guard lock(m_);
    hasOutcomes_ = false;
    return std::exchange(outcomes_, {});
}

void SaveWriter::Stop() {
    std::unique_ptr<std::thread> t;
    {
        std::unique_lock lock(m_);
        held_ = false;
        work_.notify_one();
        done_.wait(lock, [&] { return !Busy(nullptr); });
        stop_ = true;
        work_.notify_one();
        t = std::move(thread_);
        outcomes_.clear();
        hasOutcomes_ = false;
    }
    if (t) t->join();
}

void SaveWriter::HoldForTest(bool held) {
    std::lock_guard lock(m_);
    held_ = held;
    work_.notify_one();
}

void SaveWriter::Run() {
    std::unique_lock lock(m_);
    for (;;) {
        work_.wait(lock, [&] { return stop_ || (!held_ && !queue_.empty()); });
        if (stop_ && queue_.empty()) return;
        if (held_) continue; // stopping while held: Stop() releases first, so this is only a wake-up
        SaveJob job = std::move(queue_.front());
        queue_.pop_front();
        writing_ = job.file;
        lock.unlock();
        SaveOutcome outcome = WriteSave(job);
        lock.lock();
        writing_.reset();
        if (!outcome.ok || !outcome.notes.empty()) {
            outcomes_.push_back(std::move(outcome));
            hasOutcomes_ = true;
        }
        done_.notify_all();
    }
}

} // namespace engine::detail
