// The tower's aim, fire, hit and bounty.
#include "match/abilities/AbilityTower.h"

#include "match/abilities/TalentAbility.h"
#include "match/characters/AIController.h"
#include "match/characters/Health.h"
#include "match/characters/HunterController.h"
#include "match/characters/PlayerController.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/motion/Animation.h"
#include "engine/view/SpriteRenderer.h"
#include "engine/world/physics/Collider2D.h"
#include "engine/world/physics/Physics2D.h"
#include "framework/GameLoader.h"
#include "framework/Tools.h"
#include "match/BuildingGround.h"
#include "match/GameManager.h"
#include "match/MatchEvents.h"
#include "match/MatchScreens.h"
#include "match/Room.h"

#include <algorithm>
#include <cmath>

// Turns a countdown into shots and shots into damage. ProcessAbility stores the chosen target in
// _hunterDistance, turns the picture and either plays the attack clip or calls Fire directly;
// FireTask then hands that record to a pooled bullet, whose callbacks return to OnHunterHit or
// OnSmallHunterHit. Loading is asynchronous, so coroutines and callbacks hold a Ref to the tower
// and test it before use. Talents found by InitTask and skill buildings counted in the room adjust
// the interval, range and damage at the moment each is needed.
KM_REGISTER_COMPONENT_BASE(AbilityTower, BuildingAbility);
// Registers Fire by name, which is how the attack clip's event can reach it.
KM_REGISTER_METHODS(AbilityTower, KM_METHOD(AbilityTower, Fire));

const engine::FieldTable<AbilityTower>& AbilityTower::Fields() {
    static const auto t = engine::FieldTable<AbilityTower>()
                              .Add("TowerImage", &AbilityTower::TowerImage)
                              .Add("anim", &AbilityTower::anim)
                              .Add("_attackSpeedTime", &AbilityTower::_attackSpeedTime);
    return t;
}
KM_REGISTER_FIELDS(AbilityTower);

