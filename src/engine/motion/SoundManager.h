// The sound manager: made on first use, it plays clips on the music or effects track, each track with
// its volume and mute switch, and tells when a music clip has played to its end.
//
//   SoundManager::Instance().Play(*AudioClip::Load("music_menu"), {SoundTrack::Music, 0.5f, true});
//
// A sound's loudness is its own volume times its track's volume, or silence while the track is muted
// (muting keeps the sound playing). The backend is chosen when the first sound plays: the windowed
// app's (SDL_mixer) when it registered one that accepts, else the silent backend; KM_AUDIO=null forces
// the silent one.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/motion/AudioBackend.h"
#include "engine/motion/AudioClip.h"

#include <functional>
#include <map>
#include <memory>
#include <string_view>

namespace engine {

enum class SoundTrack { Music, Sfx };
NLOHMANN_JSON_SERIALIZE_ENUM(SoundTrack, {{SoundTrack::Music, "Music"}, {SoundTrack::Sfx, "Sfx"}})

struct SoundPlayOptions {
    SoundPlayOptions(SoundTrack track_ = SoundTrack::Sfx, float volume_ = 1, bool loop_ = false,
                     Vec3 position_ = {})
        : track(track_), volume(volume_), loop(loop_), position(position_) {}
    SoundTrack track;
    float volume;
    bool loop;
    /// Where the sound comes from; kept for the game, the desktop mix is not positional.
    Vec3 position;
};

class SoundManager {
public:
    static SoundManager& Instance();
    static bool HasInstance();

    /// Starts a clip; returns the sound's id (above 0), or 0 when it cannot play.
    int Play(const AudioClip& clip, const SoundPlayOptions& options = {});
    /// The clip of that name from assets/audio/; 0 (and a logged error) when there is none.
    int Play(std::string_view clipName, const SoundPlayOptions& options = {});
    void Stop(int sound);
    bool IsPlaying(int sound) const;
    void StopTrack(SoundTrack track);
    /// Sounds playing now (on either track).
    int PlayingCount() const;

    /// Volume 0..1 (clamped) of every sound on the track, now and later.
    void SetTrackVolume(SoundTrack track, float volume);
    float TrackVolume(SoundTrack track) const;
    void MuteTrack(SoundTrack track);
    void UnmuteTrack(SoundTrack track);
    bool IsMuted(SoundTrack track) const;

    /// A music sound (not looping) played to its end; not raised for stopped sounds.
    Event<int> musicFinished;

    /// The backend in use (choosing it now if no sound has played yet).
    AudioBackend& backend();
    /// Replaces the backend; sounds playing on the old one are forgotten (tests).
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    using BackendFactory = std::function<std::unique_ptr<AudioBackend>()>;
    /// The windowed app's backend maker; it returns nullptr to decline (no window). Returns the
    /// previous one.
    static BackendFactory SetBackendFactory(BackendFactory factory);

    /// Collects ended sounds; called by a frame hook every frame.
    void Poll();

private:
    SoundManager();
    struct Sound {
        SoundTrack track;
        float volume;
        bool loop;
    };
    struct TrackState {
        float volume = 1;
        bool muted = false;
    };
    float Loudness(const Sound& s) const;
    void ApplyTrack(SoundTrack track);
    TrackState& Track(SoundTrack t) { return tracks_[int(t)]; }
    const TrackState& Track(SoundTrack t) const { return tracks_[int(t)]; }

    std::unique_ptr<AudioBackend> backend_;
    std::map<int, Sound> sounds_;
    TrackState tracks_[2];
    int next_ = 1;
};

} // namespace engine
