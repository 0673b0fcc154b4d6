// The callback scheduler: pending and active task lists, one walk per tick, ids recycled at its end.
#include "framework/ZevTimer.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <exception>

ZevTimer::ZevTimer() : clock_(&ZevTimer::UtcMilliseconds) {}

double ZevTimer::UtcMilliseconds() {
    // The system clock counts from 1970-01-01 00:00:00 UTC, the timer's start date.
    using namespace std::chrono;
    return duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
}

void ZevTimer::LogInfo(const std::string& text) const {
    if (taskLog) taskLog(text);
}

// tidLst holds the ids handed to tasks and not yet released, so a finished task's id still counts
// as used until RecycleTid.
bool ZevTimer::IdInUse(int id) const {
    return std::find(tidLst.begin(), tidLst.end(), id) != tidLst.end();
}

// A delay of 1.5 minutes becomes 1.5 * 1000 * 60 = 90000.
double ZevTimer::DelayInMs(float delay, CopperwickTimeUnit unit) const {
    // Single precision, multiplied step by step, as the delays have always been computed.
    switch (unit) {
    case CopperwickTimeUnit::Millisecond:
        return delay;
    case CopperwickTimeUnit::second:
        return delay * 1000.0f;
    case CopperwickTimeUnit::Minute:
        return delay * 1000.0f * 60.0f;
    case CopperwickTimeUnit::Hour:
        return delay * 1000.0f * 60.0f * 60.0f;
    case CopperwickTimeUnit::Day:
        return delay * 1000.0f * 60.0f * 60.0f * 24.0f;
    }
    // Reached only by a value outside the enum; the delay is then taken as milliseconds.
    LogInfo("Task time unit type is wrong (任务时间单位类型错误)");
    return delay;
}

// Counts upward and skips ids still in use. It does not enter the result in tidLst; the Add
// methods do that.
int ZevTimer::GetTid() {
    std::lock_guard lock(obj);
    auto step = [this] {
        ++tid;
        // INT_MAX is never handed out: the counter restarts at 0 on reaching it, so the next
        // increment cannot overflow.
        if (tid == INT_MAX) tid = 0;
    };
    step();
    while (IdInUse(tid))
        step();
    return tid;
}

void ZevTimer::ForgetId(int id) {
    auto it = std::find(tidLst.begin(), tidLst.end(), id);
    if (it != tidLst.end()) tidLst.erase(it);
}

// Run at the end of a tick. Until then the id of a task that finished in this tick stays reserved,
// so a task added by a later callback cannot receive it.
void ZevTimer::RecycleTid() {
    for (int id : recTidLst)
        ForgetId(id);
    recTidLst.clear();
}

// The task enters the pending list, which CheckTimeTask merges before its walk. A callback that
// adds a time task therefore never grows the list being walked, and the new task waits for the
// next tick even with delay 0.
int ZevTimer::AddTimeTask(std::function<void()> callback, float delay, CopperwickTimeUnit unit, int count) {
    const double ms = DelayInMs(delay, unit);
    const int id = GetTid();
    nowTime = clock_();
    tmpTimeLst.push_back({id, std::move(callback), nowTime + ms, ms, count, ++nextSerial_});
    // The serial is new for each task and each replacement, whereas an id can return; RunDue
    // relies on it to recognise a task.
    tidLst.push_back(id);
    return id;
}

// The delay counts from the current frame number: added between ticks at frame 10 with delay 3,
// the task is due at 13, on the third tick from then.
int ZevTimer::AddFrameTask(std::function<void()> callback, int delay, int count) {
    const int id = GetTid();
    tmpFrameLst.push_back({id, std::move(callback), frameCounter + delay, delay, count, ++nextSerial_});
    tidLst.push_back(id);
    LogInfo("添加一个帧定时任务，当前帧数：" + std::to_string(frameCounter));
    return id;
}

// Searches both lists, since a task added after the last merge is still pending. Erasing shifts
// the tasks behind it, which RunDue allows for when a callback deletes.
template <class Task> bool ZevTimer::Delete(std::vector<Task>& active, std::vector<Task>& pending, int id) {
    for (auto* list : {&active, &pending}) {
        auto it = std::find_if(list->begin(), list->end(), [id](const Task& t) { return t.tid == id; });
        if (it != list->end()) {
            list->erase(it);
            return true;
        }
    }
    return false;
}

// Unlike a task that runs out, a task deleted here gives its id back at once. False means that no
// time task has this id; frame tasks are not searched.
bool ZevTimer::DeleteTimeTask(int id) {
    if (!Delete(taskTimeLst, tmpTimeLst, id)) return false;
    ForgetId(id);
    return true;
}

bool ZevTimer::DeleteFrameTask(int id) {
    if (!Delete(taskFrameLst, tmpFrameLst, id)) return false;
    ForgetId(id);
    return true;
}

// Overwrites the task in its place, so its position in the list and its entry in tidLst stay as
// they are. When the id is in neither list, the new task is dropped.
template <class Task>
bool ZevTimer::Replace(std::vector<Task>& active, std::vector<Task>& pending, Task task) {
    for (auto* list : {&active, &pending}) {
        auto it = std::find_if(list->begin(), list->end(), [&](const Task& t) { return t.tid == task.tid; });
        if (it != list->end()) {
            *it = std::move(task);
            return true;
        }
    }
    return false;
}

