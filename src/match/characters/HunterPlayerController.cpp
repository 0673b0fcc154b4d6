// The player's hunter in zombie mode: its set-up, the joystick walk, the gold clock, the target choice
// over the AI farmers, the swing and the hit, its skills and its death.
#include "match/characters/HunterPlayerController.h"

#include "match/abilities/AbilityDoor.h"
#include "match/abilities/SkillAbility.h"
#include "match/characters/AIController.h"
#include "match/characters/Health.h"
#include "data/DataManager.h"
#include "data/SkinDataSvc.h"
#include "data/tables/TableLists.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/motion/AnimationState.h"
#include "engine/motion/FeedbackGroup.h"
#include "engine/motion/SkeletonAnimation.h"
#include "engine/view/TextMesh.h"
#include "engine/view/SpriteRenderer.h"
#include "engine/view/ui/Joystick.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/world/i18n/Localization.h"
#include "engine/world/physics/Rigidbody2D.h"
#include "framework/Tools.h"
#include "match/BuildingGround.h"
#include "match/MatchEvents.h"
#include "match/MatchScreens.h"
#include "match/MatchSocial.h"
#include "match/Room.h"

#include <algorithm>
#include <cmath>

// Runs the hunter that the player steers, with a joystick in place of the planned path. Each
// physics step moves it, pays the timed gold, checks whether it has left the room it was
// attacking, and then lets MatchTarget look for something within reach. A swing happens in two
// halves: FixedProcessAbility starts the clip and stops the attack clock, and AttackEvent deals
// the damage and starts the clock again. The room under attack is shared by both halves, and
// LeaveRoom is the one place that clears it. Death is played out in the same step method before
// DoDead ends the game.
KM_REGISTER_COMPONENT_BASE(HunterPlayerController, HunterController);

const engine::FieldTable<HunterPlayerController>& HunterPlayerController::Fields() {
    using S = HunterPlayerController;
    static const auto t = engine::FieldTable<S>()
                              .Add("MoveStick", &S::MoveStick)
                              .Add("isJoyCtrlAnmi", &S::isJoyCtrlAnmi)
                              .Add("Arrow", &S::Arrow)
                              .Add("delayTime", &S::delayTime);
    return t;
}
KM_REGISTER_FIELDS(HunterPlayerController);

