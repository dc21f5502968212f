// The overlap test of two sprites placed at two points: rectangles, masks and the cases that
// must answer false without touching a texture.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "core/CoreEngine.h"
#include "core/SpriteHitTest.h"
#include "engine/gfx/Sprite.h"
#include "tests/media/res_test_fixture.h"

namespace {

struct SpriteOverlapTest : ResFixture {
    void SetUp() override {
        ResFixture::SetUp();
        SetCoreEngine(engine);
        // 8 x 8: only the left half opaque.
        std::vector<uint32_t> px(64, 0);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 4; ++x) px[size_t(y * 8 + x)] = 0xFF0000FFu;
        ASSERT_TRUE(stbi_write_png((root / "half.png").string().c_str(), 8, 8, 4, px.data(), 32));
        WritePng("solid.png", 4, 4);
        half = engine->Texture_Load("half.png");
        solid = engine->Texture_Load("solid.png");
        ASSERT_TRUE(half && solid);
    }
    void TearDown() override {
        SetCoreEngine(nullptr);
        ResFixture::TearDown();
    }
    HTEXTURE half = 0, solid = 0;
};

TEST_F(SpriteOverlapTest, RectanglesThenMasksDecide) {
    Sprite halfSprite(half, 0, 0, 8, 8);
    Sprite solidSprite(solid, 0, 0, 4, 4);
    struct Case {
        engVector at;  // the solid 4 x 4 sprite's place; the half sprite sits at (100, 100)
        bool rectOnly;
        bool expected;
    };
    const Case cases[] = {
        {{100, 100}, false, true},     // on the opaque half
        {{104, 100}, false, false},    // only over the transparent half
        {{104, 100}, true, true},      // the rectangles meet
        {{102.9f, 100}, false, true},  // truncated to 102: one opaque column shared
        {{108, 100}, true, false},     // side by side: no shared pixel
        {{96, 96}, true, false},       // corner to corner
        {{97, 97}, false, true},       // one shared opaque pixel at the corner
    };
    for (const Case& c : cases)
        EXPECT_EQ(TestSpritesOverlap(&halfSprite, {100, 100}, &solidSprite, c.at, 20, 0, 0, c.rectOnly), c.expected)
            << c.at.x << "," << c.at.y << " rectOnly " << c.rectOnly;
    // Places are truncated toward zero: -3.5 is -3, so the solid sprite reaches column 0.
    EXPECT_TRUE(TestSpritesOverlap(&halfSprite, {0, 0}, &solidSprite, {-3.5f, 0}, 20, 0, 0, true));
    EXPECT_FALSE(TestSpritesOverlap(&halfSprite, {0, 0}, &solidSprite, {-4, 0}, 20, 0, 0, true));
}

TEST_F(SpriteOverlapTest, MissingSpritesAndUnusablePointsNeverOverlap) {
    Sprite solidSprite(solid, 0, 0, 4, 4);
    Sprite noTexture(0, 0, 0, 4, 4);
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(TestSpritesOverlap(nullptr, {0, 0}, &solidSprite, {0, 0}, 20, 0, 0, true));
    EXPECT_FALSE(TestSpritesOverlap(&solidSprite, {0, 0}, nullptr, {0, 0}, 20, 0, 0, true));
    EXPECT_FALSE(TestSpritesOverlap(&noTexture, {0, 0}, &solidSprite, {0, 0}, 20, 0, 0, true));
    EXPECT_FALSE(TestSpritesOverlap(&solidSprite, {std::nanf(""), 0}, &solidSprite, {0, 0}, 20, 0, 0, true));
    EXPECT_FALSE(TestSpritesOverlap(&solidSprite, {0, 0}, &solidSprite, {inf, 0}, 20, 0, 0, true));
    EXPECT_FALSE(TestSpritesOverlap(&solidSprite, {3e9f, 0}, &solidSprite, {3e9f, 0}, 20, 0, 0, true));
    EXPECT_TRUE(TestSpritesOverlap(&solidSprite, {-2, -2}, &solidSprite, {0, 0}, 20, 0, 0, false));
}

}  // namespace
