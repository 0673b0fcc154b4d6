// A small zombie of a multi-level stage's swarm: a light hunter that shows up over two seconds, plans one
// path to its target on the static wall map and walks it slowly. It copes with the crowd by itself: it
// marks the cell it stands in on the shared dynamic wall map, waits when another small zombie stands
// right in front of it, re-plans around the others on the dynamic map (one such re-plan for the whole
// swarm per rationed interval of the spawner) and pushes through after waiting too long. It hits what
// blocks its way to the farmer, burns under ice and flame, and goes back to the spawner's pool at death.
#pragma once

#include "match/characters/HunterController.h"
#include "match/characters/SmallZombieInfo.h"
#include "framework/pathfinding/ITilemap.h"

#include <optional>

namespace engine {
class Collider2D;
class Grid;
class LineRenderer;
} // namespace engine
class SmallHunterManager;

class SmallHunter : public HunterController {
public:
    /// The physics layer of small zombies (mask 0x4000): crowd checks and towers look for them there.
    static constexpr int kLayer = 14;
    static constexpr int kLayerMask = 1 << kLayer;
    static constexpr float kStepShare = 0.6f;     // of a hunter's walk per step
    static constexpr float kAttackReach = 0.65f;  // cells
    static constexpr float kFreeMarkReach = 1.5f; // cells: this near its target it holds no cell
    static constexpr float kCrowdRadius = 0.5f;   // cells
    static constexpr float kCrowdBody = 0.25f;    // another body this near, in front, blocks
    static constexpr float kFrontCone = 0.7f;     // dot product of "in front"
    static constexpr int kCrowdChecks = 15;       // blocked checks before pushing through, and forced ones
    static constexpr float kDisappearTime = 2.133f;
    static constexpr int kStaticLimit = 1000;
    static constexpr int kDynamicLimit = 800;
    static constexpr engine::Vec3Int kNoMark{-999, -999, -999};

    engine::Ref<engine::Tilemap> wallTilemapStatic;
    engine::Ref<engine::Tilemap> wallTilemapDynamic;
    engine::Ref<engine::Grid> dynamicGrid;
    engine::Ref<SmallHunterManager> smallHunterManager;
    engine::Vec3 start, end;
    engine::Vec3 nowMovedir;
    SmallZombieInfo zombieInfo;
    float canIMoveChangeTime = 0.15f, canIMoveChangeClock = 0.25f;
    int cannotMoveCheckCount = 0, canMoveCheckCount = 0;
    bool canIMove = true;
    bool canIAtttack = true;
    float dieUntilDisappear = 0;
    float showUnitlMoveAble = 0;
    bool isShowParticle = false;
    static inline float showUnitlMoveAbleTime = 2;
    engine::Ref<engine::FeedbackGroup> OnHitFeedback;
    engine::Ref<engine::GameObject> OnHitFeedbackParticle;
    engine::Ref<engine::FeedbackGroup> OnShowFeedback;
    engine::Ref<engine::GameObject> OnShowFeedbackParticle;
    engine::Ref<engine::FeedbackGroup> OnDieAudioFeedback;
    bool dieMusicDone = false, appearMusicDone = false;
    bool FindingPath = false;
    Toolbox::TileId whiteTile = 1; // the mark written into the dynamic wall map for a held cell
    engine::Vec3Int lastwhiteTilePos = kNoMark;
    std::optional<engine::Vec3> v3;
    engine::Vec3Int vector3Int;
    bool canDynamic = false;
    /// The first plan failed; cleared by InitSmallHunter, and the plan is tried again every
    /// kRetryPlanTime while set (a zombie placed while its way was shut would otherwise stand for good).
    bool errorStop = false;
    bool forceMoveable = false;
    static constexpr float kRetryPlanTime = 1;

    static const engine::FieldTable<SmallHunter>& Fields();

    /// Set-up when the spawner places it: health from the wave row, the farmer as the hunted role, the
    /// first plan, the appear phase from the start.
    void InitSmallHunter();
    /// A new target and a plan to it on the static wall map (no cut-off).
    void FindTargetAndPathStatic();
    /// A plan to the current target on the dynamic wall map, cut off after its limit; a failed plan keeps
    /// the old path.
    void FindTargetAndPathDynamic();
    void ReFindTarget();
    bool MatchFatherRoom();
    void MatchRoomTarget() override;
    void DoPath();
    void SetDynamicBlock();
    void CanIMove();
    bool MachAttack() override;
    bool AttackTarget();
    void AttackEvent() override;
    /// A tower bullet arrived: the hit effect, and no collider once dead.
    void OnBulletHit();
    /// Back to the pool: hidden, ice and flame stopped, released.
    void DoDead() override;
    void Hide();
    void ParticleUpdate();
    /// Past the appear phase (the stun item only stuns these).
    bool HasAppeared() const { return showUnitlMoveAble >= showUnitlMoveAbleTime; }

    /// A swing plays out until its clip ends: the hit lands on its "attack" event, and the idle of the
    /// steps that wait for the next swing must not cut it off.
    void SetAnimation(const std::string& animation, bool isLoop, float timeScale) override;
    void CompleteEvent(engine::TrackEntry& track) override;
    void EndEvent(engine::TrackEntry& track) override;

    void FixedProcessAbility() override;
    void ProcessAbility() override {}
    void Awake() override;
    void Start() override {}
    void OnEnable() override {}
    void OnDestroy() override;

private:
    void ClearMark();
    void DeathStepSmall(float dt);
    engine::Collider2D* Box();
    /// "MoveToCenter/Sprite": the picture that stays hidden while the zombie rises.
    engine::GameObject* Body();
    engine::Ref<engine::Collider2D> box_;
    engine::Ref<engine::GameObject> body_;
    int rebornHandler_ = -1;
    bool swing_ = false;
    float retryClock_ = 0;
    float sincePlan_ = 0; // since the last static plan
};
