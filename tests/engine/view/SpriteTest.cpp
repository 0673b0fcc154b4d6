// Sprites by key: image sizes from PNG and SVG headers, the optional sidecar, and placeholders.
#include "engine/view/Sprite.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include <fstream>

using namespace engine;

// Sprites are loaded by key from the project's assets or from files written into the test
// directory, and their size, border and state are checked. Image sizes come from
// Textures::ReadImageSize, which is compared with known values and, for SVG headers, with
// ReferenceSvgSize below. The two parsers have to agree on odd and broken headers too, including
// when there is no size at all. The last test covers what a caller gets when the sidecar or the
// sprite itself cannot be used.
TEST(Sprites, LoadByKeyWithSidecarBorder) {
    Sprite s = Sprite::Load("demo/panel"); // assets/sprites/demo/panel.svg and panel.sprite.json
    ASSERT_TRUE(s);
    EXPECT_FALSE(s.missing());
    EXPECT_EQ(s.rect(), (Rect{0, 0, 64, 64}));
    EXPECT_EQ(s.border(), (Vec4{16, 16, 16, 16}));
    // The border as fractions of the image: 16 / 64 = 0.25 for the near edges and 48 / 64 = 0.75
    // for the far ones.
    EXPECT_EQ(s.innerUV(), (Vec4{0.25f, 0.25f, 0.75f, 0.75f}));
    EXPECT_EQ(Sprite::Load("demo/panel"), s); // cached
    Sprite farmer = Sprite::Load("demo/farmer");
    EXPECT_FLOAT_EQ(farmer.pixelsPerUnit(), 64);
    // Size is in world units: pixels divided by pixelsPerUnit.
    EXPECT_EQ(farmer.size(), Vec2(1, 1));
}

TEST(Sprites, ImageSizesFromHeaders) {
    EXPECT_EQ(Textures::ReadImageSize("tests/fixtures/view/golden_ui.png"), std::make_pair(160, 120));
    std::filesystem::path svg = kmtest::TestDir() / "box.svg";
    // The unnamed stream closes at the end of the statement, so the text is on disk before it is
    // read back. The svg tag has no width or height, which leaves the viewBox to supply the size.
    std::ofstream(svg)
        << "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 30 20\">"
           "<rect width=\"30\" height=\"20\"/></svg>";
    EXPECT_EQ(Textures::ReadImageSize(svg), std::make_pair(30, 20));
    std::ofstream(kmtest::TestDir() / "junk.png") << "not an image";
    EXPECT_EQ(Textures::ReadImageSize(kmtest::TestDir() / "junk.png"), std::nullopt);
}

// The size as the regular expressions of an earlier build read it: the reference for the hand parser.
std::optional<std::pair<int, int>> ReferenceSvgSize(const std::string& text) {
    auto start = text.find("<svg");
    if (start == std::string::npos) return std::nullopt;
    auto end = text.find('>', start);
    // Attributes are searched up to the first '>' only, so a width on a nested element is not
    // mistaken for the image's. Without a '>' the rest of the text is used.
    std::string tag = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    auto length = [&](const char* name) -> std::optional<float> {
        // The leading whitespace keeps stroke-width from matching as width. Only a bare number or
        // px may stand before the closing quote, so "100%" and "8em" count as absent; the two
        // quotes need not be of the same kind.
        std::regex re(std::string("\\s") + name + "\\s*=\\s*[\"']\\s*([0-9.]+)\\s*(px)?\\s*[\"']");
        std::smatch m;
        if (!std::regex_search(tag, m, re)) return std::nullopt;
        // The pattern accepts "1.2.3", of which strtof reads 1.2.
        float v = std::strtof(m[1].str().c_str(), nullptr);
        return v > 0 ? std::optional<float>(v) : std::nullopt;
    };
    auto w = length("width"), h = length("height");
    // If either length is unusable, both come from the viewBox and the two sources are not mixed:
    // width="100%" height="20" with viewBox "0 0 30 20" gives 30 x 20.
    if (!w || !h) {
        // The first two numbers may be negative but the last two may not, so "0 0 -3 4" has no
        // match. The search carries on past a viewBox that does not fit, which lets a second one
        // supply the size.
        std::regex vb("viewBox\\s*=\\s*[\"']\\s*[-0-9.]+[\\s,]+[-0-9.]+[\\s,]+([0-9.]+)[\\s,]+([0-9.]+)");
        std::smatch m;
        if (!std::regex_search(tag, m, vb)) return std::nullopt;
        w = std::strtof(m[1].str().c_str(), nullptr);
        h = std::strtof(m[2].str().c_str(), nullptr);
    }
    int wi = int(std::lround(*w)), hi = int(std::lround(*h));
    // Checked after rounding, because a small positive length such as 0.4 becomes 0.
    if (wi <= 0 || hi <= 0) return std::nullopt;
    return std::make_pair(wi, hi);
}

