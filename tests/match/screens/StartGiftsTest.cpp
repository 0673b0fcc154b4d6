// The start boost of the multi-level match and the free gift, on a real match map with the real popup
// hub: the boost declined, taken without ads, with a voucher or by a video that plays or fails (with the
// match running while the video is sought); the gift's seeded draw at the edges of its three parts, the
// turret placed over whatever stood on the drawn floor spot.
#include "engine/core/Random.h"
#include "match/MatchFixture.h"
#include "ui/GUIManager.h"
#include "match/HelpmePopup.h"
#include "match/screens/GiftPopup.h"
#include "services/RewardAdGate.h"
#include "engine/view/ui/Button.h"
#include "match/screens/ScreenAds.h"
#include "match/screens/SuperBeginPopupMono.h"

using namespace engine;

namespace {
// Starts each test in a multi-level match with the real popup hub but, unlike a player already
// settled, with the farmer not yet in bed; a test sends him there if it needs the boost or his
// room. Video requests are answered by `VideosEnd`, and the gift's random draw is steered by
// `SeedDrawing`, so both outcomes are chosen by the test and then read from the data manager and
// the popups.
class StartGifts : public kmtest::MatchOnMap {
protected:
    void SetUp() override {
        MatchScreens::Install(nullptr); // the real hub and popups
        Load("MultiMap1", 2);
        room = FreeRoom();
        hub = GUIManager::Instance();
    }
    /// Plays every video request with `earned`; records the tag and the pause flag at the request.
    void VideosEnd(bool earned) {
        // Exactly one of the two callbacks runs, and it runs inside the request. The pause flag is
        // stored before that, as the callback may change it.
        ScreenAds::Install(
            ScreenAds::FailingGate([this, earned](const std::string& scene, std::function<void()> grant,
                                                  std::function<void()> fail) {
                gated.push_back(scene);
                pausedAtRequest = hub->IsPause();
                earned ? grant() : fail();
            }));
    }
    /// A seed whose first draw from 0 to 9 is `r`.
    static uint32_t SeedDrawing(int r) {
        // Tries seeds upward without a limit, so r must lie between 0 and 9 or the search never
        // ends. It leaves the generator one draw further on, so callers seed it again with the
        // result.
        for (uint32_t seed = 1;; ++seed) {
            Random::InitState(seed);
            if (Random::Range(0, 10) == r) return seed;
        }
    }

    Room* room = nullptr;
    GUIManager* hub = nullptr;
    std::vector<std::string> gated;
    // Starts as true, so a request that never comes fails the check for a running match instead of
    // passing it by default.
    bool pausedAtRequest = true;
};
} // namespace

