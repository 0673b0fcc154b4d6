// Cost of one frame of the loop: many active components, and many waiting routines.
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/core/Reset.h"
#include "engine/core/Routine.h"

#include <benchmark/benchmark.h>

namespace {
// Its Update does nothing, so the frame time shows what the loop itself spends on reaching
// components.
class Empty : public engine::Component {
public:
    void Update() override {}
};

class Waiter : public engine::Component {
public:
    // At 1/60 s a step one wait spans about 60,000 steps; the endless loop then starts another, so
    // the routine never finishes however long the run.
    engine::Routine Wait() {
        for (;;)
            co_await engine::WaitForSeconds(1000.f);
    }
};

void BM_FrameTenThousandComponents(benchmark::State& state) {
    engine::ResetAll();
    // 100 objects with 100 components each make the 10,000.
    for (int i = 0; i < 100; ++i) {
        auto* g = engine::GameObject::Create("g");
        for (int j = 0; j < 100; ++j)
            g->AddComponent<Empty>();
    }
    // One step outside the timed loop keeps first-frame work out of the figure.
    engine::Loop::Step(1 / 60.0);
    for (auto _ : state)
        engine::Loop::Step(1 / 60.0);
    engine::ResetAll();
}
BENCHMARK(BM_FrameTenThousandComponents)->Unit(benchmark::kMicrosecond);

void BM_FrameThousandWaitingRoutines(benchmark::State& state) {
    engine::ResetAll();
    auto* w = engine::GameObject::Create("g")->AddComponent<Waiter>();
    for (int i = 0; i < 1000; ++i)
        w->StartCoroutine(w->Wait());
    for (auto _ : state)
        engine::Loop::Step(1 / 60.0);
    engine::ResetAll();
}
BENCHMARK(BM_FrameThousandWaitingRoutines)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
