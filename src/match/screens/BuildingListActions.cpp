// What the build list's rows do when pressed: buy (with its checks in order and the rivals' copies),
// upgrade by several levels, upgrade a door or bed by video, dismantle.
#include "match/characters/AIController.h"
#include "match/characters/Health.h"
#include "match/characters/PlayerController.h"
#include "data/DataManager.h"
#include "data/ToolsLanguageText.h"
#include "engine/core/Log.h"
#include "engine/core/Messenger.h"
#include "engine/world/i18n/Localization.h"
#include "match/BuildingGround.h"
#include "match/GameManager.h"
#include "match/Room.h"
#include "ui/GUIManager.h"
#include "match/screens/BuildListText.h"
#include "match/screens/BuildingListPopup.h"
#include "match/screens/RivalOrders.h"
#include "match/screens/ScreenAds.h"

using namespace BuildListRules;

namespace {
// Carries out a press on a row. A purchase gathers its facts into a BuyState, lets CheckBuy name
// the outcome, then pays, queues the rivals' copies and calls the opener back. The several-level
// upgrade, the video upgrade and the dismantle take shorter paths. No building is placed here:
// that is left to the callbacks given to Show. Costs come from the row as it was dressed, while
// gold, power and stock are read at the press.
void Tip(std::string_view key) {
    GUIManager::Instance()->ShowTip(engine::Localization::GetTranslation(key));
}

// A missing farmer, door spot or Health counts as a dead door, the same as a destroyed one.
bool FarmerDoorAlive() {
    const PlayerController* farmer = GameManager::Instance()->PlayerController.get();
    const BuildingGround* door = farmer ? farmer->Door.get() : nullptr;
    return door && door->Health && !door->Health->IsDead;
}
} // namespace

void BuildingListPopup::BuyAction(const BuildingData& bd, int costGold, int costPower, bool guided) {
    DataManager& dm = DataManager::Instance();
    GameManager* gm = GameManager::Instance();
    BuildingGround* ground = _ground.get();
    if (!ground) return;
    const PlayerController* farmer = gm->PlayerController.get();
    const Room* room = farmer ? farmer->CurrentRoom.get() : nullptr;

    BuyState s;
    s.lastRowIsDoor = lastRowIsDoor;
    s.doorAlive = FarmerDoorAlive();
    const int limit = BuildListText::BuildingMax(bd);
    // A limit of 0 means none, so it is ruled out before counting. With a limit of 3, a count of 2
    // passes and a count of 3 is at the limit.
    s.atLimit = limit != 0 && BuildListText::BuildingCount(bd, ground) >= limit;
    s.emptySpot = ground->ID == 0;
    s.mode = gm->Mode();
    s.storeItem = IsStoreItem(bd);
    // A store item has no prerequisite to look up. For other rows, a farmer without a room counts
    // as not meeting it.
    s.prerequisiteMet = s.storeItem || (room && dm.MatchBuildingUpgrade(*room, bd.id()).CanUpgrade);
    s.tutorialPending = dm.IsDoGameGuide() == 1;
    s.guided = guided;
    if (s.storeItem) {
        const auto& stock = dm.GameData.nowHasDiamondShopItemNums;
        const auto it = stock.find(bd.DiamondShopData()->ID());
        // An item missing from the map has a stock of 0; find reads it without adding an entry.
        s.storeStock = it != stock.end() ? it->second : 0;
    }
    s.gold = dm.Gold(), s.power = dm.Power(), s.costGold = costGold, s.costPower = costPower;

    const BuyOutcome outcome = CheckBuy(s);
    switch (outcome) {
    case BuyOutcome::DoorDead:
        Hide();
        Tip(TipOf(outcome, s.emptySpot));
        return;
    case BuyOutcome::NeedBuild: {
        const auto need = dm.GetBaseBuildById(bd.need());
        const std::string name =
            need ? Tools::GetLanguageText(engine::Localization::CurrentLanguageCode(), *need, "name") : "";
        // Set before Tip translates the key, so that the text can pick the name up. The name is
        // empty when no base building has the needed id.
        GUIManager::Instance()->LocParamsManager->SetParameterValue("TipNeedBuildName", name);
        Tip("TipNeedBuild");
        return;
    }
    case BuyOutcome::Guided: {
        // A guided build takes no gold or power and is not copied by rivals. The callback is
        // copied first because a call that reopens the list would replace _onBuyOver while it is
        // still running.
        const OnBuyOver onBuyOver = _onBuyOver;
        if (onBuyOver) onBuyOver(bd);
        Hide();
        dm.GameData.NowGuideIdx += 1;
        ground->isGuiding = false;
        return;
    }
    case BuyOutcome::NoStock:
        // Shown without Tip, which would look the text up as a translation key.
        GUIManager::Instance()->ShowTip(std::string(kNoStockText));
        return;
    case BuyOutcome::AtLimit:
    case BuyOutcome::NoMoney:
    case BuyOutcome::NoPower:
        // The list stays open after these refusals, so another row can be pressed.
        Tip(TipOf(outcome, s.emptySpot));
        return;
    case BuyOutcome::Bought:
        break;
    }
    if (s.storeItem) {
        dm.NowHasDiamondShopItemNums()[bd.DiamondShopData()->ID()] -= 1;
    } else {
        dm.SetGold(dm.Gold() - costGold);
        dm.SetPower(dm.Power() - costPower);
    }
    // s.emptySpot was read before the callback, which may change what the spot holds; the tip and
    // the rivals' order both need the earlier state.
    Tip(TipOf(outcome, s.emptySpot));
    CopyToRivals(bd, !s.emptySpot);
    const OnBuyOver onBuyOver = _onBuyOver;
    if (onBuyOver) onBuyOver(bd);
    Hide();
}

