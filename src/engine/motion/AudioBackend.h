// Where sound goes: the sound manager drives a backend by voice number. The windowed app installs an
// SDL_mixer backend; everything else (tests, headless runs) uses the silent backend, which keeps time
// like a real one so that sounds end when their clip would have.
#pragma once

#include "engine/motion/AudioClip.h"

#include <map>
#include <vector>

namespace engine {

/// The backend $KM_AUDIO asks for: "null", "sdl", or unset. Any other value is warned about once and
/// counts as unset, so the default applies (SDL in a window, silent headless).
enum class AudioChoice { Default, Null, Sdl };
AudioChoice ForcedAudioBackend();

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    /// Starts a clip on a new voice at a volume 0..1; false when it cannot play.
    virtual bool Play(int voice, const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    /// Voices that ended by themselves since the last call (not those stopped), on the main thread.
    /// `realDt` is the real time since the last call.
    virtual std::vector<int> TakeFinished(double realDt) = 0;
};

/// Plays nothing; a one-shot voice ends after its clip's length of real time.
class NullAudioBackend final : public AudioBackend {
public:
    const char* name() const override { return "null"; }
    bool Play(int voice, const AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override { voices_.erase(voice); }
    void SetVolume(int voice, float volume) override;
    std::vector<int> TakeFinished(double realDt) override;

    /// The volume a voice plays at, or -1 when it is not playing (tests).
    float VoiceVolume(int voice) const;

private:
    struct Voice {
        double remaining;
        bool loop;
        float volume;
    };
    std::map<int, Voice> voices_;
};

} // namespace engine
