// Zombie mode on a real zombie map: the player's hunter (its gold clock, the target choice over the AI
// farmers, the hits, the escape from a room, its death) and the hunter shop (prices, colours, heights,
// grants, and a bought skill used from its slot).
#include "MatchFixture.h"
#include "match/characters/HunterPlayerController.h"
#include "match/screens/GameUI.h"
#include "match/screens/ScreenAds.h"
#include "match/screens/SkillLevelUpPopup.h"
#include "engine/view/ui/Button.h"
#include "engine/view/ui/Text.h"
#include "engine/world/i18n/Localization.h"
#include "match/MatchEvents.h"
#include "ui/GUIManager.h"

#include <cmath>

namespace {
using PC = GameManager::PlayerConditions;

// Plays the hunter on a freshly loaded map whose six AI farmers start out stopped, so a farmer
// acts only where a test lets it run. Tests work in two ways: they place characters by hand and
// call the targeting or attack methods directly, or they step the loop and let the timers run.
// Results are read back from the hunter's fields, the gold in DataManager and the lines in
// MatchEvents. Most hunt tests call StartHunt first, because the hunter otherwise begins in its
// waiting state.
class ZombieMode : public ::testing::Test {
protected:
    void SetUp() override { Load(); }
    // Also called in the middle of a test to load the map again, which replaces both cached
    // pointers; a pointer taken from the old scene must not be used afterwards. The ASSERT macros
    // need a void function and leave only this one. From SetUp a failure also skips the test body,
    // but after a later call the test runs on.
    void Load() {
        DataManager::Instance().SetGameMode(3);
        ASSERT_TRUE(engine::SceneManager::LoadScene("ZombiesAbstractMap"));
        engine::Loop::StepFrames(1);
        gm = GameManager::Instance();
        hunter = gm->HunterPlayerController.get();
        ASSERT_TRUE(hunter);
        ASSERT_EQ(gm->AIs.size(), 6u);
        for (const auto& ai : gm->AIs)
            ai->SetIsStop(true);
    }
    // Jumps over the fifteen-second wait by setting the two conditions that the timer would
    // otherwise bring about. Both are needed: one belongs to the match, the other to the player.
    void StartHunt() {
        gm->ChangeGameCondition(GameManager::GameConditions::Hunter);
        gm->ChangePlayerCondition(PC::Hunter);
    }
    // Transform and rigid body each hold a position, so both are moved together; otherwise
    // distance checks and physics could disagree about where the character stands. The body is
    // flat and takes only x and y.
    void Place(RoleController* r, engine::Vec3 p) {
        r->transform()->SetPosition(p);
        if (r->RigidBody) r->RigidBody->SetPosition({p.x, p.y});
    }
    /// AI `k` lies in the bed of its room; its room's floor spots are all emptied.
    AIController* Settled(size_t k) {
        AIController* ai = gm->AIs[k].get();
        // The farmer must run to notice the bed it was put on. It is stopped again below, so that
        // it stays there and builds nothing during the test.
        ai->SetIsStop(false);
        Place(ai, ai->TargetRoom->Bed->transform()->position());
        // Bounded at 60 frames, so a farmer that never lies down fails the expectation below
        // instead of hanging the run. That check is an EXPECT because ASSERT cannot be used in a
        // function that returns a value.
        for (int i = 0; i < 60 && ai->RoleCondition != PC::Bed; ++i)
            engine::Loop::StepFrames(1);
        EXPECT_EQ(ai->RoleCondition, PC::Bed);
        ai->SetIsStop(true);
        // An ID of 0 marks a spot as empty. Clearing them all leaves the door and the bed as the
        // room's known targets, whatever the farmer built while settling.
        for (const auto& spot : ai->TargetRoom->FloorGrounds)
            spot->ID = 0;
        return ai;
    }
    // Matches the text anywhere in a line, so callers should pass a part distinctive enough not to
    // occur in other events.
    static bool Logged(const std::string& part) {
        for (const auto& l : MatchEvents::Lines())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    static engine::Vec3 Off(engine::Vec3 p, float dx, float dy = 0) { return {p.x + dx, p.y + dy, p.z}; }

    kmtest::MatchRecorders rec;
    GameManager* gm = nullptr;
    HunterPlayerController* hunter = nullptr;
};

TEST_F(ZombieMode, TheHunterWaitsThenEarnsItsGoldEverySecond) {
    DataManager& dm = DataManager::Instance();
    const int start = dm.Gold();
    // Two seconds stay well inside the wait, so the hunt cannot begin by itself here.
    engine::Loop::StepSeconds(2);
    EXPECT_EQ(dm.Gold(), start) << "no gold while the hunter waits for the hunt";
    StartHunt();
    // The extra hundredth carries the clock past the third payment even if the summed steps fall
    // slightly short of 3.
    engine::Loop::StepSeconds(3.01);
    EXPECT_NEAR(hunter->PlayeTime, 3, 0.05);
    EXPECT_EQ(dm.Gold(), start + 3 * hunter->HunterData.addGold);
}

TEST_F(ZombieMode, OneLongFrameCountsAtMostHalfASecondOnTheGoldClock) {
    DataManager& dm = DataManager::Instance();
    StartHunt();
    engine::Loop::StepSeconds(0.9); // the clock a tenth of a second short of a payment
    const float played = hunter->PlayeTime, clock = hunter->timeCount;
    const int gold = dm.Gold();
    // One stalled frame of 3 s: the loop catches up a third of a second of fixed steps at most, and each
    // step adds its own length to the clock.
    engine::Loop::Step(3.0);
    // What the stall really counted, taken from the play time. The gold clock is then compared
    // with this figure rather than with a fixed one.
    const float counted = hunter->PlayeTime - played;
    EXPECT_GT(counted, 0.f);
    EXPECT_LE(counted, GameManager::kMaxFrameTime + 1e-4f);
    // One payment takes delayTime off the clock and keeps the rest. With a third of a second
    // counted, 0.9 becomes about 1.23, and about 0.23 remains after paying; one more second brings
    // it to 1.23 again, which is again a single payment.
    EXPECT_NEAR(hunter->timeCount, clock + counted - hunter->delayTime, 1e-4f) << "the clock counts as much";
    EXPECT_EQ(dm.Gold(), gold + hunter->HunterData.addGold) << "one payment for the stall, not three";
    // No backlog from the stall: the next second pays once.
    engine::Loop::StepSeconds(1.0);
    EXPECT_EQ(dm.Gold(), gold + 2 * hunter->HunterData.addGold);
}

TEST_F(ZombieMode, TheHuntStartsAfterFifteenSeconds) {
    // The two steps bracket the limit: 14.8 s is still waiting, 15.2 s is past it.
    engine::Loop::StepSeconds(14.8);
    EXPECT_EQ(gm->PlayerCondition, PC::HunterWait);
    engine::Loop::StepSeconds(0.4);
    EXPECT_EQ(gm->GameCondition, GameManager::GameConditions::Hunter);
    EXPECT_EQ(gm->PlayerCondition, PC::Hunter);
}

TEST_F(ZombieMode, ASettledFarmerBuildsOnItsOwnTimersAndItsFirstSkillBuildingIsTheRepairer) {
    AIController* ai = Settled(0);
    ai->SetIsStop(false);
    // Collects the ids of the type 6 buildings in the room. Spots without building data are
    // skipped before their type is read.
    auto skillSpots = [&] {
        std::vector<int> ids;
        for (const auto& g : ai->TargetRoom->FloorGrounds)
            if (g->BuildingData && g->BuildingData->type() == 6) ids.push_back(g->BuildingData->id());
        return ids;
    };
    engine::Loop::StepSeconds(29);
    EXPECT_TRUE(skillSpots().empty()) << "no skill building before 30 s";
    EXPECT_TRUE(Logged("AI1 Bed"));
    // This makes 46 s in all. The list must then hold exactly one id, so a second skill building
    // by this time would fail the test as well.
    engine::Loop::StepSeconds(17);
    EXPECT_EQ(skillSpots(), std::vector<int>{6001});
    EXPECT_TRUE(ai->hasRepair);
    // Base builds every 5 to 10 s after the first at 10 to 15 s: the next one is never more than 10 s off.
    EXPECT_LE(ai->autoBaseBuildTimer, 10.f);
}

TEST_F(ZombieMode, AFarmerInTheOpenIsHitDirectlyWithinOneCell) {
    AIController* ai = gm->AIs[0].get();
    const engine::Vec3 at = ai->transform()->position();
    Place(hunter, Off(at, 0.8f));
    hunter->MatchTarget();
    EXPECT_EQ(hunter->Target.get(), ai->transform());
    // A farmer in the open has no door in the way, so it is the target itself and no room is
    // recorded.
    EXPECT_FALSE(hunter->TargetRoom);
    // The offset of 1.0 by 0.5 is about 1.12 cells away in a straight line, just out of reach,
    // where 0.8 was within it.
    Place(hunter, Off(at, 1.0f, 0.5f));
    hunter->MatchTarget();
    // The farmers of the hub stand a cell apart: one of them may still be within reach, AI1 is not.
    EXPECT_NE(hunter->Target.get(), ai->transform());
}

TEST_F(ZombieMode, ASettledFarmerIsReachedThroughItsStandingDoor) {
    AIController* ai = Settled(0);
    Room* room = ai->TargetRoom.get();
    const engine::Vec3 door = room->Door->transform()->position();
    Place(hunter, Off(door, 0, -2.5f));
    hunter->MatchTarget();
    EXPECT_FALSE(hunter->Target) << "the door is more than a cell away";
    Place(hunter, Off(door, 0, -0.8f));
    hunter->MatchTarget();
    // The target is the door and not the farmer behind it; TargetRoom and isTargetDoor record
    // whose door it is.
    EXPECT_EQ(hunter->Target.get(), room->Door->transform());
    EXPECT_EQ(hunter->TargetRoom.get(), room);
    EXPECT_TRUE(hunter->isTargetDoor);
}

TEST_F(ZombieMode, StandingAtADoorTheHunterSwingsAndHitsItOnTheClipsEvent) {
    StartHunt();
    AIController* ai = Settled(0);
    Room* room = ai->TargetRoom.get();
    const engine::Vec3 door = room->Door->transform()->position();
    const engine::Vec3 bed = room->Bed->transform()->position();
    // The bed lies inside the room, so the side of the door away from the bed is the outside. The
    // sign is worked out because doors may face either way.
    Place(hunter, Off(door, 0, door.y < bed.y ? -0.7f : 0.7f));
    Health* hp = room->DoorGround->Health.get();
    const float full = hp->CurrentHealth;
    engine::Loop::StepSeconds(3);
    // Needs at least two hits: a single one leaves full health less one attack, which is still
    // above full less one and a half.
    EXPECT_LT(hp->CurrentHealth, full - 1.5f * float(hunter->HunterData.attack));
    EXPECT_TRUE(Logged("PlayerHunterHit " + room->name() + "/Door"));
}

TEST_F(ZombieMode, AfterTheDoorFallsOnlyTheBedOrABuiltSpotWithinOneCellCounts) {
    AIController* ai = Settled(0);
    Room* room = ai->TargetRoom.get();
    room->DoorGround->Health->Hurt(1e9f, nullptr, false);
    ASSERT_TRUE(room->DoorGround->Health->IsDead);
    const engine::Vec3 bed = room->Bed->transform()->position();
    // Looks for a spot far enough from the bed that only one of them is in reach at a time. At 2.5
    // cells apart, a hunter 0.3 from the spot is still at least 2.2 from the bed.
    BuildingGround* far = nullptr;
    for (const auto& s : room->FloorGrounds) {
        const engine::Vec3 d = s->transform()->position() - bed;
        if (std::sqrt(d.x * d.x + d.y * d.y) > 2.5f) far = s.get();
    }
    ASSERT_TRUE(far);
    const engine::Vec3 spot = far->transform()->position();

    Place(hunter, Off(spot, 0.3f));
    hunter->MatchTarget();
    EXPECT_FALSE(hunter->Target) << "an empty spot is no way into the room";
    // Setting the ID is enough to make the spot count as built; the hunter has not moved, so only
    // this change can explain the new target.
    far->ID = 3001;
    hunter->MatchTarget();
    EXPECT_EQ(hunter->Target.get(), far->transform());
    EXPECT_EQ(hunter->TargetRoom.get(), room);
    Place(hunter, Off(bed, 0.4f));
    hunter->MatchTarget();
    EXPECT_EQ(hunter->Target.get(), room->Bed->transform());
}

TEST_F(ZombieMode, WalkingAwayFromTheAttackedRoomRaisesItsEscapeOnce) {
    StartHunt();
    AIController* ai = Settled(0);
    Room* room = ai->TargetRoom.get();
    int escapes = 0;
    room->TargetHunterEscapeActive.Add([&](HunterController*) { ++escapes; });
    const engine::Vec3 door = room->Door->transform()->position();
    const engine::Vec3 bed = room->Bed->transform()->position();
    Place(hunter, Off(door, 0, door.y < bed.y ? -0.8f : 0.8f));
    // The room has to be taken as the target first, since an escape is only raised for a room
    // under attack.
    hunter->MatchTarget();
    ASSERT_EQ(hunter->TargetRoom.get(), room);
    Place(hunter, Off(door, 0, door.y < bed.y ? -4.f : 4.f));
    hunter->FixedProcessAbility();
    // A second pass at the same distance shows that the event is not repeated.
    hunter->FixedProcessAbility();
    EXPECT_EQ(escapes, 1);
    EXPECT_FALSE(hunter->TargetRoom);
}

TEST_F(ZombieMode, EveryHitPaysItsGoldTheKillingOneToo) {
    StartHunt();
    AIController* ai = gm->AIs[0].get();
    // One and a half attacks of health: the first hit leaves half an attack, the second kills. The
    // loop is not stepped between the gold readings, so the gold clock adds nothing to the sum.
    ai->CurrentHealth->MaxHealth = ai->CurrentHealth->CurrentHealth = 1.5f * float(hunter->HunterData.attack);
    Place(hunter, Off(ai->transform()->position(), 0.5f));
    hunter->MatchTarget();
    hunter->targetHealth = ai->CurrentHealth;
    DataManager& dm = DataManager::Instance();
    const int before = dm.Gold();
    hunter->AttackEvent();
    EXPECT_FALSE(ai->CurrentHealth->IsDead);
    hunter->AttackEvent();
    EXPECT_TRUE(ai->CurrentHealth->IsDead);
    EXPECT_EQ(dm.Gold(), before + 2 * hunter->HunterData.atkGold);
    // A hit restarts the attack timer at its full interval.
    EXPECT_NEAR(hunter->attackTimeCount, hunter->attackSpeedTime(), 1e-5);
    const std::string floating = "+" + std::to_string(hunter->HunterData.atkGold);
    EXPECT_NE(std::find_if(rec.screens->calls.begin(), rec.screens->calls.end(),
                           [&](const std::string& c) { return c.find(floating) != std::string::npos; }),
              rec.screens->calls.end());
}

TEST_F(ZombieMode, TheHunterDiesAfterItsClipAndTheMatchIsLostAsZ1) {
    StartHunt();
    hunter->CurrentHealth->Hurt(1e9f, nullptr, false);
    // The death clip is bracketed as well: no result after 2.0 s, the loss after 2.2 s.
    engine::Loop::StepSeconds(2.0);
    EXPECT_FALSE(Logged("GameOver lose"));
    engine::Loop::StepSeconds(0.2);
    EXPECT_TRUE(Logged("GameOver lose"));
    EXPECT_EQ(gm->PlayerCondition, PC::Dead);
    EXPECT_FALSE(hunter->gameObject()->activeSelf());
    bool z1 = false;
    for (const auto& c : rec.social->calls)
        z1 = z1 || (c.rfind("level_finish", 0) == 0 && c.find("\"result\":\"z1\"") != std::string::npos);
    EXPECT_TRUE(z1);
    // Revival: back at the first hunter cell, alive.
    gm->Reborn();
    EXPECT_EQ(gm->PlayerCondition, PC::Hunter);
    const engine::Vec3 cell = engine::GameObject::Find("HunterCells")->transform()->GetChild(0)->position();
    const engine::Vec3 d = hunter->transform()->position() - cell;
    EXPECT_LT(std::abs(d.x) + std::abs(d.y), 1e-3);
    EXPECT_FALSE(hunter->CurrentHealth->IsDead);
}

TEST_F(ZombieMode, TheNameStaysHiddenInChinese) {
    EXPECT_TRUE(hunter->NameText->gameObject()->activeSelf());
    // The language is set before the map is loaded again, so that the new hunter starts under it.
    // It is put back at the end because the setting is static and would carry over into later
    // tests.
    engine::Localization::SetCurrentLanguageCode("zh");
    Load();
    EXPECT_FALSE(hunter->NameText->gameObject()->activeSelf());
    engine::Localization::SetCurrentLanguageCode("en");
}

// ---- The hunter shop ----

class HunterShop : public ZombieMode {
protected:
    void SetUp() override {
        ZombieMode::SetUp();
        StartHunt();
        hunter->SetIsStop(true); // no gold clock while the test counts gold
        // The gate notes which scene asked for a video and never runs the callback, so no video
        // reward is granted in these tests.
        ScreenAds::Install([this](const std::string& scene, std::function<void()>) { asked.push_back(scene); });
    }
    // The installed gate captures this fixture, so it must be removed before the fixture is
    // destroyed.
    void TearDown() override { ScreenAds::Install(ScreenAds::Gate{}); }
    SkillLevelUpPopup* Open(int gold) {
        // Gold is set before the popup opens, so that the first prices are drawn against it.
        DataManager::Instance().SetGold(gold);
        GUIManager::Instance()->ShowSkillLevelUpPopup();
        auto* shop = engine::GameObject::Find("Canvas/SkillLevelUpPopup")->GetComponent<SkillLevelUpPopup>();
        EXPECT_TRUE(shop->gameObject()->activeSelf());
        return shop;
    }
    // Card 0 is the level-up and the skills follow, so card i belongs to entry i - 1 of
    // SkillLockList. The cost and video lists are numbered by card.
    engine::GameObject* Card(SkillLevelUpPopup* shop, int i) { return shop->Layout->GetChild(i)->gameObject(); }
    void Press(SkillLevelUpPopup* shop, int i, const char* which = "CanBuy") {
        Card(shop, i)->transform()->Find(which)->gameObject()->GetComponent<engine::Button>()->onClick().Invoke();
    }
    engine::Text* Cost(SkillLevelUpPopup* shop, int i) { return shop->costTextList[size_t(i)].get(); }
    bool Video(SkillLevelUpPopup* shop, int i) { return shop->videoList[size_t(i)]->activeSelf(); }
    std::vector<std::string> asked;
};

TEST_F(HunterShop, HeightsFollowTheVisibleCards) {
    struct Case { int count; std::optional<float> height; };
    // No cards give no height at all, and from four cards on the height stays at 1080.
    for (const Case& c : {Case{0, std::nullopt}, Case{1, 480.f}, Case{2, 675.f}, Case{3, 879.f}, Case{4, 1080.f},
                          Case{6, 1080.f}})
        EXPECT_EQ(SkillLevelUpPopup::HeightFor(c.count), c.height) << c.count;
    SkillLevelUpPopup* shop = Open(0);
    EXPECT_EQ(shop->BgImage->sizeDelta().y, 1080) << "the level-up card and the skin's three skills";
    // The first and third skills are owned, which hides cards 1 and 3. The level-up card and card
    // 2 remain, and two cards give 675.
    hunter->SkillLockList = {1, 0, 1, 0};
    shop->Show();
    EXPECT_FALSE(Card(shop, 1)->activeSelf());
    EXPECT_FALSE(Card(shop, 3)->activeSelf());
    EXPECT_EQ(shop->BgImage->sizeDelta().y, 675);
}

TEST_F(HunterShop, ShortOfGoldTheCardAsksForAVideoAndTakesNothing) {
    SkillLevelUpPopup* shop = Open(50);
    EXPECT_EQ(Cost(shop, 0)->color(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(Cost(shop, 1)->text(), "3000");
    EXPECT_EQ(Cost(shop, 1)->color(), (engine::Color{1, 0, 0, 1}));
    EXPECT_TRUE(Video(shop, 1));
    EXPECT_EQ(Cost(shop, 2)->text(), "10000");
    EXPECT_EQ(Cost(shop, 3)->text(), "24000");
    Press(shop, 1);
    Press(shop, 0, "CantBuy");
    EXPECT_EQ(DataManager::Instance().Gold(), 50);
    EXPECT_EQ(hunter->SkillLockList[0], 0);
    EXPECT_EQ(hunter->Level, 1);
    // The tags carry the refresh counter, which stands at the number of cards once the refresh is over.
    EXPECT_EQ(asked, (std::vector<std::string>{"zModeSkillShop_VideoSkillClick_4",
                                               "zModeSkillShop-VideoSkillClick-4"}));
}

TEST_F(HunterShop, TheRefreshTurnsAPriceWhiteOnceGoldReachesIt) {
    SkillLevelUpPopup* shop = Open(2500);
    // The price equals the gold exactly, so this also checks that equality is enough. The colour
    // is read after the shop's own refresh has had time to run.
    DataManager::Instance().SetGold(3000);
    engine::Loop::StepSeconds(0.35);
    EXPECT_EQ(Cost(shop, 1)->color(), (engine::Color{1, 1, 1, 1}));
    EXPECT_FALSE(Video(shop, 1));
    EXPECT_EQ(Cost(shop, 2)->color(), (engine::Color{1, 0, 0, 1}));
}

TEST_F(HunterShop, ALevelBoughtRaisesTheStatsAndThePrice) {
    // Copied before buying, because the purchase replaces the hunter's data with that of the next
    // level.
    const int cost = hunter->HunterData.cost;
    const int health = int(hunter->HunterData.health);
    SkillLevelUpPopup* shop = Open(cost + 5);
    EXPECT_EQ(Cost(shop, 0)->text(), std::to_string(cost));
    Press(shop, 0);
    EXPECT_EQ(hunter->Level, 2);
    EXPECT_GT(int(hunter->HunterData.health), health);
    EXPECT_EQ(DataManager::Instance().Gold(), 5);
    EXPECT_EQ(Cost(shop, 0)->text(), std::to_string(hunter->HunterData.cost));
    EXPECT_EQ(hunter->LevelText->text, "Lv.2");
}

TEST_F(HunterShop, AtTheLastLevelTheLevelCardHasNoPrice) {
    // The last level equals the number of rows in the player hunter table. InitData must follow,
    // since setting Level alone does not load the stats.
    hunter->Level = int(DataManager::Instance().PlayerHunters().size());
    hunter->InitData();
    hunter->SkillLockList = {1, 1, 1, 0};
    SkillLevelUpPopup* shop = Open(0);
    EXPECT_TRUE(Card(shop, 0)->activeSelf());
    EXPECT_FALSE(Card(shop, 0)->transform()->Find("CanBuy")->gameObject()->activeSelf());
    EXPECT_FALSE(Card(shop, 0)->transform()->Find("CostPanel")->gameObject()->activeSelf());
    // With all three skills owned only the level card is left, and one card gives 480.
    EXPECT_EQ(shop->BgImage->sizeDelta().y, 480);
}

TEST_F(HunterShop, ASkillBoughtIsUsableFromItsSlot) {
    SkillLevelUpPopup* shop = Open(3000);
    Press(shop, 1);
    EXPECT_EQ(DataManager::Instance().Gold(), 0);
    EXPECT_EQ(hunter->SkillLockList[0], 1);
    EXPECT_FALSE(Card(shop, 1)->activeSelf());
    // The skill bar is read one frame later, to let it pick up the new skill.
    engine::Loop::StepFrames(1);
    GameUI* ui = GameUI::Instance();
    ASSERT_TRUE(ui);
    EXPECT_TRUE(ui->SkillList[0]->activeSelf());
    EXPECT_FALSE(ui->SkillList[1]->activeSelf());
    // The handler is given 2 although the slot checked above has index 0; the two numberings
    // differ.
    ui->OnSkillClick(2);
    EXPECT_TRUE(Logged("HunterSkill 7502"));
}

} // namespace
