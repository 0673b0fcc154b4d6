// Build spots: wake, taps, the income tick, markers, stun and the payment of a yield.
#include "match/BuildingGround.h"

#include "match/characters/AIController.h"
#include "match/characters/Health.h"
#include "match/characters/PlayerController.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Messenger.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/motion/FeedbackGroup.h"
#include "engine/motion/SkeletonAnimation.h"
#include "engine/motion/SkeletonData.h"
#include "framework/GameLoader.h"
#include "engine/view/SpriteRenderer.h"
#include "engine/view/TextMesh.h"
#include "engine/world/i18n/Localization.h"
#include "framework/NameLabel.h"
#include "framework/Tools.h"
#include "match/CameraMove.h"
#include "match/GameManager.h"
#include "match/MatchEvents.h"
#include "match/MatchScreens.h"
#include "match/Room.h"

#include <algorithm>

KM_REGISTER_COMPONENT_BASE(BuildingGround, Ability);
KM_REGISTER_METHODS(BuildingGround, KM_METHOD(BuildingGround, OnClick), KM_METHOD(BuildingGround, Upgrade),
                    KM_METHOD(BuildingGround, Reset), KM_METHOD(BuildingGround, Reborn));

const engine::FieldTable<BuildingGround>& BuildingGround::Fields() {
    static const auto t = engine::FieldTable<BuildingGround>()
                              .Add("ID", &BuildingGround::ID)
                              .Add("BuildingAbility", &BuildingGround::BuildingAbility)
                              .Add("CanBuild", &BuildingGround::CanBuild)
                              .Add("CanUpgrade", &BuildingGround::CanUpgrade)
                              .Add("ClickEvent", &BuildingGround::ClickEvent)
                              .Add("GuideHand", &BuildingGround::GuideHand)
                              .Add("Image", &BuildingGround::Image)
                              .Add("Health", &BuildingGround::Health)
                              .Add("NameText", &BuildingGround::NameText)
                              .Add("Room", &BuildingGround::Room)
                              .Add("DizzyEffect", &BuildingGround::DizzyEffect)
                              .Add("ClickBtnFeedback", &BuildingGround::ClickBtnFeedback)
                              .Add("BuildFeedback", &BuildingGround::BuildFeedback)
                              .Add("BuildUpFeedback", &BuildingGround::BuildUpFeedback)
                              .Add("BuildDieFeedback", &BuildingGround::BuildDieFeedback)
                              .Add("TowerAttackFeedback", &BuildingGround::TowerAttackFeedback);
    return t;
}
KM_REGISTER_FIELDS(BuildingGround);

using PC = GameManager::PlayerConditions;

namespace {
// References left unset are skipped, so a spot need not carry every marker.
void Show(const engine::Ref<engine::GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}
void Play(const engine::Ref<engine::FeedbackGroup>& f) {
    if (f) f->Play();
}
/// The drag camera of the scene (switched off while the farmer walks, so found among inactive objects).
CameraMove* FindDragCamera(engine::Scene* scene) {
    if (!scene) return nullptr;
    for (engine::GameObject* root : scene->roots())
        if (root && root->name() == "Cameras")
            if (engine::Transform* t = root->transform()->Find("GameCamera/CameraMove"))
                return t->gameObject()->GetComponent<CameraMove>();
    // With no camera found, OnClick simply leaves out its camera test.
    return nullptr;
}
} // namespace

void BuildingGround::Awake() {
    // The pause gate in Ability holds back only the hooks, so the bed's animation is frozen
    // separately through its time scale. The pointer is tested when the message arrives, not when
    // the listener is added.
    engine::Messenger::AddListener("IsPause", std::function<void()>([this] {
                                       if (bedSkAnmi) bedSkAnmi->timeScale = 0;
                                   }),
                                   this);
    engine::Messenger::AddListener("!IsPause", std::function<void()>([this] {
                                       if (bedSkAnmi) bedSkAnmi->timeScale = 1;
                                   }),
                                   this);
    // `room` stays null when no Room object is assigned, which is why the later methods test it
    // before use.
    if (Room) room = Room->GetComponent<::Room>();
    if (Health) Health->Ground = this;
    InitSceneAbilities();
    StartCoroutine(DelayedLoad());
    if (NameText) NameText->gameObject()->SetActive(false);
    cameraMove = FindDragCamera(gameObject()->scene());
}

