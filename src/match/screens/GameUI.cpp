// The heads-up display: first-frame set-up per mode, the per-frame texts, bars and clocks, the messages
// it hears and the heads that move the camera. Its controls are in GameUIControls.cpp.
#include "match/screens/GameUI.h"

#include "match/characters/AIController.h"
#include "match/characters/Health.h"
#include "match/characters/HunterController.h"
#include "match/characters/PlayerController.h"
#include "data/Data.h"
#include "data/DataManager.h"
#include "engine/core/Time.h"
#include "engine/motion/Animation.h"
#include "engine/motion/FeedbackGroup.h"
#include "engine/view/ui/Image.h"
#include "engine/view/ui/Text.h"
#include "engine/world/i18n/Localization.h"
#include "framework/GameLoader.h"
#include "framework/Tools.h"
#include "match/BuildingGround.h"
#include "match/CameraMove.h"
#include "match/GameManager.h"
#include "match/MatchSocial.h"
#include "match/Room.h"
#include "ui/GUIManager.h"
#include "ui/ScreenKit.h"

#include <algorithm>

// Drives the match's on-screen display from three sources: a one-time set-up, a per-frame update
// and messages sent by other match code. Awake publishes the instance, Start wires the clicks and
// runs FirstFrame, and FirstFrame subscribes to the messages, arranges the widgets for the mode
// and raises started last. Until that flag is up Update does nothing, and it also rests while the
// window manager reports a pause. The hunter heads share one state, hunterHeads, which the
// multi-level set-up fills and the death and click handlers read. OnDestroy drops the
// subscriptions, whose callbacks hold a bare pointer to this object.
KM_REGISTER_COMPONENT(GameUI);
KM_REGISTER_FIELDS(GameUI);
KM_REGISTER_METHODS(GameUI, KM_METHOD(GameUI, OnRepairClick), KM_METHOD(GameUI, OnResourcesMulitClick),
                    KM_METHOD(GameUI, OnTimeSpeedClick), KM_METHOD(GameUI, OnUpgradeMaxClick),
                    KM_METHOD(GameUI, OnStunZombiesClick), KM_METHOD(GameUI, OnShotSpeedClick),
                    KM_METHOD(GameUI, BackToMenu));

namespace {
// A function-local static is built on the first call, so the slot exists whenever the first
// display wakes, whatever the start-up order of other globals.
engine::Ref<GameUI>& InstanceSlot() {
    static engine::Ref<GameUI> instance;
    return instance;
}
DataManager& Dm() {
    return DataManager::Instance();
}
int Mode() {
    return GameManager::Instance()->Mode();
}
// Does nothing when the object is null or has no Image, so callers can pass the result of a lookup
// directly.
void LoadSprite(engine::GameObject* imageObject, const std::string& key) {
    auto* img = imageObject ? imageObject->GetComponent<engine::Image>() : nullptr;
    if (img) GameLoader::Instance()->LoadSpriteToImage(key, img);
}
} // namespace

// The table is built once, on the first call, and each string repeats its member's spelling
// exactly, odd ones such as MutliInComeState included.
const engine::FieldTable<GameUI>& GameUI::Fields() {
    static const auto t = engine::FieldTable<GameUI>()
                              .Add("Camera", &GameUI::Camera)
                              .Add("GoldNum", &GameUI::GoldNum)
                              .Add("PowerNum", &GameUI::PowerNum)
                              .Add("HunterLevel", &GameUI::HunterLevel)
                              .Add("HeadPanel", &GameUI::HeadPanel)
                              .Add("HunterHeads", &GameUI::HunterHeads)
                              .Add("CountDown", &GameUI::CountDown)
                              .Add("RepairBtn", &GameUI::RepairBtn)
                              .Add("CountDownFeedback", &GameUI::CountDownFeedback)
                              .Add("RepairFeedback", &GameUI::RepairFeedback)
                              .Add("GameStartFeedback", &GameUI::GameStartFeedback)
                              .Add("HurtBorderAnimation", &GameUI::HurtBorderAnimation)
                              .Add("HandAnimation", &GameUI::HandAnimation)
                              .Add("RepairNpcTalk", &GameUI::RepairNpcTalk)
                              .Add("SkillList", &GameUI::SkillList)
                              .Add("SkillListPanel", &GameUI::SkillListPanel)
                              .Add("MultiIncome", &GameUI::MultiIncome)
                              .Add("StunZombies", &GameUI::StunZombies)
                              .Add("ShotSpeed", &GameUI::ShotSpeed)
                              .Add("TimeSpeedButton", &GameUI::TimeSpeedButton)
                              .Add("UpgradeMax", &GameUI::UpgradeMax)
                              .Add("DoorAnimation", &GameUI::DoorAnimation)
                              .Add("DoorHealth", &GameUI::DoorHealth)
                              .Add("MutliInComeState", &GameUI::MutliInComeState)
                              .Add("NowLevelText", &GameUI::NowLevelText)
                              .Add("MultiPlayerTime", &GameUI::MultiPlayerTime)
                              .Add("DoorHealthBar", &GameUI::DoorHealthBar)
                              .Add("DoorHealthText", &GameUI::DoorHealthText);
    return t;
}