namespace {

using PC = GameManager::PlayerConditions;

float Distance(engine::Vec3 a, engine::Vec3 b) {
    const engine::Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// A build spot keeps its building's health in a field, so it is asked first; other targets carry
// Health as a component.
Health* HealthOn(engine::Transform* t) {
    if (!t) return nullptr;
    if (auto* g = t->gameObject()->GetComponent<BuildingGround>()) return g->Health.get();
    return t->gameObject()->GetComponent<Health>();
}

// A missing spot, or one without health, does not count as dead.
bool Dead(const BuildingGround* spot) {
    return spot && spot->Health && spot->Health->IsDead;
}

/// The bed of the farmer's room (its own bed spot when the room has none).
engine::Transform* RoomBed(const RoleController& farmer) {
    if (Room* room = farmer.CurrentRoom.get(); room && room->BedGround) return room->BedGround->transform();
    return farmer.Bed ? farmer.Bed->transform() : nullptr;
}

} // namespace

void HunterPlayerController::Awake() {
    HunterController::Awake();
    // The data layer's analytics name the zombie-mode stage by the hunter's level. The probe holds no
    // reference of its own: the record outlives every scene.
    current_ = this;
    // The callback reads the static pointer each time it is called, so it reports the current
    // level and gives no value once the hunter is gone.
    DataManager::Instance().matchProbe.playerHunterLevel = []() -> std::optional<int> {
        if (current_) return current_->Level;
        return std::nullopt;
    };
    if (NameText)
        NameText->gameObject()->SetActive(engine::Localization::CurrentLanguageCode() != "zh");
    if (Arrow) Arrow->gameObject()->SetActive(false);
}

void HunterPlayerController::OnDestroy() {
    // If another hunter has registered since, the pointer and the callback belong to that one and
    // must survive this one's destruction.
    if (current_ == this) {
        current_ = nullptr;
        DataManager::Instance().matchProbe.playerHunterLevel = nullptr;
    }
    HunterController::OnDestroy();
}

// The inherited Start calls this. Only the stats are built and no path is planned, since the
// joystick decides where to go.
void HunterPlayerController::Init() {
    InitData();
}

void HunterPlayerController::InitData() {
    const auto& rows = DataManager::Instance().PlayerHunters();
    const int at = Level - 1;
    if (at < 0 || at >= int(rows.size()) || !rows[size_t(at)]) {
        // A level past the sheet keeps the stats it has rather than reading past the rows.
        engine::LogError("hunter", engine::Str("no PlayerHunter row for level ", Level));
        return;
    }
    HunterData = ::HunterData(*rows[size_t(at)]);
    if (LevelText) LevelText->text = "Lv." + std::to_string(Level);
    if (CurrentHealth) {
        const float oldMax = CurrentHealth->MaxHealth;
        // Health keeps its share of the maximum: 80 of 400 becomes 120 of 600.
        const float ratio = oldMax > 0 ? CurrentHealth->CurrentHealth / oldMax : 1;
        CurrentHealth->MaxHealth = HealthProp() * float(HunterData.health);
        CurrentHealth->CurrentHealth = ratio * CurrentHealth->MaxHealth;
        CurrentHealth->RsetHealthBar();
    }
    autoAtkAddTime = float(HunterData.autoAtkAddTime);
    SetattackSpeedTime(HunterData.attackSpeedTime);
}

void HunterPlayerController::ChangeCondition(PC condition) {
    RoleCondition = condition;
    // Only death has a further effect: the picture of the sleeper on the bed is hidden.
    if (condition != PC::Dead || !Bed) return;
    if (auto* image = Bed->Image.get())
        if (engine::Transform* role = image->transform()->Find("RoleImage")) role->gameObject()->SetActive(false);
}

void HunterPlayerController::AddHunterGold(int gold) {
    DataManager& dm = DataManager::Instance();
    dm.SetGold(dm.Gold() + gold);
    MatchScreens::Current().ShowFloatingText(transform(), "+" + Tools::FormatNum(gold, 0), true);
}

void HunterPlayerController::AddSkill(int id, int slot) {
    DataManager& dm = DataManager::Instance();
    const auto row = dm.GetRoleSkillById(id);
    const bool free = row && row->lockType() == 1;
    // A skill is granted if its lock type is 1, if the player owns that slot of the skin, or if a
    // skin try is active. One of the three is enough.
    if (!free && !dm.MatchSkinSkillHas(SkinId(), slot) && dm.PlayerSkinTry() == 0) return;
    if (!HunterController::AddSkill(std::to_string(id))) engine::LogInfo("hunter", engine::Str("skill ", id));
    MatchEvents::Add(engine::Str("HunterSkillAdded ", id, " slot ", slot));
}

// The index counts the skills of the current skin, not the attached components. The component is
// found by its type name, so id 101 looks for Skill101, and nothing happens if that skill was
// never attached.
void HunterPlayerController::DoSkill(int i) {
    const auto row = DataManager::Instance().GetSkinById(SkinId());
    if (!row || !SkillAbilities) return;
    const auto ids = SkinDataSvc::Instance().GetSkillsBySkin(*row);
    if (i < 0 || i >= int(ids.size())) return;
    for (auto* s : SkillAbilities->GetComponents<SkillAbility>()) {
        if (s->TypeName() != "Skill" + ids[size_t(i)]) continue;
        s->SetIsCd(false);
        s->DoSkill();
        MatchEvents::Add("HunterSkill " + ids[size_t(i)]);
        if (Room* room = TargetRoom.get()) room->TargetHunterSkillActive.Invoke(this);
        return;
    }
}

// The work is left to a task that nobody waits for, so a caller cannot count on the new skeleton
// when this returns.
void HunterPlayerController::SetSkin(int id) {
    SetSkinTask(id).Named("HunterPlayerController.SetSkin").Forget();
}

engine::Task<void> HunterPlayerController::SetSkinTask(int id) {
    // The id is stored before the lookup, so it is kept even if there is no row or no skeleton to
    // change.
    SetSkinId(id);
    const auto row = DataManager::Instance().GetSkinById(id);
    if (!row || !skeletonAnmi) co_return;
    co_await SetSkeletonAnmi("SkeletonAnmi/SkeletonAsset/" + row->path(), row->SkeletonSkinName());
}

bool HunterPlayerController::MatchTargetDistance() {
    return Target && Distance(transform()->position(), Target->position()) <= GameManager::Instance()->CellSize;
}

void HunterPlayerController::RecordRoom(RoleController* farmer) {
    TargetRoom = farmer->CurrentRoom;
    engine::Transform* bed = farmer->Bed ? farmer->Bed->transform() : RoomBed(*farmer);
    // This is the starting distance for the escape test in FixedProcessAbility. Without a bed it
    // is 0.
    TargetRoomDistance = bed ? Distance(transform()->position(), bed->position()) : 0;
}

// Takes the first living farmer in list order with something in reach, not the nearest one. Target
// and HuntedRole are set before each test because the tests read them; if all fail, both are
// cleared at the end.
void HunterPlayerController::MatchTarget() {
    isTargetDoor = false;
    for (const auto& ref : GameManager::Instance()->AIs) {
        AIController* farmer = ref.get();
        if (!farmer || farmer->IsDead || farmer->RoleCondition == PC::Dead) continue;
        if (farmer->CurrentHealth && farmer->CurrentHealth->IsDead) continue;
        BuildingGround* door = farmer->Door.get();
        // A farmer without a door is attacked directly, and no room is recorded for it.
        if (!door) {
            Target = farmer->transform();
            HuntedRole = farmer;
            if (MatchTargetDistance()) return;
        } else if (Dead(door)) {
            Target = farmer->transform();
            HuntedRole = farmer;
            // With the door down, the farmer is only a provisional target: MatchTargetRoom
            // replaces it with the bed or a floor spot when it succeeds.
            if (MatchTargetRoom()) {
                RecordRoom(farmer);
                return;
            }
        } else {
            Target = door->transform();
            HuntedRole = farmer;
            isTargetDoor = true;
            if (MatchTargetDistance()) {
                RecordRoom(farmer);
                return;
            }
        }
    }
    Target = nullptr;
    HuntedRole = nullptr;
}

bool HunterPlayerController::MatchTargetRoom() {
    RoleController* farmer = HuntedRole.get();
    Room* room = farmer ? farmer->CurrentRoom.get() : nullptr;
    engine::Transform* pick = farmer ? RoomBed(*farmer) : nullptr;
    if (!pick) return false;
    const engine::Vec3 me = transform()->position();
    const float cell = GameManager::Instance()->CellSize;
    float d = Distance(me, pick->position());
    if (d >= cell && room)
        for (const auto& spot : room->FloorGrounds) {
            // Spots with ID 0 and destroyed buildings offer nothing to hit.
            if (!spot || spot->ID == 0 || Dead(spot.get())) continue;
            const float ds = Distance(me, spot->transform()->position());
            if (ds < d) pick = spot->transform(), d = ds;
        }
    if (d >= cell) return false;
    Target = pick;
    return true;
}

void HunterPlayerController::LeaveRoom(bool escaped) {
    Room* room = TargetRoom.get();
    if (!room) return;
    if (escaped) {
        MatchEvents::Add("HunterEscape " + room->gameObject()->name());
        // Raised before the removal below, so listeners still find the hunter in the room's list.
        room->TargetHunterEscapeActive.Invoke(this);
    }
    auto& list = room->TargetHunters;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == this) {
            list.erase(it);
            // Erasing makes the iterator invalid, so the loop must stop here. One removal is
            // enough because a swing adds the hunter only if it is not yet listed.
            break;
        }
    TargetRoom = nullptr;
}

