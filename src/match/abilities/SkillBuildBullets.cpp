// Stun on skill, stun on escape, the wounding bolt and the finishing throw.
#include "match/abilities/SkillBuildBullets.h"

#include "match/abilities/Bullet.h"
#include "match/characters/Health.h"
#include "match/characters/HunterController.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/motion/FeedbackGroup.h"
#include "match/BuildingGround.h"
#include "match/GameManager.h"
#include "match/Room.h"

#include <algorithm>

// Turns room events and per-frame scans into pooled bullets that stun, wound or kill a hunter on
// landing. A trigger makes a HunterDistance record and hands it to Fire, which starts an
// asynchronous FireTask. That task takes a free bullet from the pool or loads one, places it at
// the building's spot and hooks a handler to its OnHit, through which OnBulletHit later applies
// the effect. Loading can outlast the building, so the tasks hold a Ref to it and test that again
// before going on.
KM_REGISTER_COMPONENT_BASE(BulletSkillBuilding, SkillBuilding);
KM_REGISTER_COMPONENT_BASE(Ability6002, BulletSkillBuilding);
KM_REGISTER_COMPONENT_BASE(Ability6006, BulletSkillBuilding);
KM_REGISTER_COMPONENT_BASE(Ability6008, BulletSkillBuilding);
KM_REGISTER_COMPONENT_BASE(Ability6014, SkillBuilding);

namespace {
constexpr int kBuff6008 = 6008;

// Asked on landing, not at launch, because the hunter can die or be hidden while the bullet is in
// flight.
bool Alive(const HunterDistance& hd) {
    const HunterController* h = hd.Controller.get();
    return hd.Hunter && hd.Hunter->activeInHierarchy() && h && h->CurrentHealth && !h->CurrentHealth->IsDead;
}
} // namespace

// ---- the shared launch of 6002, 6006, 6008 ----

void BulletSkillBuilding::Fire(HunterDistance hunterDistance) {
    FireTask(std::move(hunterDistance)).Named("SkillBuilding.Fire").Forget();
}

engine::Task<void> BulletSkillBuilding::FireTask(HunterDistance hd) {
    engine::Ref<BulletSkillBuilding> self(this);
    // Both are looked up before anything is made, and taken at once.
    engine::Ref<engine::GameObject> bullet = TakeFree(BulletPath);
    engine::Ref<engine::GameObject> hit = TakeFree(HitEffectPath);
    // Nothing suspends between the lookups and these two lines, so no other launch can pick the
    // same objects in between.
    if (bullet) bullet->SetActive(true);
    if (hit) Hold(hit.get());
    // Undoes the two claims on the early exits; either object may still be missing at that point.
    auto giveBack = [&] {
        if (hit) Release(hit.get());
        if (bullet) bullet->SetActive(false);
    };
    try {
        if (!bullet) {
            bullet = co_await AddBullet();
            // AddBullet makes it inactive, which would read as free in the pool while the hit
            // effect is still loading.
            if (bullet) bullet->SetActive(true);
        }
        // The building may have gone while the bullet loaded, and AddHitEffect is a call on it.
        if (!hit && self) {
            hit = co_await AddHitEffect();
            if (hit) Hold(hit.get());
        }
    } catch (const std::exception& e) {
        engine::LogError("skillbuild", engine::Str("Ability", ID, " launch: ", e.what()));
        giveBack();
        co_return;
    }
    Bullet* b = bullet ? bullet->GetComponent<Bullet>() : nullptr;
    // A missing bullet or building ends the launch, but a missing hit effect does not: the bullet
    // then flies without one.
    if (!self || !b) {
        giveBack();
        co_return;
    }
    bullet->transform()->SetPosition(SpotPosition());
    bullet->SetActive(true);
    b->Init(hd);
    b->Speed = BulletSpeed();
    // A pooled bullet can still carry the handler of its last flight, which would fire again on
    // this hit.
    b->OnHit.Clear();
    b->OnHit.Add([self, hit](const HunterDistance& arrived) {
        if (self) self->OnBulletHit(arrived, hit);
    });
    if (hit) Hold(hit.get(), bullet.get()); // held until this bullet lands or is hidden
}

void BulletSkillBuilding::OnBulletHit(const HunterDistance& hd, engine::Ref<engine::GameObject> hitEffect) {
    // Released before the Alive test, so the effect's hold also ends when the bullet reaches a
    // dead hunter.
    if (hitEffect) Release(hitEffect.get());
    if (!Alive(hd)) return;
    if (engine::GameObject* fx = hitEffect.get()) {
        fx->transform()->SetPosition(hd.Hunter->transform()->position());
        fx->SetActive(true);
        if (auto* group = fx->GetComponentInChildren<engine::FeedbackGroup>(true)) group->Play();
    }
    OnHit(hd);
}

engine::Task<engine::GameObject*> BulletSkillBuilding::AddBullet() {
    // The path serves as both template and pool name, which is how TakeFree(BulletPath) finds this
    // bullet later.
    co_return co_await MakePooled(BulletPath, BulletPath, false);
}

