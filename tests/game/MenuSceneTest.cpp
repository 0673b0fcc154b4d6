// The real menu scene: each window the menu has opens by its own route and closes by its own button, and
// the update reminder, which only the start-up queue opens, hands over to the next popup when either of
// its buttons closes it.
#include "data/DataManager.h"
#include "data/LevelDataSvc.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/core/Scene.h"
#include "engine/motion/SkeletonGraphic.h"
#include "engine/store/PrefStore.h"
#include "engine/store/SaveLoad.h"
#include "engine/view/ui/Button.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/view/ui/ScrollRect.h"
#include "engine/view/ui/Text.h"
#include "framework/ABTestSystem.h"
#include "framework/BaseWindow.h"
#include "menus/MainMenuUI.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace engine;

namespace {
class MenuScene : public ::testing::Test {
protected:
    /// The game's own start: the boot scene, then the menu with its start-up queue run: the day's lucky
    /// wheel and daily login, closed unclaimed by their own buttons.
    void OpenMenu() {
        ASSERT_TRUE(SceneManager::LoadScene("Boot"));
        for (int i = 0; i < 600 && !MainMenuUI::Instance(); ++i) {
            Loop::StepFrames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        Loop::StepFrames(3);
        menu_ = MainMenuUI::Instance();
        ASSERT_TRUE(menu_);
        for (int i = 0; i < 30 && !Shown("LuckyWheelPopup"); ++i)
            Loop::StepFrames(1);
        Tap("LuckyWheelPopup/BGImage/CloseBtn");
        Tap("DailyLoginPopup/BG/CloseBtn");
        ASSERT_TRUE(menu_->popupQueueName.empty());
    }
    /// An object under the menu screen, shown or not.
    GameObject* At(const std::string& path) const {
        Transform* t = menu_->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    bool Shown(const std::string& path) const {
        GameObject* g = At(path);
        return g && g->activeInHierarchy();
    }
    /// A tap on a button that the player can see.
    void Tap(const std::string& path) {
        GameObject* g = At(path);
        ASSERT_TRUE(g) << path;
        ASSERT_TRUE(g->activeInHierarchy()) << path << " is not shown";
        Button* b = g->GetComponent<Button>();
        ASSERT_TRUE(b) << path;
        b->onClick().Invoke();
        Loop::StepFrames(3);
    }
    /// Frames until `ready` holds (at most about five seconds of them).
    template <class F> bool WaitFor(F ready) {
        for (int i = 0; i < 300 && !ready(); ++i) {
            Loop::StepFrames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return ready();
    }
    SkeletonGraphic* Figure(const std::string& path) const {
        GameObject* g = At(path);
        return g ? g->GetComponent<SkeletonGraphic>() : nullptr;
    }
    MainMenuUI* menu_ = nullptr;
};
} // namespace

TEST_F(MenuScene, EachWindowOpensByItsRouteAndClosesByItsOwnButton) {
    OpenMenu();
    struct Case {
        const char* opener;
        const char* window;
        const char* close;
    };
    const Case cases[] = {
        {"MainUI/MenuUI/Cards/MMode/EnterButton", "MultiLevelPopup", "MultiLevelPopup/BG/Close"},
        {"Header/settingBtn", "SettingPopup", "SettingPopup/Panel/Close"},
        {"MainUI/MenuUI/checkBtn", "DailyLoginPopup", "DailyLoginPopup/BG/CloseBtn"},
        {"MainUI/MenuUI/wheelBtn", "LuckyWheelPopup", "LuckyWheelPopup/BGImage/CloseBtn"},
        {"MainUI/MenuUI/mainlineTasksBtn", "MainlineTasksPopup", "MainlineTasksPopup/BGImage/bg/btnClose"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        Tap(c.opener);
        EXPECT_TRUE(Shown(c.window));
        Tap(c.close);
        EXPECT_FALSE(Shown(c.window));
        EXPECT_FALSE(Shown("MatchUI")) << "a close leads nowhere";
        EXPECT_TRUE(Shown("MainUI/MenuUI"));
    }
}

TEST_F(MenuScene, EveryButtonOfTheMenuAndItsWindowsDoesSomethingOnceTheyHaveBeenShown) {
    OpenMenu();
    // Some windows wire their buttons when first shown.
    Tap("MainUI/MenuUI/Cards/MMode/EnterButton");
    Tap("MultiLevelPopup/BG/Close");
    Tap("Header/settingBtn");
    Tap("SettingPopup/Panel/Close");
    Tap("MainUI/MenuUI/mainlineTasksBtn");
    Tap("MainlineTasksPopup/BGImage/bg/btnClose");
    // The chapter map's entry pages wire theirs when first shown; the map's mode buttons are locked here.
    Tap("MainUI/MenuUI/Cards/MMode/MapButton");
    for (const char* page : {"MultiPlayerPopup/ZombieModeEnter", "MultiPlayerPopup/WarriosModeEnter"}) {
        At(page)->SetActive(true);
        At(page)->SetActive(false);
    }
    Tap("MultiPlayerPopup/BG/Close");
    Tap("BottomUI/Btns/BtnSkin");
    Tap("BottomUI/Btns/BtnMenu");
    auto pathOf = [this](const Transform* t) {
        std::string path;
        for (; t && t != menu_->transform(); t = t->parent())
            path = t->gameObject()->name() + (path.empty() ? "" : "/" + path);
        return path;
    };
    for (Button* b : menu_->gameObject()->GetComponentsInChildren<Button>(true)) {
        const std::string path = pathOf(b->transform());
        // The stage and bonus cards get their taps from the list's rules (a locked stage none); the divine
        // pack wires its buttons when a listed stage shows it (its own test below). The skin page's action
        // button reads "InUse" for the skin in use and then does nothing (its table is tested in the menus).
        if (path == "MainUI/SkinPopupNew/SkinShow/BG/BuyOrUse") continue;
        const bool bonusCard = path.size() > 8 && path.compare(path.size() - 8, 8, "/BonusBG") == 0;
        if (path.find("/Templates/") != std::string::npos ||
            path.find("/Viewport/Content/") != std::string::npos || bonusCard ||
            path.rfind("DivineGiftPackPopup/", 0) == 0)
            continue;
        EXPECT_GT(b->onClick().listenerCount() + b->onClick().persistentCalls().size(), 0u)
            << path << " does nothing";
    }
}

TEST_F(MenuScene, TheZombieCardLeadsThroughTheHunterTrialToMatchmaking) {
    OpenMenu();
    Tap("MainUI/MenuUI/Cards/ZMode/EnterButton");
    ASSERT_TRUE(Shown("SkinTryPopup"));
    Loop::StepSeconds(2); // the decline button comes late
    Tap("SkinTryPopup/BGImage/CancelBtn");
    EXPECT_FALSE(Shown("SkinTryPopup"));
    EXPECT_TRUE(Shown("MatchUI"));
    EXPECT_EQ(DataManager::Instance().GameMode(), 3);
}

TEST_F(MenuScene, TheDivinePackBeforeItsStageClosesByItsButtonAndTheEntryGoesOn) {
    OpenMenu();
    DataManager& dm = DataManager::Instance();
    dm.GameData.MultiLevelProgress = 17; // stage 9018, the one listed for the pack, is next
    dm.GameData.nowSelectDiff = Difficulties::Painful;
    Tap("MainUI/MenuUI/Cards/MMode/EnterButton");
    GameObject* levels = At("MultiLevelPopup/BG/Scroll/Viewport/Content/Levels");
    ASSERT_TRUE(levels && levels->transform()->childCount() > 1);
    levels->transform()->GetChild(1)->Find("BG")->gameObject()->GetComponent<Button>()->onClick().Invoke();
    Loop::StepFrames(3);
    ASSERT_TRUE(Shown("DivineGiftPackPopup"));
    Tap("DivineGiftPackPopup/Panel/CloseButon");
    EXPECT_FALSE(Shown("DivineGiftPackPopup"));
    EXPECT_TRUE(Shown("SkinTryPopup")) << "the entry goes on to the trial";
}

TEST_F(MenuScene, TheUpdateReminderFromTheQueueClosesByEitherButtonAndHandsOverOnce) {
    OpenMenu();
    for (const char* button : {"btnClose", "btnNext"}) {
        SCOPED_TRACE(button);
        menu_->AddPopupQueue(1, "OpenRemindToUpdatePopup");
        menu_->AddPopupQueue(1, "OnSetupClick");
        menu_->AddAndNextPopupQueue(1, "OpenRemindToUpdatePopup");
        Loop::StepFrames(3);
        ASSERT_TRUE(Shown("RemindToUpdatePopup"));
        EXPECT_FALSE(Shown("SettingPopup"));
        BaseWindow* reminder = At("RemindToUpdatePopup")->GetComponent<BaseWindow>();
        ASSERT_TRUE(reminder);
        std::vector<bool> shownAtClose;
        reminder->SetCloseCall([reminder, &shownAtClose, next = reminder->CloseCall()] {
            shownAtClose.push_back(reminder->gameObject()->activeSelf());
            next();
        });

        // Two taps in one frame: one close, one hand-over.
        Button* b = At(std::string("RemindToUpdatePopup/Panel/") + button)->GetComponent<Button>();
        b->onClick().Invoke();
        b->onClick().Invoke();
        Loop::StepFrames(3);
        EXPECT_FALSE(Shown("RemindToUpdatePopup"));
        EXPECT_EQ(shownAtClose, std::vector<bool>{true}) << "the close call runs once, before the hide";
        EXPECT_TRUE(Shown("SettingPopup")) << "the next popup of the queue";
        EXPECT_EQ(menu_->popupQueueName, std::vector<std::string>{"OpenRemindToUpdatePopup"});

        // Closing the settings hands over to the last entry, the reminder again; its close ends the queue.
        Tap("SettingPopup/Panel/Close");
        ASSERT_TRUE(Shown("RemindToUpdatePopup"));
        Tap(std::string("RemindToUpdatePopup/Panel/") + button);
        EXPECT_FALSE(Shown("RemindToUpdatePopup"));
        EXPECT_TRUE(menu_->popupQueueName.empty());
    }
}

TEST_F(MenuScene, TheDecorationFiguresPlayTheirAnimationsFromTheirOwnSkeletons) {
    OpenMenu();
    struct Case {
        const char* figure;
        const char* animation;
    };
    for (const Case& c : {Case{"Farmer", "walk"}, Case{"Zombie", "run"}, Case{"Player", "await"}}) {
        SCOPED_TRACE(c.figure);
        SkeletonGraphic* g = Figure(std::string("MainUI/MenuUI/Decoration/") + c.figure);
        ASSERT_TRUE(g);
        ASSERT_TRUE(WaitFor([g] { return g->valid(); })) << "no skeleton loaded";
        EXPECT_EQ(g->CurrentAnimationName(), c.animation);
    }
    EXPECT_EQ(Figure("MainUI/MenuUI/Decoration/Zombie")->initialSkinName, "zombie01");
}

TEST_F(MenuScene, WithTheChapterViewOnTheMapShowsTheStripAndPresentsANewlyReachedChapter) {
    OpenMenu();
    ABTestSystem* ab = ABTestSystem::Instance();
    ASSERT_TRUE(ab);
    DataManager& dm = DataManager::Instance();

    // Off, as shipped: no strip, and a new chapter waits.
    dm.GameData.ChapterNewSet = 2;
    Tap("MainUI/MenuUI/Cards/MMode/MapButton");
    EXPECT_FALSE(Shown("MultiPlayerPopup/ChapterView"));
    EXPECT_FALSE(Shown("MultiPlayerPopup/ChapterUnlockPopup"));
    EXPECT_EQ(dm.GameData.ChapterNewSet, 2);
    Tap("MultiPlayerPopup/BG/Close");

    ab->ChapterEnable = true;
    dm.GameData.ChapterSet = 0;
    Tap("MainUI/MenuUI/Cards/MMode/MapButton");
    ASSERT_TRUE(Shown("MultiPlayerPopup/ChapterView"));
    ASSERT_TRUE(Shown("MultiPlayerPopup/ChapterUnlockPopup"));
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(Shown("MultiPlayerPopup/ChapterUnlockPopup/BGImage/Chapters/Chapter" + std::to_string(n)), n == 2);
    EXPECT_EQ(dm.GameData.ChapterSet, 1);
    EXPECT_EQ(dm.GameData.ChapterNewSet, 0);
    const Json saved = SaveLoad::LoadJson(DataManager::SaveName, false).fields;
    EXPECT_EQ(saved.value("ChapterSet", -1), 1);
    EXPECT_EQ(saved.value("ChapterNewSet", -1), 0);

    // The map lists the second chapter's stages.
    GameObject* content = At("MultiPlayerPopup/BG/Scroll/Viewport/Content");
    const size_t chapterTwo = LevelDataSvc::Instance().GetLevelDataByChapter(2).value_or(RowList<Levels>{}).size();
    ASSERT_GT(chapterTwo, 0u);
    auto stageItems = [content] {
        size_t n = 0;
        for (int i = 0; i < content->transform()->childCount(); ++i)
            n += content->transform()->GetChild(i)->gameObject()->name().rfind("multiItem_", 0) == 0;
        return n;
    };
    EXPECT_TRUE(WaitFor([&] { return stageItems() == chapterTwo; })) << stageItems();

    // The band moves and its two figures are on it.
    ScrollRect* band = At("MultiPlayerPopup/ChapterView/Scroll")->GetComponent<ScrollRect>();
    const float before = band->horizontalNormalizedPosition();
    Loop::StepSeconds(1);
    EXPECT_NE(band->horizontalNormalizedPosition(), before);
    EXPECT_GE(band->horizontalNormalizedPosition(), 0.5f);
    EXPECT_LE(band->horizontalNormalizedPosition(), 1.0f);
    for (const char* f : {"Hunter", "Farmer"}) {
        SkeletonGraphic* g = Figure(std::string("MultiPlayerPopup/ChapterView/Figures/") + f);
        EXPECT_TRUE(WaitFor([g] { return g->valid(); })) << f;
    }

    Tap("MultiPlayerPopup/ChapterUnlockPopup/BGImage/Go");
    EXPECT_FALSE(Shown("MultiPlayerPopup/ChapterUnlockPopup"));
    EXPECT_TRUE(Shown("MultiPlayerPopup"));
    Tap("MultiPlayerPopup/BG/Close");
    // Presented once: the next opening shows the strip alone.
    Tap("MainUI/MenuUI/Cards/MMode/MapButton");
    EXPECT_TRUE(Shown("MultiPlayerPopup/ChapterView"));
    EXPECT_FALSE(Shown("MultiPlayerPopup/ChapterUnlockPopup"));
    Tap("MultiPlayerPopup/BG/Close");
    ab->ChapterEnable = false;
}

TEST_F(MenuScene, EachModeEntryPageStartOpensAfterItsVideosCountedInThePreferences) {
    OpenMenu();
    DataManager& dm = DataManager::Instance();
    dm.SetNoAds(1); // each tap on the lock counts a video without an ad
    dm.GameData.MultiLevelProgress = 4;
    struct Case {
        const char* button;
        const char* page;
        const char* key;
        int need;
    };
    const Case cases[] = {{"ZombieMode", "ZombieModeEnter", "HunterLockVideoCount", 2},
                          {"WarriorsMode", "WarriosModeEnter", "WarriorsLockVideoCount", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        PrefStore::Instance().SetString(c.key, "0");
        Tap("MainUI/MenuUI/Cards/MMode/MapButton");
        const std::string mode = std::string("MultiPlayerPopup/BG/Scroll/Viewport/Content/") + c.button + "/BtnBg";
        // The mode button takes its action once its look is loaded.
        ASSERT_TRUE(WaitFor([&] { return Shown(mode) && At(mode)->GetComponent<Button>()->onClick().listenerCount(); }));
        Tap(mode);
        const std::string start = std::string("MultiPlayerPopup/") + c.page + "/BG/Buttons/Start";
        ASSERT_TRUE(Shown(start + "/Lock"));
        EXPECT_FALSE(At(start)->GetComponent<Button>()->enabled());
        Text* label = At(start + "/Lock/Video/videoNum")->GetComponent<Text>();
        EXPECT_EQ(label->text(), "0/" + std::to_string(c.need));
        for (int n = 1; n <= c.need; ++n) {
            Tap(start + "/Lock");
            EXPECT_EQ(PrefStore::Instance().GetString(c.key), std::to_string(n));
        }
        EXPECT_EQ(label->text(), std::to_string(c.need) + "/" + std::to_string(c.need));
        EXPECT_FALSE(Shown(start + "/Lock"));
        EXPECT_TRUE(At(start)->GetComponent<Button>()->enabled());
        Tap(std::string("MultiPlayerPopup/") + c.page + "/BackButton");
        Tap("MultiPlayerPopup/BG/Close");
    }
    dm.SetNoAds(0);
}
