// The motion demo scene's director (assets/scenes/MotionDemo.json): music on the music track, a
// farmer pacing to and fro, the hunter's hit feedback on every "attack" event of its skeleton, and a
// popup that springs in, waits and fades out, over and over.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "engine/motion/FeedbackGroup.h"
#include "engine/motion/SkeletonAnimation.h"
#include "engine/motion/Tween.h"

#include <string>

namespace engine {

class MotionDemo : public Component {
public:
    MotionDemo() = default;
    MotionDemo(const MotionDemo& o);

    Ref<Transform> farmer;
    Ref<SkeletonAnimation> hunter;
    Ref<FeedbackGroup> hitFeedback;
    Ref<Transform> popup;
    std::string music = "music_menu";
    std::string popSound = "coin";

    void Start() override;
    void OnDestroy() override;

    static const FieldTable<MotionDemo>& Fields();

private:
    Event<TrackEntry&, const SkeletonEvent&>::Connection onAttack_;
    Sequence popLoop_;
    Tween pace_;
};

} // namespace engine
