// The hunters' throws at a room's spots: slime (7509, with the Mucus it leaves) and the fireball (7510).
#include "match/abilities/HunterSkills.h"

#include "match/characters/Health.h"
#include "match/characters/HunterController.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/motion/SkeletonAnimation.h"
#include "framework/GameLoader.h"
#include "framework/Tools.h"
#include "match/BuildingGround.h"
#include "match/GameManager.h"
#include "match/Room.h"

#include <algorithm>

// Throws pooled bullets at a room's living spots and applies the result when they land. DoSkill
// picks the spots, Fire starts a task for each, and the task takes a hidden bullet or loads one
// before Throw aims it. Slime then leaves a Mucus and stuns the spot, while the fireball plays its
// animation to the end and only then resets the spot. Loads and flights outlast the frame, so
// tasks and listeners hold Refs and test them again before use.
KM_REGISTER_COMPONENT_BASE(Skill7509, SkillAbility);
KM_REGISTER_COMPONENT_BASE(Skill7510, SkillAbility);
KM_REGISTER_COMPONENT_BASE(Mucus, Ability);

namespace {

// A scene without an "Effect" object gives null, which is then passed on as the parent for
// Instantiate.
engine::Transform* EffectRoot() {
    engine::GameObject* root = engine::GameObject::Find("Effect");
    return root ? root->transform() : nullptr;
}

/// Runs a pool warm-up without waiting for it.
void WarmUp(engine::Task<engine::GameObject*> made, const char* origin) {
    // The task is a parameter and not a capture, so it lives in the coroutine's own frame. A
    // capture would die with the temporary lambda while the load is still awaited.
    [](engine::Task<engine::GameObject*> t)
        -> engine::Task<void> { co_await std::move(t); }(std::move(made)).Named(origin).Forget();
}

// Null passes through each step, and PlayFlight takes a null view as nothing to play.
engine::SkeletonAnimation* SkeletonOf(engine::GameObject* g) {
    engine::Transform* t = g ? g->transform()->Find("Skeleton") : nullptr;
    return t ? t->gameObject()->GetComponent<engine::SkeletonAnimation>() : nullptr;
}

/// Plays "flight" once from a fresh state and calls `done` when it completes.
bool PlayFlight(engine::SkeletonAnimation* view, std::function<void(engine::TrackEntry&)> done) {
    // False means `done` will not be called, so a caller that depends on it has to finish by
    // itself.
    if (!view) return false;
    view->AnimationName = "flight";
    view->loop = false;
    view->Initialize(true);
    view->state().OnComplete.Add(std::move(done));
    return true;
}

/// Sends a hunter bullet from `from` at the spot; `onArrive` is its one arrival listener.
void Throw(engine::GameObject* obj, BuildingGround* spot, engine::Vec3 from, const std::string& path,
           std::function<void(BuildingGround*)> onArrive) {
    // Placed before it is shown, so a reused bullet doesn't appear where its last throw ended.
    obj->transform()->SetPosition(from);
    obj->SetActive(true);
    auto* bullet = obj->GetComponent<Bullet>();
    if (!bullet) {
        engine::LogError("skill", path + " has no Bullet");
        return;
    }
    bullet->Init(spot);
    bullet->Speed = 6;
    // A pooled bullet still carries the listener of its last throw; without Clear that one would
    // fire again for the new spot.
    bullet->OnHunterHit.Clear();
    bullet->OnHunterHit.Add(std::move(onArrive));
}

bool SpotLives(const BuildingGround* bg) {
    return bg && !(bg->Health && bg->Health->IsDead);
}

} // namespace

// ---- 7509 slime ----

void Skill7509::Init(RoleController* role) {
    ID = 7509;
    SkillAbility::Init(role);
    if (!HasRow()) return;
    // One hidden bullet goes into the pool ahead of time, so the first throw needn't wait for a
    // load.
    WarmUp(AddBullet(), "Skill7509.AddBullet");
}

void Skill7509::DoSkill() {
    Room* room = BeginRoomUse();
    if (!room) return;
    // A new use replaces the list. The cooldown below starts even when no spot qualifies, but not
    // when there is no room.
    buildings = Tools::GetRandomAmountElementUnRepeat(LiveFloorSpots(*room), 3);
    for (const auto& b : buildings)
        Fire(b.get());
    SetIsCd(true);
}

void Skill7509::Fire(BuildingGround* building) {
    FireTask(building).Named("Skill7509.Fire").Forget();
}

engine::Task<void> Skill7509::FireTask(engine::Ref<BuildingGround> building) {
    engine::Ref<Skill7509> self(this);
    engine::GameObject* obj = FirstFreePooled(BulletPath);
    if (obj) obj->SetActive(true); // taken at once: throws of the same frame take different bullets
    // With one warmed bullet and three spots, the first throw takes it and the other two load
    // their own; all three stay pooled for later uses.
    if (!obj) obj = co_await AddBullet();
    // The skill or the spot may have gone during the load. The new bullet then simply stays hidden
    // in the pool.
    if (!self || !obj || !building) co_return;
    Throw(obj, building.get(), ShotOrigin(), BulletPath, [self](BuildingGround* spot) {
        // The spot is tested on landing because it can die while the slime is in the air.
        if (self && SpotLives(spot)) self->OnHit(spot);
    });
}

engine::Task<engine::GameObject*> Skill7509::AddBullet() {
    return AddPooled(BulletPath, false);
}

