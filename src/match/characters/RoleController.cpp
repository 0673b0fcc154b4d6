// The role base: wake, stats over the buffs, the stun and buff timers, death.
#include "match/characters/RoleController.h"
#include "engine/core/MathJson.h"
#include "framework/NameLabel.h"
#include "match/BuildingGround.h"

#include "match/characters/Health.h"
#include "engine/core/Messenger.h"
#include "engine/core/Time.h"
#include "engine/motion/SkeletonAnimation.h"
#include "engine/view/TextMesh.h"
#include "engine/world/i18n/Localization.h"
#include "engine/world/physics/Rigidbody2D.h"
#include "match/Room.h"

#include <algorithm>

// Holds what characters share: stats worked out from their buffs, the stun, buff timers and death.
// Buffs and BuffDuration are keyed by the same id and change together in AddRoleBuff and
// RemoveRoleBuff. Stats are not cached; each getter walks the buffs again, so an added or removed
// buff counts from the next read. ProcessInStop counts the stun and the timed role buffs down.
KM_REGISTER_COMPONENT_BASE(RoleController, Ability);

const engine::FieldTable<RoleController>& RoleController::Fields() {
    static const auto t = engine::FieldTable<RoleController>()
                              .Add("Speed", &RoleController::Speed)
                              .Add("RigidBody", &RoleController::RigidBody)
                              .Add("skeletonAnmi", &RoleController::skeletonAnmi)
                              .Add("Mode", &RoleController::Mode)
                              .Add("GroundLayerMask", &RoleController::GroundLayerMask)
                              .Add("DizzyEffect", &RoleController::DizzyEffect)
                              .Add("SkillAbilities", &RoleController::SkillAbilities)
                              .Add("NameText", &RoleController::NameText)
                              .Add("ModelRotationValueLeft", &RoleController::ModelRotationValueLeft)
                              .Add("ModelRotationValueRight", &RoleController::ModelRotationValueRight)
                              .Add("runSpeed", &RoleController::runSpeed);
    return t;
}
KM_REGISTER_FIELDS(RoleController);

void RoleController::Awake() {
    CurrentHealth = GetComponent<Health>();
    if (NameText) NameText->gameObject()->SetActive(false);
    // Pausing freezes the skeleton through its time scale. Both listeners capture this and are
    // registered under it, so OnDestroy can remove them before they would reach a destroyed
    // object.
    engine::Messenger::AddListener("IsPause", std::function<void()>([this] {
                                       if (skeletonAnmi) skeletonAnmi->timeScale = 0;
                                   }),
                                   this);
    engine::Messenger::AddListener("!IsPause", std::function<void()>([this] {
                                       if (skeletonAnmi) skeletonAnmi->timeScale = 1;
                                   }),
                                   this);
}

void RoleController::OnDestroy() {
    engine::Messenger::RemoveListeners(this);
}

float RoleController::GetBuffPropertyScale(std::string_view name) const {
    float v = 1;
    // A zero means the buff does not touch this property and is skipped, otherwise it would wipe
    // out the product. Values 1.2, 0 and 0.5 give 0.6; with no buffs the result is 1.
    for (const auto& [id, b] : Buffs)
        if (float f = b->FloatProperty(name).value_or(0); f != 0) v *= f;
    return v;
}

float RoleController::GetBuffPropertyAdd(std::string_view name) const {
    float v = 0;
    for (const auto& [id, b] : Buffs)
        v += b->FloatProperty(name).value_or(0);
    return v;
}

int RoleController::GetBuffPropertyIntAdd(std::string_view name) const {
    int v = 0;
    for (const auto& [id, b] : Buffs)
        v += b->IntProperty(name).value_or(0);
    return v;
}

std::string RoleController::GetBuffPropertyStringAdd(std::string_view name) const {
    std::string v;
    // Only layerIgnore is a text property; another name gives an empty string. The texts are
    // joined without a separator.
    if (name != "layerIgnore") return v;
    for (const auto& [id, b] : Buffs)
        v += b->layerIgnore;
    return v;
}

float RoleController::attackSpeedTime() const {
    return _attackSpeedTime * GetBuffPropertyScale("attackSpeedTime");
}

float RoleController::HealthProp() const {
    // The shares add up first and the percentages then multiply: 0.2 and 0.3 with a percentage of
    // 0.5 give 1.5 * 0.5 = 0.75. The floor at zero stops strong negative buffs from turning the
    // factor negative.
    return std::max((1 + GetBuffPropertyAdd("healthProp")) * GetBuffPropertyScale("healthPercent"), 0.0f);
}

float RoleController::AttackProp() const {
    return std::max((1 + GetBuffPropertyAdd("attackProp")) * GetBuffPropertyScale("actackPercent"), 0.0f);
}

float RoleController::RunSpeed() const {
    return GetBuffPropertyScale("runSpeed") * runSpeed * Speed;
}

float RoleController::DoorHealthAddPro() const {
    float v = _doorHealthAddPro;
    // Only room buffs with a door part count; tower and skill-building buffs leave Door empty.
    for (const auto& [id, b] : RoomBuffs)
        if (b->Door) v += b->Door->healthProp;
    return v;
}

void RoleController::AddRoleBuff(int id, std::shared_ptr<const RoleBuff> buff, float duration) {
    // An id already present keeps its first record and only has its duration set anew, so the same
    // buff does not stack. A duration of -1 never runs out.
    if (!Buffs.count(id)) Buffs[id] = std::move(buff);
    BuffDuration[id] = duration;
}

void RoleController::RemoveRoleBuff(int id) {
    if (!Buffs.erase(id)) return;
    BuffDuration.erase(id);
}

void RoleController::AddRoomBuff(int id, std::shared_ptr<const RoomBuff> buff, float duration) {
    if (!RoomBuffs.count(id)) RoomBuffs[id] = std::move(buff);
    RoomBuffDuration[id] = duration;
}

void RoleController::RemoveRoomBuff(int id) {
    if (!RoomBuffs.erase(id)) return;
    RoomBuffDuration.erase(id);
}

// Has to go on being called while the character is stopped, because the countdown that lifts the
// stun is here. With dizzyTime 0.05 and frames of 0.02 the third call brings it below zero and
// releases the character.
void RoleController::ProcessInStop() {
    const float dt = engine::Time::deltaTime();
    if (dizzyTime > 0) {
        dizzyTime -= dt;
        SetIsStop(true);
        if (DizzyEffect) DizzyEffect->SetActive(true);
        if (dizzyTime <= 0) {
            dizzyTime = 0;
            SetIsStop(false);
            if (DizzyEffect) DizzyEffect->SetActive(false);
        }
    }
    // The ids are collected first because RemoveRoleBuff erases from BuffDuration, which must not
    // happen while this loop walks it.
    for (const auto& [id, d] : BuffDuration)
        if (d != -1) BuffWaitForRemove.push_back(id);
    for (int id : BuffWaitForRemove) {
        // A reference into the map, so the subtraction is stored; it is dead once RemoveRoleBuff
        // has erased the entry and must not be used after that.
        float& d = BuffDuration[id];
        d -= dt;
        if (d <= 0) RemoveRoleBuff(id);
    }
    BuffWaitForRemove.clear();
}

void RoleController::SetNameText(const std::string& name) {
    ShowNameLabel(NameText, name);
}

void RoleController::DoDead() {
    // PlayerController reads this flag to avoid dying twice, and its own DoDead calls this one
    // before it ends the match.
    IsDead = true;
    gameObject()->SetActive(false);
}
