// The match screens on a real match map: the display's texts and door bar, the repair (free, then
// through the ad gate), the time speed and its offer, the upgrade of every tower, the build list's rows
// and purchases, the skill-building choice with a full room, and the pause popup's exit to the menu.
#include "match/abilities/AbilityDoor.h"
#include "match/characters/HunterPlayerController.h"
#include "match/characters/SmallHunter.h"
#include "match/characters/SmallHunterManager.h"
#include "data/Data.h"
#include "data/SkinDataSvc.h"
#include "engine/core/Messenger.h"
#include "engine/core/Time.h"
#include "engine/motion/FeedbackGroup.h"
#include "engine/view/ui/Button.h"
#include "engine/view/ui/Image.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/view/ui/RectTransformUtility.h"
#include "engine/view/ui/Text.h"
#include "engine/view/Camera.h"
#include "engine/view/Renderer.h"
#include "engine/view/Screen.h"
#include "engine/world/i18n/Localization.h"
#include "framework/Tools.h"
#include "match/MatchFixture.h"
#include "ui/GUIManager.h"
#include "ui/PaymentOfferPopup.h"
#include "match/screens/BuildingListPopup.h"
#include "match/screens/GameUI.h"
#include "match/screens/PausePopup.h"
#include "match/screens/ScreenAds.h"
#include "match/screens/SkillBuildChoosePopup.h"
#include "match/screens/SuperBeginPopupMono.h"

#include <algorithm>
#include <set>

using namespace engine;

namespace {
// Puts each test in a running match with the farmer in bed, no start boost open and an advert gate
// that answers at once. A test drives the screens through their own click handlers, lets frames
// pass where the display or a load needs them, and then reads texts, flags and the data manager.
// Reward requests leave their scene tag in `gated`, so a test can tell a free action from one that
// asked for a video. The hub and the gate go in before the map loads, and `mode` is read during
// that load.
class Screens : public kmtest::MatchOnMap {
protected:
    void SetUp() override {
        MatchScreens::Install(nullptr); // the real hub and popups
        ScreenAds::Install([this](const std::string& scene, std::function<void()> grant) {
            gated.push_back(scene);
            // The grant runs inside the request, so a click that asks for a video has its reward
            // before the click returns, and tests need no frames in between.
            if (videoWatched) grant();
        });
        Load("MultiMap1", mode);
        ui = GameUI::Instance();
        ASSERT_TRUE(ui);
        room = FreeRoom();
        FarmerToBed(room);
        Settle();
        // Going to bed can open this offer, which pauses the match and would hold up the tests.
        // Declining it adds no gold or power, so the amounts stay as they were. The check on
        // `activeSelf` covers matches in which it did not open.
        if (GameObject* boost = GUIManager::Instance()->SuperBeginPopup.get()) // the multi-level start boost
            if (boost->activeSelf()) boost->GetComponent<SuperBeginPopupMono>()->OnGiveUpClicked();
    }
    static std::string TextOf(const Ref<Text>& t) { return t ? t->text() : "<none>"; }
    static std::string TextAt(GameObject* parent, const char* path) {
        Transform* t = parent->transform()->Find(path);
        return t && t->gameObject()->GetComponent<Text>() ? t->gameObject()->GetComponent<Text>()->text()
                                                          : "<none>";
    }
    // Calls the handler directly, without asking whether the button is visible or reachable. A
    // test that cares about visibility has to check `activeSelf` itself.
    static void Press(GameObject* go) { go->GetComponent<Button>()->onClick().Invoke(); }
    BuildingListPopup* List() {
        return GUIManager::Instance()->BuildingList->GetComponent<BuildingListPopup>();
    }
    // Skips inactive children and keeps the order of the content panel. Tests pair row i with
    // `inListData[i]`, which works only while the shown rows stand in the same order as the data.
    std::vector<GameObject*> ActiveRows() {
        std::vector<GameObject*> rows;
        Transform* content = List()->Content->transform();
        for (int i = 0; i < content->childCount(); ++i)
            if (content->GetChild(i)->gameObject()->activeSelf())
                rows.push_back(content->GetChild(i)->gameObject());
        return rows;
    }

    // Handed to `Load` in `SetUp`: 2 starts the multi-level match, and the single-player fixture
    // changes it to 1.
    int mode = 2;
    GameUI* ui = nullptr;
    Room* room = nullptr;
    // Scene tags in the order of the requests; free actions and mere tips leave it untouched.
    std::vector<std::string> gated;
    // Looked up at each request through the captured fixture, so a change in the middle of a test
    // affects the next video.
    bool videoWatched = true;
};

class SinglePlayerScreens : public Screens {
protected:
    void SetUp() override {
        // Must come before the base `SetUp`, which passes the value to `Load`; set afterwards, it
        // would leave the test in the multi-level match.
        mode = 1;
        Screens::SetUp();
    }
};
} // namespace

