// The AI rival's walk to a bed, its room states and its death.
#include "match/characters/AIController.h"
#include "match/abilities/AbilityDoor.h"
#include "match/characters/Health.h"
#include "match/characters/PlayerController.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Messenger.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/motion/SkeletonAnimation.h"
#include "engine/view/SpriteRenderer.h"
#include "engine/view/TextMesh.h"
#include "engine/world/physics/Physics2D.h"
#include "engine/world/physics/Rigidbody2D.h"
#include "engine/world/tilemap/Tilemap.h"
#include "framework/pathfinding/AStar.h"
#include "framework/pathfinding/TilemapAdapter.h"
#include "match/BuildingGround.h"
#include "match/HelpmePopup.h"
#include "match/MatchEvents.h"
#include "match/Room.h"

#include <algorithm>
#include <stdexcept>

// Walks a rival to a bed, hands it to the plan of its mode there, and ends it when it or its bed
// dies. FixedProcessAbility drives this in a fixed order: death, bed, arrival, re-target, walk.
// NextPath fills the path and step that Walk uses up, and is called again when the room is taken
// or no way was found. State changes pass through ChangeAICondition, where entering the bed also
// claims the room and builds the first towers. DoDead settles the room and the heritage before it
// broadcasts the death.
KM_REGISTER_COMPONENT_BASE(AIController, RoleController);

using PC = GameManager::PlayerConditions;

