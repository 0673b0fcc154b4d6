// The callback scheduler behind ZevTimerSys: tasks due at a UTC millisecond time or at a frame count,
// run once or repeated, checked once a tick. Tasks added during a tick wait for the next one.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

/// Unit of a time task's delay.
enum class CopperwickTimeUnit { Millisecond = 0, second = 1, Minute = 2, Hour = 3, Day = 4 };

struct ZevTimeTask {
    int tid = 0;
    std::function<void()> callback;
    /// UTC milliseconds at which it is due.
    double destTime = 0;
    /// Milliseconds between runs.
    double delay = 0;
    /// Runs left, 1 meaning the last; 0 (or below) repeats for ever.
    int count = 0;
    /// Tells a task apart from its replacement under the same id.
    unsigned long long serial = 0;
};

struct ZevFrameTask {
    int tid = 0;
    std::function<void()> callback;
    /// Tick count at which it is due.
    int destFrame = 0;
    int delay = 0;
    int count = 0;
    unsigned long long serial = 0;
};

class ZevTimer {
public:
    using Clock = std::function<double()>;

    ZevTimer();

    /// The sink of the timer's log texts; none means no logging.
    void SetLog(std::function<void(const std::string&)> log) { taskLog = std::move(log); }
    void LogInfo(const std::string& text) const;
    /// Tests only: the clock read for time tasks (UTC milliseconds by default).
    void SetClock(Clock clock) { clock_ = std::move(clock); }

    /// Schedules `callback` after `delay` of `unit`; it becomes active at the next tick. Returns its id.
    int AddTimeTask(std::function<void()> callback, float delay,
                    CopperwickTimeUnit unit = CopperwickTimeUnit::Millisecond, int count = 1);
    /// Removes an active or pending time task now; false when no task has that id.
    bool DeleteTimeTask(int id);
    /// Puts a new task under an existing id (due `delay` from now); false, adding nothing, when unknown.
    bool ReplaceTimeTask(int id, std::function<void()> callback, float delay,
                         CopperwickTimeUnit unit = CopperwickTimeUnit::Millisecond, int count = 1);

    /// Schedules `callback` `delay` ticks after the current one.
    int AddFrameTask(std::function<void()> callback, int delay, int count = 1);
    bool DeleteFrameTask(int id);
    bool ReplaceFrameTask(int id, std::function<void()> callback, int delay, int count = 1);

    /// One tick: due time tasks, then frame tasks, then queued deletions, then freeing ids.
    void TickUpdate();

    /// The next free id: one past the last, wrapping to 0 before the largest int, skipping ids in use.
    int GetTid();
    /// Frees the ids of tasks that ended in this tick.
    void RecycleTid();

    int frameCount() const { return frameCounter; }
    size_t TimeTaskCount() const { return tmpTimeLst.size() + taskTimeLst.size(); }
    size_t FrameTaskCount() const { return tmpFrameLst.size() + taskFrameLst.size(); }
    bool IdInUse(int id) const;

    /// Milliseconds since 1970-01-01 00:00:00 UTC, with a fraction.
    static double UtcMilliseconds();

private:
    double DelayInMs(float delay, CopperwickTimeUnit unit) const;
    void CheckTimeTask();
    void CheckFrameTask();
    void DelTimeTask();
    void DelFrameTask();
    template <class Task, class Due, class Advance>
    void RunDue(std::vector<Task>& tasks, Due due, Advance advance);
    template <class Task> bool Delete(std::vector<Task>& active, std::vector<Task>& pending, int id);
    template <class Task> bool Replace(std::vector<Task>& active, std::vector<Task>& pending, Task task);
    template <class Task>
    void DeleteQueued(std::vector<int>& queue, std::vector<Task>& active, std::vector<Task>& pending);
    void ForgetId(int id);

    std::function<void(const std::string&)> taskLog;
    static inline std::mutex obj; // "lock": id allocation
    double nowTime = 0;
    int tid = 0;
    std::vector<int> tidLst;
    std::vector<int> recTidLst;
    std::vector<ZevTimeTask> tmpTimeLst;
    std::vector<ZevTimeTask> taskTimeLst;
    int frameCounter = 0;
    std::vector<ZevFrameTask> tmpFrameLst;
    std::vector<ZevFrameTask> taskFrameLst;
    // Deletions queued for the end of a tick; nothing in the game queues any yet.
    static inline std::mutex lockTime;
    std::vector<int> tmpDelTimeLst;
    static inline std::mutex lockFrame;
    std::vector<int> tmpDelFrameLst;

    Clock clock_;
    unsigned long long nextSerial_ = 0;
};
