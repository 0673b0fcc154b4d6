// The hunter's target choice: whom to hunt (seven ordered rules), the rooms behind the hunted one, the
// spot to walk to inside the hunted room, and the tile path there.
#include "match/characters/AIController.h"
#include "match/characters/Health.h"
#include "match/characters/HunterController.h"
#include "match/characters/PlayerController.h"

#include "match/abilities/AbilityDoor.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Task.h"
#include "engine/world/tilemap/Tilemap.h"
#include "framework/pathfinding/AStar.h"
#include "framework/pathfinding/TilemapAdapter.h"
#include "match/BuildingGround.h"
#include "match/MatchEvents.h"
#include "match/Room.h"

namespace {

using PC = GameManager::PlayerConditions;

// Turns a choice of farmer into a path in three stages that must run in order. RandomTarget sets
// TargetController, the farmer, and Target, the transform to walk to; MatchRoomTarget may move
// Target to a door or a spot inside the room; NextPath builds the waypoints from the result.
// Target differing from the farmer's own transform is itself a signal, meaning that a building has
// already been picked. MatchRoomFarther may go on changing the choice over later frames, and
// fartherGeneration_ ends such a chain when a newer choice is made.
bool SpotAlive(const BuildingGround* g) {
    return g && g->Health && !g->Health->IsDead;
}
// Not the opposite of SpotAlive: a missing spot, or one without Health, is neither alive nor
// destroyed.
bool SpotDestroyed(const BuildingGround* g) {
    return g && g->Health && g->Health->IsDead;
}
float Distance(engine::Vec3 a, engine::Vec3 b) {
    const engine::Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

} // namespace

void HunterController::RePath() {
    GameManager* gm = GameManager::Instance();
    // Mode 2 only announces that a target is needed and plans nothing here. MultiPlayerRePath
    // holds the remaining stages, without the random choice.
    if (gm->Mode() == 2) {
        GetHunterTargetEvent.Invoke(this);
        return;
    }
    RandomTarget();
    MatchRoomTarget();
    NextPath();
}

void HunterController::MultiPlayerRePath() {
    MatchRoomTarget();
    NextPath();
}

// Picks at random among the AI farmers whose door still stands, and falls back to the player's
// farmer, which may be null, when there are none.
RoleController* HunterController::MatchFindPlayer() {
    GameManager* gm = GameManager::Instance();
    RoleController* farmer = gm->PlayerController.get();
    if (isFirstFind) {
        const int n = engine::Random::Range(0, 10);
        const int diff = gm->ninnikuCount - gm->kinokoCount;
        // n runs from 0 to 9, so a rate of -1 never picks the player's farmer here, 10 always
        // does, and 5 does for 0 to 4, half of the time.
        const int rate = diff > 0 ? -1 : diff < 0 ? 10 : 5;
        if (n < rate && farmer) return farmer;
    }
    std::vector<RoleController*> live;
    for (const auto& ai : gm->AIs)
        if (ai && SpotAlive(ai->Door.get())) live.push_back(ai.get());
    if (live.empty()) return farmer;
    return live[size_t(engine::Random::Range(0, int(live.size())))];
}

void HunterController::RandomTarget() {
    GameManager* gm = GameManager::Instance();
    PlayerController* farmer = gm->PlayerController.get();
    auto choose = [this](RoleController* role) {
        TargetController = role;
        Target = role ? role->transform() : nullptr;
    };
    ++fartherGeneration_; // a new choice ends any farther-room chain still waiting
    for (int attempt = 0; attempt < kMaxRandomTargetTries; ++attempt) {
        // Assumed for each new choice; MatchRoomTarget clears it when the hunter goes for a door
        // or a room.
        isOutHunt = true;
        // An occupant of the room the hunter is already in comes before everyone else, and no
        // farther room is looked at.
        if (Room* in = HasInRoom.get(); in && (in->CurrentPlayer || in->CurrentAI)) {
            if (in->CurrentPlayer)
                choose(in->CurrentPlayer.get());
            else
                choose(in->CurrentAI.get());
            return;
        }
        if (farmer && farmer->Door && SpotDestroyed(farmer->Door.get()) && !farmer->IsDead) {
            choose(farmer);
            return;
        }
        if (farmer && (!farmer->CurrentRoom || farmer->RoleCondition == PC::Room)) {
            choose(farmer);
            MatchRoomFarther();
            return;
        }
        for (const auto& ai : gm->AIs) {
            // The bed must still stand: a rival whose door and bed are both destroyed is passed
            // over.
            if (ai && ai->Door && SpotDestroyed(ai->Door.get()) && SpotAlive(ai->Bed.get()) && !ai->IsDead) {
                choose(ai.get());
                MatchRoomFarther();
                return;
            }
        }
        if (RoleController* r = MatchFindPlayer()) {
            choose(r);
            MatchRoomFarther();
            return;
        }
        // Rule 7: a random rival or none (the target stays); picks that cannot be hunted draw again.
        const int i = engine::Random::Range(0, int(gm->AIs.size()) + 1);
        if (i < int(gm->AIs.size()) && gm->AIs[size_t(i)]) Target = gm->AIs[size_t(i)]->transform();
        TargetController = Target ? Target->gameObject()->GetComponent<RoleController>() : nullptr;
        RoleController* t = TargetController.get();
        const bool unfit = t && t != farmer &&
                           (!t->gameObject()->activeInHierarchy() ||
                            (t->CurrentRoom && t->Bed && SpotDestroyed(t->Bed.get())));
        if (!unfit) {
            MatchRoomFarther();
            return;
        }
    }
    engine::LogWarn("hunter", "no huntable target after the bounded picks; keeping the last one");
}

// Moves the choice along the FartherRoom links for as long as the next room has a standing door
// and bed. If Target is a building, the chain starts from that building's room, otherwise from the
// hunted farmer's room.
void HunterController::MatchRoomFarther() {
    RoleController* hunted = TargetController.get();
    if (!Target || !hunted) return;
    Room* start = nullptr;
    if (Target.get() != hunted->transform()) {
        auto* g = Target->gameObject()->GetComponent<BuildingGround>();
        if (!g) return;
        start = g->room.get();
    } else {
        start = hunted->CurrentRoom.get();
    }
    if (!start) return;
    Room* farther = start->FartherRoom.get();
    if (!farther || !farther->DoorGround || !SpotAlive(farther->DoorGround.get())) return;
    // The next link is looked at from a task, so the chain goes one room per frame.
    [](engine::Ref<HunterController> self, engine::Ref<Room> room,
       int generation) -> engine::Task<void> {
        // The lambda captures nothing and takes its values as parameters, because parameters are
        // kept in the coroutine's frame while captures would be gone once the temporary lambda is
        // destroyed.
        if (!self || !room || self->fartherGeneration_ != generation) co_return;
        const bool empty = !room->CurrentAI && !room->CurrentPlayer;
        if (empty && room->BedGround && SpotAlive(room->BedGround.get())) {
            // Only Target moves to the empty room's door; TargetController keeps the earlier
            // farmer. This difference lets the next link start from the door's room and makes
            // MatchRoomTarget treat the target as a door.
            self->Target = room->DoorGround->transform();
        } else if (!empty && room->BedGround && SpotAlive(room->BedGround.get())) {
            RoleController* r = room->CurrentAI ? static_cast<RoleController*>(room->CurrentAI.get())
                                                : static_cast<RoleController*>(room->CurrentPlayer.get());
            self->TargetController = r;
            self->Target = r->transform();
        } else {
            co_return;
        }
        co_await engine::NextFrame();
        // Checked again after the wait, since the hunter may be gone or may have chosen anew
        // during that frame.
        if (!self || self->fartherGeneration_ != generation) co_return;
        self->MatchRoomFarther();
    }(engine::Ref<HunterController>(this), engine::Ref<Room>(farther), fartherGeneration_)
                              .Named("HunterController.MatchRoomFarther")
                              .Forget();
}

void HunterController::MatchRoomTarget() {
    isCanRun = true;
    isTargetDoor = false;
    RoleController* hunted = TargetController.get();
    // It only picks the target: both callers plan the path right after (one "HunterPath" a re-plan).
    auto plan = [this] { needFind = false; };
    if (!hunted || !Target) {
        plan();
        return;
    }
    // A building was picked earlier, so it is kept as it is and approached as a door.
    if (Target.get() != hunted->transform()) {
        isOutHunt = false;
        isTargetDoor = true;
        plan();
        return;
    }
    Room* room = hunted->CurrentRoom.get();
    if (!room) {
        plan();
        return;
    }
    engine::GameObject* blocker = room->DoorAbility ? room->DoorAbility->Collider2D() : nullptr;
    // Remembers the door's collider and whether it is active now. NeedsRePath compares against
    // this and re-plans when the door opens or shuts.
    targetDoorCollider2D = blocker;
    lastTargetDoorCollider2DActive = blocker && blocker->activeSelf();
    const bool doorShut = blocker && blocker->activeSelf();
    if (hunted->RoleCondition == PC::Room && !HasInRoom && doorShut && room->DoorGround) {
        isTargetDoor = true;
        Target = room->DoorGround->transform();
    }
    // The farmer is not in bed and the hunter is outside, so isOutHunt stays set and the timed
    // re-plan keeps following the farmer. Target is by now either the farmer or, behind a shut
    // door, the door.
    if (hunted->RoleCondition != PC::Bed && !HasInRoom) {
        plan();
        return;
    }
    isOutHunt = false;
    engine::Transform* spot = nullptr;
    // An open, destroyed or absent door, or a hunter already inside, leads on to a spot in the
    // room; otherwise the door has to fall first.
    if (SpotDestroyed(room->DoorGround.get()) || !doorShut || HasInRoom || !room->DoorGround) {
        isCanRun = isCanAwait = true;
        spot = ClosestRoomSpot(room);
    } else {
        isTargetDoor = true;
        spot = room->DoorGround->transform();
    }
    if (spot) Target = spot;
    plan();
}

engine::Transform* HunterController::ClosestRoomSpot(Room* room) const {
    // The bed, then an occupant standing in the room, then any built floor spot nearer the door than the
    // spot chosen so far (whose distance is then measured from the hunter).
    engine::Transform* spot = nullptr;
    const engine::Vec3 me = transform()->position();
    const engine::Vec3 door = room->DoorGround ? room->DoorGround->transform()->position() : me;
    float d = 0;
    if (room->BedGround) {
        spot = room->BedGround->transform();
        d = Distance(door, spot->position());
    }
    if (room->CurrentAI && room->CurrentAI->RoleCondition == PC::Room) {
        spot = room->CurrentAI->transform();
        d = Distance(me, spot->position());
    }
    if (room->CurrentPlayer && room->CurrentPlayer->RoleCondition == PC::Room) {
        spot = room->CurrentPlayer->transform();
        d = Distance(me, spot->position());
    }
    for (const auto& g : room->FloorGrounds) {
        if (!g || g->ID == 0) continue;
        // After a spot is taken, d changes from a distance to the door into one to the hunter.
        // With the bed 3 from the door, a spot at 2 is taken; if the hunter stands 1 from it, a
        // later spot at 1.5 from the door is refused. With no bed or occupant, d stays 0 and no
        // floor spot can win, so the result is null.
        if (Distance(door, g->transform()->position()) < d) {
            spot = g->transform();
            d = Distance(me, spot->position());
        }
    }
    return spot;
}

// Gives an offset of up to half a cell each way. With a cell of 1, draws of 0.8 and 0.1 give (0.3,
// -0.4).
engine::Vec3 HunterController::RandomPathInCell() const {
    const float c = GameManager::Instance()->CellSize;
    const float a = engine::Random::Range(0.f, c), b = engine::Random::Range(0.f, c);
    return {a - c / 2, b - c / 2, 0};
}

void HunterController::NextPath() {
    path.clear();
    // Walk begins at index 1, so path[0] is not walked to. With no Target, or with no tile path
    // and only the goal in the list, Walk finds the path already finished on its next run.
    step = 1;
    stepOver = false;
    stuckTime_ = 0;
    bestLeft_ = 1e9f;
    if (!Target) return;
    const engine::Vec3 start = transform()->position();
    engine::Vec3 goal = Target->position();
    if (GameManager::Instance()->Mode() == 1) goal = goal + RandomPathInCell();
    if (tilemap) {
        Toolbox::TilemapAdapter map(*tilemap);
        if (auto found = Toolbox::AStar::FindPathClosest(map, start, goal, 1000, false))
            path = std::move(*found);
    }
    // isTargetDoor can still be set from an earlier hunt when the hunter runs off to heal, hence
    // the isForHeal test.
    if (isTargetDoor && !path.empty() && !isForHeal) path.back() = path.back() + RandomPathInCell();
    path.push_back(goal);
    MatchEvents::Add(engine::Str("HunterPath ", name(), " to ", Target->gameObject()->name(), " points ",
                                 int(path.size())));
}
