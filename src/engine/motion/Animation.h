// Animation: simple clips on UI and world objects, played from the start. A clip keys properties of the
// object or of its children (by relative path) over time and calls methods of the object by name
// (SendMessage) at event times. Properties: "active" (a step: on at values >= 0.5), "localPosition"
// and "localScale" (x, y[, z]), "anchoredPosition" (x, y; rectangles only), "alpha" (the object's
// CanvasGroup, else its Graphic's or TextMesh's colour), "rotation" (degrees about z). Values are
// interpolated linearly between keys and held before the first and after the last.
//
//   {"type": "Animation", "fields": {"clips": [{"name": "Show", "length": 1.5, "tracks": [
//       {"path": "Image", "property": "active", "keys": [[0, 1], [1.5, 0]]},
//       {"path": "", "property": "localPosition", "keys": [[0, 0, 0], [1.5, 0, 120]]}],
//     "events": [{"time": 1.5, "method": "OnPlayOver"}]}]}}
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

#include <string>
#include <vector>

namespace engine {

struct AnimationTrack {
    std::string path;                     // relative to the animated object; "" is the object itself
    std::string property;                 // see above
    std::vector<std::vector<float>> keys; // [time, value...] in time order
    static const FieldTable<AnimationTrack>& Fields();
};

struct AnimationEvent {
    float time = 0;
    std::string method;
    static const FieldTable<AnimationEvent>& Fields();
};

struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;
    static const FieldTable<AnimationClip>& Fields();
};

class Animation : public Component {
public:
    std::vector<AnimationClip> clips;
    /// Plays the first clip when the object is enabled.
    bool playAutomatically = false;
    /// Advances by real time instead of scaled time.
    bool unscaledTime = false;

    static const FieldTable<Animation>& Fields();

    /// Starts the named clip (the first when empty) from its start, applying its values at time 0 now.
    /// False (and an error line) when there is no such clip.
    bool Play(const std::string& clip = "");
    /// Stops where it is; values stay as they are.
    void Stop();
    bool isPlaying() const { return playing_ >= 0; }
    /// The play head of the current clip in seconds.
    float time() const { return time_; }
    /// Applies the clip's values at `seconds` without firing events.
    void Sample(const AnimationClip& clip, float seconds);

    void OnEnable() override;
    void Update() override;

private:
    void Advance(float dt);
    void FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom);
    int playing_ = -1;
    float time_ = 0;
};

} // namespace engine
