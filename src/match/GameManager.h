// The match controller of one map scene: the player and match states, the placing of the AI rivals,
// the match clock that lets the hunters out, and the match's timers (double income, the warriors
// offers, timed interstitials, the tower fire-rate boost). A scene singleton: every match object
// reaches it through GameManager::Instance(). Clocks count the frame time capped at 0.5 s, except the
// interstitial and tower-boost countdowns, which count the raw frame time.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "framework/VSingleton.h"
#include "match/HunterDistance.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Collider2D;
class FeedbackGroup;
} // namespace engine
class AIController;
class BuildingData;
class BuildingGround;
class DataManager;
class HunterController;
class HunterPlayerController;
class PlayerController;
class Room;

class GameManager : public VSingleton<GameManager> {
public:
    enum class GameModes {
        Out = 0,
        SinglePlayer = 1,
        MultiPlayer = 2,
        HunterPlayer = 3,
        WarriorsMode = 4,
        HunterPK = 5,
        GuideMode = 6
    };
    enum class PlayerConditions { Out = 0, Room = 1, Bed = 2, HunterWait = 3, Hunter = 4, Dead = 5 };
    enum class GameConditions { Wait = 0, Hunt = 1, Hunter = 2, End = 3 };

    /// The longest frame the match clocks count.
    static constexpr float kMaxFrameTime = 0.5f;

    // Scene settings.
    engine::Ref<engine::GameObject> Map;                  // parent of the rivals made at the start
    engine::Ref<engine::GameObject> Player;               // the farmer, or the player's hunter
    std::vector<engine::Ref<engine::GameObject>> Hunters; // the scene's hunters; drivers append clones
    engine::Ref<engine::GameObject> AITemplate;           // cloned once per rival
    std::vector<engine::Ref<engine::GameObject>> Rooms;   // filled from "Grid/Ground" when left empty
    engine::Ref<engine::GameObject> Joystick;
    engine::Ref<engine::GameObject> CameraMove;
    engine::Ref<engine::GameObject> CameraFollow;
    float CellSize = 0.9f;
    engine::Ref<engine::FeedbackGroup> HunterShowFeedback;
    /// The mode a map scene started on its own plays (no menu chose one): 2 for the multi-level maps.
    int SceneGameMode = 2;

    std::vector<engine::Ref<AIController>> AIs;
    PlayerConditions PlayerCondition = PlayerConditions::Out;
    GameConditions GameCondition = GameConditions::Wait;
    engine::Ref<::PlayerController> PlayerController;
    engine::Ref<::HunterPlayerController> HunterPlayerController;
    std::vector<engine::Ref<HunterController>> HunterControllers;
    std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> EffectPool;
    bool IsWeakenHunter = false;
    std::array<float, 3> WarriorsSkillCD{-1, -1, -1};
    float DuobleYieldTime = 0;
    int DoorRebornCount = 0;
    int VideoDoorCount = 0;
    int VideoBedCount = 0;
    float waitForStartTime = 30;
    float GameTime = 0;
    bool _duobleYield = false;
    int ninnikuCount = 0;
    int kinokoCount = 0;
    DataManager* dm = nullptr;
    float interstitialAdInterval = 0;
    bool attackSpeedXn = false;
    float attackSpeedXnTime = 0;
    float attackSpeedmultiple = 0;
    bool isDivine = false;
    /// One result buffer for the overlap queries of towers, skills and small zombies.
    std::array<engine::Collider2D*, 400> smallHunterCollider2Ds{};

    static const engine::FieldTable<GameManager>& Fields();

    bool DuobleYied() const { return _duobleYield; }
    /// Stores the flag and restarts the double-income period.
    void SetDuobleYied(bool on) {
        _duobleYield = on;
        DuobleYieldTime = 0;
    }

    /// The one way to change the player state with its effects; the current state again does nothing.
    void ChangePlayerCondition(PlayerConditions condition);
    /// The one way to change the match state; only Hunt has effects (the hunters come out).
    void ChangeGameCondition(GameConditions condition);

    /// The mode being played (DataManager's, or SceneGameMode when no menu chose a match mode).
    int Mode() const;
    /// The rooms' Room components, in the order of Rooms.
    std::vector<Room*> RoomList() const;
    /// The skin rival k (0-based, as in AIs) wears: the matchmaking's entry k + 1, or without it (a map
    /// started on its own) the k-th farmer skin other than the player's. The display's heads read it too.
    static int RivalSkin(int k);

    /// Appends `obj` to the pool list of `name`.
    virtual void AddPool(const std::string& name, engine::GameObject* obj);
    /// The nearest active, living hunter of HunterControllers (Distance 99999 when none qualifies, 0
    /// when the match has no hunter objects at all).
    virtual HunterDistance MatchHunterDistance(const engine::Transform* t, float distance);

    /// Ends the match as a win or a loss: the free camera stops and the game-over screen shows. Acts once
    /// per result: while a result is shown (until Reborn or the scene closes) a second call does nothing.
    virtual void GameOver(bool isWin);
    /// Whether a result is being shown.
    bool IsGameOverShown() const { return gameOverShown_; }
    /// Revives the player after a lost match, by mode (farmer modes send the hunters back to their cell).
    virtual void Reborn();
    void SetHuntersRunAndAwaitState();
    int PoolCount(const std::string& name) const;
    /// Upgrades the room's lowest tower (the first on equal levels) if the in-match purse pays for it.
    virtual bool UpgradeLowestTower(Room* room);
    /// The build limit (0: none); towers add the farmer's tower room buffs.
    virtual int GetBuildingMax(const BuildingData& bd) const;
    virtual int GetBuildingCount(const BuildingData& bd, const BuildingGround* ground) const;
    /// The analytics of a lost match of the farmer's (its death, or its bed destroyed under it).
    void ReportFarmerLoss();

    void Awake() override;
    void Start() override;
    void Update() override;
    /// Forgets the effect pool, so no object of an ended match is reused.
    void OnDisable() override;
    /// Clears the data layer's probe of this match.
    void OnDestroy() override;

private:
    bool gameOverShown_ = false;
    static inline const GameManager* probeOwner_ = nullptr; // the controller answering the match probe
    void SetUpMultiPlayer();
    void SetUpHunterPlayer();
    /// The stage's small-zombie waves, when "Grid/Ground" carries their spawner and the stage has a row.
    void SetUpSmallHunters();
    void PlaceRivals(int count, const std::vector<Room*>& candidates);
    void SetFarmerSkin(bool clearTrial);
    bool TimedInterstitialsOn() const;
    void TickTimers(float capped, float raw);
    /// Steps the walking farmers' name labels apart where they would cover one another.
    void SpreadNameLabels();
    std::map<const void*, float> nameLabelHeights_; // each label's own height over its farmer
};

/// Short names of the states for log lines and the game-event log.
const char* ToString(GameManager::PlayerConditions c);
const char* ToString(GameManager::GameConditions c);
