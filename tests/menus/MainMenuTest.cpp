// The menu screen: the start-up popup queue's order and hand-overs (a window this build lacks is
// skipped), the interstitial only on returns from a match, the community bonus once per record, and
// the highest-stage text.
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/store/Settings.h"
#include "engine/view/ui/Text.h"
#include "engine/world/assets/Assets.h"
#include "engine/world/i18n/Localization.h"
#include "framework/BaseWindow.h"
#include "framework/GameAssetKeys.h"
#include "menus/MainMenuUI.h"
#include "menus/MenuFixtures.h"
#include "menus/OpenLink.h"
#include "services/MainlineTaskTool.h"
#include "shop/MenuServices.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sys/wait.h>
#include <thread>

using kmtest::Node;
namespace fs = std::filesystem;

namespace {
// Runs the menu screen on a small canvas with its outside services replaced by recorders. A test
// first puts the day, task or ad state into DataManager, then builds the menu, which acts on that
// state as it starts. Stepping frames lets the popup queue move, and closing a window hands over
// to the next entry. Results are read from the window objects, the queue's names, the captured log
// and the fixture's counters.
class MainMenu : public ::testing::Test {
protected:
    void SetUp() override {
        // The callbacks capture the fixture and write into its fields, so the menu may call them
        // only while the fixture lives.
        MenuServices::Backend recorder;
        recorder.showInterstitialAd = [this] { ++interstitials_; };
        recorder.countryCode = [this] { return country_; };
        recorder.showGetItemPopup = [this](bool, const std::string& type, int, int amount) {
            // A popup is kept as type and amount, so 200 coins read "coin:200".
            popups_.push_back(type + ":" + std::to_string(amount));
        };
        recorder.logEventEn = [this](const std::string& name, const std::string&) {
            events_.push_back(name);
        };
        recorder.hideBanner = [this] { ++hostCalls_["HideBanner"]; };
        recorder.callAdjoyTask = [this] { ++hostCalls_["CallAdjoyTask"]; };
        recorder.callWiseChain = [this] { ++hostCalls_["CallWiseChain"]; };
        MenuServices::Install(recorder);
        // What the daily reset gives at the first launch of a day.
        DataManager::Instance().SetLuckyWheelFreeTimes(1);
        DataManager::Instance().SetLuckyWheelVideoTimes(100);
    }
    /// Window templates under a test asset folder, in place of the game's own.
    void WriteWindows(std::initializer_list<const char*> names) {
        // A second call in the same test keeps the templates already written and adds to them. An
        // empty list writes nothing and just points the asset root at a folder without templates.
        const fs::path root = kmtest::TestDir() / "assets";
        engine::Assets::SetRoot(root);
        GameAssetKeys::InstallRoutes();
        for (const char* name : names) {
            fs::create_directories(root / "prefabs/ui");
            std::ofstream(root / "prefabs/ui" / (std::string(name) + ".json"))
                << R"({"name": "W", "components": [{"type": "RectTransform"}, {"type": "BaseWindow"}]})";
        }
    }
    // Set the state a test depends on before calling this, since the menu reads it while starting.
    // The daily login window is part of the canvas, whereas the wheel and the reveal are loaded
    // from templates when their turn comes.
    MainMenuUI* BuildMenu() {
        engine::Json daily = Node("DailyLogin", {}, {{{"type", "BaseWindow"}}});
        // Starts hidden, so finding it active later proves that the menu opened it.
        daily["active"] = false;
        engine::Json canvas = Node(
            "Canvas", {Node("MainUI", {Node("MenuUI")}), daily, Node("Highest", {}, {{{"type", "Text"}}}),
                       Node("Discord", {Node("Bubble")}, {{{"type", "Button"}}}), Node("TaskDot")});
        canvas["components"].push_back({{"type", "MainMenuUI"},
                                        {"fields",
                                         {{"mainUI", "MainUI"},
                                          {"menuUI", "MainUI/MenuUI"},
                                          {"dailyLoginPopup", "DailyLogin"},
                                          {"HighestLevel", "Highest"},
                                          {"discordButton", "Discord"},
                                          {"mainTaskBtnTip", "TaskDot"}}}});
        return kmtest::Build(canvas)->GetComponent<MainMenuUI>();
    }
    // Null means the window was never created under the menu. A window that exists but is hidden
    // is still returned, so tests check activeSelf() as well.
    engine::GameObject* Window(MainMenuUI* menu, const char* name) {
        engine::Transform* t = menu->transform()->Find(name);
        return t ? t->gameObject() : nullptr;
    }
    // Hides the window and then runs the callback that CloseCall() returns, as a player's close
    // would. The next popup appears only after more frames are stepped.
    static void Close(engine::GameObject* window) {
        window->SetActive(false);
        window->GetComponent<BaseWindow>()->CloseCall()();
    }
    /// No wheel and no daily login: the queue holds only what a test is about.
    static void QuietDay() {
        // 1 marks the day's first menu as already shown, which keeps the wheel away; 7 means all
        // the daily logins are taken.
        DataManager::Instance().SetMainMenuDayFirstShow(1);
        DataManager::Instance().SetCheckDay(7);
    }
    int interstitials_ = 0;
    std::vector<std::string> events_;
    std::map<std::string, int> hostCalls_;
    std::string country_;
    std::vector<std::string> popups_;
};
} // namespace

