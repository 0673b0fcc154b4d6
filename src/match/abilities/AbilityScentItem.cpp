// Garlic and mushroom: counted while they stand, their life time, and the hunters' re-plan.
#include "match/abilities/AbilityScentItem.h"

#include "match/characters/HunterController.h"
#include "match/characters/PlayerController.h"
#include "data/DataManager.h"
#include "engine/core/Time.h"
#include "match/BuildingGround.h"
#include "match/GameManager.h"
#include "match/MatchEvents.h"
#include "match/Room.h"

// Counts a placed item into its match on the first frame it is processed, paused or not, and
// counts it out when its life ends or its component is disabled or destroyed. Begin and End
// bracket that span through counted_, while the subclasses supply the counter, the id and the
// choice of hunters that re-path.
KM_REGISTER_COMPONENT_BASE(AbilityScentItem, BuildingAbility);
KM_REGISTER_COMPONENT_BASE(Ability11001, AbilityScentItem);
KM_REGISTER_COMPONENT_BASE(Ability11002, AbilityScentItem);

int& Ability11001::Count(GameManager& gm) const {
    return gm.ninnikuCount;
}
int& Ability11002::Count(GameManager& gm) const {
    return gm.kinokoCount;
}

// LifeTime stays 0 when no shop row has the item's id, so the item then expires in its first
// ProcessAbility.
void AbilityScentItem::Begin() {
    LifeTime = 0;
    for (const auto& row : DataManager::Instance().DiamondShopItemDatas())
        if (row->ID() == ItemId()) LifeTime = row->LifeTime();
    GameManager* gm = GameManager::Instance();
    ++Count(*gm);
    counted_ = true;
    countedIn_ = gm;
    MatchEvents::Add(engine::Str("ItemPlaced ", ItemId()));
    for (const auto& h : gm->HunterControllers) {
        if (!h) continue;
        const bool huntsFarmer =
            gm->PlayerController && h->TargetController.get() == gm->PlayerController.get();
        if (RePlans(huntsFarmer)) h->RePath();
    }
}

// Clearing counted_ turns later calls into no-ops: after expiry ends the item, a disable or
// destroy finds nothing left to subtract.
void AbilityScentItem::End() {
    if (!counted_) return;
    counted_ = false;
    if (GameManager* gm = countedIn_.get()) --Count(*gm);
    MatchEvents::Add(engine::Str("ItemGone ", ItemId()));
}

void AbilityScentItem::ProcessInPause() {
    // Its life starts on the first frame it stands, a paused one too (placed from a paused window).
    if (!counted_) Begin();
}

void AbilityScentItem::ProcessAbility() {
    if (!counted_) Begin();
    LifeTime -= engine::Time::deltaTime();
    if (LifeTime > 0) return;
    End();
    if (Ground) Ground->Reset();
}

void AbilityScentItem::OnDisable() {
    End();
}

void AbilityScentItem::OnDestroy() {
    End();
}
