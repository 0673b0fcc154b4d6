// Build spots: building from a level record, emptying, destruction and revival.
#include "match/abilities/AbilityDoor.h"
#include "match/abilities/AbilityGround.h"
#include "match/abilities/BuildingAbility.h"
#include "match/abilities/DoorBtn.h"
#include "match/characters/AIController.h"
#include "match/characters/Health.h"
#include "match/characters/PlayerController.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/motion/FeedbackGroup.h"
#include "engine/motion/SkeletonAnimation.h"
#include "engine/view/SpriteRenderer.h"
#include "engine/world/physics/Collider2D.h"
#include "engine/world/scene/Prefab.h"
#include "framework/GameLoader.h"
#include "framework/Tools.h"
#include "match/BuildingGround.h"
#include "match/GameManager.h"
#include "match/MatchEvents.h"
#include "match/Room.h"

using PC = GameManager::PlayerConditions;

namespace {
// Both ResetBuilding and ShowAbilityChildren skip a child that passes this test, so floor sensors
// keep their active state through building, destruction and revival.
bool HasSensor(engine::GameObject* g) {
    return g->GetComponent<AbilityGround>() != nullptr;
}
/// The first component under `holder` (inactive ones included) whose registered type is `typeName`.
::BuildingAbility* FindByType(engine::GameObject* holder, const std::string& typeName) {
    // Taking in inactive children matters here: a tower that ResetBuilding has just switched off
    // is found and used again instead of a second one being made.
    for (auto* a : holder->GetComponentsInChildren<::BuildingAbility>(true))
        if (a->TypeName() == typeName) return a;
    return nullptr;
}
} // namespace

void BuildingGround::InitSceneAbilities() {
    if (!BuildingAbility || BuildingAbility->transform()->childCount() == 0) return;
    for (auto* a : BuildingAbility->GetComponentsInChildren<::BuildingAbility>())
        a->Init(room.get(), this);
}

void BuildingGround::ShowAbilityChildren(bool on) {
    if (!BuildingAbility) return;
    for (engine::Transform* c : BuildingAbility->transform()->children())
        if (!HasSensor(c->gameObject())) c->gameObject()->SetActive(on);
}

// Raising generation_ first gives this build its own number. With generation_ at 4 the new build
// carries 5, and one still loading with 4 finds the mismatch after its load and leaves.
void BuildingGround::InitData() {
    InitDataTask(++generation_).Named("BuildingGround.InitData").Forget();
}

// It returns without a word when a newer build has taken over, so a caller must repeat the
// generation check after awaiting it.
engine::Task<void> BuildingGround::SetPicture(std::string key, int generation) {
    // The spot may go (scene change) while a first-time load is under way: only the handle says so.
    engine::Ref<BuildingGround> self(this);
    engine::Sprite sprite;
    try {
        sprite = co_await GameLoader::Instance()->LoadResSprite(key, true);
    } catch (const std::exception& e) {
        // A picture that is not drawn yet shows as a labelled placeholder.
        sprite = engine::Sprite::Load(key);
    }
    // The handle is tested first because generation_ and Image are members: reading them once the
    // spot is destroyed would touch freed memory.
    if (!self || generation != generation_ || !Image) co_return;
    Image->sprite = sprite;
    Image->gameObject()->SetActive(true);
}

