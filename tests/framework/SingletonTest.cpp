// Singleton bases and the objects kept across scenes: creation, naming, duplicates, scene changes, threads.
#include "framework/Singleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/core/Reset.h"
#include "engine/core/Scene.h"
#include "framework/ABTestSystem.h"
#include "framework/DonotDestoryOnLoad.h"
#include "framework/PersistentObjectManager.h"
#include "framework/PersistentSingleton.h"
#include "framework/SingletonComponent.h"
#include "framework/VSingleton.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>

using namespace engine;

namespace {
// Counts its constructions. The counter is atomic because two threads could be in the constructor
// together if the base did not hold one of them back.
class SlowService : public Singleton<SlowService> {
public:
    static inline std::atomic<int> made{0};
    SlowService() {
        ++made;
        std::this_thread::sleep_for(std::chrono::milliseconds(30)); // widen the race window
    }
};

// Throws on the first construction and succeeds on later ones, to show that a failed attempt
// leaves nothing behind that blocks the next.
class FlakyService : public Singleton<FlakyService> {
public:
    static inline int attempts = 0;
    FlakyService() {
        if (++attempts == 1) throw std::runtime_error("first construction fails");
    }
};

// Notes its object's name at the moment it wakes, which tells whether the object was named before
// the component was added or only afterwards.
class LoaderStub : public SingletonComponent<LoaderStub> {
public:
    static inline int woke = 0;
    std::string nameAtWake;
    void Awake() override {
        ++woke;
        nameAtWake = gameObject()->name();
    }
};

class GuiStub : public VSingleton<GuiStub> {};

/// Replaces the wake hook entirely, so it never registers itself.
class MatchStub : public VSingleton<MatchStub> {
public:
    void Awake() override {}
};

class LevelStub : public PersistentSingleton<LevelStub> {
public:
    int setting = 0;
};

class Marker : public Component {};

/// Registers a scene built by `build` and loads it in place of the current one.
void LoadFreshScene(
    const std::string& name, std::function<void()> build = [] {}) {
    // The scene table keeps this builder after the helper returns, so `build` is captured by
    // value.
    SceneManager::RegisterScene(name, [build](Scene&, std::string&) {
        build();
        return true;
    });
    // A failed ASSERT leaves only this helper, not the test that called it. It also needs a
    // function returning void, which is why no scene is returned.
    ASSERT_NE(SceneManager::LoadScene(name), nullptr);
}
} // namespace

TEST(Singleton, TwoThreadsRacingForTheFirstReadGetOneInstance) {
    // Clears the count but not the instance. The expected single construction relies on no
    // SlowService being left from an earlier test.
    SlowService::made = 0;
    SlowService* seen[2] = {nullptr, nullptr};
    // Each thread writes its own slot and both are joined before the slots are read, so the test
    // adds no race of its own to the one it checks.
    std::thread a([&] { seen[0] = &SlowService::Instance(); });
    std::thread b([&] { seen[1] = &SlowService::Instance(); });
    a.join();
    b.join();
    EXPECT_EQ(SlowService::made, 1);
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(&SlowService::Instance(), seen[0]);
}

TEST(Singleton, AFailingConstructorReachesTheCallerAndTheNextReadTriesAgain) {
    FlakyService::attempts = 0;
    // The exception comes out of `Instance` and no instance is stored. The next read therefore
    // constructs again, which makes two attempts in all.
    EXPECT_THROW(FlakyService::Instance(), std::runtime_error);
    EXPECT_NO_THROW(FlakyService::Instance());
    EXPECT_EQ(FlakyService::attempts, 2);
}

TEST(Singleton, TheTestResetForgetsTheInstance) {
    SlowService::made = 0;
    SlowService::Instance();
    // Forgetting the instance means that the next read constructs a second one, so the count goes
    // from 1 to 2.
    ResetAll();
    SlowService::Instance();
    EXPECT_EQ(SlowService::made, 2);
}

TEST(SingletonComponent, ACopyInTheSceneIsDestroyedAtOnceAndAFreshOneIsKept) {
    LoadFreshScene("WithCopy", [] { GameObject::Create("placed")->AddComponent<LoaderStub>(); });
    Ref<GameObject> placed = GameObject::Find("placed");
    ASSERT_TRUE(placed);

    // The placed copy is not adopted. The first read makes a new object named after the class and
    // destroys the copy during the call, so the reference is already empty on the next line with
    // no frame stepped.
    LoaderStub* made = LoaderStub::Instance();
    EXPECT_FALSE(placed); // gone now, not at the end of the frame
    EXPECT_EQ(made->gameObject()->name(), "LoaderStub");
    EXPECT_EQ(made->nameAtWake, "LoaderStub"); // it woke on an object that already had its name
    EXPECT_EQ(LoaderStub::Instance(), made);

    LoadFreshScene("Next");
    EXPECT_EQ(LoaderStub::Instance(), made);
    EXPECT_TRUE(made->gameObject()->keptAcrossScenes());

    // The reference is taken before the object is destroyed, to prove that the old instance is
    // gone. The new one is only checked for null, because it may sit at the same address.
    Ref<LoaderStub> old = made;
    DestroyImmediate(made->gameObject());
    EXPECT_FALSE(old);
    EXPECT_NE(LoaderStub::Instance(), nullptr);
    EXPECT_EQ(LoaderStub::Instance()->gameObject()->name(), "LoaderStub");
}

