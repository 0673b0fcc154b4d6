// What every character of a match shares (the farmer, the AI rivals, the hunters): the skin with its
// skeleton and skill components, role and room buffs with the stats derived from them (recomputed on
// every read), the stun, movement fields, the room it occupies and its own health.
#pragma once

#include "match/characters/RoleBuff.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "match/Ability.h"
#include "match/GameManager.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Rigidbody2D;
class SkeletonAnimation;
class TextMesh;
class TrackEntry;
} // namespace engine
class BuildingGround;
class Health;
class SkillAbility;
class Skin;
class Room;

class RoleController : public Ability {
public:
    float Speed = 100;
    engine::Ref<engine::Rigidbody2D> RigidBody;
    engine::Ref<engine::SkeletonAnimation> skeletonAnmi;
    std::string currentAnmi;
    bool isCanRun = true;
    bool isCanAwait = true;
    bool isRunAttackIng = false;
    bool isCanAttack = true;
    engine::Ref<engine::GameObject> Mode; // the visible model, turned left or right
    int GroundLayerMask = 0;
    engine::Ref<engine::GameObject> DizzyEffect;
    engine::Ref<engine::GameObject> SkillAbilities; // holder of "Skill"+id and "Talent"+id components
    engine::Ref<engine::TextMesh> NameText;
    engine::Ref<::Room> CurrentRoom;
    engine::Vec3 CurrentMovement;
    engine::Vec3 CurrentSpeed;
    engine::Ref<BuildingGround> Bed;
    engine::Ref<BuildingGround> Door;
    GameManager::PlayerConditions RoleCondition = GameManager::PlayerConditions::Out;
    std::map<int, std::shared_ptr<const RoleBuff>> Buffs;
    std::map<int, float> BuffDuration; // -1 permanent
    std::map<int, std::shared_ptr<const RoomBuff>> RoomBuffs;
    std::map<int, float> RoomBuffDuration;
    bool IsDead = false;
    engine::Vec3 ModelRotationValueLeft{0, 0, 0};
    engine::Vec3 ModelRotationValueRight{0, -180, 0};
    engine::Ref<Health> CurrentHealth;
    float DoorRepairTimeAdd = 0;
    float _doorHealthAddPro = 1;
    float _attackSpeedTime = 1;
    bool isShoundAttackTimeCount = true;
    float attackTimeCount = 1;
    float dizzyTime = 0;
    std::vector<int> BuffWaitForRemove;
    float runSpeed = 1;

    static const engine::FieldTable<RoleController>& Fields();

    int SkinId() const { return skinId_; }

    // ---- Stats (nothing cached: every read walks the buffs) ----
    float attackSpeedTime() const;
    void SetattackSpeedTime(float v) { _attackSpeedTime = v; }
    int StartGold() const { return GetBuffPropertyIntAdd("startGold"); }
    int StartPower() const { return GetBuffPropertyIntAdd("startPower"); }
    int AddGold() const { return GetBuffPropertyIntAdd("addGold"); }
    float MultipleGold() const { return GetBuffPropertyAdd("multipleGold"); }
    int AddPower() const { return GetBuffPropertyIntAdd("addPower"); }
    float HealthProp() const;
    float Discount() const { return GetBuffPropertyScale("discount"); }
    float AttackProp() const;
    float RunSpeed() const;
    std::string LayerIgnore() const { return GetBuffPropertyStringAdd("layerIgnore"); }
    float DoorHealthAddPro() const;
    void SetDoorHealthAddPro(float v) { _doorHealthAddPro = v; }

    /// Product of the non-zero values (1 without buffs).
    virtual float GetBuffPropertyScale(std::string_view propertyName) const;
    virtual float GetBuffPropertyAdd(std::string_view propertyName) const;
    virtual int GetBuffPropertyIntAdd(std::string_view propertyName) const;
    virtual std::string GetBuffPropertyStringAdd(std::string_view propertyName) const;

    // ---- Buffs and stun ----
    /// A present id keeps its buff and only takes the new duration (-1 makes it permanent).
    void AddRoleBuff(int id, std::shared_ptr<const RoleBuff> buff, float duration);
    void RemoveRoleBuff(int id);
    void AddRoomBuff(int id, std::shared_ptr<const RoomBuff> buff, float duration);
    void RemoveRoomBuff(int id);
    /// Stuns add up.
    void DoDizzy(float time) { dizzyTime += time; }

    // ---- Skin and animation ----
    virtual void SetNameText(const std::string& name);
    /// Started without waiting: the skeleton of the skin's row, then its "Skill"+id components.
    virtual void SetSkin(int id);
    engine::Task<void> SetSkeletonAnmi(std::string path, std::string initName);
    /// The animation rules ("attack" over "run" becomes "run_attack", and so on).
    virtual void SetAnimation(const std::string& animation, bool isLoop, float timeScale);
    void SetTimeScale(float timeScale);
    /// "role", "run", "attack", "walk", "dead", "await", "run_attack" with their looping; others nothing.
    void SetCharacterState(const std::string& state);
    virtual void DoSkill(int i);

    virtual void OnDoorHurt() {}
    /// IsDead, and the character's object deactivates.
    virtual void DoDead();
    virtual void CompleteEvent(engine::TrackEntry&) {}
    virtual void EndEvent(engine::TrackEntry&) {}
    virtual void AttackEvent() {}

    void Awake() override;
    void OnDestroy() override;
    /// The stun count-down and the timed buffs (raw frame time).
    void ProcessInStop() override;

protected:
    /// Adds the component "Skill" + id to the skill holder with its id and owner; a skill without a
    /// component type is logged once and skipped.
    SkillAbility* AddSkill(const std::string& id);
    /// Registers the event, end and completion handlers on the skeleton's state again.
    void RegisterAnimationHandlers();
    engine::Task<void> SetSkinTask(int id);
    /// Adds the skin's skill components once its skeleton is set (the rivals: the skin's skills).
    virtual void AttachSkinSkills(const Skin& row);
    void SetSkinId(int id) { skinId_ = id; }

private:
    int skinId_ = 0;
};
