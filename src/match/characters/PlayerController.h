// The player's farmer: steered by the joystick, it walks into a free room (the room sees it), lies
// down in the bed (the match controller switches the state) and from then on earns the room's income.
// On lying down it takes over the room's door and bed and gets its start gold and power; it raises the
// alarms of its door and reports its death.
#pragma once

#include "match/characters/RoleController.h"

#include <vector>

namespace engine {
class FeedbackGroup;
class Joystick;
} // namespace engine
class AbilityDoor;

class PlayerController : public RoleController {
public:
    enum class GuidModeTypeNewVersion {
        none = 0,
        farmlandClickGuide = 1,
        doorClickGuide = 2,
        buildShotAfterDoorGuide = 3,
        shotLevelUpGuide = 4,
        buildFlashGrassRoundBedGuide = 5,
        buildSunflowerRoundFlashGrassGuide = 6,
        clickFloatingBox = 7,
        Done = 8
    };

    engine::Ref<engine::Joystick> MoveStick;
    engine::Ref<engine::FeedbackGroup> DoorHealthHeartFeedback;
    engine::Ref<engine::GameObject> HandAnimation;
    engine::Ref<engine::GameObject> RepairNpcTalk;
    int GuideStep = 0; // 1 in a room, 2 in bed
    bool IsNearBed = false;
    bool hasShowReborn = false;
    engine::Ref<AbilityDoor> DoorAbility;
    bool isShowHand = false;
    engine::Ref<engine::GameObject> lastGuidHand;
    engine::Ref<BuildingGround> guideShot;
    engine::Ref<BuildingGround> guideFlashGrass;
    engine::Ref<engine::GameObject> guideArrow;
    GuidModeTypeNewVersion lastGuideMode = GuidModeTypeNewVersion::none;
    std::vector<GuidModeTypeNewVersion> guideModes;
    bool UnLockAllTalents = false;

    static const engine::FieldTable<PlayerController>& Fields();

    /// Called by the match controller on every player-state change.
    void ChangeCondition(GameManager::PlayerConditions condition);
    /// The skin's skeleton and its unlocked skills, then the guard skill.
    void SetSkin(int id) override;
    /// The same, with the trial mark taken by the caller (read before the skeleton loads).
    void SetSkin(int id, bool trialSkin);
    void OnDoorHurt() override;
    void DoDead() override;
    void OnDoorHealthDeadEvent();
    void DoGuard();
    /// Applies the saved talents (every talent when the record grants them all) and saves.
    void AddTalent();
    void ShowSkillBuildChoosePopup();
    void CheckGuideStep(GuidModeTypeNewVersion guideMode);
    /// The floor spot of the farmer's room next to `ground` (below, right, above, left), or none.
    BuildingGround* FindGuideTileRound(BuildingGround* ground);

    void Awake() override;
    void FixedProcessAbility() override;

private:
    void EnterBed();
    engine::Task<void> SetSkinFarmer(int id, bool trialSkin);
};
