// The floating gift box: its schedule (60 s to the first box, 20 s shown, 180 s hidden, never in zombie
// mode) counted in unpaused scaled time, its travel and its turns off the edges with seeded draws, the
// press that offers the gift and hides the box; and the gift's gold from the bed's price by mode, or
// from the level sheet (its last row when the level is past the sheet); the same gift as a popup.
#include "match/screens/FloatingBox.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/view/ui/Button.h"
#include "engine/world/i18n/Localization.h"
#include "match/MatchFixture.h"
#include "ui/GUIManager.h"
#include "match/screens/FloatGiftPopup.h"
#include "match/screens/ScreenAds.h"

using namespace engine;

namespace {
// Turns counted frames into seconds, so it has to match the frame length that Loop::StepFrames
// uses.
constexpr float kFrame = 1.f / 60;

/// A box in a bare scene: an 860 × 1000 area and a 170 × 170 box (travel ±345 by ±415).
class Box : public ::testing::Test {
protected:
    // Builds by hand the objects the box works with. The names Button, Video and HandAnimation
    // matter, since the children are looked up by path, as in Button/Video. The mode is set first,
    // so it is in place when the box starts.
    void Make(int mode) {
        DataManager::Instance().SetGameMode(mode);
        GameObject* root = GameObject::Create<RectTransform>("FloatingBox");
        // The root stays inactive until BoxBtn, Rect and BoxRect are assigned; activated earlier,
        // the box would start with null references.
        root->SetActive(false);
        auto* area =
            GameObject::Create<RectTransform>("Area", root->transform())->GetComponent<RectTransform>();
        area->SetSizeDelta({860, 1000});
        GameObject* boxGo = GameObject::Create<RectTransform>("Box", area->transform());
        Rect(boxGo)->SetSizeDelta({170, 170});
        boxGo->SetActive(false);
        GameObject* button = GameObject::Create<RectTransform>("Button", boxGo->transform());
        button->AddComponent<Button>();
        // Hidden at first, so that finding it active later shows that the box switched it on.
        GameObject::Create<RectTransform>("Video", button->transform())->SetActive(false);
        GameObject::Create<RectTransform>("HandAnimation", button->transform())->SetActive(false);
        box = root->AddComponent<FloatingBox>();
        box->BoxBtn = boxGo;
        box->Rect = area;
        box->BoxRect = Rect(boxGo);
        root->SetActive(true);
    }
    static RectTransform* Rect(GameObject* go) { return dynamic_cast<RectTransform*>(go->transform()); }
    bool Shown() const { return box->BoxBtn->activeSelf(); }
    /// Seconds of frames until the box shows or hides (at most `limit`).
    float SecondsToChange(float limit) {
        const bool was = Shown();
        int frames = 0;
        // The limit ends the loop when nothing changes, and the result is then about the limit
        // itself, which fails the callers' checks. The time is in real frames, so at time scale 2
        // it is half of the box's own time.
        while (Shown() == was && frames * kFrame < limit) {
            Loop::StepFrames(1);
            ++frames;
        }
        return frames * kFrame;
    }
    Vec2 Pos() const { return box->BoxRect->anchoredPosition(); }

    FloatingBox* box = nullptr;
};
} // namespace

TEST_F(Box, ShowsAfter60sStays20sAndReturnsAfter180sInModes124NeverInZombieMode) {
    for (int mode : {1, 2, 4}) {
        SCOPED_TRACE(mode);
        Make(mode);
        // Half of what the box leaves free in its area: (860 - 170) / 2 = 345 across and (1000 -
        // 170) / 2 = 415 up and down.
        EXPECT_EQ(box->width, 345);
        EXPECT_EQ(box->height, 415);
        EXPECT_NEAR(SecondsToChange(100), 60, 0.05);
        EXPECT_TRUE(box->BoxBtn->transform()->Find("Button/Video")->gameObject()->activeSelf());
        EXPECT_NEAR(SecondsToChange(100), 20, 0.05);
        EXPECT_NEAR(SecondsToChange(300), 180, 0.05);
        // Switched off so that this box no longer runs beside the one made for the next mode.
        box->gameObject()->SetActive(false);
    }
    Make(3);
    EXPECT_FALSE(Shown());
    // The result is not needed: had a box appeared, the loop would have stopped with it showing
    // and the next check would fail. 300 s is well past the 60 s of the other modes.
    SecondsToChange(300);
    EXPECT_FALSE(Shown()) << "no box in zombie mode";
}

