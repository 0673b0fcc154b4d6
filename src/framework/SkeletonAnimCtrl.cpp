// One-shot completion callbacks over the skeletal animation runtime.
#include "framework/SkeletonAnimCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <memory>

namespace {
/// What one PlayAnim call keeps until its handler has run.
struct Pending {
    // May be empty; the handler tests it before calling and still detaches.
    std::function<void()> callBack;
    // Lets the handler reach the event it has to leave.
    engine::AnimationState* state = nullptr;
    // Known only once Add has returned, so it is filled in afterwards. The handler shares this
    // record and therefore sees it when it runs.
    engine::Event<engine::TrackEntry&>::Connection handler;
};

// Common body of both PlayAnim overloads. They pass the same object twice, once as the component
// whose life is checked and once as the view that gives the animation state.
void Play(engine::Component* owner, engine::SkeletonView* view, int trackIndex, const std::string& animName,
          bool loop, const std::string& skinName, std::function<void()> callBack, bool logCompletion) {
    if (!owner || !view) throw engine::MissingReference("PlayAnim: no skeleton view");
    engine::AnimationState& state = view->state();
    if (owner->IsAlive() && owner->gameObject()) {
        // The skin goes on before the animation is set. Both calls stand ahead of OnComplete.Add,
        // so an exception from either leaves no handler behind.
        if (!skinName.empty()) view->skeleton().SetSkin(skinName);
        state.SetAnimation(trackIndex, animName, loop);
    }
    auto pending = std::make_shared<Pending>();
    pending->callBack = std::move(callBack);
    pending->state = &state;
    // The handler holds its own record; detaching drops the last reference to it after the call.
    pending->handler = state.OnComplete.Add([pending, logCompletion](engine::TrackEntry&) {
        if (logCompletion) engine::LogInfo("SkeletonAnimCtrl", "PlayAnim播放动画,执行");
        // Removing the handler can destroy this closure together with its captured `pending`. The
        // local copy keeps the record and its callback alive until the function returns, and
        // nothing captured may be read after the removal.
        std::shared_ptr<Pending> keep = pending;
        // Detaching comes before the callback, so a callback that starts another animation on the
        // same state cannot make this handler run a second time.
        keep->state->OnComplete.Remove(keep->handler);
        if (keep->callBack) keep->callBack();
    });
}
} // namespace

void SkeletonAnimCtrl::PlayAnim(engine::SkeletonGraphic* view, int trackIndex, const std::string& animName,
                                bool loop, const std::string& skinName, std::function<void()> callBack) {
    Play(view, view, trackIndex, animName, loop, skinName, std::move(callBack), /*logCompletion=*/true);
}

void SkeletonAnimCtrl::PlayAnim(engine::SkeletonAnimation* view, int trackIndex, const std::string& animName,
                                bool loop, const std::string& skinName, std::function<void()> callBack) {
    Play(view, view, trackIndex, animName, loop, skinName, std::move(callBack), /*logCompletion=*/false);
}

void SkeletonAnimCtrl::StopAnim(engine::SkeletonGraphic* view, int trackIndex, float mixDuration) {
    if (!view) throw engine::MissingReference("StopAnim: no skeleton view");
    view->state().SetEmptyAnimation(trackIndex, mixDuration);
}

void SkeletonAnimCtrl::StopAnim(engine::SkeletonAnimation* view, int trackIndex, float mixDuration) {
    if (!view) throw engine::MissingReference("StopAnim: no skeleton view");
    view->state().SetEmptyAnimation(trackIndex, mixDuration);
}
