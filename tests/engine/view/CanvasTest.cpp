// Canvas scaling and the conversions between screen points and canvas rectangles.
#include "UiFixture.h"

#include "engine/view/Camera.h"
#include "engine/view/Screen.h"
#include "engine/view/View.h"
#include "engine/view/ui/Button.h"
#include "engine/view/ui/CanvasScaler.h"
#include "engine/view/ui/EventSystem.h"
#include "engine/view/ui/RectTransformUtility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace engine;
using namespace viewtest;

namespace {
struct ScaleCase {
    Vec2 screen;
    CanvasScaler::ScreenMatchMode mode;
    float match;
    float expected;
};
void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.screen << " mode " << int(c.mode) << " match " << c.match;
}
using M = CanvasScaler::ScreenMatchMode;
// Reference 1080 x 1920.
const ScaleCase kScales[] = {
    {{540, 960}, M::MatchWidthOrHeight, 0, 0.5f},
    {{540, 960}, M::MatchWidthOrHeight, 1, 0.5f},
    {{1080, 1080}, M::MatchWidthOrHeight, 0, 1.f},
    {{1080, 1080}, M::MatchWidthOrHeight, 1, 0.5625f},
    {{1080, 1080}, M::MatchWidthOrHeight, .5f, .75f},
    {{1080, 1080}, M::Expand, 0, 0.5625f},
    {{1080, 1080}, M::Shrink, 0, 1.f},
};
class Scales : public ::testing::TestWithParam<ScaleCase> {};
} // namespace

TEST_P(Scales, ScaleWithScreenSize) {
    CanvasScaler s;
    s.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    s.referenceResolution = {1080, 1920};
    s.screenMatchMode = GetParam().mode;
    s.matchWidthOrHeight = GetParam().match;
    EXPECT_NEAR(s.ComputeScale(GetParam().screen), GetParam().expected, 1e-5);
}
INSTANTIATE_TEST_SUITE_P(Screens, Scales, ::testing::ValuesIn(kScales));

TEST(Canvas, ScaledOverlayFillsAnUprightScreen) {
    Canvas* c = MakeCanvas();
    auto* s = c->gameObject()->AddComponent<CanvasScaler>();
    s->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    s->referenceResolution = {1080, 1920};
    Loop::StepFrames(1);
    EXPECT_EQ(c->rectTransform()->rect().size(), Vec2(1080, 1920));
    Screen::SetSize(1080, 2340);
    Loop::StepFrames(1);
    EXPECT_EQ(c->rectTransform()->rect().size(), Vec2(1080, 2340));
}

namespace {
struct AreaCase {
    int w, h;
    Rect area;
};
const AreaCase kAreas[] = {
    {540, 960, {0, 0, 540, 960}}, // the phone shapes the screens are made for, used whole
    {720, 1280, {0, 0, 720, 1280}},    {1080, 2340, {0, 0, 1080, 2340}}, // 9 : 19.5
    {1280, 720, {437, 0, 405, 720}},                                     // wider: the centred 9 : 16 column
    {1920, 1080, {656, 0, 608, 1080}}, {800, 600, {231, 0, 338, 600}},   {1080, 1080, {236, 0, 608, 1080}},
    {400, 1000, {0, 66, 400, 867}}, // narrower than 9 : 19.5: the centred band
};
void PrintTo(const AreaCase& c, std::ostream* os) {
    *os << c.w << "x" << c.h;
}
class Areas : public ::testing::TestWithParam<AreaCase> {};
} // namespace

TEST_P(Areas, UprightAreaOfTheScreen) {
    Screen::SetSize(GetParam().w, GetParam().h);
    EXPECT_EQ(Screen::UprightArea(), GetParam().area);
}
INSTANTIATE_TEST_SUITE_P(Screens, Areas, ::testing::ValuesIn(kAreas));

