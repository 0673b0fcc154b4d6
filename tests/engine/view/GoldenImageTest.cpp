// One small UI drawn by the SDL software renderer and compared pixel for pixel with a stored image.
// Only this backend is pinned: other renderers rasterise differently. KM_UPDATE_GOLDEN=1 rewrites
// the stored image after an intended change; on a mismatch the drawn image is left in the test's
// folder for a look.
#ifdef KM_HAVE_SDL
#include "UiFixture.h"

#include "engine/sdl/SurfaceRenderer.h"
#include "engine/view/Fonts.h"
#include "engine/view/Screen.h"
#include "engine/view/View.h"
#include "engine/view/ui/Button.h"
#include "engine/view/ui/Text.h"
#include "support/TestEnv.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace engine;
using namespace viewtest;

namespace {
// A relative path, as are the sprite paths below: the test has to run from the folder that
// contains "tests".
const std::filesystem::path kGolden = "tests/fixtures/view/golden_ui.png";

/// A 160 x 120 panel: a sliced frame, a coloured label in both faces, a button, two fills.
void BuildFixture() {
    // Has to match the size of the renderer the test creates, and comes before the canvas so that
    // the layout starts from this size.
    Screen::SetSize(160, 120);
    // Installed before the first Sprite::Load, which needs it to turn the key "frame" into a file.
    // A key without a file gives nullopt. The function captures nothing, so it may outlive this
    // call.
    Sprite::SetResolver([](const std::string& key) -> std::optional<std::filesystem::path> {
        std::filesystem::path p = "tests/fixtures/view/sprites/" + key + ".svg";
        if (std::filesystem::exists(p)) return p;
        return std::nullopt;
    });
    Canvas* c = MakeCanvas();
    Image* bg = MakeImage("Background", c->transform(), {0, 0}, {160, 120});
    bg->SetColor({0.12f, 0.15f, 0.2f, 1});
    // The frame covers y -30 to 50 around the screen centre. The bar and the pie stay below -35,
    // so none of the three overlap and a wrong pixel can be traced to one element.
    Image* frame = MakeImage("Frame", c->transform(), {0, 10}, {140, 80});
    frame->SetSprite(Sprite::Load("frame"));
    frame->SetType(Image::Type::Sliced);
    auto* label =
        MakeRect("Label", frame->transform(), {0, 18}, {130, 24})->gameObject()->AddComponent<Text>();
    label->SetFontSize(14);
    label->SetAlignment(TextAnchor::MiddleCenter);
    // The tag recolours only the 12, so one line covers the default colour, an inline colour and a
    // change of font face.
    label->SetText("Gold <color=#c0392b>12</color> 金币");
    Image* button = MakeImage("Button", frame->transform(), {0, -14}, {70, 26});
    button->gameObject()->AddComponent<Button>();
    button->SetColor({0.95f, 0.66f, 0.23f, 1});
    auto* caption =
        MakeRect("Caption", button->transform(), {0, 0}, {70, 26})->gameObject()->AddComponent<Text>();
    caption->SetFontSize(12);
    caption->SetAlignment(TextAnchor::MiddleCenter);
    caption->SetColor({0.2f, 0.1f, 0.02f, 1});
    caption->SetText("Build");
    Image* bar = MakeImage("Bar", c->transform(), {-20, -45}, {100, 10});
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(Image::FillMethod::Horizontal);
    // The bar's rect runs from x -70 to 30; 0.6 of its 100 px are drawn, up to x -10.
    bar->SetFillAmount(0.6f);
    bar->SetColor({0.3f, 0.8f, 0.3f, 1});
    Image* pie = MakeImage("Pie", c->transform(), {55, -45}, {20, 20});
    pie->SetType(Image::Type::Filled);
    pie->SetFillMethod(Image::FillMethod::Radial360);
    pie->SetFillAmount(0.3f);
    pie->SetColor({1, 0.6f, 0.15f, 1});
}

// Counts the pixels that differ in any channel, alpha included, each as 1 however large the
// difference. The arguments stay the caller's; only the converted copies are freed here.
int DifferentPixels(SDL_Surface* a, SDL_Surface* b) {
    // Surfaces of different size have no pixel-to-pixel match, so all of the first one's pixels
    // count as different.
    if (a->w != b->w || a->h != b->h) return a->w * a->h;
    // The drawn and the loaded surface may store pixels differently. With both in one 32-bit
    // format, equal colours are equal integers.
    SDL_Surface* x = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_Surface* y = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_ABGR8888, 0);
    int diff = 0;
    for (int row = 0; row < x->h; ++row) {
        // The pitch is in bytes and may include padding, while the pointer steps in 4-byte pixels,
        // hence the division by 4 and not a step of the width.
        auto* p = static_cast<const uint32_t*>(x->pixels) + row * x->pitch / 4;
        auto* q = static_cast<const uint32_t*>(y->pixels) + row * y->pitch / 4;
        for (int col = 0; col < x->w; ++col)
            diff += p[col] != q[col];
    }
    SDL_FreeSurface(x);
    SDL_FreeSurface(y);
    return diff;
}
} // namespace

