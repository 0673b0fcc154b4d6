// The hub's popups: the build list and the camera drag, a reward popup loaded once and reused, and the
// boost popup a multi-level match scene must carry.
#include "data/DataManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Loop.h"
#include "engine/view/ui/RectTransform.h"
#include "framework/GameAssetKeys.h"
#include "support/TestEnv.h"
#include "ui/GUIManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Tests how the hub opens, reuses and looks up popups, with small fake components in place of the
// real ones. The hub reaches the fakes through their interfaces or their registered names, so each
// must be registered before an object or prefab can carry it. The tests build the part of the
// scene the hub searches, call its Show methods, and then read the active flags, the sibling order
// and what the fakes stored.
class FakeBuildList : public Component, public IBuildingListPopup {};
KM_REGISTER_COMPONENT(FakeBuildList);

// Keeps one line per Show call, with the flag as 1 or 0 and the opener as its number, so a test
// can compare the arguments and the number of calls in one go.
class FakeReward : public Component, public IGetItemPopup {
public:
    std::vector<std::string> shown;
    void Show(bool isDouble, std::string type, int id, int num, GetItemPopupOpenFrom from) override {
        shown.push_back(Str(isDouble, " ", type, " ", id, " ", num, " ", int(from)));
    }
};
KM_REGISTER_COMPONENT(FakeReward);

/// Registered under the match controller's name, so the hub's object "carries the controller".
class FakeGameManager : public Component {};
KM_REGISTER_COMPONENT_NAMED(FakeGameManager, Component, "GameManager");
} // namespace

TEST(HubPopups, TheBuildListHidesTheCameraDragUntilItHides) {
    GameObject* camera = GameObject::Create("CameraMove");
    GameObject* list = GameObject::Create("BuildingList");
    auto* popup = list->AddComponent<FakeBuildList>();
    GUIManager* hub = GameObject::Create("Hub")->AddComponent<GUIManager>();
    hub->CameraMove = camera;
    hub->BuildingList = list;

    // The hub returns the list object it was given, hides the camera drag and leaves its own
    // action in the popup's _onHideCall.
    EXPECT_EQ(hub->ShowBuildingListPopup(true), list);
    EXPECT_FALSE(camera->activeSelf());
    EXPECT_TRUE(list->activeSelf());
    // Fatal when unset, since the next line calls it. That call plays the part of the popup hiding
    // itself.
    ASSERT_TRUE(popup->_onHideCall);
    popup->_onHideCall();
    EXPECT_TRUE(camera->activeSelf());
    // Closing through the hub hides the list and leaves the camera drag on.
    hub->ShowBuildingListPopup(false);
    EXPECT_TRUE(camera->activeSelf());
    EXPECT_FALSE(list->activeSelf());

    kmtest::LogCapture log;
    EXPECT_THROW(hub->ShowPauseUI(), MissingReference) << "a bare hub has no placed popups";
}

TEST(HubPopups, ARewardPopupIsLoadedOnceAndReused) {
    // Lies inside this test's own data folder, which is removed when the test ends.
    const fs::path root = kmtest::TestDir() / "assets";
    fs::create_directories(root / "prefabs/ui");
    // The prefab names FakeReward as its component, so loading it yields the recording fake. The
    // stream is a temporary, so the file is flushed and closed at the end of the statement, before
    // anything loads it.
    std::ofstream(root / "prefabs/ui/GetItemPopup.json")
        << R"({"name": "GetItemPopup", "components": [{"type": "RectTransform"}, {"type": "FakeReward"}]})";
    Assets::SetRoot(root);
    GameAssetKeys::InstallRoutes();
    GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
    GameObject* gameUI = GameObject::Create<RectTransform>("GameUI", canvas->transform());
    GameObject* popups = GameObject::Create<RectTransform>("Popups", gameUI->transform());
    GameObject* other = GameObject::Create<RectTransform>("Other", popups->transform());
    GUIManager* hub = GUIManager::Instance();

    bool closed = false;
    engine::Task<GameObject*> first =
        hub->ShowGetItemPopup(true, "coin", 0, 50, GetItemPopupOpenFrom::Wheel, [&] { closed = true; });
    // The first load needs frames to finish, unlike the second call below, which is complete as
    // soon as it returns.
    Loop::StepFrames(2);
    ASSERT_TRUE(first.IsCompleted());
    GameObject* popup = first.Result();
    ASSERT_TRUE(popup);
    // Puts another object on top first. Otherwise the popup, added last, would already be the last
    // child and the order check below would prove nothing.
    other->transform()->SetAsLastSibling();
    engine::Task<GameObject*> second =
        hub->ShowGetItemPopup(false, "gold", 0, 7, GetItemPopupOpenFrom::Other, {});
    ASSERT_TRUE(second.IsCompleted()) << "found under Popups: no second load";
    EXPECT_EQ(second.Result(), popup);
    // Only Other and the one popup; a second load would make three.
    EXPECT_EQ(popups->transform()->childCount(), 2);
    EXPECT_EQ(popups->transform()->children().back()->gameObject(), popup) << "drawn on top";
    auto* reward = popup->GetComponent<FakeReward>();
    // Wheel is recorded as 1 and Other as 2, and both calls reached the same component.
    EXPECT_EQ(reward->shown, (std::vector<std::string>{"1 coin 0 50 1", "0 gold 0 7 2"}));
    EXPECT_FALSE(reward->CloseGameRunCall) << "the second call's (empty) close action replaced the first";
    EXPECT_FALSE(closed);
}

TEST(HubPopups, AMultiLevelMatchHubFindsItsBoostPopupOrFailsItsWake) {
    DataManager::Instance().SetGameMode(2);
    GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
    GameObject* gameUI = GameObject::Create<RectTransform>("GameUI", canvas->transform());
    GameObject* popups = GameObject::Create<RectTransform>("Popups", gameUI->transform());
    GameObject* boost = GameObject::Create<RectTransform>("SuperBgeinPopup", popups->transform());
    GameObject* match = GameObject::Create("Match");
    // Added before the hub because the hub looks around as it wakes, inside AddComponent: the next
    // check runs without stepping a frame.
    match->AddComponent<FakeGameManager>();
    GUIManager* hub = match->AddComponent<GUIManager>();
    EXPECT_EQ(hub->SuperBeginPopup.get(), boost);

    kmtest::LogCapture log;
    DestroyImmediate(match);
    // With the old match and the boost popup gone, the second hub has nothing to find. Its failed
    // wake shows up in the log, and AddComponent does not throw.
    DestroyImmediate(boost);
    GameObject* broken = GameObject::Create("Match");
    broken->AddComponent<FakeGameManager>();
    broken->AddComponent<GUIManager>();
    EXPECT_TRUE(log.Has("", "SuperBgeinPopup"));
}