TEST(Canvas, WideScreenLaysTheCanvasOutInTheCentreAndAgainWhenResized) {
    Canvas* c = MakeCanvas();
    auto* s = c->gameObject()->AddComponent<CanvasScaler>();
    s->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    s->referenceResolution = {1080, 1920};
    s->matchWidthOrHeight = .5f;
    RectTransform* rt = MakeRect("Left", c->transform(), {0, 0}, {100, 100});
    rt->SetAnchors({0, .5f}, {0, .5f});
    rt->SetPivot({0, .5f});
    Screen::SetSize(1280, 720);
    Loop::StepFrames(1);
    EXPECT_EQ(c->rectTransform()->rect().size(), Vec2(1080, 1920));
    // The canvas's left edge is the column's, not the window's.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {440, 360}, nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {20, 360}, nullptr));
    Screen::SetSize(540, 960);
    Loop::StepFrames(1);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {20, 480}, nullptr));
    // A tall phone keeps the 9:16 canvas's width, so nothing laid out across it falls off the sides.
    Screen::SetSize(1080, 2340);
    Loop::StepFrames(1);
    EXPECT_EQ(c->rectTransform()->rect().size(), Vec2(1080, 2340));
}

namespace {
struct EdgeCase {
    const char* name;
    Vec2 offsetMin, offsetMax; // stretched over the canvas (1080 x 1920 units, 0.375 px a unit)
    bool sprite;
    Rect drawn; // screen pixels at 1280 x 720, where the canvas is the column x 437..842
};
void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << c.name;
}
const EdgeCase kEdges[] = {
    {"Dim", {0, 0}, {0, 0}, false, {0, 0, 1280, 720}},
    // A tutorial panel over the top: its bottom edge is inside the canvas and stays.
    {"TopMask", {0, 1200}, {0, 0}, false, {0, 450, 1280, 270}},
    // Left of a target: only its left edge is the canvas's.
    {"LeftMask", {0, 400}, {-800, -720}, false, {0, 150, 542, 300}},
    {"Picture", {0, 0}, {0, 0}, true, {437, 0, 405, 720}},
};
class CanvasEdges : public ::testing::TestWithParam<EdgeCase> {};

Rect DrawnRect(const DrawList& list, const std::string& source) {
    Rect out{};
    for (const DrawCommand& c : list.commands) {
        if (c.source != source || c.vertices.empty()) continue;
        Vec2 lo = c.vertices.front().pos, hi = lo;
        for (const DrawVertex& v : c.vertices) {
            lo = {std::min(lo.x, v.pos.x), std::min(lo.y, v.pos.y)};
            hi = {std::max(hi.x, v.pos.x), std::max(hi.y, v.pos.y)};
        }
        out = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    return out;
}

void ExpectRect(Rect got, Rect want) {
    EXPECT_NEAR(got.x, want.x, .01f);
    EXPECT_NEAR(got.y, want.y, .01f);
    EXPECT_NEAR(got.width, want.width, .01f);
    EXPECT_NEAR(got.height, want.height, .01f);
}

bool Hit(Vec2 at, const GameObject* g) {
    for (const RaycastResult& r : EventSystem::RaycastAll(at))
        if (r.gameObject.get() == g) return true;
    return false;
}
} // namespace

// A plain-colour image on the canvas's edge reaches the window's edge in a wide window, drawn and hit,
// on those sides only; a picture keeps to the canvas; on the phone screen nothing changes.
TEST_P(CanvasEdges, PlainImageOnTheCanvasEdgeReachesTheWindowEdge) {
    const EdgeCase& e = GetParam();
    Canvas* c = MakeCanvas();
    auto* s = c->gameObject()->AddComponent<CanvasScaler>();
    s->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    s->referenceResolution = {1080, 1920};
    s->matchWidthOrHeight = .5f;
    Image* image = MakeImage(e.name, c->transform(), {0, 0}, {0, 0});
    RectTransform* rt = image->rectTransform();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin(e.offsetMin);
    rt->SetOffsetMax(e.offsetMax);
    image->SetColor({0, 0, 0, .6f});
    if (e.sprite) {
        auto d = std::make_shared<SpriteData>();
        d->key = "Frame";
        d->textureSize = {50, 50};
        d->rect = {0, 0, 50, 50};
        image->SetSprite(Sprite(d));
    }
    Screen::SetSize(1280, 720);
    Loop::StepFrames(1);
    ExpectRect(DrawnRect(View::BuildDrawList(), e.name), e.drawn);
    // The side strips, above and below the inner edges of the panels, and the column.
    for (Vec2 at : {Vec2{100, 300}, Vec2{100, 500}, Vec2{1200, 600}, Vec2{1200, 100}, Vec2{600, 200}})
        EXPECT_EQ(Hit(at, image->gameObject()), e.drawn.Contains(at)) << at;

    Screen::SetSize(540, 960);
    Loop::StepFrames(1);
    const Rect phone = RectTransformUtility::ScreenRect(rt, nullptr);
    EXPECT_EQ(image->ReachedRect(), rt->rect());
    ExpectRect(DrawnRect(View::BuildDrawList(), e.name), phone);
}
INSTANTIATE_TEST_SUITE_P(Images, CanvasEdges, ::testing::ValuesIn(kEdges));