// Null before the first Awake and again after the current display's OnDestroy, so callers have to
// allow for both.
GameUI* GameUI::Instance() {
    return InstanceSlot().get();
}

// The display that woke last owns the slot. The camera is looked up by path only when the field
// was left unset; if that finds nothing, Camera stays null and PlaceCamera returns without moving
// anything.
void GameUI::Awake() {
    InstanceSlot() = this;
    if (!Camera)
        if (engine::GameObject* cam = engine::GameObject::Find("Cameras/GameCamera"))
            Camera = cam->transform();
    if (MultiPlayerTime) MultiPlayerTime->SetActive(true);
}

// Binds each control to a member function. Numbered controls pass a fixed number that is captured
// here, so a head keeps the number it had at wiring even if the children are reordered later.
void GameUI::WireControls() {
    engine::Ref<GameUI> self(this);
    // The closure keeps a Ref and tests it at click time instead of holding a bare this, so a
    // click that arrives when the Ref is empty is dropped.
    auto wire = [self](engine::GameObject* control, void (GameUI::*handler)()) {
        ScreenKit::Wire(control, [self, handler] {
            if (self) (self.get()->*handler)();
        });
    };
    auto wireNo = [self](engine::GameObject* control, void (GameUI::*handler)(int), int no) {
        ScreenKit::Wire(control, [self, handler, no] {
            if (self) (self.get()->*handler)(no);
        });
    };
    // Skill numbers are not list positions: slot 0 sends 2, slot 1 sends 3, and the panel's first
    // child, wired just below, sends 0.
    for (size_t i = 0; i < SkillList.size(); ++i)
        wireNo(SkillList[i].get(), &GameUI::OnSkillClick, int(i) + 2);
    if (SkillListPanel && SkillListPanel->transform()->childCount() > 0)
        wireNo(SkillListPanel->transform()->GetChild(0)->gameObject(), &GameUI::OnSkillClick, 0);
    wire(MultiIncome.get(), &GameUI::OnResourcesMulitClick);
    wire(StunZombies.get(), &GameUI::OnStunZombiesClick);
    wire(ShotSpeed.get(), &GameUI::OnShotSpeedClick);
    wire(UpgradeMax.get(), &GameUI::OnUpgradeMaxClick);
    // The click area is the parent of TimeSpeedButton, not the button's own object, so a
    // parentless button gets no handler.
    if (TimeSpeedButton && TimeSpeedButton->parent())
        wire(TimeSpeedButton->parent()->gameObject(), &GameUI::OnTimeSpeedClick);
    if (engine::Transform* back = transform()->Find("BackBtn")) wire(back->gameObject(), &GameUI::BackToMenu);
    for (int i = 0; HeadPanel && i < HeadPanel->transform()->childCount(); ++i)
        wireNo(HeadPanel->transform()->GetChild(i)->gameObject(), &GameUI::RoleHeadClick, i);
    for (int i = 0; HunterHeads && i < HunterHeads->transform()->childCount(); ++i)
        wireNo(HunterHeads->transform()->GetChild(i)->gameObject(), &GameUI::HunterHeadClick, i);
}

// Runs on every enable, so the start effect plays again if the display is switched off and on.
void GameUI::OnEnable() {
    if (GameStartFeedback) StartCoroutine(DelayGameStartFeedbacks());
}

// The feedback is tested again after the 0.1 s wait because it may have gone in the meantime.
engine::Routine GameUI::DelayGameStartFeedbacks() {
    co_await engine::WaitForSeconds(0.1f);
    if (GameStartFeedback) GameStartFeedback->Play();
}

void GameUI::Start() {
    // The controls are wired here: when the display wakes, its scene may still be adding its children.
    WireControls();
    FirstFrame();
}

