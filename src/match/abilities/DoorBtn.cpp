// The door toggle and the door slide.
#include "match/abilities/DoorBtn.h"
#include "engine/core/MathJson.h"

#include "match/abilities/DoorAnimation.h"
#include "match/characters/Health.h"
#include "match/characters/HunterController.h"
#include "match/characters/PlayerController.h"
#include "engine/core/Messenger.h"
#include "engine/core/Time.h"
#include "engine/motion/FeedbackGroup.h"
#include "engine/world/physics/Collider2D.h"
#include "match/BuildingGround.h"
#include "match/GameManager.h"
#include "match/MatchEvents.h"
#include "match/Room.h"

#include <cmath>

// Toggles doors and slides their pictures. DoorBtn switches the blocking collider and the arrow at
// once, then hands over to DoorAnimation through two fields: IsOpen gives the direction, and
// OpenTime set to 0 starts the slide. DoorAnimation moves the picture over the next frames, and
// when a shutting slide has settled it runs OnDoorClose, which deals with the hunters. Gameplay
// blocking therefore changes immediately, the push and the new paths only after the slide.
KM_REGISTER_COMPONENT(DoorBtn);
KM_REGISTER_COMPONENT(DoorAnimation);
KM_REGISTER_METHODS(DoorBtn, KM_METHOD(DoorBtn, OnClick));

const engine::FieldTable<DoorBtn>& DoorBtn::Fields() {
    static const auto t = engine::FieldTable<DoorBtn>()
                              .Add("DoorImg", &DoorBtn::DoorImg)
                              .Add("Collider2D", &DoorBtn::Collider2D)
                              .Add("ArrowEffect", &DoorBtn::ArrowEffect)
                              .Add("OpenDoorPosition", &DoorBtn::OpenDoorPosition)
                              .Add("DoorAnim", &DoorBtn::DoorAnim)
                              .Add("CloseDoorFeedbacks", &DoorBtn::CloseDoorFeedbacks);
    return t;
}
KM_REGISTER_FIELDS(DoorBtn);

void DoorBtn::Awake() {
    // The lambda captures this, so the listener must go before the object does; passing this as
    // the owner lets OnDestroy remove it.
    engine::Messenger::AddListener("PlayerInBed", std::function<void()>([this] { PlayerInBed(); }), this);
    OpenDoor();
    HideBtn();
    if (DoorImg) DoorImg->transform()->SetLocalPosition(OpenDoorPosition);
    // Can follow OpenDoor because that call only sets flags; the position is first read in the
    // animation's Update.
    if (DoorAnim) DoorAnim->OpenDoorPosition = OpenDoorPosition;
}

void DoorBtn::OnDestroy() {
    engine::Messenger::RemoveListeners(this);
}

void DoorBtn::OpenDoor() {
    // An open door is left alone, so a repeated call does not restart the slide. CloseDoor has the
    // mirrored guard.
    if (!DoorAnim || DoorAnim->IsOpen) return;
    if (Collider2D) Collider2D->SetActive(false);
    DoorAnim->IsOpen = true;
    DoorAnim->OpenTime = 0;
    if (ArrowEffect) ArrowEffect->SetActive(true);
}

void DoorBtn::CloseDoor() {
    if (!DoorAnim || !DoorAnim->IsOpen) return;
    if (Collider2D) Collider2D->SetActive(true);
    DoorAnim->IsOpen = false;
    DoorAnim->OpenTime = 0;
    if (CloseDoorFeedbacks) CloseDoorFeedbacks->Play();
    if (ArrowEffect) ArrowEffect->SetActive(false);
    engine::Transform* spot = transform()->parent();
    // The event is named after the object two levels up, the parent of the door spot, and falls
    // back to this component's own name when that level is missing.
    MatchEvents::Add("DoorShut " + (spot && spot->parent() ? spot->parent()->gameObject()->name() : name()));
}

void DoorBtn::OnClick() {
    engine::Transform* parent = transform()->parent();
    BuildingGround* spot = parent ? parent->gameObject()->GetComponent<BuildingGround>() : nullptr;
    // A destroyed door ignores the toggle. A spot with no BuildingGround or no Health skips this
    // test and toggles freely.
    if (spot && spot->Health && spot->Health->IsDead) return;
    if (DoorAnim && DoorAnim->IsOpen)
        CloseDoor();
    else
        OpenDoor();
}

void DoorBtn::HideBtn() {
    // This is the collider component on the button itself, not the Collider2D field, which is the
    // object that blocks the doorway. Disabling it leaves the door's state untouched.
    if (auto* c = GetComponent<engine::Collider2D>()) c->SetEnabled(false);
}