TEST(Canvas, ScreenPointToCanvasPoint) {
    Canvas* c = MakeCanvas();
    auto* s = c->gameObject()->AddComponent<CanvasScaler>();
    s->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    s->referenceResolution = {1080, 1920};
    RectTransform* panel = MakeRect("Panel", c->transform(), {100, -200}, {400, 400});
    Loop::StepFrames(1);
    // Canvas units are half a pixel here; the panel's centre is at screen (270 + 50, 480 - 100).
    Vec2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, {320, 380}, nullptr, local));
    EXPECT_NEAR(local.x, 0, 1e-3);
    EXPECT_NEAR(local.y, 0, 1e-3);
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, {420, 380}, nullptr, local));
    EXPECT_NEAR(local.x, 200, 1e-3);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(panel, {419, 380}, nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(panel, {421, 380}, nullptr));
}

TEST(Canvas, CameraCanvasSeenThroughTheUiCamera) {
    auto* camGo = GameObject::Create("UICamera");
    camGo->transform()->SetPosition({10, 5, -10});
    auto* cam = camGo->AddComponent<Camera>();
    Canvas* c = MakeCanvas();
    c->renderMode = RenderMode::ScreenSpaceCamera;
    c->worldCamera = Ref<Camera>(cam);
    auto* button =
        MakeImage("Button", c->transform(), {135, 0}, {100, 100})->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    Loop::StepFrames(1);
    EXPECT_EQ(c->eventCamera(), cam);
    // The button's world centre projects to its screen position.
    Vec2 screen = RectTransformUtility::WorldToScreenPoint(cam, button->transform()->position());
    EXPECT_NEAR(screen.x, 405, 1e-2);
    EXPECT_NEAR(screen.y, 480, 1e-2);
    Vec2 local;
    RectTransformUtility::ScreenPointToLocalPointInRectangle(button->GetComponent<RectTransform>(),
                                                             {455, 480}, cam, local);
    EXPECT_NEAR(local.x, 50, 1e-2);
    Tap({405, 480});
    EXPECT_EQ(clicks, 1);
}

TEST(CameraMaths, WorldAndScreenRoundTrip) {
    auto* g = GameObject::Create("Main");
    g->SetTag("MainCamera");
    g->transform()->SetPosition({3, -2, -10});
    auto* cam = g->AddComponent<Camera>();
    cam->orthographicSize = 8;
    EXPECT_EQ(Camera::main(), cam);
    // 960 px show 16 units: 60 px a unit, the camera's position at the screen's centre.
    Vec3 s = cam->WorldToScreenPoint({4, -1, 0});
    EXPECT_NEAR(s.x, 270 + 60, 1e-3);
    EXPECT_NEAR(s.y, 480 + 60, 1e-3);
    EXPECT_NEAR(s.z, 10, 1e-4);
    Vec3 w = cam->ScreenToWorldPoint({0, 0, 10});
    EXPECT_NEAR(w.x, 3 - 4.5f, 1e-3);
    EXPECT_NEAR(w.y, -2 - 8, 1e-3);
    EXPECT_NEAR(w.z, 0, 1e-4);
    EXPECT_NEAR(cam->viewRect().width, 16 * 540.f / 960.f, 1e-4);
    g->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}
