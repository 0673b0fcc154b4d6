// The farmers' skin skills.
#include "match/abilities/FarmerSkills.h"

#include "match/characters/Health.h"
#include "match/characters/HunterController.h"
#include "match/characters/PlayerController.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Messenger.h"
#include "engine/core/Random.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/world/physics/Physics2D.h"
#include "match/BuildingGround.h"
#include "match/GameManager.h"
#include "match/MatchScreens.h"
#include "match/Room.h"

#include <algorithm>
#include <map>

// Implements the farmers' skills on one pattern: Init sets the id and any paths, runs the base
// Init, and after that Data and Buff are used. Passive skills take effect right there, bullet
// skills mostly in OnHit, used skills in DoSkill, and the auras and room builders by polling in
// ProcessAbility. Most effects land on the carrier, its room or the hunters. The exception is the
// collision switch of Skill7708, which is global and therefore counted in IgnoredPairs across all
// carriers.
#define KM_REGISTER_SKILL(T, Base, Id) KM_REGISTER_COMPONENT_NAMED(T, Base, "Skill" #Id)

// The registered name is built from the number, 7001 giving "Skill7001", and not from the class,
// so the first and last arguments must be kept in step.
KM_REGISTER_SKILL(Skill7001, SkillAbility, 7001);
KM_REGISTER_SKILL(Skill7002, SkillAbility, 7002);
KM_REGISTER_SKILL(Skill7003, BulletSkillAbility, 7003);
KM_REGISTER_SKILL(Skill7004, SkillAbility, 7004);
KM_REGISTER_SKILL(Skill7005, SkillAbility, 7005);
KM_REGISTER_SKILL(Skill7006, BulletSkillAbility, 7006);
KM_REGISTER_SKILL(Skill7007, SkillAbility, 7007);
KM_REGISTER_SKILL(Skill7009, BulletSkillAbility, 7009);
KM_REGISTER_SKILL(Skill7010, SkillAbility, 7010);
KM_REGISTER_SKILL(Skill7011, SkillAbility, 7011);
KM_REGISTER_SKILL(Skill7012, SkillAbility, 7012);
KM_REGISTER_SKILL(Skill7013, SkillAbility, 7013);
KM_REGISTER_SKILL(Skill7014, SkillAbility, 7014);
KM_REGISTER_SKILL(Skill7015, BulletSkillAbility, 7015);
KM_REGISTER_SKILL(Skill7016, SkillAbility, 7016);
KM_REGISTER_SKILL(Skill7017, SkillAbility, 7017);
KM_REGISTER_SKILL(Skill7018, BulletSkillAbility, 7018);
KM_REGISTER_SKILL(Skill7091, BulletSkillAbility, 7091);
KM_REGISTER_SKILL(Skill7701, SkillAbility, 7701);
KM_REGISTER_SKILL(Skill7702, SkillAbility, 7702);
KM_REGISTER_SKILL(Skill7703, SkillAbility, 7703);
KM_REGISTER_SKILL(Skill7704, SkillAbility, 7704);
KM_REGISTER_SKILL(Skill7705, SkillAbility, 7705);
KM_REGISTER_SKILL(Skill7706, SkillAbility, 7706);
KM_REGISTER_SKILL(Skill7707, SkillAbility, 7707);
KM_REGISTER_SKILL(Skill7708, SkillAbility, 7708);
KM_REGISTER_SKILL(Skill7709, BulletSkillAbility, 7709);

namespace {

using PC = GameManager::PlayerConditions;

// Accepts null, so callers can pass an expired handle straight in. Inactive hunters and those
// without a Health count as not alive.
bool Alive(const HunterController* h) {
    return h && h->gameObject()->activeInHierarchy() && !h->IsDead && h->CurrentHealth &&
           !h->CurrentHealth->IsDead;
}

/// How many live skills switched each layer pair off: the pair collides again when the last one goes.
std::map<std::pair<int, int>, int>& IgnoredPairs() {
    static std::map<std::pair<int, int>, int> pairs;
    // The map is static and outlives a match; this registers the clearing once, on first use, so
    // old counts do not carry over a reset.
    static const bool reset = engine::RegisterReset([] { pairs.clear(); });
    (void)reset;
    return pairs;
}

} // namespace

