// Mesh builder for graphics and sprites: vertices in the object's local space with an 8-bit colour
// and texture coordinates (v up), and triangles as index triples.
#pragma once

#include "engine/core/Math.h"
#include "engine/view/Color32.h"
#include "engine/view/Vec4.h"

#include <cstdint>
#include <vector>

namespace engine {

struct UIVertex {
    Vec3 position;
    Color32 color;
    Vec2 uv0;
};

class VertexHelper {
public:
    void Clear() {
        verts_.clear();
        indices_.clear();
    }
    int currentVertCount() const { return int(verts_.size()); }
    int currentIndexCount() const { return int(indices_.size()); }
    void AddVert(Vec3 position, Color32 color, Vec2 uv) { verts_.push_back({position, color, uv}); }
    void AddVert(const UIVertex& v) { verts_.push_back(v); }
    void AddTriangle(int a, int b, int c) {
        indices_.push_back(uint32_t(a));
        indices_.push_back(uint32_t(b));
        indices_.push_back(uint32_t(c));
    }
    /// A quad from `min` to `max` with texture coordinates uv (uMin, vMin, uMax, vMax): vertices in
    /// the order (min x, min y), (min x, max y), (max x, max y), (max x, min y); triangles (0, 1, 2)
    /// and (2, 3, 0).
    void AddQuad(Vec2 min, Vec2 max, Color32 color, Vec4 uv) {
        int s = currentVertCount();
        AddVert({min.x, min.y, 0}, color, {uv.x, uv.y});
        AddVert({min.x, max.y, 0}, color, {uv.x, uv.w});
        AddVert({max.x, max.y, 0}, color, {uv.z, uv.w});
        AddVert({max.x, min.y, 0}, color, {uv.z, uv.y});
        AddTriangle(s, s + 1, s + 2);
        AddTriangle(s + 2, s + 3, s);
    }
    const std::vector<UIVertex>& vertices() const { return verts_; }
    std::vector<UIVertex>& vertices() { return verts_; }
    const std::vector<uint32_t>& indices() const { return indices_; }

private:
    std::vector<UIVertex> verts_;
    std::vector<uint32_t> indices_;
};

/// Nine-slice quads over `rect` with borders (left, bottom, right, top) in the rect's units, scaled
/// down together when they do not fit; the centre cell only when fillCenter.
void AddSlicedMesh(VertexHelper& vh, Rect rect, Vec4 border, Vec4 outerUV, Vec4 innerUV, Color32 color,
                   bool fillCenter);

} // namespace engine