// The listeners capture a raw `this`, so they must be gone before the spot is, or the next pause
// message would call into a dead object.
void BuildingGround::OnDestroy() {
    engine::Messenger::RemoveListeners(this);
}

engine::Routine BuildingGround::DelayedLoad() {
    co_await engine::WaitForSeconds(0.1f);
    // ID 0 marks an empty spot, whose image is hidden; any other ID fetches its row first, because
    // InitData is to work on it.
    if (ID != 0) {
        BuildingData = DataManager::Instance().GetBuildingDataById(ID);
        InitData();
    } else if (Image) {
        Image->gameObject()->SetActive(false);
    }
}

// The test is by room, not by spot: while the farmer is in bed, it holds for every spot that
// shares the farmer's room.
bool BuildingGround::FarmerLiesHere() const {
    GameManager* gm = GameManager::Instance();
    return gm->PlayerController && gm->PlayerCondition == PC::Bed && room &&
           gm->PlayerController->CurrentRoom.get() == room.get();
}

void BuildingGround::OnClick() {
    if (cameraMove && cameraMove->TouchTimeCount > 0) return;
    MatchScreens& screens = MatchScreens::Current();
    // Only types 1 and 2 stop at their last level with a tip; a building of another type goes on
    // to the list even without a next level.
    if (BuildingData && (BuildingData->type() == 1 || BuildingData->type() == 2) && !BuildingDataNext) {
        screens.ShowTip(engine::Localization::GetTranslation("TipMaxLevel"));
        return;
    }
    if (isActiveEffect) {
        screens.ShowTip(engine::Localization::GetTranslation("TipBuildIsActiveEffect"));
        return;
    }
    Play(ClickBtnFeedback);
    // In mode 6 a tap that opens the list reports step 2, and the purchase below reports step 4.
    if (GameManager::Instance()->Mode() == 6) engine::Messenger::Broadcast("GuideStepEvent", std::any(2));
    // The callbacks may run after the spot has been destroyed. Each one tests this reference
    // first, which a captured raw `this` would not allow.
    engine::Ref<BuildingGround> self(this);
    screens.ShowBuildingList(
        this,
        [self](const ::BuildingData& bought) {
            if (!self) return;
            // ID is read before the new data is set, so it still tells a first build (0) from an
            // upgrade.
            Play(self->ID != 0 ? self->BuildUpFeedback : self->BuildFeedback);
            self->BuildingData = bought;
            self->InitData();
            MatchEvents::Add(engine::Str("Build ", self->name(), " ", bought.id()));
            engine::Messenger::Broadcast("AskTaskProgress");
            if (GameManager::Instance()->Mode() == 6)
                engine::Messenger::Broadcast("GuideStepEvent", std::any(4));
        },
        [self] {
            if (!self) return;
            Play(self->BuildDieFeedback);
            self->Reset();
        });
}

void BuildingGround::ProcessAbility() {
    // The farmer's death halts income and markers on every spot, those in AI rooms included.
    if (GameManager::Instance()->PlayerCondition == PC::Dead) return;
    IncomeTick();
    UpdateUpgradeMarker();
}

