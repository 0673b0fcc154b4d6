// The hunter's set-up: waking, the first frame, the stats per mode, the reuse by a wave, the revival,
// the skin with its skills and the animation handlers.
#include "match/characters/HunterController.h"

#include "match/abilities/SkillAbility.h"
#include "match/characters/Health.h"
#include "data/Data.h"
#include "data/DataManager.h"
#include "data/SkinDataSvc.h"
#include "data/tables/TableLists.h"
#include "engine/core/Log.h"
#include "engine/core/Messenger.h"
#include "engine/core/Random.h"
#include "engine/motion/FeedbackGroup.h"
#include "engine/motion/SkeletonAnimation.h"
#include "engine/view/TextMesh.h"
#include "engine/world/physics/Rigidbody2D.h"
#include "engine/world/tilemap/Tilemap.h"
#include "match/BuildingGround.h"
#include "match/MatchEvents.h"
#include "match/MatchSocial.h"
#include "match/Room.h"

#include <algorithm>

// Prepares a hunter for play and handles what happens to it outside the walk. Start collects the
// rooms and calls Init, which builds the stats through InitData before the first path is planned.
// InitData picks the stat row by game mode, so most of the mode differences sit there.
// SetIceEffect and SetFlameEffect start clocks that BurnStep advances and turns into damage
// through Health::Hurt. Reset and Reborn both put the hunter back to work, but neither rebuilds
// its stats, and DoDead switches the object off and announces the death.
KM_REGISTER_COMPONENT_BASE(HunterController, RoleController);

const engine::FieldTable<HunterController>& HunterController::Fields() {
    static const auto t = engine::FieldTable<HunterController>()
                              .Add("LevelText", &HunterController::LevelText)
                              .Add("tilemap", &HunterController::tilemap)
                              .Add("HunterCells", &HunterController::HunterCells)
                              .Add("AttackFeedback", &HunterController::AttackFeedback)
                              .Add("LevelUpFeedback", &HunterController::LevelUpFeedback)
                              .Add("IceFeedback", &HunterController::IceFeedback)
                              .Add("flameFeedback", &HunterController::flameFeedback)
                              .Add("Level", &HunterController::Level)
                              .Add("tryHitMax", &HunterController::tryHitMax)
                              .Add("outHuntTime", &HunterController::outHuntTime);
    return t;
}
KM_REGISTER_FIELDS(HunterController);

void HunterController::Awake() {
    RoleController::Awake();
    if (!tilemap)
        if (auto wall = engine::GameObject::Find("Grid/Wall"))
            tilemap = wall->GetComponent<engine::Tilemap>();
    Speed = 200;
    if (engine::Transform* a = transform()->Find("Top/Attack")) {
        attackProgress = a->gameObject()->GetComponent<engine::TextMesh>();
        a->gameObject()->SetActive(false);
    }
}

// DoDead hides the health bar panel and deactivates the object, so a reused hunter gets its panel
// and name back here.
void HunterController::OnEnable() {
    isCanRun = true;
    isCanAwait = true;
    if (CurrentHealth && CurrentHealth->HealthBarPanel && !CurrentHealth->HealthBarPanel->activeSelf()) {
        CurrentHealth->HealthBarPanel->SetActive(true);
        if (NameText) NameText->gameObject()->SetActive(true);
    }
}

void HunterController::Start() {
    rooms.clear();
    for (Room* r : GameManager::Instance()->RoomList())
        rooms.emplace_back(r);
    // Init ends by planning a path, so the room list is filled first.
    Init();
}

void HunterController::Init() {
    if (tilemap) mapHeight = tilemap->cellSize().y * float(tilemap->size().y);
    // The stats come before RePath because InitData also decides whether this hunter may run away,
    // level up or use skills.
    InitData();
    isCanRun = true;
    isCanAwait = true;
    RePath();
}

