// The hunter duel map's driver.
#include "match/HunterPK.h"

#include "match/GameManager.h"
#include "match/characters/HunterController.h"

// Sets the weakened-hunter flag in Start, then waits kBedDelay (0.3 seconds) in a coroutine and
// switches the player's condition to Bed; both steps act on the GameManager singleton, which must
// exist by then.
KM_REGISTER_COMPONENT(HunterPK);

const engine::FieldTable<HunterPK>& HunterPK::Fields() {
    static const auto t = engine::FieldTable<HunterPK>().Add("Hunter", &HunterPK::Hunter);
    return t;
}
KM_REGISTER_FIELDS(HunterPK);

void HunterPK::Start() {
    GameManager::Instance()->IsWeakenHunter = true;
    StartCoroutine(DelayBed());
}

engine::Routine HunterPK::DelayBed() {
    co_await engine::WaitForSeconds(kBedDelay);
    GameManager::Instance()->ChangePlayerCondition(GameManager::PlayerConditions::Bed);
}
