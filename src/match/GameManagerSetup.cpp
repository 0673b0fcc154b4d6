// The match controller's first frame: start values, then the set-up of each mode (the farmer's
// skin, the rivals in their rooms, the start event).
#include "match/GameManager.h"

#include "data/Data.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "framework/Tools.h"
#include "match/BuildingGround.h"
#include "match/MatchEvents.h"
#include "match/MatchSocial.h"
#include "match/Room.h"
#include "match/characters/AIController.h"
#include "match/characters/HunterPlayerController.h"
#include "match/characters/PlayerController.h"
#include "match/characters/SmallHunterManager.h"
#include "services/MainlineTaskTool.h"

namespace {
/// Rival k's place under Map: three to a row, one cell apart.
engine::Vec3 RivalPosition(int k) {
    // The integer division gives the row and the remainder the column: k = 4 is column 1, row 1,
    // so (0.45, 0.45). The spacing is fixed here and does not follow CellSize.
    return {-0.45f + 0.9f * float(k % 3), -0.45f + 0.9f * float(k / 3), 0};
}
} // namespace

int GameManager::RivalSkin(int k) {
    DataManager& dm = DataManager::Instance();
    const auto& skins = dm.BotDataSkins();
    // Entry 0 is never handed to a rival. With six entries, k = 0 to 4 read entries 1 to 5 and k =
    // 5 falls through to the farmer skins.
    if (size_t(k) + 1 < skins.size()) return skins[size_t(k) + 1];
    std::vector<int> farmers;
    for (const auto& s : dm.Skins())
        if (s->type() == 1 && s->id() != dm.PlayerSkin()) farmers.push_back(s->id());
    // The index wraps, so skins repeat when rivals outnumber them: with four skins, k = 5 wears
    // index 1. With none left the result is 0.
    return farmers.empty() ? 0 : farmers[size_t(k) % farmers.size()];
}

// Needs dm to be set beforehand. The shared start values come before the switch because a mode's
// set-up may replace them, as SetUpHunterPlayer does with the waiting time.
void GameManager::Start() {
    waitForStartTime = Data::WaitForStartTime;
    DoorRebornCount = VideoDoorCount = VideoBedCount = 0;
    dm->SetGold(dm->BasGold);
    dm->SetPower(dm->BasePower);
    MatchEvents::Add(engine::Str("MatchStart mode ", Mode()));
    // The menu's start-up queue offers finished tasks only after a match of this launch.
    MainlineTaskTool::Instance().isPlayGame = true;
    MatchSocial& social = MatchSocial::Current();
    switch (Mode()) {
    case 1:
        ChangePlayerCondition(PlayerConditions::Out);
        SetFarmerSkin(true);
        social.LogDICEvent("level_start", {{"mode", "smode"}, {"level", ""}});
        break;
    case 2:
        SetUpMultiPlayer();
        break;
    case 3:
        SetUpHunterPlayer();
        break;
    case 4:
        SetFarmerSkin(true);
        social.LogDICEvent("level_start", {{"mode", "cmode"}, {"level", ""}});
        break;
    case 5:
        // This mode keeps the trial mark and logs no start event.
        SetFarmerSkin(false);
        break;
    default:
        break;
    }
}

void GameManager::SetFarmerSkin(bool clearTrial) {
    // The farmer takes the trial mark with the skin before the mark is cleared (SetSkin reads it now).
    if (PlayerController) {
        engine::LogInfo("GameManager", "farmer skin " + std::to_string(dm->PlayerSkin()));
        PlayerController->SetSkin(dm->PlayerSkin());
    }
    // Runs even when there is no farmer to dress, so the mark does not outlive the set-up.
    if (clearTrial) dm->SetPlayerSkinTry(0);
}