// Order matters here: listeners first, then common defaults, then the mode's switch, which
// overrides some of those defaults, and started at the very end.
void GameUI::FirstFrame() {
    DataManager& dm = Dm();
    MatchSocial::Current().ShowBanner();
    RepairBtn->SetActive(false);
    playtime = 0;
    CountDown->gameObject()->SetActive(true);

    using engine::Messenger;
    // Keeps every listener id in listeners_, the list OnDestroy walks to unsubscribe. A listener
    // added without storing its id would outlive the display and call into a destroyed object.
    auto on = [this](const char* name, std::function<void()> fn) {
        listeners_.push_back(Messenger::AddListener(name, std::move(fn), this));
    };
    on("GoldChange", [this] { OnValueChange(); });
    on("PowerChange", [this] { OnValueChange(); });
    on("UnlockSkill", [this] { OnEnableChange(); });
    on("AIDead", [this] { OnAIDead(); });
    // This message and AIHurt carry a pointer, so they need the typed AddListener and cannot go
    // through the helper above; their ids still have to be stored.
    listeners_.push_back(Messenger::AddListener<HunterController*>(
        "HunterDead", [this](HunterController* h) { OnHunterDead(h); }, this));
    listeners_.push_back(Messenger::AddListener<AIController*>(
        "AIHurt", [this](AIController* ai) { OnAIHurt(ai); }, this));
    on("PlayerHurt", [this] { OnPlayerHurt(); });
    on("HunterLevelUp", [this] { OnHunterLevelChange(); });
    // The farmer lying down shows the skill bar (zombie mode shows it from the start).
    on("PlayerInBed", [this] {
        if (Mode() != 3) SkillListPanel->SetActive(true);
    });
    on("HunterAdd", [] {});

    // The texts are filled once by hand, since no change message need have arrived since the
    // listeners were added.
    OnValueChange();
    OnHunterLevelChange();
    // Hidden for every mode first; the zombie case below turns it back on, so this line has to
    // stay above the switch.
    SkillListPanel->SetActive(false);
    OnEnableChange();

    const int mode = Mode();
    auto hide = [](const engine::Ref<engine::GameObject>& g) {
        if (g) g->SetActive(false);
    };
    switch (mode) {
    case 1:
        // Starts at 1 so that only head 0, the player's own, stays visible.
        for (int i = 1; i < HeadPanel->transform()->childCount(); ++i)
            HeadPanel->transform()->GetChild(i)->gameObject()->SetActive(false);
        PrepareDoorSlots();
        NowLevelText->gameObject()->SetActive(true);
        hide(MultiPlayerTime);
        MatchSocial::Current().LogEventEn("Game_sMode", "In");
        break;
    case 2:
        FillMultiHeads();
        PrepareDoorSlots();
        NowLevelText->gameObject()->SetActive(false);
        MultiPlayerTime->SetActive(true);
        MatchSocial::Current().LogEventEn("Game_mMode", "In_" + std::to_string(dm.MultiLevel()));
        break;
    case 3:
        PrepareHunterSlots();
        SkillListPanel->SetActive(true);
        // Hiding DoorHealth also stops the door gauge's work, because UpdateDoor returns while
        // that object is inactive.
        for (auto* g : {&DoorHealth, &MultiIncome, &StunZombies, &ShotSpeed, &MultiPlayerTime})
            hide(*g);
        NowLevelText->gameObject()->SetActive(false);
        MatchSocial::Current().LogEventEn("Game_zMode", "In");
        break;
    case 4:
        // The panel itself is still hidden at this point. Switching off these two children now
        // keeps them out of sight when PlayerInBed later shows the panel.
        ScreenKit::Need(SkillListPanel.get(), "LevelUp")->SetActive(false);
        SkillListPanel->transform()->GetChild(1)->gameObject()->SetActive(false);
        for (auto* g : {&MultiIncome, &StunZombies, &ShotSpeed, &DoorHealth, &MultiPlayerTime})
            hide(*g);
        NowLevelText->gameObject()->SetActive(true);
        MatchSocial::Current().LogEventEn("Game_cMode", "In");
        break;
    default:
        break;
    }

    // The cast drops any fraction, as the repeat count is a whole number.
    if (RepairFeedback) RepairFeedback->repeatCount = int(Data::RepairDoorTime);
    countdown.SetLength(mode == 3 ? Data::HunterModeWaitForStartTime : Data::WaitForStartTime);
    // Rebuilt in step with SkillList, so entry i is the video bar of slot i; clearing first keeps
    // the indexes aligned.
    videoBarList.clear();
    for (const auto& slot : SkillList)
        videoBarList.push_back(ScreenKit::Need(slot.get(), "VideoBar")->GetComponent<engine::Image>());
    // The streamer on this button and on UpgradeMax shows only while the stored value is 0.
    ScreenKit::Show(TimeSpeedButton->gameObject(), "scale1/Streamer", dm.TimeSpeed() == 0);
    ScreenKit::Show(UpgradeMax.get(), "Icon/Streamer", dm.UpgradeMax() == 0);
    minuteClock = {};
    ScreenKit::SetText(MultiIncome.get(), "Name", engine::Localization::GetTranslation("INCOME") + "X3");
    dm.FirstResourcesMulti = true;
    // This has the last word on MultiIncome after the switch: shown in modes 1 and 2, hidden in
    // any other.
    MultiIncome->SetActive(mode == 1 || mode == 2);
    RefreshStunZombies();
    RefreshShotSpeed();
    // Raised last so that Update cannot run against a countdown without its length or an unfilled
    // videoBarList.
    started = true;
}