namespace {

// True when the room has at least one building of this id. Callers apply the bonus once, however
// many there are.
bool RoomCounts(const Room* room, int id) {
    if (!room) return false;
    auto it = room->SkillBuilds.find(id);
    return it != room->SkillBuilds.end() && it->second > 0;
}

float Distance(engine::Vec3 a, engine::Vec3 b) {
    const engine::Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

template <class T> engine::Ref<T> FindTalent(RoleController* owner) {
    if (!owner || !owner->SkillAbilities) return {};
    return owner->SkillAbilities->GetComponentInChildren<T>(true);
}

} // namespace

// Starts the load without waiting, so the tower can already be processed while _range still has
// its old value and the talents are unset.
void AbilityTower::Init(Room* room, BuildingGround* ground) {
    BuildingAbility::Init(room, ground);
    InitTask(ground).Named("AbilityTower.Init").Forget();
}

engine::Task<void> AbilityTower::InitTask(engine::Ref<BuildingGround> ground) {
    engine::Ref<AbilityTower> self(this);
    if (!ground || !ground->BuildingData || !ground->BuildingData->BaseBuild()) co_return;
    const auto row = ground->BuildingData->BaseBuild();
    engine::Sprite s = co_await GameLoader::Instance()->LoadResSprite("TileImage/" + row->pathEX(), true);
    // The tower may have been destroyed during the load, so no member may be touched before this
    // test.
    if (!self) co_return;
    if (TowerImage) TowerImage->sprite = s;
    _range = row->range();
    RoleController* owner = Role.get();
    talent8013 = FindTalent<Talent8013>(owner);
    talent8025 = FindTalent<Talent8025>(owner);
    talent8031 = FindTalent<Talent8031>(owner);
    talent8037 = FindTalent<Talent8037>(owner);
}

// Buffs multiply, so 0.9 and 0.8 give 0.72. A value of 0 is skipped, as it would bring the whole
// interval to 0.
float AbilityTower::GetBuffPropertyattackSpeedTime() const {
    float v = 1;
    if (RoleController* owner = Role.get())
        for (const auto& [id, b] : owner->RoomBuffs)
            if (b && b->Tower && b->Tower->attackSpeedTime != 0) v *= b->Tower->attackSpeedTime;
    return v;
}

float AbilityTower::attackSpeedTime() const {
    float t = _attackSpeedTime * GetBuffPropertyattackSpeedTime();
    if (talent8031) t *= talent8031->GetAttackSpeedTime(talent8031_buffCount);
    const Room* room = CurrentRoom.get();
    DataManager& dm = DataManager::Instance();
    if (RoomCounts(room, 6010))
        if (auto b = dm.GetBuildingDataById(6010)) t *= b->attackSpeedTime();
    // This bonus grows as the hunter comes closer, using the hunter recorded by the last attack
    // step and its present position. With an attackSpeedTime of 0.2 and a range of 4 cells, a
    // hunter 1 cell away gives 1 - 0.2 * (1 - 1 / 4) = 0.85, and one at 4 cells gives 1.
    if (RoomCounts(room, 6011) && _hunterDistance.Hunter)
        if (auto b = dm.GetBuildingDataById(6011); b && b->range() != 0) {
            const float d =
                Distance(transform()->position(), _hunterDistance.Hunter->transform()->position());
            t *= 1 - b->attackSpeedTime() * (1 - d / GameManager::Instance()->CellSize / b->range());
        }
    GameManager* gm = GameManager::Instance();
    if (gm->attackSpeedXn && gm->attackSpeedmultiple != 0) t *= 1 / gm->attackSpeedmultiple;
    return t;
}

float AbilityTower::range() const {
    float r = _range;
    if (RoomCounts(CurrentRoom.get(), 6009))
        if (auto b = DataManager::Instance().GetBuildingDataById(6009)) r += b->range();
    return r;
}

// Starts afresh from the owner's value on each hit, so bonuses never pile up between hits. They
// add rather than multiply: 1 with bonuses of 0.2 and 0.1 gives 1.3, which the hit handlers
// multiply by the row's attack.
void AbilityTower::CalculateNowAttackProp(const Health& targetHealth) {
    AttackProp = Role ? Role->AttackProp() : 1;
    if (talent8013) AttackProp += talent8013->GetAttackProp(targetHealth);
    if (talent8025) AttackProp += talent8025->GetAttackProp();
    if (talent8037) AttackProp += talent8037->GetAttackProp();
}

void AbilityTower::ProcessAbility() {
    // The shot stack's countdown runs every frame, the attack steps' frames too.
    if (talent8031 && talent8031_buffTime != -1) {
        // The step is capped at kMaxFrameTime, so one long frame cannot use up the stack's whole
        // duration by itself. A time of -1 means no countdown is running.
        talent8031_buffTime += std::min(engine::Time::deltaTime(), GameManager::kMaxFrameTime);
        if (talent8031_buffTime >= talent8031->Duration) {
            talent8031_buffCount = 0;
            talent8031_buffTime = -1;
        }
    }
    attackTimeCount += engine::Time::deltaTime();
    if (attackTimeCount >= attackSpeedTime()) {
        // Reset before the target search, so a step that finds nobody also waits a full interval
        // before it looks again.
        attackTimeCount = 0;
        // The returns inside the lambda leave just this attack step.
        [this] {
            if (!RoomHoldsLivingOccupant()) return;
            GameManager* gm = GameManager::Instance();
            // Ranges are kept in cells, while the distance and physics queries take world units.
            const float reach = range() * gm->CellSize;
            _hunterDistance = gm->MatchHunterDistance(transform(), reach);
            PickSmallHunter(reach);
            if (!_hunterDistance.Hunter && !_hunterDistance.smallHunter) return;
            engine::Transform* target = nullptr;
            if (SmallHunter* small = _hunterDistance.smallHunter.get())
                target = small->transform();
            else if (_hunterDistance.Hunter && _hunterDistance.Distance <= reach)
                target = _hunterDistance.Hunter->transform();
            if (!target) return;
            if (TowerImage)
                TowerImage->transform()->SetLocalEulerAngles(
                    {0, 0, AimAngle(transform()->position(), target->position())});
            // With a clip the shot leaves when its event fires, and FireTask reads _hunterDistance
            // at that later moment. Without one the shot leaves at once.
            if (anim)
                anim->Play();
            else
                Fire();
        }();
    }
}

// Draws once from the colliders in reach and does not draw again: a dead pick leaves the step to
// the hunter, even if other small zombies are near. With no collider found, the record is left as
// it was.
void AbilityTower::PickSmallHunter(float reach) {
    GameManager* gm = GameManager::Instance();
    const engine::Vec3 p = transform()->position();
    auto& buffer = gm->smallHunterCollider2Ds;
    const int n = engine::Physics2D::OverlapCircle({p.x, p.y}, reach, buffer, SmallHunter::kLayerMask);
    if (n <= 0) return;
    engine::Collider2D* hit = buffer[size_t(engine::Random::Range(0, n))];
    auto* small = hit ? hit->gameObject()->GetComponent<SmallHunter>() : nullptr;
    // A dead pick stays out of the record: the bullet would follow it instead of the hunter shot at.
    if (small && small->CurrentHealth && small->CurrentHealth->IsDead) small = nullptr;
    _hunterDistance.smallHunter = small;
}

// Towers whose rows share a pathEX share one bullet pool; a spot without row data falls back to
// the common key.
std::string AbilityTower::PoolKey() const {
    const BuildingGround* g = Ground.get();
    if (g && g->BuildingData && g->BuildingData->BaseBuild()) return g->BuildingData->BaseBuild()->pathEX();
    return "Bullet";
}

engine::Task<engine::GameObject*> AbilityTower::AddBullet(bool) {
    engine::Ref<AbilityTower> self(this);
    const std::string key = PoolKey();
    engine::Prefab prefab = co_await GameLoader::Instance()->LoadResTemplate("Effect/Bullet", true);
    if (!self) co_return nullptr;
    engine::GameObject* parent = engine::GameObject::Find("Effect");
    engine::GameObject* made = prefab.Instantiate(parent ? parent->transform() : nullptr);
    if (!made) co_return nullptr;
    // Activated before it joins the pool, so a lookup by another tower cannot take it as a free
    // bullet.
    made->SetActive(true);
    GameManager::Instance()->AddPool(key, made);
    co_return made;
}

void AbilityTower::Fire() {
    FireTask().Named("AbilityTower.Fire").Forget();
}

// Reuses the first inactive bullet under the tower's key, or waits for a new one when all are in
// flight. It then places the bullet, gives it the target and replaces its callbacks.
engine::Task<void> AbilityTower::FireTask() {
    engine::Ref<AbilityTower> self(this);
    GameManager* gm = GameManager::Instance();
    const std::string key = PoolKey();
    engine::GameObject* obj = nullptr;
    for (const auto& b : gm->EffectPool[key])
        if (b && !b->activeSelf()) {
            obj = b.get();
            break;
        }
    // Taken at lookup: an inactive pooled bullet is shown at once, so a second shot in the same frame
    // (or while the first load is awaited) never drives the same bullet.
    if (obj) {
        obj->SetActive(true);
    } else {
        obj = co_await AddBullet(false);
    }
    // Covers a tower destroyed during the wait as well as a bullet that could not be made.
    if (!self || !obj) co_return;
    auto* bullet = obj->GetComponent<Bullet>();
    if (!bullet) co_return;
    obj->transform()->SetPosition(transform()->position());
    obj->SetActive(true);
    bullet->Init(Ground.get(), _hunterDistance);
    // A pooled bullet still carries the handler of its previous shot; without the clear, one hit
    // would also be dealt by that earlier tower.
    bullet->OnHit.Clear();
    // The bullet can outlive the tower, so the callback tests its Ref before dealing damage.
    bullet->OnHit.Add([self](const HunterDistance& hd) {
        if (self) self->OnHunterHit(hd);
    });
    bullet->OnSmallHunterHit = [self](SmallHunter* small) {
        if (self) self->OnSmallHunterHit(small);
    };
    engine::Ref<BuildingGround> ground = Ground;
    bullet->playHitAudio = [ground] {
        if (ground && ground->TowerAttackFeedback) ground->TowerAttackFeedback->Play();
    };
    // Paid per shot and not per hit: a level 3 building passes 3 as the gold amount.
    if (RoomCounts(CurrentRoom.get(), 6004) && Ground && Ground->BuildingData)
        Ground->AddGoldOrPower(Ground->BuildingData->level(), 0);
    // Each shot adds to the stack and restarts its countdown, so the stack lasts as long as shots
    // come less than Duration apart.
    ++talent8031_buffCount;
    talent8031_buffTime = 0;
}

// The target is checked again on arrival, because the hunter may have died or been hidden and the
// spot emptied while the bullet flew. In those cases the hit does nothing.
void AbilityTower::OnHunterHit(const HunterDistance& hd) {
    BuildingGround* g = Ground.get();
    engine::GameObject* hunterObj = hd.Hunter.get();
    HunterController* hunter = hd.Controller.get();
    if (!g || !g->BuildingData || !g->BuildingData->BaseBuild() || !hunterObj ||
        !hunterObj->activeInHierarchy() || !hunter || !hunter->CurrentHealth ||
        hunter->CurrentHealth->IsDead || !Role)
        return;
    MatchEvents::Add(engine::Str("TowerHit ", g->room ? g->room->name() + "/" : std::string(), g->name(), " ",
                                 hunter->name()));
    CalculateNowAttackProp(*hunter->CurrentHealth);
    const bool killed =
        hunter->CurrentHealth->Hurt(AttackProp * float(g->BuildingData->BaseBuild()->attack()), this, true);
    if (killed && GameManager::Instance()->Mode() == 2) {
        DataManager& dm = DataManager::Instance();
        const auto& monsters = dm.Monsters();
        // Levels count from 1 and rows from 0, so level 1 reads row 0. A level outside the table
        // is logged and pays nothing, but the damage stands.
        const int at = hunter->Level - 1;
        if (at < 0 || at >= int(monsters.size())) {
            engine::LogError("tower", "no Monster row for hunter level " + std::to_string(hunter->Level) +
                                          "; no bounty");
        } else {
            const auto stage = dm.GetLevelsById(dm.MultiLevel());
            // The level multiplies the row's gold and the stage's extra together: level 3 with 10
            // and 5 pays 3 * (10 + 5) = 45. A missing stage row adds 0.
            const int bounty =
                hunter->Level * (monsters[size_t(at)]->Gold() + (stage ? stage->smallGold() : 0));
            const std::string text = "+" + Tools::FormatNum(bounty, 0);
            Room* room = CurrentRoom.get();
            // The farmer's gold is kept in DataManager and a rival's on its own controller, so
            // each occupant is credited in its own place.
            if (room && room->CurrentPlayer) {
                dm.SetGold(dm.Gold() + bounty);
                MatchScreens::Current().ShowFloatingText(hunter->transform(), text, bounty > 0);
            }
            if (room && room->CurrentAI) {
                room->CurrentAI->Gold += bounty;
                MatchScreens::Current().ShowFloatingText(hunter->transform(), text, bounty > 0);
            }
        }
    }
    if (g->TowerAttackFeedback) g->TowerAttackFeedback->Play();
}

// Deals damage by the same formula as OnHunterHit, but pays no bounty and plays no attack
// feedback.
void AbilityTower::OnSmallHunterHit(SmallHunter* small) {
    if (!small || !Role || !small->CurrentHealth) return;
    CalculateNowAttackProp(*small->CurrentHealth);
    BuildingGround* g = Ground.get();
    if (!g || !g->BuildingData) {
        engine::LogWarn("tower", "Ground.BuildingData");
        return;
    }
    if (!g->BuildingData->BaseBuild()) {
        engine::LogWarn("tower", "Ground.BuildingData.BaseBuild");
        return;
    }
    small->CurrentHealth->Hurt(AttackProp * float(g->BuildingData->BaseBuild()->attack()), this, true);
}