engine::Task<void> BuildingGround::InitDataTask(int generation) {
    // With no record or holder the spot is left as it is, but InitData has already raised
    // generation_, so a build still loading is cancelled all the same.
    if (!BuildingAbility || !BuildingData) co_return;
    engine::Ref<BuildingGround> self(this);
    // A placeable item takes this shorter path: its id and picture come from the shop row, and its
    // ability is attached whatever the record's type.
    if (BuildingData->DiamondShopData()) {
        ResetBuilding();
        ID = BuildingData->DiamondShopData()->ID();
        HideBuild();
        co_await SetPicture(BuildingData->DiamondShopData()->Path(), generation);
        if (!self || generation != generation_) co_return;
        AttachAbility(generation);
        co_return;
    }
    ResetBuilding();
    const int type = BuildingData->type();
    if (type == 1 && Image)
        if (engine::Transform* sk = Image->transform()->Find("RoleImage/RoleSkeleton")) {
            bedSkAnmi = sk->gameObject()->GetComponent<engine::SkeletonAnimation>();
            if (bedSkAnmi) bedSkAnmi->sortingOrder = 3;
        }
    // Set before the first await, because the TurnToBuild that ResetBuilding has scheduled looks
    // at ID 0.1 s later and must find the spot taken.
    ID = BuildingData->id();
    // The next level is known before any load is awaited: an upgrade bought while this level's picture
    // loads pays for the level after it, never this one again.
    BuildingDataNext.reset();
    // The next level is the record with the following id, so building 12 looks up 13. Type 6 gets
    // none, which makes Upgrade return at once for it.
    if (type != 6) BuildingDataNext = DataManager::Instance().GetBuildingDataById(ID + 1);
    HideBuild();
    if (Health) {
        float hp = float(BuildingData->health());
        // A record without health still gets 1 point, and the door bonus is not applied to it.
        if (hp == 0) {
            hp = 1;
        } else if (type == 2 && room) {
            // A door's health is scaled by its owner's bonus. An AI's factor replaces the player's
            // if the room has both, and a room with neither uses 1. A record of 200 with a factor
            // of 1.5 gives 300.
            float factor = room->CurrentPlayer ? room->CurrentPlayer->DoorHealthAddPro() : 1;
            if (room->CurrentAI) factor = room->CurrentAI->DoorHealthAddPro();
            hp *= factor;
        }
        Health->SetHealth(hp);
        Health->IsDead = false; // a building put up on a spot whose last one was destroyed stands again
    }
    co_await SetPicture("TileImage/" + BuildingData->path(), generation);
    if (!self || generation != generation_ || !BuildingData) co_return;
    // Type 2 switches on the door already under the holder, type 3 uses one tower behaviour for
    // whichever tower record is built, and type 6 picks its behaviour by id. Other types are
    // finished once health and picture are set.
    if (BuildingData->type() == 2) {
        if (auto* door = BuildingAbility->GetComponentInChildren<AbilityDoor>(true))
            door->gameObject()->SetActive(true);
    } else if (BuildingData->type() == 3) {
        ::BuildingAbility* tower = FindByType(BuildingAbility.get(), "AbilityTower");
        if (!tower) {
            engine::Prefab prefab =
                co_await GameLoader::Instance()->LoadResTemplate("Building/AbilityTower", true);
            // Checked before Instantiate, so a build overtaken during the prefab load leaves no
            // stray tower under the holder.
            if (!self || generation != generation_) co_return;
            if (engine::GameObject* made = prefab.Instantiate(BuildingAbility->transform())) {
                made->transform()->SetLocalPosition({});
                tower = made->GetComponent<::BuildingAbility>();
            }
        }
        if (tower) {
            tower->gameObject()->SetActive(true);
            tower->Init(room.get(), this);
        }
    } else if (BuildingData->type() == 6) {
        AttachAbility(generation);
    }
}

// The behaviour is chosen by name: ID 42 asks the registry for "Ability42". When no such type is
// registered, a building logs an error while an item stays silent, and either keeps just its
// picture. BuildingData must be set on entry.
void BuildingGround::AttachAbility(int) {
    const std::string typeName = "Ability" + std::to_string(ID);
    const bool item = bool(BuildingData->DiamondShopData());
    if (!engine::ComponentRegistry::Instance().Find(typeName)) {
        if (!item) engine::LogError("ground", "ERROR: Ability BuildingData " + std::to_string(ID));
        return;
    }
    ::BuildingAbility* ability = nullptr;
    for (auto* a : BuildingAbility->GetComponents<::BuildingAbility>())
        if (a->TypeName() == typeName) ability = a;
    if (ability) {
        ability->gameObject()->SetActive(true);
    } else {
        engine::GameObject* child = engine::GameObject::Create(typeName, BuildingAbility->transform());
        ability = dynamic_cast<::BuildingAbility*>(child->AddComponent(typeName));
    }
    // The cast gives null when the registered component is not a BuildingAbility; the spot then
    // has no behaviour to set up.
    if (!ability) return;
    ability->Init(room.get(), this);
    ability->InitSkillBuff();
}

void BuildingGround::ResetBuilding() {
    if (BuildingAbility)
        for (engine::Transform* c : BuildingAbility->transform()->children()) {
            engine::GameObject* g = c->gameObject();
            if (HasSensor(g)) continue;
            // Takes back what InitSkillBuff set up in AttachAbility. It runs on child abilities
            // that are already switched off too, so one ability may receive it several times in a
            // row.
            if (auto* a = g->GetComponent<::BuildingAbility>()) a->RemoveSkillBuff();
            g->SetActive(false);
        }
    if (Image) Image->gameObject()->SetActive(false);
    engine::Ref<BuildingGround> self(this);
    Tools::AddTimeTask(
        [self] {
            // Where the farmer lies is asked when the delay ends, not when it is scheduled, and
            // the handle covers a spot destroyed in between.
            if (self && self->FarmerLiesHere()) self->TurnToBuild();
        },
        100);
}

void BuildingGround::Reset() {
    ResetBuilding();
    ++generation_; // a build still loading is no longer wanted
    ID = 0;
    dizzyTime = 0.01f;
    BuildingData.reset();
    BuildingDataNext.reset();
}

// Moves the next record into BuildingData and rebuilds from it; InitData then looks up the level
// after that. At the last level there is no next record and the call does nothing.
void BuildingGround::Upgrade() {
    if (!BuildingDataNext) return;
    BuildingData = BuildingDataNext;
    if (BuildUpFeedback) BuildUpFeedback->Play();
    MatchEvents::Add(engine::Str("Upgrade ", name(), " ", BuildingData->id()));
    InitData();
}

