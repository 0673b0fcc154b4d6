// The tutorial's thirty steps: what each shows and sets, in the order of the tutorial. What a step waits
// for is in the advance rules (GuideMode.cpp) or a timed step here.
#include "match/GuideMode.h"

#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/view/Camera.h"
#include "engine/view/ui/Button.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/view/ui/Text.h"
#include "engine/world/i18n/Localization.h"
#include "match/BuildingGround.h"
#include "match/CameraFollow.h"
#include "match/GameManager.h"
#include "match/MatchEvents.h"
#include "match/Room.h"
#include "match/characters/Health.h"

namespace {
// Looked up in step 29 and given to the spots in OverTowerGrounds.
constexpr int kOverTowerBuilding = 3005;
// Bought once in step 16, before the player is led to the second tab.
constexpr int kStockedSkillBuilding = 6004;
constexpr float kDoorHealthFloor = 0.1f; // of the door's maximum, while the first hunter attacks

void SetActive(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}
// Gives null for a null transform as well as for one that is not a RectTransform.
engine::RectTransform* RectOf(engine::Transform* t) {
    return dynamic_cast<engine::RectTransform*>(t);
}
} // namespace

// Clears what the previous step showed, so a step names only what it needs. The bubble is the
// exception: it is switched on here, and steps that want it hidden turn it off themselves.
void GuideMode::DoStep() {
    HideAllHands();
    SetActive(NpcTalk, true);
    for (const auto& panel : {TopMask, RightMask, LeftMask, DownMask})
        if (panel) panel->gameObject()->SetActive(false);
    SetActive(GameDarken, false);
    SetActive(GameMask, false);
    if (step > kLastStep) return;
    MatchEvents::Add(engine::Str("GuideStep ", step));
    PerformStep();
}

