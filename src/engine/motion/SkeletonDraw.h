// Drawing a posed skeleton: one mesh per visible part in draw order, a sprite or a plain rectangle or
// ellipse of the part's colour, placed by the part's transform in the owner's local space.
#pragma once

#include "engine/core/Math.h"
#include "engine/motion/Skeleton.h"

#include <string_view>

namespace engine {

class DrawContext;
class Transform;

/// `unitScale` is the owner's local units per skeleton unit; `alpha` multiplies every part.
void DrawSkeleton(DrawContext& ctx, const Transform& owner, const Skeleton& skeleton, float unitScale,
                  float alpha, std::string_view source);
/// The rectangle around every visible part, in the owner's local units.
Rect SkeletonLocalBounds(const Skeleton& skeleton, float unitScale);

} // namespace engine
