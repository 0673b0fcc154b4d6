// Ray cast order, event delivery to the front receiver, pass-through, and click versus drag.
#include "UiFixture.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/view/Camera.h"
#include "engine/view/ui/Button.h"
#include "engine/view/ui/CanvasGroup.h"
#include "engine/view/ui/EventSystem.h"
#include "engine/view/ui/ExecuteEvents.h"
#include "engine/view/ui/Mask.h"
#include "engine/view/ui/ScrollRect.h"
#include "engine/world/physics/BoxCollider2D.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace viewtest;

namespace {
// One log for the whole file: every Probe appends to it in call order, so an exact comparison
// checks order as well as content. Tests clear it after their set-up frame and before the first
// input, which keeps hover events from set-up and entries from earlier tests out of the result.
std::vector<std::string> g_events;

/// Records every pointer event it gets as "object:Event".
class Probe : public Component,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IPointerEnterHandler,
              public IPointerExitHandler {
public:
    void OnPointerDown(PointerEventData&) override { Rec("Down"); }
    void OnPointerUp(PointerEventData&) override { Rec("Up"); }
    void OnPointerClick(PointerEventData&) override { Rec("Click"); }
    void OnPointerEnter(PointerEventData&) override { Rec("Enter"); }
    void OnPointerExit(PointerEventData&) override { Rec("Exit"); }
    void Rec(const char* what) { g_events.push_back(name() + ":" + what); }
};

/// Hands a click on its object to the next object under the pointer.
class PassThrough : public Component, public IPointerClickHandler {
public:
    // Casts again at the event's position and hands the same event to the first hit that is not
    // this object. The return ends the search after that one object, whether or not it handles
    // clicks; without it everything further back would be clicked too. With nothing else under the
    // pointer the click goes no further.
    void OnPointerClick(PointerEventData& e) override {
        for (const RaycastResult& r : EventSystem::RaycastAll(e.position))
            if (r.gameObject.get() != gameObject()) {
                ExecuteEvents::Execute(r.gameObject.get(), e, ExecuteEvents::pointerClickHandler);
                return;
            }
    }
};

// Keeps the order of the hits, so comparing the names with a list also checks which object is in
// front.
std::vector<std::string> Names(const std::vector<RaycastResult>& hits) {
    std::vector<std::string> out;
    for (const RaycastResult& r : hits)
        out.push_back(r.gameObject->name());
    return out;
}
} // namespace

// All the images but Elsewhere cover the screen centre, so only sorting and the two opt-outs
// decide the result. The canvas with order 5 comes before the one with order 0. Inside it a later
// sibling beats an earlier one together with its children, and a child beats its parent: Over,
// then Child, then Under.
TEST(Raycast, FrontFirstAcrossCanvasesSiblingsAndGroups) {
    Canvas* back = MakeCanvas("Back", 0);
    Canvas* front = MakeCanvas("Front", 5);
    MakeImage("BackPanel", back->transform(), {0, 0}, {300, 300});
    Image* under = MakeImage("Under", front->transform(), {0, 0}, {200, 200});
    MakeImage("Over", front->transform(), {0, 0}, {100, 100});
    MakeImage("Child", under->transform(), {0, 0}, {50, 50});
    // NoTarget and Ghost are later siblings than Over and would head the list if they took rays.
    // One opts out through its own flag, the other through its group.
    Image* noTarget = MakeImage("NoTarget", front->transform(), {0, 0}, {100, 100});
    noTarget->SetRaycastTarget(false);
    Image* ghost = MakeImage("Ghost", front->transform(), {0, 0}, {100, 100});
    ghost->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    // Spans x 445 to 495 on screen, so the ray at x 270 misses it although it is the last sibling.
    MakeImage("Elsewhere", front->transform(), {200, 0}, {50, 50});
    Loop::StepFrames(1);

    Vec2 centre{270, 480};
    EXPECT_EQ(Names(EventSystem::RaycastAll(centre)),
              (std::vector<std::string>{"Over", "Child", "Under", "BackPanel"}));
    // The largest image, BackPanel, spans x 120 to 420 and y 330 to 630, so the screen corner lies
    // outside them all.
    EXPECT_TRUE(EventSystem::RaycastAll({0, 0}).empty());
}