void BuildingListPopup::CopyToRivals(const BuildingData& bd, bool builtSpot) {
    const RivalOrder order = RivalOrderFor(DataManager::Instance(), bd, builtSpot);
    for (const auto& ai : GameManager::Instance()->AIs) {
        // The draw is tested first, so each entry of AIs uses one up even when there is no order
        // to give. A draw of 0.95 skips the rival, 0.9 still copies.
        if (!RivalCopies() || order == RivalOrder::None || !ai) continue;
        engine::Ref<AIController> rival = ai;
        // The order waits in the rival's own queue, so it holds a copy of the row and tests the
        // rival again when it runs.
        ai->toDoList.push_back([rival, order, bd] {
            if (rival) RivalOrders::Run(*rival, order, bd);
        });
    }
}

// Checks the money itself because the CantBuy button leads here too. Gold goes first, so a player
// short of both is told about gold.
void BuildingListPopup::UpgradeAction(const BuildingData& target, int costGold, int costPower) {
    DataManager& dm = DataManager::Instance();
    if (dm.Gold() < costGold) {
        Tip("TipNoMoney");
        return;
    }
    if (dm.Power() < costPower) {
        Tip("TipNoPower");
        return;
    }
    dm.SetGold(dm.Gold() - costGold);
    dm.SetPower(dm.Power() - costPower);
    Tip("TipUpgradeSuccess");
    const OnBuyOver onBuyOver = _onBuyOver;
    if (onBuyOver) onBuyOver(target);
    Hide();
}

void BuildingListPopup::VideoUpgradeAction(const BuildingData& target) {
    GameManager* gm = GameManager::Instance();
    // Mode 4 goes ahead without a living door.
    if (gm->Mode() != 4 && !FarmerDoorAlive()) {
        Hide();
        Tip("TipDoorHasDead");
        return;
    }
    const std::string level = DataManager::Instance().GetModeLevel().value_or("");
    const std::string scene = (target.type() == Bed ? "UpBed_" : "UpDoor_") + level;
    engine::Ref<BuildingListPopup> self(this);
    // The list may have been reopened by the time this runs, so the callback of this press is
    // captured by value, and self is tested before it is hidden.
    ScreenAds::RewardGate(scene, [self, target, onBuyOver = _onBuyOver] {
        GameManager* gm = GameManager::Instance();
        // The next opening reads these counts to decide whether the video row is still offered and
        // which figures it shows.
        if (target.type() == Door) gm->VideoDoorCount += 1;
        if (target.type() == Bed) gm->VideoBedCount += 1;
        DataManager::Instance().SaveData();
        if (onBuyOver) onBuyOver(target);
        if (self) self->Hide();
        Tip("TipUpgradeSuccess");
    });
}

// The refund is paid before the spot is reset. It comes from the sheet costs in data, so 15 gold
// gives back 7 whatever discount applied at the purchase.
void BuildingListPopup::DismantleAction(const BuildingData& data) {
    DataManager& dm = DataManager::Instance();
    const auto [gold, power] = DismantleRefund(data);
    dm.SetGold(dm.Gold() + gold);
    dm.SetPower(dm.Power() + power);
    const std::function<void()> onReset = _onReset;
    if (onReset) onReset();
    Hide();
    Tip("TipDismantle");
}
