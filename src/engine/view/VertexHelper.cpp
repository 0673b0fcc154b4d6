// Nine-slice mesh shared by sliced images and sliced sprite renderers.
#include "engine/view/VertexHelper.h"

namespace engine {

void AddSlicedMesh(VertexHelper& vh, Rect rect, Vec4 border, Vec4 outerUV, Vec4 innerUV, Color32 color,
                   bool fillCenter) {
    // Borders wider than the rect shrink in proportion, per axis.
    auto fit = [](float& a, float& b, float size) {
        // The sum is taken before either side changes, so both shrink by the same factor: borders
        // 30 and 10 in a width of 20 become 15 and 5.
        float sum = a + b;
        if (sum > size && sum > 0) {
            a *= size / sum;
            b *= size / sum;
        }
    };
    fit(border.x, border.z, rect.width);
    fit(border.y, border.w, rect.height);
    // Four cut positions per axis bound three columns and three rows; the same index picks the
    // matching texture coordinate in `us` and `vs`.
    float xs[4] = {rect.x, rect.x + border.x, rect.xMax() - border.z, rect.xMax()};
    float ys[4] = {rect.y, rect.y + border.y, rect.yMax() - border.w, rect.yMax()};
    float us[4] = {outerUV.x, innerUV.x, innerUV.z, outerUV.z};
    float vs[4] = {outerUV.y, innerUV.y, innerUV.w, outerUV.w};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            // A zero border, or borders that use up the whole axis, leave empty strips that add no
            // quads.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            vh.AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, color, {us[i], vs[j], us[i + 1], vs[j + 1]});
        }
}

} // namespace engine
