// Feedback groups: each play is one sequence of the group's effects, placed at their delays.
#include "engine/motion/FeedbackGroup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathJson.h"
#include "engine/motion/AudioClip.h"
#include "engine/motion/TweenShortcuts.h"
#include "engine/view/Camera.h"
#include "engine/view/SpriteRenderer.h"
#include "engine/view/ui/Graphic.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace engine {

// Plays a list of effects (sounds, camera shakes, flashes, scale punches, activity switches) as
// one tween sequence that can be cut short. Play first stops the previous run, then has Schedule
// place each active feedback at its delay, once per pass. Effects that change an object for a
// while also push a step onto undo_, which Stop runs to put the object back. Scheduled callbacks
// share their state through shared pointers and reach objects through Ref, since they run after
// Schedule has returned.
KM_REGISTER_COMPONENT(FeedbackGroup);
KM_REGISTER_FIELDS(FeedbackGroup);

namespace {
// How long a shake, flash or punch runs when its feedback gives no duration.
constexpr float kDefaultDuration = 0.2f;

// One replaceable function for the whole program; until replaced, it looks up the main camera at
// each call.
std::function<Transform*()>& CameraFinder() {
    static std::function<Transform*()> f = [] {
        Camera* c = Camera::main();
        return c ? c->transform() : nullptr;
    };
    return f;
}

// The colour a flash changes: the object's sprite, else its image or text.
bool AccessColor(GameObject* g, Color* read, const Color* write) {
    // Either pointer may be null: the flash reads with one call and writes with another. False
    // means there is nothing to colour.
    if (auto* s = g->GetComponent<SpriteRenderer>()) {
        if (read) *read = s->color;
        if (write) s->color = *write;
        return true;
    }
    if (auto* gr = g->GetComponent<Graphic>()) {
        if (read) *read = gr->color();
        if (write) gr->SetColor(*write);
        return true;
    }
    return false;
}

// A path below `from`, where ".." steps up to the parent (a group under "Feedbacks" reaches its
// character's model as "../../Model").
Transform* FollowPath(Transform* from, std::string_view path) {
    // "../../Model" climbs two parents and leaves "Model" for Find. Climbing past the root gives
    // null.
    while (from && (path.starts_with("../") || path == "..")) {
        from = from->parent();
        // The limit covers a final "..", which has only two characters to remove.
        path.remove_prefix(std::min<size_t>(3, path.size()));
    }
    if (!from || path.empty() || path == ".") return from;
    return from->Find(path);
}

const char* KindName(FeedbackKind k) {
    switch (k) {
    case FeedbackKind::Sound:
        return "sound";
    case FeedbackKind::CameraShake:
        return "camera shake";
    case FeedbackKind::Flash:
        return "flash";
    case FeedbackKind::ScalePunch:
        return "scale punch";
    case FeedbackKind::SetActive:
        return "set-active";
    }
    return "?";
}
} // namespace

const FieldTable<Feedback>& Feedback::Fields() {
    using F = Feedback;
    static const auto t = FieldTable<F>()
                              .Add("kind", &F::kind)
                              .Add("label", &F::label)
                              .Add("active", &F::active)
                              .Add("initialDelay", &F::initialDelay)
                              .Add("duration", &F::duration)
                              .Add("target", &F::target)
                              .Add("clip", &F::clip)
                              .Add("track", &F::track)
                              .Add("volume", &F::volume)
                              .Add("loop", &F::loop)
                              .Add("amplitude", &F::amplitude)
                              .Add("vibrato", &F::vibrato)
                              .Add("color", &F::color)
                              .Add("punch", &F::punch)
                              .Add("state", &F::state);
    return t;
}

const FieldTable<FeedbackGroup>& FeedbackGroup::Fields() {
    static const auto t = FieldTable<FeedbackGroup>()
                              .Add("feedbacks", &FeedbackGroup::feedbacks)
                              .Add("unscaledTime", &FeedbackGroup::unscaledTime)
                              .Add("repeatCount", &FeedbackGroup::repeatCount);
    return t;
}

// Returns the previous finder so that the caller can put it back later.
std::function<Transform*()> FeedbackGroup::SetActiveCameraFinder(std::function<Transform*()> finder) {
    return std::exchange(CameraFinder(), std::move(finder));
}

// Copies the settings only. Sharing the running sequence, undo steps or looping sounds would let
// the copy's Stop act on the original's effects.
FeedbackGroup::FeedbackGroup(const FeedbackGroup& o)
    : Component(o), feedbacks(o.feedbacks), unscaledTime(o.unscaledTime), repeatCount(o.repeatCount) {}