TEST_F(MainMenu, TheFirstMenuOfTheDayShowsWheelThenDailyLoginThenTheRevealEachOnTheLastOnesClose) {
    WriteWindows({"LuckyWheelPopup", "UnlockPopup"});
    DataManager& dm = DataManager::Instance();
    dm.SetShowUnlockTalent(1);
    MainMenuUI* menu = BuildMenu();
    engine::Loop::StepFrames(3);
    // The queue lists only what still waits: the wheel has already been taken off it and is on
    // screen.
    EXPECT_EQ(menu->popupQueueName, (std::vector<std::string>{"OnSignInClick", "ShowUnlockPopup"}));
    engine::GameObject* wheel = Window(menu, "LuckyWheelPopup");
    ASSERT_TRUE(wheel);
    EXPECT_TRUE(wheel->activeSelf());
    EXPECT_FALSE(Window(menu, "DailyLogin")->activeSelf());
    EXPECT_EQ(dm.ShowUnlockTalent(), 1) << "queued, not yet shown";
    EXPECT_EQ(dm.MainMenuDayFirstShow(), 1);

    Close(wheel);
    engine::Loop::StepFrames(2);
    EXPECT_TRUE(Window(menu, "DailyLogin")->activeSelf());
    // The reveal's window is not even created while the daily login is open.
    EXPECT_FALSE(Window(menu, "UnlockPopup"));
    Close(Window(menu, "DailyLogin"));
    engine::Loop::StepFrames(2);
    ASSERT_TRUE(Window(menu, "UnlockPopup"));
    EXPECT_TRUE(Window(menu, "UnlockPopup")->activeSelf());
    EXPECT_TRUE(menu->popupQueueName.empty());
    // The value goes from 1, due, to 2, shown, when the window opens and not when the entry is
    // queued.
    EXPECT_EQ(dm.ShowUnlockTalent(), 2);
}

TEST_F(MainMenu, TheRevealIsQueuedOnceAVisitAndStaysDueUntilItsWindowOpens) {
    kmtest::LogCapture log;
    QuietDay();
    DataManager& dm = DataManager::Instance();
    dm.SetShowUnlockTalent(1);
    WriteWindows({}); // a build without the reveal's window
    MainMenuUI* menu = BuildMenu();
    engine::Loop::StepFrames(3);
    // The entry did reach the queue, so the value staying at 1 comes from the window not opening
    // and not from the reveal being passed over.
    EXPECT_TRUE(log.Has("MainMenuUI", "popupQueueName[0]:ShowUnlockPopup"));
    EXPECT_EQ(dm.ShowUnlockTalent(), 1);
    // The rating and feedback prompts ask the same guard later in the visit.
    EXPECT_FALSE(menu->QueueUnlockReveal());
    EXPECT_TRUE(menu->popupQueueName.empty());
    // Ends the visit. The menu built next starts with a fresh guard and may queue the reveal again
    // because it is still due.
    engine::DestroyImmediate(menu->gameObject());

    // The next visit, with the window there, shows it and only then marks it.
    WriteWindows({"UnlockPopup"});
    menu = BuildMenu();
    engine::Loop::StepFrames(3);
    ASSERT_TRUE(Window(menu, "UnlockPopup"));
    EXPECT_EQ(dm.ShowUnlockTalent(), 2);
    EXPECT_FALSE(menu->QueueUnlockReveal());
}

