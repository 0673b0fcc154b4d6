// The scene's music through the sound manager.
#include "framework/BackgroundMusic.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/motion/SoundManager.h"

// Requests the scene's clip on the music track when the component starts, with isPlay as the guard
// that makes repeated Play calls do nothing until Stop clears it.
KM_REGISTER_COMPONENT(BackgroundMusic);
KM_REGISTER_FIELDS(BackgroundMusic);
KM_REGISTER_METHODS(BackgroundMusic, KM_METHOD(BackgroundMusic, Play), KM_METHOD(BackgroundMusic, Stop));

namespace {
constexpr float kMusicVolume = 0.5f;
} // namespace

void BackgroundMusic::Start() {
    engine::SoundManager::Instance(); // made on first access
    Play();
}

void BackgroundMusic::Play() {
    if (isPlay) return;
    // Tracks the request, not the sound: after a clip with Loop off has ended, Play still returns
    // early until isPlay is cleared.
    isPlay = true;
    engine::SoundManager::Instance().Play(
        SoundClip, engine::SoundPlayOptions(engine::SoundTrack::Music, kMusicVolume, Loop, {0, 0, 0}));
}

// isPlay is a field too, so a scene that sets it true keeps Start from playing.
const engine::FieldTable<BackgroundMusic>& BackgroundMusic::Fields() {
    static const auto table = engine::FieldTable<BackgroundMusic>()
                                  .Add("SoundClip", &BackgroundMusic::SoundClip)
                                  .Add("Loop", &BackgroundMusic::Loop)
                                  .Add("isPlay", &BackgroundMusic::isPlay);
    return table;
}
