// Track timing, event and completion delivery, and posing with mixing.
#include "engine/motion/AnimationState.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Track times are sums of frame times: an event or loop end reached within this much counts as reached.
constexpr double kEps = 1e-6;
// Static storage is needed because animationName returns a reference to this string.
const std::string kEmptyName = "<empty>";

// Mixes each channel on its own: t 0 gives a, t 1 gives b. Rotation is mixed as a plain number, so
// 10 and 50 at t 0.5 give 30.
PartPose Blend(const PartPose& a, const PartPose& b, float t) {
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    return {mix(a.x, b.x),           mix(a.y, b.y),           mix(a.rotation, b.rotation),
            mix(a.scaleX, b.scaleX), mix(a.scaleY, b.scaleY), Color::Lerp(a.color, b.color, t)};
}

// Writes the entry's keyed channels over `pose`, relative to each part's setup pose.
void ApplyEntry(const TrackEntry& e, const SkeletonData& data, std::vector<PartPose>& pose) {
    const AnimationData* a = e.animation();
    // An empty animation writes nothing, so fading to it uncovers whatever the lower tracks posed.
    if (!a) return;
    const float t = float(e.animationTime());
    float v[4];
    for (const Timeline& tl : a->timelines) {
        // tl.part indexes both the data's parts and the pose, so the two arrays must have the same
        // order.
        const PartPose& setup = data.parts[size_t(tl.part)].setup;
        PartPose& p = pose[size_t(tl.part)];
        tl.Sample(t, v);
        switch (tl.channel) {
        // Keys are offsets from setup: setup 30 with key 15 gives 45. The result replaces what a
        // lower track wrote to this channel rather than adding to it.
        case Timeline::Rotate:
            p.rotation = setup.rotation + v[0];
            break;
        case Timeline::Translate:
            p.x = setup.x + v[0];
            p.y = setup.y + v[1];
            break;
        // Scale keys are factors of the setup scale: setup 2 with key 0.5 gives 1.
        case Timeline::Scale:
            p.scaleX = setup.scaleX * v[0];
            p.scaleY = setup.scaleY * v[1];
            break;
        case Timeline::Tint:
            p.color = {v[0], v[1], v[2], v[3]};
            break;
        }
    }
}
} // namespace

const std::string& TrackEntry::animationName() const {
    return anim_ ? anim_->name : kEmptyName;
}

// With a duration of 1, a time of 2.5 reads as 0.5 when looping and as 1 when not. A looping entry
// standing exactly on its end reads 0.
double TrackEntry::animationTime() const {
    const double dur = animationDuration();
    if (loop) return dur > 0 ? std::fmod(time_, dur) : 0.0;
    return std::min(time_, dur);
}

void AnimationState::Reset(std::shared_ptr<const SkeletonData> data) {
    // Callers may still hold these entries, so they are marked before the tracks let go of them.
    for (auto& e : tracks_)
        if (e) e->current_ = false;
    tracks_.clear();
    data_ = std::move(data);
}

// Asked after a callback, since its handler may have replaced or cleared the entry. The size check
// matters because a Reset in the handler empties the list.
bool AnimationState::Still(int track, const std::shared_ptr<TrackEntry>& e) const {
    return size_t(track) < tracks_.size() && tracks_[size_t(track)] == e;
}

std::shared_ptr<TrackEntry> AnimationState::Replace(int track, std::shared_ptr<TrackEntry> entry) {
    if (track < 0) throw SkeletonError("track numbers start at 0, not " + std::to_string(track));
    if (tracks_.size() <= size_t(track)) tracks_.resize(size_t(track) + 1);
    entry->track_ = track;
    // The new entry is in its slot before any callback runs, so a handler calling GetCurrent
    // already sees it.
    std::shared_ptr<TrackEntry> old = std::exchange(tracks_[size_t(track)], entry);
    if (old) {
        old->current_ = false;
        // Keeps the mix one link deep: if C interrupts a blend from A to B, C blends from B alone.
        old->mixingFrom_.reset();
        entry->mixingFrom_ = old;
        OnEnd(*old);
    }
    // The OnEnd handler may have put something else on the track; this entry then never starts.
    if (!entry->isEmptyAnimation() && Still(track, entry)) OnStart(*entry);
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    if (!data_) throw SkeletonError("skeleton has no data, cannot play " + std::string(name));
    // The lookup comes before Replace so that a failed one leaves the track untouched. A blend is
    // requested by setting mixDuration on the returned entry before the next Update.
    const AnimationData* a = data_->FindAnimation(name);
    if (!a)
        throw SkeletonError("animation not found: " + std::string(name) + " (skeleton " + data_->name + ")");
    auto e = std::make_shared<TrackEntry>();
    e->anim_ = a;
    e->loop = loop;
    return Replace(track, std::move(e));
}

std::shared_ptr<TrackEntry> AnimationState::SetEmptyAnimation(int track, float mixDuration) {
    auto e = std::make_shared<TrackEntry>();
    e->mixDuration = std::max(0.f, mixDuration);
    return Replace(track, std::move(e));
}

void AnimationState::SetEmptyAnimations(float mixDuration) {
    // Size and slot are read again on every pass because OnEnd handlers can change the tracks.
    for (size_t i = 0; i < tracks_.size(); ++i)
        if (tracks_[i]) SetEmptyAnimation(int(i), mixDuration);
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
    return track >= 0 && size_t(track) < tracks_.size() ? tracks_[size_t(track)] : nullptr;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || size_t(track) >= tracks_.size() || !tracks_[size_t(track)]) return;
    // The slot is emptied first, so an OnEnd handler finds the track free and can set a new
    // animation on it.
    std::shared_ptr<TrackEntry> e = std::exchange(tracks_[size_t(track)], nullptr);
    e->current_ = false;
    e->mixingFrom_.reset();
    if (!e->isEmptyAnimation()) OnEnd(*e);
}

