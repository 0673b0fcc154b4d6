// Scene changes through LevelManager and the loader: the caller's task ends once loading has started,
// `loaded` runs once, kept objects survive, the hidden panel hears the progress, and changes that cannot
// start or cannot finish are reported.
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/core/Scene.h"
#include "engine/view/ui/Canvas.h"
#include "engine/view/ui/RectTransform.h"
#include "framework/GameLoader.h"
#include "framework/LevelManager.h"
#include "framework/LoadingPanel.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {
/// "Old" has a canvas and a marker object; "New" and "New2" one root each; "Bare" no canvas.
void RegisterScenes() {
    SceneManager::RegisterScene("Old", [](Scene&, std::string&) {
        // The loader finds the canvas by the object name "Canvas" and hangs its panel below it, so
        // renaming this object would make changes out of "Old" fail.
        GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject::Create("OldRoot");
        return true;
    });
    // Each builder runs later, when its scene is loaded, so it captures `name` by value; a
    // reference to the loop variable would be dead by then.
    for (const char* name : {"New", "New2"})
        SceneManager::RegisterScene(name, [name](Scene&, std::string&) {
            GameObject::Create(std::string(name) + "Root");
            return true;
        });
    SceneManager::RegisterScene("Bare", [](Scene&, std::string&) {
        GameObject::Create("BareRoot");
        return true;
    });
    // A builder reports failure by returning false, with the reason in `error`. The loader hands
    // that text on to its failure listeners.
    SceneManager::RegisterScene("Broken", [](Scene&, std::string& error) {
        error = "the file is damaged";
        return false;
    });
}

Scene* Active() {
    return SceneManager::GetActiveScene();
}
} // namespace

TEST(SceneChange, GotoLevelCoReturnsOnceLoadingStartedAndLoadedRunsOnce) {
    RegisterScenes();
    ASSERT_TRUE(SceneManager::LoadScene("Old"));
    int loaded = 0;
    bool newSceneWhenLoaded = false;
    // The returned task covers only the start of the load, while the callback marks its end. The
    // callback looks for "NewRoot" itself, to prove that the new scene is already built when it
    // runs.
    Task<void> change = LevelManager::Instance()->GotoLevelCo("New", [&] {
        ++loaded;
        newSceneWhenLoaded = GameObject::Find("NewRoot") != nullptr;
    });

    bool returnedWhileOldShowed = false;
    // Frames go one at a time so that the loop stops on the very frame the task completes.
    // Stepping all ten at once would skip past the moment when the old scene is still showing.
    for (int frame = 0; frame < 10 && !change.IsCompleted(); ++frame)
        Loop::StepFrames(1);
    ASSERT_TRUE(change.IsCompleted());
    // `Result` throws the task's error if it failed, so this plain call is itself a check.
    change.Result(); // no error
    returnedWhileOldShowed = Active()->name() == "Old" && GameObject::Find("OldRoot");
    EXPECT_TRUE(returnedWhileOldShowed);
    EXPECT_EQ(loaded, 0);

    Loop::StepFrames(10);
    EXPECT_EQ(Active()->name(), "New");
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(newSceneWhenLoaded);
    EXPECT_EQ(GameObject::Find("OldRoot"), nullptr);
    EXPECT_TRUE(GameLoader::Instance()->handle && GameLoader::Instance()->handle->isDone());
}

TEST(SceneChange, KeptObjectsSurviveAndTheOldScenesGo) {
    RegisterScenes();
    ASSERT_TRUE(SceneManager::LoadScene("Old"));
    GameObject* kept = GameObject::Create("Kept");
    DontDestroyOnLoad(kept);
    // A `Ref` turns false once its object is destroyed, so these can be tested after the change,
    // when a raw pointer to "OldRoot" could not be.
    Ref<GameObject> keptRef(kept), oldRoot(GameObject::Find("OldRoot"));
    Ref<LevelManager> levels(LevelManager::Instance());
    Ref<GameLoader> loader(GameLoader::Instance());

    // The task is let go on purpose: the change must go through with nobody waiting for it.
    LevelManager::Instance()->GotoLevelCo("New").Forget();
    Loop::StepFrames(10);
    EXPECT_EQ(Active()->name(), "New");
    EXPECT_TRUE(keptRef && levels && loader);
    EXPECT_FALSE(oldRoot);
}