void BuildingGround::IncomeTick() {
    // The cap keeps one long frame from adding more than kMaxFrameTime to the timer. Time is
    // counted before the building is looked at, so the timer runs on an empty spot too.
    timeCount += std::min(engine::Time::deltaTime(), GameManager::kMaxFrameTime);
    if (timeCount < delayTime) return;
    // Subtracting keeps the remainder: with a delay of 1, a count of 1.03 leaves 0.03 for the next
    // round, so the average rate holds. At most one yield is paid per frame.
    timeCount -= delayTime;
    if (!BuildingData || (BuildingData->addGold() <= 0 && BuildingData->addPower() <= 0)) return;
    GameManager* gm = GameManager::Instance();
    const int mode = gm->Mode();
    int multi = 1;
    // The multiplier asks only whether this is the farmer's room, not whether the farmer is in
    // bed; AddGoldOrPower checks that before it pays.
    if ((mode == 1 || mode == 2) && gm->PlayerController && room &&
        gm->PlayerController->CurrentRoom.get() == room.get())
        multi = DataManager::Instance().ResourcesMulit;
    AddGoldOrPower(BuildingData->addGold() * multi, BuildingData->addPower() * multi);
}

void BuildingGround::UpdateUpgradeMarker() {
    GameManager* gm = GameManager::Instance();
    DataManager& dm = DataManager::Instance();
    // FarmerLiesHere has to stay in this condition, because it also proves that `room` is set
    // before it is dereferenced below.
    if (FarmerLiesHere() && BuildingDataNext && BuildingDataNext->id() != 0 &&
        dm.Gold() >= BuildingDataNext->costGold() && dm.Power() >= BuildingDataNext->costPower()) {
        // Mode 6 leaves the marker as it stands, neither showing nor hiding it.
        if (gm->Mode() == 6) return;
        if (dm.MatchBuildingUpgrade(*room, BuildingDataNext->id()).CanUpgrade) {
            TurnToUpgrade();
            return;
        }
    }
    // Reached when any condition fails, so the marker goes away in the frame in which the gold or
    // power no longer covers the cost.
    HideUpgrade();
}

void BuildingGround::AddGoldOrPower(int gold, int power) {
    if (!room) return;
    int g = 0, p = 0;
    // An AI in bed takes the yield into its own purse. Otherwise it can only go to the farmer,
    // whose totals live in DataManager.
    if (AIController* ai = room->CurrentAI.get(); ai && ai->RoleCondition == PC::Bed) {
        // Example: gold 10, multiple 0.25 and a flat bonus of 3 give 10 + 2 + 3 = 15, as the cast
        // cuts 2.5 down to 2. A yield of 0 stays 0, so a building that makes only power earns no
        // flat gold bonus. Power gets the flat bonus but no multiple.
        g = gold != 0 ? gold + int(gold * ai->MultipleGold()) + ai->AddGold() : 0;
        p = power != 0 ? power + ai->AddPower() : 0;
        ai->Gold += g;
        ai->Power += p;
    } else {
        GameManager* gm = GameManager::Instance();
        // With nobody in bed to receive it, the yield is dropped and no floating text appears.
        if (!FarmerLiesHere()) return;
        // The fallback cannot be null here, since FarmerLiesHere has just tested the manager's
        // controller.
        PlayerController* farmer =
            room->CurrentPlayer ? room->CurrentPlayer.get() : gm->PlayerController.get();
        g = gold != 0 ? gold + int(gold * farmer->MultipleGold()) + farmer->AddGold() : 0;
        p = power != 0 ? power + farmer->AddPower() : 0;
        // Doubling comes last and so covers the bonuses too: 15 becomes 30. The AI branch has no
        // such step.
        if (gm->DuobleYied()) {
            g *= 2;
            p *= 2;
        }
        DataManager& dm = DataManager::Instance();
        dm.SetGold(dm.Gold() + g);
        dm.SetPower(dm.Power() + p);
        MatchEvents::Add(engine::Str("Income ", room->name(), "/", name(), " +", g, " gold +", p,
                                     " power = ", dm.Gold(), "/", dm.Power()));
    }
    // One label is shown per yield: the gold if there is any, otherwise the power. A building that
    // makes both shows only its gold.
    MatchScreens::Current().ShowFloatingText(transform(), "+" + Tools::FormatNum(g > 0 ? g : p, 0), g > 0);
}

