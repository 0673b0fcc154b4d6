// The tutorial's set-up, advance rules, hunters and camera glides; the steps are in GuideModeSteps.cpp
// and the bubble, panels and spotlight in GuideModeMasks.cpp.
#include "match/GuideMode.h"

#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Messenger.h"
#include "engine/core/Time.h"
#include "engine/store/PrefStore.h"
#include "engine/view/Camera.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/view/ui/Text.h"
#include "engine/world/physics/Rigidbody2D.h"
#include "match/BuildingGround.h"
#include "match/CameraFollow.h"
#include "match/GameManager.h"
#include "match/MatchEvents.h"
#include "match/Room.h"
#include "match/characters/Health.h"
#include "match/characters/HunterController.h"
#include "ui/GUIManager.h"

#include <cmath>

// Drives the tutorial as one step counter: a step is performed once on entry and then waits until
// a posted message, the room's attack event or a timer calls Advance. Build, tab and repair
// messages are tested against the current step, so one that comes at another time changes nothing.
// Camera glides and timed steps run as coroutines beside this, and a glide compares a counter
// after its waits to learn whether a newer one has replaced it. Hunters are revived or cloned on
// request, and their deaths are counted in whatever step they happen.
KM_REGISTER_COMPONENT(GuideMode);

// Built once, on the first call. It lists the scene settings only; the step, the counters and the
// mask animation values stay out and start from their in-class defaults.
const engine::FieldTable<GuideMode>& GuideMode::Fields() {
    static const auto t = engine::FieldTable<GuideMode>()
                              .Add("UICamera", &GuideMode::UICamera)
                              .Add("CanvasRect", &GuideMode::CanvasRect)
                              .Add("FollowCamera", &GuideMode::FollowCamera)
                              .Add("MoveCamera", &GuideMode::MoveCamera)
                              .Add("TopValuePanel", &GuideMode::TopValuePanel)
                              .Add("SkillList", &GuideMode::SkillList)
                              .Add("GuideRoom", &GuideMode::GuideRoom)
                              .Add("Hunter", &GuideMode::Hunter)
                              .Add("HunterStartPos", &GuideMode::HunterStartPos)
                              .Add("Hands", &GuideMode::Hands)
                              .Add("NpcTalk", &GuideMode::NpcTalk)
                              .Add("GameMask", &GuideMode::GameMask)
                              .Add("GameDarken", &GuideMode::GameDarken)
                              .Add("TopMask", &GuideMode::TopMask)
                              .Add("RightMask", &GuideMode::RightMask)
                              .Add("LeftMask", &GuideMode::LeftMask)
                              .Add("DownMask", &GuideMode::DownMask)
                              .Add("BuildingListContent", &GuideMode::BuildingListContent)
                              .Add("BuildingListTags", &GuideMode::BuildingListTags)
                              .Add("TowerGrounds", &GuideMode::TowerGrounds)
                              .Add("OtherGrounds", &GuideMode::OtherGrounds)
                              .Add("OverTowerGrounds", &GuideMode::OverTowerGrounds);
    return t;
}
KM_REGISTER_FIELDS(GuideMode);

namespace {
// An unset scene reference is skipped, so callers need no null test of their own.
void SetActive(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}
} // namespace

void GuideMode::Start() {
    GameManager::Instance()->IsWeakenHunter = true;
    if (NpcTalk) {
        if (engine::Transform* t = NpcTalk->transform()->Find("Image/Image/Text"))
            npcTalkText = t->gameObject()->GetComponent<engine::Text>();
        // Looked up before DoStep runs below, because step 0 places the bubble by this rectangle.
        if (engine::Transform* t = NpcTalk->transform()->Find("DefaultPosition"))
            npcTaklDefaultPosition = dynamic_cast<engine::RectTransform*>(t);
    }
    if (!npcTalkText) engine::LogError("guide", "the guide's bubble has no \"Image/Image/Text\"");
    // The scene's own rate has to be read before any glide starts, as glides overwrite Speed and
    // put this value back afterwards.
    if (FollowCamera) followSpeed_ = FollowCamera->Speed;
    SetActive(TopValuePanel, false);
    SetActive(SkillList, false);
    SetActive(GameDarken, false);
    SetActive(GameMask, false);
    step = 0;
    DoStep();
    engine::Messenger::AddListener(
        "GuideStepEvent",
        std::function<void(const std::any&)>([this](const std::any& v) { OnGuideStepEvent(v); }), this);
}

// Both subscriptions point at this object, so they end with it. The room's event is left only if
// step 3 really joined it, which attackListening_ records.
void GuideMode::OnDestroy() {
    engine::Messenger::RemoveListeners(this);
    if (attackListening_ && GuideRoom)
        GuideRoom->TargetHunterAttackActive.Remove(this, &GuideMode::OnHunterAttack);
}