TEST_F(Box, PauseStopsItsClockAndTravelAndSpeedTwoRunsBoth) {
    Make(2);
    // One second short of the first box. The 120 paused frames are two seconds, enough to show it
    // if the clock still ran.
    box->time = 59;
    Loop::StepFrames(1);
    GUIManager::Instance()->SetIsPause(true);
    Loop::StepFrames(120);
    EXPECT_FALSE(Shown()) << "the clock stops while paused";
    GUIManager::Instance()->SetIsPause(false);
    Time::SetTimeScale(2);
    EXPECT_NEAR(SecondsToChange(5), 0.5, 0.05) << "the last second passes in half a real second";
    // A direction of length 1, so the distance splits plainly: 200 / 60 is about 3.33 units a
    // frame, 2 across and 2.67 up.
    box->dir = {0.6f, 0.8f, 0};
    const Vec2 before = Pos();
    Loop::StepFrames(1);
    EXPECT_NEAR(Pos().x - before.x, 0.6f * 200 * kFrame, 1e-3) << "200 units a real second at speed 2";
    EXPECT_NEAR(Pos().y - before.y, 0.8f * 200 * kFrame, 1e-3);
    GUIManager::Instance()->SetIsPause(true);
    const Vec2 paused = Pos();
    Loop::StepFrames(30);
    EXPECT_EQ(Pos(), paused);
    // The time scale is global, so it is put back for whatever runs next.
    Time::SetTimeScale(1);
}

TEST_F(Box, AnEdgeTurnsItBackAndACornerTurnsItOncePerAxisYLast) {
    Make(1);
    box->ShowBox();
    Loop::StepFrames(1); // a frame's time for the box's own steps below
    // Each start is nearer to its edge than one step. At 100 units a second a frame covers about
    // 1.67, so the corner case would reach x 345.5 and y 415.8 and must be held at 345 and 415.
    struct Case {
        Vec2 at;
        Vec3 dir;
        Vec2 stop;
        int xSign, ySign; // the new direction's sign on an axis it turned on (0: any)
    } cases[] = {
        {{344, 0}, {1, 0, 0}, {345, 0}, -1, 0},
        {{-344, 10}, {-1, 0, 0}, {-345, 10}, 1, 0},
        {{0, -414}, {0, -1, 0}, {0, -415}, 0, 1},
        {{344.5f, 414.5f}, {0.6f, 0.8f, 0}, {345, 415}, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.at.x << "," << c.at.y);
        box->BoxRect->SetAnchoredPosition(c.at);
        box->dir = c.dir;
        // Reseeded for every case, so the last one, the corner, begins at a known place in the
        // sequence and can be replayed below.
        Random::InitState(7);
        box->Update(); // one frame of the box alone, so only its draws come from the seed
        EXPECT_NEAR(Pos().x, c.stop.x, 1e-3);
        EXPECT_NEAR(Pos().y, c.stop.y, 1e-3);
        if (c.xSign) {
            // Multiplying by the expected sign lets one check serve both directions: for -1, a
            // direction of -0.4 gives 0.4. Zero passes, as a draw may be 0.
            EXPECT_GE(box->dir.x * c.xSign, 0);
        }
        if (c.ySign) {
            EXPECT_GE(box->dir.y * c.ySign, 0);
        }
        EXPECT_NEAR(box->dir.Length(), 1, 1e-4);
    }
    // The corner's draws in their order: x turn (r, a, b), then y turn (r, a, b); the last one holds.
    Random::InitState(7);
    // These three results are dropped because the y turn overwrites the direction, but they must
    // still be drawn, or the next three would not line up with the box's own.
    Random::Range(-1, 2);
    Random::value();
    Random::value();
    const int r = Random::Range(-1, 2);
    // Each declarator is evaluated in full before the next, so a is certain to be drawn before b.
    const float a = Random::value(), b = Random::value();
    const Vec3 expected = Vec3{a * r, -b, 0}.Normalized();
    EXPECT_NEAR(box->dir.x, expected.x, 1e-5);
    EXPECT_NEAR(box->dir.y, expected.y, 1e-5);
}

TEST_F(Box, APressOffersTheGiftAndHidesTheBoxFor180s) {
    DataManager& dm = DataManager::Instance();
    std::vector<std::string> gated;
    ScreenAds::Install([&](const std::string& scene, std::function<void()> grant) {
        gated.push_back(scene);
        grant();
    });
    // Level 0 selects the first row of the sheet, the one the gold is compared with below.
    dm.SetPassLevel(0);
    Make(2);
    box->time = 60;
    Loop::StepFrames(1);
    ASSERT_TRUE(Shown());
    const int gold = dm.Gold();
    // Goes through the button's own event and not BoxOnClick, so it also proves that the box has
    // attached its handler.
    box->BoxBtn->transform()->Find("Button")->gameObject()->GetComponent<Button>()->onClick().Invoke();
    EXPECT_EQ(gated, std::vector<std::string>{"FloatGift_mMode_" + std::to_string(dm.MultiLevel())});
    EXPECT_EQ(dm.Gold() - gold, dm.SingleLevels()[0]->floatGiftGold()) << "no farmer: the sheet's gift";
    EXPECT_FALSE(Shown());
    // A press starts the same full hidden time as a box that ran out its 20 s.
    EXPECT_NEAR(SecondsToChange(300), 180, 0.05);
}

namespace {
class BoxGift : public kmtest::MatchOnMap {};
} // namespace

