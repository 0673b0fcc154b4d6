// The player's farmer: wake, movement by joystick, skin, talents, door alarms and death.
#include "match/characters/PlayerController.h"
#include "match/characters/RoleController.h"
#include "data/Data.h"
#include "engine/core/MathJson.h"
#include "engine/motion/SkeletonAnimation.h"
#include "engine/view/SpriteRenderer.h"
#include "engine/view/ui/RectTransform.h"
#include "match/MatchEvents.h"
#include "match/MatchSocial.h"

#include "match/abilities/AbilityDoor.h"
#include "match/abilities/SkillAbility.h"
#include "match/abilities/TalentAbilityControler.h"
#include "match/characters/Health.h"
#include "data/DataManager.h"
#include "data/SkinDataSvc.h"
#include "engine/core/Log.h"
#include "engine/core/Messenger.h"
#include "engine/core/Time.h"
#include "engine/motion/FeedbackGroup.h"
#include "engine/view/TextMesh.h"
#include "engine/view/ui/Joystick.h"
#include "engine/world/i18n/Localization.h"
#include "engine/world/physics/Rigidbody2D.h"
#include "match/BuildingGround.h"
#include "match/MatchScreens.h"
#include "match/Room.h"

#include <algorithm>

// Drives the player's farmer from the joystick until it lies down, then runs the guide hints and
// the door alarm from the same fixed step. ChangeCondition receives the match state and moves
// GuideStep to 1 in a room and 2 in bed; that number stops the movement, hides the guide arrow and
// lets CheckGuideStep run. EnterBed needs CurrentRoom to be set beforehand, because the door and
// bed are taken from it. Skins load in a background task, so skills arrive some time after SetSkin
// returns. Death is noticed in FixedProcessAbility and goes through DoDead to the GameManager.
KM_REGISTER_COMPONENT_BASE(PlayerController, RoleController);
// EnterBed names ShowSkillBuildChoosePopup by string in its Invoke call, so a rename has to change
// that string as well as this entry.
KM_REGISTER_METHODS(PlayerController, KM_METHOD(PlayerController, ShowSkillBuildChoosePopup),
                    KM_METHOD(PlayerController, DoGuard));

const engine::FieldTable<PlayerController>& PlayerController::Fields() {
    static const auto t = engine::FieldTable<PlayerController>()
                              .Add("MoveStick", &PlayerController::MoveStick)
                              .Add("DoorHealthHeartFeedback", &PlayerController::DoorHealthHeartFeedback)
                              .Add("HandAnimation", &PlayerController::HandAnimation)
                              .Add("RepairNpcTalk", &PlayerController::RepairNpcTalk)
                              .Add("DoorAbility", &PlayerController::DoorAbility);
    return t;
}
KM_REGISTER_FIELDS(PlayerController);

using PC = GameManager::PlayerConditions;

void PlayerController::Awake() {
    RoleController::Awake();
    // Comes after the base Awake, which hides the label; in the other order the name would stay
    // hidden in every language.
    if (NameText) NameText->gameObject()->SetActive(engine::Localization::CurrentLanguageCode() != "zh");
    AddTalent();
    lastGuideMode = GuidModeTypeNewVersion::none;
    using G = GuidModeTypeNewVersion;
    // The order of play, which differs from the enum's numbering: the door comes before the
    // farmland. NowGuideIdx is a position in this list, so index 0 means doorClickGuide although
    // that enumerator's value is 2.
    guideModes = {G::doorClickGuide,
                  G::farmlandClickGuide,
                  G::buildShotAfterDoorGuide,
                  G::shotLevelUpGuide,
                  G::buildFlashGrassRoundBedGuide,
                  G::buildSunflowerRoundFlashGrassGuide,
                  G::clickFloatingBox,
                  G::Done};
    DataManager::Instance().GameData.NowGuideIdx = 0;
}

