// Animation state: numbered tracks, each playing one animation entry over a skeleton, with mixing,
// per-track time scale, and the callbacks the game hangs its rules on.
//
// Callbacks (delivered during Update or the call that causes them, on the main thread):
//   OnStart    an entry was set on its track;
//   OnEvent    the play head passed a named event of the entry's animation (fired at the authored
//              time: in the frame where the entry's time reaches it);
//   OnComplete the entry reached the end of its animation: once for a one-shot entry, at the end of
//              every loop for a looping one;
//   OnEnd      the entry left its track: replaced by another entry (interrupted), cleared, or the
//              state reinitialised.
// A track whose one-shot animation has completed holds the last pose until something replaces it.
// Handlers may set animations, clear tracks or reinitialise the view; the entry they interrupted
// fires nothing more.
#pragma once

#include "engine/core/Event.h"
#include "engine/motion/Skeleton.h"
#include "engine/motion/SkeletonData.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TrackEntry {
public:
    int trackIndex() const { return track_; }
    /// The animation's name; "<empty>" for the empty animation.
    const std::string& animationName() const;
    const AnimationData* animation() const { return anim_; }
    bool isEmptyAnimation() const { return anim_ == nullptr; }
    float animationDuration() const { return anim_ ? anim_->duration : 0.f; }
    /// Seconds this entry has played (scaled by every time scale above it).
    double trackTime() const { return time_; }
    /// Where the play head is in the animation: wraps for loops, stops at the end for one-shots.
    double animationTime() const;
    /// Loop ends (or the one end) reached so far.
    int completedCount() const { return completions_; }
    /// Still on its track (not replaced or cleared).
    bool isCurrent() const { return current_; }

    bool loop = false;
    float timeScale = 1;
    /// Seconds over which this entry blends in from the previous one (0: at once).
    float mixDuration = 0;

private:
    friend class AnimationState;
    int track_ = 0;
    const AnimationData* anim_ = nullptr;
    double time_ = 0;
    double mixTime_ = 0;
    int completions_ = 0;
    bool current_ = true;
    bool atLoopStart_ = true; // events at the loop's very start are still due
    std::shared_ptr<TrackEntry> mixingFrom_;
};

class AnimationState {
public:
    AnimationState() = default;
    explicit AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    /// Forgets the tracks (without callbacks) and takes other data.
    void Reset(std::shared_ptr<const SkeletonData> data);

    /// Plays the named animation on `track`, replacing what the track plays (its OnEnd fires).
    /// Throws SkeletonError when the data has no such animation; the track is then unchanged.
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
    /// Blends the track out to the pose below it over `mixDuration` seconds, then empties it.
    std::shared_ptr<TrackEntry> SetEmptyAnimation(int track, float mixDuration);
    void SetEmptyAnimations(float mixDuration);
    /// The entry on the track, or nullptr.
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    /// Empties the track (OnEnd fires for its entry).
    void ClearTrack(int track);
    void ClearTracks();
    /// Removes every handler of the four callbacks.
    void ClearListeners();

    /// Advances every track by `dt` seconds times the state's and each entry's time scale, firing
    /// events and completions in time order.
    void Update(float dt);
    /// Poses the skeleton: setup pose, then each track in order over it, blended while mixing.
    void Apply(Skeleton& skeleton) const;

    /// Multiplies every track's time (0 freezes the state).
    float timeScale = 1;

    engine::Event<TrackEntry&> OnStart;
    engine::Event<TrackEntry&, const SkeletonEvent&> OnEvent;
    engine::Event<TrackEntry&> OnComplete;
    engine::Event<TrackEntry&> OnEnd;

private:
    std::shared_ptr<TrackEntry> Replace(int track, std::shared_ptr<TrackEntry> entry);
    void Advance(int track, const std::shared_ptr<TrackEntry>& e, double delta);
    bool Still(int track, const std::shared_ptr<TrackEntry>& e) const;

    std::shared_ptr<const SkeletonData> data_;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
};

} // namespace engine
