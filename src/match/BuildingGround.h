// A build spot of a room: one bed, door, tower, skill building, base building or placeable item at a
// time. It shows the building's picture, owns its health, attaches its behaviour, pays its income once
// a second to whoever lies in the room's bed, shows the build and upgrade markers, opens the build
// list on a tap, and handles destruction and revival. An Ability: it halts while the match is paused.
#pragma once

#include "data/BuildingData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "match/Ability.h"

#include <optional>
#include <string>

namespace engine {
class FeedbackGroup;
class SkeletonAnimation;
class SpriteRenderer;
class TextMesh;
} // namespace engine
class CameraMove;
class Health;
class PlayerController;
class RoleController;
class Room;

class BuildingGround : public Ability {
public:
    // Scene settings.
    int ID = 0; // the building on the spot; 0 = empty
    engine::Ref<engine::GameObject> BuildingAbility;
    engine::Ref<engine::GameObject> CanBuild;
    engine::Ref<engine::GameObject> CanUpgrade;
    engine::Ref<engine::GameObject> ClickEvent;
    engine::Ref<engine::GameObject> GuideHand;
    engine::Ref<engine::SpriteRenderer> Image;
    engine::Ref<::Health> Health;
    engine::Ref<engine::TextMesh> NameText;
    engine::Ref<engine::GameObject> Room;
    engine::Ref<engine::GameObject> DizzyEffect;
    engine::Ref<engine::FeedbackGroup> ClickBtnFeedback;
    engine::Ref<engine::FeedbackGroup> BuildFeedback;
    engine::Ref<engine::FeedbackGroup> BuildUpFeedback;
    engine::Ref<engine::FeedbackGroup> BuildDieFeedback;
    engine::Ref<engine::FeedbackGroup> TowerAttackFeedback;

    float delayTime = 1; // income period
    float timeCount = 0;
    std::optional<::BuildingData> BuildingData;
    std::optional<::BuildingData> BuildingDataNext;
    bool isActiveEffect = false;
    engine::Ref<::Room> room;
    float dizzyTime = 0;
    engine::Ref<engine::SkeletonAnimation> bedSkAnmi;
    engine::Ref<::CameraMove> cameraMove;
    bool isGuiding = false;

    static const engine::FieldTable<BuildingGround>& Fields();

    /// The building the spot held when it was last destroyed; revival restores it.
    const std::optional<::BuildingData>& RebronData() const { return rebronData_; }

    void OnClick();
    /// Builds the spot from BuildingData; asynchronous, the caller does not wait. Only the latest of
    /// overlapping builds completes: an earlier one stops at its next load.
    void InitData();
    void Upgrade();
    /// Empties the spot.
    void Reset();
    /// Turns the building's behaviours off and hides its picture; 0.1 s later, while the farmer lies in
    /// this room, the spot turns to a build offer (TurnToBuild: the marker only if it is still empty).
    void ResetBuilding();
    /// The building is destroyed (asynchronous: the floor and tomb pictures load).
    void DoDead();
    void Reborn();
    /// Pays one yield to whoever lies in the room's bed, with the floating text.
    void AddGoldOrPower(int gold, int power);
    void DoDizzy(float time);
    virtual void SetNameText(const std::string& name);
    /// Shows the tap area, and the build marker only while the spot is empty (ID 0).
    void TurnToBuild();
    void TurnToUpgrade();
    void HideUpgrade();
    void HideBuild();
    void TurnToCanClick();
    void OnUpgradeLog() {}
    /// The sleeper on a bed spot takes the skeleton of the farmer or rival lying there and plays "working".
    void ShowSleeper(const RoleController& farmer);

    void Awake() override;
    void OnDestroy() override;
    /// Income tick and upgrade marker.
    void ProcessAbility() override;
    /// Stun count-down.
    void ProcessInStop() override;

private:
    engine::Task<void> InitDataTask(int generation);
    engine::Task<void> DoDeadTask();
    engine::Task<void> SetPicture(std::string key, int generation);
    engine::Routine DelayedLoad();
    void AttachAbility(int generation);
    void IncomeTick();
    void UpdateUpgradeMarker();
    bool FarmerLiesHere() const;
    /// Binds the abilities placed under the holder in the scene (door, sensors, heal cells).
    void InitSceneAbilities();
    /// Shows or hides every child of the holder that carries no floor sensor.
    void ShowAbilityChildren(bool on);

    std::optional<::BuildingData> rebronData_;
    int generation_ = 0;
};