TEST_F(BoxGift, TheBedsNextPriceTimesTheModesFactorOrTheSheetsGift) {
    struct Case {
        int mode, bedId, gold;
    } cases[] = {
        {2, 1004, 936},  // next level 520 × 1.8
        {2, 1005, 1980}, // 1100 × 1.8, counted as the float factor is
        {1, 1004, 1040}, // × 2
        {4, 1004, 1040},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Load("MultiMap1", c.mode);
        Room* room = FreeRoom();
        FarmerToBed(room);
        Settle();
        BuildingGround* bed = room->BedGround.get();
        // The bed's rows are set by hand, so the price comes from the case and not from the bed's
        // level on the map.
        bed->BuildingData = DataManager::Instance().GetBuildingDataById(c.bedId);
        bed->BuildingDataNext = DataManager::Instance().GetBuildingDataById(c.bedId + 1);
        EXPECT_EQ(FloatingBox::GiftGold(), c.gold);
        bed->BuildingDataNext.reset(); // the top level: the current price
        EXPECT_EQ(FloatingBox::GiftGold(), static_cast<int>(c.mode == 2 ? 1.8f * bed->BuildingData->costGold()
                                                                        : 2 * bed->BuildingData->costGold()));
    }
}

TEST_F(BoxGift, OutsideARoomTheSheetGivesItsRowAndItsLastRowPastTheEnd) {
    Load("MultiMap1", 2);
    DataManager& dm = DataManager::Instance();
    const auto& rows = dm.SingleLevels();
    ASSERT_GE(rows.size(), 3u);
    // The level is used as a zero-based index, so 2 means the third row, which the size check
    // above guarantees.
    dm.SetPassLevel(2);
    EXPECT_EQ(FloatingBox::GiftGold(), rows[2]->floatGiftGold());
    // Capturing starts after the valid lookup, so the message found must come from the level past
    // the end.
    kmtest::LogCapture log;
    dm.SetPassLevel(int(rows.size()) + 5);
    EXPECT_EQ(FloatingBox::GiftGold(), rows.back()->floatGiftGold());
    EXPECT_TRUE(log.Has("FloatingBox", "past the level sheet"));
}

TEST_F(BoxGift, DuringItsTutorialStepTheHandShowsAndAPressMovesTheTutorialOn) {
    // This video never grants, so the tutorial step and the hiding below must come from the press
    // alone.
    ScreenAds::Install([](const std::string&, std::function<void()>) {});
    Load("MultiMap1", 2);
    DataManager& dm = DataManager::Instance();
    using G = PlayerController::GuidModeTypeNewVersion;
    // The box's step is at index 1. The loop tries the step before it as well and leaves the index
    // at 1, from where the press moves it to 2.
    gm->PlayerController->guideModes = {G::doorClickGuide, G::clickFloatingBox, G::Done};
    dm.SetIsDoGameGuide(1);
    auto* box = FindObjectOfType<FloatingBox>();
    ASSERT_TRUE(box) << "the display carries the box";
    GameObject* hand = box->BoxBtn->transform()->Find("Button/HandAnimation")->gameObject();
    for (int idx : {0, 1}) {
        dm.GameData.NowGuideIdx = idx;
        box->ShowBox();
        Loop::StepFrames(1);
        EXPECT_EQ(hand->activeSelf(), idx == 1) << idx;
    }
    box->BoxOnClick();
    EXPECT_EQ(dm.GameData.NowGuideIdx, 2);
    EXPECT_FALSE(box->BoxBtn->activeSelf());
}

TEST_F(BoxGift, ThePopupFormPausesShowsItsCancelLateAndPaysTheGiftWithATip) {
    std::vector<std::string> gated;
    ScreenAds::Install([&](const std::string& scene, std::function<void()> grant) {
        gated.push_back(scene);
        grant();
    });
    Load("MultiMap1", 2);
    DataManager& dm = DataManager::Instance();
    GUIManager* hub = GUIManager::Instance();
    auto* popup = hub->ShowFloatGiftPopup()->GetComponent<FloatGiftPopup>();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(hub->IsPause());
    EXPECT_FALSE(popup->CancelBtn->activeSelf());
    // 95 frames are about 1.6 s. The game is paused here, so the delay of the cancel button has to
    // run on during a pause.
    Loop::StepFrames(95);
    EXPECT_TRUE(popup->CancelBtn->activeSelf());
    const int gold = dm.Gold();
    popup->VideoClick();
    EXPECT_EQ(gated, std::vector<std::string>{"FloatGift"});
    EXPECT_EQ(dm.Gold() - gold, FloatingBox::GiftGold());
    // The amount is part of the translated text itself, so the tip's number must have been
    // supplied to the localization by now.
    EXPECT_EQ(engine::Localization::GetTranslation("TipGetGold"),
              "You got " + std::to_string(FloatingBox::GiftGold()) + " gold");
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_FALSE(hub->IsPause());
}
