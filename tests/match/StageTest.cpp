// The multi-level stage: its length, the clock's end sequence ("m1"), the win by kills ("m0") and the
// early-wave rule.
#include "MatchFixture.h"
#include "match/characters/HunterController.h"
#include "engine/core/Messenger.h"
#include "engine/world/scene/Prefab.h"
#include "match/MultiPlayerNewTest.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Each test loads a real match and finds the stage component on the Canvas object. It then sets
// the stage's fields and calls its handlers directly instead of playing the match through.
// Stepping frames lets timed effects happen, and results are read from the stage's fields and from
// the calls recorded in rec. The level row, the remote settings and the country are the inputs the
// tests vary; settings read while the match loads must be in place before the load, which is why
// the count-server and guided tests have fixtures of their own.
class Stage : public kmtest::MatchOnMap {
protected:
    void SetUp() override {
        Load();
        engine::GameObject* canvas = engine::GameObject::Find("Canvas");
        ASSERT_TRUE(canvas);
        stage = canvas->GetComponent<MultiPlayerNewTest>();
        ASSERT_TRUE(stage);
        // The stage needs these frames to finish starting. The check on pullOver after them keeps
        // a test body from driving a stage that has not begun.
        engine::Loop::StepFrames(2);
        ASSERT_TRUE(stage->pullOver);
    }
    void WithTime(float minutes) { WithColumn("time", minutes); }
    // Replaces one column of the level row the stage is using. The row is copied, turned into
    // JSON, changed and read back, and only then put in place of the old one, so the row held by
    // the loaded tables keeps its values.
    void WithColumn(const char* column, const engine::Json& value) {
        auto row = std::make_shared<Levels>(*stage->levelData);
        engine::Json j = Levels::Fields().ToJson(*row);
        j[column] = value;
        Levels::Fields().FromJson(*row, j);
        stage->levelData = row;
    }
    /// Lets out the first wave once more and returns its newest boss.
    HunterController* SpawnBoss() {
        // Going back to index 0 makes the next call send the first wave again. Bosses of earlier
        // calls stay in mainHunter, so the newest is at the back, and an empty list gives null.
        stage->matchHunterIdx = 0;
        stage->MatchMainHunter();
        engine::Loop::StepFrames(1);
        return stage->mainHunter.empty() ? nullptr : stage->mainHunter.back().get();
    }
    // Looks for a piece of text in all the social calls recorded so far. Two needles that are both
    // found may belong to different calls, so a test that needs them together has to search for
    // one joined text.
    bool Logged(const std::string& needle) const {
        return std::any_of(rec.social->calls.begin(), rec.social->calls.end(),
                           [&](const std::string& c) { return c.find(needle) != std::string::npos; });
    }
    MultiPlayerNewTest* stage = nullptr;
};

TEST_F(Stage, TheStageLastsWholeMinutes) {
    // The minutes are cut to a whole number before they become seconds: 1.9 becomes 1 and gives
    // 60, where rounding would give 120. A stage shorter than one minute therefore lasts 0
    // seconds.
    const std::pair<float, int> cases[] = {{1.9f, 60}, {2.5f, 120}, {5, 300}, {0.5f, 0}};
    for (auto [minutes, seconds] : cases) {
        WithTime(minutes);
        EXPECT_EQ(stage->GetLevelTime(), seconds) << minutes;
    }
}

TEST_F(Stage, WhenTheClockRunsOutTheEndSequencePlaysAndTheStageIsWonByTimeout) {
    WithTime(1);
    // With a 60 s stage the clock starts one second short of its end. Seventy frames at 60 per
    // second add about 1.17 s, enough to pass the limit but not enough for the end sequence to
    // report its result.
    stage->gameTime = 59.f;
    engine::Loop::StepFrames(70);
    EXPECT_TRUE(stage->isGameOver);
    EXPECT_TRUE(stage->isShowCountDown);
    // The game is already over here, but the result is logged only when the sequence has played.
    // Logging at the moment of time-out would fail this line.
    EXPECT_FALSE(Logged("m1"));
    // The fall and the last boom come within a few seconds; without a bean floor there is no fire.
    engine::Loop::StepFrames(int(2.5 * 60));
    EXPECT_TRUE(Logged("\"result\":\"m1\""));
    EXPECT_TRUE(Logged("Timeout_"));
    EXPECT_FALSE(Logged("m0"));
}

