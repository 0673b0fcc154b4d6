// The match screens' share of a frame: a single-player match on StageOMap with the farmer in bed, its
// skill bar shown and the build list open on a floor spot, timed with the display and the list running,
// then with both switched off. Goal: the difference (the screens' share) under 0.2 ms here.
#include "../WallTime.h"
#include "match/characters/PlayerController.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Reset.h"
#include "engine/core/Scene.h"
#include "engine/world/physics/Rigidbody2D.h"
#include "match/BuildingGround.h"
#include "match/GameManager.h"
#include "match/Room.h"
#include "ui/GUIManager.h"
#include "match/screens/GameUI.h"

#include <benchmark/benchmark.h>

namespace {
/// The match with the list open on a floor spot; false when it could not be set up.
bool MatchWithListOpen() {
    engine::ResetAll();
    DataManager& dm = DataManager::Instance();
    dm.SetGameMode(1);
    if (!engine::SceneManager::LoadScene("StageOMap")) return false;
    engine::Loop::StepFrames(1);
    GameManager* gm = GameManager::Instance();
    std::vector<Room*> rooms = gm->RoomList();
    if (rooms.empty() || !gm->PlayerController) return false;
    const engine::Vec3 bed = rooms[0]->Bed->transform()->position();
    gm->PlayerController->RigidBody->SetPosition({bed.x, bed.y});
    for (int i = 0; i < 30 && gm->PlayerCondition != GameManager::PlayerConditions::Bed; ++i)
        engine::Loop::StepFrames(1);
    engine::Loop::StepFrames(20);
    dm.SetGold(5000);
    dm.SetPower(5000);
    rooms[0]->FloorGrounds[3]->OnClick();
    engine::Loop::StepFrames(5);
    return GameUI::Instance() && GUIManager::Instance()->BuildingList->activeSelf();
}

void Frame(benchmark::State& state, bool screensOn) {
    engine::SetLogLevel(engine::LogLevel::Warn);
    if (!MatchWithListOpen()) {
        state.SkipWithError("the match could not be set up");
        return;
    }
    if (!screensOn) {
        // The display's object holds the list too: both stop updating and drawing.
        GameUI::Instance()->gameObject()->SetActive(false);
    }
    kmbench::WallTimes times;
    for (auto _ : state)
        times.Time([] { engine::Loop::StepFrames(1); });
    times.Report(state);
    engine::ResetAll();
}

void MatchFrameWithScreens(benchmark::State& state) {
    Frame(state, true);
}
void MatchFrameWithoutScreens(benchmark::State& state) {
    Frame(state, false);
}
BENCHMARK(MatchFrameWithScreens)->Unit(benchmark::kMicrosecond);
BENCHMARK(MatchFrameWithoutScreens)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