namespace {

/// Without remote settings the hardest; in a country the settings single out, their fixed difficulty;
/// elsewhere a draw from the built-in list.
int DrawDifficulty(const DataManager& dm) {
    if (dm.RemoteError) return 2;
    const RemoteSettingConfig& rc = dm.RemoteConfig;
    const std::string country = MatchSocial::Current().getCountryCode();
    if (std::find(rc.DifficultyControlCountry.begin(), rc.DifficultyControlCountry.end(), country) !=
        rc.DifficultyControlCountry.end()) {
        engine::LogInfo("hunter", engine::Str("difficulty for ", country, ": ", rc.DifficultyControlRandom));
        return rc.DifficultyControlRandom;
    }
    // The upper bound is the size of the list, which the integer Range leaves out, so the index
    // stays inside it.
    return Data::AddHunterHard[size_t(engine::Random::Range(0, int(Data::AddHunterHard.size())))];
}

// Levels count from 1 and rows from 0: level 3 reads row 2. Level 0 or a level past the last row
// gives a null pointer.
template <class Row> std::shared_ptr<const Row> RowAt(const RowList<Row>& rows, int level) {
    const int at = level - 1;
    if (at < 0 || at >= int(rows.size())) return nullptr;
    return rows[size_t(at)];
}

} // namespace

// IsNotRun is only ever raised here, so once a hunter is barred from running away it stays so
// through later calls until Reset clears it.
void HunterController::InitData() {
    DataManager& dm = DataManager::Instance();
    GameManager* gm = GameManager::Instance();
    hard = DrawDifficulty(dm);
    if (LevelText) LevelText->text = "Lv." + std::to_string(Level);
    IsCanLevelUp = IsCanUseSkill = !gm->IsWeakenHunter;
    const int mode = gm->Mode();
    const int singleMax = int(dm.SingleLevels().size()) - 1;
    if (mode == 6) {
        Level = std::min(Level, singleMax);
        // Without a row the previous stats stay in use.
        if (auto row = RowAt(dm.GuideHunters(), Level)) HunterData = ::HunterData(*row);
        SetSkin(HunterData.skin);
        IsNotRun = true;
    } else if (mode == 2) {
        Level = std::min(Level, int(dm.Hunters().size()) - 1);
        HunterData = ::HunterData(dm.MultiLevel(), Level, hard);
        // The + 1 makes maxAttackTimes itself possible: limits of 2 and 4 draw 2, 3 or 4.
        tryHit = engine::Random::Range(HunterData.minAttackTimes, HunterData.maxAttackTimes + 1);
        engine::LogInfo("hunter",
                        engine::Str("level ", Level, " hard ", hard, " attack ", HunterData.attack,
                                    " health ", HunterData.health, " levelUp ", HunterData.levelCountEnemy));
        if (attackProgress)
            attackProgress->text =
                std::to_string(hitCount) + "/" + std::to_string(HunterData.levelCountEnemy);
    } else if (mode == 1) {
        Level = std::min(Level, singleMax);
        if (auto row = RowAt(dm.SingleLevels(), Level)) {
            HunterData = ::HunterData(*row);
        } else {
            engine::LogError("hunter", "no SingleLevel row for level " + std::to_string(Level));
        }
        SetSkin(HunterData.skin);
    }
    if (CurrentHealth) {
        const float oldMax = CurrentHealth->MaxHealth;
        // The share of health is carried over to the new maximum: 50 of 100 becomes 150 of 300. An
        // old maximum of 0 counts as full health.
        const float ratio = oldMax > 0 ? CurrentHealth->CurrentHealth / oldMax : 1;
        CurrentHealth->MaxHealth = HealthProp() * float(HunterData.health);
        CurrentHealth->CurrentHealth = ratio * CurrentHealth->MaxHealth;
        CurrentHealth->RsetHealthBar();
    }
    autoAtkAddTime = float(HunterData.autoAtkAddTime);
    SetattackSpeedTime(HunterData.attackSpeedTime);
    if (gm->IsWeakenHunter && mode != 6) {
        const float r = engine::Random::Range(0.f, 10.f);
        // A runHpPer of 0.3 bars running away when the draw is below 3. The multi-level
        // constructor leaves runHpPer at 0, so in mode 2 this never succeeds.
        if (r / 10 < HunterData.runHpPer) IsNotRun = true;
    }
    // Raised last, so listeners find the stats, the health and the flags finished.
    HunterInitEvent.Invoke(this);
}

