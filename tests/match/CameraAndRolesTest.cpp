// The match camera's zoom and drag; the role's animation rules on a skeleton that fires its events.
#include "MatchFixture.h"
#include "match/characters/RoleController.h"
#include "engine/core/Loop.h"
#include "engine/motion/SkeletonAnimation.h"
#include "engine/view/Camera.h"
#include "engine/view/Input.h"
#include "engine/view/Screen.h"
#include "engine/world/tilemap/Tilemap.h"
#include "engine/view/ui/CanvasScaler.h"
#include "engine/view/ui/EventSystem.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/view/ui/RectTransformUtility.h"
#include "match/CameraMove.h"

namespace {

// Tests a camera that zooms and drags over a tilemap, and the rules by which a role switches
// animations. The first camera tests use a hand-built Rig and either call CameraMove directly or
// queue input, which takes effect once the loop steps. MatchCameraOnMap repeats the wheel on a
// loaded map, where a window can claim it. The role tests play a skeleton, so attack and
// completion callbacks arrive as the loop advances its time.
struct Rig {
    engine::Camera* cam;
    CameraMove* move;
};

/// A 90 x 54 unit map (100 x 60 cells) centred on the origin, seen through a 1000 x 500 screen.
Rig MakeRig(float size) {
    // At 2:1 the view's half width is twice the orthographic size, so size 8 shows 32 x 16 units
    // and the bounds below can be worked out by hand.
    engine::Screen::SetSize(1000, 500);
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    auto* tm = wall->AddComponent<engine::Tilemap>();
    tm->SetCellBounds({{0, 0, 0}, {100, 60, 1}});
    wall->transform()->SetPosition({-45, -27, 0});
    engine::GameObject* camObj = engine::GameObject::Create("GameCamera");
    camObj->SetTag("MainCamera");
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->orthographicSize = size;
    engine::GameObject* moveObj = engine::GameObject::Create("CameraMove", camObj->transform());
    // Kept inactive until Camera and Map are assigned, so the component starts with both in place.
    moveObj->SetActive(false);
    auto* move = moveObj->AddComponent<CameraMove>();
    move->Camera = camObj->transform();
    move->Map = tm;
    moveObj->SetActive(true);
    return {cam, move};
}

TEST(MatchCamera, ZoomStaysBetweenSixAndSixteenAndNeverPastTheMapsEdge) {
    kmtest::MatchRecorders rec;
    Rig r = MakeRig(8);
    // A positive step zooms in: 8 - 5 = 3 falls below the smallest size and is held at 6, where a
    // further step changes nothing.
    r.move->TestToZoomCameraPhone(5);
    EXPECT_FLOAT_EQ(r.cam->orthographicSize, 6);
    r.move->TestToZoomCameraPhone(1);
    EXPECT_FLOAT_EQ(r.cam->orthographicSize, 6);

    r.cam->orthographicSize = 16;
    r.move->ComputeBounds(16);
    // 16 + 1 = 17 is over the limit, so the size stays, yet the bounds have already been worked
    // out for 17: a half width of 34, leaving the centre 45 - 34 = 11 units to the right.
    r.move->TestToZoomCameraPhone(-1);
    EXPECT_FLOAT_EQ(r.cam->orthographicSize, 16);
    EXPECT_FLOAT_EQ(r.move->cameraSize.y, 34); // the bounds of the size asked for, 17
    EXPECT_FLOAT_EQ(r.move->mapBoundsX.y, 45 - 34);

    // Standing on a bound, a zoom-out is refused even where a move would make it fit.
    r.cam->orthographicSize = 10;
    // MoveTo clamps by the camera's present size: at 10 the half width is 20, so x stops at -45 +
    // 20 = -25. The bounds left from size 17 would have stopped it at -11.
    r.move->MoveTo({-100, 0, -10});
    // Size 12 would need the centre at -45 + 24 = -21 or further right. The camera stands at -25
    // and is not shifted to make room.
    r.move->TestToZoomCameraPhone(-2);
    EXPECT_FLOAT_EQ(r.cam->orthographicSize, 10);
    EXPECT_FLOAT_EQ(r.cam->transform()->position().x, -45 + 20);
}

TEST(MatchCamera, TheWheelAndThePlusAndMinusKeysZoomWithinThePinchsBounds) {
    kmtest::MatchRecorders rec;
    Rig r = MakeRig(8);
    engine::Input::QueueMouseMove({500, 250});
    const auto scroll = [](float notches) {
        engine::Input::QueueScroll({0, notches});
        engine::Loop::StepFrames(1);
    };
    // Press and release fall in separate frames, so one call is one zoom step: Minus takes 6 to 7
    // and Plus takes it back.
    const auto press = [](engine::KeyCode key) {
        engine::Input::QueueKey(key, true);
        engine::Loop::StepFrames(1);
        engine::Input::QueueKey(key, false);
        engine::Loop::StepFrames(1);
    };
    scroll(1); // away from the player: closer
    EXPECT_FLOAT_EQ(r.cam->orthographicSize, 7);
    // 7 - 5 = 2 is held at 6, so a fast wheel obeys the same limit as a pinch.
    scroll(5);
    EXPECT_FLOAT_EQ(r.cam->orthographicSize, 6);
    press(engine::KeyCode::Minus);
    EXPECT_FLOAT_EQ(r.cam->orthographicSize, 7);
    press(engine::KeyCode::Plus);
    EXPECT_FLOAT_EQ(r.cam->orthographicSize, 6);
    // Standing on a bound, a zoom-out is refused as a pinch's is.
    r.move->MoveTo({-100, 0, -10});
    // At size 6 the camera stands at -45 + 12 = -33, while size 7 would need -31.
    scroll(-1);
    EXPECT_FLOAT_EQ(r.cam->orthographicSize, 6);
}

TEST(MatchCamera, UnderADisplayTheViewPassesTheMapsSideEdgesByTheSideColumns) {
    kmtest::MatchRecorders rec;
    Rig r = MakeRig(8);
    // The tests above have no CanvasScaler and get the bare map's bounds; with one in the scene
    // the side columns count too.
    auto* scaler = engine::GameObject::Create("Canvas")->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    // sideColumns is a width in canvas units; the scale for a 1000 x 500 screen turns it into
    // pixels.
    const float column = r.move->sideColumns * scaler->ComputeScale({1000, 500});
    // With a column of 0 both checks below would hold for the bare map's bounds and prove nothing.
    ASSERT_GT(column, 0);
    // A spot on the map's right edge comes out from under the right-hand column, and one on the left
    // edge from under the left-hand one.
    r.move->MoveTo({1e4f, 0, -10});
    EXPECT_LE(r.cam->WorldToScreenPoint({45, 0, 0}).x, 1000 - column + 1e-2f);
    r.move->MoveTo({-1e4f, 0, -10});
    EXPECT_GE(r.cam->WorldToScreenPoint({-45, 0, 0}).x, column - 1e-2f);
}

TEST(MatchCamera, PinchDirectionComesFromTheFingersDistance) {
    using E = CameraMove::isEnlargeuse;
    // The two old finger positions come first, then the two new ones. A distance going from 10 to
    // 20 is large and from 10 to 5 small; fingers that swap places keep their distance of 10,
    // which gives none.
    EXPECT_EQ(CameraMove::isEnLarge({0, 0, 0}, {10, 0, 0}, {0, 0, 0}, {20, 0, 0}), E::large);
    EXPECT_EQ(CameraMove::isEnLarge({0, 0, 0}, {10, 0, 0}, {0, 0, 0}, {5, 0, 0}), E::small);
    EXPECT_EQ(CameraMove::isEnLarge({0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {0, 0, 0}), E::none);
}

TEST(MatchCamera, ADragCountsItsTimeInFifthsOfASecondAndStaysInTheBounds) {
    kmtest::MatchRecorders rec;
    Rig r = MakeRig(8);
    // The press has a frame of its own, so the drag starts from a known point before the finger
    // moves.
    engine::Input::QueueMouseButton(0, true, {500, 250});
    engine::Loop::StepFrames(1);
    for (int i = 0; i < 27; ++i) { // 0.45 s of a finger moving every frame
        // The finger goes 40 pixels left each frame, 1080 in all, pushing the view right until the
        // bound holds it. The 0.45 s contain two whole fifths, hence a count of 2.
        engine::Input::QueueMouseMove({500.f - 40 * float(i + 1), 250});
        engine::Loop::StepFrames(1);
    }
    EXPECT_EQ(r.move->TouchTimeCount, 2);
    EXPECT_GT(r.cam->transform()->position().x, 0); // the view follows the finger
    EXPECT_LE(r.cam->transform()->position().x, r.move->mapBoundsX.y + 1e-4f);
    engine::Loop::StepFrames(3); // a resting finger keeps the count
    EXPECT_EQ(r.move->TouchTimeCount, 2);
    engine::Input::QueueMouseButton(0, false, {0, 250});
    engine::Loop::StepFrames(3);
    // Letting go clears the count, while merely resting did not.
    EXPECT_EQ(r.move->TouchTimeCount, 0);
}

// Gives access to the loaded map's own camera objects and to the place of a window element in
// screen pixels, so a test can put the pointer on it.
class MatchCameraOnMap : public kmtest::MatchOnMap {
protected:
    CameraMove* Move() { return gm->CameraMove->GetComponent<CameraMove>(); }
    engine::Camera* Cam() { return Move()->Camera->gameObject()->GetComponent<engine::Camera>(); }
    engine::Rect ScreenRectOf(const char* path) {
        // The path has to lead to an existing object with a RectTransform; both lookups are used
        // unchecked.
        auto* rt = engine::GameObject::Find(path)->GetComponent<engine::RectTransform>();
        return engine::RectTransformUtility::ScreenRect(rt, nullptr);
    }
};

TEST_F(MatchCameraOnMap, TheWheelOverAWindowIsTheWindowsAndZoomsOnlyOverTheWorld) {
    Load("MultiMap1");
    FarmerToBed(FreeRoom());
    engine::Loop::StepFrames(1);
    engine::Camera* cam = Cam();
    // Size 10 is well clear of the limits 6 and 16, so an unchanged size after the first scroll
    // means that the window kept it.
    cam->orthographicSize = 10;
    Move()->MoveTo({Move()->mapCenter.x, Move()->mapCenter.y, Move()->Camera->position().z});
    const engine::Rect button = ScreenRectOf("Canvas/GameUI/Right/UpgradeMax");
    engine::Input::QueueMouseMove({button.x + button.width / 2, button.y + button.height / 2});
    engine::Input::QueueScroll({0, 1});
    engine::Loop::StepFrames(2);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 10);
    const engine::Vec2 world{float(engine::Screen::width()) / 2, float(engine::Screen::height()) / 2};
    engine::Input::QueueMouseMove(world);
    engine::Loop::StepFrames(1);
    // If a window lay under the middle of the screen too, the second scroll would not reach the
    // world.
    ASSERT_FALSE(engine::EventSystem::IsPointerOverGameObject(0));
    engine::Input::QueueScroll({0, 1});
    engine::Loop::StepFrames(2);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 10 - CameraMove::kZoomStep);
}

