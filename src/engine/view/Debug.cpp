// Debug lines kept with their expiry, drawn as thin world-space quads.
#include "engine/view/Debug.h"

#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/view/View.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace engine {
namespace {
// The variable is read once, when the state is first used, and only "1" turns drawing on. A reset
// empties the lines but leaves show as it was.
struct DebugState {
    std::vector<Debug::Line> lines;
    bool show = [] {
        const char* v = std::getenv("KM_DEBUG_LINES");
        return v && std::string_view(v) == "1";
    }();
};
DebugState& S() {
    static DebugState s;
    return s;
}
const bool g_reset = RegisterReset([] { S().lines.clear(); });
constexpr float kLineWidth = 0.03f;
} // namespace

void Debug::DrawLine(Vec3 from, Vec3 to, Color color, float duration, bool depthTest) {
    S().lines.push_back({from, to, color, Time::time() + std::max(0.f, duration), depthTest});
}

void Debug::DrawRay(Vec3 start, Vec3 direction, Color color, float duration, bool depthTest) {
    DrawLine(start, start + direction, color, duration, depthTest);
}

bool Debug::showLines() {
    return S().show;
}
void Debug::SetShowLines(bool on) {
    S().show = on;
}

const std::vector<Debug::Line>& Debug::Lines() {
    // With an end time of 10 and frames of 0.02, a line is kept at 10.02 and dropped at 10.04; the
    // 1e-9 absorbs rounding.
    double now = Time::time();
    // A line lives through the frame that reaches its end time.
    std::erase_if(S().lines, [now](const Line& l) { return l.until + Time::deltaTime() + 1e-9 < now; });
    return S().lines;
}

void Debug::DrawLines(DrawContext& ctx) {
    // Called before the show test so that expired lines are dropped even while drawing is off.
    const auto& lines = Lines();
    if (!S().show || lines.empty()) return;
    VertexHelper vh;
    for (const Line& l : lines) {
        Vec2 a = l.from.xy(), b = l.to.xy();
        Vec2 d = (b - a).Normalized();
        // Ends with the same x and y, as in a line straight along z, give no direction to widen.
        if (d == Vec2{}) continue;
        Vec2 n = Vec2{-d.y, d.x} * (kLineWidth / 2);
        Color32 c = Color32::From(l.color);
        // The lines share one mesh, so indices start after the vertices already added: the second
        // quad uses 4, 5, 6 and 6, 7, 4.
        int s = vh.currentVertCount();
        vh.AddVert(Vec3(a - n), c, {0, 0});
        vh.AddVert(Vec3(a + n), c, {0, 1});
        vh.AddVert(Vec3(b + n), c, {1, 1});
        vh.AddVert(Vec3(b - n), c, {1, 0});
        vh.AddTriangle(s, s + 1, s + 2);
        vh.AddTriangle(s + 2, s + 3, s);
    }
    ctx.AddWorldMesh(vh, 0, "Debug");
}

} // namespace engine
