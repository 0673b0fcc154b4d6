// The build-spot ability base.
#include "match/abilities/BuildingAbility.h"
#include "match/characters/Health.h"
#include "match/characters/RoleController.h"
#include "engine/motion/SkeletonAnimation.h"
#include "engine/view/TextMesh.h"
#include "engine/world/physics/Rigidbody2D.h"

#include "match/characters/AIController.h"
#include "match/characters/PlayerController.h"
#include "engine/core/Time.h"
#include "engine/world/physics/Collider2D.h"
#include "match/BuildingGround.h"
#include "match/GameManager.h"
#include "match/Room.h"

#include <algorithm>
#include <cmath>

// Ties a building's behaviour to its room and build spot and keeps a per-room tally of skill
// buildings. Init resolves the occupant and the spot's record once, so a later change of either
// needs another Init. InitSkillBuff and RemoveSkillBuff share countedRoom_ and countedId_, which
// remember the exact SkillBuilds entry this instance raised. Trigger enter and stay both end in
// OnColliding and exit in OffColliding, while the stun timer runs in ProcessInStop.
KM_REGISTER_COMPONENT_BASE(BuildingAbility, Ability);

void BuildingAbility::Init(Room* room, BuildingGround* ground) {
    CurrentRoom = room;
    Ground = ground;
    if (ground && ground->BuildingData) {
        BuildData = ground->BuildingData;
        ID = BuildData->id();
        if (BuildData->skillBuild()) Buff = std::make_shared<RoleBuff>(*BuildData->skillBuild());
    }
    Role = nullptr;
    if (room) {
        if (room->CurrentPlayer)
            Role = room->CurrentPlayer.get();
        else if (room->CurrentAI)
            Role = room->CurrentAI.get();
    }
    if (!Role || !BuildData) return;
    // If several room buffs target this ID, each is added to BuildData, but BuildBuff keeps just
    // the last one visited.
    for (const auto& [id, buff] : Role->RoomBuffs)
        if (buff->SkillBuild && buff->SkillBuild->targetId == ID) {
            BuildBuff = *buff->SkillBuild;
            BuildData->AddSkillBuildBuff(*BuildBuff);
        }
}

bool BuildingAbility::RoomHoldsLivingOccupant() const {
    const Room* room = CurrentRoom.get();
    if (!room || (!room->CurrentPlayer && !room->CurrentAI)) return false;
    // When both occupants are set, one dead occupant is enough for false; the two kinds record
    // death differently, hence two tests.
    if (room->CurrentAI && room->CurrentAI->IsDead) return false;
    return !(room->CurrentPlayer &&
             room->CurrentPlayer->RoleCondition == GameManager::PlayerConditions::Dead);
}

float BuildingAbility::AimAngle(engine::Vec3 from, engine::Vec3 to) {
    const engine::Vec3 d = to - from;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // The clamp keeps rounding from pushing acos outside its domain. From (0,0) to (1,1) the ratio
    // is 0.707, so 45 degrees, returned as -45 because the target is to the right.
    float a = len < 1e-7f ? 0 : std::acos(std::clamp(d.y / len, -1.f, 1.f)) * 57.29578f;
    return to.x > from.x ? -a : a;
}

void BuildingAbility::InitSkillBuff() {
    if (!CurrentRoom || !Ground) return;
    RemoveSkillBuff(); // counted once, under the id it stands for now
    countedRoom_ = CurrentRoom;
    countedId_ = Ground->ID;
    ++CurrentRoom->SkillBuilds[countedId_];
}

void BuildingAbility::RemoveSkillBuff() {
    // Only what this building counted is uncounted: a spot's reset passes over every child it ever
    // held, most of them never counted or counted under an earlier build.
    Room* room = countedRoom_.get();
    const int id = countedId_;
    // Cleared before the early returns, so a second call finds no room and lowers nothing.
    countedRoom_ = nullptr;
    countedId_ = 0;
    if (!room) return;
    auto it = room->SkillBuilds.find(id);
    if (it == room->SkillBuilds.end()) return;
    // With two buildings counted the entry goes from 2 to 1 and stays; the next removal erases it,
    // so a key left by this pair has a positive count.
    if (--it->second <= 0) room->SkillBuilds.erase(it);
}

void BuildingAbility::ProcessInStop() {
    if (dizzyTime <= 0) return;
    // With 0.05 s of stun and 0.02 s frames, the third frame ends at -0.01; the overshoot is
    // dropped and the stop is lifted in that same call.
    dizzyTime -= engine::Time::deltaTime();
    SetIsStop(true);
    if (dizzyTime <= 0) {
        dizzyTime = 0;
        SetIsStop(false);
    }
}

void BuildingAbility::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other) OnColliding(other->gameObject());
}

// Shares the enter hook, so an OnColliding override has to cope with repeated calls during one
// contact.
void BuildingAbility::OnTriggerStay2D(engine::Collider2D* other) {
    if (other) OnColliding(other->gameObject());
}

void BuildingAbility::OnTriggerExit2D(engine::Collider2D* other) {
    if (other) OffColliding(other->gameObject());
}
