// The UI's per-frame cost: a full layout pass and the draw list of a busy screen (a scrolled grid of
// 400 cells, each an image with a label), and one ray cast into it.
#include "engine/core/GameObject.h"
#include "engine/view/View.h"
#include "engine/view/ui/Canvas.h"
#include "engine/view/ui/EventSystem.h"
#include "engine/view/ui/Image.h"
#include "engine/view/ui/LayoutDirty.h"
#include "engine/view/ui/LayoutElement.h"
#include "engine/view/ui/LayoutGroup.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/view/ui/ScrollRect.h"
#include "engine/view/ui/Text.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {
// The cast holds because the object is created with a RectTransform as its transform.
RectTransform* Rect(const char* name, Transform* parent, Vec2 size) {
    auto* rt = static_cast<RectTransform*>(GameObject::Create<RectTransform>(name, parent)->transform());
    rt->SetSizeDelta(size);
    return rt;
}

// The three benchmarks share one grid: the static pointer is set during the first call, and later
// calls return it. Whichever benchmark runs first builds it, so filtering the others out does no
// harm.
RectTransform* BuildGrid() {
    static RectTransform* content = nullptr;
    if (content) return content;
    auto* canvas = GameObject::Create<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<GraphicRaycaster>();
    RectTransform* view = Rect("View", canvas->transform(), {500, 900});
    view->gameObject()->AddComponent<Image>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    // The height starts at 0 and comes from the fitter: 400 cells in 4 columns make 100 rows, 100
    // * 110 + 99 * 10 = 11990 high. The width needed, 4 * 110 + 3 * 10 = 470, fits the 500 given.
    content = Rect("Content", view, {500, 0});
    // With the pivot at the top centre, the content grows downward from its top edge as the fitter
    // changes its height.
    content->SetPivot({.5f, 1});
    scroll->SetContent(content);
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {110, 110};
    grid->spacing = {10, 10};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 4;
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 400; ++i) {
        // The 1 x 1 size is only a placeholder; the grid group sets each cell to 110 x 110.
        RectTransform* cell = Rect("Cell", content, {1, 1});
        cell->gameObject()->AddComponent<Image>();
        RectTransform* label = Rect("Label", cell, {100, 40});
        label->gameObject()->AddComponent<Text>()->SetText("Item " + std::to_string(i));
    }
    // Laying out here gives the draw list and ray cast benchmarks finished rectangles, as neither
    // prepares the UI itself.
    View::PrepareUI();
    return content;
}

void LayoutPass(benchmark::State& state) {
    RectTransform* content = BuildGrid();
    for (auto _ : state) {
        // Marking on each iteration makes every pass lay out again; otherwise only the first would
        // have changes to process.
        ui::MarkLayoutDirty();
        View::PrepareUI();
        benchmark::DoNotOptimize(content->rect().height);
    }
}
BENCHMARK(LayoutPass)->Unit(benchmark::kMicrosecond);

void DrawList400Cells(benchmark::State& state) {
    BuildGrid();
    for (auto _ : state) {
        // Only the building of the list is timed, over a layout that stays unchanged between
        // iterations.
        DrawList list = View::BuildDrawList();
        benchmark::DoNotOptimize(list.commands.size());
    }
}
BENCHMARK(DrawList400Cells)->Unit(benchmark::kMicrosecond);

void RaycastIntoGrid(benchmark::State& state) {
    BuildGrid();
    for (auto _ : state)
        benchmark::DoNotOptimize(EventSystem::RaycastAll({270, 480}).size());
}
BENCHMARK(RaycastIntoGrid)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
