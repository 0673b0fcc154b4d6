// What the draw pass hands the backend: world renderers in sorting order, canvases over them,
// placeholders for missing sprites, group alpha and clipping, and text runs.
#include "UiFixture.h"

#include "engine/view/Camera.h"
#include "engine/view/SpriteRenderer.h"
#include "engine/view/TextMesh.h"
#include "engine/view/TilemapRenderer.h"
#include "engine/view/View.h"
#include "engine/view/ui/CanvasGroup.h"
#include "engine/view/ui/Mask.h"
#include "engine/view/ui/Text.h"
#include "engine/world/tilemap/Grid.h"
#include "engine/world/tilemap/Tilemap.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using namespace viewtest;

namespace {
// Builds the sprite straight from its data, so no image file has to exist for the key. The rect
// covers the whole 50 x 50 texture.
Sprite PlainSprite(const std::string& key) {
    auto d = std::make_shared<SpriteData>();
    d->key = key;
    d->textureSize = {50, 50};
    d->rect = {0, 0, 50, 50};
    return Sprite(d);
}

// The name serves as both the object's name and the sprite's key. Draw commands carry the object's
// name as their source, which is what the order checks compare.
SpriteRenderer* MakeSprite(const std::string& name, const std::string& layer, int order,
                           Transform* parent = nullptr) {
    auto* g = GameObject::Create(name, parent);
    auto* r = g->AddComponent<SpriteRenderer>();
    r->sprite = PlainSprite(name);
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    return r;
}

// The tag is what makes Camera::main() find this camera. It looks at the world's origin, which
// therefore lands on the screen's centre at (270, 480).
Camera* MakeMainCamera() {
    auto* g = GameObject::Create("Main Camera");
    g->SetTag("MainCamera");
    g->transform()->SetPosition({0, 0, -10});
    return g->AddComponent<Camera>();
}

// Lists one name per command in drawing order, so an object that issues two commands appears
// twice.
std::vector<std::string> Sources(const DrawList& list) {
    std::vector<std::string> out;
    for (const DrawCommand& c : list.commands)
        out.push_back(c.source);
    return out;
}
} // namespace

TEST(DrawList, WorldByLayerThenOrderThenHierarchyAndCanvasesOnTop) {
    // The objects are made in a different order from the one expected, with the canvas before any
    // sprite, so creation order alone cannot pass. AboveLow has the lowest order number, -5, yet
    // follows DefaultHigh because the layer counts first. DefaultFirst and DefaultChild tie on
    // both, and the parent goes before its child.
    MakeMainCamera();
    Canvas* ui = MakeCanvas();
    MakeImage("Panel", ui->transform(), {0, 0}, {10, 10});
    MakeSprite("AboveLow", "Above", -5);
    MakeSprite("DefaultHigh", "Default", 3);
    auto* parent = MakeSprite("DefaultFirst", "Default", 0);
    MakeSprite("DefaultChild", "Default", 0, parent->transform());
    MakeSprite("DefaultLow", "Default", -1);
    EXPECT_EQ(Sources(View::BuildDrawList()),
              (std::vector<std::string>{"DefaultLow", "DefaultFirst", "DefaultChild", "DefaultHigh",
                                        "AboveLow", "Panel"}));
}

TEST(DrawList, SpritesMapThroughTheCamera) {
    Camera* cam = MakeMainCamera();
    // The size is half the view's height: 960 px over 9.6 units makes 100 px a unit.
    cam->orthographicSize = 4.8f; // 100 px a unit
    SpriteRenderer* s = MakeSprite("Box", "Default", 0);
    s->transform()->SetPosition({1, 0, 0});
    s->flipX = true;
    DrawList list = View::BuildDrawList();
    ASSERT_EQ(list.commands.size(), 1u);
    const DrawCommand& c = list.commands[0];
    // A 50 px sprite at 100 px per unit is half a unit, centred one unit right of the middle.
    EXPECT_NEAR(c.vertices[0].pos.x, 270 + 100 + 25, 1e-3); // flipped: the left vertex is now on the right
    // Screen y grows upwards, so vertex 0 is a bottom corner, 25 px below the middle. Vertex 2 is
    // the corner diagonally opposite.
    EXPECT_NEAR(c.vertices[0].pos.y, 480 - 25, 1e-3);
    EXPECT_NEAR(c.vertices[2].pos.x, 270 + 100 - 25, 1e-3);
}