TEST(Raycast, MasksClipWhatTheyHide) {
    Canvas* canvas = MakeCanvas();
    Image* view = MakeImage("View", canvas->transform(), {0, 0}, {100, 100});
    view->gameObject()->AddComponent<RectMask2D>();
    MakeImage("Row", view->transform(), {0, 100}, {100, 100}); // entirely above the view
    Loop::StepFrames(1);
    // Row spans y 530 to 630 and contains this point, but the mask on its parent ends at y 530.
    // The clipped part must not take the ray, and View itself does not reach that high.
    EXPECT_EQ(Names(EventSystem::RaycastAll({270, 580})), std::vector<std::string>{});
    EXPECT_EQ(Names(EventSystem::RaycastAll({270, 480})), std::vector<std::string>{"View"});
}

TEST(Raycast, CanvasWithoutRaycasterIsNotHit) {
    // Built by hand instead of through MakeCanvas, with nothing but a Canvas added. The image
    // covers the tested point, so an empty result comes from the canvas and not from the geometry.
    auto* g = GameObject::Create<RectTransform>("Plain");
    g->AddComponent<Canvas>();
    MakeImage("Img", g->transform(), {0, 0}, {100, 100});
    Loop::StepFrames(1);
    EXPECT_TRUE(EventSystem::RaycastAll({270, 480}).empty());
}

// Both images carry a Probe and contain the point. The whole log is compared, so a single "Back:"
// entry would fail the test.
TEST(PointerEvents, TapGoesToTheFrontReceiverOnly) {
    Canvas* canvas = MakeCanvas();
    Image* back = MakeImage("Back", canvas->transform(), {0, 0}, {200, 200});
    back->gameObject()->AddComponent<Probe>();
    Image* front = MakeImage("Front", canvas->transform(), {0, 0}, {100, 100});
    front->gameObject()->AddComponent<Probe>();
    Loop::StepFrames(1);
    g_events.clear();
    Tap({270, 480});
    // The mouse still hovers after the release, so it enters again.
    EXPECT_EQ(g_events, (std::vector<std::string>{"Front:Enter", "Front:Down", "Front:Up", "Front:Click",
                                                  "Front:Exit", "Front:Enter"}));
}

TEST(PointerEvents, ReleaseOutsideIsNoClick) {
    Canvas* canvas = MakeCanvas();
    MakeImage("Target", canvas->transform(), {0, 0}, {100, 100})->gameObject()->AddComponent<Probe>();
    Loop::StepFrames(1);
    g_events.clear();
    Input::QueueMouseButton(0, true, {270, 480});
    // The press gets a frame of its own, so it is handled at the centre before the release arrives
    // at another position.
    Loop::StepFrames(1);
    // The target spans x 220 to 320 and y 430 to 530, so (10, 10) is well outside. The pressed
    // object still gets its Up there, before the Exit, but no Click.
    Input::QueueMouseButton(0, false, {10, 10});
    Loop::StepFrames(2);
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"Target:Enter", "Target:Down", "Target:Up", "Target:Exit"}));
}

TEST(PointerEvents, PassThroughReachesTheObjectBelow) {
    Canvas* canvas = MakeCanvas();
    MakeImage("Below", canvas->transform(), {0, 0}, {200, 200})->gameObject()->AddComponent<Probe>();
    Image* top = MakeImage("Top", canvas->transform(), {0, 0}, {100, 100});
    top->gameObject()->AddComponent<PassThrough>();
    Loop::StepFrames(1);
    g_events.clear();
    Tap({270, 480});
    // Top is in front and takes the click, then forwards it. Exactly one click shows that the
    // object below is reached through the handler and not a second time by the normal delivery.
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "Below:Click"), 1);
    // PassThrough handles clicks only, and the press is not handed down to Below.
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "Below:Down"), 0);
}

TEST(PointerEvents, WorldObjectsWithCollidersGetTapsTheUiDoesNotTake) {
    auto* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 4.8f; // 100 px a unit, centre (270, 480)
    // World (1, 1) is screen (370, 580), so the collider covers x 320 to 420 and y 530 to 630.
    // Cover takes x 370 to 420 and y 580 to 630 of that, which leaves (350, 560) open to the world
    // and hides (395, 605).
    auto* spot = GameObject::Create("Spot");
    spot->transform()->SetPosition({1, 1, 0});
    spot->AddComponent<BoxCollider2D>();
    spot->AddComponent<Probe>();
    Canvas* canvas = MakeCanvas();
    MakeImage("Cover", canvas->transform(), {125, 125}, {50, 50}); // over the spot's upper-right quarter
    Loop::StepFrames(2);
    g_events.clear();
    Tap({350, 560}); // world (0.8, 0.8): the spot, no UI above
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "Spot:Click"), 1);
    // The log is not cleared between the taps, so the count stays at 1 when a tap gives the spot
    // no click. Cover is given no click handler here, yet it still keeps the tap from the world
    // object behind it.
    Tap({395, 605}); // world (1.25, 1.25): under the cover
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "Spot:Click"), 1);
    Tap({100, 100}); // nothing there
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "Spot:Click"), 1);
}

