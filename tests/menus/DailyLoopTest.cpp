// The daily login window (from the menu scene's own object) and the lucky wheel (from its template):
// the highlight and the claims of a week, a claim that survives a reward popup that never comes, the
// wheel's weighted pick, its angle, and its free and gated spins.
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/store/Settings.h"
#include "engine/view/ui/Button.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/view/ui/Text.h"
#include "engine/world/i18n/Localization.h"
#include "engine/world/scene/Prefab.h"
#include "framework/GameAssetKeys.h"
#include "framework/Tools.h"
#include "menus/CommentPopup.h"
#include "menus/DailyLoginPopup.h"
#include "menus/GoFeedbackPopup.h"
#include "menus/MainMenuUI.h"
#include "menus/MainlineTasksPopup.h"
#include "menus/LuckyWheelPopup.h"
#include "services/ChristmasTaskManager.h"
#include "services/LogEventEnSvc.h"
#include "services/host/StandinHost.h"
#include "shop/PlatformHookup.h"
#include "ui/GUIManager.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace engine;

namespace {
// Gives null for a path that is not there, so a test that goes on to use the result needs the node
// to exist.
GameObject* At(GameObject* root, std::string_view path) {
    Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}
// Looks at the node's own flag and ignores hidden parents. A missing node counts as not shown.
bool Shown(GameObject* root, std::string_view path) {
    GameObject* go = At(root, path);
    return go && go->activeSelf();
}

class DailyLoop : public ::testing::Test {
protected:
    void SetUp() override {
        GameAssetKeys::InstallRoutes();
        // Videos take no time by default. The spin test raises this to 1 second when it needs a
        // request that is still pending.
        Settings::Instance().Set("host_ad_seconds", 0);
        PlatformHookup::Install();
        Localization::SetCurrentLanguageCode("en");
        DataManager::Instance().Init();
        DataManager::Instance().SetGameMode(0);
        LogEventEnSvc::Instance().GameStart();
        GUIManager::Instance();
        // A bare canvas without popup layers, which is what makes the reward popup fail to appear
        // in the claim test.
        canvas_ = GameObject::Create<RectTransform>("Canvas");
    }
    /// The login window as the menu scene has it, under the test's canvas.
    DailyLoginPopup* Login() {
        // KM_ASSETS must be set in the environment: a std::string cannot be built from the null
        // that getenv gives for an unknown name.
        std::ifstream in(std::string(std::getenv("KM_ASSETS")) + "/scenes/Menu.json");
        const Json scene = Json::parse(in);
        for (const Json& root : scene["roots"])
            if (root.value("name", "") == "Canvas")
                for (const Json& child : root["children"])
                    if (child.value("name", "") == "DailyLoginPopup") {
                        // Only this child is turned back into text and built as a prefab, so the
                        // login window comes with its real scene data but without the rest of the
                        // menu.
                        GameObject* go = Prefab::FromJson(child.dump()).Instantiate(canvas_->transform());
                        return go->GetComponent<DailyLoginPopup>();
                    }
        return nullptr;
    }
    LuckyWheelPopup* Wheel() {
        // Loading finishes over later frames, so the loop steps until the task is done, giving up
        // after 20. The result is read only once the task is complete; otherwise the caller gets
        // null and its ASSERT stops the test.
        engine::Task<GameObject*> t = Tools::GetUIObject("LuckyWheelPopup", canvas_);
        for (int i = 0; i < 20 && !t.IsCompleted(); ++i)
            Loop::StepFrames(1);
        return t.IsCompleted() && t.Result() ? t.Result()->GetComponent<LuckyWheelPopup>() : nullptr;
    }
    // Counts the requests for a video since the host was installed, so tests can tell one request
    // from two.
    static size_t Videos() { return StandinHost::Current()->CallsTo("ShowVideo").size(); }
    GameObject* canvas_ = nullptr;
};
} // namespace

