// The timer scheduler's owner: a component singleton kept across scenes that ticks one ZevTimer a frame
// and forwards every task operation to it, and the game's UTC millisecond clock.
#pragma once

#include "framework/SingletonComponent.h"
#include "framework/ZevTimer.h"

#include <memory>
#include <optional>

class ZevTimerSys : public SingletonComponent<ZevTimerSys> {
public:
    /// Milliseconds since 1970-01-01 00:00:00 UTC, with a fraction.
    static double GetUTCMILLiseconds();
    /// Tests: fixes what GetUTCMILLiseconds() returns (nullopt: the real clock again). Cleared by the
    /// test reset.
    static void SetUTCMillisecondsForTest(std::optional<double> ms);

    /// The timer, made on first use with the game's log sink.
    ZevTimer& St();

    int AddTimeTask(std::function<void()> callback, float delay,
                    CopperwickTimeUnit unit = CopperwickTimeUnit::Millisecond, int count = 1);
    bool DeleteTimeTask(int id);
    bool ReplaceTimeTask(int id, std::function<void()> callback, float delay,
                         CopperwickTimeUnit unit = CopperwickTimeUnit::Millisecond, int count = 1);
    int AddFrameTask(std::function<void()> callback, int delay, int count = 1);
    bool DeleteFrameTask(int id);
    bool ReplaceFrameTask(int id, std::function<void()> callback, int delay, int count = 1);

    /// One tick of the timer a frame.
    void Update() override;

    ZevTimerSys() = default;
    /// A copy starts without a timer of its own.
    ZevTimerSys(const ZevTimerSys& o) : SingletonComponent<ZevTimerSys>(o) {}

private:
    std::unique_ptr<ZevTimer> st;
};
