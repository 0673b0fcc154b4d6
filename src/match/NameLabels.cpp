#include "match/NameLabels.h"

#include <algorithm>
#include <numeric>

namespace NameLabels {

std::vector<float> Raise(const std::vector<engine::Rect>& boxes, float gap) {
    std::vector<size_t> order(boxes.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&boxes](size_t a, size_t b) {
        return boxes[a].y != boxes[b].y ? boxes[a].y < boxes[b].y : boxes[a].x < boxes[b].x;
    });
    std::vector<float> raise(boxes.size(), 0.f);
    std::vector<engine::Rect> placed;
    for (size_t i : order) {
        engine::Rect r = boxes[i];
        // Every step up ends over a placed label, so the search ends within as many steps as are placed.
        for (bool moved = true; moved;) {
            moved = false;
            for (const engine::Rect& p : placed)
                if (r.x < p.xMax() && p.x < r.xMax() && r.y < p.yMax() + gap && p.y < r.yMax() + gap) {
                    r.y = p.yMax() + gap;
                    moved = true;
                }
        }
        raise[i] = r.y - boxes[i].y;
        placed.push_back(r);
    }
    return raise;
}

} // namespace NameLabels
