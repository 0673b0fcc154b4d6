// The busiest frame the tables can make, beside a single-player frame in the same run. Busiest: the
// last stage of the last chapter (MultiMap5) with its five rivals, every boss of its waves let out at
// once, 350 small zombies and 30 towers in two held rooms firing at them. Single player: StageSMap with
// the farmer in bed behind the same towers and the first wave walking. Both headless; the figures are
// "median_ms" and "p99_ms" of the frames measured. Goal for the busiest: median at most 0.5 ms, p99 at
// most 2 ms. BusiestFrameInAWindow plays the same match in a real window (needs a display, such as
// xvfb-run's) for its peak memory beside the headless one; its label holds the frame figures of the
// update, draw-list and present phases.
#include "../WallTime.h"
#include "match/MultiPlayerNewTest.h"
#include "match/characters/AIController.h"
#include "match/characters/Health.h"
#include "match/characters/HunterController.h"
#include "match/characters/PlayerController.h"
#include "match/characters/SmallHunter.h"
#include "match/characters/SmallHunterManager.h"
#include "data/DataManager.h"
#include "engine/core/FrameStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "engine/core/Reset.h"
#include "engine/core/Scene.h"
#include "engine/world/physics/Rigidbody2D.h"
#include "engine/world/tilemap/Tilemap.h"
#include "match/BuildingGround.h"
#include "match/GameManager.h"
#include "match/MatchScreens.h"
#include "match/MatchSocial.h"
#include "match/Room.h"

#ifdef KM_HAVE_SDL
#include "engine/sdl/SdlWindow.h"
#endif

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
using PC = GameManager::PlayerConditions;
constexpr int kLastStage = 9040;
constexpr int kZombies = 350;
constexpr int kTowers = 30;
constexpr int kFrames = 1200; // 20 s of the match, every one measured

void Start(int mode, int seed) {
    engine::ResetAll();
    MatchScreens::Install(std::make_unique<MatchScreensRecorder>());
    MatchSocial::Install(std::make_unique<MatchSocialRecorder>());
    engine::Random::InitState(uint32_t(seed));
    DataManager::Instance().SetGameMode(mode);
}

/// The farmer in `room`'s bed; false when it would not lie down.
bool FarmerInBed(GameManager* gm, Room* room) {
    const engine::Vec3 bed = room->Bed->transform()->position();
    gm->PlayerController->RigidBody->SetPosition({bed.x, bed.y});
    for (int i = 0; i < 30 && gm->PlayerCondition != PC::Bed; ++i)
        engine::Loop::StepFrames(1);
    return gm->PlayerCondition == PC::Bed;
}

/// Rooms no rival heads for, so the farmer's two stay the farmer's.
std::vector<Room*> FreeRooms(GameManager* gm) {
    std::vector<Room*> free;
    for (Room* r : gm->RoomList()) {
        bool taken = false;
        for (const auto& ai : gm->AIs)
            taken = taken || ai->TargetRoom.get() == r;
        if (!taken) free.push_back(r);
    }
    return free;
}

/// Towers of the five kinds on the floor spots of `a`, then `b`; the count built.
int BuildTowers(Room* a, Room* b) {
    DataManager& dm = DataManager::Instance();
    int built = 0;
    for (Room* room : {a, b})
        for (const auto& spot : room->FloorGrounds)
            if (built < kTowers) {
                spot->BuildingData = dm.GetBuildingDataById(3001 + built % 5);
                spot->ID = spot->BuildingData ? spot->BuildingData->id() : 0;
                spot->InitData();
                ++built;
            }
    return built;
}