void HunterPlayerController::FixedProcessAbility() {
    GameManager* gm = GameManager::Instance();
    // Cleared before the early returns, so a push from a collision does not keep a waiting or
    // dying hunter sliding.
    if (RigidBody) RigidBody->SetVelocity({});
    if (gm->PlayerCondition == PC::Dead || gm->PlayerCondition == PC::HunterWait) return;
    const float dt = engine::Time::fixedDeltaTime();
    // Health dies first and the hunter's own IsDead follows in DoDead. Between the two, this
    // branch plays the death clip for kDeadTime, and the second flag then keeps it from running
    // again.
    if (CurrentHealth && CurrentHealth->IsDead) {
        if (IsDead) return;
        if (CurrentHealth->HealthBarPanel && CurrentHealth->HealthBarPanel->activeSelf())
            CurrentHealth->HealthBarPanel->SetActive(false);
        if (NameText && NameText->gameObject()->activeSelf()) NameText->gameObject()->SetActive(false);
        SetCharacterState("dead");
        tempTime += dt;
        // The small tolerance covers rounding in the summed steps, which could otherwise delay the
        // death by one step.
        if (tempTime >= kDeadTime - 1e-4f) {
            DoDead();
            tempTime = 0;
        }
        return;
    }
    const float h = MoveStick ? MoveStick->Horizontal() : 0;
    const float v = MoveStick ? MoveStick->Vertical() : 0;
    if (Mode && h != 0) {
        const engine::Vec3 e = h > 0 ? ModelRotationValueRight : ModelRotationValueLeft;
        engine::Vec3 s = Mode->transform()->localScale();
        // Facing is done by mirroring: a model rotation of 180 degrees makes the x scale negative,
        // and 0 makes it positive. The absolute value keeps repeated steps from flipping it back.
        s.x = std::abs(s.x) * ((std::abs(e.y) >= 90 && std::abs(e.y) <= 270) ? -1.f : 1.f);
        Mode->transform()->SetLocalScale(s);
    }
    // The result is used as a velocity, and the move below multiplies by the step once more. A run
    // speed of 200 and a step of 0.02 give 4 per second, or 0.08 in this step, so a different step
    // length also changes the walking speed.
    CurrentMovement = engine::Vec3{h, v, 0} * (RunSpeed() * std::clamp(dt, 0.f, 1.f));
    if (RigidBody) {
        const engine::Vec2 p = RigidBody->position();
        RigidBody->MovePosition({p.x + CurrentMovement.x * dt, p.y + CurrentMovement.y * dt});
    } else {
        const engine::Vec3 p = transform()->position();
        transform()->SetPosition({p.x + CurrentMovement.x * dt, p.y + CurrentMovement.y * dt, p.z});
    }
    if (isJoyCtrlAnmi) SetCharacterState(h != 0 || v != 0 ? "run" : "await");

    // The cap keeps one long step from counting in full towards play time and gold.
    const float counted = std::min(dt, GameManager::kMaxFrameTime);
    PlayeTime += counted;
    timeCount += counted;
    if (timeCount >= delayTime) {
        // The remainder is carried over instead of being dropped: with a delay of 1 second, 1.01
        // leaves 0.01 for the next payment. One step pays at most once.
        timeCount -= delayTime;
        AddHunterGold(HunterData.addGold);
    }

    if (Room* room = TargetRoom.get()) {
        const float cell = gm->CellSize;
        engine::Transform* bed = room->BedGround ? room->BedGround->transform() : nullptr;
        const float c = bed ? Distance(transform()->position(), bed->position()) : 0;
        // TargetRoomDistance holds the closest approach to the bed so far. With a closest distance
        // of 2 and a cell of 1, the hunter has escaped once it is more than 3 away. A room without
        // a bed measures 0 and never triggers this.
        if (c > TargetRoomDistance + cell)
            LeaveRoom(true);
        else if (c < TargetRoomDistance)
            TargetRoomDistance = c;
    }
    if (isShoundAttackTimeCount) attackTimeCount += dt;
    // The target is chosen afresh each step, after the escape test, so a room just left can be
    // picked again only if something in it is in reach.
    MatchTarget();
    if (!Target) {
        isShoundAttackTimeCount = true;
        isCanAwait = true;
        isJoyCtrlAnmi = true;
        // The bed flag outlasts the last bed target by kBedCellHold. The time is added only while
        // the flag is set, because the second operand is skipped otherwise.
        if (attackBedCell && (tempAttackTime += dt) >= kBedCellHold) {
            attackBedCell = false;
            tempAttackTime = 0;
        }
        return;
    }
    // The joystick clips give way while something is in reach, so walking does not replace the
    // swing. This takes effect from the next step, as the walk above has already run.
    isJoyCtrlAnmi = false;
    targetHealth = HealthOn(Target.get());
    if (Target->gameObject()->name() == "BedCell") {
        attackBedCell = true;
        tempAttackTime = 0;
    }
    Health* hp = targetHealth.get();
    if (!hp || hp->IsDead) return;
    const float interval = attackSpeedTime();
    // With an interval of 1 second the next swing may start after 0.7.
    if (attackTimeCount < kReadyShare * interval) {
        SetCharacterState("await");
        return;
    }
    attackTimeCount = 0;
    // The clock stays stopped until the hit lands, or until the clip ends or is replaced, so the
    // wait is counted from the hit and not from the start of the swing.
    isShoundAttackTimeCount = false;
    engine::LogDebug("hunter", "player hunter swing");
    engine::LogDebug("hunter", engine::Str("swing at ", Target->gameObject()->name()));
    if (!Target->gameObject()->activeInHierarchy() || hp->IsDead) return;
    if (RoleController* farmer = HuntedRole.get(); farmer && farmer->CurrentRoom) {
        Room* room = farmer->CurrentRoom.get();
        // The old room is left first, so the hunter does not stay listed in two rooms. A change of
        // target is not an escape and raises no escape event.
        if (TargetRoom.get() != room) LeaveRoom(false);
        TargetRoom = room;
        // Every swing passes here, so the list is searched first to keep a single entry per
        // hunter.
        if (std::find_if(room->TargetHunters.begin(), room->TargetHunters.end(),
                         [this](const auto& r) { return r.get() == this; }) == room->TargetHunters.end())
            room->TargetHunters.emplace_back(this);
        room->TargetHunterAttackActive.Invoke(this);
        room->HunterAttack(this);
    }
    // Blocks the idle clip, which the waiting branch above would otherwise play over the swing.
    isCanAwait = false;
    // The clip speed follows the interval: 0.5 seconds plays it at double speed.
    SetAnimation("attack", false, 1 / interval);
    // Without a skeleton (no clip, so no clip event) the swing lands at once.
    if (!skeletonAnmi || !skeletonAnmi->valid()) AttackEvent();
}

