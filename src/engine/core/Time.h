// Frame time. deltaTime is the scaled frame time, uncapped (callers cap it where their rules say);
// inside FixedUpdate it is the fixed step. The fixed step is 0.02 s of scaled time: the time scale
// changes how many steps run per real second, never their length.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime() { return 0.02f; }
    static float timeScale();
    /// Negative values are taken as 0.
    static void SetTimeScale(float scale);
    /// Scaled seconds since start (as double for deadlines).
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup();
    static int64_t frameCount();
    static bool inFixedTimeStep();
};

} // namespace engine
