// The menu screen: the start-up popup queue's order and hand-overs (a window this build lacks is
// skipped), the interstitial only on returns from a match, the community bonus once per record, and
// the highest-stage text.
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/view/ui/Text.h"
#include "engine/world/assets/Assets.h"
#include "engine/world/i18n/Localization.h"
#include "framework/BaseWindow.h"
#include "framework/GameAssetKeys.h"
#include "menus/MainMenuUI.h"
#include "menus/MenuFixtures.h"
#include "shop/MenuServices.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using kmtest::Node;
namespace fs = std::filesystem;

namespace {
class MainMenu : public ::testing::Test {
protected:
    void SetUp() override {
        MenuServices::Backend recorder;
        recorder.showInterstitialAd = [this] { ++interstitials_; };
        recorder.countryCode = [this] { return country_; };
        recorder.showGetItemPopup = [this](bool, const std::string& type, int, int amount) {
            popups_.push_back(type + ":" + std::to_string(amount));
        };
        MenuServices::Install(recorder);
        // What the daily reset gives at the first launch of a day.
        DataManager::Instance().SetLuckyWheelFreeTimes(1);
        DataManager::Instance().SetLuckyWheelVideoTimes(100);
    }
    /// Window templates under a test asset folder (the real game has none of these yet).
    void WriteWindows(std::initializer_list<const char*> names) {
        const fs::path root = kmtest::TestDir() / "assets";
        engine::Assets::SetRoot(root);
        GameAssetKeys::InstallRoutes();
        for (const char* name : names) {
            fs::create_directories(root / "prefabs/ui");
            std::ofstream(root / "prefabs/ui" / (std::string(name) + ".json"))
                << R"({"name": "W", "components": [{"type": "RectTransform"}, {"type": "BaseWindow"}]})";
        }
    }
    MainMenuUI* BuildMenu() {
        engine::Json daily = Node("DailyLogin", {}, {{{"type", "BaseWindow"}}});
        daily["active"] = false;
        engine::Json canvas = Node("Canvas", {Node("MainUI", {Node("MenuUI")}), daily,
                                              Node("Highest", {}, {{{"type", "Text"}}}),
                                              Node("Discord", {Node("Bubble")}, {{{"type", "Button"}}})});
        canvas["components"].push_back({{"type", "MainMenuUI"},
                                        {"fields",
                                         {{"mainUI", "MainUI"},
                                          {"menuUI", "MainUI/MenuUI"},
                                          {"dailyLoginPopup", "DailyLogin"},
                                          {"HighestLevel", "Highest"},
                                          {"discordButton", "Discord"}}}});
        return kmtest::Build(canvas)->GetComponent<MainMenuUI>();
    }
    engine::GameObject* Window(MainMenuUI* menu, const char* name) {
        engine::Transform* t = menu->transform()->Find(name);
        return t ? t->gameObject() : nullptr;
    }
    static void Close(engine::GameObject* window) {
        window->SetActive(false);
        window->GetComponent<BaseWindow>()->CloseCall()();
    }
    int interstitials_ = 0;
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
    EXPECT_EQ(menu->popupQueueName, (std::vector<std::string>{"OnSignInClick", "ShowUnlockPopup"}));
    engine::GameObject* wheel = Window(menu, "LuckyWheelPopup");
    ASSERT_TRUE(wheel);
    EXPECT_TRUE(wheel->activeSelf());
    EXPECT_FALSE(Window(menu, "DailyLogin")->activeSelf());
    EXPECT_EQ(dm.ShowUnlockTalent(), 2);
    EXPECT_EQ(dm.MainMenuDayFirstShow(), 1);

    Close(wheel);
    engine::Loop::StepFrames(2);
    EXPECT_TRUE(Window(menu, "DailyLogin")->activeSelf());
    EXPECT_FALSE(Window(menu, "UnlockPopup"));
    Close(Window(menu, "DailyLogin"));
    engine::Loop::StepFrames(2);
    ASSERT_TRUE(Window(menu, "UnlockPopup"));
    EXPECT_TRUE(Window(menu, "UnlockPopup")->activeSelf());
    EXPECT_TRUE(menu->popupQueueName.empty());
}

TEST_F(MainMenu, AWindowThisBuildLacksIsSkippedAndTheQueueGoesOn) {
    kmtest::LogCapture log;
    WriteWindows({});               // an asset folder without the wheel's template
    MainMenuUI* menu = BuildMenu();
    engine::Loop::StepFrames(3);
    EXPECT_TRUE(log.Has("MainMenuUI", "LuckyWheelPopup is not in this build"));
    EXPECT_TRUE(Window(menu, "DailyLogin")->activeSelf());
}

TEST_F(MainMenu, ALaterMenuOfTheSameDayShowsNoWheelAndAllSevenLoginsShowNoLogin) {
    WriteWindows({"LuckyWheelPopup"});
    DataManager& dm = DataManager::Instance();
    dm.SetMainMenuDayFirstShow(1);
    dm.SetCheckDay(7);
    MainMenuUI* menu = BuildMenu();
    engine::Loop::StepFrames(3);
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
    for (const Case c :
         {Case{false, 0, "", 0}, Case{true, 0, "", 1}, Case{true, 1, "", 0}, Case{true, 0, "DE", 0}}) {
        interstitials_ = 0;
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
    menu->OnDiscordButtonClick();
    for (int visit = 0; visit < 2; ++visit) {
        menu->OnApplicationFocus(false);
        menu->OnApplicationFocus(true);
    }
    EXPECT_EQ(dm.Coin(), MainMenuUI::kCommunityBonus);
    EXPECT_EQ(dm.GameData.discordClickBonus, 1);
    EXPECT_EQ(popups_, std::vector<std::string>{"coin:200"});
    EXPECT_FALSE(menu->transform()->Find("Discord/Bubble")->gameObject()->activeSelf());
}

TEST_F(MainMenu, TheHighestStageFollowsTheProgress) {
    DataManager::Instance().GameData.MultiLevelProgress = 4;
    MainMenuUI* menu = BuildMenu();
    engine::Loop::StepFrames(1);
    EXPECT_EQ(menu->HighestLevel->text(), engine::Localization::GetTranslation("The highest level") + "4");
}
