// The small-zombie spawner: its pool, the wave clock, the placing of a wave and the dynamic clock.
#include "match/characters/SmallHunterManager.h"

#include "match/characters/PlayerController.h"
#include "match/characters/SmallHunter.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/motion/FeedbackGroup.h"
#include "engine/world/physics/Collider2D.h"
#include "engine/world/physics/Physics2D.h"
#include "engine/world/tilemap/Grid.h"
#include "engine/world/tilemap/Tilemap.h"
#include "match/GameManager.h"
#include "match/MatchScreens.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

// Sends waves of small zombies on a clock and recycles them through a pool. Awake wires the pool's
// callbacks, Start finds the scene objects and reads the spawn tiles, and Update starts a wave
// when tempTime reaches the due time. The wave coroutine places one zombie per frame near the
// farmer, shows them all together at the end and schedules PlayApperaAudio to end the alarm.
// Zombies return through ReleaseZombie. The wave clock runs only with IsInited and smallHunterData
// set and the warning found.
KM_REGISTER_COMPONENT(SmallHunterManager);
// PlayApperaAudio is started through Invoke by its name as a string, so renaming it means changing
// that string as well.
KM_REGISTER_METHODS(SmallHunterManager, KM_METHOD(SmallHunterManager, PlayApperaAudio),
                    KM_METHOD(SmallHunterManager, PutSmallZombie));

const engine::FieldTable<SmallHunterManager>& SmallHunterManager::Fields() {
    static const auto t = engine::FieldTable<SmallHunterManager>()
                              .Add("smallZonbieTemplate", &SmallHunterManager::smallZonbieTemplate)
                              .Add("poolMaxSize", &SmallHunterManager::poolMaxSize)
                              .Add("dynamicDuration", &SmallHunterManager::dynamicDuration);
    return t;
}
KM_REGISTER_FIELDS(SmallHunterManager);

// ---- the pool ----

SmallZombieInfo SmallZombiePool::Get() {
    SmallZombieInfo info;
    // The entry released last is handed out first: with 3 and 5 idle in that order, 5 goes out.
    // Only an empty list creates a new one, and countAll_ counts idle and active entries alike.
    if (free_.empty()) {
        info = create();
        ++countAll_;
    } else {
        info = free_.back();
        free_.pop_back();
    }
    if (onGet) onGet(info);
    return info;
}

void SmallZombiePool::Release(SmallZombieInfo info) {
    // Compares ids, and throws before any callback or count is touched, so a second release leaves
    // the pool as it was.
    if (collectionCheck &&
        std::any_of(free_.begin(), free_.end(), [&](const SmallZombieInfo& f) { return f.id == info.id; }))
        throw std::logic_error("released an entry that is already in the pool");
    if (onRelease) onRelease(info);
    // maxSize limits the idle entries: with a limit of 10 and 10 already idle, the next one
    // released is destroyed and leaves the count.
    if (int(free_.size()) < maxSize) {
        free_.push_back(info);
    } else {
        --countAll_;
        if (onDestroy) onDestroy(info);
    }
}

// ---- the spawner ----

void SmallHunterManager::Awake() {
    smallZombieObjectPool.create = [this] { return Create(); };
    smallZombieObjectPool.onGet = [this](SmallZombieInfo& i) { Get(i); };
    smallZombieObjectPool.onRelease = [this](SmallZombieInfo& i) { Release(i); };
    smallZombieObjectPool.onDestroy = [this](SmallZombieInfo& i) { MyDestroy(i); };
    // Copied once: a later change of poolMaxSize still affects the limit on active zombies in the
    // wave coroutine, but not how many idle ones are kept.
    smallZombieObjectPool.maxSize = poolMaxSize;
    if (smallZonbieTemplate) smallZonbieTemplate->SetActive(false);
    // Small zombies touch nothing: they walk their tile paths and stop by distance, the crowd check keeps
    // them apart, and their colliders serve the area queries of towers, items and the crowd check. A
    // swarm that shoved hunters and farmers about (or solved a contact per body) would be worse.
    for (int layer = 0; layer < 16; ++layer)
        engine::Physics2D::IgnoreLayerCollision(SmallHunter::kLayer, layer, true);
}