void AnimationState::ClearTracks() {
    for (size_t i = 0; i < tracks_.size(); ++i)
        ClearTrack(int(i));
}

void AnimationState::ClearListeners() {
    OnStart.Clear();
    OnEvent.Clear();
    OnComplete.Clear();
    OnEnd.Clear();
}

void AnimationState::Update(float dt) {
    for (size_t i = 0; i < tracks_.size(); ++i) {
        // The copy keeps the entry alive if a handler replaces it during Advance. The replacement
        // first moves in the next Update.
        std::shared_ptr<TrackEntry> e = tracks_[i];
        if (e) Advance(int(i), e, double(dt) * timeScale * e->timeScale);
    }
}

void AnimationState::Advance(int track, const std::shared_ptr<TrackEntry>& e, double delta) {
    // Play heads never run backwards; a negative time scale acts as a pause.
    if (delta < 0) delta = 0;
    if (e->mixingFrom_) {
        // The outgoing entry moves on at the incoming entry's rate, but fires no events or
        // completions.
        e->mixingFrom_->time_ += delta;
        e->mixTime_ += delta;
        if (e->mixTime_ + kEps >= e->mixDuration) e->mixingFrom_.reset();
    }
    if (e->isEmptyAnimation()) {
        if (!e->mixingFrom_) { // mixed out: the track is free again
            e->current_ = false;
            tracks_[size_t(track)].reset();
        }
        return;
    }
    // With no time passed nothing fires, so events at time 0 wait for the first positive step.
    if (delta <= 0) return;
    const AnimationData& a = *e->anim_;
    const double prev = e->time_;
    e->time_ += delta;
    const double dur = a.duration;

    // Fires events in (from, to], with `from` included at a loop start. An event at 0.5 fires in
    // the step 0.4 to 0.5 and not again in 0.5 to 0.6. Returns false once a handler has taken the
    // entry off its track.
    auto fireEvents = [&](double from, double to) {
        const bool inclusive = e->atLoopStart_;
        e->atLoopStart_ = false;
        for (const SkeletonEvent& ev : a.events) {
            const bool after = inclusive ? ev.time >= from - kEps : ev.time > from + kEps;
            if (!after || ev.time > to + kEps) continue;
            OnEvent(*e, ev);
            // Must stop before reading `a` again: the handler may have called Reset, and the data
            // behind `a` may be gone.
            if (!Still(track, e)) return false;
        }
        return true;
    };

    if (!e->loop || dur <= 0) {
        if (!e->loop && e->completions_ > 0) return; // done: holds its last pose
        // Events go before the completion, so one placed at the very end still precedes
        // OnComplete.
        if (!fireEvents(prev, std::min(e->time_, dur))) return;
        if (e->time_ + kEps >= dur) {
            ++e->completions_;
            OnComplete(*e);
        }
        return;
    }

    // Looping: walk each loop the play head crossed, its events, then its completion.
    double at = prev;
    // Example: duration 1, head going from 0.9 to 2.2. The passes cover 0.9 to 1, 0 to 1 and 0 to
    // 0.2, with a completion after each of the first two.
    for (int guard = 0; guard < 100000; ++guard) {
        // The tolerance puts a head just short of a boundary into the next loop, whose end was
        // already counted.
        const double loopStart = std::floor((at + kEps) / dur) * dur;
        const double loopEnd = loopStart + dur;
        const double from = std::max(0.0, at - loopStart);
        const double to = std::min(e->time_, loopEnd) - loopStart;
        // A new loop's events at its very start are due even when the head stands right on it.
        if (to > from || (e->atLoopStart_ && to >= from - kEps))
            if (!fireEvents(from, to)) return;
        if (e->time_ + kEps < loopEnd) break;
        ++e->completions_;
        OnComplete(*e);
        if (!Still(track, e)) return;
        e->atLoopStart_ = true;
        at = loopEnd;
    }
}

void AnimationState::Apply(Skeleton& skeleton) const {
    if (!skeleton.hasData()) return;
    const SkeletonData& data = *skeleton.data();
    std::vector<PartPose>& pose = skeleton.pose();
    // Starting from setup returns channels that no track keys any longer to their rest values.
    for (size_t i = 0; i < pose.size(); ++i)
        pose[i] = data.parts[i].setup;
    for (const auto& e : tracks_) {
        if (!e) continue;
        const bool mixing = e->mixingFrom_ && e->mixDuration > 0 && e->mixTime_ < e->mixDuration;
        if (!mixing) {
            ApplyEntry(*e, data, pose);
            continue;
        }
        // Both sides start from the lower tracks' pose, so a part keyed by neither entry comes
        // through the blend unchanged.
        std::vector<PartPose> from = pose, to = pose;
        ApplyEntry(*e->mixingFrom_, data, from);
        ApplyEntry(*e, data, to);
        const float alpha = float(std::clamp(e->mixTime_ / e->mixDuration, 0.0, 1.0));
        for (size_t i = 0; i < pose.size(); ++i)
            pose[i] = Blend(from[i], to[i], alpha);
    }
    skeleton.UpdateWorldTransform();
}

} // namespace engine
