// The name labels over the farmers walking about: where they would cover one another (the rivals start
// side by side, nearer than their names are wide), the upper ones step up until each can be read.
#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace NameLabels {

/// How far each label of `boxes` (world rectangles at the labels' own places) goes up so that no two
/// overlap, `gap` apart at least: the lowest keep their place, one that meets a label already placed
/// goes just over it. The answer is in the order of `boxes`.
std::vector<float> Raise(const std::vector<engine::Rect>& boxes, float gap);

} // namespace NameLabels
