// The guided tutorial on its map: how each kind of event, an attack on the tutorial room, a hunter's
// death and the timed steps move it on; the screen panels' frame; where the guide's words sit against
// the spot, hand and countdown they go with, at a phone's and a desktop window's size, and the camera's
// glide to a spot; the hunters it lets out; the win.
#include "match/GuideMode.h"
#include "MatchFixture.h"
#include "engine/core/Messenger.h"
#include "engine/store/PrefStore.h"
#include "engine/view/Camera.h"
#include "engine/view/Renderer.h"
#include "engine/view/Screen.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/view/ui/RectTransformUtility.h"
#include "engine/world/physics/BoxCollider2D.h"
#include "match/CameraFollow.h"
#include "ui/GUIManager.h"

#include <any>
#include <string>

namespace {

using Ev = GuideMode::EventType;

// Runs the guided tutorial on its own map and checks what moves it on: a broadcast event, an
// attack on the room, a hunter's death or time. At jumps straight to a step and performs it, so
// the effects of the steps skipped are missing and a test that needs them has to bring them about
// first. The layout tests resize the window, let camera and bubble come to rest, and compare
// rectangles in screen pixels, into which OnScreen and BubbleOnScreen convert world objects and
// interface panels.
class Guide : public kmtest::MatchOnMap {
protected:
    void SetUp() override {
        Load("GuideMap", 6);
        engine::GameObject* obj = engine::GameObject::Find("GuideMode");
        ASSERT_TRUE(obj);
        guide = obj->GetComponent<GuideMode>();
        ASSERT_TRUE(guide);
        ASSERT_TRUE(guide->GuideRoom);
    }
    /// Puts the tutorial at `step` (as if it had got there) and performs it.
    void At(int step) {
        guide->step = step;
        guide->DoStep();
    }
    // Takes std::any because the payload's type matters: the tutorial accepts an event as an int
    // or as the enum and ignores other kinds.
    static void Send(const std::any& v) { engine::Messenger::Broadcast("GuideStepEvent", v); }
    /// The guide's bubble as it shows: its panel, in screen pixels.
    engine::Rect BubbleOnScreen() const {
        engine::Transform* panel = guide->NpcTalk->transform()->Find("Image/Image");
        // An ASSERT cannot stand in a function that returns a value, so a missing panel is
        // reported here and an empty rectangle returned.
        EXPECT_TRUE(panel);
        return panel ? engine::RectTransformUtility::ScreenRect(dynamic_cast<engine::RectTransform*>(panel),
                                                                nullptr)
                     : engine::Rect{};
    }
    GuideMode* guide = nullptr;
};

struct WindowSize {
    int w, h;
};
// One tall and one wide window, so a layout that suits just one of the shapes fails on the other.
constexpr WindowSize kWindows[] = {{540, 960}, {1280, 720}};

/// Puts the window size back when a test has changed it.
struct KeepWindow {
    // The size is read on construction, so the object has to be declared before the first SetSize.
    // The destructor restores it even when an ASSERT leaves the test early.
    int w = engine::Screen::width(), h = engine::Screen::height();
    ~KeepWindow() { engine::Screen::SetSize(w, h); }
};

bool Overlap(engine::Rect a, engine::Rect b) {
    // The comparisons are strict, so rectangles that merely share an edge do not overlap: spans
    // 0..10 and 10..20 are apart.
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

/// A world rectangle (centre, size) on the screen, through the camera.
engine::Rect OnScreen(const engine::Camera* cam, engine::Vec2 centre, engine::Vec2 size) {
    // Projecting two opposite corners gives the whole rectangle as long as the camera is not
    // rotated.
    const engine::Vec3 lo = cam->WorldToScreenPoint({centre.x - size.x / 2, centre.y - size.y / 2, 0});
    const engine::Vec3 hi = cam->WorldToScreenPoint({centre.x + size.x / 2, centre.y + size.y / 2, 0});
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

TEST_F(Guide, EachEventAdvancesOnlyTheStepsThatWaitForIt) {
    struct Case {
        int step;
        Ev event;
        int after;
    } cases[] = {
        {2, Ev::BuildingBuildClick, 3}, {22, Ev::BuildingBuildClick, 23}, {3, Ev::BuildingBuildClick, 3},
        {16, Ev::BuildingTagClick, 17}, {20, Ev::BuildingTagClick, 21},   {17, Ev::BuildingTagClick, 17},
        {3, Ev::BuildingBuildOver, 4},  {23, Ev::BuildingBuildOver, 24},  {5, Ev::BuildingBuildOver, 5},
        {24, Ev::RepairDoor, 25},       {23, Ev::RepairDoor, 23},         {13, Ev::PlayerInBed, 14},
        {9, Ev::PlayerNearBed, 10},     {7, Ev::HunterDead, 8},           {5, Ev::HunterDead, 5},
    };
    // Rows whose step and after are equal send an event to a step that does not wait for it:
    // RepairDoor takes 24 to 25 but leaves 23 alone. At sets the step anew for each row, so the
    // rows do not depend on one another.
    for (const Case& c : cases) {
        At(c.step);
        Send(int(c.event));
        EXPECT_EQ(guide->step, c.after) << "step " << c.step << " event " << int(c.event);
    }
}

TEST_F(Guide, AValueThatIsNoEventTypeIsIgnored) {
    At(5);
    // 42 has an accepted type but matches no event; the string and the empty value fail by type.
    Send(42);
    Send(std::string("BuildingBuildClick"));
    Send(std::any());
    EXPECT_EQ(guide->step, 5);
    // The same step moves on for a proper event, which shows that it was the values above that
    // were refused, not the step that was stuck.
    Send(Ev::BuildingBuildClick);
    EXPECT_EQ(guide->step, 6);
}

TEST_F(Guide, AnAttackOnTheTutorialRoomAdvancesTheHuntStepsOnly) {
    At(3); // from here the tutorial listens to the room
    for (auto [step, after] : {std::pair{4, 5}, std::pair{14, 15}, std::pair{27, 28}, std::pair{5, 5}}) {
        At(step);
        // Raised directly and without a hunter, so the event alone has to move the step. Step 5
        // hears it too but stays.
        guide->GuideRoom->TargetHunterAttackActive.Invoke(nullptr);
        EXPECT_EQ(guide->step, after) << step;
    }
}

TEST_F(Guide, TheFarmerInBedLeadsToStepTwoAfterAMoment) {
    ASSERT_EQ(guide->step, 0);
    FarmerToBed(guide->GuideRoom.get());
    EXPECT_EQ(guide->step, 1);
    // 0.1 s is 6 frames; 10 leave a margin.
    engine::Loop::StepFrames(10); // 0.1 s and a little
    EXPECT_EQ(guide->step, 2);
}

TEST_F(Guide, TimedStepsMoveOnWhenTheirTimeIsUp) {
    At(13); // 3 s
    // 3 s are 180 frames: 170 fall short, and 15 more make 185.
    engine::Loop::StepFrames(170);
    EXPECT_EQ(guide->step, 13);
    engine::Loop::StepFrames(15);
    EXPECT_EQ(guide->step, 14);
}

TEST_F(Guide, HunterDeathsBeforeTheLastStepCountTowardsTheWin) {
    At(5);
    // Step 5 does not wait for a death, so just the count rises. These two and one more during
    // step 29 make the three that win.
    Send(Ev::HunterDead);
    Send(Ev::HunterDead);
    EXPECT_EQ(guide->hunterDeadCount, 2);
    EXPECT_EQ(guide->step, 5);
    At(29);
    EXPECT_FALSE(gm->IsGameOverShown());
    Send(Ev::HunterDead);
    EXPECT_TRUE(gm->IsGameOverShown());
    // The fallback of 0 makes a missing entry fail, so the win must really have stored its mark.
    EXPECT_EQ(engine::PrefStore::Instance().GetInt("GuideOver", 0), 1);
}

TEST_F(Guide, ThreeDeathsAlreadyCountedWinAsTheLastStepBegins) {
    // Three deaths do not win before the last step. Step 29 therefore has to check the count as it
    // begins, or it would wait for a death that need not come.
    for (int i = 0; i < 3; ++i)
        Send(Ev::HunterDead);
    EXPECT_FALSE(gm->IsGameOverShown());
    At(29);
    EXPECT_TRUE(gm->IsGameOverShown());
    EXPECT_EQ(engine::PrefStore::Instance().GetInt("GuideOver", 0), 1);
}

TEST_F(Guide, TheLastStepGivesTheOverTowerSpotsTheirTowers) {
    At(29);
    Settle();
    // Checked first, because the loop below would pass on an empty list.
    ASSERT_EQ(guide->OverTowerGrounds.size(), 3u);
    for (const auto& g : guide->OverTowerGrounds)
        EXPECT_EQ(g->ID, 3005) << g->gameObject()->name();
}

TEST_F(Guide, TheThirdHunterIsDrawnLargeWithTheStrengthOfItsOwnRow) {
    DataManager& dm = DataManager::Instance();
    At(26);
    guide->step = 27;
    guide->DoStep();
    ASSERT_FALSE(gm->HunterControllers.empty());
    HunterController* h = gm->HunterControllers.back().get();
    EXPECT_EQ(gm->GameCondition, GameManager::GameConditions::Hunt);
    EXPECT_EQ(guide->hunterLevel, 2);
    // hunterLevel counts from 0, so 2 is the third row of SingleLevels. The level found there
    // counts from 1, hence the - 1 when it picks the row of GuideHunters.
    EXPECT_EQ(h->Level, dm.SingleLevels()[2]->level());
    EXPECT_DOUBLE_EQ(h->HunterData.health, dm.GuideHunters()[size_t(h->Level - 1)]->health());
    ASSERT_TRUE(h->Mode);
    EXPECT_FLOAT_EQ(h->Mode->transform()->localScale().x, 2.5f);
    EXPECT_FLOAT_EQ(h->Mode->transform()->localScale().y, 2.5f);
    EXPECT_FLOAT_EQ(h->transform()->localScale().x, 1.f); // its body still reaches the door
    // Points and maximum must agree: a hunter given a new maximum but left with other points would
    // start hurt.
    EXPECT_FLOAT_EQ(h->CurrentHealth->CurrentHealth, h->CurrentHealth->MaxHealth);
}

TEST_F(Guide, ADeadHunterIsRevivedBeforeANewOneIsMade) {
    At(4);
    ASSERT_EQ(gm->HunterControllers.size(), 1u);
    HunterController* first = gm->HunterControllers[0].get();
    EXPECT_FLOAT_EQ(first->Mode->transform()->localScale().x, 1.f);
    first->IsDead = true;
    // Step 14 needs a hunter and finds a dead one, so the list stays at one. At step 27 the first
    // is alive again, so a second has to be made.
    At(14);
    EXPECT_EQ(gm->HunterControllers.size(), 1u);
    EXPECT_FALSE(first->IsDead);
    EXPECT_TRUE(first->gameObject()->activeSelf());
    At(27);
    EXPECT_EQ(gm->HunterControllers.size(), 2u);
}

TEST_F(Guide, ThePanelsLeaveAHoleExactlyOverTheItem) {
    // An item 300 x 100 centred at (100, 200) on a 1080 x 1920 canvas: its edges are x -50..250 and
    // y 150..250 from the centre, so 1110 and 1210 from the canvas's bottom.
    const GuideMode::PanelOffsets o = GuideMode::FramePanels({100, 200}, {300, 100}, {1080, 1920});
    // Exact comparison works here because the values are whole numbers that a float holds without
    // rounding.
    auto eq = [](engine::Vec2 v, float x, float y) { return v.x == x && v.y == y; };
    EXPECT_TRUE(eq(o.topMin, 0, 1210));
    EXPECT_TRUE(eq(o.topMax, 0, 0));
    EXPECT_TRUE(eq(o.downMin, 0, 0));
    // The lower panel ends at the item's bottom edge: 1110 - 1920 = -810.
    EXPECT_TRUE(eq(o.downMax, 0, -810));
    EXPECT_TRUE(eq(o.leftMin, 0, 1110));
    // The left panel ends at the item's left edge, 540 - 50 = 490 from the side, so 490 - 1080 =
    // -590. Its top is level with the item's: 1210 - 1920 = -710.
    EXPECT_TRUE(eq(o.leftMax, -590, -710));
    // The item's right edge lies 540 + 250 = 790 from the left side; the panel's lower edge is the
    // item's, at 1110.
    EXPECT_TRUE(eq(o.rightMin, 790, 1110));
    EXPECT_TRUE(eq(o.rightMax, 0, -710));
}

TEST_F(Guide, ThePanelsSlideInThenFollowTheFramedItem) {
    At(10); // the top panel's "GuideRect"
    engine::Loop::StepFrames(2);
    ASSERT_TRUE(guide->maskTargetItem);
    // After two frames the slide is still under way. Twenty more finish it, and the time stops at
    // its maximum instead of running on.
    EXPECT_LT(guide->uiMaskAnimTime, guide->uiMaskAnimTimeMax);
    engine::Loop::StepFrames(20);
    EXPECT_FLOAT_EQ(guide->uiMaskAnimTime, guide->uiMaskAnimTimeMax);
    const engine::Rect canvas = guide->CanvasRect->rect();
    // The hole's top edge is the item's top edge, measured from the canvas's bottom.
    engine::Vec3 corners[4];
    guide->maskTargetItem->GetWorldCorners(corners);
    // Corner 1 lies on the top edge. Its y in the canvas counts from the centre, so adding half
    // the height measures it from the bottom, as offsetMin does.
    engine::Vec3 top = guide->CanvasRect->InverseTransformPoint(corners[1]);
    EXPECT_NEAR(guide->TopMask->offsetMin().y, top.y + canvas.height / 2, 0.5f);
    // Moved, the item takes the hole along.
    guide->maskTargetItem->SetAnchoredPosition(guide->maskTargetItem->anchoredPosition() +
                                               engine::Vec2{0, -50});
    // One frame is enough once the slide is over: the panels are set from the item's present place
    // and do not slide again.
    engine::Loop::StepFrames(1);
    guide->maskTargetItem->GetWorldCorners(corners);
    top = guide->CanvasRect->InverseTransformPoint(corners[1]);
    EXPECT_NEAR(guide->TopMask->offsetMin().y, top.y + canvas.height / 2, 0.5f);
}

TEST_F(Guide, TheSpotlightShrinksToItsScaleOverAFifthOfASecond) {
    At(2);
    ASSERT_TRUE(guide->GameMask->activeSelf());
    EXPECT_FLOAT_EQ(guide->GameMask->transform()->localScale().x, 40);
    EXPECT_NEAR(guide->GameMask->transform()->position().x, -0.45f, 1e-4);
    EXPECT_FLOAT_EQ(guide->GameDarken->transform()->localScale().x, 25);
    EXPECT_FLOAT_EQ(guide->GameDarken->transform()->localScale().y, 30);
    // A fifth of a second is 12 frames; 15 let the scale go from 40 to its final 4.
    engine::Loop::StepFrames(15);
    EXPECT_FLOAT_EQ(guide->GameMask->transform()->localScale().x, 4);
    EXPECT_FLOAT_EQ(guide->GameMask->transform()->localScale().y, 4);
}

TEST_F(Guide, ASpotStepsWordsLeaveTheSpotAndItsHandInSight) {
    const KeepWindow keep;
    Room* room = guide->GuideRoom.get();
    struct Case {
        int step;
        BuildingGround* spot;
    };
    const Case cases[] = {{2, room->BedGround.get()},         {5, guide->TowerGrounds[0].get()},
                          {8, room->DoorGround.get()},        {11, guide->OtherGrounds[0].get()},
                          {15, guide->OtherGrounds[1].get()}, {19, guide->TowerGrounds[1].get()}};
    engine::Camera* cam = engine::Camera::main();
    ASSERT_TRUE(cam && guide->HunterStartPos);
    for (const WindowSize size : kWindows)
        for (const Case& c : cases) {
            ASSERT_TRUE(c.spot && c.spot->ClickEvent);
            // The window is resized before the step is performed, so the step lays out its words
            // for this size.
            engine::Screen::SetSize(size.w, size.h);
            // The view comes from the top of the yard, where it followed the last hunter in.
            const engine::Vec3 from = guide->HunterStartPos->position();
            // Only x and y come from the start position; the camera keeps its own z and with it
            // its distance from the map.
            cam->transform()->SetPosition({from.x, from.y, cam->transform()->position().z});
            At(c.step);
            engine::Loop::StepFrames(120); // the camera's glide from there, the bubble's placing
            const engine::Vec3 at = c.spot->transform()->position();
            const auto* box = c.spot->ClickEvent->GetComponent<engine::BoxCollider2D>();
            ASSERT_TRUE(box);
            // The spot counts as the box of its click collider around the ground's position, which
            // is the area a tap has to hit.
            const engine::Rect spot = OnScreen(cam, {at.x, at.y}, box->size);
            const engine::Renderer* hand =
                guide->Hands[2]->transform()->Find("Image")->gameObject()->GetComponent<engine::Renderer>();
            // The bubble cannot cover a hand that is not shown, so a hidden one would let the
            // overlap check pass for nothing.
            ASSERT_TRUE(hand && hand->gameObject()->activeInHierarchy());
            const engine::Rect b = hand->bounds();
            // The hand is a world object and goes through the camera like the spot, while the
            // bubble's rectangle is in screen pixels already.
            const engine::Rect pointer = OnScreen(cam, b.center(), {b.width, b.height});
            const engine::Rect bubble = BubbleOnScreen();
            const std::string where =
                std::to_string(size.w) + "x" + std::to_string(size.h) + " step " + std::to_string(c.step);
            EXPECT_FALSE(Overlap(bubble, spot))
                << where << ": bubble top " << bubble.yMax() << ", spot " << spot.y << ".." << spot.yMax();
            EXPECT_FALSE(Overlap(bubble, pointer)) << where << ": bubble top " << bubble.yMax() << ", hand "
                                                   << pointer.y << ".." << pointer.yMax();
            // The glide uses the follow camera; once it has arrived, that one must be off and the
            // drag camera on again.
            EXPECT_TRUE(guide->MoveCamera->activeSelf()) << where << ": the view is the player's again";
            EXPECT_FALSE(guide->FollowCamera->gameObject()->activeSelf()) << where;
            // The hand points at its spot: its fingertip, near the top of the picture, is on the spot.
            EXPECT_TRUE(Overlap(pointer, spot)) << where;
            // Touching the spot's lower edge is not enough: on a spot 100 pixels high the top of
            // the hand must reach more than 5 pixels into it.
            EXPECT_GT(pointer.yMax(), spot.y + spot.height * 0.05f) << where;
        }
}

TEST_F(Guide, ASpotTappedWhileTheViewGlidesLeavesTheDragCameraToTheBuildList) {
    engine::Camera* cam = engine::Camera::main();
    const engine::Vec3 from = guide->HunterStartPos->position();
    cam->transform()->SetPosition({from.x, from.y, cam->transform()->position().z});
    At(5);
    // Six frames are 0.1 s, and the assertion makes sure that the glide is still running when the
    // tap comes.
    engine::Loop::StepFrames(6);
    ASSERT_TRUE(guide->FollowCamera->gameObject()->activeSelf());
    GUIManager::Instance()->ShowBuildingListPopup(true); // what the spot's tap does, with the step's event
    Send(Ev::BuildingBuildClick);
    ASSERT_EQ(guide->step, 6);
    // These frames give an unfinished glide time to arrive. If it still handed the view back at
    // its end, the drag camera would come on under the open list.
    engine::Loop::StepFrames(30);
    EXPECT_FALSE(guide->FollowCamera->gameObject()->activeSelf());
    EXPECT_FALSE(guide->MoveCamera->activeSelf()) << "the list gives the view back when it closes";
}

TEST_F(Guide, TheWelcomeLeavesTheCountdownInSight) {
    const KeepWindow keep;
    engine::GameObject* countdown = engine::GameObject::Find("Canvas/GameUI/CountDown");
    ASSERT_TRUE(countdown);
    for (const WindowSize size : kWindows) {
        engine::Screen::SetSize(size.w, size.h);
        // Gives the canvas a frame under the new size before the welcome is placed in it.
        engine::Loop::StepFrames(1);
        At(0);
        engine::Loop::StepFrames(5);
        // A hidden countdown would make the comparison meaningless.
        ASSERT_TRUE(countdown->activeInHierarchy());
        const engine::Rect count = engine::RectTransformUtility::ScreenRect(
            dynamic_cast<engine::RectTransform*>(countdown->transform()), nullptr);
        const engine::Rect bubble = BubbleOnScreen();
        EXPECT_FALSE(Overlap(bubble, count))
            << size.w << "x" << size.h << ": bubble " << bubble.y << ".." << bubble.yMax() << ", countdown "
            << count.y << ".." << count.yMax();
        // Screen y grows upwards, so this compares the bubble's top with the countdown's bottom.
        // It also rules out a bubble above or beside the countdown, which the overlap check alone
        // would accept.
        EXPECT_LT(bubble.yMax(), count.y) << "the words sit under the countdown";
    }
}

} // namespace