TEST(PointerEvents, TriggerOnTheSameSpotNeverHidesAClickableCollider) {
    // A sensor and a click area on one spot tie on sorting and depth; the click must arrive whichever
    // collider the physics query meets first.
    for (bool sensorFirst : {true, false}) {
        auto* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->orthographicSize = 4.8f; // 100 px a unit, centre (270, 480)
        auto* spot = GameObject::Create("Spot");
        // Creates the sensor when called, so the same code can run before or after the click area
        // is made. Parenting with false keeps the local position, which puts both colliders on the
        // spot's origin, the screen centre.
        auto addSensor = [&] {
            auto* sensor = GameObject::Create("Sensor");
            sensor->transform()->SetParent(spot->transform(), false);
            sensor->AddComponent<BoxCollider2D>()->isTrigger = true;
        };
        if (sensorFirst) addSensor();
        auto* click = GameObject::Create("Click");
        click->transform()->SetParent(spot->transform(), false);
        // Both colliders are triggers, so this flag cannot tell them apart; only the click area
        // has a handler.
        click->AddComponent<BoxCollider2D>()->isTrigger = true;
        click->AddComponent<Probe>();
        if (!sensorFirst) addSensor();
        Loop::StepFrames(2);
        g_events.clear();
        Tap({270, 480});
        EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "Click:Click"), 1) << sensorFirst;
        // Clears the scene for the second order. A Click object left from the first pass would lie
        // on the same point and could take the tap or add to the count.
        DestroyImmediate(spot);
        DestroyImmediate(cam);
    }
}

TEST(PointerEvents, HandlerThatDestroysItsWindowIsSafe) {
    Canvas* canvas = MakeCanvas();
    Image* window = MakeImage("Window", canvas->transform(), {0, 0}, {200, 200});
    auto* button =
        MakeImage("Close", window->transform(), {0, 0}, {100, 100})->gameObject()->AddComponent<Button>();
    int clicks = 0;
    // The button is a child of the window, so the listener destroys the very object whose click is
    // being delivered. The code that called it has to cope with the button being gone when the
    // listener returns.
    button->onClick().AddListener([&] {
        ++clicks;
        DestroyImmediate(window->gameObject());
    });
    Loop::StepFrames(1);
    Tap({270, 480});
    // The same point again, now with no window. If the listener ran a second time it would count 2
    // and destroy through a pointer that is no longer valid.
    Tap({270, 480});
    EXPECT_EQ(clicks, 1);
}

TEST(PointerEvents, DisabledButtonAndLockedGroupIgnoreClicks) {
    Canvas* canvas = MakeCanvas();
    auto* a =
        MakeImage("A", canvas->transform(), {-100, 0}, {100, 100})->gameObject()->AddComponent<Button>();
    auto* b = MakeImage("B", canvas->transform(), {100, 0}, {100, 100})->gameObject()->AddComponent<Button>();
    // One counter for both buttons: a click that gets through on either makes it non-zero. A spans
    // x 120 to 220 and B x 320 to 420, so each tap below lands in the middle of one button.
    int hits = 0;
    a->onClick().AddListener([&] { ++hits; });
    b->onClick().AddListener([&] { ++hits; });
    // Two ways to switch a button off: A through its own flag, B through a group on its object
    // while its own flag is left alone.
    a->SetInteractable(false);
    b->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
    Loop::StepFrames(1);
    Tap({170, 480});
    Tap({370, 480});
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(a->currentState(), Selectable::State::Disabled);
}

