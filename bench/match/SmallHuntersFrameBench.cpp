// One frame of a multi-level stage on MultiMap1 under a small-zombie swarm: N small zombies (100, 200,
// 350) walk from the hall to the farmer's door, hold their cells, check the crowd and share the rationed
// dynamic re-plans, while four hunters walk and 30 towers in two held rooms aim and fire at them.
// Goal: median under 1 ms at 350 here; the smaller swarms show how the frame grows.
#include "../WallTime.h"
#include "match/abilities/AbilityTower.h"
#include "match/characters/Health.h"
#include "match/characters/HunterController.h"
#include "match/characters/PlayerController.h"
#include "match/characters/SmallHunter.h"
#include "match/characters/SmallHunterManager.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "engine/core/Reset.h"
#include "engine/core/Scene.h"
#include "engine/world/assets/Assets.h"
#include "engine/world/physics/Rigidbody2D.h"
#include "engine/world/scene/Prefab.h"
#include "engine/world/tilemap/Tilemap.h"
#include "match/BuildingGround.h"
#include "match/GameManager.h"
#include "match/MatchScreens.h"
#include "match/MatchSocial.h"
#include "match/Room.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {
using PC = GameManager::PlayerConditions;

bool FarmerInBed(GameManager* gm, Room* room) {
    const engine::Vec3 bed = room->Bed->transform()->position();
    gm->PlayerController->RigidBody->SetPosition({bed.x, bed.y});
    for (int i = 0; i < 30 && gm->PlayerCondition != PC::Bed; ++i)
        engine::Loop::StepFrames(1);
    return gm->PlayerCondition == PC::Bed;
}

void BuildTowers(Room* a, Room* b) {
    DataManager& dm = DataManager::Instance();
    int built = 0;
    for (Room* room : {a, b})
        for (const auto& spot : room->FloorGrounds)
            if (built < 30) {
                spot->BuildingData = dm.GetBuildingDataById(3001 + built % 5);
                spot->ID = spot->BuildingData ? spot->BuildingData->id() : 0;
                spot->InitData();
                ++built;
            }
}

void AddHunters(GameManager* gm, int count) {
    const engine::Prefab hunter = engine::Assets::Load<engine::Prefab>("prefabs/game/Match/Hunter.json");
    engine::GameObject* starts = engine::GameObject::Find("HunterStarts");
    for (int i = 0; i < count; ++i) {
        engine::GameObject* h = hunter.Instantiate(gm->Map->transform());
        const engine::Vec3 p =
            starts->transform()->GetChild(i % starts->transform()->childCount())->position();
        h->transform()->SetPosition(p);
        h->SetActive(true);
        auto* c = h->GetComponent<HunterController>();
        c->CurrentHealth->SetInvincible(1);
        gm->Hunters.emplace_back(h);
        gm->HunterControllers.emplace_back(c);
    }
}

/// The swarm: `count` zombies on the hall's ground tiles nearest the farmer's door, risen and walking.
bool Swarm(int count) {
    engine::ResetAll();
    MatchScreens::Install(std::make_unique<MatchScreensRecorder>());
    MatchSocial::Install(std::make_unique<MatchSocialRecorder>());
    engine::Random::InitState(11);
    DataManager& dm = DataManager::Instance();
    dm.SetGameMode(2);
    dm.SetMultiLevel(9005);
    if (!engine::SceneManager::LoadScene("MultiMap1")) return false;
    engine::Loop::StepFrames(1);
    GameManager* gm = GameManager::Instance();
    std::vector<Room*> rooms = gm->RoomList();
    if (rooms.size() < 2 || !FarmerInBed(gm, rooms[0])) return false;
    rooms[1]->CurrentPlayer = gm->PlayerController; // a second held room for the towers
    BuildTowers(rooms[0], rooms[1]);
    AddHunters(gm, 4);
    gm->ChangeGameCondition(GameManager::GameConditions::Hunt);

    auto* spawner = engine::GameObject::Find("Grid/Ground")->GetComponent<SmallHunterManager>();
    auto* ground = spawner->GetComponent<engine::Tilemap>();
    const engine::Vec3 door = rooms[0]->DoorGround->transform()->position();
    std::vector<std::pair<float, engine::Vec3>> cells;
    const engine::BoundsInt b = ground->cellBounds();
    for (int y = b.min.y; y < b.max.y; ++y)
        for (int x = b.min.x; x < b.max.x; ++x)
            if (ground->HasTile({x, y, 0})) {
                const engine::Vec3 c = ground->GetCellCenterWorld({x, y, 0});
                cells.push_back({std::hypot(c.x - door.x, c.y - door.y), c});
            }
    std::sort(cells.begin(), cells.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
    for (int i = 0; i < count; ++i) {
        SmallHunter* z = SmallHunterManager::ZombieOf(spawner->smallZombieObjectPool.Get());
        // Several to a cell, spread within it, as a dense wave leaves them.
        const engine::Vec3 c = cells[size_t(i / 2) % cells.size()].second;
        const engine::Vec3 p{c.x + 0.2f * float(i % 2) - 0.1f, c.y, 0};
        z->transform()->SetPosition(p);
        z->InitSmallHunter();
        z->gameObject()->SetActive(true);
        z->CurrentHealth->SetInvincible(1); // they stay in the fight for every frame measured
    }
    engine::Loop::StepSeconds(3); // risen and on their way
    return gm->PlayerCondition == PC::Bed && spawner->smallZombieObjectPool.CountActive() == count;
}

void SmallHuntersFrame(benchmark::State& state) {
    engine::SetLogLevel(engine::LogLevel::Warn);
    if (!Swarm(int(state.range(0)))) {
        state.SkipWithError("the swarm could not be set up");
        return;
    }
    kmbench::WallTimes times;
    for (auto _ : state)
        times.Time([] { engine::Loop::StepFrames(1); });
    times.Report(state);
    engine::ResetAll();
}
BENCHMARK(SmallHuntersFrame)->ArgName("zombies")->Arg(100)->Arg(200)->Arg(350)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
