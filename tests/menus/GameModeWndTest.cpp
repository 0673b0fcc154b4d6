// The mode list window: the signal icon chosen from a count, the count texts, and an item tap that
// enters its mode through the menu.
#include "menus/GameModeWnd.h"
#include "data/DataManager.h"
#include "engine/core/Loop.h"
#include "engine/view/ui/Button.h"
#include "engine/view/ui/Text.h"
#include "engine/world/assets/Assets.h"
#include "engine/world/scene/Prefab.h"
#include "framework/GameRunEventSystem.h"
#include "framework/GameRunSvc.h"
#include "menus/CalcModeNum.h"
#include "menus/MainMenuUI.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

// Checks the mode list window in two halves. The first calls the icon chooser directly with counts
// on both sides of each step. The second sets up the run services and the menu, shows the window
// from its prefab, reads the count texts and then taps an item. The tap's effect is read back from
// DataManager, which carries the chosen mode out of the window.
TEST(GameModeWnd, TheIconFollowsTheCountInSteps) {
    const std::vector<int> icons{0, 1, 2};
    // With these three icons the steps fall at 500 and 1000: 499 still gives icon 0, 999 gives 1,
    // and a negative count gives the first icon.
    const std::pair<int, int> cases[] = {{0, 0}, {499, 0}, {500, 1}, {999, 1}, {1000, 2}, {2499, 2}, {-5, 0}};
    for (auto [count, icon] : cases)
        EXPECT_EQ(GameModeWnd::RandomImg(icons, count, 3000), icon) << count;
}

TEST(GameModeWnd, ItemsShowTheCountsAndEnterTheirModes) {
    engine::GameObject::Create("GameRunEventSystem")->AddComponent<GameRunEventSystem>();
    GameRunSvc::Instance().Init();
    auto counts = std::dynamic_pointer_cast<CalcModeNum>(GameRunSvc::Instance().calcModeNum);
    // Single reads entry 0 and Warriors entry 2, hence the 1200 and 400 expected below.
    counts->modeNumList = {1200, 800, 400};
    engine::GameObject::Create("Canvas")->AddComponent<MainMenuUI>();
    engine::GameObject* wnd =
        engine::Assets::Load<engine::Prefab>("prefabs/ui/GameModeWnd.json").Instantiate(nullptr);
    ASSERT_TRUE(wnd);
    auto* list = wnd->GetComponent<GameModeWnd>();
    list->Show();
    engine::Loop::StepFrames(3);
    auto text = [wnd](const char* item) {
        return wnd->transform()
            ->Find(std::string("Panel/Modes/") + item + "/online/txtOnline")
            ->gameObject()
            ->GetComponent<engine::Text>()
            ->text();
    };
    EXPECT_EQ(text("Single"), list->onlineStr + "1200");
    EXPECT_EQ(text("Warriors"), list->onlineStr + "400");
    wnd->transform()
        ->Find("Panel/Modes/Warriors/btnItem")
        ->gameObject()
        ->GetComponent<engine::Button>()
        ->onClick()
        .Invoke();
    // The clicked item and the game mode are numbered separately: Warriors is item 3 but mode 4.
    EXPECT_EQ(DataManager::Instance().nowClickMode, 3);
    EXPECT_EQ(DataManager::Instance().GameMode(), 4);
}