// The hunt state is cleared, but Level, the stats, the health points and Health's own IsDead are
// left as they are. The skill and level-up permissions go back to true even for weakened hunters,
// until InitData sets them again.
void HunterController::Reset() {
    IsDead = false;
    TargetRoom = nullptr;
    Target = nullptr;
    TargetController = nullptr;
    isStartAttack_ = false;
    swinging_ = false;
    isOutHunt = false;
    IsNotRun = false;
    tryHitCount = 0;
    needFind = true;
    stepOver = isForHeal = isHeal = false;
    hitCount = 0;
    IsCanLevelUp = IsCanUseSkill = true;
    isCanRun = true;
    tempTime = 0;
    // Protections still counted from the previous life would otherwise go on blocking damage.
    if (CurrentHealth) CurrentHealth->SetInvincible(0);
    hard = 0;
    isFirstFind = true;
    ++fartherGeneration_;
    RePath();
}

// Only the place and the plan change here: the health and the dead flags are not touched.
void HunterController::Reborn() {
    HasInRoom = nullptr;
    if (HunterCells && HunterCells->transform()->childCount() > 0) {
        const engine::Vec3 p = HunterCells->transform()->GetChild(0)->position();
        transform()->SetPosition(p);
        // The body is moved together with the transform, so both agree on the position before the
        // new path is planned.
        if (RigidBody) RigidBody->SetPosition({p.x, p.y});
    }
    isCanRun = true;
    SetCharacterState("await");
    RePath();
}

void HunterController::CanRunAndAwait() {
    isCanRun = true;
    isCanAwait = true;
    SetCharacterState("await");
}

void HunterController::SetSkin(int id) {
    RoleController::SetSkin(id);
}

void HunterController::AttachSkinSkills(const Skin& row) {
    if (!SkillAbilities) return;
    std::vector<engine::Component*> old;
    // The skills are gathered first and destroyed afterwards, because destroying a component
    // inside the loop would change the list being walked. The transform is spared, as it belongs
    // to the object itself.
    for (const auto& c : SkillAbilities->components())
        if (c && !dynamic_cast<engine::Transform*>(c.get())) old.push_back(c.get());
    for (engine::Component* c : old)
        engine::DestroyImmediate(c);
    // This test follows the removal, so a hunter that may not use skills also loses the ones it
    // had.
    if (!IsCanUseSkill) return;
    if (GameManager::Instance()->Mode() == 3) {
        const auto ids = SkinDataSvc::Instance().GetSkillsBySkin(row);
        // The index is the slot number used for the ownership test, so empty entries are skipped
        // but still counted.
        for (size_t i = 0; i < ids.size(); ++i)
            if (!ids[i].empty() && DataManager::Instance().MatchSkinSkillHas(row.id(), int(i)))
                AddSkill(ids[i]);
        return;
    }
    for (std::string_view id : SplitColumn(row.skills_monster(), ','))
        if (!id.empty()) AddSkill(std::string(id));
}

void HunterController::CompleteEvent(engine::TrackEntry&) {
    swinging_ = false;
    if (currentAnmi == "attack" || currentAnmi == "run_attack") {
        isCanRun = true;
        isCanAwait = true;
        if (currentAnmi == "run_attack") isRunAttackIng = false;
    }
}