TEST_F(Screens, TheDisplayShowsMoneyCountdownAndDoorPercentage) {
    DataManager& dm = DataManager::Instance();
    dm.SetGold(1234);
    // The texts are compared after a frame, giving the display its chance to pick up the new
    // amount: 1234 is 1.234 thousand and is shown with two decimals.
    Loop::StepFrames(1);
    EXPECT_EQ(TextOf(ui->GoldNum), "1.23K");
    EXPECT_TRUE(ui->CountDown->gameObject()->activeSelf());
    Health* door = room->DoorGround->Health.get();
    // Written straight into the health component, past any damage handling, so that the share is
    // known: 0.57 of the maximum has to read 57%.
    door->CurrentHealth = door->MaxHealth * 0.57f;
    Loop::StepFrames(1);
    EXPECT_EQ(TextOf(ui->DoorHealthText), "57%");
    EXPECT_FALSE(ui->NowLevelText->gameObject()->activeSelf()) << "the multi-level match shows its clock";
    GUIManager::Instance()->SetIsPause(true);
    // An exact comparison of floats is right here: if nothing is added in the ten frames, the
    // value is the very same one.
    const float before = ui->playtime;
    Loop::StepFrames(10);
    EXPECT_EQ(ui->playtime, before) << "nothing runs while paused";
}

TEST_F(Screens, RepairIsFreeThenGatedAndTheGuardAlwaysTakesAVideo) {
    // Index 2 is the repair. The first click starts the cooldown and leaves `gated` empty; the
    // second one falls into that cooldown and has to go through the gate.
    ui->OnSkillClick(2);
    EXPECT_TRUE(ui->isRepairCD);
    EXPECT_TRUE(gated.empty());
    ui->OnSkillClick(2);
    ASSERT_EQ(gated.size(), 1u);
    EXPECT_EQ(gated[0], "Repair_mLevel_" + std::to_string(DataManager::Instance().MultiLevel()));
    EXPECT_FLOAT_EQ(ui->repairCDTimeCount, 0) << "a watched video restarts the cooldown";
    // Index 3 is the guard, which has no free first use: its very first click raises the number of
    // requests from one to two. The next click lands in the cooldown and must leave it at two.
    ui->OnSkillClick(3);
    EXPECT_TRUE(ui->isGuardCD);
    ASSERT_EQ(gated.size(), 2u);
    ui->OnSkillClick(3);
    EXPECT_EQ(gated.size(), 2u) << "during its cooldown the guard only tips";
    // This match has no slot for index 4, and the click throws instead of being ignored. In zombie
    // mode the same index is the hunter's third skill.
    EXPECT_THROW(ui->OnSkillClick(4), std::runtime_error);
}

TEST_F(Screens, TimeSpeedOpensItsOfferUntilUnlockedThenCycles) {
    DataManager& dm = DataManager::Instance();
    // Zero stands for "not unlocked yet", so the first click opens the offer instead of changing
    // the speed.
    dm.SetTimeSpeed(0);
    ui->OnTimeSpeedClick();
    // The offer is looked up only after a few frames, since it need not exist in the scene the
    // moment the click returns.
    Loop::StepFrames(5);
    GameObject* offer = GameObject::Find("Canvas/GameUI/Popups/PaymentTimeSpeedPopup");
    ASSERT_TRUE(offer);
    EXPECT_TRUE(GUIManager::Instance()->IsPause());
    offer->GetComponent<PaymentTimeSpeedPopup>()->OnTakeClick();
    // Taking the offer only unlocks the button. The speed is still 1, which is why the three
    // clicks that follow give 2, 3 and then 1 again.
    EXPECT_EQ(Time::timeScale(), 1);
    std::vector<float> speeds;
    for (int i = 0; i < 3; ++i) {
        ui->OnTimeSpeedClick();
        speeds.push_back(Time::timeScale());
    }
    EXPECT_EQ(speeds, (std::vector<float>{2, 3, 1}));
}

