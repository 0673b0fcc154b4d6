// The heads-up display's controls: the repair and guard slots with their cooldowns, the triple income,
// the time speed, the upgrade of every tower, the stun and shot-speed items, and back (pause).
#include "match/abilities/AbilityDoor.h"
#include "match/characters/Health.h"
#include "match/characters/HunterController.h"
#include "match/characters/HunterPlayerController.h"
#include "match/characters/PlayerController.h"
#include "match/characters/SmallHunter.h"
#include "match/characters/SmallHunterManager.h"
#include "data/Data.h"
#include "data/DataManager.h"
#include "data/SkinDataSvc.h"
#include "data/ToolsLanguageText.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/motion/FeedbackGroup.h"
#include "engine/view/ui/Image.h"
#include "engine/world/i18n/Localization.h"
#include "framework/GameLoader.h"
#include "framework/Tools.h"
#include "match/BuildingGround.h"
#include "engine/core/Messenger.h"
#include "match/GameManager.h"
#include "match/MatchSocial.h"
#include "match/Room.h"
#include "match/screens/BuildListRules.h"
#include "ui/GUIManager.h"
#include "ui/PaymentOfferPopup.h"
#include "ui/ScreenKit.h"
#include "match/screens/GameUI.h"
#include "match/screens/ScreenAds.h"

#include <charconv>
#include <stdexcept>

namespace {
constexpr float kIncomeBoostSeconds = 45;
constexpr int kStunItem = 11003, kShotSpeedItem = 11004;

// Returns an owned string, so callers can keep the translation or pass it on after the key is
// gone.
std::string Tr(std::string_view key) {
    return engine::Localization::GetTranslation(key);
}

// A linear search by id; an id the shop table does not hold gives null, so callers must test the
// row before reading a duration or parameter from it.
std::shared_ptr<const DiamondShop> ShopRow(int id) {
    for (const auto& row : DataManager::Instance().DiamondShopItemDatas())
        if (row->ID() == id) return row;
    return nullptr;
}

void LoadIcon(engine::GameObject* slot, const std::string& key) {
    if (auto* img = ScreenKit::Need(slot, "Icon")->GetComponent<engine::Image>())
        GameLoader::Instance()->LoadSpriteToImage(key, img);
}
} // namespace

// A fill of 1 covers the whole slot and 0 leaves it clear. Passing nullopt for the video mark
// keeps whatever mark was set before, which lets the per-frame cooldown updates move the cover
// without touching it. A slot with no bar in videoBarList is skipped silently.
void GameUI::SetSlotOverlay(size_t slot, bool shown, float fill, std::optional<bool> videoMark) {
    if (slot >= videoBarList.size() || !videoBarList[slot]) return;
    engine::GameObject* bar = videoBarList[slot]->gameObject();
    bar->SetActive(shown);
    videoBarList[slot]->SetFillAmount(fill);
    if (videoMark) ScreenKit::Show(bar, "Video", *videoMark);
}

void GameUI::PrepareDoorSlots() {
    // Slots 0 and 1 are written unconditionally below, so a template with fewer than two slots is
    // left as it is.
    if (SkillList.size() < 2) return;
    LoadIcon(SkillList[0].get(), "Skill/skill_repair");
    ScreenKit::SetText(SkillList[0].get(), "Name", Tr("Repair"));
    LoadIcon(SkillList[1].get(), "Skill/skill7008");
    ScreenKit::SetText(SkillList[1].get(), "Name", Tr("Defend"));
    ScreenKit::Need(SkillListPanel.get(), "LevelUp")->SetActive(false);
    SkillListPanel->transform()->GetChild(1)->gameObject()->SetActive(false);
    // The bars must be collected before the SetSlotOverlay calls, which index this list. Clearing
    // first keeps slot and bar numbers equal when the set-up runs again.
    videoBarList.clear();
    for (const auto& s : SkillList)
        videoBarList.push_back(ScreenKit::Need(s.get(), "VideoBar")->GetComponent<engine::Image>());
    // Repair starts without the video mark because its first use is free. Guard starts with the
    // mark and an empty cover because each use goes through the reward gate, even when it is
    // ready.
    SetSlotOverlay(0, true, 0, false);
    SetSlotOverlay(1, true, 0, true);
    isRepairCD = isGuardCD = false;
    repairCDTimeCount = guardCDTimeCount = 0;
    for (size_t i = 2; i < SkillList.size(); ++i)
        SkillList[i]->SetActive(false);
    // The list holds pointers to the references, so an item control that the template leaves empty
    // is skipped rather than dereferenced.
    for (auto* g : {&MultiIncome, &StunZombies, &ShotSpeed})
        if (*g) (*g)->SetActive(true);
}

