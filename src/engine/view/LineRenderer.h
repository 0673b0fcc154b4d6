// A polyline in the world (a walked path, an aim line): a strip whose width and colour run from the
// start values to the end values along its length, optionally closed.
#pragma once

#include "engine/core/FieldTable.h"
#include "engine/view/Renderer.h"

#include <vector>

namespace engine {

class LineRenderer : public Renderer {
public:
    std::vector<Vec3> positions;
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::White(), endColor = Color::White();
    bool useWorldSpace = true; // false: positions are in this object's local space
    bool loop = false;

    static const FieldTable<LineRenderer>& Fields();

    int positionCount() const { return int(positions.size()); }
    /// Resizes the point list (new points at the origin).
    void SetPositionCount(int n) { positions.resize(size_t(std::max(0, n))); }
    void SetPosition(int index, Vec3 p);
    Vec3 GetPosition(int index) const;
    void SetPositions(std::vector<Vec3> points) { positions = std::move(points); }

    void Draw(DrawContext& ctx) override;
    Rect bounds() const override;

private:
    std::vector<Vec3> WorldPoints() const;
};

} // namespace engine
