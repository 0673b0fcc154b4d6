// The role-skill base: timers, the bullet use and the skill's own effect object.
#include "match/abilities/SkillAbility.h"
#include "match/abilities/SkillBuilding.h"

#include "match/characters/Health.h"
#include "match/characters/HunterController.h"
#include "match/characters/RoleController.h"
#include "data/DataManager.h"
#include "data/ToolsLanguageText.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/motion/FeedbackGroup.h"
#include "engine/world/i18n/Localization.h"
#include "engine/world/i18n/LocalizationParams.h"
#include "framework/GameLoader.h"
#include "match/GameManager.h"
#include "match/MatchScreens.h"
#include "match/Room.h"
#include "ui/GUIManager.h"

#include <algorithm>
#include <cmath>

// Gives role skills their common life: Init loads the data row, BeginUse admits a use, and
// ProcessAbility counts cooldown and active period and ends the latter through DoSkillOver. The
// bullet kind sends a shot at each live hunter it may reach, pairing a pooled bullet with a hit
// effect that stays held until the landing. The effect kind keeps one effect object of its own,
// which is played once out of sight after loading. ID must be set before Init, and a use starts
// its cooldown separately from BeginUse.
KM_REGISTER_COMPONENT_BASE(SkillAbility, Ability);
KM_REGISTER_COMPONENT_BASE(BulletSkillAbility, SkillAbility);
KM_REGISTER_COMPONENT_BASE(EffectSkillAbility, SkillAbility);