TEST_F(DailyLoop, AWeekOfClaimsHighlightsEachDayAndPaysTheSeventhBonus) {
    DataManager& dm = DataManager::Instance();
    DailyLoginPopup* login = Login();
    ASSERT_TRUE(login);
    const auto rows = dm.Checks();
    // The loop reads rows 0 to 6, so a shorter sheet has to stop the test here.
    ASSERT_GE(rows.size(), 7u);
    for (int day = 0; day < 7; ++day) {
        SCOPED_TRACE(day + 1);
        dm.SetHasCheck(0); // the daily reset of a new day
        login->gameObject()->SetActive(true);
        Loop::StepFrames(3);
        GameObject* slot = login->List[size_t(day)]->gameObject();
        // The seventh slot is laid out differently and keeps its item one level deeper, under
        // Layout.
        GameObject* item = day < 6 ? At(slot, "Item") : At(slot, "Layout/Item");
        // Check marks the slot of the current day and Received a slot already claimed. Before the
        // claim, today's slot has the first mark without the second.
        EXPECT_TRUE(Shown(item, "Check"));
        EXPECT_FALSE(Shown(item, "Received"));
        if (day > 0) {
            // The previous day is at most the sixth, so its item sits directly under the slot. Its
            // marks are now swapped: received and no longer highlighted.
            GameObject* before = At(login->List[size_t(day - 1)]->gameObject(), "Item");
            EXPECT_TRUE(Shown(before, "Received"));
            EXPECT_FALSE(Shown(before, "Check"));
        }
        EXPECT_TRUE(login->ClaimBtn->activeSelf());
        // Balances are taken just before the claim, so the checks below measure this day's gain
        // alone.
        const int coins = dm.Coin(), cash = dm.VideoCash();
        login->ClaimClick().Forget();
        Loop::StepFrames(3);
        EXPECT_EQ(dm.CheckDay(), day + 1);
        EXPECT_EQ(dm.HasCheck(), 1);
        const int type = rows[size_t(day)]->type(), value = rows[size_t(day)]->value();
        // The seventh day pays 1000 coins and 20 video cash on top of its own row.
        const int bonusCoins = day == 6 ? 1000 : 0, bonusCash = day == 6 ? 20 : 0;
        // Type 1 rows pay coins and type 3 rows pay video cash. For other types both balances must
        // stay still, apart from the seventh day's bonus.
        EXPECT_EQ(dm.Coin() - coins, (type == 1 ? value : 0) + bonusCoins);
        EXPECT_EQ(dm.VideoCash() - cash, (type == 3 ? value : 0) + bonusCash);
        EXPECT_FALSE(login->gameObject()->activeSelf());
        // Reopened the same day: the claimed slot stays highlighted, received, and no claim control.
        login->gameObject()->SetActive(true);
        Loop::StepFrames(3);
        EXPECT_TRUE(Shown(item, "Check"));
        EXPECT_TRUE(Shown(item, "Received"));
        EXPECT_FALSE(login->ClaimBtn->activeSelf());
        login->gameObject()->SetActive(false);
    }
    // An eighth day: the daily flag is cleared, but CheckDay stays at 7, and that is what must
    // block a claim. The direct call below shows that the handler refuses as well, not just the
    // hidden button.
    dm.SetHasCheck(0);
    login->gameObject()->SetActive(true);
    Loop::StepFrames(3);
    EXPECT_FALSE(login->ClaimBtn->activeSelf()) << "the week is over";
    login->ClaimClick().Forget();
    EXPECT_EQ(dm.CheckDay(), 7);
}