// Puts faces on both rows of heads for the multi-level match and builds the hunterHeads state that
// later deaths and clicks rely on.
void GameUI::FillMultiHeads() {
    DataManager& dm = Dm();
    engine::Transform* heads = HeadPanel->transform();
    for (int i = 0; i < heads->childCount(); ++i) {
        // Head 0 is the player; head i is rival i - 1, in the skin the match controller gives it.
        const int skinId = i == 0 ? dm.PlayerSkin() : GameManager::RivalSkin(i - 1);
        if (auto skin = dm.GetSkinById(skinId))
            LoadSprite(ScreenKit::Need(heads->GetChild(i)->gameObject(), "Image"),
                       "Skin/" + skin->avatarPath());
    }
    // A level without stage data passes an empty skin string on instead of dereferencing null.
    const auto stage = dm.GetLevelsById(dm.MultiLevel());
    // The callback turns a skin number from the stage into a skin id, and answers nullopt when no
    // skin has that number.
    hunterHeads = HudRules::HunterHeads::FromStage(stage ? std::string(stage->skin()) : std::string{},
                                                   [&dm](int number) -> std::optional<int> {
                                                       if (auto s = dm.GetSkinDataByNumId(number))
                                                           return s->id();
                                                       return std::nullopt;
                                                   });
    engine::Transform* hunters = HunterHeads->transform();
    // Bounded by both lists: with 3 skins and 2 head objects, only heads 0 and 1 are filled. The
    // state still holds the third skin, which is why OnHunterDead checks the child count too.
    for (size_t j = 0; j < hunterHeads.hunterSkins.size() && int(j) < hunters->childCount(); ++j) {
        engine::GameObject* head = hunters->GetChild(int(j))->gameObject();
        head->SetActive(true);
        if (auto skin = dm.GetSkinById(hunterHeads.hunterSkins[j]))
            LoadSprite(ScreenKit::Need(head, "Image"), "Skin/" + skin->avatarPath());
        ScreenKit::Show(head, "Num", true);
        ScreenKit::SetText(head, "Num", hunterHeads.NumText(j));
    }
}

// Uses two time steps. Play time, the countdown and the clocks take the real frame time, while the
// cooldowns take a capped one.
void GameUI::Update() {
    if (GUIManager::Instance()->IsPause() || !started) return;
    const float dt = engine::Time::deltaTime();
    // After a 2 s hitch the cooldowns move on by 0.5 s only, whereas playtime grows by the full 2
    // s.
    const float capped = std::min(dt, 0.5f);
    DataManager& dm = Dm();
    playtime += dt;
    UpdateDoor();
    OnValueChange();
    // The frame that finishes the countdown still writes its last number; the text is hidden on
    // the next unpaused frame, through the else branch.
    if (!countdown.Done()) {
        const HudRules::StartCountdown::Frame f = countdown.Advance(dt);
        if (f.feedback && CountDownFeedback) CountDownFeedback->Play();
        CountDown->SetText(std::to_string(f.shown));
    } else if (CountDown->gameObject()->activeSelf()) {
        CountDown->gameObject()->SetActive(false);
    }
    AdvanceCooldowns(capped);
    const int mode = Mode();
    // The pass level runs one ahead of the waves that have come, so a PassLevel of 5 is shown as
    // 4.
    if (mode == 1 || mode == 4)
        NowLevelText->SetText(engine::Localization::GetTranslation("Current level") +
                              std::to_string(dm.PassLevel() - 1));
    // The clock hands out whole seconds and minutes as they complete. The setters run only when a
    // step is not zero, so the stored totals are not rewritten every frame.
    const HudRules::PlayTimeClock::Step step = playTimeClock.Advance(dt);
    if (step.seconds) dm.SetDayGameTime(dm.DayGameTime() + float(step.seconds));
    if (step.minutes) dm.SetFullPlayTime(dm.FullPlayTime() + float(step.minutes));
    minuteClock.Advance(dt);
    dm.isGameStart = true;
    UpdateMultiICome(dt);
}

