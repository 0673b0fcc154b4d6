// Polyline measurement and projection.
#include "framework/pathfinding/LinePath.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Toolbox {

using engine::Vec3;

namespace {
float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
float SqrLength(Vec3 v) {
    return Dot(v, v);
}
} // namespace

LinePath::LinePath(std::vector<Vec3> nodes_) : nodes(std::move(nodes_)) {
    CalcDistances();
}

void LinePath::CalcDistances() {
    // Refilling the whole vector gives the first node its 0 and drops entries left over from a
    // longer node list.
    distances.assign(nodes.size(), 0.f);
    for (std::size_t i = 1; i < nodes.size(); ++i)
        distances[i] = distances[i - 1] + Vec3::Distance(nodes[i - 1], nodes[i]);
    MaxDist = distances.empty() ? 0.f : distances.back();
}

float LinePath::DistToSegment(Vec3 p, Vec3 v, Vec3 w) {
    Vec3 vw = w - v;
    float l2 = SqrLength(vw);
    // Coinciding ends have no direction to project on, and the division below would be 0 / 0.
    if (l2 == 0) return Vec3::Distance(p, v);
    // The projection of p as a fraction of v-w. For v (0,0,0), w (4,0,0) and p (1,3,0), t is 4 /
    // 16 = 0.25, the nearest point (1,0,0) and the distance 3. Values outside 0..1 fall beyond an
    // end, which is then the nearest point.
    float t = Dot(p - v, vw) / l2;
    if (t < 0) return Vec3::Distance(p, v);
    if (t > 1) return Vec3::Distance(p, w);
    return Vec3::Distance(p, v + vw * t);
}

float LinePath::GetParamForSegment(Vec3 p, Vec3 v, Vec3 w) {
    Vec3 vw = w - v;
    float l2 = SqrLength(vw);
    if (l2 == 0) return 0;
    float t = std::clamp(Dot(p - v, vw) / l2, 0.f, 1.f);
    // Turns the fraction into a length: 0.25 of a segment 4 long is 1.
    return t * vw.Length();
}

float LinePath::GetParam(Vec3 position) const {
    if (nodes.size() < 2) return 0;
    std::size_t best = 0;
    float bestDist = DistToSegment(position, nodes[0], nodes[1]);
    for (std::size_t i = 1; i + 1 < nodes.size(); ++i) {
        float d = DistToSegment(position, nodes[i], nodes[i + 1]);
        // The tie matters on a closed polyline: at the shared first and last node it gives MaxDist
        // rather than 0.
        if (d <= bestDist) {
            bestDist = d;
            best = i;
        }
    }
    return distances[best] + GetParamForSegment(position, nodes[best], nodes[best + 1]);
}

Vec3 LinePath::GetPosition(float param, bool pathLoop) const {
    if (nodes.size() < 2) return nodes.empty() ? Vec3{} : nodes[0];
    // With MaxDist 10 and pathLoop, -3 becomes 7 and 12 becomes 2; without it they become 0 and
    // 10.
    if (param < 0)
        param = pathLoop ? MaxDist + param : 0;
    else if (param > MaxDist)
        param = pathLoop ? param - MaxDist : MaxDist;

    // The segment ends at the first node farther along than param (the last node when none is).
    std::size_t end = 1;
    // With distances 0, 3, 7, a param of 3 passes node 1 and starts the second segment at t = 0,
    // while 7 stops at the last node with t = 1.
    while (end + 1 < nodes.size() && distances[end] <= param)
        ++end;
    std::size_t i = end - 1;
    float length = Vec3::Distance(nodes[i], nodes[end]);
    // A segment of zero length (a node repeated) gives its node rather than a division by zero.
    float t = length > 0 ? (param - distances[i]) / length : 0.f;
    return Vec3::Lerp(nodes[i], nodes[end], t);
}

void LinePath::RemoveNode(int i) {
    if (i < 0 || std::size_t(i) >= nodes.size())
        throw std::out_of_range("LinePath::RemoveNode: no node " + std::to_string(i));
    nodes.erase(nodes.begin() + i);
    CalcDistances();
}

} // namespace Toolbox
