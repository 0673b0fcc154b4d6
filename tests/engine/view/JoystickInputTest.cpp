// The input queue's frame rules and the virtual joystick's deflection from keys and drags.
#include "UiFixture.h"

#include "engine/view/ui/Joystick.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace engine;
using namespace viewtest;

// These tests queue key, mouse and touch events on the static Input class, step Loop one or more
// frames, and then read state back from Input or from a Joystick. Queued events have no effect
// until a frame runs, so each check follows a StepFrames call. The joystick tests share MakeStick,
// which builds a 200 x 200 stick on an overlay canvas; its radius is therefore 100 pixels, and
// drag positions are chosen as offsets from its centre.
TEST(Input, PressAndReleaseInOneFrameAreSeenOnTwo) {
    // Both events are queued before a frame runs. The press is reported on the first frame and the
    // release is held back to the second, so a quick tap is not lost.
    Input::QueueKey(KeyCode::Space, true);
    Input::QueueKey(KeyCode::Space, false);
    Loop::StepFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    Loop::StepFrames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    Loop::StepFrames(1);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
}

TEST(Input, MouseIsTouchZeroThroughItsPhases) {
    std::vector<TouchPhase> phases;
    Input::QueueMouseButton(0, true, {10, 10});
    Loop::StepFrames(1);
    phases.push_back(Input::GetTouch(0).phase);
    // A frame with no queued event turns the held touch from Began into Stationary.
    Loop::StepFrames(1);
    phases.push_back(Input::GetTouch(0).phase);
    Input::QueueMouseMove({30, 15});
    Loop::StepFrames(1);
    phases.push_back(Input::GetTouch(0).phase);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(20, 5));
    // The axis reads a tenth of the pixel movement: 20 pixels across give 2.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2);
    Input::QueueMouseButton(0, false, {30, 15});
    Loop::StepFrames(1);
    // A lifted touch stays readable for the frame that reports Ended; it leaves the list one frame
    // later.
    phases.push_back(Input::GetTouch(0).phase);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Loop::StepFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Moved,
                                               TouchPhase::Ended}));
}

TEST(Input, SecondFingerCountsAsATouch) {
    Input::QueueMouseButton(0, true, {10, 10});
    Input::QueueTouch(1, TouchAction::Down, {100, 100});
    Loop::StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, Vec2(100, 100));
}

namespace {
struct KeyCase {
    std::vector<KeyCode> keys;
    Vec2 expected;
};
// GoogleTest finds PrintTo by argument-dependent lookup and uses it to show the parameter, so it
// must stay in the namespace of KeyCase.
void PrintTo(const KeyCase& c, std::ostream* os) {
    for (KeyCode k : c.keys)
        *os << KeyCodeName(k) << ' ';
}
// Two keys at right angles give a vector of length 1, not (1, 1). This must be defined before
// kKeys, which reads it during initialisation.
const float kDiag = std::sqrt(0.5f);
// Opposite keys cancel to zero, while two keys for the same direction count once: S with DownArrow
// gives -1, not -2.
const KeyCase kKeys[] = {
    {{KeyCode::RightArrow}, {1, 0}},
    {{KeyCode::A}, {-1, 0}},
    {{KeyCode::LeftArrow, KeyCode::UpArrow}, {-kDiag, kDiag}},
    {{KeyCode::W, KeyCode::D}, {kDiag, kDiag}},
    {{KeyCode::A, KeyCode::D}, {0, 0}},
    {{KeyCode::S, KeyCode::DownArrow}, {0, -1}},
};
class JoystickKeys : public ::testing::TestWithParam<KeyCase> {};

Joystick* MakeStick() {
    Canvas* c = MakeCanvas();
    RectTransform* area = MakeRect("Stick", c->transform(), {0, -280}, {200, 200}); // centre at (270, 200)
    // The Image makes the rect take ray casts, which a mouse press needs in order to reach the
    // stick.
    area->gameObject()->AddComponent<Image>();
    auto* j = area->gameObject()->AddComponent<Joystick>();
    j->SetHandle(MakeRect("Handle", area, {0, 0}, {60, 60}));
    Loop::StepFrames(1);
    return j;
}
} // namespace

TEST_P(JoystickKeys, KeysDeflectTheStick) {
    Joystick* j = MakeStick();
    for (KeyCode k : GetParam().keys)
        Input::QueueKey(k, true);
    Loop::StepFrames(1);
    EXPECT_NEAR(j->Horizontal(), GetParam().expected.x, 1e-5);
    EXPECT_NEAR(j->Vertical(), GetParam().expected.y, 1e-5);
}
INSTANTIATE_TEST_SUITE_P(Keys, JoystickKeys, ::testing::ValuesIn(kKeys));

TEST(Joystick, DragDeflectsWithinTheUnitCircle) {
    Joystick* j = MakeStick();
    Input::QueueMouseButton(0, true, {270, 200});
    Loop::StepFrames(1);
    EXPECT_TRUE(j->dragging());
    EXPECT_EQ(j->Direction(), Vec2(0, 0));
    // The offset (50, 50) has length 70.7, inside the radius of 100, so nothing is clamped and the
    // handle follows the pointer exactly.
    Input::QueueMouseMove({320, 250}); // half the radius right and up
    Loop::StepFrames(1);
    EXPECT_NEAR(j->Horizontal(), 0.5f, 1e-5);
    EXPECT_NEAR(j->Vertical(), 0.5f, 1e-5);
    EXPECT_EQ(j->handle()->anchoredPosition(), Vec2(50, 50));
    Input::QueueMouseMove({570, 200}); // three radii right: clamped to full deflection
    Loop::StepFrames(1);
    EXPECT_NEAR(j->Horizontal(), 1, 1e-5);
    EXPECT_NEAR(j->Vertical(), 0, 1e-5);
    // The drag wins over keys; the release recentres.
    Input::QueueKey(KeyCode::LeftArrow, true);
    Loop::StepFrames(1);
    EXPECT_NEAR(j->Horizontal(), 1, 1e-5);
    Input::QueueMouseButton(0, false, {570, 200});
    // The key is released together with the button; if it were still held, it would deflect the
    // stick once the drag ended.
    Input::QueueKey(KeyCode::LeftArrow, false);
    Loop::StepFrames(2);
    EXPECT_EQ(j->Direction(), Vec2(0, 0));
    EXPECT_EQ(j->handle()->anchoredPosition(), Vec2(0, 0));
}

TEST(Joystick, DeadZoneAndAxisOptions) {
    Joystick* j = MakeStick();
    j->deadZone = 0.2f;
    j->axisOptions = Joystick::AxisOptions::Horizontal;
    Input::QueueMouseButton(0, true, {280, 300});
    Loop::StepFrames(1);
    EXPECT_EQ(j->Direction(), Vec2(0, 0)); // 0.1 across is inside the dead zone; up is not an axis here
    Input::QueueMouseMove({330, 300});
    Loop::StepFrames(1);
    // 60 of 100 pixels give 0.6. The dead zone is a plain threshold: rescaling the range above 0.2
    // would give 0.5 instead.
    EXPECT_NEAR(j->Horizontal(), 0.6f, 1e-5);
    EXPECT_EQ(j->Vertical(), 0);
}
