// A frame of a busy screen of the window layer: 10 open windows, 20 tips in flight and 30 damage numbers
// (5 characters, 6 each): the frame's update and its draw list.
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/view/Camera.h"
#include "engine/view/TextMesh.h"
#include "engine/view/View.h"
#include "engine/view/ui/Canvas.h"
#include "engine/view/ui/CanvasScaler.h"
#include "engine/view/ui/RectTransform.h"
#include "framework/GameAssetKeys.h"
#include "ui/DemageTextMono.h"
#include "ui/GUIManager.h"
#include "ui/WaitForADMono.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace engine;

namespace {
struct Screen {
    // Doubles as the built flag: Build returns early once it is set.
    GUIManager* hub = nullptr;
    std::vector<DemageTextMono*> characters;
    // Counts Feed calls over the whole process, since the screen is static; it does not restart
    // with a repetition.
    long frame = 0;
};

// Builds the screen on the first call and hands back the same one afterwards, so repetitions do
// not pile up more windows and characters.
Screen& Build() {
    static Screen s;
    if (s.hub) return s;
    GameAssetKeys::InstallRoutes();
    WaitForADMono::CooldownSeconds = [] { return 600.f; }; // the windows stay open
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    GameObject* worldCanvas = GameObject::Create("WorldCanvas");
    GameObject::Create("Text", worldCanvas->transform())->AddComponent<TextMesh>();
    // Index 0 is the Text object created just above, the only child so far; adding another child
    // before it would switch off the wrong one.
    worldCanvas->transform()->children()[0]->gameObject()->SetActive(false);
    s.hub = GUIManager::Instance();
    const Prefab window = Assets::Load<Prefab>(GameAssetKeys::UI("WaitForAD"));
    for (int i = 0; i < 10; ++i)
        window.Instantiate(canvas->transform());
    for (int i = 0; i < 5; ++i) {
        GameObject* c = GameObject::Create("Hunter");
        c->transform()->SetPosition({float(i) - 2, 0, 0});
        s.characters.push_back(c->AddComponent<DemageTextMono>());
    }
    return s;
}

/// Keeps 20 tips playing and each character's ring full.
void Feed(Screen& s) {
    // A tip counts as busy while its Image child is active; null entries are skipped. With 17
    // busy, the loop below shows 3 more.
    int busy = 0;
    for (const auto& tip : s.hub->tipUIs)
        busy += tip && tip->transform()->Find("Image")->gameObject()->activeSelf();
    for (; busy < 20; ++busy)
        s.hub->ShowTip("Tip: the hunters come at night");
    // Each character gets one number every tenth frame, so the 120 warm-up frames emit 12 apiece,
    // twice the 6 that fill a ring. The value cycles through 0 to 96: frame 100 emits 3.
    if (s.frame % 10 == 0)
        for (DemageTextMono* d : s.characters)
            d->Emit(float(s.frame % 97));
    ++s.frame;
}

void WindowsScreenFrame(benchmark::State& state) {
    Screen& s = Build();
    for (int i = 0; i < 120; ++i) { // warm up: pools made, rings full
        Feed(s);
        Loop::StepFrames(1);
    }
    for (auto _ : state) {
        // Topping up is part of the measured time; without it the tips would run out and later
        // iterations would measure an emptier screen.
        Feed(s);
        Loop::StepFrames(1);
        // The layout is brought up to date before the draw list is built from it, and both count
        // towards the frame.
        View::PrepareUI();
        DrawList list = View::BuildDrawList();
        benchmark::DoNotOptimize(list.commands.size());
    }
    // This is the length of the tip list, idle and null entries included, so it can exceed the 20
    // kept playing.
    state.counters["tips"] = double(s.hub->tipUIs.size());
}
BENCHMARK(WindowsScreenFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
} // namespace

BENCHMARK_MAIN();
