// The path-finding tools' helpers that look into the running scene: the pointer's cell, components at
// a point through 2D physics, 2D ray casts that ignore colliders they start in, and debug drawing of
// cells and routes.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/world/physics/Collider2D.h"
#include "engine/world/physics/Physics2D.h"
#include "framework/pathfinding/ITilemap.h"
#include "framework/pathfinding/LinePath.h"

#include <optional>

namespace Toolbox {

struct SceneQueries {
    /// The pointer's screen position through the main camera to the world; none without a camera.
    static std::optional<engine::Vec3> MouseWorldPosition();

    /// The cell under the pointer (through the main camera); none without a camera.
    static std::optional<engine::Vec3Int> MousePositionToCell(const ITilemap& map);

    /// A 2D ray cast with a layer mask; colliders the ray starts inside are not hit, whatever the
    /// physics setting, which is restored afterwards.
    static engine::RaycastHit2D Raycast2D(engine::Vec2 origin, engine::Vec2 direction, float distance,
                                          int layerMask = engine::Physics2D::AllLayers);
    /// The start-end form: direction end - start, distance its length.
    static engine::RaycastHit2D Raycast2D(engine::Vec2 start, engine::Vec2 end,
                                          int layerMask = engine::Physics2D::AllLayers);

    /// The collider at a point (a 2D overlap test); its T, or the nearest T among its parents; none
    /// when no collider is there.
    template <class T> static T* GetComponentAtPosition2D(engine::Vec3 position) {
        engine::Collider2D* c = engine::Physics2D::OverlapPoint(position.xy());
        if (!c) return nullptr;
        return c->gameObject()->template GetComponentInParent<T>();
    }
    /// The same at the pointer's world point.
    template <class T> static T* GetComponentAtMouse2D() {
        auto p = MouseWorldPosition();
        return p ? GetComponentAtPosition2D<T>(*p) : nullptr;
    }
    /// The same at a cell's centre.
    template <class T> static T* GetComponentAtCell(const ITilemap& map, engine::Vec3Int cell) {
        return GetComponentAtPosition2D<T>(map.GetCellCenterWorld(cell));
    }

    /// Three debug lines centred on `position` along the right, down and forward axes, each `size` long.
    static void DebugDrawCross(engine::Vec3 position, float size, engine::Color color, float duration,
                               bool depthTest = true);
    /// A cross at the centre of every cell inside the bounds that holds a tile.
    static void DebugDraw(const ITilemap& map, float size, engine::Color color, float duration,
                          bool depthTest = true);
    /// A debug line between each pair of consecutive nodes.
    static void DrawPath(const LinePath& path, engine::Color color, float duration = 0);
};

} // namespace Toolbox