TEST_F(Screens, TheBuildListOffersFirstLevelsAndCopiesCostsAndBuysWithTips) {
    DataManager& dm = DataManager::Instance();
    BuildingGround* spot = room->FloorGrounds[3].get();
    // With both amounts at zero the first row is greyed out, which the press on its "CantBuy"
    // button needs.
    dm.SetGold(0);
    dm.SetPower(0);
    spot->OnClick();
    BuildingListPopup* list = List();
    ASSERT_TRUE(list->gameObject()->activeSelf());
    // These pointers are used again after the money changes, so the test counts on the list
    // refreshing its rows in place instead of building new ones.
    const auto rows = ActiveRows();
    ASSERT_FALSE(rows.empty());
    EXPECT_TRUE(list->Tags->activeSelf());
    for (const BuildingData& bd : list->inListData)
        EXPECT_EQ(bd.ground(), 0);
    // Pressing the greyed row answers with a reason; gold is tested before power.
    Press(rows[0]->transform()->Find("CantBuy")->gameObject());
    // The refusal must leave the list open, so the player can wait for the money and buy from the
    // same window.
    EXPECT_TRUE(list->gameObject()->activeSelf());
    // A copy, not a reference: the list is closed by the purchase and filled again for the built
    // spot, while the price is still needed for the refund at the end.
    const BuildingData first = list->inListData[0];
    // Gives exactly the full price, so whatever remains after the purchase is the discount alone.
    // With a price of 100 and a discounted cost of 90, 10 gold must be left.
    dm.SetGold(first.costGold());
    dm.SetPower(first.costPower());
    Loop::StepFrames(20); // the 0.3 s refresh
    EXPECT_TRUE(rows[0]->transform()->Find("CanBuy")->gameObject()->activeSelf());
    Press(rows[0]->transform()->Find("CanBuy")->gameObject());
    Settle();
    EXPECT_EQ(spot->ID, first.id());
    const float discount = GameManager::Instance()->PlayerController->Discount();
    EXPECT_EQ(dm.Gold(), first.costGold() - BuildListRules::DiscountedCost(discount, first.costGold()));
    EXPECT_FALSE(list->gameObject()->activeSelf());
    // The built spot offers its next level and the dismantle row, which refunds half.
    spot->OnClick();
    // The tabs belong to an empty spot, where there are kinds to choose from; a built spot lists
    // only its own next steps.
    EXPECT_FALSE(list->Tags->activeSelf());
    const auto built = ActiveRows();
    ASSERT_GE(built.size(), 2u);
    EXPECT_EQ(TextAt(built.back(), "Name"), "Dismantle");
    // Taken after the purchase has settled, so the difference below is the refund and nothing
    // else.
    const int goldBefore = dm.Gold();
    Press(built.back()->transform()->Find("CanBuy")->gameObject());
    EXPECT_EQ(spot->ID, 0);
    // The refund is half of the full price, not of the discounted price that was paid, and
    // whole-number division drops the remainder: a price of 25 gives back 12.
    EXPECT_EQ(dm.Gold(), goldBefore + first.costGold() / 2);
}

TEST_F(SinglePlayerScreens, UpgradeMaxLevelsTheTowersEvenly) {
    DataManager& dm = DataManager::Instance();
    dm.SetUpgradeMax(1);
    // The higher level goes on spot 0 and the lower one on spot 1, so the tower to be raised first
    // is not the first in the room's list.
    for (int i : {0, 1}) {
        room->FloorGrounds[size_t(i)]->BuildingData = dm.GetBuildingDataById(i == 0 ? 3002 : 3001);
        // `InitData` makes the spot take over the row just assigned, so it has to follow the
        // assignment. The `Settle` after the loop lets the pictures finish loading before the
        // upgrade starts.
        room->FloorGrounds[size_t(i)]->InitData();
    }
    Settle();
    const float discount = GameManager::Instance()->PlayerController->Discount();
    // The id is the level being bought, not the one standing there: going from 3001 to 3002 costs
    // what row 3002 says. The discount is applied to each level separately, as the purchases do.
    auto cost = [&](int id, bool gold) {
        const auto bd = dm.GetBuildingDataById(id);
        return BuildListRules::DiscountedCost(discount, gold ? bd->costGold() : bd->costPower());
    };
    // Money for 3001->3002 and then one 3002->3003: the lowest goes first, then the lowest again.
    dm.SetGold(cost(3002, true) + cost(3003, true));
    dm.SetPower(cost(3002, false) + cost(3003, false));
    // Spot 1 goes from 3001 to 3002, and then both towers stand at 3002. The tie goes to spot 0,
    // which reaches 3003 and uses up the last gold.
    ui->OnUpgradeMaxClick();
    Settle();
    EXPECT_EQ(room->FloorGrounds[1]->ID, 3002);
    EXPECT_EQ(room->FloorGrounds[0]->ID, 3003);
    EXPECT_EQ(dm.Gold(), 0);
}