TEST(SceneChange, TheHiddenPanelHearsEachFramesProgressUntilTheSceneChanges) {
    RegisterScenes();
    ASSERT_TRUE(SceneManager::LoadScene("Old"));
    Task<void> change = LevelManager::Instance()->GotoLevelCo("New");
    while (!change.IsCompleted())
        Loop::StepFrames(1);

    // The change has put its panel under the canvas by the time the task completes. The panel
    // belongs to the old scene and goes with it, which is what ends the loop below.
    GameObject* panel = GameObject::Find("Canvas")->transform()->Find("LoadingPanel")->gameObject();
    ASSERT_TRUE(panel);
    Ref<GameObject> panelRef(panel);
    Ref<Image> bar(panel->GetComponent<LoadingPanel>()->Bar);
    ASSERT_TRUE(bar);
    // Takes the bar's value at the start and then adds one only when it differs from the last, so
    // the list holds the steps of progress and not one entry per frame.
    std::vector<float> seen{bar->fillAmount()};
    bool everShown = panel->activeSelf();
    while (panelRef) {
        Loop::StepFrames(1);
        // The step just taken may have changed the scene and destroyed the panel and its bar, so
        // the reference is tested again before either is read.
        if (panelRef) {
            everShown |= panelRef->activeSelf();
            if (bar->fillAmount() != seen.back()) seen.push_back(bar->fillAmount());
        }
    }
    EXPECT_FALSE(everShown);
    // Started at 0, then the load's fraction; the finished load writes nothing.
    EXPECT_EQ(seen, (std::vector<float>{0.f, 0.5f}));
    EXPECT_EQ(Active()->name(), "New");
}

TEST(SceneChange, ChangesThatCannotStartFailTheCallerAndKeepTheScene) {
    struct Case {
        const char* from;
        const char* to;
        const char* why;
    };
    // The first case names a target that was never registered. The second has a good target but
    // starts from a scene without a canvas to hold the panel.
    const Case cases[] = {
        {"Old", "Nowhere", "no such scene"},
        {"Bare", "New", "no object named \"Canvas\""},
    };
    for (const Case& c : cases) {
        RegisterScenes();
        kmtest::LogCapture log;
        ASSERT_TRUE(SceneManager::LoadScene(c.from));
        int loaded = 0;
        Task<void> change = LevelManager::Instance()->GotoLevelCo(c.to, [&] { ++loaded; });
        // Ten frames would be enough for a real change, so the old scene still being active means
        // that none was begun.
        Loop::StepFrames(10);
        ASSERT_TRUE(change.IsFaulted()) << c.to;
        EXPECT_THROW(change.Result(), MissingReference);
        EXPECT_TRUE(log.Has("GameLoader", c.why)) << c.why;
        EXPECT_EQ(Active()->name(), c.from);
        EXPECT_EQ(loaded, 0);
    }
}

