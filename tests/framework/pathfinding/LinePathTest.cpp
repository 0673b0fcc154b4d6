// Line paths: measuring, projecting a point onto the polyline and walking a distance along it.
#include "framework/pathfinding/LinePath.h"
#include "framework/pathfinding/AStar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using engine::Vec3;
using Toolbox::LinePath;

namespace {

// An L: 3 along x, then 4 along y. Total length 7.
LinePath L() {
    return LinePath({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}});
}

// Compares each component with a small tolerance, because positions along a segment are
// interpolated in floats.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(LinePath, MeasuresTheRunAlongEachNode) {
    LinePath p = L();
    // Each entry is the run from the start to that node: 0, then 3, then 3 + 4.
    EXPECT_EQ(p.distances, (std::vector<float>{0, 3, 7}));
    EXPECT_EQ(p.MaxDist, 7);
    // Length() counts the nodes; the distance is MaxDist.
    EXPECT_EQ(p.Length(), 3);
    EXPECT_EQ(p.EndNode(), (Vec3{3, 4, 0}));
    p.RemoveNode(1);
    // Without the corner the path runs straight from (0,0) to (3,4), so the distances have to be
    // measured again: sqrt(9 + 16) = 5.
    EXPECT_EQ(p.distances, (std::vector<float>{0, 5}));
    EXPECT_EQ(p.MaxDist, 5);
    // Two nodes are left, so index 2 is the first one past the end.
    EXPECT_THROW(p.RemoveNode(2), std::out_of_range);
    EXPECT_THROW(p[-1], std::out_of_range);
}

TEST(LinePath, SegmentDistanceAndParam) {
    const Vec3 v{0, 0, 0}, w{4, 0, 0};
    struct Case {
        const char* name;
        Vec3 p;
        // `param` is the distance from v to the nearest point of the segment, held between 0 and
        // its length. For (7,-4) that point is w: param 4, and the offset (3,-4) gives the
        // distance 5.
        float dist, param;
    } cases[] = {
        {"before the start", {-3, 4, 0}, 5, 0},
        {"beside the middle", {1, 2, 0}, 2, 1},
        {"past the end", {7, -4, 0}, 5, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(LinePath::DistToSegment(c.p, v, w), c.dist);
        EXPECT_FLOAT_EQ(LinePath::GetParamForSegment(c.p, v, w), c.param);
    }
    EXPECT_FLOAT_EQ(LinePath::DistToSegment({3, 4, 0}, v, v), 5); // coinciding ends: to v
    EXPECT_FLOAT_EQ(LinePath::GetParamForSegment({3, 4, 0}, v, v), 0);
}

// The result is the run up to the nearest segment plus the distance along it: (4,2) lies beside
// the second leg, 3 + 2 = 5. On the path that doubles back, the later leg gives 4 + 3 = 7 where
// the first would give 1.
TEST(LinePath, GetParamProjectsOntoTheNearestSegment) {
    LinePath p = L();
    struct Case {
        const char* name;
        Vec3 position;
        float param;
    } cases[] = {
        {"near the first leg", {1, -1, 0}, 1},
        {"near the second leg", {4, 2, 0}, 5},
        {"beyond the end", {3, 9, 0}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(p.GetParam(c.position), c.param);
    }
    // A path that doubles back: (1,1) is 1 from both legs; the later leg's point counts.
    EXPECT_FLOAT_EQ(LinePath({{0, 0, 0}, {4, 0, 0}, {0, 0, 0}}).GetParam({1, 1, 0}), 7);
    // A single node has no segment to project onto, so the parameter is 0.
    EXPECT_EQ(LinePath({{1, 1, 0}}).GetParam({5, 5, 0}), 0);
}

TEST(LinePath, GetPositionWalksClampsAndLoops) {
    LinePath p = L();
    struct Case {
        const char* name;
        float param;
        // Looping wraps the parameter by the total length 7: 9 becomes 2, on the first leg, and -2
        // becomes 5, two up the second leg.
        bool loop;
        Vec3 position;
    } cases[] = {
        {"start", 0, false, {0, 0, 0}},
        {"on the first leg", 1.5f, false, {1.5f, 0, 0}},
        {"exactly at the corner", 3, false, {3, 0, 0}},
        {"on the second leg", 5, false, {3, 2, 0}},
        {"end", 7, false, {3, 4, 0}},
        {"past the end clamps", 9, false, {3, 4, 0}},
        {"before the start clamps", -2, false, {0, 0, 0}},
        {"past the end loops", 9, true, {2, 0, 0}},
        {"before the start loops", -2, true, {3, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(p.GetPosition(c.param, c.loop), c.position);
    }
}

TEST(LinePath, RepeatedAndMissingNodesGiveNodesNotNaN) {
    // Callers append their exact goal after the last cell centre; when it is that centre, the last
    // segment has no length.
    LinePath repeated({{0, 0, 0}, {2, 0, 0}, {2, 0, 0}});
    // MaxDist is 2 at both the second and the third node, so interpolating within the last segment
    // would divide zero by zero.
    Vec3 end = repeated.GetPosition(repeated.MaxDist);
    EXPECT_FALSE(std::isnan(end.x));
    ExpectNear(end, {2, 0, 0});
    ExpectNear(LinePath({{5, 5, 0}}).GetPosition(3), {5, 5, 0});
    // A path without nodes gives the zero position, and its MaxDist below is 0.
    ExpectNear(LinePath({}).GetPosition(3), {});
    EXPECT_EQ(LinePath({}).MaxDist, 0);
}

TEST(LinePath, ToLinePathKeepsNone) {
    EXPECT_FALSE(Toolbox::AStar::ToLinePath(std::nullopt).has_value());
    auto p = Toolbox::AStar::ToLinePath(std::vector<Vec3>{{0, 0, 0}, {0, 2, 0}});
    // ASSERT, because the next line reads through the optional.
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->MaxDist, 2);
}

} // namespace