// Runs death, facing, movement, guide and door alarm in that order. Both death tests come first,
// so a dead farmer neither moves nor raises alarms; the IsDead test keeps DoDead from running
// again while the health still reads dead.
void PlayerController::FixedProcessAbility() {
    GameManager* gm = GameManager::Instance();
    if (gm->PlayerCondition == PC::Dead) return;
    if (CurrentHealth && CurrentHealth->IsDead) {
        if (!IsDead) DoDead();
        return;
    }
    const float h = MoveStick ? MoveStick->Horizontal() : 0;
    const float v = MoveStick ? MoveStick->Vertical() : 0;
    if (Mode && h != 0) {
        // The model is drawn facing left; turning it half round about the vertical axis mirrors it.
        const engine::Vec3 e = h > 0 ? ModelRotationValueRight : ModelRotationValueLeft;
        engine::Vec3 s = Mode->transform()->localScale();
        // The absolute value is taken before the sign, so holding the stick one way does not flip
        // the model on every step. With e.y at 180 a scale of 0.5 becomes -0.5 and stays there;
        // with e.y at 0 it returns to 0.5.
        s.x = std::abs(s.x) * ((std::abs(e.y) >= 90 && std::abs(e.y) <= 270) ? -1.f : 1.f);
        Mode->transform()->SetLocalScale(s);
    }
    const float dt = engine::Time::fixedDeltaTime();
    // In bed the stick no longer moves the farmer: the movement is zeroed, and the body below is
    // sent to the place it already has.
    if (GuideStep == 2) {
        CurrentMovement = {};
    } else {
        // The blend goes from CurrentSpeed towards the stick's target by this fraction. The clamp
        // keeps it from passing the target if a step ever lasts longer than one second.
        const float t = std::clamp(dt, 0.f, 1.f);
        CurrentMovement = CurrentSpeed + (engine::Vec3{h, v, 0} * RunSpeed() - CurrentSpeed) * t;
    }
    if (RigidBody) {
        const engine::Vec2 p = RigidBody->position();
        RigidBody->MovePosition({p.x + CurrentMovement.x * dt, p.y + CurrentMovement.y * dt});
    }
    SetCharacterState(h != 0 || v != 0 ? "walk" : "await");

    DataManager& dm = DataManager::Instance();
    if (dm.GameMode() == 2) {
        // Looked up on first need and then kept. The arrow shows only while the guide is on and
        // the farmer is not yet in bed.
        if (!guideArrow) guideArrow = engine::GameObject::Find("Guide/GuideArrow");
        if (guideArrow) guideArrow->SetActive(dm.IsDoGameGuide() == 1 && GuideStep < 2);
        if (dm.IsDoGameGuide() == 1) {
            // The size test guards the index into guideModes on the next line. This is reached on
            // every fixed step, and CheckGuideStep itself ignores a mode it has already handled.
            if (GuideStep == 2 && dm.MultiLevel() == 9001 && dm.GameData.NowGuideIdx < int(guideModes.size()))
                CheckGuideStep(guideModes[size_t(dm.GameData.NowGuideIdx)]);
        } else {
            // With the guide off the index is parked on the last entry, Done: 7 for the eight
            // modes filled in by Awake.
            dm.GameData.NowGuideIdx = int(guideModes.size()) - 1;
        }
    }
    if (DoorAbility && DoorAbility->CurrentHealth && DoorHealthHeartFeedback) {
        const Health& door = *DoorAbility->CurrentHealth;
        // The alarm plays below 45 percent of the door's health: with a maximum of 200 it starts
        // under 90 and stops once the door is back at 90 or more. Asking IsPlaying first keeps the
        // feedback from being restarted on every step.
        if (door.MaxHealth * 0.45f > door.CurrentHealth) {
            if (!DoorHealthHeartFeedback->IsPlaying()) DoorHealthHeartFeedback->Play();
        } else if (DoorHealthHeartFeedback->IsPlaying()) {
            DoorHealthHeartFeedback->Stop();
        }
    }
}

void PlayerController::ChangeCondition(PC condition) {
    // A repeated condition is dropped, so the start gold and power in EnterBed are not paid again
    // while the state stays Bed.
    if (RoleCondition == condition) return;
    RoleCondition = condition;
    DataManager& dm = DataManager::Instance();
    if (condition == PC::Room) {
        GuideStep = 1;
        if (dm.IsDoGameGuide() == 1) engine::Messenger::Broadcast("AskTaskProgress");
    } else if (condition == PC::Bed) {
        EnterBed();
    } else if (condition == PC::Dead) {
        // The bed shows its own picture of the sleeper, separate from the farmer's model, so it
        // has to be hidden here on death.
        if (Bed && Bed->Image)
            if (engine::Transform* img = Bed->Image->transform()->Find("RoleImage"))
                img->gameObject()->SetActive(false);
    }
}

