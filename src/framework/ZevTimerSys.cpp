// The timer scheduler's owner and the UTC clock.
#include "framework/ZevTimerSys.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"

// Gives the game one timer, built on first use: each task call goes through St(), which makes the
// ZevTimer with its log sink when there is none yet, and Update() advances that same timer by one
// tick. The UTC clock here is separate static state: a value fixed for tests changes what
// GetUTCMILLiseconds() returns, but it isn't passed on to the ZevTimer, which reads the clock
// given to its own SetClock.
KM_REGISTER_COMPONENT(ZevTimerSys);

namespace {
std::optional<double> g_fixedUtcMs;
} // namespace

double ZevTimerSys::GetUTCMILLiseconds() {
    return g_fixedUtcMs ? *g_fixedUtcMs : ZevTimer::UtcMilliseconds();
}

void ZevTimerSys::SetUTCMillisecondsForTest(std::optional<double> ms) {
    // A static local is initialised once, so the reset is registered by the first call only,
    // however often the fixed value changes afterwards.
    static const bool resetRegistered = engine::RegisterReset([] { g_fixedUtcMs.reset(); });
    (void)resetRegistered;
    g_fixedUtcMs = ms;
}

ZevTimer& ZevTimerSys::St() {
    if (!st) {
        st = std::make_unique<ZevTimer>();
        st->SetLog([](const std::string& text) { engine::LogInfo("timer", "Copperwick_TimerLog:" + text); });
        engine::LogInfo("timer", "TimerSys Init Done...");
    }
    return *st;
}

int ZevTimerSys::AddTimeTask(std::function<void()> callback, float delay, CopperwickTimeUnit unit,
                             int count) {
    return St().AddTimeTask(std::move(callback), delay, unit, count);
}

bool ZevTimerSys::DeleteTimeTask(int id) {
    return St().DeleteTimeTask(id);
}

bool ZevTimerSys::ReplaceTimeTask(int id, std::function<void()> callback, float delay,
                                  CopperwickTimeUnit unit, int count) {
    return St().ReplaceTimeTask(id, std::move(callback), delay, unit, count);
}

int ZevTimerSys::AddFrameTask(std::function<void()> callback, int delay, int count) {
    return St().AddFrameTask(std::move(callback), delay, count);
}

bool ZevTimerSys::DeleteFrameTask(int id) {
    return St().DeleteFrameTask(id);
}

bool ZevTimerSys::ReplaceFrameTask(int id, std::function<void()> callback, int delay, int count) {
    return St().ReplaceFrameTask(id, std::move(callback), delay, count);
}

void ZevTimerSys::Update() {
    St().TickUpdate();
}