Transform* FeedbackGroup::Find(const Feedback& f) const {
    Transform* t = nullptr;
    // An empty target means the active camera for a shake, but the group's own object for other
    // kinds.
    if (f.kind == FeedbackKind::CameraShake && f.target.empty())
        t = CameraFinder() ? CameraFinder()() : nullptr;
    else
        t = FollowPath(transform(), f.target);
    if (!t)
        LogOnce(LogLevel::Warn, "feedback",
                Str(name(), ": the ", KindName(f.kind), " feedback finds no ",
                    f.target.empty() ? std::string("active camera") : "object " + f.target));
    return t;
}

float FeedbackGroup::Span(const Feedback& f) const {
    // A negative duration means none was given; 0 is taken as a real length.
    if (f.duration >= 0) return f.duration;
    switch (f.kind) {
    case FeedbackKind::Sound:
        // A looping sound has no end of its own, so it must not stretch the pass.
        if (f.loop) return 0; // until Stop
        if (auto clip = AudioClip::Load(f.clip)) return float(clip->length);
        return 0;
    case FeedbackKind::SetActive:
        return 0; // it stays
    default:
        return kDefaultDuration;
    }
}

float FeedbackGroup::PassDuration() const {
    float end = 0;
    for (const Feedback& f : feedbacks)
        if (f.active) end = std::max(end, f.initialDelay + Span(f));
    return end;
}

float FeedbackGroup::TotalDuration() const {
    return PassDuration() * float(std::max(1, repeatCount));
}

// Gives the first match, active or not. The pointer goes stale when the feedbacks vector
// reallocates.
Feedback* FeedbackGroup::GetFeedback(FeedbackKind kind) {
    for (Feedback& f : feedbacks)
        if (f.kind == kind) return &f;
    return nullptr;
}

void FeedbackGroup::Initialization() {
    // Find is called just for its warning, so a wrong path shows up before the first play. Sounds
    // have no target object.
    for (const Feedback& f : feedbacks)
        if (f.active && f.kind != FeedbackKind::Sound) Find(f);
}

