// The motion demo scene's director.
#include "engine/motion/demo/MotionDemo.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/motion/SoundManager.h"
#include "engine/motion/TweenShortcuts.h"
#include "engine/view/ui/CanvasGroup.h"

namespace engine {

// Sets the scene going when the component starts: music, a figure pacing to and fro, feedback on a
// skeleton's attack events and an endlessly looping popup. Start takes its references and sound
// names from the members listed in the field table, and skips a part whose reference or name is
// empty. What it starts is kept in handles, through which OnDestroy later detaches the event
// handler and stops the popup loop.
KM_REGISTER_COMPONENT(MotionDemo);
KM_REGISTER_FIELDS(MotionDemo);

const FieldTable<MotionDemo>& MotionDemo::Fields() {
    using M = MotionDemo;
    // Built on the first call and shared by all instances.
    static const auto t = FieldTable<M>()
                              .Add("farmer", &M::farmer)
                              .Add("hunter", &M::hunter)
                              .Add("hitFeedback", &M::hitFeedback)
                              .Add("popup", &M::popup)
                              .Add("music", &M::music)
                              .Add("popSound", &M::popSound);
    return t;
}

// Leaves out pace_, popLoop_ and onAttack_: tween handles are shared references, so a copy holding
// them could stop the original's tweens. A new field must be added here by hand.
MotionDemo::MotionDemo(const MotionDemo& o)
    : Component(o), farmer(o.farmer), hunter(o.hunter), hitFeedback(o.hitFeedback), popup(o.popup),
      music(o.music), popSound(o.popSound) {}

void MotionDemo::Start() {
    if (!music.empty()) SoundManager::Instance().Play(music, {SoundTrack::Music, 0.5f, true});
    if (Transform* f = farmer.get()) {
        // Walks 0.6 units and back, turning round at each end.
        pace_ = TweenMoveX(f, f->position().x + 0.6f, 2.f)
                    .SetEase(Ease::InOutSine)
                    .SetLoops(-1, LoopType::Yoyo)
                    .OnStepComplete([f] {
                        // Mirrors the figure by flipping the sign of x, so two loops restore it.
                        Vec3 s = f->localScale();
                        f->SetLocalScale({-s.x, s.y, s.z});
                    });
    }
    if (SkeletonAnimation* h = hunter.get())
        onAttack_ = h->state().OnEvent.Add([this](TrackEntry&, const SkeletonEvent& e) {
            // Tested when the event arrives, since the feedback may have gone since Start.
            if (e.name == "attack" && hitFeedback) hitFeedback->Play();
        });
    if (Transform* p = popup.get()) {
        auto* group = p->gameObject()->GetComponent<CanvasGroup>();
        if (!group) group = p->gameObject()->AddComponent<CanvasGroup>();
        // Hides the popup during the opening wait and is the start value the scale tween reads
        // later.
        p->SetLocalScale({0, 0, 1});
        // A copy, so the callback does not depend on this component.
        const std::string sound = popSound;
        // Each loop starts again from scale 0 and full alpha: a sequence loop rewinds its tweens.
        popLoop_ = Sequence::Create();
        // One loop lasts 2.15 seconds: sound and growth at 0.3, full size at 0.65, then from 1.85
        // the fade and the 40 unit rise together.
        popLoop_.AppendInterval(0.3f)
            .AppendCallback([sound] {
                if (!sound.empty()) SoundManager::Instance().Play(sound);
            })
            .Append(TweenScale(p, Vec3{1, 1, 1}, 0.35f).SetEase(Ease::OutBack))
            .AppendInterval(1.2f)
            .Append(TweenFade(group, 0, 0.3f).SetEase(Ease::InQuad))
            .Join(TweenLocalMoveY(p, 40, 0.3f).SetRelative());
        popLoop_.SetLoops(-1).SetTarget(p);
    }
}

void MotionDemo::OnDestroy() {
    if (Transform* f = farmer.get()) {
        // Walks 0.6 units and back, turning round at each end.
        pace_ = TweenMoveX(f, f->position().x + 0.6f, 2.f)
                    .SetEase(Ease::InOutSine)
                    .SetLoops(-1, LoopType::Yoyo)
                    .OnStepComplete([f] {
                        Vec3 s = f->localScale();
                        f->SetLocalScale({-s.x, s.y, s.z});
                    });
    }
    // The handler captures this, so it must not outlive the component.
    if (SkeletonAnimation* h = hunter.get()) h->state().OnEvent.Remove(onAttack_);
    // The popup may live on, and the endless loop with it, unless stopped here.
    popLoop_.Kill();
    pace_.Kill();
}

} // namespace engine