// Counts the two animation callbacks in place of the base's own handling, so a test sees how often
// the timeline fired them.
struct Animated : RoleController {
    int attacks = 0, completions = 0;
    void AttackEvent() override { ++attacks; }
    void CompleteEvent(engine::TrackEntry&) override { ++completions; }
};

Animated* AnimatedRole() {
    engine::GameObject* g = engine::GameObject::Create("role");
    engine::GameObject* sk = engine::GameObject::Create("Skeleton", g->transform());
    auto* view = sk->AddComponent<engine::SkeletonAnimation>();
    view->skeletonDataAsset = "SkeletonAnmi/SkeletonAsset/Farmer01";
    auto* role = g->AddComponent<Animated>();
    role->skeletonAnmi = view;
    return role;
}

TEST(RoleAnimation, AnAttackWhileRunningBecomesRunAttackAndHoldsOffRunAndAwait) {
    kmtest::MatchRecorders rec;
    Animated* r = AnimatedRole();
    r->SetCharacterState("run");
    r->SetCharacterState("attack");
    EXPECT_EQ(r->currentAnmi, "run_attack");
    EXPECT_FALSE(r->skeletonAnmi->loop); // the switch plays it once, SetCharacterState would loop it
    r->SetCharacterState("run");
    r->SetCharacterState("await");
    EXPECT_EQ(r->currentAnmi, "run_attack");
    engine::Loop::StepSeconds(0.35);
    EXPECT_EQ(r->attacks, 1);     // the "attack" event at 0.3 s
    r->SetCharacterState("walk"); // leaving run_attack frees run and await again
    EXPECT_TRUE(r->isCanRun);
    r->SetCharacterState("await");
    EXPECT_EQ(r->currentAnmi, "await");
}

TEST(RoleAnimation, AnAttackBlocksAwaitAndTheSameAnimationIsNotRestarted) {
    kmtest::MatchRecorders rec;
    Animated* r = AnimatedRole();
    r->SetCharacterState("attack");
    engine::Loop::StepSeconds(0.4);
    // One completion at 0.6 s shows that time ran on from the first start; after a restart here
    // the animation would be just 0.2 s in.
    r->SetCharacterState("attack"); // already playing: no restart
    engine::Loop::StepSeconds(0.2);
    EXPECT_EQ(r->attacks, 1);
    EXPECT_EQ(r->completions, 1);
    // The attack has completed once by now, yet await is still refused while attack is the current
    // animation.
    r->SetCharacterState("await");
    EXPECT_EQ(r->currentAnmi, "attack");
    r->SetCharacterState("role");
    EXPECT_TRUE(r->isShoundAttackTimeCount);
}

} // namespace