// Follows the chain from the farmer to the room, its door and the door's health. A gap anywhere,
// such as a farmer without a room, leaves the bar and text at their last values.
void GameUI::UpdateDoor() {
    if (!DoorHealth || !DoorHealth->activeInHierarchy()) return;
    GameManager* gm = GameManager::Instance();
    PlayerController* farmer = gm->PlayerController.get();
    Room* room = farmer ? farmer->CurrentRoom.get() : nullptr;
    BuildingGround* door = room ? room->DoorGround.get() : nullptr;
    Health* health = door ? door->Health.get() : nullptr;
    if (!health) return;
    // A maximum of 0 gives an empty bar instead of a division by zero.
    const float share = health->MaxHealth > 0 ? health->CurrentHealth / health->MaxHealth : 0;
    DoorHealthBar->SetFillAmount(share);
    DoorHealthText->SetText(std::to_string(HudRules::DoorPercent(health->CurrentHealth, health->MaxHealth)) +
                            "%");
}

// Called by the gold and power messages and also by every running Update, so it has to stay cheap
// and free of side effects.
void GameUI::OnValueChange() {
    GoldNum->SetText(Tools::FormatNum(Dm().Gold(), 2));
    PowerNum->SetText(Tools::FormatNum(Dm().Power(), 2));
}

// Labels and controllers are paired by index; the shorter list sets the limit and a null on either
// side is skipped.
void GameUI::OnHunterLevelChange() {
    const auto& hunters = GameManager::Instance()->HunterControllers;
    for (size_t i = 0; i < HunterLevel.size() && i < hunters.size(); ++i)
        if (HunterLevel[i] && hunters[i]) HunterLevel[i]->SetText("Lv." + std::to_string(hunters[i]->Level));
}

// The message does not say who died, so the whole list is scanned again and marks already shown
// are simply shown once more. A null entry counts as dead.
void GameUI::OnAIDead() {
    GameManager* gm = GameManager::Instance();
    const bool zombie = Mode() == 3;
    // Starts false for an empty list; otherwise a zombie match with no AIs would count as won.
    bool allDead = !gm->AIs.empty();
    for (size_t i = 0; i < gm->AIs.size(); ++i) {
        AIController* ai = gm->AIs[i].get();
        const bool dead = !ai || ai->RoleCondition == GameManager::PlayerConditions::Dead;
        allDead = allDead && dead;
        // In zombie mode AI i has head i. In the other modes head 0 is the player, so AI 0 has
        // head 1 and AI 2 has head 3.
        const int head = int(i) + (zombie ? 0 : 1);
        if (dead && head < HeadPanel->transform()->childCount())
            ScreenKit::Show(HeadPanel->transform()->GetChild(head)->gameObject(), "Dead", true);
    }
    // The latch keeps a further AIDead message, arriving when all are already dead, from ending
    // the match and logging the win a second time.
    if (!zombie || !allDead || winReported_) return;
    winReported_ = true;
    gm->GameOver(true);
    MatchSocial::Current().LogEventEn("Game_zMode", "Win");
    MatchSocial::Current().LogDICEvent(
        "level_finish",
        {{"mode", Dm().GetModeString()}, {"level", ""}, {"result", "z0"}, {"level_duration", playtime}});
    // Reached only through the zombie win above, so a lost match does not set the flag here.
    Dm().GameData.modeUnlockData.SetIsZombineModeFirstPlayed(true);
}

// The state books the death under the hunter's skin id and returns the heads to refresh. Several
// hunters can share one head, so a death does not by itself mark that head as dead.
void GameUI::OnHunterDead(HunterController* hunter) {
    if (!hunter) return;
    for (size_t k : hunterHeads.OnHunterDead(hunter->SkinId())) {
        if (int(k) >= HunterHeads->transform()->childCount()) continue;
        engine::GameObject* head = HunterHeads->transform()->GetChild(int(k))->gameObject();
        ScreenKit::SetText(head, "Num", hunterHeads.NumText(k));
        // With two hunters on one head, the first death leaves 2 - 1 = 1 and only the number
        // changes; the second leaves 0 and the mark appears.
        if (hunterHeads.hunterSkinsCount[k] - hunterHeads.hunterSkinsDieCount[k] <= 0)
            ScreenKit::Show(head, "Dead", true);
    }
}

