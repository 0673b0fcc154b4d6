// Feedback groups: a component holding a list of small effects played together (a sound, a shake of
// the active camera, a colour flash, a scale punch, an object switched on or off for a while), each
// after its own delay. Prefabs declare them; the game finds a group by its object's path and plays it.
//
//   "components": [ { "type": "FeedbackGroup", "fields": { "feedbacks": [
//       { "kind": "Sound", "clip": "hit", "volume": 0.8 },
//       { "kind": "ScalePunch", "target": "Model", "punch": [0.2, 0.2, 0], "duration": 0.25 },
//       { "kind": "SetActive", "target": "Spark", "state": true, "initialDelay": 0.1, "duration": 0.3 } ] } }
//       ]
//
// A group plays from Play until its last effect has ended (delay plus duration; a sound without a
// duration lasts its clip). Play while playing starts over. Stop ends every effect at once and puts
// back what the effects had changed (scale, position, colour); a looping sound stops with it, while a
// one-shot sound plays out.
// Effects advance with the tweens, by scaled time unless the group says unscaledTime, and keep going
// when the group's own object is switched off (a set-active effect may hide its own group).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/motion/SoundManager.h"
#include "engine/motion/Tween.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class FeedbackKind { Sound, CameraShake, Flash, ScalePunch, SetActive };
NLOHMANN_JSON_SERIALIZE_ENUM(FeedbackKind, {{FeedbackKind::Sound, "Sound"},
                                            {FeedbackKind::CameraShake, "CameraShake"},
                                            {FeedbackKind::Flash, "Flash"},
                                            {FeedbackKind::ScalePunch, "ScalePunch"},
                                            {FeedbackKind::SetActive, "SetActive"}})

/// One effect of a group. Fields a kind does not use are ignored.
struct Feedback {
    FeedbackKind kind = FeedbackKind::Sound;
    std::string label;
    bool active = true;
    /// Seconds after Play before the effect starts.
    float initialDelay = 0;
    /// Seconds the effect runs. Below 0 (the default), its natural length: a sound its clip (a looping
    /// one until Stop), a set-active switch stays, a shake, flash or punch 0.2 s. A set-active switch
    /// with a duration above 0 switches back after it; a looping sound stops after it.
    float duration = -1;
    /// Path of the object it acts on from the group's object ("Model", "../../Model"); empty: the
    /// group's own object (a camera shake: the active camera).
    std::string target;

    // Sound.
    std::string clip;
    SoundTrack track = SoundTrack::Sfx;
    float volume = 1;
    bool loop = false;
    // Camera shake: the largest offset, and how many swings.
    float amplitude = 0.1f;
    int vibrato = 10;
    // Flash: the colour shown for `duration` on the target's sprite (else its image or text).
    Color color{1, 1, 1, 1};
    // Scale punch.
    Vec3 punch{0.2f, 0.2f, 0};
    // Set-active: the active flag set after the delay (set back after `duration` when that is above 0).
    bool state = true;

    static const FieldTable<Feedback>& Fields();
};

class FeedbackGroup : public Component {
public:
    FeedbackGroup() = default;
    /// Copies the settings, not a running play.
    FeedbackGroup(const FeedbackGroup& o);

    std::vector<Feedback> feedbacks;
    bool unscaledTime = false;
    /// Passes of the effects per Play, back to back: each starts when the one before has ended.
    int repeatCount = 1;

    /// Checks the targets; a missing one is logged (that effect will do nothing).
    void Initialization();
    /// Plays every active effect; `intensity` scales sound volume, shake, flash and punch.
    void Play(float intensity = 1);
    void Stop();
    bool IsPlaying() const { return playing_.IsActive(); }
    /// Seconds from Play to the end of the last active effect of the last pass.
    float TotalDuration() const;
    /// The first effect of that kind, or nullptr (the game sets the set-active effect's delay).
    Feedback* GetFeedback(FeedbackKind kind);

    void OnDestroy() override;

    static const FieldTable<FeedbackGroup>& Fields();

    /// How camera shakes find the active camera's transform (Camera::main() unless replaced); returns
    /// the previous finder.
    static std::function<Transform*()> SetActiveCameraFinder(std::function<Transform*()> finder);

private:
    Transform* Find(const Feedback& f) const;
    float Span(const Feedback& f) const;
    /// Seconds of one pass: to the end of the last active effect.
    float PassDuration() const;
    void Schedule(Sequence& seq, const Feedback& f, float intensity, float passStart);

    Sequence playing_;
    std::vector<int> looping_; // looping sounds of the current play
    std::vector<std::function<void()>> undo_;
};

} // namespace engine
