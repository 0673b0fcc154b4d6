// The skill-building family base: first frame, handler lifetime, timer step, pool holds.
#include "match/abilities/SkillBuilding.h"

#include "match/characters/Health.h"
#include "match/characters/HunterController.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/motion/FeedbackGroup.h"
#include "framework/GameLoader.h"
#include "match/BuildingGround.h"
#include "match/GameManager.h"
#include "match/MatchEvents.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Ties a building's event handlers to its enabled state and shares out pooled effects. Start runs
// OnFirstFrame and then subscribes; later enables and disables pass through Listen, whose flag
// keeps Subscribe and Unsubscribe paired. For an effect, TakeFree finds an idle object, Hold
// reserves it until it is shown, and MakePooled adds a new one to the pool. The holds sit in one
// list used by all buildings, so what one has reserved another will not take.
KM_REGISTER_COMPONENT_BASE(SkillBuilding, BuildingAbility);

namespace {

struct PoolHold {
    engine::Ref<engine::GameObject> obj;
    engine::Ref<engine::GameObject> bullet;
    // Tells a hold that never had a bullet from one whose bullet was destroyed, since the handle
    // is empty in both cases.
    bool withBullet = false;
};

std::vector<PoolHold>& Holds() {
    static std::vector<PoolHold> holds;
    static const bool reset = engine::RegisterReset([] { holds.clear(); });
    (void)reset;
    return holds;
}

/// A hold ends with its object, and with its bullet's flight.
void DropEndedHolds() {
    auto& h = Holds();
    h.erase(std::remove_if(h.begin(), h.end(),
                           [](const PoolHold& p) {
                               // A hold without a bullet ends here only when its object is gone;
                               // otherwise it lasts until Release.
                               return !p.obj || (p.withBullet && (!p.bullet || !p.bullet->activeSelf()));
                           }),
            h.end());
}

bool IsHeld(const engine::GameObject* obj) {
    for (const PoolHold& p : Holds())
        if (p.obj.get() == obj) return true;
    return false;
}

} // namespace

float SkillBuilding::TimerStep() {
    // A hitch of 2 seconds thus moves a timer by the cap only, not by the whole gap.
    return std::min(engine::Time::deltaTime(), GameManager::kMaxFrameTime);
}

engine::GameObject* SkillBuilding::TakeFree(const std::string& name) {
    // Done first so that an effect whose bullet has just been hidden can be taken again.
    DropEndedHolds();
    GameManager* gm = GameManager::Instance();
    if (!gm) return nullptr;
    auto it = gm->EffectPool.find(name);
    if (it == gm->EffectPool.end()) return nullptr;
    // The object is returned inactive and unreserved. The caller must activate or Hold it before
    // the next TakeFree, or the same one is handed out twice.
    for (const auto& o : it->second)
        if (o && !o->activeSelf() && !IsHeld(o.get())) return o.get();
    return nullptr;
}

void SkillBuilding::Hold(engine::GameObject* obj, engine::GameObject* bullet) {
    if (!obj) return;
    // An object has one hold at most. Holding it again replaces the bullet, so an effect can be
    // reserved first and tied to its bullet later.
    for (PoolHold& p : Holds())
        if (p.obj.get() == obj) {
            p.bullet = bullet;
            p.withBullet = bullet != nullptr;
            return;
        }
    Holds().push_back({obj, bullet, bullet != nullptr});
}

void SkillBuilding::Release(engine::GameObject* obj) {
    auto& h = Holds();
    h.erase(std::remove_if(h.begin(), h.end(), [obj](const PoolHold& p) { return p.obj.get() == obj; }),
            h.end());
}

engine::Task<engine::GameObject*> SkillBuilding::MakePooled(std::string templatePath, std::string poolName,
                                                            bool active) {
    engine::Prefab prefab = co_await GameLoader::Instance()->LoadResTemplate(templatePath, true);
    // Fetched after the await, because the match may have ended while the template loaded.
    GameManager* gm = GameManager::Instance();
    if (!gm) co_return nullptr;
    engine::GameObject* parent = engine::GameObject::Find("Effect");
    engine::GameObject* made = prefab.Instantiate(parent ? parent->transform() : nullptr);
    if (!made) co_return nullptr;
    made->SetActive(active);
    // An object made inactive is free for TakeFree from here on, unless the caller holds it.
    gm->AddPool(poolName, made);
    co_return made;
}

void SkillBuilding::DelayPlay(engine::FeedbackGroup* group) {
    if (!group || !gameObject()->activeInHierarchy()) return;
    StartCoroutine(DelayPlayRoutine(group));
}

engine::Routine SkillBuilding::DelayPlayRoutine(engine::Ref<engine::FeedbackGroup> group) {
    co_await engine::WaitForSeconds(0.1f);
    // The group may have been destroyed or hidden during the wait.
    if (group && group->gameObject()->activeInHierarchy()) group->Play();
}

void SkillBuilding::Start() {
    firstFrameDone_ = true;
    OnFirstFrame();
    // The enable before Start did not subscribe, so it is done here, after OnFirstFrame, and only
    // if that left the building on.
    if (isActiveAndEnabled()) Listen(true);
}

void SkillBuilding::OnEnable() {
    if (firstFrameDone_) Listen(true);
}

void SkillBuilding::OnDisable() {
    Listen(false);
}

void SkillBuilding::OnDestroy() {
    Listen(false);
}

void SkillBuilding::Listen(bool on) {
    // A disable followed by destruction calls this twice with false; the second call stops here,
    // so handlers are not removed twice.
    if (on == listening_) return;
    listening_ = on;
    if (on)
        Subscribe();
    else
        Unsubscribe();
}

HunterDistance SkillBuilding::RecordFor(HunterController* hunter) const {
    HunterDistance hd;
    if (!hunter) return hd;
    hd.Hunter = hunter->gameObject();
    hd.Controller = hunter;
    const engine::Vec3 d = hunter->transform()->position() - SpotPosition();
    // Depth counts too: offsets of 3, 4 and 0 give 5, and a z offset would lengthen that.
    hd.Distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return hd;
}

engine::Vec3 SkillBuilding::SpotPosition() const {
    const BuildingGround* g = Ground.get();
    return g ? g->transform()->position() : transform()->position();
}

void SkillBuilding::Log(std::string_view what) const {
    MatchEvents::Add(engine::Str("Ability", ID, " ", what));
}

float HealthRatio(const HunterController& hunter) {
    const Health* h = hunter.CurrentHealth.get();
    if (!h || h->MaxHealth == 0) return 0;
    return h->CurrentHealth / h->MaxHealth;
}
