// A skeleton: one figure made from skeleton data, with its current skin, the pose of each part and
// the parts' transforms in skeleton space for drawing. Animations write the pose (AnimationState::Apply).
#pragma once

#include "engine/motion/SkeletonData.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A part's placement in skeleton space: x' = a*x + b*y + tx, y' = c*x + d*y + ty.
struct PartTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
};

class Skeleton {
public:
    Skeleton() = default;
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const std::shared_ptr<const SkeletonData>& data() const { return data_; }
    bool hasData() const { return data_ != nullptr; }

    /// Switches to the named skin. Throws SkeletonError when the data has no such skin (the skin
    /// stays as it was) or there is no data.
    void SetSkin(std::string_view name);
    const std::string& skinName() const { return skin_ ? skin_->name : empty_; }
    /// Every part back to its setup transform and colour.
    void SetToSetupPose();

    /// Local poses by part, written by animations.
    std::vector<PartPose>& pose() { return pose_; }
    const std::vector<PartPose>& pose() const { return pose_; }
    /// Recomputes the skeleton-space transform of every part from the poses (parents first).
    void UpdateWorldTransform();
    const PartTransform& partTransform(int part) const { return world_[size_t(part)]; }
    /// The current skin's attachment of a part.
    const Attachment& attachment(int part) const { return skin_->attachments[size_t(part)]; }
    /// The attachment's colour times the animated colour times the skeleton's tint.
    Color PartColor(int part) const;

    /// Multiplied into every part's colour.
    Color tint;

private:
    std::shared_ptr<const SkeletonData> data_;
    const SkinData* skin_ = nullptr;
    std::vector<PartPose> pose_;
    std::vector<PartTransform> world_;
    static const std::string empty_;
};

} // namespace engine
