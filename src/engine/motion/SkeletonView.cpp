// Building and advancing a skeleton view.
#include "engine/motion/SkeletonView.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// The key is copied along with the data, so the copy's Initialize finds them matching and does not
// load again.
SkeletonView::SkeletonView(const SkeletonView& o)
    : skeletonDataAsset(o.skeletonDataAsset), initialSkinName(o.initialSkinName),
      AnimationName(o.AnimationName), loop(o.loop), timeScale(o.timeScale), unscaledTime(o.unscaledTime),
      data_(o.data_), dataKey_(o.dataKey_) {}

void SkeletonView::SetSkeletonDataAsset(std::shared_ptr<const SkeletonData> data) {
    data_ = std::move(data);
    skeletonDataAsset = data_ ? data_->name : std::string();
    // Setting both keys to the same name makes Initialize keep the data handed in here instead of
    // loading by name. Null data empties both, and the next Initialize builds an empty skeleton.
    dataKey_ = skeletonDataAsset;
}

void SkeletonView::Initialize(bool overwrite) {
    if (built_ && !overwrite) return;
    MakePose(); // the ending tracks' listeners see the pose they would have seen
    state_.ClearTracks();
    state_.ClearListeners();
    if (skeletonDataAsset != dataKey_) {
        data_ = skeletonDataAsset.empty() ? nullptr : SkeletonData::Load(skeletonDataAsset);
        dataKey_ = skeletonDataAsset;
    }
    skeleton_ = Skeleton(data_);
    state_.Reset(data_);
    // Set before the return for missing data, so a view without data also counts as built and is
    // not rebuilt by Initialize(false). valid() still says false.
    built_ = true;
    if (!data_) return;
    if (!initialSkinName.empty()) {
        try {
            skeleton_.SetSkin(initialSkinName);
        } catch (const SkeletonError& e) {
            LogError("skeleton", Str(ViewName(), ": ", e.what()));
        }
    }
    if (!AnimationName.empty()) {
        try {
            state_.SetAnimation(0, AnimationName, loop);
        } catch (const SkeletonError& e) {
            LogError("skeleton", Str(ViewName(), ": ", e.what()));
        }
    }
    // Poses the skeleton at once, so it shows the start of the animation before the first Advance.
    state_.Apply(skeleton_);
}

std::string SkeletonView::CurrentAnimationName(int track) const {
    auto e = state_.GetCurrent(track);
    return e && !e->isEmptyAnimation() ? e->animationName() : std::string();
}

void SkeletonView::Advance(float dt) {
    if (!built_) return;
    // With dt 0.02 and timeScale 0.5 the tracks move 0.01. Several advances between two looks at
    // the skeleton cost a single Apply, made by MakePose.
    state_.Update(dt * timeScale);
    poseDue_ = true;
}

float SkeletonView::FrameTime() const {
    return unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
}

} // namespace engine