// One body serves all the passive ids. The buff goes to the carrier with -1 in the place where the
// bullet skills pass a duration in seconds.
template <int Id> void PassiveBuffSkill<Id>::Init(RoleController* role) {
    ID = Id;
    SkillAbility::Init(role);
    if (!Buff || !Role) return;
    Role->AddRoleBuff(ID, Buff, -1);
    if (Id == 7701) engine::LogDebug("skill", engine::Str("初始化:", ID));
}
// The body lives in this source file, so each id needs its own instantiation here; an id left out
// would fail to link.
template class PassiveBuffSkill<7001>;
template class PassiveBuffSkill<7004>;
template class PassiveBuffSkill<7007>;
template class PassiveBuffSkill<7010>;
template class PassiveBuffSkill<7014>;
template class PassiveBuffSkill<7016>;
template class PassiveBuffSkill<7017>;
template class PassiveBuffSkill<7701>;
template class PassiveBuffSkill<7702>;
template class PassiveBuffSkill<7706>;
template class PassiveBuffSkill<7707>;

void Skill7002::Init(RoleController* role) {
    ID = 7002;
    SkillAbility::Init(role);
    // Added to the carrier's running total, so it stacks with other sources. Nothing here takes it
    // off again, and a second Init would add it twice.
    if (Data && Role) Role->DoorRepairTimeAdd += float(Data->duration());
}

void Skill7005::Init(RoleController* role) {
    ID = 7005;
    SkillAbility::Init(role);
    // Also cumulative: a bonus of 0.1 already present and a healthProp of 0.2 make 0.3.
    if (Data && Role) Role->SetDoorHealthAddPro(Role->DoorHealthAddPro() + Data->healthProp());
}

// ---- Bullet skills ----

template <int Id> void IceBulletSkill<Id>::Init(RoleController* role) {
    // The id and the three paths are set first, so they are in place when the base Init runs.
    ID = Id;
    EffectPath = "Effect/Buff_Ice";
    BulletPath = "Effect/Bullet_Blue";
    HitEffectPath = "Effect/Bullet_Blue_Hit";
    BulletSkillAbility::Init(role);
}

template <int Id> void IceBulletSkill<Id>::OnHit(const HunterDistance& hd) {
    BulletSkillAbility::OnHit(hd);
    // The buff lasts for the row's duration. A record without a controller gets the base's hit
    // handling but no buff.
    if (HunterController* h = hd.Controller.get(); h && Buff && Data)
        h->AddRoleBuff(ID, Buff, float(Data->duration()));
}
template class IceBulletSkill<7003>;
template class IceBulletSkill<7009>;

void Skill7006::Init(RoleController* role) {
    ID = 7006;
    BulletPath = "Effect/Bullet_Yellow";
    HitEffectPath = "Effect/Bullet_Yellow_Hit";
    BulletSkillAbility::Init(role);
}

void Skill7006::OnHit(const HunterDistance& hd) {
    // Like Skill7018, this bullet sets no EffectPath and does not pass the hit on to the base, as
    // the ice and fire bullets do.
    if (HunterController* h = hd.Controller.get(); h && Data) h->DoDizzy(Data->dizziness());
}

void Skill7015::Init(RoleController* role) {
    ID = 7015;
    EffectPath = "Effect/Buff_Fire";
    BulletPath = "Effect/Bullet_Red";
    HitEffectPath = "Effect/Bullet_Red_Hit";
    BulletSkillAbility::Init(role);
}

void Skill7015::OnHit(const HunterDistance& hd) {
    BulletSkillAbility::OnHit(hd);
    HunterController* h = hd.Controller.get();
    if (!h) return;
    // The list is replaced, so only the hunter hit last goes on burning. It takes its first burn
    // at once, and ProcessAbility deals the later ones.
    hunters.clear();
    hunters.push_back(h);
    Burn(*h);
}

void Skill7015::Burn(HunterController& hunter) {
    // The damage is a share of the maximum, not of what is left: 1000 maximum health and a
    // healthProp of 0.05 lose 50 per burn, however weak the hunter is.
    if (Health* health = hunter.CurrentHealth.get(); health && Data)
        health->Hurt(health->MaxHealth * Data->healthProp(), nullptr, true);
}

void Skill7015::ProcessAbility() {
    SkillAbility::ProcessAbility();
    if (!isActive) return;
    // The cap keeps one long frame from adding a large stretch of burning time.
    timeCount += std::min(engine::Time::deltaTime(), GameManager::kMaxFrameTime);
    if (timeCount < time) return;
    // Subtracting keeps the remainder: with time at 1, a count of 1.02 leaves 0.02 for the next
    // burn, so the rhythm does not drift.
    timeCount -= time;
    // Iterates over a copy, so the loop stays valid if the damage leads to a change of hunters.
    const auto burning = hunters;
    for (const auto& h : burning)
        if (h) Burn(*h);
}

void Skill7018::Init(RoleController* role) {
    ID = 7018;
    BulletPath = "Effect/Bullet_Purple";
    HitEffectPath = "Effect/Bullet_Purple_Hit";
    BulletSkillAbility::Init(role);
}

