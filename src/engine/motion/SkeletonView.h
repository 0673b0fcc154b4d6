// What the world skeleton (SkeletonAnimation) and the UI skeleton (SkeletonGraphic) share: the
// settings a prefab gives them, the skeleton and its animation state, re-initialisation and the
// per-frame advance. Game code that works with either kind takes a SkeletonView.
#pragma once

#include "engine/core/FieldTable.h"
#include "engine/motion/AnimationState.h"
#include "engine/motion/Skeleton.h"
#include "engine/motion/SkeletonData.h"

#include <memory>
#include <string>

namespace engine {

class SkeletonView {
public:
    virtual ~SkeletonView() = default;

    // Settings (prefab fields). They take effect at the next Initialize.
    /// Key of the skeleton data ("farmer" or "SkeletonAnmi/SkeletonAsset/farmer").
    std::string skeletonDataAsset;
    std::string initialSkinName = "default";
    /// Started on track 0 by Initialize; empty: nothing plays.
    std::string AnimationName;
    bool loop = true;
    /// Multiplies the frame time of every track (0 freezes the skeleton).
    float timeScale = 1;
    /// Advance by real frame time instead of scaled time.
    bool unscaledTime = false;

    /// Hands the view loaded data (replacing the key's); takes effect at the next Initialize.
    void SetSkeletonDataAsset(std::shared_ptr<const SkeletonData> data);
    const std::shared_ptr<const SkeletonData>& skeletonData() const { return data_; }

    /// Builds the skeleton and its state from the settings. Without `overwrite` it does nothing once
    /// built. Otherwise: every track ends (OnEnd fires to the current listeners), every listener is
    /// removed, then the skeleton takes the initial skin and the setup pose and track 0 starts
    /// AnimationName. An unknown initial skin or starting animation is logged; the skeleton then
    /// wears the default skin or plays nothing.
    void Initialize(bool overwrite);
    bool valid() const { return built_ && skeleton_.hasData(); }

    /// The skeleton in the pose of the state's last advance. A pose is only looked at (drawing,
    /// bounds), so an advance leaves it due and these accessors make it before they return.
    Skeleton& skeleton() {
        MakePose();
        return skeleton_;
    }
    const Skeleton& skeleton() const {
        MakePose();
        return skeleton_;
    }
    /// The state; the pose due from the last advance is made first, as a change here must not reach it.
    AnimationState& state() {
        MakePose();
        return state_;
    }
    const AnimationState& state() const { return state_; }
    /// The animation playing on a track, or "" when the track is empty.
    std::string CurrentAnimationName(int track = 0) const;

    /// Advances the state by `dt` times timeScale (its events and ends fire now); the skeleton takes
    /// the new pose when it is next asked for.
    void Advance(float dt);

protected:
    /// Adds the settings above to a component's field table.
    template <class T> static FieldTable<T>& AddViewFields(FieldTable<T>& t) {
        return t.template Add<std::string>("skeletonDataAsset", &T::skeletonDataAsset)
            .template Add<std::string>("initialSkinName", &T::initialSkinName)
            .template Add<std::string>("AnimationName", &T::AnimationName)
            .template Add<bool>("loop", &T::loop)
            .template Add<float>("timeScale", &T::timeScale)
            .template Add<bool>("unscaledTime", &T::unscaledTime);
    }

    SkeletonView() = default;
    /// Copies the settings and the data, not the built state (a copy builds its own when it wakes).
    SkeletonView(const SkeletonView& o);
    SkeletonView& operator=(const SkeletonView&) = delete;
    /// Frame time for this view, scaled or real.
    float FrameTime() const;
    /// Name for log lines.
    virtual std::string ViewName() const = 0;

private:
    void MakePose() const {
        if (!poseDue_) return;
        poseDue_ = false;
        state_.Apply(skeleton_);
    }

    std::shared_ptr<const SkeletonData> data_;
    std::string dataKey_; // the key data_ was loaded from
    mutable Skeleton skeleton_;
    AnimationState state_;
    bool built_ = false;
    mutable bool poseDue_ = false;
};

} // namespace engine