void SmallHunterManager::Start() {
    // "Map" and the warning are found on the first frame: the map's objects wake before the others.
    smallZombieRoot = engine::GameObject::Find("Map");
    engine::GameObject* ui = engine::GameObject::Find("Canvas/GameUI");
    engine::Transform* warning = ui ? ui->transform()->Find("Top/Warning") : nullptr;
    if (!warning) {
        // Stops the wave clock in Update; the dynamic clock there keeps running.
        failed_ = true;
        engine::LogError("smallhunter", "warning is null");
    } else {
        warningUI = warning->gameObject();
        warningUI->SetActive(false);
    }
    if (engine::GameObject* grid = engine::GameObject::Find("GridPathFind")) {
        pathGrid = grid->GetComponent<engine::Grid>();
        if (engine::Transform* t = grid->transform()->Find("WallStatic"))
            wallStatic = t->gameObject()->GetComponent<engine::Tilemap>();
        if (engine::Transform* t = grid->transform()->Find("WallDynamic"))
            wallDynamic = t->gameObject()->GetComponent<engine::Tilemap>();
    }
    tilemap = GetComponent<engine::Tilemap>();
    if (!tilemap) return;
    // The spawn cells are read once, so later changes to this tilemap do not move them. Without a
    // tilemap the list stays empty and a wave places nobody.
    bounds = tilemap->cellBounds();
    allTiles = tilemap->GetTilesBlock(bounds);
}

void SmallHunterManager::Update() {
    // A pause holds both clocks, the one for waves and the dynamic one.
    if (MatchScreens::Current().IsPause()) return;
    const float dt = engine::Time::deltaTime();
    if (IsInited && smallHunterData && !failed_ && nextWave <= smallHunterData->WaveCount()) {
        tempTime += dt;
        // With a first time of 30 and a gap of 20, waves start at about 30, 50 and 70 seconds. The
        // clock restarts from zero when a wave starts, not when its last zombie is placed.
        const int due = firstWave ? smallHunterData->FirstComeTime() : smallHunterData->GapTime();
        if (tempTime >= float(due)) {
            engine::LogInfo("smallhunter",
                            engine::Str("wave ", nextWave, " of ", smallHunterData->WaveCount()));
            PutSmallZombie();
            firstWave = false;
            tempTime = 0;
            ++nextWave;
        }
    }
    // Counts down and comes to rest at -1, so it does not fall without end while nobody resets it.
    // dynamicDuration must not be below -1, or the clamp has no valid range.
    dynamicTime = std::clamp(dynamicTime - dt, -1.f, dynamicDuration);
}

void SmallHunterManager::PutSmallZombie() {
    StartCoroutine(PutSmallZombieCo());
}

engine::Routine SmallHunterManager::PutSmallZombieCo() {
    engine::FeedbackGroup* alarm = nullptr;
    if (warningUI) {
        warningUI->SetActive(true);
        if (engine::Transform* a = warningUI->transform()->Find("FeedBacks/AlarmFeedBack"))
            if ((alarm = a->gameObject()->GetComponent<engine::FeedbackGroup>())) alarm->Play();
    }
    std::vector<engine::Ref<SmallHunter>> wave;
    GameManager* gm = GameManager::Instance();
    const engine::Vec3Int size = bounds.size();
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            // The tiles lie row by row: in a block 10 wide, cell (3, 2) is entry 23.
            const size_t at = size_t(x + y * size.x);
            // Tilemap and data are tested for each cell, as either may have gone while the
            // coroutine waited for a frame.
            if (at >= allTiles.size() || !allTiles[at] || !tilemap || !smallHunterData) continue;
            const float r = engine::Random::Range(0.f, 1.f);
            const engine::Vec3 centre = tilemap->GetCellCenterWorld(bounds.min + engine::Vec3Int{x, y, 0});
            // Fetched anew for each cell, so the distance is taken from where the farmer is now
            // and not where the wave began.
            engine::Transform* farmer =
                gm && gm->PlayerController ? gm->PlayerController->transform() : nullptr;
            // Each marked cell draws its own number: a PutPercent of 0.25 takes about a quarter of
            // them, and 0 takes none because the comparison is strict.
            if (!(smallHunterData->PutPercent() > r) || !farmer) continue;
            const engine::Vec3 d = centre - farmer->position();
            // The range is given in cells: 5 cells of size 1.2 allow zombies up to 6 units from
            // the farmer.
            if (std::sqrt(d.x * d.x + d.y * d.y) > gm->CellSize * float(smallHunterData->FromPlayerArea()))
                continue;
            // Leaves only the current column. The next column tests the limit again, so zombies
            // released in the meantime make room for more.
            if (smallZombieObjectPool.CountActive() >= poolMaxSize) break;
            SmallZombieInfo info = smallZombieObjectPool.Get();
            SmallHunter* z = ZombieOf(info);
            if (!z) continue;
            z->transform()->SetPosition(centre);
            z->InitSmallHunter();
            wave.emplace_back(z);
            // One zombie per frame spreads the path searches of InitSmallHunter over the wave
            // instead of doing them all in one frame.
            co_await engine::NextFrame();
        }
    }
    // The warning stays up with the alarm until the zombies have risen (PlayApperaAudio): a wave of a
    // dozen is placed in a dozen frames, too short a flash to read.
    for (const auto& z : wave) {
        // A zombie placed early may have been destroyed during the frames that followed.
        if (!z) continue;
        z->gameObject()->SetActive(true);
        if (engine::Transform* body = z->transform()->Find("MoveToCenter/Sprite"))
            body->gameObject()->SetActive(false);
        // InitSmallHunter switched the collider on; off again, it hides the zombie from area
        // queries while it rises.
        if (auto* box = z->GetComponent<engine::Collider2D>()) box->SetEnabled(false);
    }
    // Also scheduled when no cell was chosen, so that the warning comes down again.
    Invoke("PlayApperaAudio", kAppearAudioDelay);
}