TEST_F(StartGifts, TheBoostOpensInBedAndGrantsByTheGate) {
    struct Case {
        const char* what;
        int noAds, vouchers;
        bool videoEarned;
        int gold, power, vouchersAfter;
        bool open, paused, video;
    } cases[] = {
        {"declined", 0, 0, true, 0, 0, 0, false, false, false},
        {"ads removed", 1, 0, true, 200, 50, 0, false, false, false},
        {"voucher", 0, 2, true, 200, 50, 1, false, false, false},
        {"video watched", 0, 0, true, 200, 50, 0, false, false, true},
        {"video failed", 0, 0, false, 0, 0, 0, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataManager& dm = DataManager::Instance();
        // Each case gets a fresh map, because the boost belongs to the start of a match. The room
        // and the hub are fetched again, since the old pointers belong to the scene just replaced.
        Load("MultiMap1", 2);
        room = FreeRoom();
        hub = GUIManager::Instance();
        gated.clear();
        // The ad state and the vouchers are set before the farmer lies down, so they are already
        // in place when the offer opens.
        dm.SetNoAds(c.noAds);
        dm.SetVideoCash(c.vouchers);
        if (c.video) VideosEnd(c.videoEarned);
        FarmerToBed(room);
        Loop::StepFrames(1);
        auto* boost = hub->SuperBeginPopup->GetComponent<SuperBeginPopupMono>();
        ASSERT_TRUE(boost && boost->gameObject()->activeSelf());
        EXPECT_TRUE(hub->IsPause());
        EXPECT_EQ(boost->goldText->text(), "200");
        EXPECT_EQ(boost->energyText->text(), "50");
        // The rewards are measured as differences, so the gold and power the match starts with do
        // not matter. With two vouchers the click adds 200 gold and 50 power and leaves one
        // voucher.
        const int gold = dm.Gold(), power = dm.Power();
        (std::string(c.what) == "declined" ? boost->giveUp : boost->watchAD)->onClick().Invoke();
        EXPECT_EQ(dm.Gold() - gold, c.gold);
        EXPECT_EQ(dm.Power() - power, c.power);
        EXPECT_EQ(dm.VideoCash(), c.vouchersAfter);
        EXPECT_EQ(boost->gameObject()->activeSelf(), c.open);
        // Only the failed video leaves the offer open, and then the match must be paused again,
        // although it was running during the request.
        EXPECT_EQ(hub->IsPause(), c.paused);
        if (c.video) {
            EXPECT_EQ(gated,
                      std::vector<std::string>{"SuperStart_mLevel_" + std::to_string(dm.MultiLevel())});
            EXPECT_FALSE(pausedAtRequest) << "the match runs while the video is sought";
        }
    }
}

TEST_F(StartGifts, AWatchClickTheGateIgnoresLeavesTheMatchPausedBehindTheOffer) {
    DataManager& dm = DataManager::Instance();
    dm.SetNoAds(0);
    dm.SetVideoCash(0);
    FarmerToBed(room);
    Loop::StepFrames(1);
    auto* boost = hub->SuperBeginPopup->GetComponent<SuperBeginPopupMono>();
    ASSERT_TRUE(boost && boost->gameObject()->activeSelf());
    auto* heritage = GameObject::Find("Canvas/GameUI/Popups")
                         ->transform()
                         ->Find("HelpmePopup")
                         ->gameObject()
                         ->GetComponent<HelpmePopup>();
    ASSERT_TRUE(heritage);
    // Occupies the real gate with another request that is still under way, so the clicks below are
    // turned away and neither a grant nor a failure comes back.
    ASSERT_TRUE(RewardAdGate::Click("Other", [] {})); // a video already sought: the gate takes no more
    ASSERT_TRUE(RewardAdGate::Busy());
    // Makes the starting point certain: a popup that lifted the pause before learning that the
    // gate had refused would leave the match running behind its window.
    hub->SetIsPause(true);
    boost->watchAD->onClick().Invoke();
    EXPECT_TRUE(hub->IsPause()) << "boost";
    EXPECT_TRUE(boost->gameObject()->activeSelf());
    heritage->Open(100, 100);
    heritage->yesBtn->onClick().Invoke();
    EXPECT_TRUE(hub->IsPause()) << "heritage";
    EXPECT_TRUE(heritage->gameObject()->activeSelf());
}

TEST_F(StartGifts, TheGiftOpensFreeAndItsDrawGivesGoldATurretOrPower) {
    FarmerToBed(room);
    Settle();
    // Closes the boost, if there is one, without going through its buttons, so it cannot cover the
    // gift or pay anything out.
    if (GameObject* boost = hub->SuperBeginPopup.get()) boost->SetActive(false);
    // Every floor spot holds a generator first: the turret replaces whatever the draw lands on.
    auto generator = DataManager::Instance().GetBuildingDataById(4001);
    ASSERT_TRUE(generator);
    for (const auto& spot : room->FloorGrounds) {
        spot->BuildingData = generator;
        spot->InitData();
    }
    Settle();
    ASSERT_FALSE(room->FloorGrounds.empty());
    auto* gift = hub->GiftPopup->GetComponent<GiftPopup>();
    ASSERT_TRUE(gift);
    // The draw from 0 to 9 splits into 0 to 6 for gold, 7 and 8 for the turret and 9 for power.
    // The cases sit on both sides of each border: 6 and 7, then 8 and 9.
    struct Case {
        int draw;
        int gold, power;
        bool turret;
    } cases[] = {
        {0, 200, 0, false}, {6, 200, 0, false}, {7, 0, 0, true}, {8, 0, 0, true}, {9, 0, 100, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        DataManager& dm = DataManager::Instance();
        hub->ShowGiftPopup();
        EXPECT_TRUE(hub->IsPause());
        EXPECT_TRUE(gift->CancelBtn->activeSelf());
        EXPECT_FALSE(gift->VideoIcon->activeSelf()) << "the gift is free";
        EXPECT_EQ(gift->GoldText->text(), "200");
        EXPECT_EQ(gift->PowerText->text(), "100");
        const uint32_t seed = SeedDrawing(c.draw);
        Random::InitState(seed);
        // Rehearses the popup's draws: the first chooses the part, the second the floor spot.
        // Seeding again afterwards makes the popup repeat the same sequence, so the spot is known
        // beforehand. A further draw inside the popup before these two would break the match.
        Random::Range(0, 10);
        const int spotIndex = Random::Range(0, int(room->FloorGrounds.size()));
        Random::InitState(seed);
        const int gold = dm.Gold(), power = dm.Power();
        gift->VideoClick().Forget();
        EXPECT_EQ(dm.Gold() - gold, c.gold); // before the room's income goes on behind the reward
        EXPECT_EQ(dm.Power() - power, c.power);
        Settle();
        EXPECT_FALSE(gift->gameObject()->activeSelf());
        BuildingGround* drawn = room->FloorGrounds[spotIndex].get();
        // Checked in both directions: the drawn spot holds the turret for draws 7 and 8 and must
        // still hold its generator for the others.
        EXPECT_EQ(drawn->BuildingData && drawn->BuildingData->id() == GiftPopup::kGiftBuildingId, c.turret);
        // Puts the generator back and clears the reward window and the pause, so the next case
        // starts from the same room.
        drawn->BuildingData = generator;
        drawn->InitData();
        if (GameObject* reward = hub->GetItemPopup.get()) reward->SetActive(false);
        hub->SetIsPause(false);
    }
}

// The farmer is never sent to bed, so he has no room when the turret is drawn. The gift must still
// close and lift its pause, and no room on the map may receive the turret.
TEST_F(StartGifts, TheGiftsTurretNeedsTheFarmersRoom) {
    auto* gift = hub->GiftPopup->GetComponent<GiftPopup>();
    ASSERT_TRUE(gift);
    hub->ShowGiftPopup();
    // Seeded after the popup has opened, so nothing drawn during the opening can shift the
    // sequence. A draw of 7 falls into the turret's part.
    Random::InitState(SeedDrawing(7));
    gift->VideoClick().Forget();
    Settle();
    EXPECT_FALSE(gift->gameObject()->activeSelf());
    for (Room* r : gm->RoomList())
        for (const auto& spot : r->FloorGrounds)
            EXPECT_FALSE(spot->BuildingData && spot->BuildingData->id() == GiftPopup::kGiftBuildingId);
    EXPECT_FALSE(hub->IsPause());
}
