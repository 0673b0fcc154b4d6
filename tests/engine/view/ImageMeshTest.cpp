// Image meshes: nine-slice borders, bar fills and pie fills.
#include "UiFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace engine;
using namespace viewtest;

namespace {
/// A 100 x 100 px sprite with a 20 px border on every side (pixels per unit 100).
Sprite BorderedSprite() {
    auto d = std::make_shared<SpriteData>();
    d->key = "test/panel";
    d->texture = 0;
    // The texture is exactly as large as the sprite, so pixels divided by 100 are texture
    // coordinates and the 20 px border ends at 0.2.
    d->textureSize = {100, 100};
    d->rect = {0, 0, 100, 100};
    d->border = {20, 20, 20, 20};
    return Sprite(d);
}

Image* MakeFixtureImage(Vec2 size) {
    Canvas* c = MakeCanvas();
    Image* img = MakeImage("Img", c->transform(), {0, 0}, size);
    img->SetSprite(BorderedSprite());
    return img;
}

// Asks the image for its mesh directly, with no frame or renderer involved. Each call starts from
// an empty helper, so a changed setting shows at once.
VertexHelper Mesh(Image* img) {
    VertexHelper vh;
    img->OnPopulateMesh(vh);
    return vh;
}

// Adds up the triangles by half their cross product. The absolute value makes winding irrelevant,
// and overlapping triangles count twice, so a total equal to the expected area speaks against both
// gaps and overlaps. A 200 x 80 quad gives 8000 + 8000.
float Area(const VertexHelper& vh) {
    float a = 0;
    const auto& v = vh.vertices();
    const auto& ix = vh.indices();
    // Written as i + 2 < size because size - 2 would wrap round for an empty, unsigned size.
    for (size_t i = 0; i + 2 < ix.size(); i += 3) {
        Vec3 p = v[ix[i]].position, q = v[ix[i + 1]].position, r = v[ix[i + 2]].position;
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
    }
    return a;
}
} // namespace

TEST(ImageMesh, SlicedKeepsBordersAndStretchesTheMiddle) {
    Image* img = MakeFixtureImage({200, 80});
    img->SetType(Image::Type::Sliced);
    VertexHelper vh = Mesh(img);
    // Nine cells with four vertices each; neighbouring cells do not share any. In each quad vertex
    // 0 is the lower-left corner and vertex 2 the upper-right one.
    ASSERT_EQ(vh.currentVertCount(), 9 * 4);
    // Lower-left corner cell: 20 x 20 units at the rect's corner, texture 0..0.2.
    const UIVertex& a = vh.vertices()[0];
    const UIVertex& c = vh.vertices()[2];
    EXPECT_EQ(a.position, Vec3(-100, -40, 0));
    EXPECT_EQ(c.position, Vec3(-80, -20, 0));
    EXPECT_NEAR(c.uv0.x, 0.2f, 1e-6);
    EXPECT_FLOAT_EQ(Area(vh), 200 * 80);

    img->SetFillCenter(false);
    // Only the middle cell is dropped, which leaves 32 vertices.
    EXPECT_EQ(Mesh(img).currentVertCount(), 8 * 4);
}

TEST(ImageMesh, SlicedBordersShrinkWhenTheRectIsSmaller) {
    Image* img = MakeFixtureImage({30, 100});
    img->SetType(Image::Type::Sliced);
    VertexHelper vh = Mesh(img);
    // 20 + 20 of border in 30 units: each side gets 15 and the middle column vanishes.
    float minX = 1e9f, maxInnerX = -1e9f;
    for (const UIVertex& v : vh.vertices()) {
        minX = std::min(minX, v.position.x);
        // Coordinates up to 0.2 belong to the left border, so the largest x among them is its
        // inner edge. The border is squeezed from 20 to 15 units and not cut off: its texture
        // still runs to 0.2.
        if (v.uv0.x <= 0.2f + 1e-6f) maxInnerX = std::max(maxInnerX, v.position.x);
    }
    EXPECT_FLOAT_EQ(minX, -15);
    EXPECT_FLOAT_EQ(maxInnerX, 0);
    EXPECT_FLOAT_EQ(Area(vh), 30 * 100);
}

namespace {
struct BarCase {
    Image::FillMethod method;
    // 0 fills from the left or the bottom, 1 from the right or the top.
    int origin;
    float amount;
    Rect expected;        // the drawn quad in local units (rect is 200 x 100 around its centre)
    float uvStart, uvEnd; // along the fill axis
};
// GoogleTest finds this overload by the argument's type and uses it to describe a case in its
// messages, in place of the raw bytes.
void PrintTo(const BarCase& c, std::ostream* os) {
    *os << "method " << int(c.method) << " origin " << c.origin << " amount " << c.amount;
}
// The second row as an example: a quarter of 200 is 50, measured from the right edge, so the quad
// covers x 50 to 100 and shows the last quarter of the texture, 0.75 to 1.
const BarCase kBars[] = {
    {Image::FillMethod::Horizontal, 0, 0.3f, {-100, -50, 60, 100}, 0, 0.3f},
    {Image::FillMethod::Horizontal, 1, 0.25f, {50, -50, 50, 100}, 0.75f, 1},
    {Image::FillMethod::Vertical, 0, 0.5f, {-100, -50, 200, 50}, 0, 0.5f},
    {Image::FillMethod::Vertical, 1, 1.f, {-100, -50, 200, 100}, 0, 1},
};
class Bars : public ::testing::TestWithParam<BarCase> {};
} // namespace

