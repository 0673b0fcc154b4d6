// The spawner of a multi-level stage's small zombies, on the scene object "Grid/Ground" beside the ground
// tilemap whose painted tiles are the spawn cells. Given the stage's wave row it sends waves: after
// FirstComeTime seconds the first, then one every GapTime, WaveCount in all. A wave shows the warning,
// places one zombie per frame on each painted tile near the farmer that wins its roll, then lets them
// appear together. Zombies come from a pool of at most poolMaxSize and go back to it at death. It also
// holds the swarm-wide clock that rations the zombies' dynamic re-plans to one per dynamicDuration.
#pragma once

#include "match/characters/SmallZombieInfo.h"
#include "data/tables/SmallHunterData.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "framework/pathfinding/ITilemap.h"

#include <map>
#include <memory>
#include <vector>

namespace engine {
class Grid;
class Tilemap;
} // namespace engine
class SmallHunter;

/// The zombies' pool: Get hands out a released entry or makes one; Release takes it back, keeping at
/// most maxSize entries and destroying the rest. Releasing an entry that is already in the pool throws
/// std::logic_error and changes nothing.
class SmallZombiePool {
public:
    std::function<SmallZombieInfo()> create;
    std::function<void(SmallZombieInfo&)> onGet, onRelease, onDestroy;
    bool collectionCheck = true;
    int maxSize = 350;

    SmallZombiePool() { free_.reserve(10); }
    SmallZombieInfo Get();
    void Release(SmallZombieInfo info);
    /// Entries made and not destroyed, and those of them handed out.
    int CountAll() const { return countAll_; }
    int CountActive() const { return countAll_ - int(free_.size()); }
    int CountInactive() const { return int(free_.size()); }

private:
    std::vector<SmallZombieInfo> free_;
    int countAll_ = 0;
};

class SmallHunterManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> smallZonbieTemplate;
    engine::Ref<engine::GameObject> smallZombieRoot;
    engine::Ref<engine::GameObject> warningUI;
    engine::Ref<engine::Tilemap> tilemap;
    engine::BoundsInt bounds;
    std::vector<Toolbox::TileId> allTiles;
    int id = 0;
    std::map<int, SmallZombieInfo> idSmallHunterInfoDic;
    SmallZombiePool smallZombieObjectPool;
    int poolMaxSize = 350;
    std::shared_ptr<const SmallHunterData> smallHunterData;
    bool IsInited = false;
    float tempTime = 0;
    bool firstWave = true;
    int nextWave = 1;
    float dynamicTime = 0;
    float dynamicDuration = 0.8f;

    static constexpr float kAppearAudioDelay = 2.133f;

    // The path-finding layers "GridPathFind/WallStatic", "GridPathFind/WallDynamic" and their grid,
    // found once on the first frame for the zombies this spawner places.
    engine::Ref<engine::Tilemap> wallStatic, wallDynamic;
    engine::Ref<engine::Grid> pathGrid;

    static const engine::FieldTable<SmallHunterManager>& Fields();

    /// Starts a wave now.
    void PutSmallZombie();
    /// Stops the alarm and plays the appear feedback under "Canvas/GameUI".
    void PlayApperaAudio();
    /// Gives a dead zombie's entry back; a second release of the same entry is logged and ignored.
    void ReleaseZombie(const SmallZombieInfo& info);
    /// The zombie of a pool entry.
    static SmallHunter* ZombieOf(const SmallZombieInfo& info);

    // Pool callbacks.
    SmallZombieInfo Create();
    void Get(SmallZombieInfo& info);
    void Release(SmallZombieInfo& info);
    void MyDestroy(SmallZombieInfo& info);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine PutSmallZombieCo();
    bool failed_ = false; // woke without the warning: no waves
};