TEST(DrawList, MissingSpriteDrawsALabelledPlaceholderAndLogsOnce) {
    kmtest::LogCapture log;
    MakeMainCamera();
    for (int i = 0; i < 2; ++i) {
        auto* r = GameObject::Create("Ghost")->AddComponent<SpriteRenderer>();
        // Loading a missing key still gives a sprite that remembers its key, which the placeholder
        // needs for its label.
        r->sprite = Sprite::Load("Skin/no_such_sprite");
    }
    DrawList list = View::BuildDrawList();
    // Each of the two objects draws a coloured mesh followed by a text label.
    ASSERT_EQ(list.commands.size(), 4u);
    EXPECT_EQ(list.commands[0].kind, DrawCommand::Kind::Mesh);
    EXPECT_EQ(list.commands[0].vertices[0].color.r, 255);
    EXPECT_EQ(list.commands[0].vertices[0].color.g, 0);
    EXPECT_EQ(list.commands[1].kind, DrawCommand::Kind::Text);
    // The label is only the part of the key after the last slash.
    EXPECT_EQ(list.commands[1].text, "no_such_sprite");
    int lines = 0;
    // Counts the lines that name the key; two loads and two draws of it may add only one.
    for (const auto& l : log.Lines())
        lines += l.text.find("no_such_sprite") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST(DrawList, GroupAlphaGreyMaterialAndClipReachTheCommands) {
    Canvas* ui = MakeCanvas();
    Image* panel = MakeImage("Panel", ui->transform(), {0, 0}, {100, 100});
    // Half of 255 is 127.5, which reaches the vertices rounded up as 128.
    panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    panel->gameObject()->AddComponent<RectMask2D>();
    // Wider than the 100 px panel that masks it, so it has something to clip.
    Image* icon = MakeImage("Icon", panel->transform(), {0, 0}, {300, 20});
    icon->SetMaterial(Material::Grey());
    auto* hidden = MakeImage("Hidden", ui->transform(), {0, 0}, {10, 10});
    hidden->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
    DrawList list = View::BuildDrawList();
    // The image whose group alpha is 0 issues no command at all, rather than a transparent one.
    ASSERT_EQ(Sources(list), (std::vector<std::string>{"Panel", "Icon"}));
    EXPECT_EQ(list.commands[0].vertices[0].color.a, 128);
    EXPECT_FALSE(list.commands[0].grey);
    EXPECT_TRUE(list.commands[1].grey);
    ASSERT_TRUE(list.commands[1].clip.has_value());
    // The clip is the panel's rect in screen pixels: 100 x 100 around (270, 480), so its corner is
    // at (220, 430).
    EXPECT_EQ(*list.commands[1].clip, (Rect{220, 430, 100, 100}));
    // The mask clips what lies under the panel, not the panel's own image.
    EXPECT_FALSE(list.commands[0].clip.has_value());
}

TEST(DrawList, TextRunsSitInTheirRect) {
    Canvas* ui = MakeCanvas();
    RectTransform* rt = MakeRect("Label", ui->transform(), {0, 0}, {200, 100});
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->SetFontSize(20);
    t->SetText("Hello <color=#ff0000>red</color> 你好");
    t->SetAlignment(TextAnchor::UpperLeft);
    DrawList list = View::BuildDrawList();
    ASSERT_GE(list.commands.size(), 2u);
    // The colour tag splits the text into runs. The tags themselves are not drawn, and the space
    // before the tag stays with the first run.
    EXPECT_EQ(list.commands[0].text, "Hello ");
    EXPECT_EQ(list.commands[1].text, "red");
    EXPECT_EQ(list.commands[1].color, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(list.commands[0].face, FontFace::Cjk); // the CJK characters pick the CJK face
    EXPECT_EQ(list.commands[0].pixelSize, 20);
    // A run's origin is its top left corner: the 200 x 100 rect around (270, 480) starts at x 170
    // and its top is at y 530.
    EXPECT_NEAR(list.commands[0].origin.x, 170, 1e-3);
    EXPECT_NEAR(list.commands[0].origin.y, 530, 1e-3);
}

namespace {
/// Metrics like a hinted font's: every advance and the line height rounded up to whole pixels, so
/// small sizes come out relatively wider and taller than large ones.
class HintedMetrics : public FontMetrics {
public:
    // At size 28 a letter takes 16 px, 0.571 em, but at size 10 it takes 6 px, 0.6 em. Text laid
    // out at 28 and drawn at 10 is therefore wider than plain scaling predicts. The loop counts
    // bytes, which equals characters only for ASCII text such as this test's.
    float TextWidth(FontFace, int size, std::string_view s) override {
        float w = 0;
        for (char c : s)
            w += std::ceil(float(size) * (c == ' ' ? 0.3f : 0.55f));
        return w;
    }
    float LineHeight(FontFace, int size) override { return std::ceil(float(size) * 1.2f); }
};
} // namespace

TEST(DrawList, TextThatFitsItsRectFitsItAtEveryScale) {
    HintedMetrics hinted;
    // Fonts uses this object while it is set. It is local to the test, so the metrics are reset at
    // the end, before it goes away.
    Fonts::SetMetrics(&hinted);
    struct Case {
        float scale; // screen pixels per canvas unit
        int fontSize;
        TextAnchor alignment;
    };
    // Five of the seven pairs give a font size that is no whole number of pixels, such as 28 x
    // 0.375 = 10.5, and the drawn size has to be a whole one.
    const Case cases[] = {{1, 28, TextAnchor::MiddleLeft},      {0.5f, 28, TextAnchor::MiddleLeft},
                          {0.375f, 28, TextAnchor::MiddleLeft}, {0.375f, 34, TextAnchor::MiddleCenter},
                          {0.375f, 13, TextAnchor::UpperRight}, {0.3f, 34, TextAnchor::LowerCenter},
                          {0.75f, 21, TextAnchor::MiddleCenter}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << k.scale << ", font " << k.fontSize);
        Canvas* ui = MakeCanvas();
        RectTransform* rt = MakeRect("Label", ui->transform(), {0, 0}, {1000, 1000});
        // The label's own scale stands in for a canvas scale, so the layout works in units and
        // only the drawing in scaled pixels.
        rt->SetLocalScale({k.scale, k.scale, 1});
        auto* t = rt->gameObject()->AddComponent<Text>();
        t->SetFontSize(k.fontSize);
        t->SetAlignment(k.alignment);
        t->SetText("Moves faster and attacks faster");
        // The rect is exactly as large as the layout needs for two lines.
        TextSettings s = t->Settings();
        // Exactly the width of the first line, so the last word has to wrap and no slack hides a
        // rounding error. At size 28 the metrics give 21 letters of 16 and 3 spaces of 9, which is
        // 363 units.
        s.extents.x = PreferredTextWidth("Moves faster and attacks", s);
        // Measured at the unscaled font size: two lines of 34 units at size 28.
        s.extents.y = 2 * hinted.LineHeight(s.face, k.fontSize);
        rt->SetSizeDelta(s.extents);
        ASSERT_EQ(t->Layout().lines.size(), 2u);

        const Vec2 c = ScreenCentre(rt);
        const float left = c.x - s.extents.x * k.scale / 2, right = c.x + s.extents.x * k.scale / 2;
        // The edges in screen pixels, from the centre outwards; y grows upwards, so the top is the
        // larger value.
        const float top = c.y + s.extents.y * k.scale / 2, bottom = c.y - s.extents.y * k.scale / 2;
        DrawList list = View::BuildDrawList();
        ASSERT_EQ(list.commands.size(), 2u);
        for (const DrawCommand& d : list.commands) {
            SCOPED_TRACE(d.text);
            // Texel for texel: a bitmap scaled by a fraction loses rows and columns of its glyphs.
            EXPECT_NEAR(d.pixelRight.Length(), 1, 1e-4);
            EXPECT_NEAR(d.pixelDown.Length(), 1, 1e-4);
            // The drawn size may be rounded down but not up: for 10.5 a size of 10 passes and 11
            // fails. The small allowance covers float error in the product.
            EXPECT_LE(float(d.pixelSize), float(k.fontSize) * k.scale + 1e-3f);
            // Measures the run at the size it is really drawn at, since scaling the layout's width
            // would miss the rounding of the small size.
            const float w = hinted.TextWidth(d.face, d.pixelSize, d.text);
            const float h = hinted.LineHeight(d.face, d.pixelSize);
            // Half a pixel of tolerance is enough for an origin moved to the nearest whole pixel;
            // the right edge is given a full one.
            EXPECT_GE(d.origin.x, left - 0.5f);
            EXPECT_LE(d.origin.x + w, right + 1);
            EXPECT_LE(d.origin.y, top + 0.5f);
            EXPECT_GE(d.origin.y - h, bottom - 0.5f);
        }
        // Removed at once, or the next case's draw list would hold this label's two commands as
        // well.
        DestroyImmediate(ui->gameObject());
    }
    Fonts::SetMetrics(nullptr);
}

TEST(DrawList, WorldTextIsAnchoredOnItsObject) {
    Camera* cam = MakeMainCamera();
    cam->orthographicSize = 4.8f;
    auto* g = GameObject::Create("Label");
    auto* m = g->AddComponent<TextMesh>();
    m->text = "12";
    m->fontSize = 50;
    m->characterSize = 0.2f; // one em is a unit, 100 px
    // The object marks the text's lower left corner while a run's origin is its upper left, so x
    // stays at 270 and y moves up by one line.
    m->anchor = TextAnchor::LowerLeft;
    DrawList list = View::BuildDrawList();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].pixelSize, 100);
    EXPECT_NEAR(list.commands[0].origin.x, 270, 1e-3);
    EXPECT_NEAR(list.commands[0].origin.y, 480 + 120, 1e-3); // a line is 1.2 em with the estimate
}