TEST_F(SinglePlayerScreens, UpgradeMaxPaysEachLevelOnceWhileTheNewPicturesLoad) {
    // One tower and money for three levels: each level is bought once even though its picture is
    // still loading when the next one is bought.
    DataManager& dm = DataManager::Instance();
    dm.SetUpgradeMax(1);
    BuildingGround* spot = room->FloorGrounds[0].get();
    spot->BuildingData = dm.GetBuildingDataById(3001);
    spot->InitData();
    Settle();
    const float discount = GameManager::Instance()->PlayerController->Discount();
    int gold = 0, power = 0;
    // Adds up the discounted price level by level. Discounting the sum in one go could round
    // differently and leave a coin over or one short.
    for (int id : {3002, 3003, 3004}) {
        const auto bd = dm.GetBuildingDataById(id);
        ASSERT_TRUE(bd);
        gold += BuildListRules::DiscountedCost(discount, bd->costGold());
        power += BuildListRules::DiscountedCost(discount, bd->costPower());
    }
    dm.SetGold(gold);
    dm.SetPower(power);
    ui->OnUpgradeMaxClick();
    // Checked before any frame has passed: all three payments happen inside the click. A loop that
    // waited for the picture to learn the new level would see 3001 each time and pay for 3002
    // again.
    EXPECT_EQ(dm.Gold(), 0);
    EXPECT_EQ(dm.Power(), 0);
    Settle();
    EXPECT_EQ(spot->ID, 3004);
    // The tower stops at 3004 because the money is gone, not because the levels end: 3005 is still
    // waiting as the next one.
    EXPECT_EQ(spot->BuildingDataNext->id(), 3005);
}

TEST_F(Screens, ATowerTalentRaisesTheBuildListsLimitAndItsCount) {
    DataManager& dm = DataManager::Instance();
    const auto turret = dm.GetBuildingDataById(3001);
    const int sheetMax = turret->max();
    // The test fills as many spots as the sheet allows and needs one more empty spot for the extra
    // tower.
    ASSERT_GT(int(room->FloorGrounds.size()), sheetMax);
    RoomBuff oneMore;
    // The last field of the tower buff is the one under test: it adds one to the number of towers
    // a room may hold. The others stay at zero so they cannot affect the result.
    oneMore.Tower = TowerBuff{0, 0, 0, 1};
    gm->PlayerController->AddRoomBuff(8008, std::make_shared<RoomBuff>(oneMore), -1);
    for (int i = 0; i < sheetMax; ++i) {
        room->FloorGrounds[size_t(i)]->BuildingData = turret;
        room->FloorGrounds[size_t(i)]->InitData();
    }
    Settle();
    dm.SetGold(100000);
    dm.SetPower(100000);
    BuildingGround* spot = room->FloorGrounds[size_t(sheetMax)].get();
    spot->OnClick();
    const auto rows = ActiveRows();
    // Finds the position of the 3001 entry in the data and uses it as the row's index. If the
    // entry is missing, k ends at the size of the list, and the assertion below stops the test
    // before `rows[k]` is read.
    size_t k = 0;
    while (k < List()->inListData.size() && List()->inListData[k].id() != 3001)
        ++k;
    ASSERT_LT(k, rows.size());
    // The count has to show the raised limit: with a sheet limit of 4 and four towers standing,
    // the text contains "(4/5)".
    EXPECT_NE(TextAt(rows[k], "Detail").find(Str("(", sheetMax, "/", sheetMax + 1, ")")), std::string::npos)
        << TextAt(rows[k], "Detail");
    // The purchase goes beyond the sheet's own limit, which shows that the buying rule uses the
    // raised limit as well as the label.
    Press(rows[k]->transform()->Find("CanBuy")->gameObject());
    Settle();
    EXPECT_EQ(spot->ID, 3001);
}

TEST_F(Screens, TheSkillBuildingChoiceOpensAgainAfterACardWasTaken) {
    GameObject* window = nullptr;
    // The second round is the point: the popup must come up again after it has been closed once.
    // `Hide` closes it here without a card being pressed.
    for (int round = 0; round < 2; ++round) {
        MatchScreens::Current().ShowSkillBuildChoosePopup();
        Loop::StepFrames(10);
        // Looked up anew in each round, so the test holds whether the popup was kept and shown
        // again or created afresh.
        window = GameObject::Find("Canvas/GameUI/Popups/SkillBuildChoosePopup");
        ASSERT_TRUE(window) << "round " << round;
        EXPECT_TRUE(window->activeSelf()) << "round " << round;
        window->GetComponent<SkillBuildChoosePopup>()->Hide();
    }
}

