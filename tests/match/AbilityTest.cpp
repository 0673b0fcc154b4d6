// The behaviour base: which hooks run under pause and stop.
#include "match/Ability.h"
#include "MatchFixture.h"
#include "engine/core/Messenger.h"
#include "match/MatchScreens.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

// Checks which hooks of Ability run in a frame and in a physics step. Each override appends its
// own letter, so the log gives both the set of calls and their order. The tests call OnFrame and
// OnPhysicsStep by hand. The two switches make ProcessInStop change the stop flag in the middle of
// a frame.
struct Probe : Ability {
    std::string log;
    bool clearStopInStop = false;
    bool setStopInStop = false;
    void ProcessInPause() override { log += "P"; }
    void ProcessInStop() override {
        log += "S";
        if (clearStopInStop) SetIsStop(false);
        if (setStopInStop) SetIsStop(true);
    }
    void ProcessAbility() override { log += "A"; }
    void FixedProcessAbility() override { log += "F"; }
};

TEST(Ability, HooksRunByPauseAndStop) {
    struct Case {
        bool paused, stopped;
        const char* frame;
        const char* step;
    } cases[] = {
        {false, false, "PSA", "F"},
        {false, true, "PS", ""},
        {true, false, "P", ""},
        {true, true, "P", ""},
    };
    // Each row gets its own recorder and object, so no flag carries over. Pause outranks stop:
    // both paused rows give just P.
    for (const Case& c : cases) {
        kmtest::MatchRecorders rec;
        rec.screens->SetPause(c.paused);
        auto* p = engine::GameObject::Create("probe")->AddComponent<Probe>();
        p->SetIsStop(c.stopped);
        p->OnFrame();
        EXPECT_EQ(p->log, c.frame) << "paused " << c.paused << " stopped " << c.stopped;
        p->log.clear();
        p->OnPhysicsStep();
        EXPECT_EQ(p->log, c.step) << "paused " << c.paused << " stopped " << c.stopped;
    }
}

TEST(Ability, AStopEndingInProcessInStopLetsTheWorkRunThatFrame) {
    kmtest::MatchRecorders rec;
    auto* p = engine::GameObject::Create("probe")->AddComponent<Probe>();
    p->SetIsStop(true);
    p->clearStopInStop = true;
    p->OnFrame();
    // The stop flag is read again after ProcessInStop: cleared there, the work still follows, and
    // set there, as q does below, the work is dropped.
    EXPECT_EQ(p->log, "PSA");

    auto* q = engine::GameObject::Create("probe")->AddComponent<Probe>();
    q->setStopInStop = true;
    q->OnFrame();
    EXPECT_EQ(q->log, "PS");
}

TEST(Ability, ThePauseFlagIsReadFromTheHubsMessages) {
    kmtest::MatchRecorders rec;
    // The flag follows two separate messages without a payload, one for each direction.
    engine::Messenger::Broadcast("IsPause");
    EXPECT_TRUE(Ability::IsMatchPaused());
    engine::Messenger::Broadcast("!IsPause");
    EXPECT_FALSE(Ability::IsMatchPaused());
}

} // namespace