namespace {
/// The skill ids of the player's hunter skin, in slot order.
std::vector<std::string> HunterSkills(int skinId) {
    const auto skin = DataManager::Instance().GetSkinById(skinId);
    return skin ? SkinDataSvc::Instance().GetSkillsBySkin(*skin) : std::vector<std::string>{};
}
// Accepts an id only when the whole text is one number that fits an int: "7008" is looked up,
// while "", "7008a" and an overflowing number give null. Callers treat null as a slot without a
// skill.
std::shared_ptr<const RoleSkill> SkillRow(const std::string& id) {
    int n = 0;
    const auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), n);
    if (ec != std::errc{} || end != id.data() + id.size()) return nullptr;
    return DataManager::Instance().GetRoleSkillById(n);
}
} // namespace

void GameUI::PrepareHunterSlots() {
    engine::GameObject* levelUp = ScreenKit::Need(SkillListPanel.get(), "LevelUp");
    ScreenKit::SetText(levelUp, "Name", Tr("LevelUp"));
    // The way into the hunter shop: the template keeps it hidden for the modes that have no shop.
    levelUp->SetActive(true);
    SkillListPanel->transform()->GetChild(1)->gameObject()->SetActive(false);
    InitHunterPlayerSkillList(HunterSkills(DataManager::Instance().HunterSkin()));
}

void GameUI::InitHunterPlayerSkillList(const std::vector<std::string>& skills) {
    const int mode = GameManager::Instance()->Mode();
    for (size_t i = 0; i < SkillList.size(); ++i) {
        engine::GameObject* slot = SkillList[i].get();
        // Hiding comes before the row test, so a slot past the end of the skill list, or one whose
        // id finds no row, stays hidden and keeps its old icon and cooldown length.
        slot->SetActive(false); // until its unlock shows it
        const auto row = i < skills.size() ? SkillRow(skills[i]) : nullptr;
        if (!row) continue;
        LoadIcon(slot, "Skill/" + row->path());
        if (row->ListedIn(mode))
            ScreenKit::SetText(
                slot, "Name",
                Tools::GetLanguageText(engine::Localization::CurrentLanguageCode(), *row, "name"));
        // The cooldown arrays hold five entries while the template decides the number of slots, so
        // a sixth slot gets an icon but no stored cooldown length.
        if (i < skillCdTime.size()) skillCdTime[i] = float(row->cd());
        // The mark set here stays through the skill's cooldown, since the hunter slots' overlay
        // calls pass nullopt for it.
        ScreenKit::Show(ScreenKit::Need(slot, "VideoBar"), "Video", row->isActive() == 1);
    }
}

// Mode 4 hides every slot. Mode 3 shows slot i only when the hunter's SkillLockList has an entry i
// equal to 1, so a missing hunter or a short list hides the slot. Other modes keep the state the
// set-up gave them.
void GameUI::OnEnableChange() {
    const int mode = GameManager::Instance()->Mode();
    if (mode == 4)
        for (const auto& s : SkillList)
            s->SetActive(false);
    if (mode != 3) return;
    const HunterPlayerController* hunter = GameManager::Instance()->HunterPlayerController.get();
    for (size_t i = 0; i < SkillList.size(); ++i)
        SkillList[i]->SetActive(hunter && i < hunter->SkillLockList.size() && hunter->SkillLockList[i] == 1);
}