TEST(SceneChange, ASceneThatFailsToBuildIsReportedAndTheGameGoesBackToTheMenu) {
    // With a menu to go back to, the player lands there; with a broken menu too, the loader tries it
    // once and stops rather than looping.
    std::vector<std::pair<std::string, std::string>> failures;
    // The listener is added once, outside the loop, and both rounds write to the same list, which
    // is why each round clears it first.
    GameLoader::Instance()->sceneLoadFailed.Add(
        [&](const std::string& name, const std::string& why) { failures.emplace_back(name, why); });
    for (bool menuBuilds : {true, false}) {
        SCOPED_TRACE(menuBuilds ? "menu builds" : "menu broken");
        failures.clear();
        RegisterScenes();
        // The builder fills in `error` in both rounds, but the return value alone decides. In the
        // first round it returns true, the text is ignored and only one failure is recorded.
        SceneManager::RegisterScene("Menu", [menuBuilds](Scene&, std::string& error) {
            GameObject::Create("MenuRoot");
            error = "the menu is damaged too";
            return menuBuilds;
        });
        kmtest::LogCapture log;
        ASSERT_TRUE(SceneManager::LoadScene("Old"));
        int loaded = 0;
        Task<void> change = LevelManager::Instance()->GotoLevelCo("Broken", [&] { ++loaded; });
        // Leaves room for two loads in a row: the broken scene, then the menu that replaces it.
        Loop::StepFrames(30);
        EXPECT_TRUE(change.IsCompleted() && !change.IsFaulted()); // the load had started
        ASSERT_GE(failures.size(), 1u);
        EXPECT_EQ(failures[0].first, "Broken");
        EXPECT_NE(failures[0].second.find("damaged"), std::string::npos);
        EXPECT_EQ(loaded, 0); // not reported as loaded
        EXPECT_TRUE(log.Has("GameLoader", "scene \"Broken\" failed to load"));
        EXPECT_TRUE(log.Has("GameLoader", "going back to \"Menu\""));
        if (menuBuilds) {
            EXPECT_EQ(failures.size(), 1u);
            EXPECT_EQ(Active()->name(), "Menu");
            EXPECT_TRUE(GameObject::Find("MenuRoot"));
        } else {
            // Failures arrive in order, "Broken" and then "Menu". Exactly two after 30 frames
            // shows that the menu was not tried again.
            ASSERT_EQ(failures.size(), 2u);
            EXPECT_EQ(failures[1].first, "Menu");
        }
    }
}

TEST(SceneChange, TwoChangesInOneFrameMakeTwoPanelsAndTheLaterSceneStays) {
    RegisterScenes();
    ASSERT_TRUE(SceneManager::LoadScene("Old"));
    // Both changes start before any frame runs, so neither sees the other finished. Each makes its
    // own panel, and both loads go through in order, leaving "New2" as the last to arrive.
    Task<void> first = LevelManager::Instance()->GotoLevelCo("New");
    Task<void> second = LevelManager::Instance()->GotoLevelCo("New2");
    Loop::StepFrames(1);
    ASSERT_TRUE(first.IsCompleted() && second.IsCompleted());
    int panels = 0;
    // The children are counted by name because a lookup would give just one of the two panels;
    // each comparison adds 0 or 1.
    for (Transform* child : GameObject::Find("Canvas")->transform()->children())
        panels += child->gameObject()->name() == "LoadingPanel";
    EXPECT_EQ(panels, 2);
    Loop::StepFrames(10);
    EXPECT_EQ(Active()->name(), "New2");
}

TEST(SceneChange, ShowLoadingCanTakeTheScenesOwnPanel) {
    RegisterScenes();
    // This scene has no canvas, only a panel of its own as a root object, so the load can succeed
    // only by using that panel.
    SceneManager::RegisterScene("Own", [](Scene&, std::string&) {
        GameObject* panel = GameObject::Create<RectTransform>("LoadingPanel");
        GameObject* bar = GameObject::Create<RectTransform>("Bar", panel->transform());
        // Starts the bar away from 0 so that the reset to 0 by `ShowLoading` can be seen.
        bar->AddComponent<Image>()->SetFillAmount(0.7f);
        panel->AddComponent<LoadingPanel>();
        return true;
    });
    ASSERT_TRUE(SceneManager::LoadScene("Own"));
    Ref<GameObject> panel(GameObject::Find("LoadingPanel"));
    // A raw pointer is enough here because the bar is read before the frames that destroy it with
    // its scene.
    Image* bar = panel->GetComponent<LoadingPanel>()->Bar.get();
    Task<void> change = GameLoader::Instance()->ShowLoading("New", false, {}, LoadSceneMode::Additive);
    EXPECT_TRUE(change.IsCompleted() && !change.IsFaulted()); // nothing to load first
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(bar->fillAmount(), 0.f);
    Loop::StepFrames(5);
    EXPECT_EQ(Active()->name(), "New"); // replaced, whatever mode was asked for
    EXPECT_FALSE(panel);

    kmtest::LogCapture log;
    // The active scene is now "New". With no panel to take, the task has already failed when the
    // call returns, before any frame.
    Task<void> none = GameLoader::Instance()->ShowLoading("Old", false, {}, LoadSceneMode::Single);
    EXPECT_TRUE(none.IsFaulted()); // "New" has no LoadingPanel object
}
