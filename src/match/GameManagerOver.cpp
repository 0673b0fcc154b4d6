// The match controller's services: the one game over per result, the revival by mode, the effect pool,
// the upgrade of a room's weakest tower and the build limits of the build list.
#include "match/GameManager.h"

#include "match/characters/Health.h"
#include "match/characters/HunterController.h"
#include "match/characters/HunterPlayerController.h"
#include "match/characters/PlayerController.h"
#include "data/DataManager.h"
#include "match/BuildingGround.h"
#include "match/MatchEvents.h"
#include "match/MatchScreens.h"
#include "match/Room.h"
#include "match/screens/BuildListRules.h"

#include <cmath>

// Carries a match from its result to its revival and serves the build list's upgrades, limits and
// counts. GameOver raises gameOverShown_ before anything else and shows the screen last; Reborn
// lowers the flag first, so the next result can be handled again. Reborn then follows the mode:
// the player's hunter is restored alone, while a farmer is revived along with its room and the
// hunters are dealt with last. The build functions read the room's spots and the in-match purse
// held by DataManager.
void GameManager::GameOver(bool isWin) {
    if (gameOverShown_) {
        MatchEvents::Add("GameOver again ignored");
        return;
    }
    gameOverShown_ = true;
    MatchEvents::Add(isWin ? "GameOver win" : "GameOver lose");
    DataManager& d = DataManager::Instance();
    const int mode = Mode();
    if (mode == 3) {
        d.GameData.modeUnlockData.SetIsZombineModeFirstPlayed(true);
        d.GameData.modeUnlockData.zombineModeWatchButNotPlayed = false;
    } else if (mode == 4) {
        d.GameData.modeUnlockData.SetIsEndLessModeFirstPlayed(true);
        d.GameData.modeUnlockData.endLessModeWatchButNotPlayed = false;
    }
    // Either result on this level clears the guide flag; while that flag is 1, SetUpMultiPlayer
    // keeps one room out of the rivals' draw.
    if (d.MultiLevel() == 9001) {
        d.SetIsDoGameGuide(0);
        d.SaveData();
    }
    if (CameraMove) CameraMove->SetActive(false);
    MatchScreens::Current().ShowGameOverPopup(isWin);
}

namespace {

// The farmer and its health component each carry an IsDead flag, so both are cleared; without a
// health component only the farmer's own is.
void ReviveFarmer(::PlayerController& farmer) {
    if (farmer.CurrentHealth) {
        farmer.CurrentHealth->IsDead = false;
        farmer.CurrentHealth->CurrentHealth = farmer.CurrentHealth->MaxHealth;
    }
    farmer.IsDead = false;
}

// Only direct children of Floors are visited, and those without a BuildingGround are skipped.
void ReviveFloors(Room& room) {
    if (!room.Floors) return;
    engine::Transform* floors = room.Floors->transform();
    for (int i = 0; i < floors->childCount(); ++i)
        if (auto* g = floors->GetChild(i)->gameObject()->GetComponent<BuildingGround>()) g->Reborn();
}

} // namespace

void GameManager::Reborn() {
    gameOverShown_ = false;
    MatchEvents::Add("Reborn");
    const int mode = Mode();
    ::PlayerController* farmer = PlayerController.get();
    if (mode == 3) {
        ChangePlayerCondition(PlayerConditions::Hunter);
        if (::HunterPlayerController* h = HunterPlayerController.get()) {
            h->gameObject()->SetActive(true);
            // Back at the first hunter cell, idle.
            h->isCanAwait = true;
            h->Reborn();
            h->tempTime = 0;
            // Health and both dead flags are written after the hunter's own Reborn, so these
            // values are the ones that stand.
            if (h->CurrentHealth) {
                h->CurrentHealth->IsDead = false;
                h->CurrentHealth->CurrentHealth = h->CurrentHealth->MaxHealth;
            }
            h->IsDead = false;
        }
        return;
    }
    // Without a farmer only the result flag is lowered; the hunters stay as they are.
    if (!farmer) return;
    if (mode == 4) {
        if (Room* room = farmer->CurrentRoom.get()) ReviveFloors(*room);
        if (farmer->Bed) farmer->Bed->Reborn();
        ChangePlayerCondition(PlayerConditions::Bed);
        ReviveFarmer(*farmer);
        // Here the hunters are not sent back by Reborn: each takes a hit worth its whole
        // MaxHealth, for example 500 for a hunter with 500.
        for (const auto& h : HunterControllers)
            if (h && h->CurrentHealth) h->CurrentHealth->Hurt(h->CurrentHealth->MaxHealth, nullptr, true);
        return;
    }
    if (Room* room = farmer->CurrentRoom.get()) {
        // Bed needs both a door and a bed. With only one of them the farmer returns in the Room
        // state and nothing in the room is revived.
        PlayerConditions want = PlayerConditions::Room;
        if (farmer->Door && farmer->Bed) {
            ReviveFloors(*room);
            farmer->Door->Reborn();
            farmer->Bed->Reborn();
            want = PlayerConditions::Bed;
        }
        ChangePlayerCondition(want);
    } else {
        ChangePlayerCondition(PlayerConditions::Out);
        farmer->gameObject()->SetActive(true);
    }
    ReviveFarmer(*farmer);
    for (const auto& h : HunterControllers)
        if (h) h->Reborn();
}