void GameUI::OnSkillClick(int no) {
    if (GameManager::Instance()->Mode() == 3) {
        if (no == 0)
            GUIManager::Instance()->ShowSkillLevelUpPopup();
        else if (no >= 2)
            OnHunterSkillClick(no - 2);
        return;
    }
    if (no == 2)
        OnRepairClick();
    else if (no == 3)
        OnGuardClick();
    else
        throw std::runtime_error("Error");
}

// Shared precondition of repair and guard: the player's farmer must exist, own a door with a
// health component, and that door must not be dead. A break anywhere in the chain counts as
// unusable.
bool GameUI::DoorUsable() const {
    PlayerController* farmer = GameManager::Instance()->PlayerController.get();
    BuildingGround* door = farmer ? farmer->Door.get() : nullptr;
    return door && door->Health && !door->Health->IsDead;
}

// Runs for both the free repair and the rewarded one. It always restarts the cooldown from zero,
// so a rewarded repair 40 seconds into the wait begins a full new wait. The video mark goes on
// because a click during the cooldown leads to the reward gate.
void GameUI::DoRepairClick() {
    PlayerController* farmer = GameManager::Instance()->PlayerController.get();
    Room* room = farmer ? farmer->CurrentRoom.get() : nullptr;
    if (room && room->DoorAbility) room->DoorAbility->DoHeal();
    if (RepairFeedback) RepairFeedback->Play(); // repeats through the timed repair
    SetSlotOverlay(0, true, 1, true);
    isRepairCD = true;
    repairCDTimeCount = 0;
}

void GameUI::OnRepairClick() {
    // The hints go away on any click, even when the door turns out to be unusable.
    if (HandAnimation) HandAnimation->SetActive(false);
    if (RepairNpcTalk) RepairNpcTalk->SetActive(false);
    if (!DoorUsable()) return;
    // Off cooldown the repair is free and immediate. Only this path reports the guide step in mode
    // 6; a rewarded repair does not.
    if (!isRepairCD) {
        DoRepairClick();
        if (GameManager::Instance()->Mode() == 6) engine::Messenger::Broadcast("GuideStepEvent", std::any(6));
        return;
    }
    const std::string level = DataManager::Instance().GetModeLevel().value_or("");
    engine::LogInfo("ads", "RewardClick:Repair_" + level);
    // The reward may arrive after this display has been destroyed, so the callback holds a Ref and
    // tests it instead of using a bare this.
    engine::Ref<GameUI> self(this);
    ScreenAds::RewardGate("Repair_" + level, [self] {
        if (self) self->DoRepairClick();
    });
}

void GameUI::DoGuard() {
    SetSlotOverlay(1, true, 1, std::nullopt);
    isGuardCD = true;
    guardCDTimeCount = 0;
    if (PlayerController* farmer = GameManager::Instance()->PlayerController.get()) farmer->DoGuard();
}

// Unlike repair, guard cannot be bought out of its cooldown: a click while cooling only shows a
// tip, and a click when ready still passes the reward gate before DoGuard runs.
void GameUI::OnGuardClick() {
    if (!DoorUsable()) return;
    if (isGuardCD) {
        GUIManager::Instance()->ShowTip(Tr("TipCoolingDown"));
        return;
    }
    const std::string level = DataManager::Instance().GetModeLevel().value_or("");
    engine::LogInfo("ads", "RewardClick:Guard_" + level);
    engine::Ref<GameUI> self(this);
    ScreenAds::RewardGate("Repair_Guard_" + level, [self] {
        if (self) self->DoGuard();
    });
}

