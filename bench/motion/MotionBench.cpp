// Cost of a busy match's moving parts in one frame: a crowd of animated skeletons, and many tweens
// and sequences running at once.
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/core/Reset.h"
#include "engine/motion/SkeletonAnimation.h"
#include "engine/motion/TweenShortcuts.h"

#include <benchmark/benchmark.h>

namespace {
void BM_FrameOfSkeletons(benchmark::State& state) {
    // Resetting before and after keeps one run's skeletons out of the next: the 200 run would
    // otherwise also step the 50 left by the first.
    engine::ResetAll();
    const char* anims[] = {"walk", "run", "attack", "await"};
    for (int i = 0; i < state.range(0); ++i) {
        auto* s = engine::GameObject::Create("s")->AddComponent<engine::SkeletonAnimation>();
        // Parity picks the asset and i % 4 the animation, so four pairs repeat: farmer walk,
        // hunter run, farmer attack, hunter await.
        s->skeletonDataAsset = i % 2 ? "hunter" : "farmer";
        s->AnimationName = anims[i % 4];
        s->Initialize(true);
    }
    for (auto _ : state)
        engine::Loop::Step(1 / 60.0);
    engine::ResetAll();
}
BENCHMARK(BM_FrameOfSkeletons)->Arg(50)->Arg(200);

void BM_FrameOfTweens(benchmark::State& state) {
    engine::ResetAll();
    for (int i = 0; i < state.range(0); ++i) {
        auto* t = engine::GameObject::Create("t")->transform();
        auto seq = engine::Sequence::Create();
        // Join runs the scale alongside the move; the rotation follows, so one pass lasts 0.5 +
        // 0.5 = 1 second, or 60 steps.
        seq.Append(engine::TweenLocalMoveY(t, 1, 0.5f)).Join(engine::TweenScale(t, 2, 0.5f));
        seq.Append(engine::TweenLocalRotate(t, 90, 0.5f));
        // Endless looping keeps every sequence running however many iterations are measured.
        seq.SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (auto _ : state)
        engine::Loop::Step(1 / 60.0);
    engine::ResetAll();
}
BENCHMARK(BM_FrameOfTweens)->Arg(1000);
} // namespace

BENCHMARK_MAIN();
