// The app-lifecycle registry and its events: ids, notification order, the save before a pause and on
// quit, removal, a failing event, and the network indicator's bars and colours.
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/core/Messenger.h"
#include "engine/store/Settings.h"
#include "framework/GameRunEventSystem.h"
#include "framework/GameRunSvc.h"
#include "framework/NetworkInfoEvent.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {
/// Writes "<name>.<call>" to a shared journal.
class Journal : public IGameRunEvent {
public:
    // Keeps a reference to the caller's vector. Several journals can write to the same one, which
    // makes the order between different events visible.
    Journal(std::string name, std::vector<std::string>& out) : name_(std::move(name)), out_(out) {}
    void GameAwake() override { out_.push_back(name_ + ".awake"); }
    void GameUpdata() override {
        // Throws before writing, so a failing update leaves no entry in the journal.
        if (throwOnUpdate) throw std::runtime_error(name_ + " broke");
        out_.push_back(name_ + ".update");
    }
    void OnAppPause(bool pause) override { out_.push_back(name_ + (pause ? ".pause" : ".resume")); }
    void OnAppFocus(bool focus) override { out_.push_back(name_ + (focus ? ".focus" : ".blur")); }
    void OnAppQuit() override { out_.push_back(name_ + ".quit"); }
    bool throwOnUpdate = false;

private:
    std::string name_;
    std::vector<std::string>& out_;
};

GameRunEventSystem* MakeRegistry() {
    return GameObject::Create("GameRunEventSystem")->AddComponent<GameRunEventSystem>();
}
} // namespace

TEST(GameRunEventSystem, IdsCountFromOneAndEachEventWakesInsideItsRegistration) {
    std::vector<std::string> log;
    GameRunEventSystem* registry = MakeRegistry();
    EXPECT_EQ(GameRunEventSystem::Instance(), registry);
    // The awake entry is already in the log when registration returns, so an event is woken by the
    // call itself and not on a later frame.
    EXPECT_EQ(registry->RegisterGameRunEvent(std::make_shared<Journal>("a", log)), 1);
    EXPECT_EQ(log, std::vector<std::string>{"a.awake"});
    EXPECT_EQ(registry->RegisterGameRunEvent(std::make_shared<Journal>("b", log)), 2);
    EXPECT_EQ(registry->GetEventID(), 3); // registers nothing
    EXPECT_EQ(registry->GameRunEventDic.size(), 2u);

    // After the largest id the counter starts again at 1, which is still taken: nothing changes.
    registry->eventID = std::numeric_limits<int>::max();
    // Adding one to the largest int would overflow, so the counter wraps to 1. That id belongs to
    // "a", so the new event is neither stored nor woken, yet the call still returns 1. The
    // returned id alone does not prove that the registration took place.
    EXPECT_EQ(registry->RegisterGameRunEvent(std::make_shared<Journal>("c", log)), 1);
    EXPECT_EQ(registry->GameRunEventDic.size(), 2u);
    EXPECT_EQ(log.back(), "b.awake");
}

TEST(GameRunEventSystem, NotificationsGoToEveryEventInRegistrationOrder) {
    std::vector<std::string> log;
    GameRunEventSystem* registry = MakeRegistry();
    registry->RegisterGameRunEvent(std::make_shared<Journal>("a", log));
    registry->RegisterGameRunEvent(std::make_shared<Journal>("b", log));
    // Drops the two awake entries, so that the comparison below covers just the frame and the
    // focus change.
    log.clear();
    Loop::StepFrames(1);
    Application::NotifyFocus(false);
    EXPECT_EQ(log, (std::vector<std::string>{"a.update", "b.update", "a.blur", "b.blur"}));
}

TEST(GameRunEventSystem, TheRecordIsSavedBeforeAPauseAndOnQuitNeverOnResume) {
    std::vector<std::string> log;
    GameRunEventSystem* registry = MakeRegistry();
    registry->RegisterGameRunEvent(std::make_shared<Journal>("a", log));
    registry->RegisterGameRunEvent(std::make_shared<Journal>("b", log));

    Application::NotifyPause(true); // no record loaded yet: passed on without a save
    // The saver writes to the same log as the events, which shows its place among them: once for
    // the whole pass, ahead of the first event, so the record is stored before any event reacts.
    GameRunEventSystem::SetRecordSaver([&] { log.push_back("save"); });
    log.clear();
    Application::NotifyPause(true);
    Application::NotifyPause(false);
    EXPECT_EQ(log, (std::vector<std::string>{"save", "a.pause", "b.pause", "a.resume", "b.resume"}));

    log.clear();
    Application::NotifyQuit(); // saves even with no pause before it
    EXPECT_EQ(log, (std::vector<std::string>{"save", "a.quit", "b.quit"}));
}

TEST(GameRunEventSystem, RemovingAnEventTellsOnlyItOnce) {
    std::vector<std::string> log;
    GameRunEventSystem* registry = MakeRegistry();
    const int a = registry->RegisterGameRunEvent(std::make_shared<Journal>("a", log));
    registry->RegisterGameRunEvent(std::make_shared<Journal>("b", log));
    log.clear();
    registry->RemoveGameRunEvent(a);
    // Removing the same id again, or one that was never given out, does nothing: "a" receives a
    // single quit.
    registry->RemoveGameRunEvent(a);
    registry->RemoveGameRunEvent(99);
    EXPECT_EQ(log, std::vector<std::string>{"a.quit"});
    Loop::StepFrames(1);
    EXPECT_EQ(log.back(), "b.update");
}