namespace {
/// A vertical list of ten 100-high buttons in a 200 x 300 view.
struct ScrollList {
    ScrollRect* scroll;
    RectTransform* content;
    // Clicks per row, indexed by row number.
    std::vector<int> clicks = std::vector<int>(10, 0);
    // Builds a 1000-high content in a 300-high view, which leaves 700 to scroll. The content's
    // anchored y is 0 with the list at its top and grows to 700 at its end; the scroll tests rely
    // on these numbers.
    explicit ScrollList(bool inertia) {
        Canvas* canvas = MakeCanvas();
        Image* view = MakeImage("View", canvas->transform(), {0, 0}, {200, 300});
        view->gameObject()->AddComponent<RectMask2D>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->SetHorizontal(false);
        scroll->SetInertia(inertia);
        content = MakeRect("Content", view->transform(), {0, 0}, {200, 1000});
        // Hangs the content from the view's top edge and stretches it across the width. With the
        // pivot on its own top edge, the anchored y is then simply the distance scrolled.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({.5f, 1});
        // With stretched anchors the width is an addition to the parent's, so it has to become 0;
        // the 200 given above would make the content 400 wide.
        content->SetSizeDelta({0, 1000});
        scroll->SetContent(content);
        for (int i = 0; i < 10; ++i) {
            // Row i is centred 50 + 100 * i below the content's top: row 0 covers 0 to 100 and row
            // 9 covers 900 to 1000, which fills the content exactly.
            RectTransform* row =
                MakeRect("Row" + std::to_string(i), content, {0, -50.f - 100.f * float(i)}, {200, 100});
            row->SetAnchors({.5f, 1}, {.5f, 1});
            auto* b = row->gameObject()->AddComponent<Image>()->gameObject()->AddComponent<Button>();
            // The listener keeps a pointer to this struct, so a ScrollList must stay where it was
            // built and outlive the input sent to its rows. Copying or moving one would leave the
            // listeners counting in the old object.
            b->onClick().AddListener([this, i] { ++clicks[size_t(i)]; });
        }
        Loop::StepFrames(1);
    }
};
} // namespace

TEST(ScrollView, TapClicksTheRowAndDragScrollsWithoutClicking) {
    ScrollList list(false);
    // The view spans y 330..630 on screen; row 0 is its top 100.
    Tap({270, 580});
    EXPECT_EQ(list.clicks[0], 1);

    // 200 px in steps of 20: the drag starts once the pointer is past the 10 px threshold, and the
    // content follows the pointer from there, 180 px.
    DragMouse({270, 580}, {270, 780}, 10);
    // The pointer went down on row 0 and up far above the view. Once the press has become a drag,
    // neither the pressed row nor the one scrolled into its place gets a click.
    EXPECT_EQ(list.clicks[0], 1);
    EXPECT_EQ(list.clicks[2], 0);
    EXPECT_NEAR(list.content->anchoredPosition().y, 180, 1e-3);
    // The normalised position is 1 at the top and 0 at the end, so 180 of 700 scrolled gives about
    // 0.743.
    EXPECT_NEAR(list.scroll->verticalNormalizedPosition(), 1 - 180.f / 700.f, 1e-4);

    // Without inertia the list stays where the drag left it.
    Loop::StepFrames(30);
    EXPECT_NEAR(list.content->anchoredPosition().y, 180, 1e-3);
    // The same screen point lies 50 below the view's top, which is now 180 + 50 = 230 down the
    // content: row 2, which covers 200 to 300.
    Tap({270, 580});
    EXPECT_EQ(list.clicks[2], 1);
}

TEST(ScrollView, InertiaCarriesOnAfterAQuickDrag) {
    ScrollList list(true);
    DragMouse({270, 400}, {270, 500}, 2);
    // Read once the drag is over, so the growth checked below comes from the glide alone and not
    // from the pointer.
    float released = list.content->anchoredPosition().y;
    Loop::StepFrames(20);
    EXPECT_GT(list.content->anchoredPosition().y, released + 20);
    EXPECT_LE(list.content->anchoredPosition().y, 700 + 1e-3); // clamped back into range by the spring
}

TEST(ScrollView, NormalisedPositionMovesContent) {
    ScrollList list(false);
    // No frame is stepped between setting and reading, so the content has to move at once. The
    // offset is (1 - position) * 700: 700 for 0 and 350 for 0.5.
    list.scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(list.content->anchoredPosition().y, 700, 1e-3);
    list.scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(list.content->anchoredPosition().y, 350, 1e-3);
}

TEST(ScrollView, WheelScrollsTheListUnderThePointer) {
    ScrollList list(false);
    list.scroll->SetScrollSensitivity(30);
    // With clamping the position stops at the limit, so the last check can expect exactly 0 and
    // not an overshoot on its way back.
    list.scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    // The wheel goes to what lies under the pointer, so the pointer is put over the list first.
    Input::QueueMouseMove({270, 480});
    Input::QueueScroll({0, -2}); // two notches towards the player: the list moves on down
    Loop::StepFrames(2);
    EXPECT_NEAR(list.content->anchoredPosition().y, 60, 1e-3);
    // Ten notches at 30 would move 300 back from 60, to -240; the clamp holds the list at 0.
    Input::QueueScroll({0, 10});
    Loop::StepFrames(2);
    EXPECT_NEAR(list.content->anchoredPosition().y, 0, 1e-3); // clamped at the top
}
