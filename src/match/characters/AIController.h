// An AI rival: a farmer of the computer's. It walks a tile path to the bed of a room, switches to the
// first free room when its room is taken, lies down, builds its first towers and then builds on its own
// timers and by copying the player's purchases (AIControllerPlan.cpp). When its bed or its own health
// is destroyed it dies, empties its room and may offer the player its heritage.
#pragma once

#include "match/characters/RoleController.h"
#include "data/BuildingData.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Tilemap;
}
class AIHard;
class Levels;

class AIController : public RoleController {
public:
    /// The rival's difficulty: its row of the difficulty sheet and the extra skill buildings drawn.
    struct AIHard {
        enum class BuildStep { UpBed = 0, UpDoor = 1, UpTower = 2, NewTower = 3, Nothing = 4 };
        std::shared_ptr<const ::AIHard> AIData;
        std::vector<int> ExSkillBuilds;
        int startTowerNum = 0;
        std::vector<int> SkillBuildTimes;
        std::shared_ptr<const ::Levels> levelData;

        /// The row at a position drawn from the difficulty positions, its extra skill buildings and its
        /// start-tower draw. None when the sheet lacks the row (logged).
        static std::optional<AIHard> Make();
        /// Appends distinct ids drawn from the extra-building list until `exBuildNum` are held, or every
        /// distinct id is (a row asking for more than the list holds gets them all).
        void FillSkillBuilds();
        /// The weighted draw of the next step over the bed, door and tower levels.
        BuildStep MatchNextStep(int doorLevel, int bedLevel, int towerLevel) const;
    };

    engine::Ref<engine::Tilemap> tilemap;
    int Gold = 20;
    int Power = 0;
    engine::Ref<engine::GameObject> Target; // the bed object it walks to
    engine::Ref<::Room> TargetRoom;
    std::vector<engine::Vec3> path;
    int step = 0;
    bool stepOver = false;
    float pathRetryTimer = 0; // time since the last failed path search
    std::vector<engine::Ref<BuildingGround>> BuildingGrounds; // its floor spots, nearest to the door first
    int minPowerGoldCost = 0, minMinePowerCost = 0, minSkillPowerCost = 0, minTowerGoldCost = 0,
        minRepairPowerCost = 0;
    int towerMax = 0, powerMax = 0, mineMax = 0, repairMax = 0;
    int bedLevel = 0;
    std::optional<AIHard> aiHard;
    /// Copies of the player's purchases, run first in first out from the bed.
    std::vector<std::function<void()>> toDoList;
    float waitTimer = 0;
    float autoBaseBuildTimer = 0;
    float autoSkillBuildTimer = 0;
    bool hasRepair = false;
    std::vector<int> highRateSkillBuild{6001, 6002, 6003, 6004, 6005, 6006, 6007, 6009, 6012};
    std::vector<int> lowRateSkillBuild{6008, 6010, 6011};

    static const engine::FieldTable<AIController>& Fields();

    /// The room calls it with Room and Out, the rival itself with Bed and Dead.
    virtual void ChangeAICondition(GameManager::PlayerConditions condition);
    /// A new path to Target (the rival stands still when there is none).
    void NextPath();
    /// With no path: a new search every couple of seconds (a door opened, a spot cleared).
    void RetryPath(float dt);
    /// Sends "AIHurt" with the rival.
    void OnDoorHurt() override;
    /// The death: its room emptied, the heritage offer while the player lies in bed, "AIDead".
    void DoDead() override;

    // ---- Building operations on its own room (no gold or power is checked or taken) ----
    BuildingGround* BuildByBaseBuildID(int baseBuildID, bool& isMax, bool& isNoFreeGround);
    BuildingGround* BuildBySkillBuildID(int skillBuildID, bool& isMax, bool& isNoFreeGround);
    BuildingGround* UpGragdePlantTowerRandom(const std::vector<BuildingGround*>& plantTowerGrounds);
    BuildingGround* UpGragdePowerRandom(const std::vector<BuildingGround*>& powerGrounds);
    bool UpGragdeDoor(bool& noDoor);
    bool UpGragdeBed(bool& noBed);
    /// Catches up one level towards the level the player bought; never passes it.
    BuildingGround* UpGragdePlantTower(const BuildingData& playerFrom, bool& doNothing);
    BuildingGround* UpGragdePower(const BuildingData& playerFrom, bool& doNothing);

    // ---- Copies of the player's purchases, as queued by the build list; each raises "Error" when
    // it did nothing for no reason of its flags ----
    void MirrorUpBed();
    void MirrorUpDoor();
    void MirrorUpTower(const BuildingData& bought);
    void MirrorUpPower(const BuildingData& bought);
    void MirrorBaseBuild(int id);
    void MirrorSkillBuild(int id);

    /// Makes the build list's copies of the player's purchases run on the rivals (done at each start).
    static void InstallMirrorOrders();

    /// Its spots whose building has `type`.
    std::vector<BuildingGround*> GroundsOfType(int type) const;

    void Awake() override;
    void Start() override;
    void FixedProcessAbility() override;

private:
    void EnterBed();
    void BuildFirstTowers();
    void Walk(float dt);
    void ReTarget();
    void OfferHeritage();
    /// The multi-level plan: the mirror queue, then its own base builds.
    void MultiLevelPlan(float dt);
    void ZombiePlan(float dt);
    void AutoTowerOrPower(int pick);
    BuildingGround* UpgradeLowest(const std::vector<BuildingGround*>& grounds);
    BuildingGround* UpgradeTowards(int type, const BuildingData& playerFrom, bool& doNothing);
    bool UpgradeSpot(BuildingGround* spot, bool& none);
};