// The slot must already be within isSkillCd, as the array accesses here are unchecked;
// OnHunterSkillClick tests the range before either of its calls. The cooldown starts even if the
// hunter has gone by the time a reward arrives.
void GameUI::DoHunterPlayerSkillClick(int slot) {
    SetSlotOverlay(size_t(slot), true, 1, std::nullopt);
    isSkillCd[size_t(slot)] = true;
    skillCdTimeCount[size_t(slot)] = 0;
    if (HunterPlayerController* hunter = GameManager::Instance()->HunterPlayerController.get())
        hunter->DoSkill(slot);
}

// The checks go from cheapest refusal to use: slot range, known skill, passive skill (a tip only),
// then ready (used at once). A skill that is still cooling can be used again only if its row has
// canVideo equal to 1, and then through the reward gate.
void GameUI::OnHunterSkillClick(int slot) {
    const HunterPlayerController* hunter = GameManager::Instance()->HunterPlayerController.get();
    if (!hunter || slot < 0 || size_t(slot) >= isSkillCd.size()) return;
    const std::vector<std::string> skills = HunterSkills(hunter->SkinId());
    const auto row = size_t(slot) < skills.size() ? SkillRow(skills[size_t(slot)]) : nullptr;
    if (!row) return;
    if (row->isActive() == 0) {
        GUIManager::Instance()->ShowTip(Tr("TipPassiveSkill"));
        return;
    }
    if (!isSkillCd[size_t(slot)]) {
        DoHunterPlayerSkillClick(slot);
        return;
    }
    if (row->canVideo() != 1) return;
    const std::string scene = "zModeSkill_" + std::to_string(row->id());
    engine::LogInfo("ads", "RewardClick:" + scene);
    engine::Ref<GameUI> self(this);
    ScreenAds::RewardGate(scene, [self, slot] {
        if (self) self->DoHunterPlayerSkillClick(slot);
    });
}

// Adds the frame's time to each running cooldown and redraws its cover as the share still to wait:
// with a length of 60 and 15 elapsed the fill is 1 - 15/60 = 0.75. The end test comes before the
// division, so a length of 0 finishes on the first frame and never divides. The repair and guard
// timers advance in any mode, the skill timers only in mode 3.
void GameUI::AdvanceCooldowns(float capped) {
    if (isRepairCD) {
        repairCDTimeCount += capped;
        if (repairCDTimeCount >= repairCDTime) {
            repairCDTimeCount = 0;
            isRepairCD = false;
            // The repair cover disappears with its video mark, as the next repair is free again.
            SetSlotOverlay(0, false, 0, std::nullopt);
        } else {
            SetSlotOverlay(0, true, 1 - repairCDTimeCount / repairCDTime, std::nullopt);
        }
    }
    if (isGuardCD) {
        guardCDTimeCount += capped;
        if (guardCDTimeCount >= Data::GuardCD) {
            guardCDTimeCount = 0;
            isGuardCD = false;
            // The guard cover stays active with no fill, because the video mark sits on it and the
            // next guard needs the reward gate too.
            SetSlotOverlay(1, true, 0, true);
        } else {
            SetSlotOverlay(1, true, 1 - guardCDTimeCount / Data::GuardCD, std::nullopt);
        }
    }
    if (GameManager::Instance()->Mode() != 3) return;
    for (size_t i = 0; i < isSkillCd.size(); ++i) {
        if (!isSkillCd[i]) continue;
        skillCdTimeCount[i] += capped;
        if (skillCdTimeCount[i] >= skillCdTime[i]) {
            skillCdTimeCount[i] = 0;
            isSkillCd[i] = false;
            SetSlotOverlay(i, false, 0, std::nullopt);
        } else {
            SetSlotOverlay(i, true, 1 - skillCdTimeCount[i] / skillCdTime[i], std::nullopt);
        }
    }
}

// Builds the reward scene name for the income boost. Modes other than 1 and 2 throw, so the boost
// control must not be offered there; an unset level leaves nothing after the underscore.
std::string GameUI::temp() const {
    const int mode = GameManager::Instance()->Mode();
    if (mode != 1 && mode != 2) throw std::runtime_error("Error");
    return "ResourceX3_" + DataManager::Instance().GetModeLevel().value_or("");
}