TEST(GameRunEventSystem, AFailingEventOrATableChangeEndsThatPass) {
    kmtest::LogCapture capture;
    std::vector<std::string> log;
    GameRunEventSystem* registry = MakeRegistry();
    // Kept in a variable because the test switches on its failure after it has been registered.
    auto a = std::make_shared<Journal>("a", log);
    registry->RegisterGameRunEvent(a);
    registry->RegisterGameRunEvent(std::make_shared<Journal>("b", log));
    log.clear();
    a->throwOnUpdate = true;
    // The exception ends the registry's pass at "a" but does not escape from the frame; its text
    // ends up in the log instead.
    Loop::StepFrames(1);
    EXPECT_TRUE(log.empty()); // b missed this frame
    EXPECT_TRUE(capture.Has("", "a broke"));

    // An event that registers another while notified: the change stands, the pass ends after it.
    class Spawner : public Journal {
    public:
        using Journal::Journal;
        GameRunEventSystem* registry = nullptr;
        // The base class keeps its vector private, so the spawner needs its own pointer to hand
        // the same log to the event it creates.
        std::vector<std::string>* out = nullptr;
        void OnAppFocus(bool) override {
            registry->RegisterGameRunEvent(std::make_shared<Journal>("late", *out));
        }
    };
    GameRunEventSystem* second = MakeRegistry();
    auto spawner = std::make_shared<Spawner>("s", log);
    spawner->registry = second;
    spawner->out = &log;
    second->RegisterGameRunEvent(spawner);
    second->RegisterGameRunEvent(std::make_shared<Journal>("c", log));
    log.clear();
    // Called directly on the second registry so that the exception reaches the test. The spawner
    // adds an entry while the table is being walked, and going on with that walk would be unsound,
    // so the pass stops with a logic_error. The table then holds three events: "s", "c" and
    // "late".
    EXPECT_THROW(second->OnApplicationFocus(true), std::logic_error);
    EXPECT_EQ(log, std::vector<std::string>{"late.awake"}); // c was not told
    EXPECT_EQ(second->GameRunEventDic.size(), 3u);
}

TEST(GameRunSvc, InitRegistersTheModeCounterFirstThenTheNetworkIndicator) {
    // Init needs a registry to exist, so this check has to come before MakeRegistry.
    EXPECT_THROW(GameRunSvc::Instance().Init(), MissingReference); // no registry yet
    std::vector<std::string> log;
    GameRunEventSystem* registry = MakeRegistry();
    GameRunSvc::SetCalcModeNumMaker([&] { return std::make_shared<Journal>("modes", log); });
    int refreshes = 0;
    Messenger::AddListener("TopSignaRootRefreshUI", [&] { ++refreshes; });

    GameRunSvc& svc = GameRunSvc::Instance();
    svc.Init();
    EXPECT_EQ(svc.calcModeNumId, 1);
    EXPECT_EQ(svc.networkId, 2);
    // The table is read by position here, not by id: entry 1, counted from zero, is the second
    // registration, whose id is 2. The event is the second half of the stored pair.
    EXPECT_EQ(registry->GameRunEventDic.at(1).second, svc.network);
    EXPECT_EQ(log, std::vector<std::string>{"modes.awake"});
    EXPECT_EQ(refreshes, 1); // the indicator's GameAwake measured

    // Every pause and every resume draws a new ping and refreshes once.
    Application::NotifyPause(true);
    Application::NotifyPause(false);
    // One refresh from waking, one from the pause and one from the resume make three. The ping is
    // drawn at random, so only its range, 66 to 179 with both ends included, can be checked.
    EXPECT_EQ(refreshes, 3);
    EXPECT_GE(svc.network->curPingTime, 66);
    EXPECT_LE(svc.network->curPingTime, 179);
    // The maker is static and captures this test's log by reference, so it is removed before that
    // log goes out of scope.
    GameRunSvc::SetCalcModeNumMaker(nullptr);
}

TEST(NetworkInfoEvent, BarsAndColourFollowThePingAndTheReachability) {
    constexpr Color32 red{255, 0, 0, 255}, orange{255, 200, 0, 255}, green{0, 255, 0, 255};
    struct Case {
        const char* reachability;
        int ping;
        int wifi, signa;
        Color32 colour;
        const char* pingText;
    };
    // The pairs sit on either side of a limit. On "local", going from 123 to 124 costs one wifi
    // bar and turns green to orange. On "mobile", going from 98 to 99 costs one signal bar and the
    // colour stays green. With "none", the measured 150 is ignored: one bar each, red, and the
    // text 499ms.
    const Case cases[] = {
        {"local", 123, 4, 4, green, "123ms"}, {"local", 124, 3, 4, orange, "124ms"},
        {"mobile", 98, 4, 5, green, "98ms"},  {"mobile", 99, 4, 4, green, "99ms"},
        {"none", 150, 1, 1, red, "499ms"},
    };
    for (const Case& c : cases) {
        Settings::Instance().Set("network_reachability", c.reachability);
        // A new indicator for each case, so no bars or colours carry over. The ping and its text
        // are filled in by hand, which avoids the random draw and makes the limits testable.
        NetworkInfoEvent net;
        net.curPingTime = c.ping;
        net.pingStr = std::to_string(c.ping) + net.endStr;
        net.GetNetworkInfo();
        EXPECT_EQ(net.curWifi, c.wifi) << c.reachability << " " << c.ping;
        EXPECT_EQ(net.curSigna, c.signa) << c.reachability << " " << c.ping;
        EXPECT_EQ(net.colorNum, c.colour) << c.reachability << " " << c.ping;
        EXPECT_EQ(net.pingStr, c.pingText);
    }
    // The setting is shared by the whole process, so it is removed to keep later tests from seeing
    // the last case's "none".
    Settings::Instance().Unset("network_reachability");
}