namespace {
constexpr float kArrive = 0.03f;       // a waypoint counts as reached this close
constexpr int kPathSearchLimit = 1000; // cells a search may take out (unlimited: limit off)
constexpr float kPathRetrySeconds = 2.f; // a rival with no way to its bed searches again this often
/// The heritage factor by how many rivals died before this one.
constexpr int kHeritageFactor[] = {50, 100, 200, 300, 400};

// Depth is part of the distance, unlike in Walk, which measures in the plane only.
float Distance3(engine::Vec3 a, engine::Vec3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
} // namespace

const engine::FieldTable<AIController>& AIController::Fields() {
    static const auto t = engine::FieldTable<AIController>()
                              .Add("tilemap", &AIController::tilemap)
                              .Add("Gold", &AIController::Gold)
                              .Add("Power", &AIController::Power);
    return t;
}

void AIController::Awake() {
    RoleController::Awake();
    // Farmers walk through one another: a rival on its way never shoves the player or another rival.
    const int own = gameObject()->layer();
    // The rule is set for whole layers, not for this object, so it covers all that share the
    // layer.
    engine::Physics2D::IgnoreLayerCollision(own, own, true);
    if (engine::GameObject* farmer = GameManager::Instance()->Player.get())
        engine::Physics2D::IgnoreLayerCollision(own, farmer->layer(), true);
    if (tilemap) return;
    if (engine::GameObject* wall = engine::GameObject::Find("Grid/Wall")) {
        tilemap = wall->GetComponent<engine::Tilemap>();
        engine::LogInfo("ai", "tilemap start =" + wall->name());
    }
}

void AIController::Start() {
    InstallMirrorOrders();
    aiHard = AIHard::Make();
    DataManager& dm = DataManager::Instance();
    // Without a row the limits keep the values the members already have.
    if (aiHard && aiHard->AIData) {
        const ::AIHard& row = *aiHard->AIData;
        minPowerGoldCost = row.powerNeedGold();
        minMinePowerCost = row.mineNeedPower();
        minTowerGoldCost = row.towerNeedGold();
        minRepairPowerCost = row.repairNeedPower();
        towerMax = row.startTowerMax();
        powerMax = row.powerMax();
        mineMax = row.mineMax();
        repairMax = row.repairMax();
    }
    // Each rival draws its own waits, so rivals that start together do not act in step.
    waitTimer = engine::Random::Range(0.f, 10.f);
    // The data manager's mode wins when it is above 0; otherwise the game manager's is used. Modes
    // other than 2 and 3 start with no base-build wait.
    const int mode = dm.GameMode() > 0 ? dm.GameMode() : GameManager::Instance()->Mode();
    autoBaseBuildTimer = mode == 2   ? engine::Random::Range(70.f, 90.f)
                         : mode == 3 ? engine::Random::Range(10.f, 15.f)
                                     : 0.f;
    autoSkillBuildTimer = engine::Random::Range(30.f, 45.f);
    NextPath();
}

void AIController::NextPath() {
    path.clear();
    step = 1; // the first waypoint is the start cell
    stepOver = false;
    // The path stays empty here, so FixedProcessAbility keeps coming back through RetryPath until
    // a target exists.
    if (!tilemap || !Target) return;
    Toolbox::TilemapAdapter map(*tilemap);
    const engine::Vec3 goal = Target->transform()->position();
    auto found = Toolbox::AStar::FindPathClosest(map, transform()->position(), goal, kPathSearchLimit, false);
    if (!found) {
        // No way to the bed: it waits where it stands until a re-target gives it another.
        engine::LogWarn("ai", name() + ": no path to " + Target->name());
        return;
    }
    path = std::move(*found);
    // The search ends on a cell, so the bed's exact position is added to bring the walk within the
    // arrival distance. It also gives a one-cell result a waypoint at index 1, where the walk
    // starts.
    path.push_back(goal);
    engine::LogInfo("ai", "tilemap =" + tilemap->gameObject()->name());
}

void AIController::FixedProcessAbility() {
    GameManager* gm = GameManager::Instance();
    // Once the player is dead the rivals stop altogether, their own death included.
    if (gm->PlayerCondition == PC::Dead) return;
    // Death and re-targeting come before the walk: a rival with no path still dies with its bed.
    if ((CurrentHealth && CurrentHealth->IsDead) || (Bed && Bed->Health && Bed->Health->IsDead)) {
        // This branch is reached again on later steps, and the flag keeps DoDead from repeating
        // its broadcast and its heritage offer.
        if (!IsDead) DoDead();
        return;
    }
    const float dt = engine::Time::fixedDeltaTime();
    const int mode = gm->Mode();
    // A rival in bed never walks or re-targets again from here; in modes other than 2 and 3 it
    // does nothing more.
    if (RoleCondition == PC::Bed) {
        if (mode == 2) MultiLevelPlan(dt);
        if (mode == 3) ZombiePlan(dt);
        return;
    }
    if (Room* room = CurrentRoom.get()) {
        const bool taken = (room->CurrentPlayer && room->CurrentPlayer->RoleCondition == PC::Bed) ||
                           (room->CurrentAI && room->CurrentAI->RoleCondition == PC::Bed);
        // Half a cell is near enough: with a CellSize of 1 the rival lies down once it is less
        // than 0.5 from the bed, without using up its last waypoint.
        if (!taken && room->Bed &&
            Distance3(transform()->position(), room->Bed->transform()->position()) < gm->CellSize * 0.5f) {
            ChangeAICondition(PC::Bed);
            return;
        }
    }
    // Runs before the path is tested, because it may replace the path or leave it empty.
    ReTarget();
    if (path.empty()) {
        RetryPath(dt);
        return;
    }
    Walk(dt);
}

void AIController::RetryPath(float dt) {
    // Counts only on steps without a path. At a fixed step of 0.02 a new search comes about every
    // 100 steps, which limits the cost of searches that keep failing.
    pathRetryTimer += dt;
    if (pathRetryTimer < kPathRetrySeconds) return;
    pathRetryTimer = 0;
    NextPath();
}

void AIController::ReTarget() {
    Room* target = TargetRoom.get();
    if (!target) return;
    // Someone merely standing in the target room does not turn the rival away; only an occupied
    // bed does.
    const bool taken = (target->CurrentPlayer && target->CurrentPlayer->RoleCondition == PC::Bed) ||
                       (target->CurrentAI && target->CurrentAI->RoleCondition == PC::Bed);
    if (!taken) return;
    for (Room* room : GameManager::Instance()->RoomList()) {
        // A new room must have nobody inside. If none qualifies, the old target and path stay, and
        // the test is repeated on the next step.
        if (room->IsPlayerIn || room->IsAIIn) continue;
        Target = room->Bed;
        TargetRoom = room;
        NextPath();
        return;
    }
}

void AIController::Walk(float dt) {
    // After the last waypoint, the bed itself, there is nothing left to walk, and the arrival test
    // takes over.
    if (step >= int(path.size())) return;
    // The body's position is read where there is one, since the body is also what gets moved
    // below.
    const engine::Vec3 pos = RigidBody ? engine::Vec3{RigidBody->position().x, RigidBody->position().y, 0}
                                       : transform()->position();
    engine::Vec3 to = path[size_t(step)] - pos;
    to.z = 0;
    const float len = std::sqrt(to.x * to.x + to.y * to.y);
    // Standing on the waypoint gives no direction; the test avoids a division by zero.
    const engine::Vec3 dir = len < 0.00001f ? engine::Vec3{} : to * (1.f / len);
    if (Mode && dir.x != 0) {
        const engine::Vec3 e = dir.x > 0 ? ModelRotationValueRight : ModelRotationValueLeft;
        engine::Vec3 s = Mode->transform()->localScale();
        // The model is turned by the sign of its x scale. Taking abs first keeps repeated steps
        // from flipping it back and forth: a scale of 0.5 with a y rotation of 180 gives -0.5 each
        // time. A purely vertical move keeps the last facing.
        s.x = std::abs(s.x) * ((std::abs(e.y) >= 90 && std::abs(e.y) <= 270) ? -1.f : 1.f);
        Mode->transform()->SetLocalScale(s);
    }
    const float t = std::clamp(dt, 0.f, 1.f);
    // The blend factor is the step length itself. With a CurrentSpeed of zero, a RunSpeed of 100
    // and a step of 0.02, the speed is 2 and the move 0.04.
    CurrentMovement = CurrentSpeed + (dir * RunSpeed() - CurrentSpeed) * t;
    // A step never carries it past the waypoint, so the arrival test holds at any speed.
    engine::Vec3 move = CurrentMovement * dt;
    if (std::sqrt(move.x * move.x + move.y * move.y) > len) move = to;
    const engine::Vec3 next{pos.x + move.x, pos.y + move.y, 0};
    if (RigidBody) {
        RigidBody->MovePosition({next.x, next.y});
    } else {
        transform()->SetPosition(next);
    }
    SetCharacterState("walk");
    // Measured from the place just asked for, not from the body, which may not have moved there
    // yet. A shortened move leaves 0, so the waypoint counts as reached.
    engine::Vec3 left = path[size_t(step)] - next;
    if (std::sqrt(left.x * left.x + left.y * left.y) < kArrive) {
        stepOver = true;
        ++step;
    }
}

void AIController::ChangeAICondition(PC condition) {
    // A repeated state does nothing, which keeps EnterBed from adding the floor spots and first
    // towers a second time.
    if (RoleCondition == condition) {
        engine::LogInfo("ai", "AI RoleCondition");
        return;
    }
    // Set before the switch, so code called from a case already sees the new state.
    RoleCondition = condition;
    MatchEvents::Add(engine::Str(name(), " ", ToString(condition)));
    switch (condition) {
    case PC::Out:
        BuildingGrounds.clear();
        Bed = nullptr;
        Door = nullptr;
        break;
    case PC::Room:
        if (Room* room = CurrentRoom.get(); room && room->DoorAbility) {
            room->DoorAbility->CloseDoor();
            engine::LogInfo("ai", "DoorClose:" + room->name());
            room->DoorAbility->ShowHealthBar();
        }
        if (NameText) NameText->gameObject()->SetActive(false);
        break;
    case PC::Bed:
        EnterBed();
        break;
    case PC::Dead:
        // EnterBed has hidden the model, so what remains to be hidden at death is the picture on
        // the bed. A rival without a bed skips this.
        if (Bed && Bed->Image)
            if (engine::Transform* img = Bed->Image->transform()->Find("RoleImage"))
                img->gameObject()->SetActive(false);
        break;
    default:
        break;
    }
}

void AIController::EnterBed() {
    Room* room = CurrentRoom.get();
    if (Mode) Mode->SetActive(false);
    if (!room) return;
    Door = room->DoorGround;
    if (Door) Door->InitData();
    Bed = room->BedGround;
    // Empty handles are left out because the sort below uses each entry unchecked.
    for (const auto& g : room->FloorGrounds)
        if (g) BuildingGrounds.push_back(g);
    const engine::Vec3 doorAt = Door ? Door->transform()->position() : transform()->position();
    // The spot nearest the door comes first, and equal distances keep the room's order: spots at
    // 4, 1 and 2 end up as 1, 2, 4. Without a door the rival's own position is the measure.
    std::stable_sort(BuildingGrounds.begin(), BuildingGrounds.end(), [&](const auto& a, const auto& b) {
        return Distance3(a->transform()->position(), doorAt) < Distance3(b->transform()->position(), doorAt);
    });
    if (Bed) {
        const engine::Vec3 at = Bed->transform()->position();
        // Body and transform are both moved, so neither keeps the place where the walk ended.
        if (RigidBody) RigidBody->SetPosition({at.x, at.y});
        transform()->SetPosition(at);
        Bed->ShowSleeper(*this);
    }
    room->HasWork = true;
    // From here on the tests for a taken bed depend on CurrentAI alone for this room.
    room->CurrentPlayer = nullptr;
    if (Bed && Bed->NameText && NameText) Bed->SetNameText(NameText->text);
    // Comes last, when the door, the bed and the sorted spots are in place.
    BuildFirstTowers();
}

void AIController::BuildFirstTowers() {
    // The bound is drawn anew on each test and is 2 or 3. Two rounds always run, and a third
    // follows when the draw at tries 2 gives 3, half of the time.
    for (int tries = 0; tries < engine::Random::Range(2, 4); ++tries) {
        bool isMax = false, isNoFreeGround = false;
        // Reaching the maximum or having no free spot is accepted as a reason not to build; any
        // other refusal throws.
        if (!BuildByBaseBuildID(3001, isMax, isNoFreeGround) && !isMax && !isNoFreeGround)
            throw std::runtime_error("Error");
    }
}

void AIController::OnDoorHurt() {
    // The payload's type is AIController*, and listeners must cast to exactly that.
    engine::Messenger::Broadcast("AIHurt", std::any(this));
}

void AIController::DoDead() {
    GameManager* gm = GameManager::Instance();
    const int mode = gm->Mode();
    ChangeAICondition(PC::Dead);
    // Done before the broadcast below, so listeners to the death find the floor spots already
    // reset.
    if (Room* room = CurrentRoom.get(); room && (mode == 2 || mode == 3)) {
        for (const auto& g : room->FloorGrounds)
            if (g) g->Reset();
    }
    // Heritage is offered only in mode 2 and only to a player who already lies in bed.
    if (mode == 2 && gm->PlayerCondition == PC::Bed) {
        if (CurrentRoom) {
            OfferHeritage();
        } else {
            // Killed outside any room (on its way): there is no room to inherit from.
            engine::LogWarn("ai", name() + " died in no room: no heritage offered");
        }
    }
    // Runs after the offer, so this rival is not yet among the dead that OfferHeritage counts.
    RoleController::DoDead();
    MatchEvents::Add(name() + " AIDead");
    engine::Messenger::Broadcast("AIDead", std::any(this));
}

void AIController::OfferHeritage() {
    GameManager* gm = GameManager::Instance();
    // The window waits closed: look it up under its (open) parent.
    engine::GameObject* popups = engine::GameObject::Find("Canvas/GameUI/Popups");
    engine::Transform* window = popups ? popups->transform()->Find("HelpmePopup") : nullptr;
    HelpmePopup* popup = window ? window->gameObject()->GetComponent<HelpmePopup>() : nullptr;
    if (!popup) throw std::runtime_error("Error");
    // Both stay 0 when the player has no room, and the offer is then the random part alone.
    int power = 0, bedGold = 0;
    if (gm->PlayerController)
        if (Room* mine = gm->PlayerController->CurrentRoom.get()) {
            // Only the largest addPower among the floor buildings 4001 to 4019 counts, not their
            // sum.
            for (const auto& g : mine->FloorGrounds)
                if (g && g->BuildingData && g->ID >= 4001 && g->ID <= 4019)
                    power = std::max(power, g->BuildingData->addPower());
            if (mine->BedGround && mine->BedGround->BuildingData)
                bedGold = mine->BedGround->BuildingData->addGold();
        }
    int dead = 0;
    for (const auto& ai : gm->AIs)
        if (ai && ai->IsDead) ++dead;
    // Guards the index into the factor table, which has five entries.
    if (dead < 0 || dead > 4) throw std::runtime_error("Error");
    const int m = kHeritageFactor[dead];
    // With two rivals dead before this one the factor is 200, so a bed with an addGold of 8 gives
    // 1600 plus a random 0 to 999.
    const float gold = float(engine::Random::Range(0, 1000) + bedGold * m);
    const float energy = float(engine::Random::Range(0, 1000) + power * m);
    popup->Open(gold, energy);
}
