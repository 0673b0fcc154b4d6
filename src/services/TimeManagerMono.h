// The rewarded-ad cooldown clock: a component singleton kept across scenes. A successful rewarded
// video sets the cooldown from the eCPM the host last reported; the clock counts it down in real
// seconds whatever the game speed. Also the time texts that countdown labels share.
#pragma once

#include "engine/core/Component.h"
#include "framework/SingletonComponent.h"

#include <cstdint>
#include <functional>
#include <string>

class TimeManagerMono : public SingletonComponent<TimeManagerMono> {
public:
    /// Seconds of cooldown left; above 0 while it runs. 0 at every launch (not saved); may end a little
    /// below 0.
    float ADCDSeconds = 0;

    /// Sets the cooldown after a successful rewarded video, by the eCPM band of the player's country.
    void SetADCDByEcpm();

    /// The time span of `ticks` (100 ns units) as "[-][d.]hh:mm:ss[.fffffff]"; without a fraction eight
    /// blanks follow, so 10 s gives "00:00:10        ".
    static std::string CreateTimeSpan(int64_t ticks);
    /// Whole seconds since 1970-01-01 00:00:00 UTC.
    static int64_t GetNowTimeWithAllSeconds();

    /// Runs `action` in the first frame that finds the cooldown out (the screens' overlay does this with
    /// a close button; this is its headless stand-in). The result reads true while it waits.
    std::function<bool()> RunWhenCooldownEnds(std::function<void()> action);

    void Update() override;

private:
    struct Waiting;
    std::shared_ptr<Waiting> waiting_;
};