TEST_F(Stage, KillingTheStagesBossesWinsWithM0AndStopsTheClock) {
    const int max = stage->BornRow()->max();
    ASSERT_GT(max, 0);
    // Every death but the last must leave the stage running. No real hunter is needed because the
    // win depends on the number of deaths, so null is passed.
    for (int i = 0; i < max - 1; ++i)
        stage->OnMainHunterDead(nullptr);
    EXPECT_FALSE(stage->isGameOver);
    stage->OnMainHunterDead(nullptr);
    EXPECT_TRUE(stage->isGameOver);
    EXPECT_TRUE(Logged("KillAll_"));
    EXPECT_TRUE(Logged("\"result\":\"m0\""));
    EXPECT_TRUE(Logged("\"level_duration\":"));
    // The needle ends with an opening quote, so it matches only if the duration was written as a
    // string.
    EXPECT_FALSE(Logged("\"level_duration\":\"")) << "the time goes as a number";
    // The clock value is kept right after the win. Half a second of further frames must not move
    // it.
    const float t = stage->gameTime;
    engine::Loop::StepFrames(30);
    EXPECT_FLOAT_EQ(stage->gameTime, t);
}

TEST_F(Stage, WithTheEarlyWaveRuleTheLastDeathOfAWaveBringsTheNextOneHigher) {
    DataManager::Instance().RemoteConfig.BornHunterWhenAllDead = 1;
    stage->matchHunterIdx = 1;
    // One living hunter in the current wave means that the next death empties it, which is the
    // condition for calling the following wave early.
    stage->currentHunterAliveCount = 1;
    stage->MultiPlayerModeHunterDead();
    EXPECT_TRUE(stage->levelupHunterMatch);
    // The index is checked before the lines below use it to read AddHunterTime.
    ASSERT_LT(stage->matchHunterIdx, 18);
    // The index must rest on a moment at which the stage really sends somebody; a moment without a
    // number counts as 0. The hunter clock jumps to that same moment, so the wave is due at once.
    EXPECT_GT(stage->BornRow()->NumAt(Data::AddHunterTime[size_t(stage->matchHunterIdx)]).value_or(0), 0);
    EXPECT_FLOAT_EQ(stage->hunterTime, float(Data::AddHunterTime[size_t(stage->matchHunterIdx)]));
}

TEST_F(Stage, WhenOneKillIsMissingEveryLivingBossDiesWithTheCloseUp) {
    const int max = stage->BornRow()->max();
    // The test relies on exactly two kills being needed: after one death, one kill is missing.
    ASSERT_EQ(max, 2);
    HunterController* first = SpawnBoss();
    HunterController* second = SpawnBoss();
    ASSERT_TRUE(first && second && first != second);
    EXPECT_FALSE(second->IsCanShowCloseUp);
    // The handler is called directly and nobody was really killed, so the flag is set by hand
    // first. Otherwise the first boss would still count among the living.
    first->IsDead = true;
    stage->OnMainHunterDead(first);
    EXPECT_TRUE(second->IsCanShowCloseUp);
}

TEST_F(Stage, EveryStageListsOneSkinForEachBossItSends) {
    // The display's boss heads count the stage's hunters by its skin list.
    DataManager& dm = DataManager::Instance();
    ASSERT_FALSE(dm.Levels().empty());
    for (const auto& level : dm.Levels()) {
        SCOPED_TRACE(level->id());
        std::shared_ptr<const LevelHunterBornTime> born;
        for (const auto& r : dm.LevelHunterBornTime())
            if (r->level() == level->level()) born = r;
        ASSERT_TRUE(born);
        // Adds up the hunters over all the wave moments; a moment with no number in the row adds
        // nothing.
        int sent = 0;
        for (int t : Data::AddHunterTime)
            sent += born->NumAt(t).value_or(0);
        const std::string skins(level->skin());
        // A list has one entry more than it has commas, so "a,b,c" counts as 3. An empty text has
        // to be handled apart, or it would count as one skin.
        const int listed = skins.empty() ? 0 : int(std::count(skins.begin(), skins.end(), ',')) + 1;
        EXPECT_EQ(listed, sent) << skins;
    }
}

} // namespace