// Takes over the room's door and bed, swaps the walking model for the sleeper in the bed, pays the
// start gold and power, then opens what the match mode calls for. Without a room the door and bed
// steps are skipped, but the payment is still made.
void PlayerController::EnterBed() {
    DataManager& dm = DataManager::Instance();
    MatchScreens::Current().ShowSkillBar();
    GuideStep = 2;
    Room* room = CurrentRoom.get();
    // Makes the link mutual: the farmer already points to the room, and now the room points back
    // to the farmer.
    if (room && room->CurrentPlayer.get() != this) room->CurrentPlayer = this;
    if (room && room->DoorGround) {
        Door = room->DoorGround;
        if (Door->Health && !Door->Health->IsDead) {
            if (room->DoorAbility) room->DoorAbility->ShowHealthBar();
        }
        // Leads the door's death to OnDoorHealthDeadEvent, which offers the reborn popup.
        if (Door->Health) Door->Health->HealthDeadEvent.Add(this, &PlayerController::OnDoorHealthDeadEvent);
        Door->InitData();
    }
    if (room && room->BedGround) {
        Bed = room->BedGround;
        // With a physics body the jump is made on the body, since FixedProcessAbility reads its
        // next position from there; the transform is set only when there is no body.
        if (RigidBody)
            RigidBody->SetPosition({Bed->transform()->position().x, Bed->transform()->position().y});
        else
            transform()->SetPosition(Bed->transform()->position());
        Bed->ShowSleeper(*this);
    }
    if (room) {
        // Marks the room as working and drops any AI holder, as the player now holds it.
        room->HasWork = true;
        room->CurrentAI = nullptr;
    }
    if (Mode) Mode->SetActive(false);
    if (dm.IsDoGameGuide() == 1) engine::Messenger::Broadcast("AskTaskProgress");
    const int startGold = StartGold();
    // Added to what the player already has, not set in its place; the power below is handled the
    // same way.
    dm.SetGold(dm.Gold() + Data::BedStartGold + startGold);
    engine::LogInfo("player",
                    engine::Str("Data.BedStartGold:", Data::BedStartGold, ",startGold:", startGold));
    dm.SetPower(dm.Power() + Data::BedStartPower + StartPower());
    // Recorded after both payments, so the event carries the new totals.
    MatchEvents::Add(engine::Str("PlayerInBed gold ", dm.Gold(), " power ", dm.Power()));
    const int mode = GameManager::Instance()->Mode();
    // Mode 6 only reports guide step 1; the skill-building choice and the mode 2 popup belong to
    // the other modes.
    if (mode == 6) {
        engine::Messenger::Broadcast("GuideStepEvent", std::any(1));
    } else {
        // The choice of a skill building needs talent 8003 or the full unlock that AddTalent noted
        // in UnLockAllTalents; it opens after a delay of 20.
        const auto& talents = dm.GameData.Talent;
        if (UnLockAllTalents || std::find(talents.begin(), talents.end(), 8003) != talents.end())
            Invoke("ShowSkillBuildChoosePopup", 20);
        if (mode == 2) MatchScreens::Current().ShowSuperBeginPopUp();
    }
    if (NameText) {
        // The name moves from the farmer's own label to the bed's, because the farmer's model is
        // now hidden.
        NameText->gameObject()->SetActive(false);
        if (Bed) Bed->SetNameText(NameText->text);
    }
    if (mode == 1) MatchSocial::Current().LogEvent("单人模式-上床", "{}");
    if (mode == 2) MatchSocial::Current().LogEvent("多人模式-上床", "{}");
}

void PlayerController::SetSkin(int id) {
    // The trial mark is read now: the caller clears it as soon as this returns, long before the
    // skeleton has loaded.
    SetSkin(id, DataManager::Instance().PlayerSkinTry() != 0);
}

void PlayerController::SetSkin(int id, bool trialSkin) {
    // Only starts the work. The caller gets control back without waiting for the skeleton, so it
    // must not count on the skills being there yet.
    SetSkinFarmer(id, trialSkin).Named("PlayerController.SetSkin").Forget();
}

