// One frame of a single-player match under attack on StageSMap: 20 hunters walk at the house (four of
// them re-plan their path every frame, so each plans every fifth frame) while 30 towers in two occupied
// rooms aim and fire. Goal: median under 1 ms here.
#include "../WallTime.h"
#include "match/abilities/AbilityTower.h"
#include "match/characters/Health.h"
#include "match/characters/HunterController.h"
#include "match/characters/PlayerController.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Reset.h"
#include "engine/core/Scene.h"
#include "engine/world/physics/Rigidbody2D.h"
#include "match/BuildingGround.h"
#include "match/GameManager.h"
#include "match/MatchScreens.h"
#include "match/MatchSocial.h"
#include "match/Room.h"

#include <benchmark/benchmark.h>

namespace {
using PC = GameManager::PlayerConditions;

// Builds the siege from a full reset, so it can run again for each call of the benchmark. False
// when the scene does not load, there are fewer than two rooms, no hunter is there to copy, or the
// farmer is not in bed at the end.
bool SiegedHouse() {
    engine::ResetAll();
    MatchScreens::Install(std::make_unique<MatchScreensRecorder>());
    MatchSocial::Install(std::make_unique<MatchSocialRecorder>());
    DataManager& dm = DataManager::Instance();
    dm.SetGameMode(1);
    if (!engine::SceneManager::LoadScene("StageSMap")) return false;
    engine::Loop::StepFrames(1);
    GameManager* gm = GameManager::Instance();
    std::vector<Room*> rooms = gm->RoomList();
    if (rooms.size() < 2) return false;
    const engine::Vec3 bed = rooms[0]->Bed->transform()->position();
    gm->PlayerController->RigidBody->SetPosition({bed.x, bed.y});
    // Stops as soon as the farmer lies down, after 30 frames at most; a miss shows only in the
    // final return.
    for (int i = 0; i < 30 && gm->PlayerCondition != PC::Bed; ++i)
        engine::Loop::StepFrames(1);
    rooms[1]->CurrentPlayer = gm->PlayerController; // a second held room for the towers
    int built = 0;
    for (Room* room : {rooms[0], rooms[1]})
        for (const auto& spot : room->FloorGrounds)
            if (built < 30) {
                // The ids cycle through 3001 to 3005: tower 7 gets 3003, and 30 towers make six of
                // each. The first room fills before the second gets any.
                spot->BuildingData = dm.GetBuildingDataById(3001 + built % 5);
                spot->InitData();
                ++built;
            }
    gm->ChangeGameCondition(GameManager::GameConditions::Hunt);
    engine::Loop::StepFrames(2);
    if (gm->HunterControllers.empty()) return false;
    // Points at the hunter itself, not into the list, so it stays good while the list grows below.
    HunterController* first = gm->HunterControllers.front().get();
    while (gm->HunterControllers.size() < 20) {
        engine::GameObject* clone = engine::Instantiate(first->gameObject(), first->transform()->parent());
        // Each copy goes into both lists; the loop's end depends on the second one growing.
        gm->Hunters.emplace_back(clone);
        gm->HunterControllers.emplace_back(clone->GetComponent<HunterController>());
    }
    for (const auto& h : gm->HunterControllers)
        h->CurrentHealth->SetInvincible(1); // they stay in the fight for every frame measured
    engine::Loop::StepFrames(30);
    return gm->PlayerCondition == PC::Bed;
}

void HuntersFrame(benchmark::State& state) {
    engine::SetLogLevel(engine::LogLevel::Warn);
    if (!SiegedHouse()) {
        state.SkipWithError("the sieged house could not be set up");
        return;
    }
    GameManager* gm = GameManager::Instance();
    // Kept across iterations so the re-plans go round: with 20 hunters the first frame takes 0 to
    // 3, the fifth 16 to 19, and the sixth starts again at 0.
    size_t next = 0;
    kmbench::WallTimes times;
    for (auto _ : state)
        times.Time([&] {
            // The re-plans are inside the timed piece, so their cost counts towards the frame.
            for (int i = 0; i < 4; ++i, ++next)
                gm->HunterControllers[next % gm->HunterControllers.size()]->RePath();
            engine::Loop::StepFrames(1);
        });
    times.Report(state);
    engine::ResetAll();
}
BENCHMARK(HuntersFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
