// The sound manager over the silent backend: track volumes and mutes, music end, missing clips, the
// backend choice.
#include "engine/core/Loop.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/motion/SoundManager.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine;

namespace {
// Fetches the backend again on every call, which also creates the manager if there is none yet. A
// backend of another type makes the cast throw.
NullAudioBackend& Silent() {
    return dynamic_cast<NullAudioBackend&>(SoundManager::Instance().backend());
}
} // namespace

TEST(Sound, TheManagerIsMadeOnFirstUseOverTheSilentBackend) {
    // Has to be asked before the first Instance call, which creates the manager. It also needs any
    // manager from an earlier test to be gone.
    EXPECT_FALSE(SoundManager::HasInstance());
    EXPECT_STREQ(SoundManager::Instance().backend().name(), "null");
    EXPECT_TRUE(SoundManager::HasInstance());
}

TEST(Sound, TrackVolumeAndMuteScaleEverySoundOnTheTrack) {
    auto& sm = SoundManager::Instance();
    const int music = sm.Play("music_menu", {SoundTrack::Music, 0.5f, true});
    const int sfx = sm.Play("click", {SoundTrack::Sfx, 0.8f});
    ASSERT_GT(music, 0);
    ASSERT_GT(sfx, 0);
    // The voice volume is the sound's own volume times the track's: 0.5 x 1 here, and 0.5 x 0.5 =
    // 0.25 once the track is halved. The click on the other track keeps its 0.8.
    EXPECT_FLOAT_EQ(Silent().VoiceVolume(music), 0.5f);

    sm.SetTrackVolume(SoundTrack::Music, 0.5f);
    EXPECT_FLOAT_EQ(Silent().VoiceVolume(music), 0.25f);
    EXPECT_FLOAT_EQ(Silent().VoiceVolume(sfx), 0.8f);

    sm.MuteTrack(SoundTrack::Music);
    EXPECT_TRUE(sm.IsMuted(SoundTrack::Music));
    EXPECT_FLOAT_EQ(Silent().VoiceVolume(music), 0);
    EXPECT_TRUE(sm.IsPlaying(music)); // muted, not stopped
    // A sound started on a muted track plays silently but keeps its own volume, so unmuting brings
    // it up to 1 x 0.5 = 0.5. The mute leaves the track volume as it was.
    const int later = sm.Play("music_match", {SoundTrack::Music, 1, true});
    EXPECT_FLOAT_EQ(Silent().VoiceVolume(later), 0);

    sm.UnmuteTrack(SoundTrack::Music);
    EXPECT_FLOAT_EQ(Silent().VoiceVolume(music), 0.25f);
    EXPECT_FLOAT_EQ(Silent().VoiceVolume(later), 0.5f);
    sm.SetTrackVolume(SoundTrack::Music, 7); // clamped
    EXPECT_FLOAT_EQ(sm.TrackVolume(SoundTrack::Music), 1);

    sm.StopTrack(SoundTrack::Music);
    EXPECT_FALSE(sm.IsPlaying(music));
    EXPECT_TRUE(sm.IsPlaying(sfx));
}

TEST(Sound, MusicThatPlaysToItsEndIsReportedOnceInRealTime) {
    auto& sm = SoundManager::Instance();
    std::vector<int> finished;
    sm.musicFinished.Add([&](int id) { finished.push_back(id); });
    const int once = sm.Play("music_menu", {SoundTrack::Music, 1, false}); // 4 s
    const int looping = sm.Play("music_match", {SoundTrack::Music, 1, true});
    // Stopped by hand below, so it must not be reported: the callback means that music reached its
    // own end.
    const int stopped = sm.Play("music_match", {SoundTrack::Music, 1, false});
    const int effect = sm.Play("click", {SoundTrack::Sfx});
    sm.Stop(stopped);
    Time::SetTimeScale(0); // sound keeps real time
    // The clip ends at 4 s, frame 240. One frame before there is no report, and two frames later
    // there is exactly one.
    Loop::StepFrames(239);
    EXPECT_TRUE(finished.empty());
    EXPECT_FALSE(sm.IsPlaying(effect)); // effects end too, without the music callback
    Loop::StepFrames(2);
    EXPECT_EQ(finished, std::vector<int>{once});
    EXPECT_FALSE(sm.IsPlaying(once));
    EXPECT_TRUE(sm.IsPlaying(looping));
    // Ten more seconds would show a repeated report, or one from the looping music.
    Loop::StepFrames(600);
    EXPECT_EQ(finished.size(), 1u);
}

TEST(Sound, AMissingClipPlaysNothingAndIsLogged) {
    kmtest::LogCapture log;
    // Sounds that start get an id above 0, so 0 tells the caller that nothing plays.
    EXPECT_EQ(SoundManager::Instance().Play("no_such_clip"), 0);
    EXPECT_EQ(SoundManager::Instance().PlayingCount(), 0);
    EXPECT_TRUE(log.Has("sound", "no clip no_such_clip"));
}

TEST(Sound, ClipLengthsComeFromTheWavHeader) {
    auto click = AudioClip::Load("click");
    ASSERT_TRUE(click);
    EXPECT_NEAR(click->length, 0.05, 1e-4);
    EXPECT_NEAR(AudioClip::Load("music_menu")->length, 4.0, 1e-4);
    // A file that is not a WAV gives length 0 and no exception.
    EXPECT_EQ(WavLength("assets/audio/make_clips.py"), 0);
}

TEST(Sound, TheAppsBackendIsUsedUnlessSilenceIsForced) {
    ::setenv("KM_AUDIO", "null", 1);
    int made = 0;
    // The factory outlives ResetAll, as the second half relies on, and this one captures a local
    // by reference. It must therefore be replaced by the previous one before the test returns.
    auto previous = SoundManager::SetBackendFactory([&] {
        ++made;
        return std::make_unique<NullAudioBackend>();
    });
    SoundManager::Instance().Play("click");
    EXPECT_EQ(made, 0);
    ::unsetenv("KM_AUDIO");
    // The backend is chosen when the manager is made. Changing the environment alone would leave
    // the silent one in place, so the manager is dropped and the next use chooses again.
    engine::ResetAll();
    SoundManager::Instance().Play("click");
    EXPECT_EQ(made, 1);
    SoundManager::SetBackendFactory(previous);
}