// An attack cut short never completes, so the end of its track has to lift the blocks on running
// and idling as well. For run_attack the same work is left to CompleteEvent.
void HunterController::EndEvent(engine::TrackEntry& track) {
    swinging_ = false;
    if (currentAnmi == "attack") {
        isCanAwait = true;
        if (!isCanRun) {
            engine::LogDebug("hunter", "run allowed again at the end of a swing");
            isCanRun = true;
        }
    } else if (currentAnmi == "run_attack") {
        CompleteEvent(track);
    }
}

void HunterController::SetIceEffect(std::shared_ptr<const RoleBuff> buff) {
    // The clock also runs while no ice effect plays, so it may stand at 4.9 of 5 seconds. Zeroing
    // it gives a new effect its full time, and a repeated one starts its time over.
    iceNowTime = 0;
    AddRoleBuff(11005, std::move(buff), iceAllTime);
    if (IceFeedback && !IceFeedback->IsPlaying()) IceFeedback->Play();
}

void HunterController::SetFlameEffect() {
    flameNowTime = 0;
    if (flameFeedback && !flameFeedback->IsPlaying()) flameFeedback->Play();
}

void HunterController::ParticleUpdate() {
    BurnStep(Data::IceTowerHunterPerSecoundPercentage, Data::FlameTowerHunterPerSecoundPercentage);
}

void HunterController::BurnStep(float icePerSecond, float flamePerSecond) {
    const float dt = engine::Time::fixedDeltaTime();
    auto clock = [dt](float& now, float all, engine::FeedbackGroup* fx) {
        // An effect that has run out is stopped before the damage is summed, so it no longer burns
        // in this step.
        if (now >= all) {
            now = 0;
            if (fx) fx->Stop();
        } else {
            now += dt;
        }
    };
    clock(iceNowTime, iceAllTime, IceFeedback.get());
    clock(flameNowTime, flameAllTime, flameFeedback.get());
    if (NowDemageTime < DemageTime) {
        NowDemageTime += dt;
        return;
    }
    NowDemageTime = 0;
    if (!CurrentHealth) return;
    float damage = 0;
    // The 0.6 turns a share per second into a share per burn and matches the default DemageTime.
    // With a maximum of 1000 and 0.02 per second, one burn takes 12. The factor is a literal, so a
    // different DemageTime does not change it.
    if (IceFeedback && IceFeedback->IsPlaying()) damage += CurrentHealth->MaxHealth * icePerSecond * 0.6f;
    if (flameFeedback && flameFeedback->IsPlaying())
        damage += CurrentHealth->MaxHealth * flamePerSecond * 0.6f;
    // Damage is rounded to hundredths, so 12.346 becomes 12.35. The null tower keeps burns from
    // raising hunterHurt.
    if (damage != 0) CurrentHealth->Hurt(std::nearbyint(damage * 100) / 100, nullptr, true);
}

// Nothing here stops a second call, and each call adds a defeat and broadcasts again, so callers
// must make it once per death.
void HunterController::DoDead() {
    GameManager* gm = GameManager::Instance();
    const int mode = gm->Mode();
    if (CurrentHealth && CurrentHealth->HealthBarPanel) CurrentHealth->HealthBarPanel->SetActive(false);
    IsDead = true;
    gameObject()->SetActive(false);
    if (mode == 2) {
        if (IceFeedback) IceFeedback->Stop();
        if (flameFeedback) flameFeedback->Stop();
    }
    if (engine::Transform* fx = transform()->Find("Effect/Effect6012"))
        if (auto* f = fx->gameObject()->GetComponent<engine::FeedbackGroup>()) f->Stop();
    DataManager& dm = DataManager::Instance();
    dm.SetDefeat(dm.Defeat() + 1);
    MatchEvents::Add(engine::Str("HunterDead ", name(), " Lv", Level));
    if (mode == 2) HunterDeadEvent.Invoke(this);
    if (mode == 6) engine::Messenger::Broadcast("GuideStepEvent", 5);
    // The object is already inactive and the defeat counted when listeners hear of the death.
    engine::Messenger::Broadcast("HunterDead", this);
}