TEST(GoldenImage, SmallUiOnTheSoftwareRenderer) {
    BuildFixture();
    sdl::SurfaceRenderer surface(160, 120);
    ASSERT_TRUE(surface.ok());
    View::SetBackend(&surface);
    Loop::StepFrames(2);
    // The view was given a pointer to a local object, so it is detached before the renderer goes
    // out of scope.
    View::SetBackend(nullptr);

    const char* update = std::getenv("KM_UPDATE_GOLDEN");
    // The null check comes first because a std::string must not be built from a null pointer. Any
    // value other than "1" leaves the stored image alone.
    if (update && std::string(update) == "1") {
        ASSERT_TRUE(surface.SavePng(kGolden));
        // Leaves the test here, so a rewriting run is reported as skipped and not as a passed
        // comparison.
        GTEST_SKIP() << "golden image rewritten";
    }
    SDL_Surface* golden = IMG_Load(kGolden.string().c_str());
    ASSERT_NE(golden, nullptr) << "no " << kGolden << "; run with KM_UPDATE_GOLDEN=1 to make it";
    int diff = DifferentPixels(surface.surface(), golden);
    SDL_FreeSurface(golden);
    // Written only on a mismatch, before the check below fails and names the same path.
    if (diff) surface.SavePng(kmtest::TestDir().parent_path() / "golden_ui_actual.png");
    EXPECT_EQ(diff, 0) << "pixels differ from " << kGolden << "; the drawn image is in "
                       << (kmtest::TestDir().parent_path() / "golden_ui_actual.png");
}

TEST(GoldenImage, UnreadableImageDrawsThePlaceholderAndLogs) {
    kmtest::LogCapture log;
    // The image is as large as the screen, so the pixel read at (20, 20) is in its middle.
    Screen::SetSize(40, 40);
    std::filesystem::path broken = kmtest::TestDir() / "broken.png";
    {
        // A PNG header that gives a size, then no image data.
        std::ofstream out(broken, std::ios::binary);
        const char header[] = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x10\0\0\0\x10junkjunk";
        // The array contains zero bytes, so its length comes from sizeof and not from a string
        // function, which would stop at the first zero; 1 is taken off for the terminator. The
        // enclosing block closes the file before the sprite reads it.
        out.write(header, sizeof header - 1);
    }
    Canvas* c = MakeCanvas();
    Image* img = MakeImage("Img", c->transform(), {0, 0}, {40, 40});
    img->SetSprite(Sprite::FromFile("broken", broken));
    sdl::SurfaceRenderer surface(40, 40);
    View::SetBackend(&surface);
    Loop::StepFrames(1);
    View::SetBackend(nullptr);
    // The image keeps its sprite although the file could not be decoded, so there is something to
    // draw the placeholder for.
    ASSERT_TRUE(img->sprite());
    // The pixel has red in its top byte, then green, blue and alpha. The limits ask for a strong
    // red and blue with little green, and leave the exact shade open.
    uint32_t px = surface.PixelAt(20, 20);
    EXPECT_GT(px >> 24, 150u);        // red
    EXPECT_LT((px >> 16) & 255, 60u); // green
    EXPECT_GT((px >> 8) & 255, 150u); // blue
    EXPECT_TRUE(log.Has("sprite", "cannot load image"));
}