void BuildingGround::ProcessInStop() {
    // Without a running stun the stop flag is left alone, so a stop set by other code is not
    // lifted here.
    if (dizzyTime <= 0) return;
    dizzyTime -= engine::Time::deltaTime();
    // Set again on every frame of the stun, so a positive `dizzyTime` is enough to stop the spot
    // from the next unpaused frame on.
    SetIsStop(true);
    Show(DizzyEffect, true);
    if (dizzyTime <= 0) {
        dizzyTime = 0;
        SetIsStop(false);
        Show(DizzyEffect, false);
    }
}

void BuildingGround::SetNameText(const std::string& name) {
    ShowNameLabel(NameText, name);
}

void BuildingGround::TurnToBuild() {
    // The build marker offers an empty spot; drawn over a standing building it would hide it.
    Show(CanBuild, ID == 0);
    Show(ClickEvent, true);
    Show(CanUpgrade, false);
}

// CanBuild is not touched here, and HideUpgrade later takes back only the marker, so the spot
// stays open to taps.
void BuildingGround::TurnToUpgrade() {
    Show(CanUpgrade, true);
    Show(ClickEvent, true);
}

void BuildingGround::HideUpgrade() {
    Show(CanUpgrade, false);
}

void BuildingGround::HideBuild() {
    Show(CanBuild, false);
}

void BuildingGround::TurnToCanClick() {
    Show(ClickEvent, true);
}

namespace {
// The sleeper in its skin's own skeleton, once that is loaded (the loader keeps it, so this is quick
// after the farmer's own load).
engine::Task<void> DressSleeper(engine::Ref<engine::SkeletonAnimation> view, std::string path,
                                std::string skin) {
    // The arguments are held by value because the caller's row may be gone by the time the load
    // finishes.
    engine::SkeletonDataAsset data = co_await GameLoader::Instance()->LoadResSkeleton(std::move(path), true);
    // The view can be destroyed during the wait, so it is tested again; if the skin is missing,
    // the sleeper keeps its present look.
    if (!view || !data || !data->FindSkin(skin)) co_return;
    view->SetSkeletonDataAsset(data);
    view->initialSkinName = skin;
    view->Initialize(true);
}
} // namespace

void BuildingGround::ShowSleeper(const RoleController& farmer) {
    if (!Image) return;
    engine::Transform* roleImage = Image->transform()->Find("RoleImage");
    if (!roleImage) return;
    // Switched on before the skeleton is looked up, so the image shows even when no skeleton view
    // is found.
    roleImage->gameObject()->SetActive(true);
    engine::Transform* sk = roleImage->Find("RoleSkeleton");
    auto* view = sk ? sk->gameObject()->GetComponent<engine::SkeletonAnimation>() : nullptr;
    if (!view || !farmer.skeletonAnmi) return;
    const engine::SkeletonDataAsset& data = farmer.skeletonAnmi->skeletonData();
    view->SetSkeletonDataAsset(data);
    auto row = DataManager::Instance().GetSkinById(farmer.SkinId());
    view->AnimationName = "working";
    view->loop = true;
    // The skin is used only if the farmer's current skeleton holds it.
    if (row && data && data->FindSkin(row->SkeletonSkinName())) {
        view->initialSkinName = row->SkeletonSkinName();
    } else {
        // A farmer that lies down before its skin's skeleton has loaded (warriors mode puts it to
        // bed at once) still has the template's skeleton, which lacks that skin: the sleeper shows
        // what the farmer wears now and changes into the skin when its skeleton is there.
        view->initialSkinName = farmer.skeletonAnmi->initialSkinName;
        if (row)
            DressSleeper(engine::Ref<engine::SkeletonAnimation>(view),
                         "SkeletonAnmi/SkeletonAsset/" + row->path(), row->SkeletonSkinName())
                .Named("BuildingGround.DressSleeper")
                .Forget();
    }
    // Both branches need this forced rebuild for the skeleton, skin and animation set above to
    // show; a sleeper dressed later is rebuilt once more.
    view->Initialize(true);
}
