// Cost of the 2D physics of a busy match: one step with 400 moving circles among 200 static boxes,
// and 400 overlap queries among them (towers and skills looking for hunters).
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reset.h"
#include "engine/world/physics/BoxCollider2D.h"
#include "engine/world/physics/CircleCollider2D.h"
#include "engine/world/physics/Physics2D.h"
#include "engine/world/physics/Rigidbody2D.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace {
using namespace engine;

constexpr float kSide = 40;

/// 196 boxes on a grid plus four walls around a 40 x 40 field, and 400 circles moving about in it.
std::vector<Rigidbody2D*> BuildField() {
    ResetAll();
    std::vector<Rigidbody2D*> movers;
    for (int i = 0; i < 14; ++i)
        for (int j = 0; j < 14; ++j) {
            GameObject* g = GameObject::Create("Block");
            g->transform()->SetPosition({2.5f + i * 2.7f, 2.5f + j * 2.7f});
            g->AddComponent<BoxCollider2D>()->size = {0.9f, 0.9f};
        }
    struct Wall {
        Vec2 at, size;
    };
    for (Wall w : {Wall{{kSide / 2, -0.5f}, {kSide, 1}}, Wall{{kSide / 2, kSide + 0.5f}, {kSide, 1}},
                   Wall{{-0.5f, kSide / 2}, {1, kSide}}, Wall{{kSide + 0.5f, kSide / 2}, {1, kSide}}}) {
        GameObject* g = GameObject::Create("Wall");
        g->transform()->SetPosition(w.at);
        g->AddComponent<BoxCollider2D>()->size = w.size;
    }
    for (int i = 0; i < 400; ++i) {
        GameObject* g = GameObject::Create("Mover");
        g->SetLayer(14);
        g->transform()->SetPosition({Random::Range(1.f, kSide - 1), Random::Range(1.f, kSide - 1)});
        auto* rb = g->AddComponent<Rigidbody2D>();
        rb->gravityScale = 0;
        rb->freezeRotation = true;
        g->AddComponent<CircleCollider2D>()->radius = 0.25f;
        rb->SetVelocity({Random::Range(-2.f, 2.f), Random::Range(-2.f, 2.f)});
        movers.push_back(rb);
    }
    // Settle the first contacts so that the measured steps are ordinary ones.
    for (int i = 0; i < 10; ++i)
        Physics2D::Step(0.02f);
    return movers;
}

void BM_PhysicsStep400Circles200Boxes(benchmark::State& state) {
    std::vector<Rigidbody2D*> movers = BuildField();
    for (auto _ : state)
        Physics2D::Step(0.02f);
    state.counters["bodies"] = Physics2D::bodyCount();
    ResetAll();
}
BENCHMARK(BM_PhysicsStep400Circles200Boxes)->Unit(benchmark::kMicrosecond);

void BM_OverlapCircle400Queries(benchmark::State& state) {
    std::vector<Rigidbody2D*> movers = BuildField();
    std::array<Collider2D*, 16> found{};
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (Rigidbody2D* rb : movers)
            hits += Physics2D::OverlapCircle(rb->position(), 1.5f, found, 0x4000);
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hitsPerPass"] = hits;
    ResetAll();
}
BENCHMARK(BM_OverlapCircle400Queries)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
