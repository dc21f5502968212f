// Point hit tests on sprites and on a state's own mask: the texture's edge, the order of the bits
// (a texture mask reads bit 7 first, a state's mask bit 0 first), the region and the flips.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <limits>
#include <vector>

#include "core/CoreEngine.h"
#include "core/SpriteHitTest.h"
#include "engine/gfx/Sprite.h"
#include "tests/media/res_test_fixture.h"

namespace {

struct SpritePixelHitTest : ResFixture {
    void SetUp() override {
        ResFixture::SetUp();
        SetCoreEngine(engine);
        // 8 x 2, loaded from a file so that it has its one-bit mask: only (0, 0) and (6, 1) are set.
        std::vector<uint32_t> px(16, 0);
        px[0] = 0xFF0000FFu;
        px[8 + 6] = 0xFF0000FFu;
        ASSERT_TRUE(stbi_write_png((root / "dots.png").string().c_str(), 8, 2, 4, px.data(), 32));
        dots = engine->Texture_Load("dots.png");
        ASSERT_TRUE(dots);
    }
    void TearDown() override {
        SetCoreEngine(nullptr);
        ResFixture::TearDown();
    }
    HTEXTURE dots = 0;
};

TEST_F(SpritePixelHitTest, TheTexturesEdgeAndItsMask) {
    Sprite sprite(dots, 0, 0, 8, 2);
    const struct {
        engVector point;
        bool rectOnly, hit;
        const char* what;
    } cases[] = {
        {{0, 0}, false, true, "(0, 0) reads bit 7 of the first byte"},
        {{1, 0}, false, false, "its neighbour is clear"},
        {{6.9f, 1.5f}, false, true, "a point inside a pixel reads that pixel"},
        {{7.99f, 1}, true, true, "just inside the width"},
        {{8, 1}, true, false, "exactly on the width is outside"},
        {{-0.5f, 0}, true, true, "half a pixel left truncates toward zero to column 0"},
        {{-0.5f, 0.5f}, false, true, "and reads that pixel's bit"},
        {{-1, 0}, true, false, "a whole pixel left of the texture"},
        {{3, -1}, true, false, "a whole pixel above it"},
        {{3, 1}, true, true, "the rectangle only"},
    };
    for (const auto& c : cases) EXPECT_EQ(TestSpritePixelHit(&sprite, c.point, 0, 0.1f, c.rectOnly, 0, 1), c.hit) << c.what;
    EXPECT_FALSE(TestSpritePixelHit(nullptr, {0, 0}, 0, 0, true, 0, 0));
}

TEST_F(SpritePixelHitTest, TheFlippedTestHonoursTheRegionAndTheFlips) {
    Sprite sprite(dots, 0, 0, 7, 2);  // a region one column short of the texture
    EXPECT_TRUE(TestSpritePixelHitFlipped(&sprite, {6, 1}, 0, 0, false, 0, 0));
    EXPECT_TRUE(TestSpritePixelHitFlipped(&sprite, {-0.5f, 0}, 0, 0, false, 0, 0)) << "truncated to column 0";
    EXPECT_TRUE(TestSpritePixelHitInRect(&sprite, {-0.5f, 0.5f}, 0, 0, false, 0, 0)) << "truncated to (0, 0)";
    EXPECT_FALSE(TestSpritePixelHitInRect(&sprite, {-1, 0}, 0, 0, true, 0, 0)) << "a whole pixel left of the region";
    EXPECT_FALSE(TestSpritePixelHitFlipped(&sprite, {7, 0}, 0, 0, true, 0, 0)) << "outside the region";
    EXPECT_TRUE(TestSpritePixelHit(&sprite, {7, 0}, 0, 0, true, 0, 0)) << "the plain test ignores the region";
    sprite.flipX = true;
    // x becomes the region's width (7) less x.
    EXPECT_TRUE(TestSpritePixelHitFlipped(&sprite, {1, 1}, 0, 0, false, 0, 0));
    EXPECT_FALSE(TestSpritePixelHitFlipped(&sprite, {6, 1}, 0, 0, false, 0, 0));
    sprite.flipY = true;
    EXPECT_TRUE(TestSpritePixelHitFlipped(&sprite, {7, 2}, 0, 0, false, 0, 0)) << "(0, 0) after both flips";
    EXPECT_FALSE(TestSpritePixelHitFlipped(&sprite, {std::numeric_limits<float>::quiet_NaN(), 0}, 0, 0, true, 0, 0));
}

TEST(StateMaskPoint, BitZeroFirstWithinTheMasksSize) {
    // The same byte as the texture's first: 0x80 sets pixel 7 here, pixel 0 there.
    StateHitMask mask;
    mask.bytes = {0x80, 0x01};
    mask.width = 8;
    mask.height = 3;  // one row more than the bytes hold
    const struct {
        engVector point;
        bool hit;
        const char* what;
    } cases[] = {
        {{0, 0}, false, "bit 0 of the first byte is clear"},
        {{7, 0}, true, "bit 7 of the first byte"},
        {{0.9f, 1}, true, "bit 0 of the second byte"},
        {{8, 0}, false, "exactly on the width"},
        {{-0.5f, 0}, false, "left of the mask"},
        {{0, 2}, false, "a row beyond the bytes"},
        {{0, 3}, false, "exactly on the height"},
    };
    for (const auto& c : cases) EXPECT_EQ(TestStateMaskPoint(&mask, c.point), c.hit) << c.what;
    EXPECT_FALSE(TestStateMaskPoint(nullptr, {7, 0}));
    EXPECT_FALSE(TestStateMaskPoint(&mask, {std::numeric_limits<float>::quiet_NaN(), 0}));
    mask.bytes.clear();
    EXPECT_FALSE(TestStateMaskPoint(&mask, {7, 0})) << "no bytes";
}

}  // namespace