// The spot keeps the longer of two stuns, while each ability adds them up: with 2 s left on both,
// a new stun of 3 s leaves 3 s on the spot and 5 s on the ability.
void BuildingGround::DoDizzy(float time) {
    dizzyTime = std::max(dizzyTime, time);
    if (!BuildingAbility) return;
    for (auto* a : BuildingAbility->GetComponentsInChildren<::BuildingAbility>())
        a->dizzyTime += time;
}

void BuildingGround::DoDead() {
    DoDeadTask().Named("BuildingGround.DoDead").Forget();
}

engine::Task<void> BuildingGround::DoDeadTask() {
    // Copied before anything below clears BuildingData, since Reborn rebuilds from this copy.
    rebronData_ = BuildingData;
    if (BuildDieFeedback) BuildDieFeedback->Play();
    dizzyTime = 0;
    SetIsStop(false);
    if (DizzyEffect) DizzyEffect->SetActive(false);
    const int type = BuildingData ? BuildingData->type() : 0;
    MatchEvents::Add(engine::Str("Destroyed ", name(), " ", BuildingData ? BuildingData->id() : 0,
                                 room ? " in " + room->name() : std::string()));
    // Beds and doors leave remains on the spot and go on below. Other types, and a spot without a
    // record (type 0), are simply emptied.
    if (type != 1 && type != 2) {
        Reset();
        co_return;
    }
    GameManager* gm = GameManager::Instance();
    if (type == 1 && gm->PlayerController && room && gm->PlayerController->CurrentRoom.get() == room.get() &&
        gm->PlayerCondition == PC::Bed) {
        // Assigned directly, not through ChangePlayerCondition, so the camera and joystick
        // switches and the controllers' ChangeCondition do not run. GameManager::Update stops its
        // clock and timers from here on.
        gm->PlayerCondition = PC::Dead;
        MatchEvents::Add("PlayerDead bed");
        gm->GameOver(false);
        gm->ReportFarmerLoss();
    }
    // A destroyed door's button takes no more touches through its collider until Reborn switches
    // it on again.
    if (type == 2)
        if (engine::Transform* top = transform()->Find("TopBtn"))
            if (auto* btn = top->gameObject()->GetComponent<DoorBtn>(); btn && btn->Collider2D)
                btn->Collider2D->SetActive(false);
    // The death takes a number just as a build does, so a build still loading when the spot is
    // destroyed cannot put its picture back.
    const int generation = ++generation_;
    engine::Ref<BuildingGround> self(this);
    DataManager& dm = DataManager::Instance();
    std::string floor = "TileImage/Floor/floor2";
    // Mode 2 takes the floor of the level's chapter. Chapters count from 1, so chapter 3 reads
    // index 2; one outside the list keeps the default floor.
    if (gm->Mode() == 2)
        if (auto level = dm.GetLevelsById(dm.MultiLevel()))
            if (level->chapter() >= 1 && level->chapter() <= int(dm.Chapters().size()))
                floor = "TileImage/" + dm.Chapters()[size_t(level->chapter() - 1)]->floor();
    // A build started while the pictures load is newer than this death: it keeps the spot.
    co_await SetPicture(floor, generation);
    if (!self || generation != generation_) co_return;
    if (type == 1) {
        // The tomb goes into the same Image as the floor, so a destroyed bed shows bare floor just
        // until the tomb has loaded.
        co_await SetPicture("TileImage/Bed/tomb", generation);
        if (!self || generation != generation_) co_return;
        if (Image)
            if (engine::Transform* r = Image->transform()->Find("RoleImage"))
                r->gameObject()->SetActive(false);
    }
    // Cleared by hand because Reset would go through ResetBuilding and hide the floor or tomb
    // picture just set.
    ID = 0;
    BuildingData.reset();
    BuildingDataNext.reset();
    ShowAbilityChildren(false);
}

// Undoes what DoDeadTask did to a bed or door, refills the health, then runs an ordinary build
// from the saved record. A spot that held nothing when destroyed stays empty.
void BuildingGround::Reborn() {
    if (!rebronData_) return;
    const int type = rebronData_->type();
    if (type == 1) {
        GameManager::Instance()->PlayerCondition = PC::Bed;
        if (Image)
            if (engine::Transform* r = Image->transform()->Find("RoleImage"))
                r->gameObject()->SetActive(true);
    }
    if (type == 1 || type == 2) {
        ShowAbilityChildren(true);
        if (type == 2)
            if (engine::Transform* top = transform()->Find("TopBtn"))
                if (auto* btn = top->gameObject()->GetComponent<DoorBtn>(); btn && btn->Collider2D)
                    btn->Collider2D->SetActive(true);
    }
    if (Health) {
        // The build of a placeable item sets no health, so the refill has to happen here; for
        // other buildings InitDataTask sets it again from the record.
        Health->CurrentHealth = Health->MaxHealth;
        Health->IsDead = false;
    }
    BuildingData = rebronData_;
    MatchEvents::Add(engine::Str("Reborn ", name(), " ", BuildingData->id()));
    InitData();
}