// Sets the id, waits for the skeleton, then adds the skills that are open and last the guard. An
// id with no row skips the skeleton and the row's skills, but the guard is still added.
engine::Task<void> PlayerController::SetSkinFarmer(int id, bool trialSkin) {
    SetSkinId(id);
    DataManager& dm = DataManager::Instance();
    auto row = dm.GetSkinById(id);
    if (row && skeletonAnmi)
        co_await SetSkeletonAnmi("SkeletonAnmi/SkeletonAsset/" + row->path(), row->SkeletonSkinName());
    if (row && SkillAbilities) {
        auto ids = SkinDataSvc::Instance().GetSkillsBySkin(*row);
        for (size_t i = 0; i < ids.size(); ++i) {
            // An empty entry is skipped but keeps its place, because MatchSkinSkillHas is asked by
            // slot: in a list of "11", "", "13" the last is checked as slot 2, not 1.
            if (ids[i].empty()) continue;
            const int skill = std::atoi(ids[i].c_str());
            auto skillRow = dm.GetRoleSkillById(skill);
            // One of three things opens a skill: lock type 1 in its row, the match holding that
            // slot for this skin, or a trial of the skin.
            const bool open =
                (skillRow && skillRow->lockType() == 1) || dm.MatchSkinSkillHas(id, int(i)) || trialSkin;
            if (!open) continue;
            AddSkill(ids[i]);
        }
    }
    // Added only if the component type is registered. Role is set before Init, so the ability
    // knows its owner when it is initialised.
    if (SkillAbilities && engine::ComponentRegistry::Instance().Find("SkillGuard"))
        if (auto* guard = dynamic_cast<SkillAbility*>(SkillAbilities->AddComponent("SkillGuard"))) {
            guard->Role = this;
            guard->Init(this);
        }
}

