// The sound manager's SDL_mixer backend for windowed runs. It registers itself with the sound manager
// when the app starts; it accepts only when a window is up (SDL video initialised) or KM_AUDIO=sdl,
// so headless runs stay silent. Under CI it mixes through SDL's dummy driver and opens no device.
// Where the default driver cannot open (no sound card), it falls back to the dummy driver as well.
#include "engine/core/Log.h"
#include "engine/motion/SoundManager.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdl {
namespace {

// Channels that ended, reported by the mixer on its own thread; read on the main thread.
std::mutex g_endedMutex;
std::vector<int> g_ended;
void OnChannelFinished(int channel) {
    std::lock_guard lock(g_endedMutex);
    g_ended.push_back(channel);
}

bool OpenMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0)
        return true;
    LogWarn("sound", Str("cannot open the sound device (", SDL_GetError(), "); mixing without one"));
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0)
        return true;
    LogError("sound", Str("cannot start the mixer: ", SDL_GetError()));
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

class SdlAudioBackend final : public AudioBackend {
public:
    static std::unique_ptr<AudioBackend> Make() {
        const bool wanted = ForcedAudioBackend() == AudioChoice::Sdl;
        if (!wanted && SDL_WasInit(SDL_INIT_VIDEO) == 0) return nullptr; // no window: stay silent
        if (!wanted && std::getenv("CI")) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!OpenMixer()) return nullptr;
        return std::unique_ptr<AudioBackend>(new SdlAudioBackend());
    }

    ~SdlAudioBackend() override {
        Mix_ChannelFinished(nullptr);
        Mix_HaltChannel(-1);
        for (auto& [path, chunk] : chunks_)
            Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        std::lock_guard lock(g_endedMutex);
        g_ended.clear();
    }

    const char* name() const override { return "sdl"; }

    bool Play(int voice, const AudioClip& clip, float volume, bool loop) override {
        Mix_Chunk* chunk = Chunk(clip);
        if (!chunk) return false;
        const int channel = FreeChannel();
        if (channel < 0) return false;
        Mix_Volume(channel, ToMixer(volume));
        if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
            LogWarn("sound", Str("cannot play ", clip.name, ": ", Mix_GetError()));
            return false;
        }
        voiceOf_[channel] = voice;
        channelOf_[voice] = channel;
        return true;
    }

    void Stop(int voice) override {
        auto it = channelOf_.find(voice);
        if (it == channelOf_.end()) return;
        const int channel = it->second;
        channelOf_.erase(it);
        voiceOf_.erase(channel);
        stopped_.insert(channel); // its end report is not a natural end
        Mix_HaltChannel(channel);
    }

    void SetVolume(int voice, float volume) override {
        if (auto it = channelOf_.find(voice); it != channelOf_.end()) Mix_Volume(it->second, ToMixer(volume));
    }

    std::vector<int> TakeFinished(double) override {
        std::vector<int> ended;
        {
            std::lock_guard lock(g_endedMutex);
            ended.swap(g_ended);
        }
        std::vector<int> done;
        for (int channel : ended) {
            busy_.erase(channel);
            if (stopped_.erase(channel)) continue;
            auto it = voiceOf_.find(channel);
            if (it == voiceOf_.end()) continue;
            done.push_back(it->second);
            channelOf_.erase(it->second);
            voiceOf_.erase(it);
        }
        return done;
    }

private:
    SdlAudioBackend() {
        Mix_AllocateChannels(channels_);
        Mix_ChannelFinished(OnChannelFinished);
    }

    static int ToMixer(float v) { return int(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f); }

    Mix_Chunk* Chunk(const AudioClip& clip) {
        const std::string key = clip.path.string();
        if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
        Mix_Chunk* c = Mix_LoadWAV(key.c_str());
        if (!c) LogError("sound", Str("cannot load ", key, ": ", Mix_GetError()));
        chunks_[key] = c;
        return c;
    }

    // A channel whose end has been collected: a channel that ended but is not yet collected is not
    // reused, so an end report always belongs to the voice that had the channel.
    int FreeChannel() {
        for (int c = 0; c < channels_; ++c)
            if (!busy_.contains(c)) {
                busy_.insert(c);
                return c;
            }
        if (channels_ >= 256) return -1;
        channels_ *= 2;
        Mix_AllocateChannels(channels_);
        return FreeChannel();
    }

    int channels_ = 32;
    std::set<int> busy_, stopped_;
    std::map<int, int> voiceOf_, channelOf_;
    std::map<std::string, Mix_Chunk*> chunks_;
};

const bool g_registered = [] {
    SoundManager::SetBackendFactory(&SdlAudioBackend::Make);
    return true;
}();

} // namespace
} // namespace engine::sdl
