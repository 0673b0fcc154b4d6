// A whole multi-level stage headless: the first stage of MultiMap1 with five rivals, the farmer in bed
// behind a few towers, from the first frame to the stage's result (the bosses killed, the clock run
// out or the farmer's bed lost), as fast as the loop steps. Goal: at least 100 times faster than the
// stage lasts in real time; "x_real_time" is the figure.
#include "match/characters/AIController.h"
#include "match/characters/PlayerController.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "engine/core/Reset.h"
#include "engine/core/Scene.h"
#include "engine/world/physics/Rigidbody2D.h"
#include "match/BuildingGround.h"
#include "match/GameManager.h"
#include "match/MatchScreens.h"
#include "match/MatchSocial.h"
#include "match/Room.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {
using PC = GameManager::PlayerConditions;
constexpr double kFrame = 1.0 / 60;
constexpr int kMostFrames = 60 * 60 * 15; // a stage lasts 11 minutes at most, with its wait

/// Loads the stage and lays the farmer in the bed of a room no rival heads for, with towers beside it.
bool StageWithFarmerInBed() {
    engine::ResetAll();
    engine::Random::InitState(7);
    MatchScreens::Install(std::make_unique<MatchScreensRecorder>());
    MatchSocial::Install(std::make_unique<MatchSocialRecorder>());
    DataManager& dm = DataManager::Instance();
    dm.SetGameMode(2);
    if (!engine::SceneManager::LoadScene("MultiMap1")) return false;
    engine::Loop::StepFrames(1);
    GameManager* gm = GameManager::Instance();
    Room* free = nullptr;
    for (Room* r : gm->RoomList()) {
        bool taken = false;
        for (const auto& ai : gm->AIs)
            taken = taken || ai->TargetRoom.get() == r;
        if (!taken && !free) free = r;
    }
    if (!free) return false;
    const engine::Vec3 bed = free->Bed->transform()->position();
    gm->PlayerController->RigidBody->SetPosition({bed.x, bed.y});
    for (int i = 0; i < 30 && gm->PlayerCondition != PC::Bed; ++i)
        engine::Loop::StepFrames(1);
    for (size_t i = 0; i < 4 && i < free->FloorGrounds.size(); ++i) {
        free->FloorGrounds[i]->BuildingData = dm.GetBuildingDataById(3003);
        free->FloorGrounds[i]->InitData();
    }
    return gm->PlayerCondition == PC::Bed;
}

void WholeStage(benchmark::State& state) {
    engine::SetLogLevel(engine::LogLevel::Warn);
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!StageWithFarmerInBed()) {
            state.SkipWithError("the stage could not be set up");
            return;
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        int frames = 0;
        GameManager* gm = GameManager::Instance();
        while (frames < kMostFrames && !gm->IsGameOverShown()) {
            engine::Loop::StepFrames(60);
            frames += 60;
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += frames * kFrame;
        state.counters["stage_s"] = frames * kFrame;
        state.PauseTiming();
        engine::ResetAll();
        state.ResumeTiming();
    }
    state.counters["x_real_time"] = wall > 0 ? simulated / wall : 0;
}
BENCHMARK(WholeStage)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

BENCHMARK_MAIN();
