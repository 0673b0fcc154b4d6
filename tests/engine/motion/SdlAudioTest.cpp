// The SDL_mixer backend, mixing into a file through SDL's disk driver (no sound device needed).
#ifdef KM_HAVE_SDL_AUDIO
#include "engine/core/Loop.h"
#include "engine/core/Reset.h"
#include "engine/motion/SoundManager.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

using namespace engine;

TEST(SdlAudio, StaysSilentWithoutAWindow) {
    EXPECT_STREQ(SoundManager::Instance().backend().name(), "null");
}

TEST(SdlAudio, MixesAClipAndReportsItsEnd) {
    const auto out = kmtest::TestDir() / "mix.raw";
    ::setenv("KM_AUDIO", "sdl", 1);
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    auto& sm = SoundManager::Instance();
    ASSERT_STREQ(sm.backend().name(), "sdl");
    const int id = sm.Play("levelup", {SoundTrack::Music, 1, false});
    ASSERT_GT(id, 0);
    bool ended = false;
    sm.musicFinished.Add([&](int s) { ended = s == id; });
    // The mixer runs on its own thread in real time: poll until the clip (0.65 s) has ended.
    for (int i = 0; i < 300 && !ended; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Loop::Step(0.01);
    }
    EXPECT_TRUE(ended);
    ResetAll(); // closes the mixer and its file
    ::unsetenv("KM_AUDIO");
    ::unsetenv("SDL_AUDIODRIVER");
    ::unsetenv("SDL_DISKAUDIOFILE");

    std::ifstream in(out, std::ios::binary);
    std::vector<int16_t> samples;
    int16_t v;
    while (in.read(reinterpret_cast<char*>(&v), 2))
        samples.push_back(v);
    int loud = 0;
    for (int16_t s : samples)
        loud += s > 1000 || s < -1000;
    EXPECT_GT(loud, 1000) << samples.size() << " samples written";
}
#endif