void GameManager::SetUpMultiPlayer() {
    ChangePlayerCondition(PlayerConditions::Out);
    SetFarmerSkin(true);
    std::vector<Room*> candidates;
    std::vector<Room*> rooms = RoomList();
    for (size_t i = 0; i < rooms.size(); ++i) {
        // While the guide flag is 1 the seventh room is left out of the draw, so no rival can be
        // sent to it.
        if (i == 6 && dm->IsDoGameGuide() == 1) {
            engine::LogInfo("match", rooms[i]->name());
            continue;
        }
        candidates.push_back(rooms[i]);
    }
    PlaceRivals(5, candidates);
    // These are the numbers RivalPosition would give k = 6, one row above the five rivals, who use
    // k = 0 to 4. This one is a world position, theirs are local to Map.
    if (Player) Player->transform()->SetPosition({-0.45f, 1.35f, 0});
    if (dm->MultiLevel() == dm->GameData.DivineLevel) {
        // The mark is used up here, so a later match on the same level is not divine unless it is
        // set again.
        dm->GameData.DivineLevel = -1;
        isDivine = true;
    }
    SetUpSmallHunters();
    MatchSocial::Current().LogDICEvent("level_start",
                                       {{"mode", "mmode"}, {"level", std::to_string(dm->MultiLevel())}});
}

void GameManager::SetUpSmallHunters() {
    engine::GameObject* ground = engine::GameObject::Find("Grid/Ground");
    auto* spawner = ground ? ground->GetComponent<SmallHunterManager>() : nullptr;
    if (!spawner) return;
    // The first row for the level wins, and the spawner gets its data before it is flagged as
    // ready. Without a row the spawner is left untouched.
    for (const auto& row : dm->SmallHunterDatas())
        if (row && row->LevelID() == dm->MultiLevel()) {
            spawner->smallHunterData = row;
            spawner->IsInited = true;
            return;
        }
}

void GameManager::SetUpHunterPlayer() {
    ChangePlayerCondition(PlayerConditions::HunterWait);
    // Replaces the waiting time Start has just stored, so it has to run after that assignment.
    waitForStartTime = Data::HunterModeWaitForStartTime;
    if (Player) Player->SetActive(true);
    if (HunterPlayerController) HunterPlayerController->SetSkin(dm->HunterSkin());
    dm->SetHunterSkinTry(0);
    PlaceRivals(6, RoomList());
    MatchSocial::Current().LogDICEvent("level_start", {{"mode", "zmode"}, {"level", ""}});
}

// Draws distinct rooms from the candidates and makes one rival for each room drawn, so the loop
// runs over the draw and not over count. Without a template there are no rivals.
void GameManager::PlaceRivals(int count, const std::vector<Room*>& candidates) {
    if (!AITemplate) return;
    // A map with fewer free rooms than rivals seats as many as it has rooms.
    std::vector<Room*> picked = Tools::GetRandomAmountElementUnRepeat(candidates, count);
    const auto& names = dm->BotDataNames();
    for (int k = 0; k < int(picked.size()); ++k) {
        engine::GameObject* ai = engine::Instantiate(AITemplate.get(), Map ? Map->transform() : nullptr);
        ai->SetName("AI" + std::to_string(k + 1));
        // Placed before it wakes: its body starts where its transform stands.
        ai->transform()->SetLocalPosition(RivalPosition(k));
        ai->SetActive(true);
        auto* c = ai->GetComponent<AIController>();
        // A clone without the controller stays in the scene but gets no target and no place in
        // AIs.
        if (!c) continue;
        c->TargetRoom = picked[size_t(k)];
        c->Target = picked[size_t(k)]->Bed;
        // The same k + 1 entry that RivalSkin reads, so name and skin belong together. With four
        // names, k = 2 takes entry 3, while k = 3 falls back to BotNames entry 3, or to "AI4" if
        // that list is too short.
        const size_t slot = size_t(k) + 1;
        std::string name = slot < names.size()                 ? names[slot]
                           : size_t(k) < dm->BotNames().size() ? dm->BotNames()[size_t(k)]->name()
                                                               : ai->name();
        c->SetNameText(name);
        c->SetSkin(RivalSkin(k));
        AIs.emplace_back(c);
        engine::LogInfo("match", "AI init target " + picked[size_t(k)]->name());
        MatchEvents::Add(engine::Str("Rival ", ai->name(), " ", name, " -> ", picked[size_t(k)]->name()));
    }
}