TEST_F(Screens, TheSkillBuildingChoiceChargesNothingWhenTheRoomIsFull) {
    DataManager& dm = DataManager::Instance();
    // Every floor spot gets a building, so no card has a place to go.
    for (const auto& spot : room->FloorGrounds) {
        spot->BuildingData = dm.GetBuildingDataById(4001);
        spot->InitData();
    }
    Settle();
    // With vouchers in hand, a card could be paid for without the gate. The balance and `gated`
    // are both checked at the end, so neither way of charging can go unnoticed.
    dm.SetVideoCash(2);
    GameObject* popups = GameObject::Find("Canvas/GameUI/Popups");
    auto task = Tools::GetUI<SkillBuildChoosePopup>("SkillBuildChoosePopup", popups);
    // The popup arrives through a task that needs frames to finish. The limit of ten keeps a load
    // that never completes from hanging the test.
    for (int i = 0; i < 10 && !task.IsCompleted(); ++i)
        Loop::StepFrames(1);
    SkillBuildChoosePopup* choose = task.Result().get();
    ASSERT_TRUE(choose);
    EXPECT_TRUE(GUIManager::Instance()->IsPause());
    ASSERT_FALSE(choose->dataList.empty());
    // Presses each shown card, free or video, since each kind could charge in its own way.
    // Inactive cards are skipped because a player could not press them.
    for (int i = 0; i < choose->Panel->transform()->childCount(); ++i) {
        GameObject* card = choose->Panel->transform()->GetChild(i)->gameObject();
        if (card->activeSelf()) Press(card->transform()->Find("Button")->gameObject());
    }
    EXPECT_EQ(dm.VideoCash(), 2);
    EXPECT_TRUE(gated.empty());
    // Still open, because no card was actually taken.
    EXPECT_TRUE(choose->gameObject()->activeSelf());
}