void GameUI::OnResourcesMulitClick() {
    DataManager& dm = DataManager::Instance();
    // The first boost is free and is taken before temp() is called. Setting the countdown, rather
    // than adding to it, means a click with 20 seconds left gives 45 seconds, not 65. The
    // multiplier itself changes in UpdateMultiICome.
    if (dm.FirstResourcesMulti) {
        dm.FirstResourcesMulti = false;
        MatchSocial::Current().LogEventEn("ResourceX3", "FreeGet");
        ResourcesMulitCountDown = kIncomeBoostSeconds;
        return;
    }
    const std::string scene = temp();
    engine::LogInfo("ads", "RewardClick:" + scene);
    engine::Ref<GameUI> self(this);
    ScreenAds::RewardGate(scene, [self] {
        if (self) self->ResourcesMulitCountDown = kIncomeBoostSeconds;
    });
}

void GameUI::UpdateMultiICome(float frameTime) {
    DataManager& dm = DataManager::Instance();
    ScreenKit::Show(MultiIncome.get(), "Video", !dm.FirstResourcesMulti);
    // With no boost running the multiplier is left alone; it goes back to 1 once, in the frame
    // where the countdown runs out.
    if (ResourcesMulitCountDown <= 0) return;
    dm.ResourcesMulit = 3;
    MutliInComeState->SetActive(true);
    // The text is written before this frame's time is taken off, so the first frame shows 45.
    // FormatWhole rounds, so under half a second the text is empty.
    ScreenKit::SetText(MutliInComeState.get(), "Time", HudRules::FormatWhole(ResourcesMulitCountDown));
    ResourcesMulitCountDown -= frameTime;
    if (ResourcesMulitCountDown <= 0) {
        MutliInComeState->SetActive(false);
        ResourcesMulitCountDown = 0;
        dm.ResourcesMulit = 1;
    }
}

namespace {
template <class Offer> void OpenOffer(GameUI& ui, const char* path) {
    // Climbs to the topmost transform because the popup holder is looked up by its path from
    // there, not from this display.
    engine::Transform* root = ui.transform();
    while (root->parent())
        root = root->parent();
    engine::Transform* popups = root->Find("GameUI/Popups");
    if (!popups) {
        engine::LogError("ui", engine::Str("no GameUI/Popups for ", path));
        return;
    }
    // The coroutine takes the path as an owned string parameter and captures nothing. Parameters
    // live in the coroutine's frame, whereas captures would die with this temporary lambda at the
    // first suspension.
    [](std::string p, engine::GameObject* parent) -> engine::Task<void> {
        engine::Ref<Offer> offer = co_await Tools::GetUI<Offer>(std::move(p), parent);
        if (offer) offer->Show();
    }(path, popups->gameObject())
                                                         .Named(path)
                                                         .Forget();
}
} // namespace

void GameUI::OnTimeSpeedClick() {
    DataManager& dm = DataManager::Instance();
    // Without the purchase, and unless the match has isDivine set, the click opens the offer and
    // leaves the speed unchanged. OnUpgradeMaxClick follows the same pattern.
    if (dm.TimeSpeed() == 0 && !GameManager::Instance()->isDivine) {
        OpenOffer<PaymentTimeSpeedPopup>(*this, "PaymentTimeSpeedPopup");
        return;
    }
    timeSpeedCount = HudRules::NextTimeSpeed(timeSpeedCount);
    engine::Time::SetTimeScale(HudRules::kTimeSpeeds[size_t(timeSpeedCount)]);
    // The button's children must stand in the order of kTimeSpeeds, since the child with the
    // chosen index is the only one left active.
    for (int i = 0; i < TimeSpeedButton->childCount(); ++i)
        TimeSpeedButton->GetChild(i)->gameObject()->SetActive(i == timeSpeedCount);
    ScreenKit::Show(TimeSpeedButton->gameObject(), "scale1/Streamer", false);
}

