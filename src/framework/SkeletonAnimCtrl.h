// Plays a named animation on a skeleton view (among a screen's widgets or in the world), optionally
// switching the skin first, and runs a callback once, at the next completion that view's animation
// state reports on any track. Screens chain their show animations with it. A plain singleton.
#pragma once

#include "engine/motion/SkeletonAnimation.h"
#include "engine/motion/SkeletonGraphic.h"
#include "framework/Singleton.h"

#include <functional>
#include <string>

class SkeletonAnimCtrl : public Singleton<SkeletonAnimCtrl> {
public:
    /// Switches to `skinName` (unless empty) and sets `animName` on `trackIndex`, when the view's object
    /// is alive; then, also when it is not, `callBack` runs at the state's next completion (the end of
    /// the first loop of a looping animation counts) and its handler detaches. The interface form logs
    /// "PlayAnim播放动画,执行" then. A null view throws engine::MissingReference; an unknown skin or
    /// animation throws engine::SkeletonError; either way nothing is attached.
    void PlayAnim(engine::SkeletonGraphic* view, int trackIndex, const std::string& animName, bool loop,
                  const std::string& skinName = {}, std::function<void()> callBack = {});
    void PlayAnim(engine::SkeletonAnimation* view, int trackIndex, const std::string& animName, bool loop,
                  const std::string& skinName = {}, std::function<void()> callBack = {});

    /// Mixes track `trackIndex` out to the empty animation over `mixDuration` seconds.
    static void StopAnim(engine::SkeletonGraphic* view, int trackIndex, float mixDuration);
    static void StopAnim(engine::SkeletonAnimation* view, int trackIndex, float mixDuration);
};