void PlayerController::AddTalent() {
    DataManager& dm = DataManager::Instance();
    GameDataStruct& record = dm.GameData;
    std::vector<int> ids;
    if (record.startWithFullTalentOnce || record.startWithFullTalentAllTime) {
        UnLockAllTalents = true;
        // The one-time grant is used up here and SaveData at the end stores that; the all-time
        // grant is left standing.
        record.startWithFullTalentOnce = false;
        for (const auto& row : dm.Talents())
            ids.push_back(row->id());
    } else {
        // A talent acts once however often an older record lists it.
        for (int id : record.Talent)
            if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    // One bad talent row is logged and skipped; the others still apply.
    for (int id : ids) {
        try {
            TalentAbilityControler::Add(this, id);
        } catch (const std::exception& e) {
            engine::LogError("player", engine::Str("talent ", id, " skipped: ", e.what()));
        }
    }
    dm.SaveData();
}

void PlayerController::ShowSkillBuildChoosePopup() {
    MatchScreens::Current().SetPause(true);
    MatchScreens::Current().ShowSkillBuildChoosePopup();
}

void PlayerController::OnDoorHurt() {
    engine::Messenger::Broadcast("PlayerHurt", std::any(this));
    DataManager& dm = DataManager::Instance();
    const int mode = GameManager::Instance()->Mode();
    // isShowHand latches: the hand is switched on the first time these conditions hold, and later
    // hits leave it alone. The broadcast above goes out on every hit regardless.
    if ((mode == 1 || mode == 2) && dm.IsDoGameGuide() == 1 && !isShowHand && CurrentHealth &&
        CurrentHealth->CurrentHealth / CurrentHealth->MaxHealth < 0.5f) {
        isShowHand = true;
        if (HandAnimation) HandAnimation->SetActive(true);
    }
}

void PlayerController::OnDoorHealthDeadEvent() {
    // While one offer is open, further door deaths are ignored; the popup's callback clears the
    // mark so that a later death can ask again.
    if (hasShowReborn) return;
    hasShowReborn = true;
    // The callback may run after the farmer is gone, so it holds a Ref and tests it instead of
    // capturing a bare pointer.
    engine::Ref<PlayerController> self(this);
    MatchScreens::Current().ShowDoorRebornPopup([self] {
        if (self) self->hasShowReborn = false;
    });
}

void PlayerController::DoGuard() {
    if (!SkillAbilities) return;
    for (auto* c : SkillAbilities->GetComponents<SkillAbility>())
        if (c->TypeName() == "SkillGuard") {
            // Cleared first so that a guard still cooling down can be used at once; only the first
            // SkillGuard found is fired.
            c->SetIsCd(false);
            c->DoSkill();
            return;
        }
}

void PlayerController::DoDead() {
    RoleController::DoDead();
    GameManager* gm = GameManager::Instance();
    // Set before GameOver, so anything that reads the condition from there on sees a dead player,
    // and FixedProcessAbility returns at its first test.
    gm->PlayerCondition = PC::Dead;
    MatchEvents::Add("PlayerDead");
    gm->GameOver(false);
    gm->ReportFarmerLoss();
}

void PlayerController::CheckGuideStep(GuidModeTypeNewVersion guideMode) {
    DataManager& dm = DataManager::Instance();
    // FixedProcessAbility asks on every step; comparing with lastGuideMode makes each mode act
    // once when it is entered.
    if (dm.IsDoGameGuide() != 1 || GuideStep != 2 || guideMode == lastGuideMode) return;
    lastGuideMode = guideMode;
    using G = GuidModeTypeNewVersion;
    Room* room = CurrentRoom.get();
    // Marks a ground as the guide's target and remembers its hand, so the next step can hide it. A
    // null ground is ignored, so the cases below can pass on a failed search.
    auto point = [this](BuildingGround* g) {
        if (!g) return;
        g->isGuiding = true;
        if (g->GuideHand) {
            g->GuideHand->SetActive(true);
            lastGuidHand = g->GuideHand;
        }
    };
    auto hideLast = [this] {
        if (lastGuidHand) lastGuidHand->SetActive(false);
    };
    // Indexed by the enum's value, so the order must follow the enum and not guideModes:
    // shotLevelUpGuide is 4 and reads the fifth entry.
    static const char* names[] = {"none",
                                  "farmlandClickGuide",
                                  "doorClickGuide",
                                  "buildAfterDoorGuide",
                                  "shotLevelUpGuide",
                                  "buildFlashGrassRoundBedGuide",
                                  "buildSunflowerRoundFlashGrassGuide",
                                  "clickFloatingBox",
                                  "Done"};
    if (guideMode == G::none) return;
    engine::LogInfo("guide", names[int(guideMode)]);
    // Must come before the switch: point replaces lastGuidHand, so hiding afterwards would switch
    // off the new hand and leave the old one showing.
    hideLast();
    switch (guideMode) {
    case G::farmlandClickGuide:
        if (room) point(room->BedGround.get());
        break;
    case G::doorClickGuide:
        if (room) point(room->DoorGround.get());
        break;
    case G::buildShotAfterDoorGuide:
        // Kept in a member because the level-up step points at this same spot again.
        if (room) guideShot = FindGuideTileRound(room->DoorGround.get());
        point(guideShot.get());
        break;
    case G::shotLevelUpGuide:
        point(guideShot.get());
        break;
    case G::buildFlashGrassRoundBedGuide:
        // Kept as the centre of the next search, which looks for the sunflower's spot beside this
        // one.
        if (room) guideFlashGrass = FindGuideTileRound(room->BedGround.get());
        point(guideFlashGrass.get());
        break;
    case G::buildSunflowerRoundFlashGrassGuide:
        point(FindGuideTileRound(guideFlashGrass.get()));
        break;
    case G::clickFloatingBox:
        MatchSocial::Current().LogEventWithRateAndMulti("Ads_BMC", "");
        break;
    default:
        break;
    }
}

BuildingGround* PlayerController::FindGuideTileRound(BuildingGround* ground) {
    Room* room = CurrentRoom.get();
    if (!ground || !room) return nullptr;
    const engine::Vec3 at = ground->transform()->position();
    // The offsets are the outer loop, so a spot below wins over one to the right whatever the
    // order of FloorGrounds. For a ground at (2, 3) the first target is (2, 2.1); a spot at (2.3,
    // 2.2) gives 0.09 + 0.01 = 0.1, under the 0.3 limit, and is taken. The limit is a squared
    // distance, about 0.55 units.
    static const engine::Vec2 offsets[] = {{0, -0.9f}, {0.9f, 0}, {0, 0.9f}, {-0.9f, 0}};
    for (engine::Vec2 o : offsets)
        for (const auto& spot : room->FloorGrounds) {
            if (!spot) continue;
            const engine::Vec3 p = spot->transform()->position();
            const float dx = p.x - (at.x + o.x), dy = p.y - (at.y + o.y);
            if (dx * dx + dy * dy < 0.3f) return spot.get();
        }
    return nullptr;
}
