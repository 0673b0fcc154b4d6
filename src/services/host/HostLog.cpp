// The stand-in host's log writer and its rotation.
#include "services/host/HostLog.h"

#include "engine/core/Log.h"

#include <vector>

// Hands lines from the callers to one writer thread through a queue guarded by a mutex. The writer
// takes the whole queue as a batch, writes it with the lock released and flushes once per batch.
// `out_` and `size_` belong to that thread until the destructor has joined it. `thread_` is the
// last member, so the others are set before Run starts.
HostLog::HostLog(std::filesystem::path file, long maxBytes)
    : file_(std::move(file)), maxBytes_(maxBytes), thread_([this] { Run(); }) {}

HostLog::~HostLog() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    // Run returns only once the queue is empty, so the join also waits for the last lines.
    thread_.join();
    if (out_) std::fclose(out_);
}

void HostLog::Write(std::string line) {
    {
        std::lock_guard lock(mutex_);
        if (failed_) {
            engine::LogOnce(engine::LogLevel::Warn, "StandinHost", "cannot write " + file_.string());
            return;
        }
        queue_.push_back(std::move(line));
    }
    wake_.notify_one();
}

void HostLog::Flush() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: the writer empties it before the batch is written, and
    // `writing_` covers that gap.
    drained_.wait(lock, [this] { return queue_.empty() && !writing_; });
}

bool HostLog::ok() const {
    std::lock_guard lock(mutex_);
    return !failed_;
}

// Runs on the writer thread only, as do Rotate and Run's writes.
void HostLog::Open() {
    out_ = std::fopen(file_.c_str(), "ab");
    if (!out_) {
        std::lock_guard lock(mutex_);
        failed_ = true;
        return;
    }
    std::fseek(out_, 0, SEEK_END);
    size_ = std::ftell(out_);
}

void HostLog::Rotate() {
    std::fclose(out_);
    out_ = nullptr;
    std::error_code ec;
    std::filesystem::path old = file_;
    old += ".1";
    std::filesystem::rename(file_, old, ec);
    Open();
}

void HostLog::Run() {
    Open();
    std::vector<std::string> batch;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            writing_ = false;
            if (queue_.empty()) drained_.notify_all();
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (queue_.empty()) return; // stopping, nothing left
            batch.assign(std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
            queue_.clear();
            writing_ = true;
        }
        for (const std::string& line : batch) {
            // The 1 is the newline. With a limit of 100 and a size of 90, a line of 9 fits exactly
            // and a line of 10 rotates first.
            if (out_ && size_ > 0 && size_ + long(line.size()) + 1 > maxBytes_) Rotate();
            if (!out_) continue;
            std::fwrite(line.data(), 1, line.size(), out_);
            std::fputc('\n', out_);
            size_ += long(line.size()) + 1;
        }
        if (out_) std::fflush(out_);
        batch.clear();
    }
}