void Skill7018::OnHit(const HunterDistance& hd) {
    if (HunterController* h = hd.Controller.get(); h && Buff && Data)
        h->AddRoleBuff(ID, Buff, float(Data->duration()));
}

template <int Id> void BuffBulletSkill<Id>::Init(RoleController* role) {
    ID = Id;
    BulletSkillAbility::Init(role);
    // The buff goes to the carrier as soon as the skill is set up, not to whatever the bullet
    // hits.
    if (Buff && Role) Role->AddRoleBuff(ID, Buff, -1);
}
template class BuffBulletSkill<7091>;
template class BuffBulletSkill<7709>;

// ---- Door heal and bed upgrade ----

void Skill7011::Init(RoleController* role) {
    ID = 7011;
    SkillAbility::Init(role);
}

void Skill7011::DoSkill() {
    if (!BeginUse()) return;
    Room* room = Role ? Role->CurrentRoom.get() : nullptr;
    // Heals a share of the door's maximum, so 500 maximum health and a heal of 0.2 restore 100. A
    // dead door is not revived, but the cooldown below starts all the same.
    if (room && room->Door && room->DoorGround)
        if (Health* door = room->DoorGround->Health.get(); door && !door->IsDead)
            door->Heal(door->MaxHealth * Data->heal());
    SetIsCd(true);
}

void Skill7013::Init(RoleController* role) {
    ID = 7013;
    SkillAbility::Init(role);
}

void Skill7013::DoSkill() {
    if (!BeginUse()) return;
    Room* room = Role ? Role->CurrentRoom.get() : nullptr;
    if (room && room->BedGround) {
        room->BedGround->Upgrade();
        // Sent after the upgrade, so listeners see the new bed; without a bed there is no message,
        // though the cooldown still starts.
        engine::Messenger::Broadcast("AskTaskProgress");
    }
    SetIsCd(true);
}

// ---- Hunter auras ----

void HunterAuraSkill::ProcessAbility() {
    SkillAbility::ProcessAbility();
    if (!Buff) return;
    // Polling, not a single pass, lets hunters that join later get the aura as well. Resetting the
    // timer to 0 drops the remainder, which does not matter for a check like this.
    timeCount += engine::Time::deltaTime();
    if (timeCount < time) return;
    timeCount = 0;
    const auto all = GameManager::Instance()->HunterControllers;
    for (const auto& ref : all) {
        HunterController* h = ref.get();
        // The test for ID in Buffs gives the aura once per hunter; without it each pass would add
        // the buff and rescale the health again.
        if (!Alive(h) || h->Buffs.count(ID) || h->HunterData.health <= 0) continue;
        // The buff goes on before OnAuraGiven, which reads the hunter's values with it applied.
        h->AddRoleBuff(ID, Buff, -1);
        OnAuraGiven(*h);
    }
}

void Skill7012::Init(RoleController* role) {
    ID = 7012;
    SkillAbility::Init(role);
}

void Skill7012::OnAuraGiven(HunterController& hunter) {
    Health* health = hunter.CurrentHealth.get();
    if (!health) return;
    const float prop = hunter.HealthProp();
    const float oldMax = health->MaxHealth;
    const float newMax = prop * float(hunter.HunterData.health);
    // Keeps the health bar's proportion while the maximum changes. With 400 of 1000 health, a base
    // of 1000 and a prop of 0.8, the new maximum is 800 and the current health 320. An old maximum
    // of 0 has no proportion, so the hunter gets full health.
    health->CurrentHealth = oldMax > 0 ? health->CurrentHealth / oldMax * newMax : newMax;
    health->MaxHealth = newMax;
    health->RsetHealthBar();
    engine::LogDebug("skill", engine::Str("7012生命比例:", prop));
}

void Skill7703::Init(RoleController* role) {
    ID = 7703;
    SkillAbility::Init(role);
}

void Skill7703::OnAuraGiven(HunterController& hunter) {
    engine::LogDebug("skill", engine::Str("attackSpeedTime:", hunter.attackSpeedTime()));
}

// ---- Room builders ----

void Skill7704::Init(RoleController* role) {
    ID = 7704;
    SkillAbility::Init(role);
}

void Skill7704::ProcessAbility() {
    SkillAbility::ProcessAbility();
    if (!Data || !Role) return;
    Room* room = Role->CurrentRoom.get();
    // Building waits until the room's player is in bed, and then makes one attempt per call until
    // the row's times are used up.
    if (!room || !room->CurrentPlayer || room->CurrentPlayer->RoleCondition != PC::Bed) return;
    if (curCount >= Data->times()) return;
    // Counted before the lookup, so an unknown building id uses up an attempt and cannot log an
    // error every frame for ever.
    ++curCount;
    if (auto bd = DataManager::Instance().GetBuildingDataById(Data->doBuild())) {
        DoBuild(*bd);
    } else {
        engine::LogError("skill", engine::Str("7704: no building ", Data->doBuild()));
    }
}

