// The sound manager's tracks and sounds over the chosen backend.
#include "engine/motion/SoundManager.h"

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace engine {
namespace {
// The slot and the factory are function-local statics, built on first call, so static initialisers
// such as the reset registration can rely on them.
std::unique_ptr<SoundManager>& Slot() {
    static std::unique_ptr<SoundManager> s;
    return s;
}
SoundManager::BackendFactory& Factory() {
    static SoundManager::BackendFactory f;
    return f;
}
// A reset destroys the manager with its sounds and volumes. The factory stays, and the next
// Instance() makes a fresh manager.
const bool g_reset = RegisterReset([] { Slot().reset(); });
} // namespace

SoundManager& SoundManager::Instance() {
    auto& s = Slot();
    if (!s) s.reset(new SoundManager());
    return *s;
}

bool SoundManager::HasInstance() {
    return Slot() != nullptr;
}

SoundManager::SoundManager() {
    // The flag outlives the manager, so one made after a reset adds no second hook, which would
    // poll twice a frame. The hook asks HasInstance first because Instance() would create a
    // manager.
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Loop::AddFrameHook([] {
            if (HasInstance()) Instance().Poll();
        });
    }
}

SoundManager::BackendFactory SoundManager::SetBackendFactory(BackendFactory factory) {
    return std::exchange(Factory(), std::move(factory));
}

AudioBackend& SoundManager::backend() {
    if (!backend_) {
        // The first call fetches the stored factory and the second runs it. A factory that
        // declines with null falls through to the silent backend, so the returned reference is
        // valid.
        if (ForcedAudioBackend() != AudioChoice::Null && Factory()) backend_ = Factory()();
        if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
        LogInfo("sound", Str("sound plays through the ", backend_->name(), " backend"));
    }
    return *backend_;
}

void SoundManager::SetBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = std::move(backend);
    // The ids belong to the old backend, so they are dropped without musicFinished. After a null
    // argument the next backend() call chooses again.
    sounds_.clear();
}

float SoundManager::Loudness(const Sound& s) const {
    const TrackState& t = Track(s.track);
    // A sound at 0.5 on a track at 0.4 plays at 0.2. Muting leaves both volumes stored, so
    // unmuting brings back the same 0.2.
    return t.muted ? 0.f : s.volume * t.volume;
}

int SoundManager::Play(const AudioClip& clip, const SoundPlayOptions& options) {
    AudioBackend& b = backend();
    // The number is used up even if the clip fails to play. Counting from 1 keeps 0 free to mean
    // failure.
    const int id = next_++;
    const Sound s{options.track, std::clamp(options.volume, 0.f, 1.f), options.loop};
    if (!b.Play(id, clip, Loudness(s), s.loop)) {
        LogWarn("sound", Str("cannot play clip ", clip.name));
        return 0;
    }
    sounds_[id] = s;
    return id;
}

int SoundManager::Play(std::string_view clipName, const SoundPlayOptions& options) {
    auto clip = AudioClip::Load(clipName);
    return clip ? Play(*clip, options) : 0;
}

void SoundManager::Stop(int sound) {
    auto it = sounds_.find(sound);
    if (it == sounds_.end()) return;
    // The entry goes first, so if the backend still lists the id as finished, Poll finds nothing
    // and raises no event.
    sounds_.erase(it);
    if (backend_) backend_->Stop(sound);
}

bool SoundManager::IsPlaying(int sound) const {
    return sounds_.contains(sound);
}

void SoundManager::StopTrack(SoundTrack track) {
    // The ids are gathered first because Stop erases from sounds_, which would invalidate the
    // iterator of a loop over it.
    std::vector<int> ids;
    for (auto& [id, s] : sounds_)
        if (s.track == track) ids.push_back(id);
    for (int id : ids)
        Stop(id);
}

int SoundManager::PlayingCount() const {
    return int(sounds_.size());
}

void SoundManager::ApplyTrack(SoundTrack track) {
    // Without a backend nothing is playing. The track's stored settings still count, as Play asks
    // Loudness when a sound starts.
    if (!backend_) return;
    for (auto& [id, s] : sounds_)
        if (s.track == track) backend_->SetVolume(id, Loudness(s));
}

void SoundManager::SetTrackVolume(SoundTrack track, float volume) {
    Track(track).volume = std::clamp(volume, 0.f, 1.f);
    ApplyTrack(track);
}
float SoundManager::TrackVolume(SoundTrack track) const {
    return Track(track).volume;
}
void SoundManager::MuteTrack(SoundTrack track) {
    Track(track).muted = true;
    ApplyTrack(track);
}
void SoundManager::UnmuteTrack(SoundTrack track) {
    Track(track).muted = false;
    ApplyTrack(track);
}
bool SoundManager::IsMuted(SoundTrack track) const {
    return Track(track).muted;
}

void SoundManager::Poll() {
    if (!backend_) return;
    for (int id : backend_->TakeFinished(Time::unscaledDeltaTime())) {
        auto it = sounds_.find(id);
        if (it == sounds_.end()) continue;
        // The track is read before the erase ends the iterator's life. The event comes last, so a
        // listener sees the sound as over and can start the next clip from inside the callback.
        const bool music = it->second.track == SoundTrack::Music;
        sounds_.erase(it);
        if (music) musicFinished(id);
    }
}

} // namespace engine
