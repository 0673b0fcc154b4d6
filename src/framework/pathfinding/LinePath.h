// A polyline of world positions with the length run along it at each node, for movers that follow a
// path by distance travelled.
#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace Toolbox {

class LinePath {
public:
    /// Copies the nodes and measures them (CalcDistances).
    explicit LinePath(std::vector<engine::Vec3> nodes);

    /// Refills `distances` (0 at the first node, then each plus the straight distance to the next) and
    /// `MaxDist` (the last entry; 0 for no nodes). Call it again after writing nodes.
    void CalcDistances();

    /// The number of nodes.
    int Length() const { return int(nodes.size()); }
    /// The last node; throws std::out_of_range when there is none.
    engine::Vec3 EndNode() const { return nodes.at(nodes.size() - 1); }
    /// The node at an index; throws std::out_of_range outside 0..Length()-1.
    engine::Vec3& operator[](int i) { return nodes.at(std::size_t(i)); }
    const engine::Vec3& operator[](int i) const { return nodes.at(std::size_t(i)); }

    /// The distance from p to the segment v-w (to v when v and w coincide).
    static float DistToSegment(engine::Vec3 p, engine::Vec3 v, engine::Vec3 w);
    /// How far along v-w lies the point of the segment nearest to p (0 when v and w coincide).
    static float GetParamForSegment(engine::Vec3 p, engine::Vec3 v, engine::Vec3 w);

    /// The distance along the polyline of its point nearest to `position`; on equally near segments the
    /// later one counts. 0 for fewer than two nodes.
    float GetParam(engine::Vec3 position) const;
    /// The point at a distance along the polyline. Out-of-range distances wrap with `pathLoop`, else
    /// clamp to the ends. A single node is returned as it is; no nodes give the zero vector.
    engine::Vec3 GetPosition(float param, bool pathLoop = false) const;

    /// Removes node i and measures again; throws std::out_of_range outside 0..Length()-1.
    void RemoveNode(int i);

    std::vector<engine::Vec3> nodes;
    std::vector<float> distances;
    float MaxDist = 0;
};

} // namespace Toolbox