void SmallHunterManager::PlayApperaAudio() {
    if (warningUI) warningUI->SetActive(false);
    if (warningUI)
        if (engine::Transform* a = warningUI->transform()->Find("FeedBacks/AlarmFeedBack"))
            if (auto* alarm = a->gameObject()->GetComponent<engine::FeedbackGroup>()) alarm->Stop();
    if (engine::GameObject* ui = engine::GameObject::Find("Canvas/GameUI"))
        if (engine::Transform* f = ui->transform()->Find("Feedbacks/SmallHunterAppearFeedBack"))
            if (auto* appear = f->gameObject()->GetComponent<engine::FeedbackGroup>()) appear->Play();
}

SmallHunter* SmallHunterManager::ZombieOf(const SmallZombieInfo& info) {
    return info.obj ? info.obj->GetComponent<SmallHunter>() : nullptr;
}

void SmallHunterManager::ReleaseZombie(const SmallZombieInfo& info) {
    // Read before the release, which may destroy the object when the pool is full.
    const std::string name = info.obj ? info.obj->name() : "-";
    try {
        smallZombieObjectPool.Release(info);
        engine::LogDebug("smallhunter", "Release:" + name);
    } catch (const std::exception&) {
        // A second release of the same zombie ends here as a warning, so its caller need not know
        // whether it was released before.
        engine::LogWarn("smallhunter", "Exception:" + name);
    }
}

SmallZombieInfo SmallHunterManager::Create() {
    engine::GameObject* obj = engine::Instantiate(smallZonbieTemplate.get(),
                                                  smallZombieRoot ? smallZombieRoot->transform() : nullptr);
    obj->transform()->SetPosition({0, 0, 0});
    obj->SetActive(false);
    obj->SetName("SmallHUnter" + std::to_string(id));
    // The id identifies the zombie in the pool's duplicate check and in idSmallHunterInfoDic, so
    // it must not be used twice.
    SmallZombieInfo info(id, obj);
    if (auto* z = obj->GetComponent<SmallHunter>()) {
        z->smallHunterManager = this;
        // The zombie keeps its own copy, which it passes to ReleaseZombie when it dies or hides.
        z->zombieInfo = info;
    }
    ++id;
    engine::LogDebug("smallhunter", "Create " + obj->name());
    return info;
}

void SmallHunterManager::Get(SmallZombieInfo& info) {
    engine::LogDebug("smallhunter", engine::Str("Get ", info.id));
    // The dictionary holds the zombies in use. The object stays inactive here; the wave coroutine
    // activates it after the whole wave is placed.
    idSmallHunterInfoDic.try_emplace(info.id, info);
}

void SmallHunterManager::Release(SmallZombieInfo& info) {
    // Runs for every accepted release, before the pool decides whether to keep the entry or
    // destroy it.
    if (info.obj) info.obj->SetActive(false);
    engine::LogDebug("smallhunter", engine::Str("Release ", info.id));
    idSmallHunterInfoDic.erase(info.id);
}

void SmallHunterManager::MyDestroy(SmallZombieInfo& info) {
    engine::LogDebug("smallhunter", engine::Str("Destroy ", info.id));
    // By now Release has hidden the object and taken its id out of the dictionary.
    if (info.obj) engine::Destroy(info.obj.get());
}
