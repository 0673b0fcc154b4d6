// One frame of a busy match on MultiMap1: the farmer and five rivals lie in their beds, 40 floor spots
// hold buildings that pay every second, the clocks run. Goal: median under 0.3 ms here.
#include "../WallTime.h"
#include "match/characters/AIController.h"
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

/// The match set up as described above; false when the map could not be made so.
bool BusyMatch() {
    engine::ResetAll();
    MatchScreens::Install(std::make_unique<MatchScreensRecorder>());
    MatchSocial::Install(std::make_unique<MatchSocialRecorder>());
    DataManager& dm = DataManager::Instance();
    dm.SetGameMode(2);
    if (!engine::SceneManager::LoadScene("MultiMap1")) return false;
    engine::Loop::StepFrames(1);
    GameManager* gm = GameManager::Instance();
    // Rooms that are no rival's target; the farmer takes the first, so he and a rival never claim
    // the same bed.
    std::vector<Room*> free;
    for (Room* r : gm->RoomList()) {
        bool taken = false;
        for (const auto& ai : gm->AIs)
            taken = taken || ai->TargetRoom.get() == r;
        if (!taken) free.push_back(r);
    }
    if (free.empty() || gm->AIs.size() != 5) return false;
    const engine::Vec3 bed = free[0]->Bed->transform()->position();
    gm->PlayerController->RigidBody->SetPosition({bed.x, bed.y});
    for (int i = 0; i < 30 && gm->PlayerCondition != PC::Bed; ++i)
        engine::Loop::StepFrames(1);
    // The rivals are not walked to bed as the farmer is: position, condition and room are set by
    // hand. The rival's CurrentRoom and the room's CurrentAI must name each other.
    for (const auto& ai : gm->AIs) {
        Room* room = ai->TargetRoom.get();
        const engine::Vec3 b = room->Bed->transform()->position();
        ai->RigidBody->SetPosition({b.x, b.y});
        ai->CurrentRoom = room;
        ai->RoleCondition = PC::Bed;
        room->CurrentAI = ai.get();
        room->HasWork = true;
    }
    std::vector<Room*> held{free[0]};
    for (const auto& ai : gm->AIs)
        held.push_back(ai->TargetRoom.get());
    int built = 0;
    // Each round n offers spot n of every held room, so the buildings spread evenly. With six
    // rooms of seven spots or more, six rounds place 36 and the seventh the last four. Only the
    // count ends this loop, so the rooms need 40 spots between them.
    for (size_t n = 0; built < 40; ++n)
        for (Room* room : held) {
            // A room with no spot n is passed over while larger rooms go on filling.
            if (built == 40 || n >= room->FloorGrounds.size()) continue;
            BuildingGround* spot = room->FloorGrounds[n].get();
            // Even rounds place 4001, odd rounds 5001.
            spot->BuildingData = dm.GetBuildingDataById(n % 2 ? 5001 : 4001);
            spot->InitData();
            ++built;
        }
    // Lets the new buildings run for a while before anything is measured.
    engine::Loop::StepFrames(30);
    return gm->PlayerCondition == PC::Bed;
}

void MatchFrame(benchmark::State& state) {
    engine::SetLogLevel(engine::LogLevel::Warn);
    if (!BusyMatch()) {
        state.SkipWithError("the busy match could not be set up");
        return;
    }
    kmbench::WallTimes times;
    for (auto _ : state)
        times.Time([] { engine::Loop::StepFrames(1); });
    times.Report(state);
    // Read before ResetAll, while the match that earned it is still up.
    state.counters["gold"] = DataManager::Instance().Gold();
    engine::ResetAll();
}
BENCHMARK(MatchFrame)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