TEST_F(MainMenu, FinishedTasksShowTheBadgeAndJoinTheQueueOnlyAfterAMatch) {
    QuietDay();
    MainlineTaskTool::Instance().Init(); // task 1 is done as soon as it exists
    ASSERT_TRUE(MainlineTaskTool::Instance().HaveDoneTask());
    MainMenuUI* menu = BuildMenu();
    engine::Loop::StepFrames(3);
    EXPECT_TRUE(menu->transform()->Find("TaskDot")->gameObject()->activeSelf());
    // The logged event is the trace of the queue having opened the tasks. Without a match the
    // badge shows, but the event does not come.
    EXPECT_EQ(std::count(events_.begin(), events_.end(), "ChallengeTasksClick"), 0);
    engine::DestroyImmediate(menu->gameObject());

    // Must be set before the menu is built, because the queue is filled as the menu starts.
    MainlineTaskTool::Instance().isPlayGame = true;
    menu = BuildMenu();
    engine::Loop::StepFrames(3);
    EXPECT_EQ(std::count(events_.begin(), events_.end(), "ChallengeTasksClick"), 1);

    // Everything claimed: no badge.
    for (auto& [id, text] : DataManager::Instance().GameData.mainLineTaskData) {
        // Tasks are stored as text, so each is decoded, marked as taken and encoded again. The
        // loop binds by reference, which is what writes the new text back into the saved data.
        TaskRewardData d = MainlineTaskTool::GetTaskRewardData(text);
        d.taked = true;
        text = MainlineTaskTool::GetRewerdToString(d);
    }
    // The badge is worked out again on this call; changing the stored tasks does not touch it.
    menu->HaveGetTaskReward();
    EXPECT_FALSE(menu->transform()->Find("TaskDot")->gameObject()->activeSelf());
}