TEST(DrawList, TilemapsDrawTheirTilesInViewOnly) {
    Camera* cam = MakeMainCamera();
    cam->orthographicSize = 4.8f; // 100 px a unit; the view spans x -2.7..2.7, y -4.8..4.8
    auto* grid = GameObject::Create("Grid");
    grid->AddComponent<Grid>()->cellSize = {1, 1, 0};
    auto* layer = GameObject::Create("Ground", grid->transform());
    auto* map = layer->AddComponent<Tilemap>();
    auto palette = std::make_shared<TilePalette>();
    TileInfo tile;
    tile.id = 7;
    tile.image = "tests/fixtures/view/sprites/frame.svg";
    tile.rect = {0, 0, 12, 12}; // the upper-left quarter of the 24 px picture
    palette->Add(tile);
    map->SetPalette(palette);
    // Both tiles use the same picture and touch each other, so they can share one draw command.
    map->SetTile({0, 0, 0}, 7);
    map->SetTile({1, 0, 0}, 7);
    map->SetTile({40, 0, 0}, 7); // far outside the view
    auto* hidden = GameObject::Create("Walls", grid->transform())->AddComponent<Tilemap>();
    hidden->visible = false;
    hidden->SetTile({0, 1, 0}, 7);
    // Takes each key as the path itself, so the tile's image is read from the fixture file. It has
    // to be set before the draw list is built.
    Sprite::SetResolver([](const std::string& key) -> std::optional<std::filesystem::path> { return key; });

    DrawList list = View::BuildDrawList();
    ASSERT_EQ(list.commands.size(), 1u);
    const DrawCommand& c = list.commands[0];
    EXPECT_NE(c.texture, 0);
    // Four corners for each of the two tiles in view; the far one adds none.
    ASSERT_EQ(c.vertices.size(), 8u);
    // A cell starts at its lower left corner and is not centred on its position: cell (0, 0)
    // covers 100 px right and up from the screen's centre.
    EXPECT_EQ(c.vertices[0].pos, Vec2(270, 480));
    EXPECT_EQ(c.vertices[2].pos, Vec2(370, 580));
    // The tile's rect counts y from the top of the picture and texture coordinates count from the
    // bottom. The top 12 of 24 px are thus 0.5 to 1, and the lower left vertex gets 0.5.
    EXPECT_EQ(c.vertices[0].uv, Vec2(0, 0.5f));
    EXPECT_EQ(c.vertices[2].uv, Vec2(0.5f, 1));

    // A renderer of its own takes the map's sorting.
    auto* r = layer->AddComponent<TilemapRenderer>();
    r->sortingOrder = 50;
    MakeSprite("Sprite", "Default", 0);
    // Order 50 puts the map over the sprite at 0. The map appears once, so its own renderer
    // replaces the default drawing and does not add to it.
    EXPECT_EQ(Sources(View::BuildDrawList()), (std::vector<std::string>{"Sprite", "Ground"}));
}