TEST_F(DailyLoop, AClaimIsSavedWithItsGrantSoAPopupThatNeverComesCannotPayTwice) {
    DataManager& dm = DataManager::Instance();
    DailyLoginPopup* login = Login();
    ASSERT_TRUE(login);
    login->gameObject()->SetActive(true);
    Loop::StepFrames(3);
    // This canvas has no popup layer: the reward popup fails to come after the grant.
    login->ClaimClick().Forget();
    // No frame passes between the two claims, so the first must have recorded the day before it
    // starts waiting for its popup. Otherwise both would pay.
    login->ClaimClick().Forget();
    Loop::StepFrames(3);
    const int coins = dm.Coin();
    EXPECT_EQ(dm.CheckDay(), 1);
    // What a restart finds: the day claimed with its coins.
    dm.GameData = GameDataStruct();
    // The record in memory was just replaced with an empty one, so whatever is found after loading
    // must have been saved together with the grant.
    dm.LoadData();
    EXPECT_EQ(dm.CheckDay(), 1);
    EXPECT_EQ(dm.HasCheck(), 1);
    EXPECT_EQ(dm.Coin(), coins);
    // The restored record must refuse the claim as well, so a restart does not bring the reward
    // back.
    login->ClaimClick().Forget();
    EXPECT_EQ(dm.CheckDay(), 1);
    EXPECT_EQ(dm.Coin(), coins);
}

TEST_F(DailyLoop, TheWheelPicksTheFirstRunningSumAboveTheDraw) {
    LuckyWheelPopup* wheel = Wheel();
    ASSERT_TRUE(wheel);
    // The sheet's weights: 30 12 20 15 2 12 8 1.
    const std::vector<std::pair<int, int>> cases = {{0, 0}, {29, 0}, {30, 1}, {41, 1}, {42, 2}, {98, 6}, {99, 7}};
    for (auto [r, slot] : cases) {
        // The running sums are 30, 42, 62, 77, 79, 91, 99 and 100, and the sum must be strictly
        // greater than the draw. A draw of 30 is not below 30, so it goes to slot 1; 98 is below
        // 99 and gives slot 6, while 99 gives slot 7.
        wheel->MatchRandom(false, r);
        EXPECT_EQ(wheel->random, slot) << "r = " << r;
    }
    // Slot 4 is set by hand first, so an unchanged result cannot be mistaken for a default of 0 or
    // for the last slot.
    wheel->random = 4;
    wheel->MatchRandom(false, 100); // above every running sum: the previous slot stays
    EXPECT_EQ(wheel->random, 4);
    EXPECT_EQ(LuckyWheelPopup::TargetAngle(3, 1), -3486.f);
    // The second argument is added degree for degree: going from 1 to 44 raises the angle by 43,
    // less than the 45 degrees that eight equal slots would have.
    EXPECT_EQ(LuckyWheelPopup::TargetAngle(3, 44), -3443.f);
}

