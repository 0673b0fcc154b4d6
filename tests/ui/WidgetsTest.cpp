// The sliced fill image (quads and texture coordinates at fills 0, 0.5 and 1, and the plain filled
// image when a condition is missing) and the paged scroll view (drag distances and flicks to pages,
// clamping, SetPage, and a view with a single page).
#include "engine/view/UiFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/view/VertexHelper.h"
#include "engine/view/ui/RectTransform.h"
#include "ui/ExtendImage.h"
#include "ui/ScrollRectBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace engine;

namespace {
/// A 100 x 100 sprite with a 20-pixel border all round.
Sprite BorderedSprite() {
    auto d = std::make_shared<SpriteData>();
    d->key = "test/bordered";
    d->textureSize = {100, 100};
    d->rect = {0, 0, 100, 100};
    d->border = {20, 20, 20, 20};
    return Sprite(d);
}

/// A horizontal bar 200 x 40 centred on its pivot: x from -100 to 100.
ExtendUI::ExtendImage* MakeBar() {
    GameObject* g = GameObject::Create<RectTransform>("Bar");
    static_cast<RectTransform*>(g->transform())->SetSizeDelta({200, 40});
    auto* image = g->AddComponent<ExtendUI::ExtendImage>();
    image->SetSprite(BorderedSprite());
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Horizontal);
    image->m_SlicedClipMode = true;
    return image;
}

float MaxX(const VertexHelper& vh) {
    float m = -1e9f;
    for (const UIVertex& v : vh.vertices())
        m = std::max(m, v.position.x);
    return m;
}
float MaxU(const VertexHelper& vh) {
    float m = -1e9f;
    for (const UIVertex& v : vh.vertices())
        m = std::max(m, v.uv0.x);
    return m;
}
} // namespace

TEST(ExtendImage, SlicedFillCutsTheBandsAtTheFill) {
    struct Case {
        float fill;
        int quads;
        float maxX, maxU;
    } cases[] = {
        {0, 3, -100, 0},      // only the start band, zero wide
        {0.1f, 6, -80, 0.8f}, // exactly the start border: a centre band of no length, its texture whole
        {0.5f, 6, 0, 0.8f},   // the centre stretches, its texture does not shrink
        {1, 9, 100, 1},       // the whole nine-slice
    };
    ExtendUI::ExtendImage* bar = MakeBar();
    for (const Case& c : cases) {
        bar->SetFillAmount(c.fill);
        VertexHelper vh;
        bar->OnPopulateMesh(vh);
        EXPECT_EQ(vh.currentVertCount(), c.quads * 4) << "fill " << c.fill;
        EXPECT_NEAR(MaxX(vh), c.maxX, 1e-3f) << "fill " << c.fill;
        EXPECT_NEAR(MaxU(vh), c.maxU, 1e-4f) << "fill " << c.fill;
    }
    bar->SetFillCenter(false);
    bar->SetFillAmount(1);
    VertexHelper hollow;
    bar->OnPopulateMesh(hollow);
    EXPECT_EQ(hollow.currentVertCount(), 8 * 4);
    // Quads keep the toolkit's vertex order: (min x, min y), (min x, max y), (max x, max y), (max x, min y).
    EXPECT_EQ(hollow.vertices()[0].position, Vec3(-100, -20, 0));
    EXPECT_EQ(hollow.vertices()[1].position, Vec3(-100, 0, 0));
    EXPECT_EQ(hollow.vertices()[2].position, Vec3(-80, 0, 0));
}

TEST(ExtendImage, WithoutSlicedClipModeItIsTheToolkitsFilledImage) {
    ExtendUI::ExtendImage* bar = MakeBar();
    bar->SetFillAmount(0.5f);
    bar->m_SlicedClipMode = false;
    VertexHelper own, toolkit;
    bar->OnPopulateMesh(own);
    bar->Image::OnPopulateMesh(toolkit);
    EXPECT_EQ(own.currentVertCount(), toolkit.currentVertCount());
    EXPECT_NEAR(MaxX(own), MaxX(toolkit), 1e-4f);
}

