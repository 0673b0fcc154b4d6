// The multi-level stage: its length, the clock's end sequence ("m1"), the win by kills ("m0") and the
// early-wave rule.
#include "MatchFixture.h"
#include "characters/HunterController.h"
#include "engine/world/scene/Prefab.h"
#include "match/MultiPlayerNewTest.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

class Stage : public kmtest::MatchOnMap {
protected:
    void SetUp() override {
        Load();
        engine::GameObject* canvas = engine::GameObject::Find("Canvas");
        ASSERT_TRUE(canvas);
        stage = canvas->GetComponent<MultiPlayerNewTest>();
        ASSERT_TRUE(stage);
        engine::Loop::StepFrames(2);
        ASSERT_TRUE(stage->pullOver);
    }
    void WithTime(float minutes) {
        auto row = std::make_shared<Levels>(*stage->levelData);
        engine::Json j = Levels::Fields().ToJson(*row);
        j["time"] = minutes;
        Levels::Fields().FromJson(*row, j);
        stage->levelData = row;
    }
    bool Logged(const std::string& needle) const {
        return std::any_of(rec.social->calls.begin(), rec.social->calls.end(),
                           [&](const std::string& c) { return c.find(needle) != std::string::npos; });
    }
    MultiPlayerNewTest* stage = nullptr;
};

TEST_F(Stage, TheStageLastsWholeMinutes) {
    const std::pair<float, int> cases[] = {{1.9f, 60}, {2.5f, 120}, {5, 300}, {0.5f, 0}};
    for (auto [minutes, seconds] : cases) {
        WithTime(minutes);
        EXPECT_EQ(stage->GetLevelTime(), seconds) << minutes;
    }
}

TEST_F(Stage, WhenTheClockRunsOutTheEndSequencePlaysAndTheStageIsWonByTimeout) {
    WithTime(1);
    stage->gameTime = 59.f;
    engine::Loop::StepFrames(70);
    EXPECT_TRUE(stage->isGameOver);
    EXPECT_TRUE(stage->isShowCountDown);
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
    for (int i = 0; i < max - 1; ++i)
        stage->OnMainHunterDead(nullptr);
    EXPECT_FALSE(stage->isGameOver);
    stage->OnMainHunterDead(nullptr);
    EXPECT_TRUE(stage->isGameOver);
    EXPECT_TRUE(Logged("KillAll_"));
    EXPECT_TRUE(Logged("\"result\":\"m0\""));
    const float t = stage->gameTime;
    engine::Loop::StepFrames(30);
    EXPECT_FLOAT_EQ(stage->gameTime, t);
}

TEST_F(Stage, WithTheEarlyWaveRuleTheLastDeathOfAWaveBringsTheNextOneHigher) {
    DataManager::Instance().RemoteConfig.BornHunterWhenAllDead = 1;
    stage->matchHunterIdx = 1;
    stage->currentHunterAliveCount = 1;
    stage->MultiPlayerModeHunterDead();
    EXPECT_TRUE(stage->levelupHunterMatch);
    ASSERT_LT(stage->matchHunterIdx, 18);
    EXPECT_GT(stage->BornRow()->NumAt(Data::AddHunterTime[size_t(stage->matchHunterIdx)]).value_or(0), 0);
    EXPECT_FLOAT_EQ(stage->hunterTime, float(Data::AddHunterTime[size_t(stage->matchHunterIdx)]));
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
    engine::GameObject* made =
        engine::Prefab::FromJson(R"({"prefab": "prefabs/game/Match/Hunter.json"})").Instantiate();
    ASSERT_TRUE(made);
    engine::Loop::StepFrames(1);
    auto* h = made->GetComponent<HunterController>();
    ASSERT_TRUE(h && h->CurrentHealth);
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
        for (int i = 0; i < 40; ++i) {
            h->InitData();
            seen.insert(h->hard);
        }
        stage->OnHunterHealthInit(h);
        EXPECT_EQ(seen, c.hards) << "country \"" << c.country << "\" remote error " << c.remoteError;
        const float base = h->HealthProp() * float(h->HunterData.health);
        EXPECT_FLOAT_EQ(h->CurrentHealth->MaxHealth, base * c.factor) << c.country;
    }
}

} // namespace