void DoorBtn::ActiveOpenBtn() {
    if (auto* c = GetComponent<engine::Collider2D>()) c->SetEnabled(true);
}

void DoorBtn::PlayerInBed() {
    GameManager* gm = GameManager::Instance();
    Room* room = gm->PlayerController ? gm->PlayerController->CurrentRoom.get() : nullptr;
    if (room) {
        engine::Transform* parent = transform()->parent();
        // Each listening button gets the message, so it has to check that its parent is the door
        // of the player's own room.
        if (room->Door && parent && parent->gameObject() == room->Door.get()) {
            CloseDoor();
            gameObject()->SetActive(false);
        }
    }
    // Outside the room test, so the arrows of other doors are hidden as well.
    if (ArrowEffect) ArrowEffect->SetActive(false);
}

void DoorAnimation::Awake() {
    // If the path is not found arrow stays null, and OnDoorClose then pushes nobody.
    if (engine::Transform* parent = transform()->parent())
        if (engine::Transform* a = parent->Find("TopBtn/ArrowEffect/Node/Image")) arrow = a;
}

void DoorAnimation::Update() {
    // OpenTime starts at 1, past the slide time, so a door stays idle until someone sets it to 0.
    // The frame that passes 0.3 still draws, with f capped at 1: 0.29 plus 0.02 gives 0.31. The
    // settling step below runs one frame later.
    if (OpenTime <= kSlideTime) {
        OpenTime += engine::Time::deltaTime();
        isReset = false;
        const float f = std::min(OpenTime / kSlideTime, 1.f);
        const engine::Vec3 from = IsOpen ? engine::Vec3{} : OpenDoorPosition;
        const engine::Vec3 to = IsOpen ? OpenDoorPosition : engine::Vec3{};
        transform()->SetLocalPosition(engine::Vec3::Lerp(from, to, f));
        return;
    }
    // Makes the settling step run once per slide; without it OnDoorClose would fire every frame on
    // a shut door.
    if (isReset) return;
    transform()->SetLocalPosition(IsOpen ? OpenDoorPosition : engine::Vec3{});
    isReset = true;
    if (!IsOpen) OnDoorClose();
}

std::optional<engine::Vec3> DoorAnimation::PushOffset(float degrees) {
    // Brings the angle into 0 to 359, since % keeps the sign: -90 becomes 270. The next test
    // rejects angles more than 0.01 from a whole degree, so 90.005 counts as 90 and 90.4 gives no
    // push.
    int a = int(std::lround(degrees)) % 360;
    if (a < 0) a += 360;
    if (std::abs(degrees - std::round(degrees)) > 0.01f) return std::nullopt;
    switch (a) {
    case 0:
        return engine::Vec3{0, -0.5f, 0};
    case 90:
        return engine::Vec3{0.5f, 0, 0};
    case 180:
        return engine::Vec3{0, 0.5f, 0};
    case 270:
        return engine::Vec3{-0.5f, 0, 0};
    default:
        return std::nullopt;
    }
}

// An overlap test with strict comparisons, so touching edges do not count. For a door at x 2 the
// hunter's x must lie between 1.9 and 3, and y works the same way.
bool DoorAnimation::InDoorway(engine::Vec3 door, engine::Vec3 hunter) {
    // The door's 1 x 1 square and the hunter's 0.1 x 0.1 square, both from their lower-left corners.
    return door.x < hunter.x + 0.1f && hunter.x < door.x + 1 && door.y < hunter.y + 0.1f &&
           hunter.y < door.y + 1;
}

void DoorAnimation::OnDoorClose() {
    GameManager* gm = GameManager::Instance();
    if (!gm->Hunters.empty() && gm->Hunters.front()) {
        engine::GameObject* first = gm->Hunters.front().get();
        const engine::Vec3 door = transform()->position();
        // The hunter is placed relative to the door, not nudged from where it stood, so it ends
        // half a unit from the door's position wherever in the doorway it was.
        if (InDoorway(door, first->transform()->position()) && arrow)
            if (auto push = PushOffset(arrow->rotation())) first->transform()->SetPosition(door + *push);
    }
    Room* room = gm->PlayerController ? gm->PlayerController->CurrentRoom.get() : nullptr;
    if (!room || gm->GameCondition != GameManager::GameConditions::Hunt) return;
    for (const auto& h : gm->HunterControllers)
        if (h && !h->IsDead && h->HasInRoom.get() != room) h->RePath();
}