// A picture of four coloured quarters, drawn over the whole screen and larger than it: at these
// sizes the software rasteriser's integer arithmetic overflows unless the draw layer splits the mesh.
TEST(GoldenImage, LargePicturesDrawWholeOnTheSoftwareRenderer) {
    Screen::SetSize(540, 960);
    const std::filesystem::path file = kmtest::TestDir() / "quarters.png";
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ABGR8888);
        ASSERT_NE(s, nullptr);
        // Here alpha is the top byte and red the lowest, the reverse of what PixelAt returns:
        // green is 0xff00ff00 in this table and 0x00ff00ff in the probes.
        const uint32_t quarters[4] = {0xff0000ff, 0xff00ff00, 0xffff0000, 0xffffffff}; // R, G, B, white
        for (int i = 0; i < 4; ++i) {
            // i % 2 picks the column and i / 2 the row, so i = 2 starts at (0, 960), the lower
            // left.
            SDL_Rect r{i % 2 * 540, i / 2 * 960, 540, 960};
            SDL_FillRect(s, &r, quarters[i]);
        }
        ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0);
        SDL_FreeSurface(s);
    }
    Canvas* c = MakeCanvas();
    Image* img = MakeImage("Picture", c->transform(), {0, 0}, {540, 960});
    img->SetSprite(Sprite::FromFile("quarters", file));
    sdl::SurfaceRenderer surface(540, 960);
    ASSERT_TRUE(surface.ok());
    View::SetBackend(&surface);
    // The screen, three times it (partly off screen) and ten times (corners thousands of pixels out).
    for (float scale : {1.f, 3.f, 10.f}) {
        // The picture grows about the screen centre, where its four quarters meet. Each screen
        // quarter therefore shows one colour at every scale, and the same probes hold for all
        // three.
        img->rectTransform()->SetSizeDelta({540 * scale, 960 * scale});
        Loop::StepFrames(1);
        // One probe in the middle of each screen quarter, well away from the colour edges; y
        // counts down from the top.
        const struct {
            int x, y;
            uint32_t rgba;
        } probes[] = {
            {135, 240, 0xff0000ff}, {405, 240, 0x00ff00ff}, {135, 720, 0x0000ffff}, {405, 720, 0xffffffff}};
        for (const auto& p : probes)
            EXPECT_EQ(surface.PixelAt(p.x, p.y), p.rgba) << "scale " << scale << " at " << p.x << "," << p.y;
    }
    // The checks in the loop do not leave the test when they fail, so this line is still reached
    // and the view does not keep a pointer to the local renderer.
    View::SetBackend(nullptr);
}

TEST(GoldenImage, AFontThatDoesNotOpenFallsBackToThePackagedOneWithOneWarning) {
    kmtest::LogCapture log;
    const std::filesystem::path notFont = kmtest::TestDir() / "not-a-font.ttf";
    std::ofstream(notFont) << "plain text";
    // Two ways to fail: the Latin path names no file, the Cjk path names a file that is not a
    // font.
    Fonts::SetPath(FontFace::Latin, kmtest::TestDir() / "missing.ttf");
    Fonts::SetPath(FontFace::Cjk, notFont);
    ASSERT_TRUE(sdl::InitMediaLibraries());
    // The metrics are built on this cache, so it is declared first and destroyed last.
    sdl::FontCache fonts;
    sdl::TtfMetrics metrics(fonts);
    // Size 12 comes twice and 14 once. A warning per call would give 6 and one per face and size
    // 4, so the 2 expected below shows that a failure is remembered for the face.
    for (int size : {12, 14, 12}) {
        EXPECT_GT(metrics.TextWidth(FontFace::Latin, size, "Build"), 0.f) << size;
        EXPECT_GT(metrics.TextWidth(FontFace::Cjk, size, "金币"), 0.f) << size;
    }
    int warnings = 0;
    for (const auto& line : log.Lines())
        warnings += line.level == LogLevel::Warn && line.text.find("cannot open font") != std::string::npos;
    EXPECT_EQ(warnings, 2); // one per face, whatever the sizes asked
    EXPECT_TRUE(log.Has("sdl", Fonts::PackagedPath(FontFace::Latin).string()));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}
#endif