// Sets a step up and returns; nothing here blocks. Steps that frame a row to buy also add gold or
// power, so the balance is raised before the player can tap.
void GuideMode::PerformStep() {
    GameManager* gm = GameManager::Instance();
    Room* room = GuideRoom.get();
    BuildingGround* bed = room ? room->BedGround.get() : nullptr;
    BuildingGround* door = room ? room->DoorGround.get() : nullptr;
    switch (step) {
    case 0:
        ShowHand(0);
        // The only step whose bubble is placed by the scene's default rectangle and not by a
        // framed item or the canvas's middle.
        Talk(0, [this] { return npcTaklDefaultPosition.get(); });
        break;
    case 1:
        // No Talk call, so the words of step 0 stay up for this tenth of a second.
        StartDelayStep(0.1f);
        break;
    case 2:
        // Hand and spotlight take world positions. The hand sits 0.85 below the light's centre
        // here, so it points at the spot without covering it.
        HandAt(2, -0.45f, -4);
        Talk(2);
        Spotlight(-0.45f, -3.15f);
        // Everything off first, then the one spot on: the bed is the only place in the room left
        // to tap.
        ActiveRoomClickEvent(false);
        Clickable(bed);
        CameraTo(bed);
        break;
    case 3:
        ShowHand(3);
        AddGold(25);
        PanelsOn(ListItem(0));
        // Joined before step 4 lets the first hunter out, so its first attack is heard. The flag
        // prevents a second subscription and tells OnDestroy to end this one.
        if (room && !attackListening_) {
            room->TargetHunterAttackActive.Add(this, &GuideMode::OnHunterAttack);
            attackListening_ = true;
        }
        break;
    case 4:
        SetActive(NpcTalk, false);
        gm->ChangeGameCondition(GameManager::GameConditions::Hunt);
        HunterOut(0);
        // With a maximum of 400 the limit handed over is 40.
        if (door && door->Health) door->Health->SetMinHealthLimit(kDoorHealthFloor * door->Health->MaxHealth);
        ActiveRoomClickEvent(false);
        break;
    case 5:
        Talk(5);
        HandAt(2, 0.43f, -1.178f);
        Spotlight(0.45f, -0.45f);
        // No switching off is needed first, because step 4 has already done that for the whole
        // room.
        Clickable(At(TowerGrounds, 0));
        CameraTo(At(TowerGrounds, 0));
        break;
    case 6:
        ShowHand(3);
        AddGold(8);
        // Frames the entire row, where the other purchase steps prefer the row's "Image" child.
        PanelsOn(ListRow(0));
        ActiveRoomClickEvent(false);
        break;
    case 7:
        // Sets no timer: only the first hunter's death leads on from here.
        Talk(7);
        break;
    case 8:
        HandAt(2, 0.43f, -0.33f);
        Talk(8);
        Spotlight(0.45f, 0.45f);
        ActiveRoomClickEvent(false);
        Clickable(door);
        CameraTo(door);
        break;
    case 9:
        ShowHand(3);
        AddGold(16);
        PanelsOn(ListItem(0));
        break;
    case 10:
        SetActive(TopValuePanel, true);
        // The panel is switched on just above, and its "GuideRect" child is looked up when the
        // framing runs.
        PanelsOn([this]() -> engine::RectTransform* {
            engine::Transform* t = TopValuePanel ? TopValuePanel->transform()->Find("GuideRect") : nullptr;
            return RectOf(t);
        });
        StartDelayStep(2);
        break;
    case 11:
        HandAt(2, 0.43f, -3.95f);
        Talk(11);
        Spotlight(0.45f, -3.15f);
        ActiveRoomClickEvent(false);
        Clickable(At(OtherGrounds, 0));
        CameraTo(At(OtherGrounds, 0));
        break;
    case 12:
        ShowHand(4);
        AddGold(200);
        PanelsOn(ListItem(1));
        ActiveRoomClickEvent(false);
        break;
    case 13:
        Talk(13);
        StartDelayStep(3);
        break;
    case 14:
        SetActive(NpcTalk, false);
        gm->ChangeGameCondition(GameManager::GameConditions::Hunt);
        HunterOut(1);
        break;
    case 15:
        HandAt(2, 1.33f, -3.95f);
        Talk(15);
        Spotlight(1.35f, -3.15f);
        ActiveRoomClickEvent(false);
        Clickable(At(OtherGrounds, 1));
        CameraTo(At(OtherGrounds, 1));
        break;
    case 16:
        DataManager::Instance().ShopBuy(kStockedSkillBuilding, 1);
        PanelsOn(Tab(1), true);
        ActiveRoomClickEvent(false);
        break;
    case 17:
        ShowHand(5);
        AddPower(128);
        // Rows count from zero, so this is the third one.
        PanelsOn(ListItem(2));
        break;
    case 18:
        Talk(18);
        StartDelayStep(3);
        break;
    case 19:
    case 22:
        // Steps 19 and 22 visit the same tower spot, first to build and then to come back to it;
        // only the words differ, hence the step number. Steps 16 and 21 have switched the room's
        // other spots off beforehand.
        Talk(step);
        HandAt(2, -0.46f, -1.25f);
        Spotlight(-0.45f, -0.45f);
        Clickable(At(TowerGrounds, 1));
        CameraTo(At(TowerGrounds, 1));
        break;
    case 20:
        PanelsOn(Tab(0), true);
        ActiveRoomClickEvent(false);
        break;
    case 21:
        ShowHand(3);
        AddGold(8);
        PanelsOn(ListItem(0));
        ActiveRoomClickEvent(false);
        break;
    case 23:
        ShowHand(3);
        AddGold(16);
        PanelsOn(ListItem(0));
        ActiveRoomClickEvent(false);
        break;
    case 24: {
        SetActive(SkillList, true);
        engine::GameObject* first = nullptr;
        if (SkillList)
            for (int i = 0; i < SkillList->transform()->childCount() && !first; ++i) {
                engine::GameObject* c = SkillList->transform()->GetChild(i)->gameObject();
                // Takes the first child that is both active and a button; inactive entries ahead
                // of it are passed over. If there is none, the finder gives null and the panels
                // find nothing to frame.
                if (c->activeSelf() && c->GetComponent<engine::Button>()) first = c;
            }
        if (engine::Transform* hand = first ? first->transform()->Find("HandAnimation") : nullptr)
            hand->gameObject()->SetActive(true);
        engine::Ref<engine::GameObject> button(first);
        PanelsOn([button] { return button ? RectOf(button->transform()) : nullptr; });
        if (door) TargetCamera(door->transform(), true);
        break;
    }
    case 25:
        Talk(25);
        StartDelayStep(3);
        break;
    case 26:
        // Leaves the words of step 25 up, which therefore stay for about six seconds in all.
        StartDelayStep(3);
        break;
    case 27:
        SetActive(NpcTalk, false);
        gm->ChangeGameCondition(GameManager::GameConditions::Hunt);
        // Level 2 is the one AddHunter draws enlarged.
        HunterOut(2);
        break;
    case 28:
        Talk(28);
        StartDelayStep(5);
        break;
    case 29: {
        SetActive(NpcTalk, false);
        // Hands the view to the player at once, without a glide.
        SetActive(MoveCamera, true);
        if (FollowCamera) FollowCamera->gameObject()->SetActive(false);
        const auto tower = DataManager::Instance().GetBuildingDataById(kOverTowerBuilding);
        if (!tower) engine::LogError("guide", "no building 3005 for the tutorial's last towers");
        for (const auto& g : OverTowerGrounds)
            if (g && tower) {
                // The spot gets its building data before InitData is called on it; without the
                // data row the spots are left as they are.
                g->BuildingData = *tower;
                g->InitData();
            }
        // Deaths before this step count: when the third hunter already fell, nothing would be left to
        // wait for, so the tutorial is won now rather than never.
        if (hunterDeadCount >= kHuntersToWin) Win();
        break;
    }
    default:
        break;
    }
}

