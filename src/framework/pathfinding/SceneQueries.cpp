// Scene-facing helpers of the path-finding tools.
#include "framework/pathfinding/SceneQueries.h"

#include "engine/view/Camera.h"
#include "engine/view/Debug.h"
#include "engine/view/Input.h"

namespace Toolbox {

std::optional<engine::Vec3> SceneQueries::MouseWorldPosition() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return std::nullopt;
    engine::Vec3 p = cam->ScreenToWorldPoint(engine::Input::mousePosition());
    // Drops the depth that came from the camera, so that the point lies in the z = 0 plane and
    // MousePositionToCell asks for a cell there.
    p.z = 0;
    return p;
}

std::optional<engine::Vec3Int> SceneQueries::MousePositionToCell(const ITilemap& map) {
    auto p = MouseWorldPosition();
    // Passes on the missing camera, the one case in which MouseWorldPosition gives nothing.
    if (!p) return std::nullopt;
    return map.WorldToCell(*p);
}

engine::RaycastHit2D SceneQueries::Raycast2D(engine::Vec2 origin, engine::Vec2 direction, float distance,
                                             int layerMask) {
    // The setting is shared by all 2D physics queries, so it is remembered here and put back right
    // after the cast; otherwise later queries elsewhere would also ignore the colliders they start
    // in.
    const bool previous = engine::Physics2D::queriesStartInColliders();
    engine::Physics2D::SetQueriesStartInColliders(false);
    engine::RaycastHit2D hit = engine::Physics2D::Raycast(origin, direction, distance, layerMask);
    engine::Physics2D::SetQueriesStartInColliders(previous);
    return hit;
}

engine::RaycastHit2D SceneQueries::Raycast2D(engine::Vec2 start, engine::Vec2 end, int layerMask) {
    engine::Vec2 d = end - start;
    // The direction goes in unnormalised, with its length as the distance: from (1,1) to (4,5) it
    // is (3,4) and the distance 5.
    return Raycast2D(start, d, d.Length(), layerMask);
}

void SceneQueries::DebugDrawCross(engine::Vec3 position, float size, engine::Color color, float duration,
                                  bool depthTest) {
    // Each line reaches half the size to either side of the centre, so a size of 1 spans -0.5 to
    // 0.5.
    const float h = size / 2;
    engine::Debug::DrawLine(position - engine::Vec3{h, 0, 0}, position + engine::Vec3{h, 0, 0}, color,
                            duration, depthTest);
    // The negative h makes this line run downwards, from y + h to y - h.
    engine::Debug::DrawLine(position - engine::Vec3{0, -h, 0}, position + engine::Vec3{0, -h, 0}, color,
                            duration, depthTest);
    engine::Debug::DrawLine(position - engine::Vec3{0, 0, h}, position + engine::Vec3{0, 0, h}, color,
                            duration, depthTest);
}

void SceneQueries::DebugDraw(const ITilemap& map, float size, engine::Color color, float duration,
                             bool depthTest) {
    const engine::BoundsInt b = map.cellBounds();
    // The upper bounds are exclusive, so an empty range on one axis draws nothing. Each cell in
    // the bounds is looked up, painted or not, so the work grows with their volume.
    for (int z = b.min.z; z < b.max.z; ++z)
        for (int y = b.min.y; y < b.max.y; ++y)
            for (int x = b.min.x; x < b.max.x; ++x)
                if (map.HasTile({x, y, z}))
                    DebugDrawCross(map.GetCellCenterWorld({x, y, z}), size, color, duration, depthTest);
}

void SceneQueries::DrawPath(const LinePath& path, engine::Color color, float duration) {
    // Length() is a signed int, so a path of no nodes or one ends the loop at once; n nodes give n
    // - 1 lines.
    for (int i = 0; i + 1 < path.Length(); ++i)
        engine::Debug::DrawLine(path.nodes[size_t(i)], path.nodes[size_t(i + 1)], color, duration);
}

} // namespace Toolbox
