// The warriors-mode hunter's stats, target and plan.
#include "match/characters/WarriorsHunterController.h"

#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/motion/FeedbackGroup.h"
#include "engine/motion/SkeletonAnimation.h"
#include "engine/view/TextMesh.h"
#include "engine/world/physics/Rigidbody2D.h"
#include "engine/world/tilemap/Tilemap.h"
#include "match/BuildingGround.h"
#include "match/GameManager.h"
#include "match/Room.h"
#include "match/characters/Health.h"
#include "match/characters/PlayerController.h"

// Stats come from the table row for the match mode and Level, and health is then rescaled to them.
// For a plan, RePath sets the farmer as the hunted role, moves the goal to the bed of the farmer's
// room when there is one, and calls NextPath, which shifts the last point of the route left by the
// base class.
KM_REGISTER_COMPONENT_BASE(WarriorsHunterController, HunterController);

namespace {

// Levels count from 1 and rows from 0, so level 1 reads rows[0]. Level 0 or a level past the last
// row gives null, which callers must test.
template <class Row> std::shared_ptr<const Row> RowAt(const RowList<Row>& rows, int level) {
    const int at = level - 1;
    if (at < 0 || at >= int(rows.size())) return nullptr;
    return rows[size_t(at)];
}

void NoRow(const char* sheet, int level) {
    engine::LogError("hunter", engine::Str("no ", sheet, " row for level ", level, "; the stats stay"));
}

} // namespace

void WarriorsHunterController::InitData() {
    DataManager& dm = DataManager::Instance();
    if (LevelText) LevelText->text = "Lv." + std::to_string(Level);
    switch (GameManager::Instance()->Mode()) {
    case 4:
        if (auto row = RowAt(dm.WarriorsHunters(), Level)) {
            // The leading :: picks the type, because inside the class the plain name means the
            // member.
            HunterData = ::HunterData(*row);
            SetSkin(HunterData.skin);
            runSpeed = HunterData.runSpeed;
        } else {
            NoRow("WarriorsHunter", Level);
        }
        break;
    case 2:
        if (auto row = RowAt(dm.Hunters(), Level))
            HunterData = ::HunterData(*row);
        else
            NoRow("Hunter", Level);
        break;
    case 1:
        if (auto row = RowAt(dm.SingleLevels(), Level)) {
            HunterData = ::HunterData(*row);
            SetSkin(HunterData.skin);
        } else {
            NoRow("SingleLevel", Level);
        }
        break;
    // Other modes load no row, yet the steps below still run with the stats already held.
    default:
        break;
    }
    if (CurrentHealth) {
        const float oldMax = CurrentHealth->MaxHealth;
        // The share of health is taken before the maximum changes, so a reload neither heals nor
        // hurts: 50 of 100 becomes 150 of 300. A maximum of 0 or less counts as full health and
        // avoids a division by zero.
        const float ratio = oldMax > 0 ? CurrentHealth->CurrentHealth / oldMax : 1;
        CurrentHealth->MaxHealth = HealthProp() * float(HunterData.health);
        CurrentHealth->CurrentHealth = ratio * CurrentHealth->MaxHealth;
        CurrentHealth->RsetHealthBar();
    }
    autoAtkAddTime = float(HunterData.autoAtkAddTime);
    IsNotRun = true;
    SetattackSpeedTime(HunterData.attackSpeedTime);
    if (engine::Transform* fx = transform()->Find("Effect/Effect6012"))
        if (auto* f = fx->gameObject()->GetComponent<engine::FeedbackGroup>()) f->Stop();
}

// Nothing is drawn at random here. Without a player object Target becomes null.
void WarriorsHunterController::RandomTarget() {
    GameManager* gm = GameManager::Instance();
    TargetController = gm->PlayerController.get();
    Target = gm->Player ? gm->Player->transform() : nullptr;
}

void WarriorsHunterController::RePath() {
    RandomTarget();
    const PlayerController* farmer = GameManager::Instance()->PlayerController.get();
    const Room* room = farmer ? farmer->CurrentRoom.get() : nullptr;
    // Only Target changes to the bed; TargetController stays the farmer set by RandomTarget.
    if (room && room->Bed)
        Target = room->Bed->transform();
    else
        engine::LogWarn("hunter", "the farmer has no room yet; hunting the farmer itself");
    NextPath();
}

void WarriorsHunterController::NextPath() {
    HunterController::NextPath();
    // The goal lies in the bed's cell and its offset stays inside that cell, so the planned route to the
    // cell is the same as for the moved goal: only the last point moves.
    if (!path.empty()) path.back() = path.back() + RandomPathInCell();
}

void WarriorsHunterController::SetZIndex(int index) {
    if (skeletonAnmi) skeletonAnmi->sortingOrder = index;
}
