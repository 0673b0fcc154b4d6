// The hunter the player steers in zombie mode: the joystick walks and turns it, it picks its target by
// itself among the AI farmers within one cell (a farmer in the open, the door of a settled farmer, then
// the room's bed or built spots once the door is down), earns in-match gold every second and for every
// hit, levels up and unlocks skills through the hunter shop, and its death loses the match.
#pragma once

#include "match/characters/HunterController.h"

#include <array>

namespace engine {
class Joystick;
}
class AbilityDoor;

class HunterPlayerController : public HunterController {
public:
    /// Seconds the death clip plays before the hunter goes.
    static constexpr float kDeadTime = 2.133f;
    /// How long the bed-hit mark stays after the hunter has lost its target.
    static constexpr float kBedCellHold = 0.6f;

    // Scene settings.
    engine::Ref<engine::Joystick> MoveStick;
    bool isJoyCtrlAnmi = true; // the joystick drives the run and idle clips
    engine::Ref<engine::Transform> Arrow;

    int GuideStep = 0;
    bool IsNearBed = false;
    engine::Ref<AbilityDoor> DoorAbility;
    bool isShowHand = false;
    /// One entry per skill slot of the display: 1 once unlocked in this match (the hunter shop).
    std::array<int, 4> SkillLockList{};
    /// Seconds played, each step counting at most GameManager::kMaxFrameTime.
    float PlayeTime = 0;
    /// The closest the hunter has come to the bed of the room it attacks.
    float TargetRoomDistance = 0;
    float delayTime = 1, timeCount = 0;
    bool attackBedCell = false;
    float tempAttackTime = 0;
    /// The farmer being hunted (the target may be its door, bed or a built spot).
    engine::Ref<RoleController> HuntedRole;

    static const engine::FieldTable<HunterPlayerController>& Fields();

    /// Called on every player-state change.
    virtual void ChangeCondition(GameManager::PlayerConditions condition);
    /// In-match gold and a floating "+amount" at the hunter.
    void AddHunterGold(int gold);
    /// Adds skill `id` for slot `slot` when the skill needs no unlock, the skin owns the slot or a skin
    /// trial runs; a skill without a component type is logged.
    void AddSkill(int id, int slot);

    virtual bool MatchTargetDistance();
    virtual void MatchTarget();
    virtual bool MatchTargetRoom();

    void Init() override;
    /// The PlayerHunter row of Level; health keeps its ratio.
    void InitData() override;
    void RePath() override {}
    void DoDead() override;
    void SetSkin(int id) override;
    void SetAnimation(const std::string& animation, bool isLoop, float timeScale) override;
    void DoSkill(int i) override;
    void AttackEvent() override;
    void CompleteEvent(engine::TrackEntry& track) override;
    void EndEvent(engine::TrackEntry& track) override;
    void FixedProcessAbility() override;
    void ProcessAbility() override {}
    void Awake() override;
    void OnDestroy() override;

private:
    /// The hunter of the loaded zombie map, for the data layer's probe.
    static inline HunterPlayerController* current_ = nullptr;
    engine::Task<void> SetSkinTask(int id);
    void LeaveRoom(bool escaped);
    void RecordRoom(RoleController* farmer);
};
