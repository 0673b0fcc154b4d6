// The silent audio backend.
#include "engine/motion/AudioBackend.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <string_view>

namespace engine {

// Picks the audio backend from the environment and keeps the silent backend's voice table. Play
// files a voice under its number, and TakeFinished counts it down and reports its end once.
AudioChoice ForcedAudioBackend() {
    const char* text = std::getenv("KM_AUDIO");
    if (!text || !*text) return AudioChoice::Default;
    const std::string_view v(text);
    if (v == "null") return AudioChoice::Null;
    if (v == "sdl") return AudioChoice::Sdl;
    LogOnce(LogLevel::Warn, "sound", Str("KM_AUDIO=", v, " is not known (null or sdl); using the default"));
    return AudioChoice::Default;
}

bool NullAudioBackend::Play(int voice, const AudioClip& clip, float volume, bool loop) {
    // Reusing a number overwrites the voice that had it.
    voices_[voice] = {clip.length, loop, volume};
    return true;
}

void NullAudioBackend::SetVolume(int voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

std::vector<int> NullAudioBackend::TakeFinished(double realDt) {
    std::vector<int> done;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        // Looping voices are not counted down and leave only through Stop. A one-shot clip of
        // unknown length, 0, ends at the next call.
        if (!v.loop) v.remaining -= realDt;
        if (!v.loop && v.remaining <= 1e-6) {
            done.push_back(it->first);
            // Erasing here is what keeps a voice from being reported twice.
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
    return done;
}

float NullAudioBackend::VoiceVolume(int voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? -1.f : it->second.volume;
}

} // namespace engine