TEST(VSingleton, MadeOnFirstUseThenTheNextSceneOwnInstance) {
    LoadFreshScene("Empty");
    // With none in the scene, the first read makes one named after the class. It is not kept
    // across scenes, so the next load removes it and the instance placed there takes over.
    GuiStub* made = GuiStub::Instance();
    EXPECT_EQ(made->gameObject()->name(), "GuiStub");
    EXPECT_EQ(GuiStub::Instance(), made);

    LoadFreshScene("WithGui", [] { GameObject::Create("sceneGui")->AddComponent<GuiStub>(); });
    GuiStub* next = GuiStub::Instance();
    EXPECT_EQ(next->gameObject()->name(), "sceneGui");
}

TEST(VSingleton, ALaterDuplicateRemovesItsOwnObject) {
    LoadFreshScene("TwoGuis", [] {
        GameObject::Create("first")->AddComponent<GuiStub>();
        GameObject::Create("second")->AddComponent<GuiStub>();
    });
    Ref<GameObject> first = GameObject::Find("first"), second = GameObject::Find("second");
    // The second component to wake finds the place taken and removes its whole object. One frame
    // is stepped before checking, so that the removal has taken effect.
    Loop::StepFrames(1);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(GuiStub::Instance()->gameObject(), first.get());
}

TEST(VSingleton, AClassThatReplacesTheWakeHookIsFoundByTheSearchAndKeepsBoth) {
    LoadFreshScene("TwoMatches", [] {
        GameObject::Create("m1")->AddComponent<MatchStub>();
        GameObject::Create("m2")->AddComponent<MatchStub>();
    });
    // With the wake hook replaced, neither component registers and neither removes itself. The
    // read falls back to a search, which gives the first one made, and "m2" stays.
    Loop::StepFrames(1);
    EXPECT_EQ(MatchStub::Instance()->gameObject()->name(), "m1");
    EXPECT_NE(GameObject::Find("m2"), nullptr);
}

TEST(PersistentSingleton, TheFirstInstanceSurvivesAndALaterDuplicateRemovesItself) {
    // The value 7 marks this instance. A replacement would read the default 0, so the checks after
    // the second scene show that the original object is still in use.
    LoadFreshScene("Boot", [] { GameObject::Create("level")->AddComponent<LevelStub>()->setting = 7; });
    LevelStub* first = LevelStub::Instance();
    ASSERT_EQ(first->setting, 7);

    LoadFreshScene("Later", [] { GameObject::Create("levelAgain")->AddComponent<LevelStub>(); });
    Ref<GameObject> duplicate = GameObject::Find("levelAgain");
    Loop::StepFrames(1);
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(LevelStub::Instance(), first);
    EXPECT_EQ(LevelStub::Instance()->setting, 7);
}

TEST(PersistentSingleton, MadeOnFirstUseOnAnUnnamedKeptObject) {
    LoadFreshScene("Bare");
    LevelStub* made = LevelStub::Instance();
    // This base does not name the object it makes after the class, unlike SingletonComponent and
    // VSingleton, so it cannot be looked up by that name.
    EXPECT_NE(made->gameObject()->name(), "LevelStub");
    LoadFreshScene("After");
    EXPECT_EQ(LevelStub::Instance(), made);
}

TEST(KeptObjects, DonotDestoryOnLoadAndABTestSystemKeepTheirObjects) {
    LoadFreshScene("First", [] {
        GameObject::Create("keeper")->AddComponent<DonotDestoryOnLoad>();
        // Set to true so that the change to false made by `SetABTestData` can be seen. "plain" is
        // the control: it shows that the load really does clear objects that are not kept.
        GameObject::Create("ab")->AddComponent<ABTestSystem>()->ChapterEnable = true;
        GameObject::Create("plain");
    });
    LoadFreshScene("Second");
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    EXPECT_EQ(GameObject::Find("plain"), nullptr);
    ABTestSystem* ab = ABTestSystem::Instance();
    ASSERT_NE(ab, nullptr);
    EXPECT_EQ(ab->gameObject()->name(), "ab");
    ab->SetABTestData();
    EXPECT_FALSE(ab->ChapterEnable);
    EXPECT_TRUE(ab->MainCherEnable);
}

TEST(KeptObjects, PersistentObjectManagerKeepsChildrenAndRefusesADuplicateName) {
    PersistentObjectManager* manager = PersistentObjectManager::Instance();
    EXPECT_EQ(manager->gameObject()->name(), "PersistentObjectManager");
    // Makes a child object named "Audio" under the manager and adds the component to it. The child
    // needs no keeping of its own, because it lives as long as its parent does.
    Marker* kept = manager->KeepAcrossScenes<Marker>("Audio");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->gameObject()->parentObject(), manager->gameObject());

    kmtest::LogCapture log;
    // The name is already taken, so the caller gets null and a log line, and the name still leads
    // to the first component.
    EXPECT_EQ(manager->KeepAcrossScenes<Marker>("Audio"), nullptr);
    EXPECT_TRUE(log.Has("framework", "Audio"));
    EXPECT_EQ(manager->Find("Audio"), kept);
    EXPECT_EQ(manager->gameObject()->transform()->children().size(), 2u); // the refused one stays too

    LoadFreshScene("Elsewhere");
    EXPECT_TRUE(kept->IsAlive());
}
