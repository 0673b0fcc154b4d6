// The stand-in host's analytics.jsonl: lines handed over on the main thread are written by a thread of
// its own through one open handle, so no frame waits on the disk. Past `maxBytes` the file is rotated
// to "<name>.1" (replacing the one before) and starts again empty.
#pragma once

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

class HostLog {
public:
    HostLog(std::filesystem::path file, long maxBytes);
    /// Writes every line handed over, then closes the file.
    ~HostLog();
    HostLog(const HostLog&) = delete;
    HostLog& operator=(const HostLog&) = delete;

    /// Queues one line (without its newline); returns at once.
    void Write(std::string line);
    /// Waits until every line handed over so far is in the file.
    void Flush();
    /// False once the file could not be opened (the lines are dropped; logged once).
    bool ok() const;

private:
    void Run();
    void Open();
    void Rotate();

    const std::filesystem::path file_;
    const long maxBytes_;
    std::FILE* out_ = nullptr;
    long size_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable wake_, drained_;
    std::deque<std::string> queue_;
    bool writing_ = false, stop_ = false, failed_ = false;
    std::thread thread_;
};
