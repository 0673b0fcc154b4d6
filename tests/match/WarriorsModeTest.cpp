// Warriors mode on WarriorsMap with small wave sheets: one row per 15 s turn, hunters 0.6 s apart with
// the dead reused first and the row taken when the wave is sent, the count-down, the win only at a turn
// boundary, the stage controller's win after the hundredth turn; the three power-ups and their
// recharge; the warriors hunter's stats, target and break-off.
#include "match/WarriorsMode.h"
#include "MatchFixture.h"
#include "data/DataFixtures.h"
#include "engine/core/Time.h"
#include "engine/view/ui/Image.h"
#include "engine/view/ui/Text.h"
#include "framework/Tools.h"
#include "match/characters/WarriorsHunterController.h"
#include "match/screens/ScreenAds.h"
#include "match/screens/WarriorsSkillPopup.h"
#include "ui/GUIManager.h"

namespace {
using engine::Json;
using GC = GameManager::GameConditions;

// Makes one row of the wave sheet. The number of hunters and their level vary between tests;
// health and speed have defaults because few tests read them.
Json Row(int id, int count, int level, double health = 50, double runSpeed = 1) {
    return Json{{"id", id},         {"group", 1},           {"count", count}, {"level", level},
                {"health", health}, {"runSpeed", runSpeed}, {"skin", 20001},  {"skill_id", ""}};
}

// Makes n equal rows with ids from 1, all at level 1, for tests that care about turns and not
// about what each wave holds.
Json Rows(int n, int count) {
    Json rows = Json::array();
    for (int i = 1; i <= n; ++i)
        rows.push_back(Row(i, count, 1));
    return rows;
}

// Start loads the map with a given wave sheet and waits until the farmer is in bed, Hunt begins
// the waves, and Seconds moves the clock. Tests then compare the mode's own fields with the
// recorded screen and social calls. Start has to come first, since it fills wm and room.
class Warriors : public kmtest::MatchOnMap {
protected:
    void Start(Json rows) {
        // The game is launched again with the test's own sheet, and the recorders are fetched anew
        // after it so that rec belongs to this launch.
        kmtest::Launch(kmtest::Day(2026, 6, 1), kmtest::TablesWith({{"WarriorsHunter", std::move(rows)}}));
        rec = kmtest::MatchRecorders();
        Load("WarriorsMap", 4);
        wm = engine::GameObject::Find("WarriorsMode")->GetComponent<WarriorsMode>();
        ASSERT_TRUE(wm);
        // The farmer gets to bed by itself in this time. The room is read only afterwards, because
        // the power-up and target tests need the one it lies in.
        Seconds(0.6f);
        ASSERT_EQ(gm->PlayerCondition, GameManager::PlayerConditions::Bed);
        room = gm->PlayerController->CurrentRoom.get();
        ASSERT_TRUE(room);
    }
    /// Starts the hunt; its first frame sends the first wave.
    void Hunt() {
        gm->ChangeGameCondition(GC::Hunt);
        engine::Loop::StepFrames(1);
    }
    // Rounding to the nearest frame matters because a product such as 14.9 * 60 can fall just
    // under a whole number, and cutting it would lose a frame.
    static void Seconds(float s) { engine::Loop::StepFrames(int(std::lround(s * 60))); }
    // Dead hunters stay in the list as inactive objects for reuse, so the size of the list tells
    // how many were made and this count tells how many are on the map.
    int Shown() const {
        int n = 0;
        for (const auto& h : gm->Hunters)
            n += h && h->activeSelf();
        return n;
    }
    // A hit worth the full maximum kills whatever health is left. The wait afterwards lets the
    // bodies become inactive, which the reuse of hunters depends on.
    void KillAll() {
        for (const auto& h : gm->HunterControllers)
            h->CurrentHealth->Hurt(h->CurrentHealth->MaxHealth, nullptr, false);
        Seconds(2.2f); // the death plays out
    }
    bool Over(const std::string& result) const {
        const auto& c = rec.screens->calls;
        return std::find(c.begin(), c.end(), "ShowGameOverPopup " + result) != c.end();
    }
    bool Logged(const std::string& part) const {
        for (const auto& c : rec.social->calls)
            if (c.find(part) != std::string::npos) return true;
        return false;
    }
    WarriorsMode* wm = nullptr;
    Room* room = nullptr;
};

TEST_F(Warriors, OneRowIsSentAtTheFirstHuntFrameAndThenEveryFifteenSeconds) {
    Start(Json::array({Row(1, 1, 1), Row(2, 1, 2), Row(3, 1, 3)}));
    EXPECT_EQ(wm->level, 0); // nothing before the hunt
    Hunt();
    EXPECT_EQ(wm->level, 1);
    // PassLevel stays one ahead of the rows sent: 2 after the first row and 4 after the third.
    EXPECT_EQ(DataManager::Instance().PassLevel(), 2);
    EXPECT_EQ(wm->CountDown->text(), "0"); // the first frame's count-down, then hidden for 5 s
    engine::Loop::StepFrames(1);
    EXPECT_FALSE(wm->CountDown->gameObject()->activeSelf());
    // Together with the two frames before, this reaches about 14.93 s, still within the first
    // turn. The next 0.2 s leads to about 15.13 s, so the second row is caught close to its due
    // time.
    Seconds(14.9f);
    EXPECT_EQ(wm->level, 1);
    Seconds(0.2f);
    EXPECT_EQ(wm->level, 2);
    Seconds(15);
    EXPECT_EQ(wm->level, 3);
    EXPECT_EQ(DataManager::Instance().PassLevel(), 4);
    EXPECT_EQ(wm->TimeText->text(), Tools::GetFormatTime(wm->gameTime));
}

TEST_F(Warriors, AWavesHuntersComeSixTenthsApartAndTheDeadAreReusedBeforeNewClones) {
    Start(Json::array({Row(1, 5, 1), Row(2, 3, 1)}));
    Hunt();
    EXPECT_EQ(gm->HunterControllers.size(), 1u);
    // Moves the checks to the middle between two arrivals, so that a frame more or less does not
    // change the count.
    Seconds(0.3f);
    for (int expected : {1, 2, 3, 4, 5}) {
        EXPECT_EQ(int(gm->HunterControllers.size()), expected); // at 0.3, 0.9, 1.5, 2.1, 2.7 s
        Seconds(0.6f);
    }
    EXPECT_EQ(Shown(), 5);
    KillAll(); // to 5.5 s
    EXPECT_EQ(Shown(), 0);
    // The loop and the deaths end at 5.5 s, so this leads to 16.5 s, after the last of the three
    // arrivals. New clones instead of reused hunters would make the list 8 long.
    Seconds(15 - 5.5f + 1.5f); // the second wave's three came at 15, 15.6 and 16.2 s
    EXPECT_EQ(Shown(), 3);
    EXPECT_EQ(gm->HunterControllers.size(), 5u); // three of the five dead came back
}

TEST_F(Warriors, ALongWavesLateHuntersKeepTheLevelOfTheRowSent) {
    // Thirty hunters take 17.4 s: the last five come after the next row (level 2) has been sent.
    Start(Json::array({Row(1, 30, 1), Row(2, 1, 2)}));
    Hunt();
    Seconds(18);
    // Thirty hunters of the first row and one of the second. If the level were read when each
    // hunter appears, the late five would carry level 2 and only 25 would be counted below.
    ASSERT_EQ(gm->HunterControllers.size(), 31u);
    int first = 0;
    for (const auto& h : gm->HunterControllers)
        first += h->Level == 1;
    EXPECT_EQ(first, 30);
}

// The number depends on the remaining time alone, so no match is loaded. 9.5 and 8.5 both go to
// their even neighbour, 10 and 8. A clock slightly past the end of the turn gives 0 and not a
// negative number.
TEST(WarriorsCountDown, RoundsToTheNearestWithHalvesToEven) {
    const std::pair<float, int> cases[] = {{10.0f, 10}, {9.5f, 10}, {9.4f, 9},  {8.5f, 8},
                                           {0.5f, 0},   {1.5f, 2},  {-0.01f, 0}};
    for (auto [left, shown] : cases)
        EXPECT_EQ(WarriorsMode::CountDownNumber(left), shown) << left;
}

TEST_F(Warriors, TheCountDownShowsInTheLastTenSecondsOfATurn) {
    Start(Rows(3, 1));
    Hunt();
    struct Case {
        float left;
        bool shown;
        const char* text;
    };
    const float frame = 1.f / 60;
    for (const Case& c :
         {Case{10.2f, false, ""}, Case{9.9f, true, "10"}, Case{9.4f, true, "9"}, Case{0.4f, true, "0"}}) {
        // One frame is taken off because the step below adds it again. For 9.9 s left of a 15 s
        // turn the clock is set to about 5.083 and reads 5.1 when the mode looks at it.
        wm->turnTimeCount = wm->turnTime - c.left - frame;
        engine::Loop::StepFrames(1);
        EXPECT_EQ(wm->CountDown->gameObject()->activeSelf(), c.shown) << c.left;
        // While the count-down is hidden its text may be an old one, so it is compared only when
        // shown.
        if (c.shown) {
            EXPECT_EQ(wm->CountDown->text(), c.text) << c.left;
        }
    }
}

TEST_F(Warriors, TheWinComesOnlyAtATurnBoundaryOnceEveryRowIsSentAndNoHunterLives) {
    Start(Json::array({Row(1, 2, 1)}));
    Hunt();
    // Both hunters of the row must have arrived, at 0 and 0.6 s, before they are killed; a later
    // one would be alive at the boundary.
    Seconds(1);
    KillAll();
    // Leads to 14.7 s, just before the boundary. The half second after the check leads to 15.2 s,
    // just past it.
    Seconds(15 - 1 - 2.2f - 0.3f);
    EXPECT_FALSE(Over("win")); // all dead, but the turn is not over
    Seconds(0.5f);
    EXPECT_TRUE(Over("win"));
    EXPECT_TRUE(Logged("\"result\":\"c0\""));
    EXPECT_TRUE(DataManager::Instance().GameData.modeUnlockData.IsEndLessModeFirstPlayed());
}

TEST_F(Warriors, ALivingHunterAfterTheLastRowPutsTheWinOffToALaterTurn) {
    Start(Json::array({Row(1, 1, 1)}));
    Hunt();
    // The only row is sent, but its hunter is alive when the boundary at 15 s passes. After the
    // kill the next chance is the boundary at 30 s, which the last wait goes beyond.
    Seconds(16);
    EXPECT_FALSE(Over("win"));
    KillAll();
    Seconds(15);
    EXPECT_TRUE(Over("win"));
}

TEST_F(Warriors, TheStageControllerWinsOncePassLevelExceedsAHundred) {
    // There is one row more than a hundred, so a row is still unsent when the win comes. The wave
    // rule, which needs every row sent and no hunter alive, therefore cannot be what ends the
    // match.
    Start(Rows(101, 1));
    Hunt();
    engine::Loop::StepFrames(2);
    EXPECT_FALSE(Over("win"));
    // Jump to the hundredth turn: sending it takes PassLevel to 101 while its hunter still lives.
    wm->level = 99;
    // Set together with the level to keep it one ahead, as in normal play. The turn is then left a
    // thousandth of a second short, so the next frame sends the hundredth row.
    DataManager::Instance().SetPassLevel(100);
    wm->turnTimeCount = wm->turnTime - 0.001f;
    engine::Loop::StepFrames(2);
    EXPECT_EQ(DataManager::Instance().PassLevel(), 101);
    EXPECT_TRUE(Over("win"));
    EXPECT_TRUE(Logged("Game_cMode Level_101"));
    EXPECT_TRUE(Logged("\"level\":\"101\",\"result\":\"c0\""));
}

// ---- power-ups ----

class WarriorsPowerUps : public Warriors {
protected:
    void SetUp() override {
        Start(Json::array({Row(1, 3, 1), Row(2, 3, 1)}));
        // Replaces the video gate with one that notes the scene name and, while earn is true,
        // grants at once. The effect of a power-up can thus be checked as soon as the click
        // returns.
        ScreenAds::Install([this](const std::string& scene, std::function<void()> grant) {
            gated.push_back(scene);
            if (earn) grant();
        });
        popup = GUIManager::Instance()->WarriorsSkillPopup->GetComponent<WarriorsSkillPopup>();
        ASSERT_TRUE(popup);
    }
    // Goes the player's whole way: the button opens the offer and the offer's video click asks for
    // the grant. The button must be ready, since one that is recharging opens nothing.
    void Take(int i) {
        wm->SkillListClick(i);
        ASSERT_TRUE(popup->gameObject()->activeSelf());
        popup->VideoClick();
    }
    engine::Image* Bar(int i) { return wm->videoBarList[size_t(i)].get(); }
    WarriorsSkillPopup* popup = nullptr;
    std::vector<std::string> gated;
    bool earn = true;
};

TEST_F(WarriorsPowerUps, TheOfferShowsTheChosenViewAndPausesTheMatch) {
    wm->SkillListClick(2);
    ASSERT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(popup->select, 2);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(popup->Views[size_t(i)]->activeSelf(), i == 2);
    EXPECT_TRUE(GUIManager::Instance()->IsPause());
    popup->Hide();
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_FALSE(GUIManager::Instance()->IsPause());
    // -1 marks a power-up as ready. Taking it sets the value to 0, from where it counts up to the
    // full recharge time and returns to -1.
    EXPECT_EQ(gm->WarriorsSkillCD[2], -1); // closing takes nothing
}

TEST_F(WarriorsPowerUps, DoubleIncomeSwitchesOnAndItsButtonRechargesUntilReadyAgain) {
    Take(0);
    EXPECT_EQ(gated, std::vector<std::string>{"cModeSkill_0"});
    EXPECT_TRUE(gm->DuobleYied());
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_FALSE(GUIManager::Instance()->IsPause());
    engine::Loop::StepFrames(1);
    EXPECT_TRUE(wm->DoubleState->activeSelf());
    EXPECT_EQ(wm->DoubleTime->text(), "600");
    ASSERT_TRUE(Bar(0)->gameObject()->activeSelf());
    EXPECT_NEAR(Bar(0)->fillAmount(), 1, 0.01f);
    // Pressed while recharging: nothing opens.
    wm->SkillListClick(0);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    const float full = DataManager::Instance().GameData.WarriorsSkillCD[0];
    // The bar shows what is left of the recharge: full at the start and half when half the time
    // has passed.
    gm->WarriorsSkillCD[0] = full / 2;
    engine::Loop::StepFrames(1);
    EXPECT_NEAR(Bar(0)->fillAmount(), 0.5f, 0.01f);
    // The next frame carries the counter past the full time, which must make the button ready and
    // hide its bar.
    gm->WarriorsSkillCD[0] = full - 0.001f;
    engine::Loop::StepFrames(2);
    EXPECT_EQ(gm->WarriorsSkillCD[0], -1);
    EXPECT_FALSE(Bar(0)->gameObject()->activeSelf());
    EXPECT_FALSE(Bar(1)->gameObject()->activeSelf());
}

TEST_F(WarriorsPowerUps, UpgradeAllRaisesEveryBuiltFloorSpotAndThenTheBed) {
    BuildingGround* tower = room->FloorGrounds[0].get();
    tower->OnClick();
    ASSERT_EQ(rec.screens->calls.back(), "ShowBuildingList");
    // Calls the building list's purchase callback directly, as a buyer's choice would, to get one
    // built spot beside an empty one.
    rec.screens->lastOnBuyOver(*DataManager::Instance().GetBuildingDataById(3001));
    Settle();
    ASSERT_EQ(tower->ID, 3001);
    const int bed = room->BedGround->BuildingData->id();
    // The id of an unbuilt spot is kept to show that the upgrade builds nothing new there.
    const int empty = room->FloorGrounds[1]->ID;
    Take(1);
    EXPECT_EQ(tower->BuildingData->id(), 3002);
    EXPECT_EQ(room->BedGround->BuildingData->id(), bed + 1);
    EXPECT_EQ(room->FloorGrounds[1]->ID, empty);
    EXPECT_EQ(gm->WarriorsSkillCD[1], 0);
}

TEST_F(WarriorsPowerUps, ClearTheMapKillsEveryHunterAndWithNoneStillStartsTheRecharge) {
    Take(2);
    EXPECT_EQ(gm->WarriorsSkillCD[2], 0); // no hunter yet
    // The first use started the recharge, so the power-up is made ready by hand before it is taken
    // again.
    gm->WarriorsSkillCD[2] = -1;
    Hunt();
    // The three hunters arrive at 0, 0.6 and 1.2 s, so all of them are on the map to be cleared.
    Seconds(1.5f);
    ASSERT_EQ(gm->HunterControllers.size(), 3u);
    Take(2);
    for (const auto& h : gm->HunterControllers)
        EXPECT_TRUE(h->CurrentHealth->IsDead);
    EXPECT_EQ(gm->WarriorsSkillCD[2], 0);
}

TEST_F(WarriorsPowerUps, AVideoNotEarnedGrantsNothingAndLeavesTheOfferOpen) {
    // The gate then only notes the request and does not call the grant, so the income, the
    // recharge and the pause must all stay as they were.
    earn = false;
    Take(0);
    EXPECT_FALSE(gm->DuobleYied());
    EXPECT_EQ(gm->WarriorsSkillCD[0], -1);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_TRUE(GUIManager::Instance()->IsPause());
}

// ---- the warriors hunter ----

TEST_F(Warriors, AHuntersStatsComeFromTheRowAtItsLevelAndItGoesForTheFarmersBed) {
    // The first wave's level is 3: its hunter takes the third row's health and speed.
    Start(Json::array({Row(1, 1, 3, 50, 1), Row(2, 1, 1, 70, 1.1), Row(3, 1, 1, 90, 1.25)}));
    Hunt();
    ASSERT_EQ(gm->HunterControllers.size(), 1u);
    // The fields checked below follow the mode's own hunter class; a plain hunter would make this
    // null and stop the test.
    auto* h = dynamic_cast<WarriorsHunterController*>(gm->HunterControllers[0].get());
    ASSERT_TRUE(h);
    EXPECT_EQ(h->Level, 3);
    // The health is that of the third row, 90, and not the 50 of the row that sent the hunter: the
    // wave's level chooses the row for the stats.
    EXPECT_FLOAT_EQ(h->CurrentHealth->MaxHealth, 90);
    EXPECT_FLOAT_EQ(h->CurrentHealth->CurrentHealth, 90);
    EXPECT_FLOAT_EQ(h->runSpeed, 1.25f);
    EXPECT_EQ(h->HunterData.attack, 1);
    EXPECT_TRUE(h->IsNotRun);
    EXPECT_EQ(h->Target.get(), room->Bed->transform());
    // The goal lies inside the bed's cell.
    const engine::Vec3 goal = h->path.back(), bed = room->Bed->transform()->position();
    EXPECT_LE(std::abs(goal.x - bed.x), gm->CellSize / 2 + 1e-4f);
    EXPECT_LE(std::abs(goal.y - bed.y), gm->CellSize / 2 + 1e-4f);
    // Low on health it keeps fighting.
    h->CurrentHealth->CurrentHealth = 1;
    // At 1 of 90 health it gets half a second in which it could turn back to heal.
    Seconds(0.5f);
    EXPECT_FALSE(h->isForHeal);
}

TEST_F(Warriors, EveryHitAfterTheFirstOnATargetBreaksOffAndReplansToTheSameBed) {
    Start(Rows(1, 1));
    Hunt();
    HunterController* h = gm->HunterControllers[0].get();
    // Holds the hunter still, so that the attacks come only from the loop below.
    h->SetIsStop(true);
    int escapes = 0;
    room->TargetHunterEscapeActive.Add([&](HunterController*) { ++escapes; });
    for (int hit = 1; hit <= 3; ++hit) {
        // Set again for each hit, because breaking off clears the target room. The first hit gives
        // no escape, the second makes it 1 and the third 2, while the target stays the same bed.
        h->TargetRoom = room;
        h->SetIsStartAttack(true);
        EXPECT_EQ(escapes, hit - 1) << hit;
        EXPECT_EQ(h->Target.get(), room->Bed->transform());
    }
    EXPECT_FALSE(h->TargetRoom);
    EXPECT_EQ(h->tryHitCount, 0); // never reaches the skill's fifth try
}

} // namespace