// Depth counts too: a difference of (3, 4, 0) gives 5, and any z difference adds to that.
float SkillDistance(engine::Vec3 a, engine::Vec3 b) {
    const engine::Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// Hidden means free, and nothing is reserved here. The caller must activate the object before
// anyone else asks, or both get the same one.
engine::GameObject* FirstFreePooled(const std::string& key) {
    GameManager* gm = GameManager::Instance();
    auto it = gm->EffectPool.find(key);
    if (it == gm->EffectPool.end()) return nullptr;
    for (const auto& g : it->second)
        if (g && !g->activeSelf()) return g.get();
    return nullptr;
}

// The path is taken by value because the coroutine still needs it after the load, when the
// caller's string may be gone.
engine::Task<engine::GameObject*> AddPooled(std::string path, bool active) {
    engine::Prefab prefab = co_await GameLoader::Instance()->LoadResTemplate(path, true);
    engine::GameObject* root = engine::GameObject::Find("Effect");
    engine::GameObject* made = prefab.Instantiate(root ? root->transform() : nullptr);
    if (!made) co_return nullptr;
    // Set before pooling, since it decides the object's standing there: hidden ones are free for
    // the next FirstFreePooled, active ones count as taken.
    made->SetActive(active);
    GameManager::Instance()->AddPool(path, made);
    co_return made;
}

namespace {

// A hunter without health is no target, and neither is one whose parent object is switched off.
bool Alive(const HunterController* h) {
    return h && h->gameObject()->activeInHierarchy() && h->CurrentHealth && !h->CurrentHealth->IsDead;
}

} // namespace

// ---- SkillAbility ----

void SkillAbility::Init(RoleController* role) {
    Role = role;
    // Found by ID, so a subclass has to set its ID before calling this. Without a row both Data
    // and Buff are null.
    Data = DataManager::Instance().GetRoleSkillById(ID);
    if (!Data) {
        engine::LogWarn("skill", engine::Str("no RoleSkill row ", ID, "; the skill stays inert"));
        Buff = nullptr;
        return;
    }
    Buff = std::make_shared<const RoleBuff>(*Data);
}

void SkillAbility::Start() {
    // Init is virtual, so the subclass's own version runs here. Without an ID or a role the skill
    // waits for an explicit Init.
    if (ID != 0 && Role) Init(Role.get());
}

// Null means either a refused use or a use without a target room. In the second case the active
// period has begun and the tip has been shown. The cooldown is left to the caller in both.
Room* SkillAbility::BeginRoomUse() {
    if (!BeginUse()) return nullptr;
    ShowHunterSkillTip(*Data);
    HunterController* hunter = HunterRole();
    return hunter ? HunterSkillTargetRoom(*hunter) : nullptr;
}

// A refusal changes nothing. A success restarts the active period from 0 but doesn't start the
// cooldown, so DoSkill overrides call SetIsCd(true) themselves.
bool SkillAbility::BeginUse() {
    if (IsCd() || !HasRow()) return false;
    durationCount = 0;
    isActive = true;
    return true;
}

void SkillAbility::DoSkill() {
    BeginUse();
}

void SkillAbility::DoSkillOver() {
    isActive = false;
}

void SkillAbility::ProcessAbility() {
    // The cap keeps one long frame from using up a whole cooldown or active period.
    const float dt = std::min(engine::Time::deltaTime(), GameManager::kMaxFrameTime);
    if (IsCd()) {
        cdCount += dt;
        if (Data && cdCount >= float(Data->cd())) SetIsCd(false);
    }
    // Both timers run side by side from the use: with duration 4 and cd 10 the effect ends at 4
    // seconds and the skill is ready at 10. A duration below 1 has no timed end, so DoSkillOver
    // isn't called from here.
    if (isActive && Data && Data->duration() >= 1) {
        durationCount += dt;
        if (durationCount >= float(Data->duration())) DoSkillOver();
    }
}

// Gives null for a role that isn't a hunter, and also for no role at all.
HunterController* SkillAbility::HunterRole() const {
    return dynamic_cast<HunterController*>(Role.get());
}

// Shots leave from the bed of the carrier's room; without a room or a bed they leave from the
// skill's own position.
engine::Vec3 SkillAbility::ShotOrigin() {
    if (RoleController* r = Role.get())
        if (Room* room = r->CurrentRoom.get(); room && room->Bed) return room->Bed->transform()->position();
    return transform()->position();
}

// ---- BulletSkillAbility ----

void BulletSkillAbility::DoSkill() {
    if (!BeginUse()) return;
    GameManager* gm = GameManager::Instance();
    const int mode = DataManager::Instance().GameMode();
    // Modes 1 and 2 respect the row's range and mode 4 ignores it. In other modes nothing is
    // fired, yet the cooldown below still starts.
    const bool ranged = mode == 1 || mode == 2;
    if (ranged || mode == 4) {
        const engine::Vec3 me = transform()->position();
        const int range = Data->range();
        // A copy: a shot's hit may change the hunters' list.
        const auto hunters = gm->HunterControllers;
        for (const auto& ref : hunters) {
            HunterController* h = ref.get();
            if (!Alive(h)) continue;
            const float d = SkillDistance(me, h->transform()->position());
            // A range below 1 means no limit. With a cell size of 2 and range 3, a hunter at 6 is
            // hit and one at 6.1 is not. The distance is measured from the carrier, even though
            // the bullet may start at the bed.
            if (ranged && range >= 1 && d > gm->CellSize * float(range)) continue;
            HunterDistance hd;
            hd.Hunter = h->gameObject();
            hd.Controller = h;
            hd.Distance = d;
            Fire(hd);
        }
    }
    SetIsCd(true);
}

void BulletSkillAbility::Fire(const HunterDistance& hunterDistance) {
    FireTask(hunterDistance).Named("BulletSkillAbility.Fire").Forget();
}

// The target is a copy because the caller's HunterDistance is a loop local that is gone once a
// load is awaited.
engine::Task<void> BulletSkillAbility::FireTask(HunterDistance target) {
    engine::Ref<BulletSkillAbility> self(this);
    // The hit effect first: a pooled bullet is taken and aimed in one step, so it never flies on with
    // its last shot's target and listener while a load is awaited.
    // Each shot holds its own hit effect until its bullet lands, as the skill buildings' launches do:
    // the shots of one use all take a free effect in the same frame.
    engine::GameObject* hitObj = SkillBuilding::TakeFree(HitEffectPath);
    if (hitObj) SkillBuilding::Hold(hitObj);
    if (!hitObj) {
        hitObj = co_await AddHitEffect();
        if (hitObj) SkillBuilding::Hold(hitObj);
    }
    // Kept as a Ref from here on, since the effect may be destroyed during the next load or the
    // flight.
    engine::Ref<engine::GameObject> hit(hitObj);
    if (!self) {
        // Leaving early has to give the held effect back, or later shots couldn't take it.
        if (hit) SkillBuilding::Release(hit.get());
        co_return;
    }
    engine::GameObject* bulletObj = FirstFreePooled(BulletPath);
    if (!bulletObj) bulletObj = co_await AddBullet();
    if (!self || !bulletObj) {
        if (hit) SkillBuilding::Release(hit.get());
        co_return;
    }
    if (hit) SkillBuilding::Hold(hit.get(), bulletObj); // held until this bullet lands or is hidden
    bulletObj->transform()->SetPosition(ShotOrigin());
    bulletObj->SetActive(true);
    auto* bullet = bulletObj->GetComponent<Bullet>();
    if (!bullet) {
        engine::LogError("skill", BulletPath + " has no Bullet");
        co_return;
    }
    bullet->Init(target);
    bullet->Speed = 12;
    // Removes the listener of the bullet's last shot, which would otherwise run again for this
    // one.
    bullet->OnHit.Clear();
    bullet->OnHit.Add([self, hit, target](const HunterDistance& reached) {
        // Released ahead of the tests, so the effect is freed even when the skill is gone or the
        // hunter died during the flight.
        if (hit) SkillBuilding::Release(hit.get());
        if (!self) return;
        HunterController* h = reached.Controller.get();
        if (!reached.Hunter || !reached.Hunter->activeInHierarchy() || !h || h->IsDead ||
            (h->CurrentHealth && h->CurrentHealth->IsDead))
            return;
        if (engine::GameObject* e = hit.get()) {
            e->transform()->SetPosition(reached.Hunter->transform()->position());
            e->SetActive(true);
            if (auto* fb = e->GetComponent<engine::FeedbackGroup>()) fb->Play();
        }
        // Passes on the target as it was when fired, so its Distance is the one measured at the
        // use and not at the landing.
        self->OnHit(target);
    });
}

// The default hit puts the skill's status effect on the hunter; subclasses override this for other
// results.
void BulletSkillAbility::OnHit(const HunterDistance& hunterDistance) {
    if (!hunterDistance.Hunter) return;
    AddEffect(hunterDistance.Hunter->transform()).Named("BulletSkillAbility.AddEffect").Forget();
}

engine::Task<engine::GameObject*> BulletSkillAbility::AddBullet() {
    return AddPooled(BulletPath, false);
}

engine::Task<engine::GameObject*> BulletSkillAbility::AddHitEffect() {
    engine::Ref<BulletSkillAbility> self(this);
    const std::string path = HitEffectPath;
    // Made active so that its feedbacks can run. It is then moved far below the scene, where this
    // first play isn't seen, and the caller takes it from there.
    engine::GameObject* made = co_await AddPooled(path, true);
    if (!self || !made) co_return nullptr;
    made->transform()->SetPosition({0, -1000, 0});
    engine::Ref<engine::FeedbackGroup> fb = made->GetComponent<engine::FeedbackGroup>();
    engine::LogDebug("skill", engine::Str(path, " feedbacks: ", fb ? "yes" : "no"));
    if (fb) {
        fb->Initialization();
        StartCoroutine(DelayPlay(fb));
    }
    co_return made;
}

engine::Task<engine::Transform*> BulletSkillAbility::AddEffect(engine::Transform* hunter) {
    engine::Ref<BulletSkillAbility> self(this);
    engine::Ref<engine::Transform> at(hunter);
    // Effects hang under the hunter by name, such as "Effect7003", so a repeated hit by the same
    // skill replays the one already there instead of stacking another.
    engine::Transform* holder = hunter ? hunter->Find("Effect") : nullptr;
    if (!holder) throw engine::MissingReference("skill: the hunter has no \"Effect\" child");
    engine::Ref<engine::Transform> holderRef(holder);
    const std::string name = "Effect" + std::to_string(ID);
    engine::Transform* found = holder->Find(name);
    if (!found) {
        engine::Prefab prefab = co_await GameLoader::Instance()->LoadResTemplate(EffectPath, true);
        // The load may outlast both the skill and the hunter, so both are tested before anything
        // is attached.
        if (!self || !holderRef) co_return nullptr;
        found = holderRef->Find(name); // another hit may have made it meanwhile
        if (!found) {
            engine::GameObject* made = prefab.Instantiate(holderRef.get());
            if (!made) co_return nullptr;
            made->SetName(name);
            made->transform()->SetLocalPosition({-0.05f, -0.05f, 0});
            found = made->transform();
        }
    }
    found->gameObject()->SetActive(true);
    if (engine::Ref<engine::FeedbackGroup> fb =
            found->gameObject()->GetComponentInChildren<engine::FeedbackGroup>(true)) {
        if (engine::Feedback* step = fb->GetFeedback(engine::FeedbackKind::SetActive); step && Data)
            step->initialDelay = float(Data->duration());
        fb->Initialization();
        // Stops a play still running from an earlier hit, so the delayed start below begins
        // afresh.
        fb->Stop();
        StartCoroutine(DelayPlay(fb));
    }
    co_return found;
}

engine::Routine BulletSkillAbility::DelayPlay(engine::Ref<engine::FeedbackGroup> effectFeedbacks) {
    co_await engine::WaitForSeconds(0.1f);
    // The effect can be destroyed during the wait, hence the second look at the Ref.
    if (effectFeedbacks) effectFeedbacks->Play();
}

engine::Routine BulletSkillAbility::DelayDisable(engine::Ref<engine::FeedbackGroup> effectFeedbacks) {
    co_await engine::WaitForSeconds(0.1f);
    if (!effectFeedbacks) co_return;
    effectFeedbacks->Play();
    effectFeedbacks->gameObject()->SetActive(false);
}

// ---- EffectSkillAbility ----

void EffectSkillAbility::Init(RoleController* role) {
    SkillAbility::Init(role);
    // EffectPath has to be set by now, which the subclasses do in their constructors. An empty
    // path means a skill without an effect object.
    if (!HasRow() || EffectPath.empty()) return;
    AddEffectTask().Named("EffectSkillAbility.AddEffect").Forget();
}

engine::Task<void> EffectSkillAbility::AddEffectTask() {
    co_await AddEffect();
}

engine::Task<engine::GameObject*> EffectSkillAbility::AddEffect() {
    engine::Ref<EffectSkillAbility> self(this);
    engine::Prefab prefab = co_await GameLoader::Instance()->LoadResTemplate(EffectPath, true);
    if (!self) co_return nullptr;
    engine::GameObject* made = prefab.Instantiate(transform());
    if (!made) co_return nullptr;
    made->SetActive(true);
    // Null until the load is done; ShowEffect and HideEffect do nothing before that.
    Effect = made;
    EffectFeedbacks = made->GetComponentInChildren<engine::FeedbackGroup>(true);
    if (EffectFeedbacks) EffectFeedbacks->Initialization();
    if (AlwaysShown)
        made->transform()->SetLocalPosition(RestPosition);
    else
        made->transform()->SetPosition({0, -10000, 0});
    StartCoroutine(delay());
    co_return made;
}

// Plays after 0.1 seconds and, unless always shown, hides after 0.2. Hiding comes before the move
// to RestPosition, so the warm-up doesn't flash up on the carrier.
engine::Routine EffectSkillAbility::delay() {
    engine::Ref<engine::GameObject> effect = Effect;
    co_await engine::WaitForSeconds(0.1f);
    if (EffectFeedbacks) EffectFeedbacks->Play();
    if (AlwaysShown) co_return;
    co_await engine::WaitForSeconds(0.1f);
    if (!effect) co_return;
    effect->SetActive(false);
    effect->transform()->SetLocalPosition(RestPosition);
}

void EffectSkillAbility::ShowEffect() {
    if (!Effect) return;
    Effect->SetActive(true);
    if (EffectFeedbacks) EffectFeedbacks->Play();
}

void EffectSkillAbility::HideEffect() {
    if (Effect) Effect->SetActive(false);
}

// ---- Shared rules of the hunter skills ----

void ShowHunterSkillTip(const RoleSkill& row) {
    std::string name;
    // A failed text lookup falls back to the row's plain name, so a missing translation can't
    // break off the skill's use.
    try {
        name = Tools::GetLanguageText(engine::Localization::CurrentLanguageCode(), row, "name");
    } catch (const std::exception& e) {
        engine::LogWarn("skill", e.what());
        name = row.name();
    }
    if (GUIManager* hub = GUIManager::Instance(); hub && hub->LocParamsManager)
        hub->LocParamsManager->SetParameterValue("HunterSkillName", name, false);
    MatchScreens::Current().ShowTip(engine::Localization::GetTranslation("TipHunterSkill"));
}

// The hunter's own target wins, however far away it is. Otherwise the nearest room is taken: of
// rooms at 12 and 7 the second, and on a tie the first in the list. Null comes back when no room
// is nearer than 9999.
Room* HunterSkillTargetRoom(const HunterController& hunter) {
    if (Room* r = hunter.TargetRoom.get()) return r;
    Room* best = nullptr;
    float bestDistance = 9999;
    const engine::Vec3 me = hunter.transform()->position();
    for (Room* room : GameManager::Instance()->RoomList()) {
        const float d = SkillDistance(me, room->transform()->position());
        if (d < bestDistance) {
            bestDistance = d;
            best = room;
        }
    }
    return best;
}

// The name must match exactly, including case: "Hunter" gives 11. Unknown names give -1, which is
// no layer, so callers have to test for it.
int PhysicsLayerByName(const std::string& name) {
    static const std::pair<const char*, int> layers[] = {
        {"Default", 0}, {"Player", 8}, {"AI", 9}, {"Hunter", 11}, {"SmallHunter", 14}};
    for (const auto& [n, layer] : layers)
        if (name == n) return layer;
    return -1;
}