engine::Task<engine::GameObject*> BulletSkillBuilding::AddHitEffect() {
    engine::Ref<BulletSkillBuilding> self(this);
    engine::GameObject* fx = co_await MakePooled(HitEffectPath, HitEffectPath, true);
    if (!fx) co_return nullptr;
    // Parked far below the scene so that the first play is not seen; OnBulletHit moves it to the
    // hunter when needed.
    fx->transform()->SetPosition({0, -1000, 0});
    auto* group = fx->GetComponentInChildren<engine::FeedbackGroup>(true);
    if (group) group->Initialization();
    if (self && group) self->DelayPlay(group); // played once off-screen
    co_return fx;
}

void BulletSkillBuilding::FireByChance(HunterController* hunter) {
    if (!hunter || !BuildData) return;
    const int r = engine::Random::Range(0, 10);
    // The chance moves in steps of a tenth, rounded up: prob 0.25 gives 2.5, which beats 0, 1 and
    // 2, so 3 draws in 10 fire. A prob of 0 never fires and 1 always does.
    if (BuildData->prob() * 10 > float(r)) {
        Log(engine::Str("fire ", hunter->name()));
        Fire(RecordFor(hunter));
    }
}

void BulletSkillBuilding::StunOnHit(const HunterDistance& hd) {
    HunterController* h = hd.Controller.get();
    if (!h || !BuildData) return;
    h->DoDizzy(BuildData->dizziness());
    Log(engine::Str("stun ", h->name(), " ", BuildData->dizziness()));
}

// ---- 6002: stun on skill ----

Ability6002::Ability6002() {
    BulletPath = "Effect/Bullet_Yellow";
    HitEffectPath = "Effect/Bullet_Yellow_Hit";
}

void Ability6002::Subscribe() {
    // The room passes the hunter to OnHunterSkill, which makes the chance draw. Unsubscribe has to
    // name the same event and method to undo this.
    if (CurrentRoom) CurrentRoom->TargetHunterSkillActive.Add(this, &Ability6002::OnHunterSkill);
}

void Ability6002::Unsubscribe() {
    if (CurrentRoom) CurrentRoom->TargetHunterSkillActive.Remove(this, &Ability6002::OnHunterSkill);
}

// ---- 6006: stun on escape ----

Ability6006::Ability6006() {
    BulletPath = "Effect/Bullet_Yellow";
    HitEffectPath = "Effect/Bullet_Yellow_Hit";
}

void Ability6006::OnFirstFrame() {
    if (!BuildData) return;
    engine::LogDebug("skillbuild", engine::Str("BuildData.dizziness ", BuildData->dizziness()));
    engine::LogDebug("skillbuild", engine::Str("BuildData.name ", BuildData->name()));
}

void Ability6006::Subscribe() {
    if (CurrentRoom) CurrentRoom->TargetHunterEscapeActive.Add(this, &Ability6006::OnHunterEscape);
}

void Ability6006::Unsubscribe() {
    if (CurrentRoom) CurrentRoom->TargetHunterEscapeActive.Remove(this, &Ability6006::OnHunterEscape);
}

void Ability6006::OnHit(const HunterDistance& hd) {
    if (BuildData)
        engine::LogDebug("skillbuild", engine::Str("BuildData.dizziness ", BuildData->dizziness()));
    StunOnHit(hd);
}

// ---- 6008: the wounding bolt ----

Ability6008::Ability6008() {
    BulletPath = "Effect/Bullet_Purple";
    HitEffectPath = "Effect/Bullet_Purple_Hit";
}

// Returns a list of its own, so the caller adds buffs and fires without walking the room's or the
// manager's list. The caller has already checked that the manager exists.
std::vector<HunterController*> Ability6008::Candidates() const {
    std::vector<HunterController*> out;
    GameManager* gm = GameManager::Instance();
    if (gm->Mode() == 1) {
        // Single player: only hunters that attacked this room and stand within range.
        const Room* room = CurrentRoom.get();
        if (!room || !BuildData) return out;
        // The range is in cells: a range of 3 with a CellSize of 2 reaches 6 units, and a hunter
        // at exactly 6 still counts.
        const float reach = BuildData->range() * gm->CellSize;
        for (const auto& ref : room->TargetHunters)
            if (HunterController* h = ref.get(); h && RecordFor(h).Distance <= reach) out.push_back(h);
        return out;
    }
    // Outside mode 1 neither distance nor the attacked room matters.
    for (const auto& ref : gm->HunterControllers)
        if (ref) out.push_back(ref.get());
    return out;
}

void Ability6008::ProcessAbility() {
    if (!BuildData || !GameManager::Instance()) return;
    for (HunterController* h : Candidates()) {
        // The limit itself qualifies: with targetHealth 0.5, a ratio of 0.5 is fired at and 0.6 is
        // skipped.
        if (!h->CurrentHealth || BuildData->targetHealth() < HealthRatio(*h)) continue;
        if (h->Buffs.count(kBuff6008)) continue; // its cooldown from some 6008 is still running
        // Given at launch, not on the hit, or the next scans would fire again while the first
        // bullet is still flying. It stays on the hunter even if the launch fails.
        h->AddRoleBuff(kBuff6008, Buff, BuildData->cd());
        Fire(RecordFor(h));
    }
}

