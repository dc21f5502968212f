// The pixel overlap of two sprites' textures: placement by the top-left pixel, the alpha threshold
// on both sides, the full texture (not the sprite's region), and the cases that answer false.
#include <gtest/gtest.h>

#include <limits>

#include "core/CoreEngine.h"
#include "core/SpriteHitTest.h"
#include "engine/gfx/Sprite.h"
#include "tests/support/RecordingEngine.h"

namespace {

struct OverlapFixture : ::testing::Test, RecordingEngine {
    void SetUp() override {
        ASSERT_TRUE(Open());
        SetCoreEngine(engine);
        solid = MakeTexture([](int, int) { return 0xFF000000u; });
        // Only the top-left pixel is opaque; the rest is faint (alpha 0x20, 0.125).
        corner = MakeTexture([](int x, int y) { return x == 0 && y == 0 ? 0xFF00FF00u : 0x2000FF00u; });
    }
    void TearDown() override {
        SetCoreEngine(nullptr);
        engine->Texture_Free(solid);
        engine->Texture_Free(corner);
        engine->Release();
    }
    template <class F>
    HTEXTURE MakeTexture(F pixel) {
        HTEXTURE tex = engine->Texture_Create(4, 4);
        uint32_t* px = engine->Texture_Lock(tex, false);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) px[y * 4 + x] = pixel(x, y);
        engine->Texture_Unlock(tex);
        return tex;
    }
    HTEXTURE solid = nullptr, corner = nullptr;
};

TEST_F(OverlapFixture, PlacementsAndThresholds) {
    Sprite a(solid, 0, 0, 4, 4);
    Sprite b(corner, 0, 0, 4, 4);
    const struct {
        float ax, ay, bx, by, threshold;
        bool hit;
        const char* what;
    } cases[] = {
        {0, 0, 2, 2, 0.2f, true, "B's opaque corner lies on A"},
        {100, 100, 103, 103, 0.2f, true, "far from the origin: both shifted"},
        {0, 0, 2.5f, 2.5f, 0.2f, true, "fractions: B's pixel index is truncated"},
        {0, 0, 4, 0, 0.2f, false, "rectangles sharing an edge do not intersect"},
        {0, 0, -1, -1, 0.2f, false, "only B's faint pixels lie on A"},
        {0, 0, -1, -1, 0.1f, true, "the faint pixels pass a lower threshold"},
        {0, 0, 2, 2, 1.0f, false, "no alpha exceeds 1"},
        {0, 0, 10, 10, 0.0f, false, "apart"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TestSpritesPixelOverlap(&a, c.ax, c.ay, &b, c.bx, c.by, 0, c.threshold, 0), c.hit) << c.what;
    // Two opaque corners half a pixel apart: A's pixel (0, 0) reads B's pixel at -0.5, which is
    // truncated toward zero to B's own corner.
    EXPECT_TRUE(TestSpritesPixelOverlap(&b, 0, 0, &b, 0.5f, 0.5f, 0, 0.2f, 0));
}

TEST_F(OverlapFixture, TheWholeTextureCountsAndOneTextureMayMeetItself) {
    Sprite oneTexel(solid, 0, 0, 1, 1);  // the region does not limit the test
    Sprite b(corner, 0, 0, 4, 4);
    EXPECT_TRUE(TestSpritesPixelOverlap(&oneTexel, 0, 0, &b, 3, 3, 0, 0.2f, 0));
    Sprite again(solid, 0, 0, 4, 4);
    EXPECT_TRUE(TestSpritesPixelOverlap(&oneTexel, 0, 0, &again, 1, 1, 0, 0.2f, 0));
    // Locks are balanced: the texture can still be written afterwards.
    EXPECT_NE(engine->Texture_Lock(solid, false), nullptr);
    engine->Texture_Unlock(solid);
}

TEST_F(OverlapFixture, MissingSpritesTexturesAndBadPositionsAnswerFalse) {
    Sprite a(solid, 0, 0, 4, 4);
    Sprite noTexture(nullptr, 0, 0, 4, 4);
    EXPECT_FALSE(TestSpritesPixelOverlap(nullptr, 0, 0, &a, 0, 0, 0, 0.2f, 0));
    EXPECT_FALSE(TestSpritesPixelOverlap(&a, 0, 0, nullptr, 0, 0, 0, 0.2f, 0));
    EXPECT_FALSE(TestSpritesPixelOverlap(&a, 0, 0, &noTexture, 0, 0, 0, 0.2f, 0));
    EXPECT_FALSE(TestSpritesPixelOverlap(&a, 0, 0, &a, std::numeric_limits<float>::quiet_NaN(), 0, 0, 0.2f, 0));
    EXPECT_FALSE(TestSpritesPixelOverlap(&a, 0, 0, &a, 3e9f, 0, 0, 0.2f, 0));
    SetCoreEngine(nullptr);
    EXPECT_FALSE(TestSpritesPixelOverlap(&a, 0, 0, &a, 0, 0, 0, 0.2f, 0));
}

}  // namespace