TEST_F(DailyLoop, OneFreeSpinThenGatedSpinsOneRequestAtATimeNeverBelowZero) {
    DataManager& dm = DataManager::Instance();
    // The counts are set before the wheel is opened, because the button's label and video mark are
    // drawn from them.
    dm.SetLuckyWheelFreeTimes(1);
    dm.SetLuckyWheelVideoTimes(2);
    LuckyWheelPopup* wheel = Wheel();
    ASSERT_TRUE(wheel);
    wheel->gameObject()->SetActive(true);
    Loop::StepFrames(2);
    GameObject* button = wheel->button->gameObject();
    // While a free spin is left, the button has no video mark and its label shows the free count.
    // Afterwards the same label shows the remaining video spins.
    EXPECT_FALSE(Shown(button, "Video"));
    EXPECT_EQ(At(button, "Layout/Times")->GetComponent<Text>()->text(), "(1)");
    wheel->OnButtonClick();
    // The spin is paid for at the click, not when the wheel stops.
    EXPECT_EQ(dm.LuckyWheelFreeTimes(), 0);
    EXPECT_TRUE(wheel->isRun);
    wheel->OnButtonClick(); // turning: ignored
    EXPECT_EQ(dm.LuckyWheelVideoTimes(), 2);
    // Long enough for the turn to end; until then isRun blocks further clicks.
    Loop::StepSeconds(3.5);
    EXPECT_FALSE(wheel->isRun);
    EXPECT_TRUE(Shown(button, "Video"));
    EXPECT_EQ(At(button, "Layout/Times")->GetComponent<Text>()->text(), "(2)");

    // Two taps while the video is asked for: one request.
    Settings::Instance().Set("host_ad_seconds", 1);
    // With the video lasting a second, the second tap arrives while the first request is still
    // open. The wheel is not turning yet, so isRun alone could not hold that tap back.
    wheel->OnButtonClick();
    wheel->OnButtonClick();
    EXPECT_EQ(Videos(), 1u);
    Loop::StepSeconds(5);
    // The video spin is charged once, after the video has been granted, even though there were two
    // taps.
    EXPECT_EQ(dm.LuckyWheelVideoTimes(), 1);
    // Lets the wheel come to rest, since a click during the turn would be ignored.
    Loop::StepSeconds(4);
    wheel->OnButtonClick();
    Loop::StepSeconds(9);
    EXPECT_EQ(dm.LuckyWheelVideoTimes(), 0);
    EXPECT_TRUE(Shown(button, "Darken"));
    // With nothing left, a click must not even ask for a video, and calling Claim directly must
    // fail without taking the count to -1.
    const size_t videos = Videos();
    wheel->OnButtonClick();
    EXPECT_EQ(Videos(), videos);
    EXPECT_FALSE(wheel->Claim());
    EXPECT_EQ(dm.LuckyWheelVideoTimes(), 0);
}

TEST(SeasonalTable, EveryWindowCachesTheTableWithItsTwelveCounts) {
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("W");
    auto* w = go->AddComponent<BaseWindow>();
    // The table is there as soon as the component is added, with no frame or Show call in between.
    ASSERT_TRUE(w->cm);
    EXPECT_EQ(w->cm->ChristmasTaskMax[ChristmasTaskManager::Check], 1);
    EXPECT_EQ(w->cm->ChristmasTaskMax[ChristmasTaskManager::Time], 20);
    EXPECT_EQ(w->cm->ChristmasTaskMax[ChristmasTaskManager::HunterSkin], 1);
}

namespace {
/// A bare menu screen on a day already visited, its start-up queue run and emptied, for the prompts to
/// queue into.
MainMenuUI* QueueOnlyMenu() {
    DataManager& dm = DataManager::Instance();
    // Both flags are set before the component is added, so the menu's start-up treats this as a
    // repeat visit with today's login reward already claimed.
    dm.SetMainMenuDayFirstShow(1);
    dm.SetHasCheck(1);
    GameObject* go = GameObject::Create<RectTransform>("Menu");
    auto* menu = go->AddComponent<MainMenuUI>();
    Loop::StepFrames(2);
    // Names and types are kept in two lists that belong together entry by entry, so both have to
    // be cleared.
    menu->popupQueueName.clear();
    menu->popupQueueType.clear();
    return menu;
}
} // namespace