void GuideMode::Advance() {
    ++step;
    DoStep();
}

// The payload may be a plain int or an EventType; any other type is dropped. An int outside the
// enum, such as 9, matches no case and does nothing.
void GuideMode::OnGuideStepEvent(const std::any& message) {
    int value = -1;
    if (const int* i = std::any_cast<int>(&message))
        value = *i;
    else if (const EventType* e = std::any_cast<EventType>(&message))
        value = int(*e);
    else
        return;
    switch (EventType(value)) {
    // There is no step test here: each of these messages moves the tutorial on by one.
    case EventType::PlayerNearBed:
    case EventType::PlayerInBed:
        Advance();
        return;
    case EventType::BuildingBuildClick:
        // These are the steps that ask for a tap on a build spot; the step after each frames a row
        // or a tab of the build list. A second tap while step 3 is showing is ignored, so it
        // cannot skip the purchase.
        if (step == 2 || step == 5 || step == 8 || step == 11 || step == 15 || step == 19 || step == 22)
            Advance();
        return;
    case EventType::BuildingTagClick:
        if (step == 16 || step == 20) Advance();
        return;
    case EventType::BuildingBuildOver:
        // These are the steps that frame a row to buy. After the taps of steps 15 and 19 a tab
        // must be chosen first, which is why 17 and 21 stand here and not 16 and 20.
        if (step == 3 || step == 6 || step == 9 || step == 12 || step == 17 || step == 21 || step == 23)
            Advance();
        return;
    case EventType::HunterDead:
        // Counted before the step is looked at, so a death at any time goes towards the win. If
        // the second hunter falls during step 15, only the count changes, to 2, and the tutorial
        // stays where it is.
        ++hunterDeadCount;
        MatchEvents::Add(engine::Str("GuideHunterDead ", hunterDeadCount));
        if (step == 7) {
            Advance();
        } else if (step == kLastStep && hunterDeadCount >= kHuntersToWin) {
            Win();
        }
        return;
    case EventType::RepairDoor:
        if (step == 24) Advance();
        return;
    }
}

void GuideMode::OnHunterAttack(HunterController*) {
    // Steps 4, 14 and 27 are those that let a hunter out. The first attack moves to 5, 15 or 28,
    // so the attacks that follow find no match here.
    if (step == 4 || step == 14 || step == 27) Advance();
}

void GuideMode::Win() {
    engine::PrefStore::Instance().SetInt("GuideOver", 1);
    MatchEvents::Add("GuideOver");
    GameManager::Instance()->GameOver(true);
}

void GuideMode::StartDelayStep(float seconds) {
    StartCoroutine(DelayStep(seconds));
}

// The timer does not remember who started it and advances whatever step is current when it ends.
// The steps that use it (1, 10, 13, 18, 25, 26 and 28) appear in none of the step lists above, so
// it is what moves them on.
engine::Routine GuideMode::DelayStep(float time) {
    co_await engine::WaitForSeconds(time);
    Advance();
}

// Covers the floor spots, the bed and the door, skipping empty entries. Steps call it with false
// and then switch one spot on through Clickable; the reverse order would leave nothing to tap.
void GuideMode::ActiveRoomClickEvent(bool isActive) {
    if (!GuideRoom) return;
    for (const auto& g : GuideRoom->FloorGrounds)
        if (g && g->ClickEvent) g->ClickEvent->SetActive(isActive);
    for (BuildingGround* g : {GuideRoom->BedGround.get(), GuideRoom->DoorGround.get()})
        if (g && g->ClickEvent) g->ClickEvent->SetActive(isActive);
}

void GuideMode::TargetCamera(engine::Transform* target, bool free) {
    // Raised first, so a glide still waiting from an earlier call sees another number and leaves
    // the cameras alone.
    ++glideGeneration_;
    SetActive(MoveCamera, false);
    if (FollowCamera) {
        FollowCamera->gameObject()->SetActive(true);
        FollowCamera->Target = target;
        // A replaced glide may have left the catch-up speed behind, since it ends before restoring
        // it.
        FollowCamera->Speed = followSpeed_;
    }
    if (free) StartCoroutine(FreeCameraAfterGlide());
}

// With no usable follow camera or target it answers true, so that a waiting glide ends at once.
// Only x and y count: 0.008 off on both axes has arrived, 0.02 off on one has not.
bool GuideMode::ViewOnTarget() const {
    if (!FollowCamera || !FollowCamera->gameObject()->activeInHierarchy() || !FollowCamera->Camera ||
        !FollowCamera->Target)
        return true;
    const engine::Vec3 c = FollowCamera->Camera->position(), t = FollowCamera->Target->position();
    return std::abs(c.x - t.x) <= kGlideArrival && std::abs(c.y - t.y) <= kGlideArrival;
}