// Values are copied from the feedback here, so editing it later does not alter a play already
// under way.
void FeedbackGroup::Schedule(Sequence& seq, const Feedback& f, float k, float passStart) {
    const float at = passStart + std::max(0.f, f.initialDelay);
    switch (f.kind) {
    case FeedbackKind::Sound: {
        auto clip = AudioClip::Load(f.clip);
        if (!clip) return;
        // The voice number is known only once the sound starts, so the start and stop callbacks
        // share it. It stays 0 until then.
        auto id = std::make_shared<int>(0);
        const SoundPlayOptions options(f.track, f.volume * k, f.loop);
        const bool loop = f.loop;
        seq.InsertCallback(at, [this, clip = *clip, options, id, loop] {
            *id = SoundManager::Instance().Play(clip, options);
            // Stop silences just the looping voices; a one-shot sound is left to ring out.
            if (*id && loop) looping_.push_back(*id);
        });
        if (f.loop && f.duration > 0)
            seq.InsertCallback(at + f.duration, [id] { SoundManager::Instance().Stop(*id); });
        return;
    }
    case FeedbackKind::CameraShake: {
        Transform* t = Find(f);
        if (!t) return;
        Ref<Transform> ref(t);
        // The offset now contained in the position, shared by the tween and its undo step.
        auto applied = std::make_shared<Vec3>();
        const float strength = f.amplitude * k;
        const int vibrato = f.vibrato;
        seq.Insert(at, Tween::Custom(Span(f), nullptr,
                                     [ref, applied, strength, vibrato](float p) {
                                         const Vec3 offset = detail::ShakeOffset(p, strength, vibrato);
                                         // Swaps the old offset for the new one, so other movement
                                         // survives: at 6.3 with 0.3 applied, a new offset of -0.1
                                         // gives 5.9, still shaking around 6.
                                         ref->SetLocalPosition(ref->localPosition() - *applied + offset);
                                         *applied = offset;
                                     })
                           .SetEase(Ease::Linear)
                           .SetTarget(t));
        // Removes the leftover offset and zeroes it, so a second run would change nothing.
        undo_.push_back([ref, applied] {
            if (Transform* t = ref.get()) t->SetLocalPosition(t->localPosition() - *applied);
            *applied = {};
        });
        return;
    }
    case FeedbackKind::Flash: {
        Transform* t = Find(f);
        if (!t) return;
        Ref<GameObject> ref(t->gameObject());
        // Holds a colour only while the flash is showing; empty means there is nothing to restore.
        auto saved = std::make_shared<std::optional<Color>>();
        // Used both at the flash's end and by Stop. Emptying `saved` keeps a later Stop from
        // overwriting a colour set after the flash.
        auto restore = [ref, saved] {
            if (GameObject* g = ref.get(); g && *saved) AccessColor(g, nullptr, &**saved);
            saved->reset();
        };
        const Color flash = f.color;
        // The colour is read when the flash starts, not when it is scheduled, so changes made
        // during the delay are kept.
        seq.InsertCallback(at, [ref, saved, flash, k] {
            GameObject* g = ref.get();
            Color c;
            if (!g || !AccessColor(g, &c, nullptr)) return;
            *saved = c;
            // Intensity sets how far the colour moves: 0.5 goes halfway to the flash colour, 1 all
            // the way.
            const Color shown = Color::Lerp(c, flash, k);
            AccessColor(g, nullptr, &shown);
        });
        seq.InsertCallback(at + Span(f), restore);
        undo_.push_back(restore);
        return;
    }
    case FeedbackKind::ScalePunch: {
        Transform* t = Find(f);
        if (!t) return;
        Ref<Transform> ref(t);
        // The resting scale, taken at the tween's start and held until it ends. Offsets are added
        // to it rather than to the current scale, so they do not pile up.
        auto base = std::make_shared<std::optional<Vec3>>();
        const Vec3 punch = f.punch * k;
        const int vibrato = f.vibrato;
        seq.Insert(at, Tween::Custom(
                           Span(f), [ref, base] { *base = ref->localScale(); },
                           [ref, base, punch, vibrato](float p) {
                               ref->SetLocalScale(**base + punch * detail::PunchWave(p, vibrato, 1));
                               if (p >= 1) base->reset(); // at rest again: nothing to undo
                           })
                           .SetEase(Ease::Linear)
                           .SetTarget(t));
        // Needed when the punch is cut short; after a full run the base is empty and the scale is
        // left alone.
        undo_.push_back([ref, base] {
            if (Transform* t = ref.get(); t && *base) t->SetLocalScale(**base);
            base->reset();
        });
        return;
    }
    case FeedbackKind::SetActive: {
        Transform* t = Find(f);
        if (!t) return;
        Ref<GameObject> ref(t->gameObject());
        const bool state = f.state;
        // No undo step is added: after Stop the object keeps the state it was given.
        seq.InsertCallback(at, [ref, state] {
            if (GameObject* g = ref.get()) g->SetActive(state);
        });
        // A positive duration makes the switch temporary. It ends on the opposite of `state`,
        // whatever the object was before.
        if (f.duration > 0)
            seq.InsertCallback(at + f.duration, [ref, state] {
                if (GameObject* g = ref.get()) g->SetActive(!state);
            });
        return;
    }
    }
}

void FeedbackGroup::Play(float intensity) {
    // Undoing the last play first matters: otherwise a flash or punch could record a half-finished
    // colour or scale as its resting value.
    Stop();
    Sequence seq = Sequence::Create();
    seq.SetTarget(this).SetUpdate(unscaledTime);
    const float pass = PassDuration();
    // Passes of no length would all land on the same instant: one is enough.
    const int passes = pass > 0 ? std::max(1, repeatCount) : 1;
    // Passes follow end to start: with a pass of 0.3 and three repeats they begin at 0, 0.3 and
    // 0.6.
    for (int p = 0; p < passes; ++p)
        for (const Feedback& f : feedbacks)
            if (f.active) Schedule(seq, f, intensity, pass * float(p));
    seq.InsertCallback(TotalDuration(), [] {}); // plays until the last effect has ended
    // Stored before Goto runs the first effects, so a Stop caused by one of them reaches this
    // sequence.
    playing_ = seq;
    playing_.Goto(0); // effects without a delay start now, not next frame
}

void FeedbackGroup::Stop() {
    // The sequence dies before the undo steps run, so no tween can write over the restored values.
    playing_.Kill();
    playing_ = Sequence();
    // The steps are moved out first, so a nested Stop during one of them finds an empty list and
    // cannot disturb this loop.
    auto undo = std::move(undo_);
    undo_.clear();
    for (auto& u : undo)
        u();
    if (!looping_.empty()) {
        for (int id : looping_)
            SoundManager::Instance().Stop(id);
        looping_.clear();
    }
}

// The sound callbacks hold a plain pointer to this group, so the sequence must be killed before
// the group is gone.
void FeedbackGroup::OnDestroy() {
    Stop();
}

} // namespace engine