TEST_P(Bars, FillsFromTheOrigin) {
    const BarCase& c = GetParam();
    Image* img = MakeFixtureImage({200, 100});
    img->SetType(Image::Type::Filled);
    img->SetFillMethod(c.method);
    img->SetFillOrigin(c.origin);
    img->SetFillAmount(c.amount);
    VertexHelper vh = Mesh(img);
    ASSERT_EQ(vh.currentVertCount(), 4);
    Vec3 lo = vh.vertices()[0].position, hi = vh.vertices()[2].position;
    EXPECT_NEAR(lo.x, c.expected.x, 1e-3);
    EXPECT_NEAR(lo.y, c.expected.y, 1e-3);
    EXPECT_NEAR(hi.x, c.expected.xMax(), 1e-3);
    EXPECT_NEAR(hi.y, c.expected.yMax(), 1e-3);
    // Only the coordinate along the fill axis depends on the amount, so that is the one compared.
    bool horizontal = c.method == Image::FillMethod::Horizontal;
    EXPECT_NEAR(horizontal ? vh.vertices()[0].uv0.x : vh.vertices()[0].uv0.y, c.uvStart, 1e-5);
    EXPECT_NEAR(horizontal ? vh.vertices()[2].uv0.x : vh.vertices()[2].uv0.y, c.uvEnd, 1e-5);
}
// Runs the test once for each row of kBars; a new row needs no other change.
INSTANTIATE_TEST_SUITE_P(Amounts, Bars, ::testing::ValuesIn(kBars));

TEST(ImageMesh, PieFillCoversItsShareOfASquare) {
    Image* img = MakeFixtureImage({100, 100});
    img->SetType(Image::Type::Filled);
    img->SetFillMethod(Image::FillMethod::Radial360);
    img->SetFillOrigin(int(Image::Origin360::Bottom));
    // The share is of the square's area: 0.125 has to cover 1250 of 10000, although the outline
    // reaches the corners and is not a circle.
    for (float f : {0.125f, 0.25f, 0.5f, 0.75f, 1.f}) {
        img->SetFillAmount(f);
        EXPECT_NEAR(Area(Mesh(img)), f * 100 * 100, 1e-2) << f;
    }
    // Clockwise from the bottom, the first quarter is the lower-left quarter.
    img->SetFillAmount(0.25f);
    VertexHelper quarter = Mesh(img);
    for (const UIVertex& v : quarter.vertices()) {
        EXPECT_LE(v.position.x, 1e-4);
        EXPECT_LE(v.position.y, 1e-4);
    }
    // The amount is still 0.25, now turning from the bottom towards the right, so no vertex may
    // lie left of the centre.
    img->SetFillClockwise(false);
    VertexHelper ccw = Mesh(img);
    for (const UIVertex& v : ccw.vertices())
        EXPECT_GE(v.position.x, -1e-4);
    // An empty fill gives no vertices at all, not triangles without area.
    img->SetFillAmount(0);
    EXPECT_EQ(Mesh(img).currentVertCount(), 0);
}

TEST(ImageMesh, QuarterAndHalfPiesTurnAboutTheirCorner) {
    Image* img = MakeFixtureImage({100, 100});
    img->SetType(Image::Type::Filled);
    img->SetFillMethod(Image::FillMethod::Radial90);
    // The origin is a plain int whose meaning depends on the method, so each method is paired with
    // its own enum.
    img->SetFillOrigin(int(Image::Origin90::BottomLeft));
    img->SetFillAmount(0.5f);
    EXPECT_NEAR(Area(Mesh(img)), 5000, 1e-2); // the diagonal halves the square
    img->SetFillMethod(Image::FillMethod::Radial180);
    img->SetFillOrigin(int(Image::Origin180::Bottom));
    // Half of the half turn about the middle of the bottom edge is a quarter turn, from the left
    // edge up to the vertical: 50 x 100 = 5000.
    img->SetFillAmount(0.5f);
    VertexHelper vh = Mesh(img);
    EXPECT_NEAR(Area(vh), 5000, 1e-2);
    for (const UIVertex& v : vh.vertices())
        EXPECT_LE(v.position.x, 1e-4); // clockwise from the left: the left half
}

TEST(ImageMesh, NativeSizeAndPreserveAspect) {
    Image* img = MakeFixtureImage({10, 10});
    // The 10 x 10 rect takes the sprite's own 100 x 100.
    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->rect().size(), Vec2(100, 100));
    img->rectTransform()->SetSizeDelta({200, 100});
    // A square sprite in a 200 x 100 rect is limited by the height: it is drawn 100 x 100 and
    // centred, with 50 units left free on each side.
    img->SetPreserveAspect(true);
    VertexHelper vh = Mesh(img);
    EXPECT_EQ(vh.vertices()[0].position, Vec3(-50, -50, 0));
    EXPECT_EQ(vh.vertices()[2].position, Vec3(50, 50, 0));
}
