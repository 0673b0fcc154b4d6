// Simple clips: keyed properties and events, advanced each frame.
#include "engine/motion/Animation.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/view/TextMesh.h"
#include "engine/view/ui/CanvasGroup.h"
#include "engine/view/ui/Graphic.h"
#include "engine/view/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Plays keyed clips on an object and its descendants. Update hands the frame's time to Advance,
// which moves time_ along the clip, lets Sample write each track's value to its target, and has
// FireEvents send the messages whose times were crossed. playing_ is an index into clips, or -1
// when nothing plays. Event handlers may stop, replace or destroy the animation, so Advance
// settles its state before firing and checks it again before going on.
KM_REGISTER_COMPONENT(Animation);
KM_REGISTER_FIELDS(Animation);

const FieldTable<AnimationTrack>& AnimationTrack::Fields() {
    // Built once, on the first call, and handed out by reference after that.
    static const auto t = FieldTable<AnimationTrack>()
                              .Add("path", &AnimationTrack::path)
                              .Add("property", &AnimationTrack::property)
                              .Add("keys", &AnimationTrack::keys);
    return t;
}
const FieldTable<AnimationEvent>& AnimationEvent::Fields() {
    static const auto t = FieldTable<AnimationEvent>()
                              .Add("time", &AnimationEvent::time)
                              .Add("method", &AnimationEvent::method);
    return t;
}
const FieldTable<AnimationClip>& AnimationClip::Fields() {
    static const auto t = FieldTable<AnimationClip>()
                              .Add("name", &AnimationClip::name)
                              .Add("length", &AnimationClip::length)
                              .Add("loop", &AnimationClip::loop)
                              .Add("tracks", &AnimationClip::tracks)
                              .Add("events", &AnimationClip::events);
    return t;
}
const FieldTable<Animation>& Animation::Fields() {
    static const auto t = FieldTable<Animation>()
                              .Add("clips", &Animation::clips)
                              .Add("playAutomatically", &Animation::playAutomatically)
                              .Add("unscaledTime", &Animation::unscaledTime);
    return t;
}

namespace {
/// The track's value at `t`: linear between the keys around it, held outside them.
std::vector<float> ValueAt(const AnimationTrack& track, float t) {
    // Each key is a row of numbers, time first and values after it: {0.5, 1, 2} means (1, 2) at
    // time 0.5. Times must rise from key to key.
    const auto& keys = track.keys;
    if (keys.empty()) return {};
    auto valueOf = [](const std::vector<float>& k) { return std::vector<float>(k.begin() + 1, k.end()); };
    if (keys.front().empty() || t <= keys.front()[0]) return valueOf(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        const auto& a = keys[i - 1];
        const auto& b = keys[i];
        // Moves on to the first key at or after t; that key and the one before it enclose t.
        if (b.empty() || t > b[0]) continue;
        // An on/off state is not blended: it holds the earlier key until t reaches the later one.
        if (track.property == "active") return valueOf(t >= b[0] ? b : a);
        const float span = b[0] - a[0];
        // Keys at 1 and 3 with values 10 and 20 give, at t = 1.5, f = 0.25 and a value of 12.5.
        // The fallback avoids dividing by zero.
        const float f = span > 0 ? (t - a[0]) / span : 1.f;
        // The shorter key decides how many values are blended; less one for the time.
        std::vector<float> v(std::min(a.size(), b.size()) - 1);
        for (size_t c = 0; c < v.size(); ++c)
            v[c] = a[c + 1] + (b[c + 1] - a[c + 1]) * f;
        return v;
    }
    return valueOf(keys.back());
}

Vec3 AsVec3(const std::vector<float>& v, Vec3 keep) {
    // Values the track leaves out keep their present ones: {5} over (1, 2, 3) gives (5, 2, 3).
    return {v.size() > 0 ? v[0] : keep.x, v.size() > 1 ? v[1] : keep.y, v.size() > 2 ? v[2] : keep.z};
}

void Apply(GameObject* g, const std::string& property, const std::vector<float>& v) {
    // A track without keys leaves its target as it is.
    if (v.empty()) return;
    Transform* t = g->transform();
    if (property == "active") {
        // Called on a change alone, so that sampling each frame does not repeat the activation
        // work.
        if (g->activeSelf() != (v[0] >= 0.5f)) g->SetActive(v[0] >= 0.5f);
    } else if (property == "localPosition") {
        t->SetLocalPosition(AsVec3(v, t->localPosition()));
    } else if (property == "localScale") {
        t->SetLocalScale(AsVec3(v, t->localScale()));
    } else if (property == "rotation") {
        t->SetLocalRotation(v[0]);
    } else if (property == "anchoredPosition") {
        // On a plain Transform this property has no effect.
        if (auto* rect = dynamic_cast<RectTransform*>(t))
            rect->SetAnchoredPosition({v[0], v.size() > 1 ? v[1] : rect->anchoredPosition().y});
    } else if (property == "alpha") {
        // The first match takes the alpha and the others are left alone: group, then graphic, then
        // text.
        if (auto* group = g->GetComponent<CanvasGroup>()) {
            group->alpha = v[0];
        } else if (auto* graphic = g->GetComponent<Graphic>()) {
            Color c = graphic->color();
            c.a = v[0];
            graphic->SetColor(c);
        } else if (auto* mesh = g->GetComponent<TextMesh>()) {
            Color c = mesh->color;
            c.a = v[0];
            mesh->color = c;
        }
    } else {
        // Sampling runs every frame, so the error is logged once to avoid flooding the log.
        LogOnce(LogLevel::Error, "Animation", Str("unknown animated property \"", property, "\""));
    }
}
} // namespace