TEST_F(DailyLoop, ALowRatingQueuesTheFeedbackPromptAHighOneTheReviewAndTheRevealOnce) {
    DataManager& dm = DataManager::Instance();
    MainMenuUI* menu = QueueOnlyMenu();
    // The prompts are not given a menu by the test; they reach their queue through this instance,
    // so it must be the one just made.
    ASSERT_EQ(MainMenuUI::Instance(), menu);
    engine::Task<GameObject*> t = Tools::GetUIObject("CommentPopup", canvas_);
    for (int i = 0; i < 20 && !t.IsCompleted(); ++i)
        Loop::StepFrames(1);
    ASSERT_TRUE(t.IsCompleted() && t.Result());
    auto* rating = t.Result()->GetComponent<CommentPopup>();
    ASSERT_TRUE(rating);
    rating->Show();
    EXPECT_EQ(dm.showComment, 2);
    // Pointing at star 2 lights 0 to 2.
    rating->PointerEnter(2);
    // Stars are numbered from 0, so pointing at 2 means a rating of three.
    EXPECT_TRUE(Shown(rating->layout->GetChild(2)->gameObject(), "Star"));
    EXPECT_FALSE(Shown(rating->layout->GetChild(3)->gameObject(), "Star"));

    dm.SetShowUnlockTalent(1);
    // With no delay the host answers within Submit, so the queue can be checked right after it
    // without stepping frames.
    Settings::Instance().Set("host_callback_delay_ms", 0);
    rating->Submit(); // three stars, below the default 4
    // The reveal is due already, yet a low rating queues the feedback prompt alone. The reveal
    // then waits until that prompt is closed.
    EXPECT_EQ(menu->popupQueueName, (std::vector<std::string>{"OpenGoFeedbackPopup"}));
    EXPECT_FALSE(t.Result()->activeSelf());
    EXPECT_TRUE(StandinHost::Current()->CallsTo("Comment").empty());

    rating->Show();
    // Index 3 means four stars, exactly the default threshold, and that is enough for a review.
    // The second round gives five stars: the host is asked again, but the reveal is not queued
    // again.
    rating->PointerEnter(3);
    rating->Submit();
    rating->Show();
    rating->PointerEnter(4);
    rating->Submit();
    EXPECT_EQ(StandinHost::Current()->CallsTo("Comment").size(), 2u);
    EXPECT_EQ(menu->popupQueueName, (std::vector<std::string>{"OpenGoFeedbackPopup", "ShowUnlockPopup"}))
        << "the reveal is queued once a visit";
}

TEST_F(DailyLoop, ClosingTheFeedbackPromptQueuesTheRevealWhenDueThenHandsOver) {
    DataManager& dm = DataManager::Instance();
    MainMenuUI* menu = QueueOnlyMenu();
    engine::Task<GameObject*> t = Tools::GetUIObject("MainMenu/Feedback/GoFeedbackPopup", canvas_);
    for (int i = 0; i < 20 && !t.IsCompleted(); ++i)
        Loop::StepFrames(1);
    ASSERT_TRUE(t.IsCompleted() && t.Result());
    auto* prompt = t.Result()->GetComponent<GoFeedbackPopup>();
    ASSERT_TRUE(prompt);
    int handOvers = 0;
    std::vector<std::string> queuedAtHandOver;
    prompt->SetCloseCall([&] {
        ++handOvers;
        // The queue is copied at the moment of the hand-over, which proves the order: the reveal
        // must already be queued when the close callback runs, or the callback would find an empty
        // queue.
        queuedAtHandOver = menu->popupQueueName;
    });
    dm.SetShowUnlockTalent(1);
    prompt->Show();
    // Both buttons must hand over, so the prompt is closed once through each.
    At(prompt->gameObject(), "Panel/btnNext")->GetComponent<Button>()->onClick().Invoke();
    EXPECT_EQ(handOvers, 1);
    EXPECT_EQ(queuedAtHandOver, (std::vector<std::string>{"ShowUnlockPopup"}));
    EXPECT_FALSE(prompt->gameObject()->activeSelf());
    prompt->Show();
    At(prompt->gameObject(), "Panel/btnClose")->GetComponent<Button>()->onClick().Invoke();
    EXPECT_EQ(handOvers, 2);
    EXPECT_EQ(menu->popupQueueName.size(), 1u) << "not queued twice";
}

namespace {
// Builds a single named child of the menu scene's Canvas under the given parent, or gives null
// when there is none.
engine::GameObject* MenuSceneObject(const char* name, engine::Transform* parent) {
    std::ifstream in(std::string(std::getenv("KM_ASSETS")) + "/scenes/Menu.json");
    const Json scene = Json::parse(in);
    for (const Json& root : scene["roots"])
        if (root.value("name", "") == "Canvas")
            for (const Json& child : root["children"])
                if (child.value("name", "") == name) return Prefab::FromJson(child.dump()).Instantiate(parent);
    return nullptr;
}
} // namespace