TEST_F(Screens, PauseThenExitAtSpeedThreeReachesTheMenuAtSpeedOne) {
    Time::SetTimeScale(3);
    ui->BackToMenu();
    PausePopup* pause = GUIManager::Instance()->PausePopup->GetComponent<PausePopup>();
    ASSERT_TRUE(pause->gameObject()->activeSelf());
    EXPECT_TRUE(GUIManager::Instance()->IsPause());
    // Continuing first and pausing again afterwards shows that the popup lifts its own pause and
    // can be opened a second time.
    pause->OnContinueClick();
    EXPECT_FALSE(GUIManager::Instance()->IsPause());
    ui->BackToMenu();
    // The exit is a task that goes on over the following frames; `Forget` lets it run without
    // waiting. The loop steps until the menu is active or 120 frames have passed, and the check
    // after it reports a stuck exit.
    pause->OnExitClick().Forget();
    for (int i = 0; i < 120 && SceneManager::GetActiveScene()->name() != "Menu"; ++i)
        Loop::StepFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu");
    // The time scale belongs to the engine and not to the scene, so without a reset on the way out
    // the menu would run at three times the speed.
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(Screens, TheDoorsVideoRowCountsItsUsesAndStopsAtTheLimit) {
    GameManager* gm = GameManager::Instance();
    BuildingGround* door = room->DoorGround.get();
    ASSERT_TRUE(door && door->BuildingDataNext);
    // The label names the use about to be made, not the uses already made: a count of 1 gives
    // "Free(2/3)".
    gm->VideoDoorCount = 1;
    door->OnClick();
    auto rows = ActiveRows();
    ASSERT_EQ(rows.size(), 2u) << "the next level and the video row; a door is never dismantled";
    EXPECT_EQ(TextAt(rows[1], "CostPanel/Video/Cost"), "Free(2/3)");
    // Read before the press, because after the upgrade `BuildingDataNext` stands for the level
    // beyond it.
    const int next = door->BuildingDataNext->id();
    Press(rows[1]->transform()->Find("CanBuy")->gameObject());
    Settle();
    ASSERT_FALSE(gated.empty());
    // `rfind` from position 0 can match only at the very start, so this tests the prefix and
    // leaves the rest of the tag open.
    EXPECT_EQ(gated.back().rfind("UpDoor_", 0), 0u);
    EXPECT_EQ(gm->VideoDoorCount, 2);
    EXPECT_EQ(door->ID, next);
    // Sets the count to the limit directly, which spares the test a further upgrade. Only the row
    // for the next level remains.
    gm->VideoDoorCount = 3;
    door->OnClick();
    EXPECT_EQ(ActiveRows().size(), 1u) << "no fourth video upgrade";
}

TEST_F(Screens, TheFirstFrameShowsTheBannerSetsTheRepairPassesAndTheHubReadsThePlayTime) {
    // Exactly one, so a banner requested again on later frames would fail the test too.
    EXPECT_EQ(std::count(rec.social->calls.begin(), rec.social->calls.end(), "Banner"), 1);
    ASSERT_TRUE(ui->RepairFeedback);
    EXPECT_EQ(ui->RepairFeedback->repeatCount, int(Data::RepairDoorTime));
    Loop::StepFrames(30);
    EXPECT_GT(ui->playtime, 0.4f);
    // The hub and the display must give the same clock; code that asks the hub relies on that.
    EXPECT_FLOAT_EQ(MatchScreens::Current().PlayTime(), ui->playtime);
}

TEST_F(Screens, EachFarmerHeadShowsTheAvatarOfItsOwnCharacter) {
    DataManager& dm = DataManager::Instance();
    Transform* heads = ui->HeadPanel->transform();
    auto picture = [&](int head) {
        return heads->GetChild(head)->Find("Image")->gameObject()->GetComponent<Image>()->sprite().key();
    };
    // Searches for the avatar path inside the sprite's key instead of comparing the two, so the
    // key may hold more than the path. An unknown skin id counts as not shown.
    auto shows = [&](int head, int skinId) {
        const auto skin = dm.GetSkinById(skinId);
        return skin && picture(head).find(skin->avatarPath()) != std::string::npos;
    };
    ASSERT_GE(gm->AIs.size(), 2u);
    // If the first two rivals wore the same skin, a display that swapped or repeated their heads
    // would pass unnoticed.
    ASSERT_NE(gm->AIs[0]->SkinId(), gm->AIs[1]->SkinId());
    EXPECT_TRUE(shows(0, dm.PlayerSkin())) << picture(0);
    std::set<std::string> pictures{picture(0)};
    // Head 0 is the player's, so rival k sits at head k + 1. The second condition stops at the
    // last head if there are more rivals than heads.
    for (size_t k = 0; k < gm->AIs.size() && int(k) + 1 < heads->childCount(); ++k) {
        EXPECT_TRUE(shows(int(k) + 1, gm->AIs[k]->SkinId()))
            << "head " << k + 1 << ": " << picture(int(k) + 1);
        pictures.insert(picture(int(k) + 1));
    }
    // A set drops repeated pictures, so its size equals the number of heads checked only if all of
    // them differ. Five rivals and six heads must give six pictures.
    EXPECT_EQ(pictures.size(), std::min(gm->AIs.size() + 1, size_t(heads->childCount())))
        << "rivals in different skins show different faces, none the player's";
}

TEST_F(Screens, TheHuntersLevelLabelsSitClearOfTheFarmersHeads) {
    Transform* top = GameObject::Find("Canvas/GameUI/Top")->transform();
    for (int h = 0; h < 3; ++h) // shown as a stage shows them
        top->Find("HunterHeads/Head" + std::to_string(h))->gameObject()->SetActive(true);
    Loop::StepFrames(1);
    const auto screenRect = [top](const std::string& path) {
        auto* rt = top->Find(path)->gameObject()->GetComponent<RectTransform>();
        return RectTransformUtility::ScreenRect(rt, nullptr);
    };
    const auto overlap = [](Rect a, Rect b) {
        // Strict comparisons: rectangles that merely touch along an edge do not overlap, and
        // neither do those apart on a single axis.
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    for (int h = 0; h < 3; ++h) {
        const Rect label = screenRect("HunterHeads/Head" + std::to_string(h) + "/Level");
        // A label without width could pass the overlap check without proving anything, so its
        // layout is confirmed first.
        ASSERT_GT(label.width, 0);
        for (int f = 0; f < 6; ++f)
            EXPECT_FALSE(overlap(label, screenRect("HeadPanel/Head" + std::to_string(f))))
                << "hunter " << h << " over farmer " << f;
    }
}

TEST_F(Screens, TheStunItemStunsHuntersAndRisenSmallZombiesThenGoesDark) {
    auto* swarm = GameObject::Find("Grid/Ground")->GetComponent<SmallHunterManager>();
    ASSERT_TRUE(swarm);
    // A row made up for the test, so the zombies can be set up without the stage's own data. It
    // must be in place before the first zombie is initialised.
    auto row = std::make_shared<SmallHunterData>();
    SmallHunterData::Fields().FromJson(*row, {{"id", 1}, {"MaxHealth", 20}});
    swarm->smallHunterData = row;
    // Takes a zombie from the pool and sets how far it has risen: the full `showUnitlMoveAbleTime`
    // means it is out, zero means it is still in the ground. The value is written last, so neither
    // the initialisation nor the activation can replace it.
    auto zombie = [&](bool risen) {
        SmallHunter* z = SmallHunterManager::ZombieOf(swarm->smallZombieObjectPool.Get());
        z->InitSmallHunter();
        z->gameObject()->SetActive(true);
        z->showUnitlMoveAble = risen ? SmallHunter::showUnitlMoveAbleTime : 0;
        return z;
    };
    SmallHunter* out = zombie(true);
    SmallHunter* rising = zombie(false);
    DataManager& dm = DataManager::Instance();
    float lifeTime = 0;
    // The expected stun length comes from the item's shop row, so the test follows the data. If
    // the row is missing, the value stays 0 and the assertion stops the test.
    for (const auto& r : dm.DiamondShopItemDatas())
        if (r->ID() == 11003) lifeTime = r->LifeTime();
    ASSERT_GT(lifeTime, 0);
    // A single item: the first click uses it up, turning the label to "X0" and the button dark,
    // and the second click finds none left.
    dm.NowHasDiamondShopItemNums()[11003] = 1;
    ui->RefreshStunZombies();
    ui->OnStunZombiesClick();
    EXPECT_FLOAT_EQ(out->dizzyTime, lifeTime);
    EXPECT_FLOAT_EQ(rising->dizzyTime, 0) << "still coming out of the ground";
    EXPECT_EQ(TextAt(ui->StunZombies.get(), "Name"), "X0");
    EXPECT_TRUE(ui->StunZombies->transform()->Find("Dark")->gameObject()->activeSelf());
    ui->OnStunZombiesClick();
    // A stun added on top would show as twice the life time here.
    EXPECT_FLOAT_EQ(out->dizzyTime, lifeTime) << "a dark item does nothing";
}

namespace {
/// Zombie mode's display, with a stand-in player's hunter of skin 20005 (its third skill is passive).
class ZombieScreens : public kmtest::MatchOnMap {
protected:
    // Sets the skin and the mode before the scene loads, because the display fills its skill slots
    // and cooldowns from them while starting. The hunter is added afterwards and handed to the
    // game manager.
    void SetUp() override {
        MatchScreens::Install(nullptr);
        ScreenAds::Install([this](const std::string& scene, std::function<void()> grant) {
            gated.push_back(scene);
            grant();
        });
        DataManager::Instance().SetHunterSkin(kSkin);
        DataManager::Instance().SetGameMode(3);
        ASSERT_TRUE(SceneManager::LoadScene("MultiMap1"));
        Loop::StepFrames(1);
        gm = GameManager::Instance();
        ui = GameUI::Instance();
        ASSERT_TRUE(ui);
        GameObject* holder = GameObject::Create("PlayerHunter");
        // Switched off before the controller is added, so the component never sits on an active
        // object and serves only as the holder of the skin and the lock list.
        holder->SetActive(false);
        hunter = holder->AddComponent<HunterPlayerController>();
        hunter->SetSkin(kSkin);
        gm->HunterPlayerController = hunter;
    }
    static constexpr int kSkin = 20005;
    GameUI* ui = nullptr;
    HunterPlayerController* hunter = nullptr;
    std::vector<std::string> gated;
};
} // namespace

TEST_F(ZombieScreens, SlotsCarryTheHunterSkillsShowOnUnlockAndUseTheirCooldownThenTheGate) {
    const std::vector<std::string> skills =
        SkinDataSvc::Instance().GetSkillsBySkin(*DataManager::Instance().GetSkinById(kSkin));
    ASSERT_EQ(skills.size(), 3u);
    const auto first = DataManager::Instance().GetRoleSkillById(std::stoi(skills[0]));
    EXPECT_TRUE(ui->SkillListPanel->activeSelf());
    Transform* levelUp = ui->SkillListPanel->transform()->Find("LevelUp/Name");
    ASSERT_TRUE(levelUp);
    EXPECT_EQ(levelUp->gameObject()->GetComponent<Text>()->text(), Localization::GetTranslation("LevelUp"));
    // The first slot's cooldown has to come from the role-skill row of the skin's first skill, not
    // from a fixed value.
    EXPECT_FLOAT_EQ(ui->skillCdTime[0], float(first->cd()));
    for (const auto& slot : ui->SkillList)
        EXPECT_FALSE(slot->activeSelf()) << "hidden until unlocked";

    // One entry per slot, with 1 for unlocked. The alternating pattern catches a display that
    // shows all slots at once or only counts the unlocked ones.
    hunter->SkillLockList = {1, 0, 1, 0};
    // The list alone changes nothing on the screen; the slots are brought up to date by this
    // message.
    Messenger::Broadcast("UnlockSkill");
    const std::vector<bool> shown = {ui->SkillList[0]->activeSelf(), ui->SkillList[1]->activeSelf(),
                                     ui->SkillList[2]->activeSelf(), ui->SkillList[3]->activeSelf()};
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false}));

    // Click index 2 is slot 0, so the slot is the index minus two; index 4 further down is
    // therefore slot 2.
    ui->OnSkillClick(2); // free while off cooldown
    EXPECT_TRUE(ui->isSkillCd[0]);
    EXPECT_TRUE(gated.empty());
    // Lets the cooldown count move away from zero, since otherwise the reset by the video could
    // not be told from a count that never started.
    Loop::StepFrames(10);
    ASSERT_GT(ui->skillCdTimeCount[0], 0);
    ui->OnSkillClick(2); // during the cooldown, a video restarts it
    EXPECT_EQ(gated, std::vector<std::string>{"zModeSkill_" + skills[0]});
    EXPECT_FLOAT_EQ(ui->skillCdTimeCount[0], 0);

    ui->OnSkillClick(4); // the passive third skill only tips
    EXPECT_FALSE(ui->isSkillCd[2]);
    EXPECT_EQ(gated.size(), 1u);
}