bool Animation::Play(const std::string& clip) {
    int index = -1;
    for (size_t i = 0; i < clips.size(); ++i)
        if (clip.empty() || clips[i].name == clip) {
            index = int(i);
            break;
        }
    if (index < 0) {
        LogError("Animation", Str("\"", name(), "\" has no clip \"", clip, "\""));
        return false;
    }
    playing_ = index;
    time_ = 0;
    // Shows the starting pose at once. Events at time 0 are left to the first Advance.
    Sample(clips[index], 0);
    return true;
}

void Animation::Stop() {
    // The pose and time_ stay where they were.
    playing_ = -1;
}

void Animation::Sample(const AnimationClip& clip, float seconds) {
    for (const AnimationTrack& track : clip.tracks) {
        // The path is looked up on every sample, so children added or renamed during play are
        // picked up.
        Transform* target = track.path.empty() ? transform() : transform()->Find(track.path);
        if (!target) {
            LogOnce(LogLevel::Error, "Animation", Str("\"", name(), "\" has no child \"", track.path, "\""));
            continue;
        }
        Apply(target->gameObject(), track.property, ValueAt(track, seconds));
    }
}

void Animation::OnEnable() {
    // Each time the component is enabled again, the first clip restarts from 0.
    if (playAutomatically && !clips.empty()) Play();
}

void Animation::Update() {
    if (playing_ < 0) return;
    Advance(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void Animation::Advance(float dt) {
    Ref<Animation> self(this);
    // Kept in locals because a handler that calls Play overwrites playing_ and time_.
    const int index = playing_;
    const float from = time_;
    float to = time_ + dt;
    // At the very start the lower bound counts too, or an event at time 0 would never fire.
    const bool first = from == 0;
    const float length = clips[index].length;
    if (to >= length && !clips[index].loop) {
        // Clamped to the exact end and stopped before events fire, so a handler that calls Play
        // keeps its new clip running.
        time_ = length;
        playing_ = -1;
        Sample(clips[index], length);
        FireEvents(clips[index], from, length, first);
        return;
    }
    if (clips[index].loop && length > 0 && to >= length) {
        // A wrap fires in two parts. With length 1, time 0.9 and dt 0.3, events after 0.9 up to 1
        // come first, then the pose at 0.2 is set and events from 0 to 0.2 follow.
        FireEvents(clips[index], from, length, first);
        // An event may have stopped, replaced or destroyed the animation.
        if (!self || playing_ != index || index >= int(clips.size())) return;
        to = std::fmod(to, length);
        time_ = to;
        Sample(clips[index], to);
        FireEvents(clips[index], 0, to, true);
        return;
    }
    time_ = to;
    Sample(clips[index], to);
    FireEvents(clips[index], from, to, first);
}

void Animation::FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom) {
    auto crossed = [&](const AnimationEvent& e) {
        // The lower bound is normally left out and the upper one included, so an event at 0.5
        // fires once when one step ends at 0.5 and the next begins there.
        return (includeFrom ? e.time >= from : e.time > from) && e.time <= to;
    };
    std::vector<std::string> due; // copied first: a handler may change the clips
    for (const AnimationEvent& e : clip.events)
        if (crossed(e)) due.push_back(e.method);
    Ref<Animation> self(this);
    for (const std::string& method : due) {
        // A handler that destroyed this component ends the round; the remaining messages are
        // dropped.
        if (!self) return;
        gameObject()->SendMessage(method);
    }
}

} // namespace engine
