// Skeleton skins, setup pose and part transforms.
#include "engine/motion/Skeleton.h"

#include <cmath>
#include <numbers>

namespace engine {

// Keeps one figure's local part poses and turns them into skeleton-space transforms for drawing.
// The constructor takes the first skin and the setup pose; after that, whoever changes the poses
// has to call UpdateWorldTransform before the transforms are read, because they are stored rather
// than worked out on request. A skin changes only attachments, so SetSkin leaves poses and
// transforms alone.
const std::string Skeleton::empty_;

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    if (!data_) return;
    skin_ = &data_->skins.front();
    SetToSetupPose();
}

void Skeleton::SetSkin(std::string_view name) {
    if (!data_) throw SkeletonError("skeleton has no data, cannot set skin " + std::string(name));
    const SkinData* s = data_->FindSkin(name);
    if (!s) throw SkeletonError("skin not found: " + std::string(name) + " (skeleton " + data_->name + ")");
    skin_ = s;
}

void Skeleton::SetToSetupPose() {
    if (!data_) return;
    // Both vectors share the index of data_->parts; this is where they get that size.
    pose_.resize(data_->parts.size());
    world_.resize(data_->parts.size());
    for (size_t i = 0; i < pose_.size(); ++i)
        pose_[i] = data_->parts[i].setup;
    UpdateWorldTransform();
}

void Skeleton::UpdateWorldTransform() {
    if (!data_) return;
    for (size_t i = 0; i < pose_.size(); ++i) {
        const PartPose& p = pose_[i];
        const float r = p.rotation * std::numbers::pi_v<float> / 180.f;
        const float cs = std::cos(r), sn = std::sin(r);
        // Scale applies before rotation: with rotation 90 and scaleX 2, the point (1, 0) lands on
        // (0, 2), plus the offset.
        PartTransform local{cs * p.scaleX, -sn * p.scaleY, sn * p.scaleX, cs * p.scaleY, p.x, p.y};
        const int parent = data_->parts[i].parent;
        if (parent < 0) {
            world_[i] = local;
            continue;
        }
        // The parent's entry is already this pass's value, since parents have lower indices.
        const PartTransform& m = world_[size_t(parent)];
        world_[i] = {m.a * local.a + m.b * local.c,          m.a * local.b + m.b * local.d,
                     m.c * local.a + m.d * local.c,          m.c * local.b + m.d * local.d,
                     m.a * local.tx + m.b * local.ty + m.tx, m.c * local.tx + m.d * local.ty + m.ty};
    }
}

Color Skeleton::PartColor(int part) const {
    const Color a = attachment(part).color;
    const Color p = pose_[size_t(part)].color;
    return {a.r * p.r * tint.r, a.g * p.g * tint.g, a.b * p.b * tint.b, a.a * p.a * tint.a};
}

} // namespace engine
