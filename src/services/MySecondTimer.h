// The limiter of LogEventEnIn5Seconds: after Start() the count-down runs for its seconds of real time.
// The deadline is read on the main thread, so no timer thread is needed.
#pragma once

#include "engine/core/Time.h"

class MySecondTimer {
public:
    explicit MySecondTimer(float waitSecond) : wait_(waitSecond) {}
    /// True when no limited event went out in the last `waitSecond` seconds.
    bool SecondCountDownOver() const { return engine::Time::realtimeSinceStartup() >= until_; }
    void Start() { until_ = engine::Time::realtimeSinceStartup() + wait_; }

private:
    double wait_;
    double until_ = -1e300;
};