void HunterPlayerController::AttackEvent() {
    isShoundAttackTimeCount = true;
    engine::LogDebug("hunter", "player hunter hit");
    if (AttackFeedback) AttackFeedback->Play();
    // The gold is paid for the swing itself, even if the target has no health left to find.
    AddHunterGold(HunterData.atkGold);
    Health* h = targetHealth.get();
    if (!h) return;
    // No tower is passed, so this hit does not raise hunterHurt.
    const bool killed = h->Hurt(AttackProp() * float(HunterData.attack), nullptr, true);
    // The room names the door or bed hit, so a session can wait for one room's door to fall.
    MatchEvents::Add(engine::Str("PlayerHunterHit ", TargetRoom ? TargetRoom->gameObject()->name() + "/" : "",
                                 Target ? Target->gameObject()->name() : "-", killed ? " killed" : ""));
    if (!killed) return;
    LeaveRoom(false);
    // The clock is filled to a whole interval, so after a kill the next target can be struck
    // without waiting.
    attackTimeCount = attackSpeedTime();
}

void HunterPlayerController::SetAnimation(const std::string& animation, bool isLoop, float timeScale) {
    // A request for the clip already playing is ignored, so calling this every step does not
    // restart it.
    if (animation == currentAnmi || (animation == "attack" && !isCanAttack) ||
        (animation == "await" && !isCanAwait))
        return;
    // A swing replaced before its hit would otherwise leave the attack clock stopped.
    if (currentAnmi == "attack") isShoundAttackTimeCount = true;
    // Stored before the skeleton test, so the state is tracked even when there is nothing to draw.
    currentAnmi = animation;
    if (!skeletonAnmi) return;
    skeletonAnmi->AnimationName = animation;
    skeletonAnmi->timeScale = timeScale;
    skeletonAnmi->loop = isLoop;
    skeletonAnmi->Initialize(true);
    // A forced Initialize builds a new animation state, and handlers attached to the old one would
    // no longer be called.
    RegisterAnimationHandlers();
}