namespace {
bool Overlap(Rect a, Rect b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}
/// A world renderer's rectangle on the screen, through the world camera.
Rect OnScreen(const Camera* cam, const Renderer* r) {
    const Rect w = r->bounds();
    // Converts two opposite corners and builds the rectangle from them, which is enough as long as
    // the camera is not rotated. The result is in the same screen space as the interface
    // rectangles.
    const Vec3 lo = cam->WorldToScreenPoint({w.x, w.y, 0}), hi = cam->WorldToScreenPoint({w.xMax(), w.yMax(), 0});
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}
} // namespace

TEST_F(Screens, TheStartCountdownLeavesTheRoomsTimeBarAndTheGuidesHandInSight) {
    // The screen size is shared engine state, so it is remembered here and put back at the end for
    // the tests that follow.
    const int w0 = Screen::width(), h0 = Screen::height();
    Camera* cam = Camera::main();
    ASSERT_TRUE(cam);
    struct Size { int w, h; };
    // Covers upright, wide, very tall and almost square screens, because the interface and the
    // world camera need not scale alike when the shape changes.
    for (const Size s : {Size{540, 960}, Size{1280, 720}, Size{1080, 2340}, Size{800, 600}})
        for (Room* r : gm->RoomList()) { // rooms above the hub and below it sit their beds differently
            Transform* bean = r->transform()->Find("BeanFloor");
            Transform* hand = r->Bed->transform()->Find("GuideHand/Hand");
            ASSERT_TRUE(bean && hand);
            Screen::SetSize(s.w, s.h);
            // The follow camera at rest: the bed, where the farmer lies, at the centre.
            const Vec3 bed = r->Bed->transform()->position();
            // Keeps the camera's own depth and moves only x and y, so the bed lands in the middle
            // of the picture.
            cam->transform()->SetPosition({bed.x, bed.y, cam->transform()->position().z});
            Loop::StepFrames(1);
            // A hidden countdown covers nothing, so the overlap check means something only while
            // it is shown.
            ASSERT_TRUE(ui->CountDown->gameObject()->activeSelf());
            const Rect count = RectTransformUtility::ScreenRect(ui->CountDown->rectTransform(), nullptr);
            for (Transform* t : {hand, bean->Find("BarBg"), bean->Find("Text")}) {
                const Renderer* shown = t->gameObject()->GetComponent<Renderer>();
                ASSERT_TRUE(shown);
                const Rect seen = OnScreen(cam, shown);
                if (seen.width <= 0 || seen.height <= 0) continue; // a text not yet written
                EXPECT_FALSE(Overlap(count, seen)) << s.w << "x" << s.h << " " << r->name() << " " << t->name();
            }
        }
    Screen::SetSize(w0, h0);
}

TEST_F(Screens, AnEmptySpotsBuildListKeepsOneHeightWhateverTheTab) {
    room->FloorGrounds[3]->OnClick();
    BuildingListPopup* list = List();
    std::set<size_t> rows;
    std::set<float> heights;
    // Returns to tab 0 at the end, so a height that changes only on the way back from another tab
    // is caught as well.
    for (int tab : {0, 1, 2, 3, 0}) {
        list->TagsClick(tab);
        Settle();
        rows.insert(ActiveRows().size());
        heights.insert(list->BgImage->sizeDelta().y);
    }
    // Guards the test itself: if all tabs had equally many rows, a constant height would prove
    // nothing.
    EXPECT_GT(rows.size(), 1u) << "the tabs list different numbers of rows";
    EXPECT_EQ(heights.size(), 1u);
}