void GameManager::SetHuntersRunAndAwaitState() {
    for (const auto& h : HunterControllers)
        if (h) h->CanRunAndAwait();
}

int GameManager::PoolCount(const std::string& name) const {
    // Looked up with find, so asking for an unknown name adds no empty list to the pool.
    auto it = EffectPool.find(name);
    return it == EffectPool.end() ? 0 : int(it->second.size());
}

void GameManager::OnDisable() {
    EffectPool.clear();
}

bool GameManager::UpgradeLowestTower(Room* room) {
    if (!room) return false;
    BuildingGround* lowest = nullptr;
    for (const auto& g : room->FloorGrounds) {
        if (!g || !g->BuildingData || g->BuildingData->type() != 3) continue;
        // The strict comparison keeps the first of equals: levels 2, 1, 1 pick the second tower.
        if (!lowest || g->BuildingData->level() < lowest->BuildingData->level()) lowest = g.get();
    }
    // When the lowest tower has no next level the call gives up; it does not go on to a higher
    // tower.
    if (!lowest || !lowest->BuildingDataNext) return false;
    const float discount = PlayerController ? PlayerController->Discount() : 1;
    const int gold = BuildListRules::DiscountedCost(discount, lowest->BuildingDataNext->costGold());
    const int power = BuildListRules::DiscountedCost(discount, lowest->BuildingDataNext->costPower());
    DataManager& d = DataManager::Instance();
    // Both currencies are checked before either is taken, so a refused upgrade costs nothing.
    if (d.Gold() < gold || d.Power() < power) return false;
    MatchEvents::Add(engine::Str("UpgradeLowest ", lowest->name(), " gold ", d.Gold(), " pays ", gold, " power ",
                                 d.Power(), " pays ", power));
    d.SetGold(d.Gold() - gold);
    d.SetPower(d.Power() - power);
    lowest->Upgrade();
    return true;
}

int GameManager::GetBuildingMax(const BuildingData& bd) const {
    int max = bd.max();
    // An unlimited building stays unlimited: adding buffs to 0 would turn it into a real limit.
    // Otherwise a tower with max 4 and buffs of 1 and 2 gives 7.
    if (max == 0) return 0;
    if (bd.type() == 3 && PlayerController)
        for (const auto& [id, buff] : PlayerController->RoomBuffs)
            if (buff && buff->Tower) max += buff->Tower->max;
    return max;
}

int GameManager::GetBuildingCount(const BuildingData& bd, const BuildingGround* ground) const {
    const Room* room = ground ? ground->room.get() : nullptr;
    if (!room) return 0;
    // Type 6 is counted per building id from the room's own tally; other types are counted by type
    // over the floor spots, so different ids of one type share a count.
    if (bd.type() == 6) {
        auto it = room->SkillBuilds.find(bd.id());
        return it == room->SkillBuilds.end() ? 0 : it->second;
    }
    int count = 0;
    if (!room->Floors) return 0;
    engine::Transform* floors = room->Floors->transform();
    for (int i = 0; i < floors->childCount(); ++i)
        if (auto* g = floors->GetChild(i)->gameObject()->GetComponent<BuildingGround>();
            g && g->BuildingData && g->BuildingData->type() == bd.type())
            ++count;
    return count;
}
