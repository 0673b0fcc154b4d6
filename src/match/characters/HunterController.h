// The zombie hunter: once the hunt starts it chooses whom to hunt (the farmer or an AI rival), turns the
// choice into a spot (door, bed, occupant or built floor spot), plans a tile path there and re-plans when
// the situation changes; each physics step it walks, hits what is within one cell, breaks off after its
// tries, levels up, runs to a heal cell when hurt, and dies with or without the close-up.
#pragma once

#include "match/characters/HunterData.h"
#include "match/characters/RoleController.h"
#include "engine/core/Event.h"
#include "engine/motion/FeedbackGroup.h"
#include "engine/view/TextMesh.h"
#include "engine/world/tilemap/Tilemap.h"

#include <optional>
#include <vector>

class HunterController;
using HunterEvent = engine::Event<HunterController*>;

class HunterController : public RoleController {
public:
    /// The most picks rule 7 of the target choice makes before it keeps the target it had.
    static constexpr int kMaxRandomTargetTries = 16;
    static constexpr float kWaypointReached = 0.1f;
    static constexpr float kReadyShare = 0.7f;  // a swing may start at this share of the interval
    static constexpr float kCloseUpTime = 1.2f; // death with the close-up, at time scale 0.2
    static constexpr float kCloseUpTimeScale = 0.2f;
    static constexpr float kDeathTime = 2;

    // Scene settings.
    engine::Ref<engine::TextMesh> LevelText;
    engine::Ref<engine::Tilemap> tilemap;        // the wall map; "Grid/Wall" when unset
    engine::Ref<engine::GameObject> HunterCells; // children: start and heal cells
    engine::Ref<engine::FeedbackGroup> AttackFeedback;
    engine::Ref<engine::FeedbackGroup> LevelUpFeedback;
    engine::Ref<engine::FeedbackGroup> IceFeedback;
    engine::Ref<engine::FeedbackGroup> flameFeedback;

    float iceNowTime = 0, iceAllTime = 5;
    float flameNowTime = 0, flameAllTime = 5;
    float NowDemageTime = 0, DemageTime = 0.6f;
    engine::Ref<engine::Transform> Target;
    engine::Ref<Health> targetHealth; // health of what is being hit
    ::HunterData HunterData;
    int Level = 1;
    engine::Ref<::Room> TargetRoom; // the room whose attacker list holds this hunter
    engine::Ref<::Room> HasInRoom;  // the room the hunter stands in (set by the room)
    std::vector<engine::Vec3> path;
    int step = 0;
    bool needFind = true, stepOver = false, isForHeal = false, isHeal = false;
    int hitCount = 0, tryHitCount = 0;
    float outHuntTime = 0.2f, outHuntTimeCount = 0;
    bool isOutHunt = false;
    float autoAtkAddTime = 2;
    int tryHitMax = 5, tryHit = 0;
    bool isTargetDoor = false;
    engine::Ref<engine::GameObject> targetDoorCollider2D;
    bool lastTargetDoorCollider2DActive = false;
    float mapHeight = 0, tempTime = 0;
    int hard = 0;
    engine::Ref<engine::TextMesh> attackProgress;
    std::vector<engine::Ref<::Room>> rooms;
    bool isFirstFind = true;
    float attackmlti = 1;
    bool IsNotRun = false, IsCanLevelUp = true, IsCanUseSkill = true, IsCanShowCloseUp = true;
    HunterEvent GetHunterTargetEvent, HunterDeadEvent, HunterInitEvent;

    static const engine::FieldTable<HunterController>& Fields();

    engine::Ref<RoleController> TargetController;
    bool IsStartAttack() const { return isStartAttack_; }
    /// Storing a change only; the same value again counts a try on the current target (break-off, skill).
    void SetIsStartAttack(bool v);

    virtual void Init();
    /// (Re)builds the stats for the mode and Level; health keeps its ratio.
    virtual void InitData();
    /// Clears the hunt before a wave reuses this object, then re-plans.
    virtual void Reset();
    virtual void RePath();
    virtual void MultiPlayerRePath();
    virtual void RandomTarget();
    virtual void MatchRoomTarget();
    virtual void NextPath();
    virtual bool MachAttack();
    bool AttackTarget();
    void MatchLevelUp(bool immediateUp);
    void ParticleUpdate();
    /// The ice and flame clocks and, every DemageTime, the burn of those shares of maximum health per second.
    void BurnStep(float icePerSecond, float flamePerSecond);
    void SetIceEffect(std::shared_ptr<const RoleBuff> buff);
    void SetFlameEffect();
    /// Back to the first hunter cell, out of any room, idle, re-planned (the match's revival).
    void Reborn();
    void CanRunAndAwait();
    static float CalculateAttackSpeed(float attackSpeedTime) { return 1 / attackSpeedTime; }

    void DoDead() override;
    void SetSkin(int id) override;
    /// Replaces the holder's skills: outside zombie mode the skin's skills_monster, in zombie mode the
    /// skin's skills of the slots the player owns; none while the hunter may not use skills.
    void AttachSkinSkills(const Skin& row) override;
    void SetAnimation(const std::string& animation, bool isLoop, float timeScale) override;
    void AttackEvent() override;
    void CompleteEvent(engine::TrackEntry& track) override;
    void EndEvent(engine::TrackEntry& track) override;
    void FixedProcessAbility() override;
    void ProcessAbility() override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;

    /// The role the random pick of the target choice gives (farmer by the garlic/mushroom odds, else a
    /// rival with a live door); none only without farmer and rivals.
    RoleController* MatchFindPlayer();
    /// A point within one cell around the origin.
    engine::Vec3 RandomPathInCell() const;

protected:
    /// Moves Target along the rooms behind the hunted one; each further link waits a frame.
    void MatchRoomFarther();
    /// The spot to hit inside `room` once its door is open or down (bed, occupant, built floor spots).
    engine::Transform* ClosestRoomSpot(Room* room) const;
    bool NeedsRePath() const;
    void DeathStep(float dt);
    void RunAwayCheck();
    void Walk(float dt);
    void LeaveTargetRoom();

private:
    bool isStartAttack_ = false;
    bool swinging_ = false;                   // a swing's clip is playing
    static constexpr float kStuckTime = 0.6f; // no progress to the waypoint for this long re-plans
    static constexpr float kProgress = 0.01f;
    float stuckTime_ = 0, bestLeft_ = 1e9f;
    /// Healing that has not raised the health for this long (pushed off the heal cell) ends; the hunter
    /// plans afresh, and runs back to a cell if it is still hurt.
    static constexpr float kHealWait = 2.5f;
    float healWait_ = 0, healSeen_ = 0;
    int fartherGeneration_ = 0;
};