void Skill7704::DoBuild(const BuildingData& bd) {
    Room* room = Role ? Role->CurrentRoom.get() : nullptr;
    // An empty list has no valid index to draw, so it is ruled out before the random pick.
    if (!room || room->FloorGrounds.empty()) return;
    BuildingGround* spot =
        room->FloorGrounds[size_t(engine::Random::Range(0, int(room->FloorGrounds.size())))].get();
    if (!spot) return;
    spot->BuildingData = bd;
    // Must follow the assignment, so that the spot sets itself up from the new record.
    spot->InitData();
}

void Skill7705::Init(RoleController* role) {
    ID = 7705;
    SkillAbility::Init(role);
    if (!Data) return;
    // The first bed level that opens the choice. If targetLevel starts at 0 and skillInfo is 5,
    // the choice opens at bed level 5, then at 10, then at 15.
    targetLevel += Data->skillInfo();
    engine::LogInfo("skill", engine::Str("技能", ID, ",初始化,targetLevel:", targetLevel,
                                         ",skillInfo:", Data->skillInfo()));
}

bool Skill7705::CanUseSkill() const {
    const Room* room = Role ? Role->CurrentRoom.get() : nullptr;
    if (!room || !room->BedGround) return false;
    const BuildingGround* bed = room->BedGround.get();
    // A bed without a record counts as level 0.
    const int level = bed->BuildingData ? bed->BuildingData->level() : 0;
    return level == targetLevel;
}

void Skill7705::ProcessAbility() {
    SkillAbility::ProcessAbility();
    if (!Data || !Role) return;
    const Room* room = Role->CurrentRoom.get();
    if (!room || !room->CurrentPlayer || room->CurrentPlayer->RoleCondition != PC::Bed) return;
    if (CanUseSkill()) OpenSkillBuildChoosePupup();
}

void Skill7705::OpenSkillBuildChoosePupup() {
    const Room* room = Role ? Role->CurrentRoom.get() : nullptr;
    // The target moves on before the popup shows; otherwise the bed would still match on the next
    // call and the popup would open every frame. Data is used unchecked here because
    // ProcessAbility has tested it.
    if (room && room->BedGround && room->BedGround->BuildingData) targetLevel += Data->skillInfo();
    engine::LogInfo("skill",
                    engine::Str("技能", ID, ",targetLevel:", targetLevel, ",skillInfo:", Data->skillInfo()));
    MatchScreens::Current().ShowSkillBuildChoosePopup();
}

// ---- Collision change ----

void Skill7708::Init(RoleController* role) {
    ID = 7708;
    SkillAbility::Init(role);
    if (!Buff || !Role) return;
    Role->AddRoleBuff(ID, Buff, -1);
    // Runs only when there is a Buff, since the layer to ignore is named in it.
    IgnoreLayer();
    engine::LogDebug("skill", engine::Str("技能", ID, ",初始化..."));
}

void Skill7708::IgnoreLayer() {
    if (!ignored_.empty() || !Buff) return; // one switch per skill, however often Init runs
    SetIgnoreLayerCollision("Player", Buff->layerIgnore, true);
}

void Skill7708::SetIgnoreLayerCollision(const std::string& layerName, const std::string& ignoreName,
                                        bool ignore) {
    const int a = PhysicsLayerByName(layerName);
    const int b = PhysicsLayerByName(ignoreName);
    // An unknown layer returns before ignored_ or the count changes, so OnDestroy has nothing to
    // undo.
    if (a < 0 || b < 0) {
        engine::LogError("skill", "no physics layer " + (a < 0 ? layerName : ignoreName));
        return;
    }
    // Ordering the two layers makes (3,7) and (7,3) share one count.
    int& count = IgnoredPairs()[{std::min(a, b), std::max(a, b)}];
    // With two carriers the count reaches 2; the first to go leaves 1 and collisions stay off, the
    // second leaves 0 and they return. The floor of 0 covers a skill destroyed after a reset has
    // cleared the map.
    count = std::max(0, count + (ignore ? 1 : -1));
    ignored_ = ignore ? ignoreName : std::string();
    if (ignore || count == 0) engine::Physics2D::IgnoreLayerCollision(a, b, ignore);
    engine::LogDebug("skill", engine::Str("物理层忽略:", layerName, "和", ignoreName, ":", ignore));
}

void Skill7708::OnDestroy() {
    // Uses the stored name, not Buff, so the layer released is the one that was switched off.
    if (!ignored_.empty()) SetIgnoreLayerCollision("Player", ignored_, false);
    SkillAbility::OnDestroy();
}