engine::Routine GuideMode::FreeCameraAfterGlide() {
    // Taken before the first wait, to be compared with the members' later values.
    const int glide = glideGeneration_, from = step;
    co_await engine::WaitForSeconds(kGlideSeconds);
    // The follow camera closes a share of the distance each second: after the glide's fifth of a
    // second a far spot is still low on the screen, where the step's words sit (under the view's
    // middle). So the view goes on, faster, until it is on the spot or the step has moved on.
    if (glide == glideGeneration_ && FollowCamera) FollowCamera->Speed = kCatchUpSpeed;
    // Ends on arrival, on a step change or after three more seconds, so a spot the camera cannot
    // reach holds the view for about 3.2 seconds in all.
    for (float waited = 0; !ViewOnTarget() && step == from && waited < kGlideLongest;
         waited += engine::Time::deltaTime())
        co_await engine::NextFrame();
    if (glide != glideGeneration_) co_return; // a later step points the camera itself
    if (FollowCamera) FollowCamera->Speed = followSpeed_;
    // A tap on the spot opens the build list, which holds the drag camera until it closes.
    GUIManager* hub = GUIManager::Instance();
    // The list matters only if the step has changed since the glide began; otherwise the drag
    // camera comes on regardless.
    const bool listOpen = step != from && hub && hub->BuildingList && hub->BuildingList->activeSelf();
    if (!listOpen) SetActive(MoveCamera, true);
    if (FollowCamera) FollowCamera->gameObject()->SetActive(false);
}

// Reuses the first dead hunter in the game's list and clones the template only when there is none.
// hunterLevel must be set before the call.
void GuideMode::AddHunter() {
    GameManager* gm = GameManager::Instance();
    HunterController* h = nullptr;
    for (const auto& c : gm->HunterControllers)
        if (c && c->IsDead) {
            h = c.get();
            break;
        }
    if (h) {
        h->IsDead = false;
        // Death is flagged on the controller and on its health, and both must be cleared for a
        // revived hunter.
        if (h->CurrentHealth) h->CurrentHealth->IsDead = false;
        h->gameObject()->SetActive(true);
        if (HunterStartPos) {
            const engine::Vec3 at = HunterStartPos->position();
            h->transform()->SetPosition(at);
            // The physics body gets the same x and y, to keep it in agreement with the transform.
            if (h->RigidBody) h->RigidBody->SetPosition({at.x, at.y});
        }
    } else if (Hunter) {
        engine::GameObject* made = engine::Instantiate(Hunter->gameObject(), Hunter->transform()->parent());
        // The number is taken before the clone joins the list: with two controllers present the
        // suffix is 3.
        made->SetName(Hunter->gameObject()->name() + std::to_string(gm->HunterControllers.size() + 1));
        made->SetActive(true);
        h = made->GetComponent<HunterController>();
        gm->Hunters.emplace_back(made);
        gm->HunterControllers.emplace_back(h);
    }
    if (!h) {
        engine::LogError("guide", "the tutorial has no hunter template: no hunter comes");
        return;
    }
    const auto& rows = DataManager::Instance().SingleLevels();
    // hunterLevel is a row index, not a level; the level comes from that row. Outside the table
    // the hunter keeps the level it had, and the error is logged.
    if (hunterLevel >= 0 && hunterLevel < int(rows.size()))
        h->Level = rows[size_t(hunterLevel)]->level();
    else
        engine::LogError("guide",
                         engine::Str("no SingleLevel row ", hunterLevel, " for the tutorial's hunter"));
    h->Reset();
    h->InitData();
    // Filled last, after InitData, so the maximum read here is the one for the new level.
    if (h->CurrentHealth) h->CurrentHealth->SetHealth(h->CurrentHealth->MaxHealth);
    // The big one is drawn large; its body keeps the size that reaches the door (our colliders scale
    // with their object, and a body 2.5 times as wide could never come within reach of the door).
    if (hunterLevel == 2) {
        // Without a Mode object the whole hunter is scaled instead.
        engine::Transform* drawn = h->Mode ? h->Mode->transform() : h->transform();
        drawn->SetLocalScale({kBigHunterScale, kBigHunterScale, 1});
    }
    // Replaces the door that HunterOut has just aimed at. When no hunter could be made, the early
    // return leaves the view on the door.
    if (FollowCamera) FollowCamera->Target = h->transform();
    MatchEvents::Add(engine::Str("GuideHunter ", hunterLevel, " level ", h->Level, " health ",
                                 h->CurrentHealth ? h->CurrentHealth->MaxHealth : 0.f));
}

void GuideMode::HideAllHands() {
    for (const auto& hand : Hands)
        SetActive(hand, false);
}