void Skill7509::OnHit(BuildingGround* bg) {
    OnHitTask(bg).Named("Skill7509.OnHit").Forget();
}

engine::Task<void> Skill7509::OnHitTask(engine::Ref<BuildingGround> bg) {
    engine::Ref<Skill7509> self(this);
    // The stun waits for the slime to be in place, so both begin together. The result isn't
    // checked: a spot is stunned even when no effect could be made.
    co_await AddEffect(bg.get());
    if (self && bg && Data) bg->DoDizzy(Data->dizziness());
}

// Each hit instantiates a new effect instead of taking a pooled one. The Mucus gets the same
// dizziness as the spot's stun, so the slime lasts about as long.
engine::Task<engine::Transform*> Skill7509::AddEffect(BuildingGround* bg) {
    engine::Ref<Skill7509> self(this);
    engine::Ref<BuildingGround> spot(bg);
    engine::Prefab prefab = co_await GameLoader::Instance()->LoadResTemplate(EffectPath, true);
    if (!self || !spot) co_return nullptr;
    engine::GameObject* made = prefab.Instantiate(EffectRoot());
    if (!made) co_return nullptr;
    made->SetName("Effect" + std::to_string(ID));
    made->SetActive(true);
    made->transform()->SetPosition(spot->transform()->position());
    if (auto* mucus = made->GetComponent<Mucus>()) {
        mucus->init(spot.get(), Data ? Data->dizziness() : 0);
    } else {
        engine::LogError("skill", EffectPath + " has no Mucus");
    }
    co_return made->transform();
}

// Until isWait is set here, ProcessAbility does nothing. timeCount isn't reset, so this expects a
// newly made Mucus.
void Mucus::init(BuildingGround* _target, float _time) {
    target = _target;
    time = _time;
    isWait = true;
}

void Mucus::ProcessAbility() {
    if (!isWait) return;
    timeCount += std::min(engine::Time::deltaTime(), GameManager::kMaxFrameTime);
    // With a time of 3 seconds and a spot emptied after 1.2, the slime breaks at 1.2. The null
    // test has to stand before the ID is read.
    if (timeCount >= time || !target || target->ID == 0) DoBreak();
}

void Mucus::DoBreak() {
    // Cleared first so that the next frames don't start the break again while its animation is
    // still playing.
    isWait = false;
    engine::Ref<Mucus> self(this);
    if (!PlayFlight(SkeletonOf(gameObject()), [self](engine::TrackEntry& e) {
            if (self) self->CompleteEvent(e);
        }))
        gameObject()->SetActive(false); // nothing to play: gone at once
}

void Mucus::CompleteEvent(engine::TrackEntry&) {
    gameObject()->SetActive(false);
}

// ---- 7510 fireball ----

void Skill7510::Init(RoleController* role) {
    ID = 7510;
    SkillAbility::Init(role);
    if (!HasRow()) return;
    WarmUp(AddBullet(), "Skill7510.AddBullet");
}

void Skill7510::DoSkill() {
    Room* room = BeginRoomUse();
    if (!room) return;
    buildings = LiveFloorSpots(*room);
    // The empty test comes first because a range of size 0 has no valid index.
    if (!buildings.empty()) Fire(buildings[size_t(engine::Random::Range(0, int(buildings.size())))].get());
    SetIsCd(true);
}

void Skill7510::Fire(BuildingGround* building) {
    FireTask(building).Named("Skill7510.Fire").Forget();
}

engine::Task<void> Skill7510::FireTask(engine::Ref<BuildingGround> building) {
    engine::Ref<Skill7510> self(this);
    // A free pooled fireball is preferred. If none is free, the one used before is aimed again
    // even if it is still showing, so a load happens only while the skill has no bullet at all.
    if (engine::GameObject* free = FirstFreePooled(BulletPath)) bullet = free;
    if (!bullet) {
        engine::GameObject* made = co_await AddBullet();
        if (!self) co_return;
        bullet = made;
    }
    if (!bullet || !building) co_return;
    // Looked up for each throw, because the pool may have handed out a different object than last
    // time.
    skeletonAnmi = SkeletonOf(bullet.get());
    Throw(bullet.get(), building.get(), ShotOrigin(), BulletPath, [self](BuildingGround* spot) {
        if (self) self->OnArrive(spot);
    });
}

void Skill7510::OnArrive(BuildingGround* spot) {
    // The fireball has arrived; a dead spot leaves it standing there until its next throw.
    if (!SpotLives(spot)) return;
    // The animation's callback carries no spot, so it is kept here for CompleteEvent.
    buildingGround = spot;
    engine::Ref<Skill7510> self(this);
    PlayFlight(skeletonAnmi.get(), [self](engine::TrackEntry& e) {
        if (self) self->CompleteEvent(e);
    });
}

void Skill7510::CompleteEvent(engine::TrackEntry&) {
    // Hiding the fireball also makes it free in the pool again.
    if (bullet) bullet->SetActive(false);
    if (buildingGround) OnHit(buildingGround.get());
}

void Skill7510::OnHit(BuildingGround* bg) {
    if (bg) bg->Reset();
}

// The warm-up from Init doesn't set `bullet`; the first throw finds the made object through the
// pool.
engine::Task<engine::GameObject*> Skill7510::AddBullet() {
    engine::Ref<Skill7510> self(this);
    engine::GameObject* made = co_await AddPooled(BulletPath, false);
    if (self && made) skeletonAnmi = SkeletonOf(made);
    co_return made;
}