// The delay starts afresh from now. The new serial tells RunDue, if it is just running the old
// task, that this one has not run yet.
bool ZevTimer::ReplaceTimeTask(int id, std::function<void()> callback, float delay, CopperwickTimeUnit unit,
                               int count) {
    const double ms = DelayInMs(delay, unit);
    nowTime = clock_();
    return Replace(taskTimeLst, tmpTimeLst,
                   ZevTimeTask{id, std::move(callback), nowTime + ms, ms, count, ++nextSerial_});
}

bool ZevTimer::ReplaceFrameTask(int id, std::function<void()> callback, int delay, int count) {
    return Replace(taskFrameLst, tmpFrameLst,
                   ZevFrameTask{id, std::move(callback), frameCounter + delay, delay, count, ++nextSerial_});
}

// Walks by index, because callbacks may delete or replace tasks in this very list. `i` moves on
// only past a task that stays; after an erase the next task already sits at the same index.
template <class Task, class Due, class Advance>
void ZevTimer::RunDue(std::vector<Task>& tasks, Due due, Advance advance) {
    for (size_t i = 0; i < tasks.size();) {
        if (!due(tasks[i])) {
            ++i;
            continue;
        }
        const int id = tasks[i].tid;
        const unsigned long long serial = tasks[i].serial;
        // Run a copy: the callback may delete or replace its own task, which would free the one running.
        const std::function<void()> callback = tasks[i].callback;
        // A task with an empty callback still counts as run, so its count and due point move on.
        if (callback) {
            // An exception ends only this callback; the task counts as run and the walk goes on.
            try {
                callback();
            } catch (const std::exception& e) {
                LogInfo(e.what());
            } catch (...) {
                LogInfo("unknown exception in a timer task");
            }
        }
        // The callback may have changed the list: apply the run to this task, wherever it is now.
        auto it = std::find_if(tasks.begin(), tasks.end(), [&](const Task& t) { return t.serial == serial; });
        if (it == tasks.end()) {
            // Deleted or replaced by its own callback; a replacement in its place waits for the next tick.
            if (i < tasks.size() && tasks[i].tid == id) ++i;
            continue;
        }
        // If the callback deleted an earlier task, this one has moved, say from index 3 to 2.
        // Going on from the old index would skip a task.
        i = size_t(it - tasks.begin());
        // A count of 1 means this was the last run; the id is only queued here and released at the
        // end of the tick.
        if (it->count == 1) {
            tasks.erase(it);
            recTidLst.push_back(id);
            continue;
        }
        // Counts above 1 go down by one per run. Zero or a negative count is never changed, so
        // such a task repeats until it is deleted.
        if (it->count > 1) --it->count;
        advance(*it);
        ++i;
    }
}

// The next due time is the old one plus the delay, not now plus the delay, so late ticks cause no
// drift. A late task catches up one run per tick: due at 1000 with delay 100 and ticked at 1350,
// it runs once and is next due at 1100.
void ZevTimer::CheckTimeTask() {
    taskTimeLst.insert(taskTimeLst.end(), std::make_move_iterator(tmpTimeLst.begin()),
                       std::make_move_iterator(tmpTimeLst.end()));
    tmpTimeLst.clear();
    nowTime = clock_();
    RunDue(
        taskTimeLst, [this](const ZevTimeTask& t) { return nowTime >= t.destTime; },
        [](ZevTimeTask& t) { t.destTime += t.delay; });
}

void ZevTimer::CheckFrameTask() {
    taskFrameLst.insert(taskFrameLst.end(), std::make_move_iterator(tmpFrameLst.begin()),
                        std::make_move_iterator(tmpFrameLst.end()));
    tmpFrameLst.clear();
    // Counted up before the walk, so a task added between ticks with delay 1 runs on the very next
    // tick.
    ++frameCounter;
    RunDue(
        taskFrameLst, [this](const ZevFrameTask& t) { return frameCounter >= t.destFrame; },
        [](ZevFrameTask& t) { t.destFrame += t.delay; });
}

// Ids that match no task are ignored. Those found go to recTidLst, so they are released at the end
// of the tick like those of finished tasks.
template <class Task>
void ZevTimer::DeleteQueued(std::vector<int>& queue, std::vector<Task>& active, std::vector<Task>& pending) {
    for (int id : queue)
        if (Delete(active, pending, id)) recTidLst.push_back(id);
    queue.clear();
}

void ZevTimer::DelTimeTask() {
    if (tmpDelTimeLst.empty()) return;
    std::lock_guard lock(lockTime);
    DeleteQueued(tmpDelTimeLst, taskTimeLst, tmpTimeLst);
}

void ZevTimer::DelFrameTask() {
    if (tmpDelFrameLst.empty()) return;
    std::lock_guard lock(lockFrame);
    DeleteQueued(tmpDelFrameLst, taskFrameLst, tmpFrameLst);
}

// The order matters: queued deletions come after both walks, so a task already queued for deletion
// can still run in this tick if due. Recycling comes last to release the ids gathered by all four
// steps. A frame task added by a time callback is merged in the same tick.
void ZevTimer::TickUpdate() {
    CheckTimeTask();
    CheckFrameTask();
    DelTimeTask();
    DelFrameTask();
    if (!recTidLst.empty()) RecycleTid();
}