TEST(Sprites, SvgSizesReadAsTheReferenceReadsThem) {
    const std::vector<std::string> headers = {
        R"(<svg width="64" height="32">)",
        R"(<svg width = ' 64px ' height="32.6 px">)",
        R"(<svg stroke-width="3" width="10" height="20">)",
        R"(<svg width="100%" height="20" viewBox="0 0 30 20">)",
        R"(<svg viewBox="-5,-5 , 40.5 20">)",
        R"(<svg viewBox='0 0 30'>)",
        R"(<svg width="0" height="8">)",
        R"(<svg width="1.2.3" height="8">)",
        R"(<svg width="8px' height="8">)",
        R"(<svg width="8em" height="8" viewBox="0 0 -3 4">)",
        "<svg\twidth=\"5\"\nheight=\"6\">",
        R"(<svg width="5" height="6")",
        R"(<svgwidth="5" height="6">)",
        R"(<?xml version="1.0"?><!-- width="9" --><svg xmlns="x" viewBox="0 0 12 14"><rect width="1"/>)",
        R"(<rect width="5" height="6"/>)",
        R"(<svg viewBox ="1 2 3">)",
        R"(<svg viewBox="a b 3 4" viewBox="0 0 7 8">)",
    };
    std::filesystem::path file = kmtest::TestDir() / "case.svg";
    for (const std::string& h : headers) {
        // Opening the stream again truncates the file, so one path serves all the cases.
        std::ofstream(file) << h << "</svg>";
        EXPECT_EQ(Textures::ReadImageSize(file), ReferenceSvgSize(h + "</svg>")) << h;
    }
    // A header far into a long file.
    std::ofstream(file) << std::string(5000, ' ') << "<svg width=\"3\" " << std::string(3000, ' ')
                        << "height=\"4\">";
    // Over 5000 characters precede the tag and another 3000 separate its two attributes, so a
    // reader that stopped after a short prefix would fail here.
    EXPECT_EQ(Textures::ReadImageSize(file), std::make_pair(3, 4));
}

TEST(Sprites, DamagedSidecarIsIgnoredAndMissingKeysGivePlaceholders) {
    // Must exist before the sprite is loaded, or the warning checked below would not be captured.
    kmtest::LogCapture log;
    std::filesystem::path dir = kmtest::TestDir();
    std::ofstream(dir / "icon.svg") << "<svg width=\"8\" height=\"8\"></svg>";
    std::ofstream(dir / "icon.sprite.json") << "{ \"border\": [1, 2";
    Sprite s = Sprite::FromFile("icon", dir / "icon.svg");
    ASSERT_TRUE(s);
    EXPECT_EQ(s.border(), Vec4{});
    EXPECT_TRUE(log.Has("sprite", "ignoring damaged"));

    EXPECT_FALSE(Sprite::TryLoad("no/such"));
    // Unlike TryLoad, Load returns a usable placeholder that tests true, so a caller has to ask
    // missing() to notice the absent file.
    Sprite p = Sprite::Load("no/such");
    EXPECT_TRUE(p);
    EXPECT_TRUE(p.missing());
    EXPECT_EQ(p.key(), "no/such");
}
