// The pixel overlap of two sprites turned around their anchors: placement by the anchor, rotation
// in radians, the alpha threshold on both sides, and the answers for missing or unusable input.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/CoreEngine.h"
#include "core/RotatedSpriteOverlap.h"
#include "engine/gfx/Sprite.h"
#include "tests/support/RecordingEngine.h"

namespace {

struct RotatedOverlapFixture : ::testing::Test, RecordingEngine {
    void SetUp() override {
        ASSERT_TRUE(Open());
        SetCoreEngine(engine);
        // 8 x 2 opaque bar; a 2 x 2 block whose right column is faint (alpha 0x40).
        bar = MakeTexture(8, 2, [](int, int) { return 0xFF000000u; });
        block = MakeTexture(2, 2, [](int x, int) { return x == 0 ? 0xFF000000u : 0x40000000u; });
    }
    void TearDown() override {
        SetCoreEngine(nullptr);
        engine->Texture_Free(bar);
        engine->Texture_Free(block);
        engine->Release();
    }
    template <class F>
    HTEXTURE MakeTexture(int w, int h, F pixel) {
        HTEXTURE tex = engine->Texture_Create(w, h);
        uint32_t* px = engine->Texture_Lock(tex, false);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) px[y * w + x] = pixel(x, y);
        engine->Texture_Unlock(tex);
        return tex;
    }
    HTEXTURE bar = nullptr, block = nullptr;
};

TEST_F(RotatedOverlapFixture, AnchorsRotationsAndThresholds) {
    Sprite a(bar, 0, 0, 8, 2);
    Sprite b(block, 0, 0, 2, 2);
    const float quarter = static_cast<float>(M_PI / 2);
    const engVector barCentre{4, 1}, blockCentre{1, 1}, origin{0, 0};
    const struct {
        engVector atA, atB;
        float turnA, threshold;
        engVector anchorA;
        bool hit;
        const char* what;
    } cases[] = {
        {{100, 100}, {103, 100}, 0, 255, barCentre, true, "the block lies on the bar"},
        {{100, 100}, {100, 104}, 0, 255, barCentre, false, "below the flat bar"},
        {{100, 100}, {100, 104}, quarter, 255, barCentre, true, "the bar turned upright reaches it"},
        {{100, 100}, {106, 100}, quarter, 255, barCentre, false, "the upright bar leaves the side free"},
        {{100, 100}, {95.8f, 100}, 0, 255, barCentre, false, "only the block's faint column is on the bar"},
        {{100, 100}, {95.8f, 100}, 0, 0x30, barCentre, true, "the faint column passes a low threshold"},
        {{100, 100}, {107, 101}, 0, 255, origin, true, "anchored at its corner the bar reaches right"},
        {{100, 100}, {99, 100}, 0, 255, origin, false, "and not to the left of its corner"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TestRotatedSpritesOverlap(&a, c.atA, &b, c.atB, c.threshold, c.turnA, 0, c.anchorA, blockCentre),
                  c.hit)
            << c.what;
}

TEST_F(RotatedOverlapFixture, MissingOrUnusableInputNeverOverlaps) {
    Sprite a(bar, 0, 0, 8, 2);
    Sprite none(nullptr, 0, 0, 2, 2);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(TestRotatedSpritesOverlap(nullptr, {}, &a, {}, 255, 0, 0, {}, {}));
    EXPECT_FALSE(TestRotatedSpritesOverlap(&a, {}, &none, {}, 255, 0, 0, {}, {}));
    EXPECT_FALSE(TestRotatedSpritesOverlap(&a, {nan, 0}, &a, {}, 255, 0, 0, {}, {}));
    EXPECT_FALSE(TestRotatedSpritesOverlap(&a, {}, &a, {}, 255, std::numeric_limits<float>::infinity(), 0, {}, {}));
    EXPECT_FALSE(TestRotatedSpritesOverlap(&a, {}, &a, {1e9f, 0}, 255, 0, 0, {}, {}));
    EXPECT_TRUE(TestRotatedSpritesOverlap(&a, {}, &a, {}, 255, 0, 0, {}, {}));
}

}  // namespace