TEST_F(MainMenu, ATabWhosePageThisBuildLacksKeepsThePageShownAndLogsWhy) {
    QuietDay();
    WriteWindows({}); // an asset folder without the shop and talent pages
    MainMenuUI* menu = BuildMenu();
    engine::Loop::StepFrames(2);
    struct Case {
        const char* what;
        std::function<void()> press;
        const char* logged;
    };
    // Payment tabs 0 and 7 open the same page, so both expect the same message.
    const Case cases[] = {
        {"Skins", [menu] { menu->OnSkinClick(); }, "skinPopupNew is not in this build"},
        {"Items", [menu] { menu->OnDiamondShopClick(); }, "DiamondShopPopup is not in this build"},
        {"Talents", [menu] { menu->OnTalentClick(); }, "TalentPopup is not in this build"},
        {"Shop", [menu] { menu->OnPaymentClick(0); }, "Payment/PaymentPopup is not in this build"},
        {"coin +", [menu] { menu->OnPaymentClick(7); }, "Payment/PaymentPopup is not in this build"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case keeps one tab's message from satisfying the check of the
        // next.
        kmtest::LogCapture log;
        c.press();
        engine::Loop::StepFrames(3);
        EXPECT_TRUE(menu->menuUI->activeSelf());
        EXPECT_TRUE(log.Has("MainMenuUI", c.logged));
        // A page that cannot be opened is an expected condition here, so it must be logged below
        // error level.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    }
}

TEST_F(MainMenu, TheMenuHidesTheBannerAndItsOfferwallAndViewButtonsCallTheHost) {
    MainMenuUI* menu = BuildMenu();
    // No frame has been stepped yet: the banner is hidden while the menu is being built.
    EXPECT_EQ(hostCalls_["HideBanner"], 1);
    menu->OnAdjoyBtnClicked();
    menu->OnWiseChainClick();
    EXPECT_EQ(hostCalls_["CallAdjoyTask"], 1);
    EXPECT_EQ(hostCalls_["CallWiseChain"], 1);
}

TEST_F(MainMenu, AWindowThisBuildLacksIsSkippedAndTheQueueGoesOn) {
    kmtest::LogCapture log;
    WriteWindows({}); // an asset folder without the wheel's template
    MainMenuUI* menu = BuildMenu();
    engine::Loop::StepFrames(3);
    EXPECT_TRUE(log.Has("MainMenuUI", "LuckyWheelPopup is not in this build"));
    // Nothing was closed here. Skipping the wheel must itself move the queue on, or the daily
    // login would wait for a close that never comes.
    EXPECT_TRUE(Window(menu, "DailyLogin")->activeSelf());
}

TEST_F(MainMenu, ALaterMenuOfTheSameDayShowsNoWheelAndAllSevenLoginsShowNoLogin) {
    // The wheel's template is present, so its absence below can only come from the day's state.
    WriteWindows({"LuckyWheelPopup"});
    DataManager& dm = DataManager::Instance();
    dm.SetMainMenuDayFirstShow(1);
    dm.SetCheckDay(7);
    MainMenuUI* menu = BuildMenu();
    engine::Loop::StepFrames(3);
    // The wheel is checked for not existing and the login for being hidden, because only the login
    // is built with the canvas.
    EXPECT_FALSE(Window(menu, "LuckyWheelPopup"));
    EXPECT_FALSE(Window(menu, "DailyLogin")->activeSelf());
}

TEST_F(MainMenu, OnlyAReturnFromAMatchAsksForAnInterstitial) {
    DataManager& dm = DataManager::Instance();
    dm.RemoteConfig.CloseMenuInsertADCountry = {"DE"};
    struct Case {
        bool matchPlayed;
        int noAds;
        const char* country;
        int asked;
    };
    // Only the second case asks: a match was played, ads are not removed and the country is not
    // listed. Each other case changes one of these three conditions and expects no request.
    for (const Case c :
         {Case{false, 0, "", 0}, Case{true, 0, "", 1}, Case{true, 1, "", 0}, Case{true, 0, "DE", 0}}) {
        interstitials_ = 0;
        // All three inputs go in before BuildMenu, since the request is made during the build and
        // is counted without stepping a frame.
        dm.isGameStart = c.matchPlayed;
        dm.SetNoAds(c.noAds);
        country_ = c.country;
        engine::Destroy(BuildMenu()->gameObject());
        EXPECT_EQ(interstitials_, c.asked) << c.matchPlayed << " " << c.noAds << " " << c.country;
        EXPECT_EQ(dm.GameMode(), 0);
    }
}

TEST_F(MainMenu, ComingBackFromTheCommunityPagePaysOncePerRecord) {
    DataManager& dm = DataManager::Instance();
    MainMenuUI* menu = BuildMenu();
    // The click comes once, before the loop, and arms the bonus. Losing and regaining focus then
    // stands for going to the page and coming back.
    menu->OnDiscordButtonClick();
    for (int visit = 0; visit < 2; ++visit) {
        menu->OnApplicationFocus(false);
        menu->OnApplicationFocus(true);
    }
    // Exactly one bonus after two returns: the first pays 200 and sets discordClickBonus to 1, and
    // the second adds neither coins nor a popup.
    EXPECT_EQ(dm.Coin(), MainMenuUI::kCommunityBonus);
    EXPECT_EQ(dm.GameData.discordClickBonus, 1);
    EXPECT_EQ(popups_, std::vector<std::string>{"coin:200"});
    EXPECT_FALSE(menu->transform()->Find("Discord/Bubble")->gameObject()->activeSelf());
}

TEST_F(MainMenu, TheHighestStageFollowsTheProgress) {
    // Set before the build so that the first frame already shows it, as the translated label
    // followed directly by 4.
    DataManager::Instance().GameData.MultiLevelProgress = 4;
    MainMenuUI* menu = BuildMenu();
    engine::Loop::StepFrames(1);
    EXPECT_EQ(menu->HighestLevel->text(), engine::Localization::GetTranslation("The highest level") + "4");
}

TEST(OpenLinkTest, TheBrowserOpenerLeavesNoDefunctProcess) {
    // A stand-in opener first on the PATH, ending at once.
    const fs::path bin = kmtest::TestDir() / "bin";
    fs::create_directories(bin);
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nexit 0\n";
    // The script needs its execute permission, or the search along the PATH would pass over it.
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    // Copied into a string because the pointer from getenv may no longer be valid after setenv.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
    engine::Settings::Instance().Set("CommunityInviteUrl", "https://example.org/invite");
    const bool opened = OpenLink::OpenSetting("CommunityInviteUrl");
    // Restored before the assertion, which leaves the test at once on failure and would otherwise
    // leave the changed PATH to later tests.
    setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(opened);
    // At least one second in all, 200 rounds of 5 ms, for the opener to end and be collected.
    // Frames are stepped too, so that collecting done from the loop gets its turn.
    for (int i = 0; i < 200; ++i) {
        engine::Loop::StepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    int status = 0;
    // With WNOHANG, waitpid returns a process id only for an ended child nobody has waited for. It
    // returns 0 if children are still running and -1 if there are none, so both of those pass.
    EXPECT_LE(waitpid(-1, &status, WNOHANG), 0) << "an ended opener was left unreaped";
}