void GameUI::OnUpgradeMaxClick() {
    DataManager& dm = DataManager::Instance();
    if (dm.UpgradeMax() == 0 && !GameManager::Instance()->isDivine) {
        OpenOffer<PaymentUpgradeMaxPopup>(*this, "PaymentUpgradeMaxPopup");
        return;
    }
    UpgradeAllTowerClick();
    ScreenKit::Show(UpgradeMax.get(), "Icon/Streamer", false);
}

void GameUI::UpgradeAllTowerClick() {
    // Farmer, room and life are read afresh on each pass, so the loop stops as soon as one is
    // lost. Otherwise it ends only when UpgradeLowestTower returns false, so that call must not
    // report success without raising something.
    for (;;) {
        GameManager* gm = GameManager::Instance();
        PlayerController* farmer = gm->PlayerController.get();
        if (!farmer || !farmer->CurrentRoom || farmer->IsDead) return;
        if (!gm->UpgradeLowestTower(farmer->CurrentRoom.get())) return;
    }
}

namespace {
// Writes the count and sets the "Dark" child, which is also what Darkened reads. A missing entry
// or a negative count shows as "X0" and dark. The click handlers therefore depend on a refresh
// after each stock change.
void RefreshItem(engine::GameObject* control, int id) {
    if (!control) return;
    const auto& stock = DataManager::Instance().GameData.nowHasDiamondShopItemNums;
    const auto it = stock.find(id);
    const int n = it != stock.end() ? it->second : 0;
    ScreenKit::SetText(control, "Name", "X" + std::to_string(n > 0 ? n : 0));
    ScreenKit::Show(control, "Dark", n <= 0);
}
bool Darkened(engine::GameObject* control) {
    return !control || ScreenKit::Need(control, "Dark")->activeSelf();
}
// Does not check the stock: indexing creates a missing entry at 0 and this would take it to -1.
// Callers first make sure the control is not dark.
void UseItem(int id) {
    auto& stock = DataManager::Instance().NowHasDiamondShopItemNums();
    stock[id] -= 1;
}
} // namespace

void GameUI::RefreshStunZombies() {
    RefreshItem(StunZombies.get(), kStunItem);
}

void GameUI::RefreshShotSpeed() {
    RefreshItem(ShotSpeed.get(), kShotSpeedItem);
}

void GameUI::OnStunZombiesClick() {
    if (Darkened(StunZombies.get())) return;
    const auto row = ShopRow(kStunItem);
    const float t = row ? row->LifeTime() : 0;
    for (const auto& hunter : GameManager::Instance()->HunterControllers)
        if (hunter) hunter->DoDizzy(t);
    // Small zombies only once they have come out of the ground.
    if (engine::GameObject* ground = engine::GameObject::Find("Grid/Ground"))
        if (auto* swarm = ground->GetComponent<SmallHunterManager>())
            for (const auto& [id, info] : swarm->idSmallHunterInfoDic) {
                // An inactive object is skipped before its zombie is looked up, as the swarm's
                // table can hold entries that are not on the field.
                SmallHunter* zombie =
                    info.obj && info.obj->activeSelf() ? SmallHunterManager::ZombieOf(info) : nullptr;
                if (zombie && zombie->HasAppeared()) zombie->DoDizzy(t);
            }
    // The item must be taken before the refresh, so that using the last one darkens the control
    // and blocks the next click.
    UseItem(kStunItem);
    RefreshStunZombies();
}

void GameUI::OnShotSpeedClick() {
    if (Darkened(ShotSpeed.get())) return;
    GameManager* gm = GameManager::Instance();
    gm->attackSpeedXn = true;
    if (const auto row = ShopRow(kShotSpeedItem)) {
        gm->attackSpeedXnTime = row->LifeTime();
        gm->attackSpeedmultiple = row->Parameter();
    }
    UseItem(kShotSpeedItem);
    RefreshShotSpeed();
}

// Only opens the pause window; the match is not left here.
void GameUI::BackToMenu() {
    GUIManager::Instance()->ShowPauseUI();
}