namespace {

// The settings may single out countries: there the hunters take the settings' fixed difficulty and
// health factor instead of a draw and the general factor; without settings the hardest applies.
TEST_F(Stage, ACountryListedInTheSettingsFixesTheHuntersDifficultyAndHealthFactor) {
    DataManager& dm = DataManager::Instance();
    RemoteSettingConfig& rc = dm.RemoteConfig;
    rc.DifficultyControlCountry = {"NZ", "KM"};
    rc.DifficultyControlRandom = 1;
    rc.DifficultyControlMonsterHPX = 3;
    rc.AllHunterHPX = 1.5f;
    // This hunter is made from the prefab and not sent by a wave, so its set-up can be repeated at
    // will. One frame has to pass before its health component is checked.
    engine::GameObject* made =
        engine::Prefab::FromJson(R"({"prefab": "prefabs/game/Match/Hunter.json"})").Instantiate();
    ASSERT_TRUE(made);
    engine::Loop::StepFrames(1);
    auto* h = made->GetComponent<HunterController>();
    ASSERT_TRUE(h && h->CurrentHealth);
    // A listed country gets difficulty 1 and factor 3 in place of the general 1.5. An unlisted or
    // empty country draws from 0 to 2 and keeps 1.5. With a remote error the difficulty is 2, and
    // the country's factor is further multiplied by the stage's: on stage 9003 that would be 3 *
    // (2 * 0.5 + 1) = 6.
    struct Case {
        const char* country;
        bool remoteError;
        std::set<int> hards; // the difficulties seen over many set-ups
        float factor;
    } cases[] = {{"KM", false, {1}, 3},
                 {"FR", false, {0, 1, 2}, 1.5f},
                 {"", false, {0, 1, 2}, 1.5f},
                 {"KM", true, {2}, 3 * (float(dm.MultiLevel() - 9001) * 0.5f + 1)}};
    for (const Case& c : cases) {
        rec.social->country = c.country;
        dm.RemoteError = c.remoteError;
        std::set<int> seen;
        // Forty set-ups collect the set of difficulties that occur. If the three are equally
        // likely, a given one is missed only about once in eleven million runs, so the exact
        // comparison of sets is practical.
        for (int i = 0; i < 40; ++i) {
            h->InitData();
            seen.insert(h->hard);
        }
        stage->OnHunterHealthInit(h);
        EXPECT_EQ(seen, c.hards) << "country \"" << c.country << "\" remote error " << c.remoteError;
        // The base is read from the same hunter after its last set-up, so it fits whichever
        // difficulty was drawn last and the comparison tests the factor alone.
        const float base = h->HealthProp() * float(h->HunterData.health);
        EXPECT_FLOAT_EQ(h->CurrentHealth->MaxHealth, base * c.factor) << c.country;
    }
}

TEST_F(Stage, BossesWearTheStagesSkinsInTurnAcrossWaves) {
    DataManager& dm = DataManager::Instance();
    std::vector<int> numIds, expected;
    for (const auto& skin : dm.Skins())
        if (skin->type() == 2 && numIds.size() < 3) {
            // The level row lists skins by num_id while the "HunterAdd" message carries the id, so
            // both are kept for the same three skins.
            numIds.push_back(skin->num_id());
            expected.push_back(skin->id());
        }
    ASSERT_EQ(numIds.size(), 3u);
    WithColumn("skin", engine::Str(numIds[0], ",", numIds[1], ",", numIds[2]));
    std::vector<int> announced;
    engine::Messenger::AddListener("HunterAdd",
                                   [&](const std::any& v) { announced.push_back(std::any_cast<int>(v)); });
    // Four bosses share three skins, so the fourth wears the first skin again. SpawnBoss sends the
    // first wave each time, which shows that the turn is carried across waves and does not restart
    // with them.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(SpawnBoss());
    EXPECT_EQ(announced, (std::vector<int>{expected[0], expected[1], expected[2], expected[0]}));
    EXPECT_EQ(stage->mainHunter[1]->SkinId(), expected[1]);
}

// After the stage buff and the country's or the general factor: the stage factor without settings,
// else the count server's factor once the day's count reaches the entry's threshold.
TEST_F(Stage, BossHealthTakesTheStageFactorOrTheCountServersFactorLast) {
    DataManager& dm = DataManager::Instance();
    rec.social->country = "KM";
    // The stage factor is (stage - 9001) * 0.5 + 1, so 9003 gives 2 and 9001 gives 1. It applies
    // only with a remote error, where even a count of 1000 is ignored. Otherwise the count
    // decides: 500 reaches the threshold of 500 and gives 3, while 499 or no count gives 1.
    struct Case {
        const char* what;
        bool remoteError;
        std::optional<int> count;
        int stage;
        float factor;
    } cases[] = {
        {"no settings: the stage factor", true, std::nullopt, 9003, 2.f},
        {"no settings on the guided stage", true, 1000, 9001, 1.f},
        {"count at the threshold", false, 500, 9003, 3.f},
        {"count below the threshold", false, 499, 9003, 1.f},
        {"server not asked", false, std::nullopt, 9003, 1.f},
    };
    for (const Case& c : cases) {
        dm.RemoteError = c.remoteError;
        dm.SetMultiLevel(c.stage);
        RemoteSettingConfig& rc = dm.RemoteConfig;
        rc.AllHunterHPX = 1.5f;
        GmoControle gmo;
        gmo.country = "KM";
        gmo.level = 9010;
        gmo.GmoDayPassNum = 500;
        gmo.GmoPassedHpMulti = 3.f;
        rc.GmoControl = {gmo};
        // Takes the place of the server's reply. An empty value means that no question was asked,
        // which differs from a count of zero.
        stage->gmoPassedNum = c.count;
        HunterController* boss = SpawnBoss();
        ASSERT_TRUE(boss && boss->CurrentHealth) << c.what;
        // Sending the boss may already have scaled its attack, so it is set back to 1 before the
        // call under test. Only the count server's factor of 3 raises the attack; the stage factor
        // of 2 changes health alone.
        boss->attackmlti = 1;
        stage->OnHunterHealthInit(boss);
        EXPECT_TRUE(boss->Buffs.count(1000003)) << c.what; // the stage buff is read with the health
        // The general factor of 1.5 belongs to the base in every case, with or without a remote
        // error, so the cases differ only in the last factor.
        const float base = boss->HealthProp() * float(boss->HunterData.health) * 1.5f;
        EXPECT_NEAR(boss->CurrentHealth->MaxHealth, base * c.factor, 1e-3f * base) << c.what;
        EXPECT_FLOAT_EQ(boss->CurrentHealth->CurrentHealth, boss->CurrentHealth->MaxHealth) << c.what;
        EXPECT_FLOAT_EQ(boss->attackmlti, c.factor == 3.f ? 3.f : 1.f) << c.what;
    }
}

TEST_F(Stage, KillingTheStrongestBossBringsTheOthersUpAndOneThatCannotRiseEndsTheCatchUp) {
    HunterController* strongest = SpawnBoss();
    HunterController* weak = SpawnBoss();
    HunterController* stuck = SpawnBoss();
    ASSERT_TRUE(strongest && weak && stuck);
    WithColumn("levelMax", 4);
    // The strongest boss dies at level 2, so the others aim for 2 + 1 = 3, below the cap of 4. The
    // weak one has to climb two levels within the one call.
    strongest->Level = 2;
    weak->Level = stuck->Level = 1;
    stuck->HunterData.levelCountEnemy = 0; // no level-up threshold: its level never rises
    stage->OnMainHunterDead(strongest);
    EXPECT_EQ(stage->curMaxHunterLevel, 3);
    EXPECT_EQ(weak->Level, 3);
    EXPECT_EQ(stuck->Level, 1);
    // At the stage's cap the next wave stays at the cap.
    weak->Level = 4;
    // Level 4 + 1 would be 5, but levelMax holds the result at 4.
    stage->OnMainHunterDead(weak);
    EXPECT_EQ(stage->curMaxHunterLevel, 4);
}

TEST_F(Stage, TheLastBossDeathWinsAndNobodyRisesAfterIt) {
    HunterController* last = SpawnBoss();
    HunterController* other = SpawnBoss();
    ASSERT_TRUE(last && other);
    WithColumn("levelMax", 4);
    last->Level = 2;
    other->Level = 1;
    // One death short of the win, so the next call is the winning one. With levels 2 and 1 under a
    // cap of 4, the other boss would otherwise rise to 3.
    stage->hunterDeadCount = stage->BornRow()->max() - 1;
    stage->OnMainHunterDead(last);
    ASSERT_TRUE(stage->isGameOver);
    EXPECT_EQ(other->Level, 1) << "no catch-up after the win";
    other->MatchLevelUp(true); // a hit's level-up after the result shows
    EXPECT_EQ(other->Level, 1);
    for (const std::string& call : rec.screens->calls)
        EXPECT_EQ(call.find("ShowTip"), std::string::npos) << call;
}

TEST_F(Stage, WithoutAnEntryForTheCountryTheCountServerIsNotAsked) {
    // The plain fixture sets no entry for the country, so the optional stays empty and does not
    // hold the default count.
    EXPECT_FALSE(stage->gmoPassedNum);
}

class StageAsksTheCountServer : public Stage {
protected:
    // The country and its entry are set before the base set-up, because that loads the match and
    // the question is asked while the stage starts.
    void SetUp() override {
        rec.social->country = "KM";
        GmoControle gmo;
        gmo.country = "KM";
        gmo.level = 9005;
        DataManager::Instance().RemoteConfig.GmoControl = {gmo};
        Stage::SetUp();
    }
};

TEST_F(StageAsksTheCountServer, AnUnreachableServerGivesTheDefaultCountAndTheStageStarts) {
    // No count server is set in tests: the request fails at once and the default reply stands.
    EXPECT_TRUE(stage->pullOver);
    ASSERT_TRUE(stage->gmoPassedNum);
    EXPECT_EQ(*stage->gmoPassedNum, MultiPlayerNewTest::kDefaultCount);
}

} // namespace