// A switch of clip ends the track it replaces: only the end of the swing's own track counts.
void HunterPlayerController::EndEvent(engine::TrackEntry& track) {
    if (currentAnmi != "attack" || track.animationName() != "attack") return;
    isCanAwait = true;
    isShoundAttackTimeCount = true;
}

void HunterPlayerController::CompleteEvent(engine::TrackEntry& track) {
    // Completion only permits idling again; the attack clock is left to the hit and to EndEvent.
    if (currentAnmi == "attack" && track.animationName() == "attack") isCanAwait = true;
}

void HunterPlayerController::DoDead() {
    // The inherited part comes first, so listeners to its HunterDead broadcast run before the
    // player's condition changes. GameOver follows once both conditions read Dead.
    HunterController::DoDead();
    GameManager* gm = GameManager::Instance();
    // Set directly: the state change's effects would show the camera and hide the player once more.
    gm->PlayerCondition = PC::Dead;
    RoleCondition = PC::Dead;
    MatchEvents::Add("PlayerHunterDead");
    gm->GameOver(false);
    MatchSocial& social = MatchSocial::Current();
    social.LogEventEn("Game_zMode", "Fail");
    social.LogDICEvent("level_finish", {{"mode", DataManager::Instance().GetModeString()},
                                        {"level", ""},
                                        {"result", "z1"},
                                        {"level_duration", MatchScreens::Current().PlayTime()}});
}