namespace {
/// A horizontal paged view of 5 pages 100 pixels wide, content 400 wide.
ScrollRectBase* MakePages(int count = 5) {
    GameObject* view = GameObject::Create<RectTransform>("View");
    static_cast<RectTransform*>(view->transform())->SetSizeDelta({100, 100});
    GameObject* content = GameObject::Create<RectTransform>("Content", view->transform());
    auto* s = view->AddComponent<ScrollRectBase>();
    s->SetContent(static_cast<RectTransform*>(content->transform()));
    s->SetVertical(false);
    s->SetPageGrid(100, count, true, false);
    return s;
}

/// A drag from x = 500 to `endX`, the last event moving by `lastDelta`.
void Drag(ScrollRectBase* s, float endX, float lastDelta) {
    PointerEventData e;
    e.position = {500, 0};
    s->OnBeginDrag(e);
    e.position = {endX, 0};
    e.delta = {lastDelta, 0};
    s->OnDrag(e);
    s->OnEndDrag(e);
}
} // namespace

TEST(ScrollRectBase, DragsTurnPagesByTheirLengthOrSpeed) {
    struct Case {
        int start;
        float endX, lastDelta;
        int page;
    } cases[] = {
        {0, 440, -5, 1}, // 0.6 pages, slow: one page
        {0, 340, -5, 2}, // 1.6 pages: two
        {2, 530, 30, 1}, // a short flick to the right: one page back
        {2, 480, -5, 2}, // short and slow: stays
        {3, 100, -5, 4}, // 4 pages on from page 3: clamped to the last
        {1, 900, 8, 0},  // clamped to the first
    };
    for (const Case& c : cases) {
        ScrollRectBase* s = MakePages();
        s->currentPage = c.start;
        int reported = -1;
        s->SetEndDragEvent([&](int p) { reported = p; });
        Drag(s, c.endX, c.lastDelta);
        EXPECT_EQ(s->currentPage, c.page) << "from " << c.start << " to x " << c.endX;
        EXPECT_EQ(reported, c.page);
        EXPECT_FLOAT_EQ(s->scrollendpos, c.page / 4.f);
    }
}

TEST(ScrollRectBase, SetPageGlidesAndOnePageStaysAtTheStart) {
    ScrollRectBase* s = MakePages();
    int calls = 0;
    s->SetEndDragEvent([&](int) { ++calls; });
    s->SetPage(0, true);
    EXPECT_EQ(calls, 0) << "the current page: no callback";
    bool finished = false;
    s->SetPage(2, true, [&] { finished = true; });
    EXPECT_EQ(calls, 1);
    Loop::StepFrames(120);
    EXPECT_TRUE(finished);
    EXPECT_NEAR(s->horizontalNormalizedPosition(), 0.5f, 1e-4f);

    ScrollRectBase* single = MakePages(1);
    single->SetPage(1, false);
    EXPECT_EQ(single->scrollendpos, 0.f) << "no division by zero with one page";
    single->SetUseDrag(false);
    Drag(single, 0, -50);
    EXPECT_EQ(single->currentPage, 1) << "drags are ignored";
}

TEST(ScrollRectBase, AMouseDragThroughTheEventSystemTurnsAPage) {
    Canvas* canvas = viewtest::MakeCanvas();
    RectTransform* view = viewtest::MakeRect("View", canvas->transform(), {0, 0}, {200, 200});
    view->gameObject()->AddComponent<Image>();
    RectTransform* content = viewtest::MakeRect("Content", view, {0, 0}, {800, 200});
    content->SetAnchors({0, 0}, {0, 1});
    content->SetPivot({0, 0.5f});
    auto* s = view->gameObject()->AddComponent<ScrollRectBase>();
    s->SetContent(content);
    s->SetVertical(false);
    s->SetPageGrid(200, 4, false, false);
    Loop::StepFrames(1);
    const Vec2 centre = viewtest::ScreenCentre(view);
    viewtest::DragMouse(centre, centre + Vec2{-130, 0}, 20); // 0.65 pages, slowly
    Loop::StepFrames(90);
    EXPECT_EQ(s->currentPage, 1);
    EXPECT_TRUE(s->bSendFinish());
    EXPECT_NEAR(s->horizontalNormalizedPosition(), 1 / 3.f, 1e-3f);
}