// Finds the AI by pointer identity and applies the same head offset as OnAIDead. An AI beyond the
// last head, or a head without an Animation, shows nothing.
void GameUI::OnAIHurt(AIController* ai) {
    const auto& ais = GameManager::Instance()->AIs;
    for (size_t i = 0; i < ais.size(); ++i)
        if (ais[i].get() == ai) {
            const int head = int(i) + (Mode() == 3 ? 0 : 1);
            if (head >= HeadPanel->transform()->childCount()) return;
            if (auto* anim =
                    HeadPanel->transform()->GetChild(head)->gameObject()->GetComponent<engine::Animation>())
                anim->Play();
        }
}

// The head shake and the screen border belong to mode 2, where head 0 is the player; the door
// animation plays in every mode.
void GameUI::OnPlayerHurt() {
    if (Mode() == 2) {
        if (HeadPanel->transform()->childCount() > 0)
            if (auto* anim =
                    HeadPanel->transform()->GetChild(0)->gameObject()->GetComponent<engine::Animation>())
                anim->Play();
        if (HurtBorderAnimation) HurtBorderAnimation->Play();
    }
    if (DoorAnimation) DoorAnimation->Play();
}

// Keeps the camera's own depth: a target at (3, 4, 0) with the camera at z = -10 puts it at (3, 4,
// -10).
void GameUI::PlaceCamera(engine::Vec3 at) {
    if (!Camera) return;
    const engine::Vec3 p = Camera->position();
    Camera->SetPosition({at.x, at.y, p.z});
}

// Ignored while the match is still waiting to start. A head with a matching hunter moves the
// camera to that hunter; in other cases the first hunter is used, if there is one.
void GameUI::HunterHeadClick(int no) {
    GameManager* gm = GameManager::Instance();
    if (gm->GameCondition == GameManager::GameConditions::Wait) return;
    std::vector<int> skins;
    // A null controller still takes a place, as 0, so the index that Click returns fits
    // HunterControllers as well.
    for (const auto& h : gm->HunterControllers)
        skins.push_back(h ? h->SkinId() : 0);
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index.
    if (no >= 0 && !hunterHeads.hunterSkins.empty())
        if (const auto chosen = hunterHeads.Click(size_t(no), skins)) {
            PlaceCamera(gm->HunterControllers[*chosen]->transform()->position());
            return;
        }
    if (!gm->Hunters.empty() && gm->Hunters[0]) PlaceCamera(gm->Hunters[0]->transform()->position());
}

// Works only while the player is in bed. Number 0 is the player and number n is AIs[n - 1]; a
// number past the list leaves target null and the click does nothing.
void GameUI::RoleHeadClick(int no) {
    GameManager* gm = GameManager::Instance();
    if (gm->PlayerCondition != GameManager::PlayerConditions::Bed) return;
    RoleController* target = nullptr;
    if (no == 0)
        target = gm->PlayerController.get();
    else if (size_t(no - 1) < gm->AIs.size())
        target = gm->AIs[size_t(no - 1)].get();
    if (!target) return;
    // A target in bed is reached through the CameraMove component. If the object or the component
    // is missing, control falls through to the direct placement below, which also serves targets
    // that are not in bed.
    if (target->RoleCondition == GameManager::PlayerConditions::Bed) {
        if (engine::GameObject* move = engine::GameObject::Find("Cameras/GameCamera/CameraMove"))
            if (auto* cm = move->GetComponent<CameraMove>()) {
                cm->MoveTo(target->transform()->position());
                return;
            }
    }
    PlaceCamera(target->transform()->position());
}

void GameUI::OnDestroy() {
    for (auto id : listeners_)
        engine::Messenger::RemoveListener(id);
    listeners_.clear();
    // Cleared only if the slot still points here, because a newer display may have taken it in its
    // Awake and must not be wiped out by the old one's end.
    if (InstanceSlot().get() == this) InstanceSlot() = nullptr;
}

// Climbs to the topmost ancestor, and returns the display's own transform when it has no parent.
engine::Transform* GameUI::Canvas() const {
    engine::Transform* t = transform();
    while (t->parent())
        t = t->parent();
    return t;
}