void Ability6008::OnHit(const HunterDistance& hd) {
    HunterController* h = hd.Controller.get();
    if (!h || !h->CurrentHealth || !BuildData) return;
    // A share of maximum health, not of what is left: 2000 x 0.1 takes 200 however weak the hunter
    // already is.
    const float damage = h->CurrentHealth->MaxHealth * BuildData->healthDamage();
    h->CurrentHealth->Hurt(damage, nullptr, true);
    Log(engine::Str("bolt ", h->name(), " -", damage));
}

engine::Task<engine::GameObject*> Ability6008::AddHitEffect() {
    engine::GameObject* fx = co_await BulletSkillBuilding::AddHitEffect();
    if (fx) {
        auto* group = fx->GetComponentInChildren<engine::FeedbackGroup>(true);
        engine::LogDebug("skillbuild", engine::Str("hit effect without feedbacks: ", group == nullptr));
        engine::LogDebug("skillbuild", engine::Str("hit effect feedbacks: ", group ? group->name() : "-"));
    }
    co_return fx;
}

// ---- 6014: the finishing throw ----

std::string Ability6014::PoolName() const {
    const BuildingGround* g = Ground.get();
    return g && g->BuildingData ? g->BuildingData->path() : std::string("Bullet");
}

bool Ability6014::IsTarget(const HunterController* hunter) const {
    return std::any_of(targets.begin(), targets.end(), [hunter](const auto& t) { return t.get() == hunter; });
}

void Ability6014::ProcessAbility() {
    if (!BuildData || !GameManager::Instance()) return;
    timeCount += TimerStep();
    if (timeCount < time) return;
    // The excess carries over: a count of 0.07 leaves 0.02. There is one scan per call, so a count
    // of 0.12 scans now and leaves 0.07, enough for another scan on the next call.
    timeCount -= time;
    for (const auto& ref : GameManager::Instance()->HunterControllers) {
        HunterController* h = ref.get();
        if (!h || !h->gameObject()->activeInHierarchy() || !h->CurrentHealth || h->CurrentHealth->IsDead)
            continue;
        if (BuildData->targetHealth() < HealthRatio(*h) || IsTarget(h)) continue;
        // Listed before the launch so that later scans skip this hunter while its bullet is on the
        // way; OnBulletHit takes it off again.
        targets.emplace_back(h);
        _hunterDistance = RecordFor(h);
        Log(engine::Str("throw ", h->name()));
        Fire();
    }
}

void Ability6014::Fire() {
    // The task gets its own copy of the record, so the scan can overwrite _hunterDistance for the
    // next hunter at once.
    FireTask(_hunterDistance).Named("Ability6014.Fire").Forget();
}

engine::Task<engine::GameObject*> Ability6014::AddBullet(bool) {
    co_return co_await MakePooled("Effect/Bullet", PoolName(), true);
}

engine::Task<void> Ability6014::FireTask(HunterDistance hd) {
    engine::Ref<Ability6014> self(this);
    // Worked out once before any wait, so the lookup and Init use the same name.
    const std::string pool = PoolName();
    engine::Ref<engine::GameObject> obj = TakeFree(pool);
    if (obj) {
        obj->SetActive(true); // taken at lookup
    } else {
        try {
            obj = co_await AddBullet(false);
        } catch (const std::exception& e) {
            engine::LogError("skillbuild", engine::Str("Ability6014 launch: ", e.what()));
            co_return;
        }
    }
    Bullet* b = obj ? obj->GetComponent<Bullet>() : nullptr;
    if (!self || !b) {
        // The bullet is already active whether it was found or made, so it must be hidden to
        // become free again.
        if (obj) obj->SetActive(false);
        co_return;
    }
    obj->transform()->SetPosition(SpotPosition());
    obj->SetActive(true);
    b->Init(pool, hd);
    b->Speed = 24;
    b->OnHit.Clear();
    b->OnHit.Add([self](const HunterDistance& arrived) {
        if (self) self->OnBulletHit(arrived);
    });
}

void Ability6014::OnBulletHit(const HunterDistance& hd) {
    HunterController* h = hd.Controller.get();
    // Done before the checks below, so a hunter that is not killed can be targeted again. Entries
    // whose hunter no longer exists go too.
    targets.erase(
        std::remove_if(targets.begin(), targets.end(), [h](const auto& t) { return !t || t.get() == h; }),
        targets.end());
    const BuildingGround* g = Ground.get();
    const Room* room = CurrentRoom.get();
    // Occupancy is judged on landing: if the room has neither AI nor player by then, the bullet
    // does no damage.
    if (!g || !g->BuildingData || !Alive(hd) || !room || (!room->CurrentAI && !room->CurrentPlayer)) return;
    // Full maximum health as damage covers whatever the hunter has left.
    h->CurrentHealth->Hurt(h->CurrentHealth->MaxHealth, nullptr, true);
    Log(engine::Str("finish ", h->name()));
}
