// Where text sits in its rectangle, and where layout groups place their children.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {

// Numbers the nine anchors row by row from the upper left, which the two helpers rely on to get
// column and row by arithmetic, so the order must not change.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// 0 left, 0.5 centre, 1 right.
inline float AnchorX(TextAnchor a) {
    // MiddleRight is 5, and 5 % 3 = 2 gives 1, the right edge.
    return float(int(a) % 3) * 0.5f;
}
/// 0 top, 0.5 middle, 1 bottom (measured downwards).
inline float AnchorYDown(TextAnchor a) {
    // MiddleRight is 5, and 5 / 3 = 1 in whole numbers gives 0.5, the middle row.
    return float(int(a) / 3) * 0.5f;
}

// A string that is not listed reads as the first entry, UpperLeft.
NLOHMANN_JSON_SERIALIZE_ENUM(TextAnchor, {{TextAnchor::UpperLeft, "UpperLeft"},
                                          {TextAnchor::UpperCenter, "UpperCenter"},
                                          {TextAnchor::UpperRight, "UpperRight"},
                                          {TextAnchor::MiddleLeft, "MiddleLeft"},
                                          {TextAnchor::MiddleCenter, "MiddleCenter"},
                                          {TextAnchor::MiddleRight, "MiddleRight"},
                                          {TextAnchor::LowerLeft, "LowerLeft"},
                                          {TextAnchor::LowerCenter, "LowerCenter"},
                                          {TextAnchor::LowerRight, "LowerRight"}})

} // namespace engine