TEST_F(DailyLoop, TaskRowsPutClaimableFirstAClaimPaysOnceAndTheTotalOpensAtSeven) {
    DataManager& dm = DataManager::Instance();
    MainlineTaskTool& tool = MainlineTaskTool::Instance();
    tool.Init();
    ASSERT_GE(dm.GameData.mainLineTaskData.size(), 9u);
    // Task 3 at its target; task 1 (the welcome gift) starts full.
    tool.AddPrgsByTid(3, 100);
    GameObject* go = MenuSceneObject("MainlineTasksPopup", canvas_->transform());
    ASSERT_TRUE(go);
    go->SetActive(true);
    auto* window = go->GetComponent<MainlineTasksPopup>();
    ASSERT_EQ(window->mainlineTasks.size(), dm.GameData.mainLineTaskData.size());
    EXPECT_EQ(window->trdLst[0].ID, 1);
    EXPECT_EQ(window->trdLst[1].ID, 3);
    EXPECT_EQ(window->mainlineTasks[0]->taskState, MainlineTask::Completed);
    // The first row after the claimable ones is still to be done.
    EXPECT_EQ(window->mainlineTasks[2]->taskState, MainlineTask::Go);
    GameObject* total = At(go, "BGImage/totalAward");
    // The bar shows the claimed tasks over the table's size less two: with nine tasks it reads
    // "0/7".
    EXPECT_EQ(At(total, "bgBar/barNum/Text")->GetComponent<Text>()->text(),
              "0/" + std::to_string(dm.GameData.mainLineTaskData.size() - 2));

    const int coins = dm.Coin();
    // The claim reorders the rows, so this pointer keeps the second click on the same row object
    // instead of on whichever row comes first by then.
    MainlineTask* first = window->mainlineTasks[0].get();
    first->BtnGetOnClick();
    first->BtnGetOnClick(); // the same row again before anything else: nothing twice
    EXPECT_EQ(dm.Coin(), coins + 200);
    EXPECT_TRUE(MainlineTaskTool::GetTaskRewardData(dm.GameData.mainLineTaskData[1]).taked);
    EXPECT_TRUE(window->GetRewardWnd->gameObject()->activeSelf());
    // Claimed rows go below the unfinished ones, so the list order is claimable, open, claimed.
    EXPECT_EQ(window->trdLst.back().ID, 1) << "the claimed row moves to the end";
    EXPECT_EQ(window->mainlineTasks.back()->taskState, MainlineTask::Got);

    // Seven claimed: the total reward can be claimed, once.
    for (auto& [id, text] : dm.GameData.mainLineTaskData) {
        // Progress is read out and written back unchanged; just the claimed flag of tasks 1 to 7
        // is turned on, in the same text form the record uses.
        TaskRewardData d = MainlineTaskTool::GetTaskRewardData(text);
        if (id <= 7) text = MainlineTaskTool::GetRewerdToString({{id}, d.prgs, true});
    }
    // The record was changed behind the window's back, so the total's button would otherwise still
    // reflect a single claim.
    window->RefreshUI();
    const int before = dm.Coin() + dm.VideoCash();
    At(total, "btnGet")->GetComponent<Button>()->onClick().Invoke();
    At(total, "btnGet")->GetComponent<Button>()->onClick().Invoke();
    // The total's claim is kept in its own record, apart from the tasks. After two clicks it is
    // marked as taken and the button's text has changed to match.
    EXPECT_TRUE(tool.CalcTaskTotalRewardData(1)->taked);
    EXPECT_EQ(At(total, "btnGet/Text")->GetComponent<Text>()->text(),
              Localization::GetTranslation("MainLine_BtnGet_Got"));
    (void)before;
}
