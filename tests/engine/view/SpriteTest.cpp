// Sprites by key: image sizes from PNG and SVG headers, the optional sidecar, and placeholders.
#include "engine/view/Sprite.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace engine;

TEST(Sprites, LoadByKeyWithSidecarBorder) {
    Sprite s = Sprite::Load("demo/panel"); // assets/sprites/demo/panel.svg and panel.sprite.json
    ASSERT_TRUE(s);
    EXPECT_FALSE(s.missing());
    EXPECT_EQ(s.rect(), (Rect{0, 0, 64, 64}));
    EXPECT_EQ(s.border(), (Vec4{16, 16, 16, 16}));
    EXPECT_EQ(s.innerUV(), (Vec4{0.25f, 0.25f, 0.75f, 0.75f}));
    EXPECT_EQ(Sprite::Load("demo/panel"), s); // cached
    Sprite farmer = Sprite::Load("demo/farmer");
    EXPECT_FLOAT_EQ(farmer.pixelsPerUnit(), 64);
    EXPECT_EQ(farmer.size(), Vec2(1, 1));
}

TEST(Sprites, ImageSizesFromHeaders) {
    EXPECT_EQ(Textures::ReadImageSize("tests/fixtures/view/golden_ui.png"), std::make_pair(160, 120));
    std::filesystem::path svg = kmtest::TestDir() / "box.svg";
    std::ofstream(svg)
        << "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 30 20\">"
           "<rect width=\"30\" height=\"20\"/></svg>";
    EXPECT_EQ(Textures::ReadImageSize(svg), std::make_pair(30, 20));
    std::ofstream(kmtest::TestDir() / "junk.png") << "not an image";
    EXPECT_EQ(Textures::ReadImageSize(kmtest::TestDir() / "junk.png"), std::nullopt);
}

TEST(Sprites, DamagedSidecarIsIgnoredAndMissingKeysGivePlaceholders) {
    kmtest::LogCapture log;
    std::filesystem::path dir = kmtest::TestDir();
    std::ofstream(dir / "icon.svg") << "<svg width=\"8\" height=\"8\"></svg>";
    std::ofstream(dir / "icon.sprite.json") << "{ \"border\": [1, 2";
    Sprite s = Sprite::FromFile("icon", dir / "icon.svg");
    ASSERT_TRUE(s);
    EXPECT_EQ(s.border(), Vec4{});
    EXPECT_TRUE(log.Has("sprite", "ignoring damaged"));

    EXPECT_FALSE(Sprite::TryLoad("no/such"));
    Sprite p = Sprite::Load("no/such");
    EXPECT_TRUE(p);
    EXPECT_TRUE(p.missing());
    EXPECT_EQ(p.key(), "no/such");
}
