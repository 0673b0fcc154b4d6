// The base of everything that acts from a build spot: doors, towers, floor sensors, heal cells, skill
// buildings and placeable items. It binds the behaviour to its room and spot, takes the room's
// occupant as its owner, folds the owner's talent buffs for this building into the building's values,
// counts built skill buildings per room, turns trigger contacts into two hooks, and has its own stun.
#pragma once

#include "match/characters/RoleBuff.h"
#include "data/BuildingData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "match/Ability.h"

#include <memory>
#include <optional>

class BuildingGround;
class RoleController;
class Room;

class BuildingAbility : public Ability {
public:
    int ID = 0;
    engine::Ref<Room> CurrentRoom;
    engine::Ref<BuildingGround> Ground;
    std::shared_ptr<const RoleBuff> Buff; // skill buildings: made from the SkillBuild row
    std::optional<SkillBuildBuff> BuildBuff;
    std::optional<::BuildingData> BuildData;
    engine::Ref<RoleController> Role; // fixed at Init: the room's farmer, else its rival
    float dizzyTime = 0;

    /// Binds to the room and spot, takes the spot's record and the owner's room buffs aimed at it.
    virtual void Init(Room* room, BuildingGround* ground);
    /// Counts this building in the room's SkillBuilds under the spot's id (once: a second call moves
    /// the count rather than adding one).
    virtual void InitSkillBuff();
    /// Uncounts what InitSkillBuff counted, if anything; the entry goes at 0.
    virtual void RemoveSkillBuff();
    virtual void OnColliding(engine::GameObject* collider) { (void)collider; }
    virtual void OffColliding(engine::GameObject* collider) { (void)collider; }
    void DoDizzy(float time) { dizzyTime += time; }
    /// Whether the room has an occupant and it is alive: only then do its defences act.
    bool RoomHoldsLivingOccupant() const;
    /// Degrees between up and the direction from `from` to `to`, negative when `to` lies to the right:
    /// the turn of a spot's picture aimed at `to`.
    static float AimAngle(engine::Vec3 from, engine::Vec3 to);

    /// The stun count-down; the frame it reaches 0 already runs ProcessAbility.
    void ProcessInStop() override;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

private:
    engine::Ref<Room> countedRoom_; // where InitSkillBuff counted this building, until uncounted
    int countedId_ = 0;
};