// The step number completes the translation key, so step 11 reads "GuideNpcTalk11".
void GuideMode::TalkText(int n) {
    if (npcTalkText)
        npcTalkText->SetText(engine::Localization::GetTranslation("GuideNpcTalk" + std::to_string(n)));
}

// The words change at once and the bubble moves a moment later. An empty finder puts it below the
// canvas's middle.
void GuideMode::Talk(int n, ItemFinder target) {
    TalkText(n);
    StartCoroutine(PlaceNpcTalk(std::move(target)));
}

// The panels must be active again, since DoStep has just hidden them. The same finder serves the
// frame and the bubble, so the words of the current step appear under the framed item.
void GuideMode::PanelsOn(ItemFinder item, bool showHand) {
    for (const auto& panel : {TopMask, RightMask, LeftMask, DownMask})
        if (panel) panel->gameObject()->SetActive(true);
    StartCoroutine(DelayShowDarkenMaskRoutine(item, showHand));
    Talk(step, item);
}

// An index outside the list or an empty slot is ignored, so a scene with fewer hands still runs.
void GuideMode::ShowHand(int i) {
    if (i >= 0 && size_t(i) < Hands.size() && Hands[size_t(i)]) Hands[size_t(i)]->SetActive(true);
}

void GuideMode::HandAt(int i, float x, float y) {
    ShowHand(i);
    if (i >= 0 && size_t(i) < Hands.size() && Hands[size_t(i)])
        Hands[size_t(i)]->transform()->SetPosition({x, y, 0});
}

void GuideMode::Spotlight(float x, float y) {
    // The light closes from its wide start scale to 4 by 4 around the given point.
    ShowGameDarkenMask({4, 4, 1}, {x, y, 0});
}

void GuideMode::Clickable(BuildingGround* ground) {
    if (ground && ground->ClickEvent) ground->ClickEvent->SetActive(true);
}

void GuideMode::CameraTo(BuildingGround* ground) {
    if (ground) TargetCamera(ground->transform(), true);
}

// The order matters: AddHunter reads hunterLevel, and it moves the camera's target from the door
// to the hunter. Aiming at the door afterwards would undo that. Passing false keeps the follow
// camera on, with no release to the player.
void GuideMode::HunterOut(int level) {
    hunterLevel = level;
    if (GuideRoom && GuideRoom->DoorGround) TargetCamera(GuideRoom->DoorGround->transform(), false);
    AddHunter();
}

// The child count is checked when the finder runs and not when it is made, because the rows may
// not exist yet. Null tells the waiting coroutine to try again on the next frame.
GuideMode::ItemFinder GuideMode::ListRow(int i) const {
    engine::Ref<engine::GameObject> content = BuildingListContent;
    return [content, i]() -> engine::RectTransform* {
        if (!content || i >= content->transform()->childCount()) return nullptr;
        return RectOf(content->transform()->GetChild(i));
    };
}

GuideMode::ItemFinder GuideMode::ListItem(int i) const {
    // A row's "Image" when it has one; our rows are framed whole, their buy button inside the hole.
    ItemFinder row = ListRow(i);
    return [row]() -> engine::RectTransform* {
        engine::RectTransform* r = row();
        // A row that is not there yet is passed on as null, which keeps the caller waiting.
        if (!r) return nullptr;
        if (engine::Transform* image = r->Find("Image")) return RectOf(image);
        return r;
    };
}

// Resolved late in the same way as a row, with the index counted from zero.
GuideMode::ItemFinder GuideMode::Tab(int i) const {
    engine::Ref<engine::GameObject> tags = BuildingListTags;
    return [tags, i]() -> engine::RectTransform* {
        if (!tags || i >= tags->transform()->childCount()) return nullptr;
        return RectOf(tags->transform()->GetChild(i));
    };
}

// A missing spot is logged and returned as null, which Clickable and CameraTo accept: the step
// still shows its words, but no spot is opened and the camera stays.
BuildingGround* GuideMode::At(const std::vector<engine::Ref<BuildingGround>>& list, size_t i) const {
    if (i < list.size() && list[i]) return list[i].get();
    engine::LogError("guide", engine::Str("the tutorial map lacks build spot ", i, " of a step's list"));
    return nullptr;
}

void GuideMode::AddGold(int n) const {
    DataManager& dm = DataManager::Instance();
    // Adds to what the player holds: 30 gold and a gift of 25 make 55.
    dm.SetGold(dm.Gold() + n);
}

void GuideMode::AddPower(int n) const {
    DataManager& dm = DataManager::Instance();
    dm.SetPower(dm.Power() + n);
}