/// `count` small zombies on the ground tiles nearest `door`, two to a cell, risen and walking.
bool Swarm(int count, engine::Vec3 door) {
    auto* spawner = engine::FindObjectOfType<SmallHunterManager>();
    if (!spawner) return false;
    auto* ground = spawner->GetComponent<engine::Tilemap>();
    if (!ground) return false;
    std::vector<std::pair<float, engine::Vec3>> cells;
    const engine::BoundsInt b = ground->cellBounds();
    for (int y = b.min.y; y < b.max.y; ++y)
        for (int x = b.min.x; x < b.max.x; ++x)
            if (ground->HasTile({x, y, 0})) {
                const engine::Vec3 c = ground->GetCellCenterWorld({x, y, 0});
                cells.push_back({std::hypot(c.x - door.x, c.y - door.y), c});
            }
    if (cells.empty()) return false;
    std::sort(cells.begin(), cells.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
    for (int i = 0; i < count; ++i) {
        SmallHunter* z = SmallHunterManager::ZombieOf(spawner->smallZombieObjectPool.Get());
        const engine::Vec3 c = cells[size_t(i / 2) % cells.size()].second;
        z->transform()->SetPosition({c.x + 0.2f * float(i % 2) - 0.1f, c.y, 0});
        z->InitSmallHunter();
        z->gameObject()->SetActive(true);
        z->CurrentHealth->SetInvincible(1); // they stay in the fight for every frame measured
    }
    return spawner->smallZombieObjectPool.CountActive() == count;
}

/// The busiest stage as described above; the bosses let out are counted into `bosses`.
bool BusiestStage(int& bosses) {
    Start(2, 13);
    DataManager::Instance().SetMultiLevel(kLastStage);
    if (!engine::SceneManager::LoadScene("MultiMap5")) return false;
    engine::Loop::StepFrames(1);
    GameManager* gm = GameManager::Instance();
    std::vector<Room*> free = FreeRooms(gm);
    if (gm->AIs.size() != 5 || free.size() < 2 || !FarmerInBed(gm, free[0])) return false;
    free[1]->CurrentPlayer = gm->PlayerController;
    if (BuildTowers(free[0], free[1]) != kTowers) return false;
    gm->ChangeGameCondition(GameManager::GameConditions::Hunt);
    engine::Loop::StepFrames(2);
    auto* stage = engine::FindObjectOfType<MultiPlayerNewTest>();
    if (!stage) return false;
    const size_t before = gm->HunterControllers.size();
    for (int wave = 0; wave < 18; ++wave) { // the stage's eighteen boss waves, all out now
        stage->matchHunterIdx = wave;
        stage->MatchMainHunter();
    }
    bosses = int(gm->HunterControllers.size() - before);
    for (const auto& h : gm->HunterControllers)
        if (h) h->CurrentHealth->SetInvincible(1);
    if (!Swarm(kZombies, free[0]->DoorGround->transform()->position())) return false;
    engine::Loop::StepSeconds(3); // risen and on their way
    return bosses > 0 && gm->PlayerCondition == PC::Bed;
}

/// A single-player match: the farmer in bed behind the towers, the first wave walking.
bool SinglePlayer() {
    Start(1, 13);
    if (!engine::SceneManager::LoadScene("StageSMap")) return false;
    engine::Loop::StepFrames(1);
    GameManager* gm = GameManager::Instance();
    std::vector<Room*> rooms = gm->RoomList();
    if (rooms.size() < 2 || !FarmerInBed(gm, rooms[0])) return false;
    rooms[1]->CurrentPlayer = gm->PlayerController;
    BuildTowers(rooms[0], rooms[1]);
    gm->ChangeGameCondition(GameManager::GameConditions::Hunt);
    engine::Loop::StepSeconds(3);
    return gm->PlayerCondition == PC::Bed;
}

void Measure(benchmark::State& state) {
    kmbench::WallTimes times;
    for (auto _ : state)
        times.Time([] { engine::Loop::StepFrames(1); });
    times.Report(state);
    state.counters["hunters"] = double(GameManager::Instance()->HunterControllers.size());
    engine::ResetAll();
}

void BusiestFrame(benchmark::State& state) {
    engine::SetLogLevel(engine::LogLevel::Warn);
    int bosses = 0;
    if (!BusiestStage(bosses)) {
        state.SkipWithError("the busiest stage could not be set up");
        return;
    }
    state.counters["bosses"] = bosses;
    state.counters["zombies"] = kZombies;
    Measure(state);
}
BENCHMARK(BusiestFrame)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

#ifdef KM_HAVE_SDL
void BusiestFrameInAWindow(benchmark::State& state) {
    engine::SetLogLevel(engine::LogLevel::Warn);
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run it under xvfb-run");
        return;
    }
    int bosses = 0;
    if (!BusiestStage(bosses)) {
        state.SkipWithError("the busiest stage could not be set up");
        return;
    }
    for (auto _ : state) {
        engine::FrameStats::Clear();
        engine::FrameStats::Enable(true);
        auto frames = std::make_shared<int>(0);
        const engine::Loop::HookId hook = engine::Loop::AddFrameHook([frames] {
            if (++*frames == kFrames) engine::Loop::RequestQuit(0);
        });
        engine::sdl::RunWindowed({540, 960, false, {}});
        engine::Loop::RemoveHook(hook);
        state.SetLabel(engine::FrameStats::Summary());
        engine::FrameStats::Enable(false);
    }
    engine::ResetAll();
}
BENCHMARK(BusiestFrameInAWindow)->Iterations(1)->Unit(benchmark::kMillisecond);
#endif

void SinglePlayerFrame(benchmark::State& state) {
    engine::SetLogLevel(engine::LogLevel::Warn);
    if (!SinglePlayer()) {
        state.SkipWithError("the single-player match could not be set up");
        return;
    }
    Measure(state);
}
BENCHMARK(SinglePlayerFrame)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