namespace {

// Derives from the plain match fixture because the tutorial flag has to be set before Load, and
// the Stage fixture already loads in its set-up.
class GuidedStage : public kmtest::MatchOnMap {};

TEST_F(GuidedStage, AFarmerWhoNeverLayDownIsPutIntoRoomEightsBedWhenAWaveComes) {
    DataManager::Instance().SetIsDoGameGuide(1);
    Load();
    auto* stage = engine::GameObject::Find("Canvas")->GetComponent<MultiPlayerNewTest>();
    ASSERT_TRUE(stage);
    Room* room8 = RoomNamed("Room8");
    ASSERT_TRUE(room8);
    // Makes sure the farmer is not in bed yet; otherwise the checks below would pass without the
    // wave doing anything.
    ASSERT_NE(gm->PlayerCondition, GameManager::PlayerConditions::Bed);
    stage->matchHunterIdx = 0;
    stage->MatchMainHunter();
    ASSERT_FALSE(stage->mainHunter.empty()) << "the first wave sends nobody";
    const engine::Vec3 bed = room8->Bed->transform()->position();
    EXPECT_NEAR(gm->PlayerController->transform()->position().x, bed.x, 1e-4);
    EXPECT_NEAR(gm->PlayerController->transform()->position().y, bed.y, 1e-4);
    // The farmer is moved within the wave call, but the bed condition follows on a later frame.
    // The loop waits up to half a second and stops as soon as it holds.
    for (int i = 0; i < 30 && gm->PlayerCondition != GameManager::PlayerConditions::Bed; ++i)
        engine::Loop::StepFrames(1);
    EXPECT_EQ(gm->PlayerCondition, GameManager::PlayerConditions::Bed);
    EXPECT_EQ(gm->PlayerController->CurrentRoom.get(), room8);
}

TEST_F(GuidedStage, WithoutTheTutorialFlagTheFarmerStaysWhereItIs) {
    DataManager::Instance().SetIsDoGameGuide(0);
    Load();
    auto* stage = engine::GameObject::Find("Canvas")->GetComponent<MultiPlayerNewTest>();
    // No frame is stepped between this reading and the comparison, so any change of position could
    // only come from the wave call itself.
    const engine::Vec3 before = gm->PlayerController->transform()->position();
    stage->matchHunterIdx = 0;
    stage->MatchMainHunter();
    EXPECT_NEAR(gm->PlayerController->transform()->position().x, before.x, 1e-4);
    EXPECT_NEAR(gm->PlayerController->transform()->position().y, before.y, 1e-4);
}

} // namespace
