// The overlap of two sprites turned about their points: the placement by hot spot and offset, the
// rectangle test (and its box-only answer), the pixels of the smaller sprite against the other's,
// a pixel past the other texture's edge read as clear, the developer outlines only while asked
// for, and the answers for missing or unusable input.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <set>

#include "core/CoreEngine.h"
#include "core/RotatedSpriteOverlap.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "tests/support/RecordingEngine.h"

namespace {

struct RotatedOverlapFixture : ::testing::Test, RecordingEngine {
    void SetUp() override {
        ASSERT_TRUE(Open());
        SetCoreEngine(engine);
        // An 8 x 2 opaque bar; a 2 x 2 block whose right column is clear; a 1 x 1 dot; a 4 x 3
        // picture with one set pixel at (1, 2).
        bar = MakeTexture(8, 2, [](int, int) { return 0xFF000000u; });
        block = MakeTexture(2, 2, [](int x, int) { return x == 0 ? 0xFF000000u : 0x00000000u; });
        dot = MakeTexture(1, 1, [](int, int) { return 0xFF000000u; });
        narrow = MakeTexture(4, 3, [](int x, int y) { return x == 1 && y == 2 ? 0xFF000000u : 0u; });
    }
    void TearDown() override {
        RotatedOverlapOutlines() = false;
        SetCoreEngine(nullptr);
        for (HTEXTURE texture : {bar, block, dot, narrow}) engine->Texture_Free(texture);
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
    HTEXTURE bar = nullptr, block = nullptr, dot = nullptr, narrow = nullptr;
};

TEST_F(RotatedOverlapFixture, PlacementTurnsAndTheBoxOnlyAnswer) {
    Sprite a(bar, 0, 0, 8, 2);
    Sprite b(block, 0, 0, 2, 2);
    const float quarter = std::numbers::pi_v<float> / 2;
    const struct {
        engVector atA, atB;
        float turnA;
        engVector offsetA;
        bool boxOnly, hit;
        const char* what;
    } cases[] = {
        {{100, 100}, {103, 100}, 0, {}, false, true, "the block's set column lies on the bar"},
        {{100, 100}, {100, 104}, 0, {}, true, false, "below the flat bar even the boxes miss"},
        {{100, 100}, {99, 100}, 0, {}, false, false, "only the block's clear column is on the bar"},
        {{100, 100}, {99, 100}, 0, {}, true, true, "the boxes meet"},
        {{100, 100}, {99, 104}, quarter, {}, false, true, "the bar turned upright about its point reaches it"},
        {{100, 100}, {99, 104}, 0, {}, false, false, "the flat bar does not"},
        {{100, 100}, {97, 99}, 0, {4, 1}, false, true, "the offset moves the bar's corner back"},
        {{100, 100}, {104.5f, 99}, 0, {4, 1}, false, false, "and its right end with it"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TestRotatedSpritesOverlap(&a, c.atA, &b, c.atB, 255, c.boxOnly, c.turnA, 0, c.offsetA, {}), c.hit)
            << c.what;
        // The alpha changes nothing.
        EXPECT_EQ(TestRotatedSpritesOverlap(&a, c.atA, &b, c.atB, 0, c.boxOnly, c.turnA, 0, c.offsetA, {}), c.hit)
            << c.what;
    }
    // The hot spot places the sprite like the offset does.
    Sprite hotBar(bar, 0, 0, 8, 2);
    hotBar.SetHotSpot(4, 1);
    EXPECT_TRUE(TestRotatedSpritesOverlap(&hotBar, {100, 100}, &b, {97, 99}, 255, false, 0, 0, {}, {}));
    EXPECT_FALSE(TestRotatedSpritesOverlap(&hotBar, {100, 100}, &b, {104.5f, 99}, 255, false, 0, 0, {}, {}));
}

TEST_F(RotatedOverlapFixture, APointPastTheOtherTexturesEdgeIsClearNotTheNextRow) {
    // The picture's region is twice as wide as its texture; its corner truncates to (99, 99).
    Sprite picture(narrow, 0, 0, 8, 3);
    Sprite point(dot, 0, 0, 1, 1);
    const engVector at{99.5f, 99.5f};
    // (100, 101) is the texture's pixel (1, 2).
    EXPECT_TRUE(TestRotatedSpritesOverlap(&point, {100, 101}, &picture, at, 255, false, 0, 0, {}, {}));
    // (104, 100) is column 5 of row 1: past the texture's four columns. Read as row 1 * 4 + 5 it
    // would be the set pixel (1, 2).
    EXPECT_FALSE(TestRotatedSpritesOverlap(&point, {104, 100}, &picture, at, 255, false, 0, 0, {}, {}));
    // The smaller sprite is walked whichever comes first.
    EXPECT_FALSE(TestRotatedSpritesOverlap(&picture, at, &point, {104, 100}, 255, false, 0, 0, {}, {}));
    EXPECT_TRUE(TestRotatedSpritesOverlap(&picture, at, &point, {100, 101}, 255, false, 0, 0, {}, {}));
}

TEST_F(RotatedOverlapFixture, OutlinesAreDrawnOnlyWhileTheDeveloperAsksForThem) {
    Sprite a(bar, 0, 0, 8, 2);
    Sprite b(block, 0, 0, 2, 2);
    // The colours of the vertices drawn by one test of two sprites far apart.
    auto drawnColours = [&](bool outlines) {
        RotatedOverlapOutlines() = outlines;
        device->draws.clear();
        EXPECT_TRUE(engine->Gfx_BeginScene());
        TestRotatedSpritesOverlap(&a, {100, 100}, &b, {300, 300}, 255, false, 0, 0, {}, {});
        engine->Gfx_EndScene();
        std::set<uint32_t> colours;
        for (const RecordedDraw& draw : device->draws)
            for (const Vertex& vertex : draw.vertices) colours.insert(vertex.col);
        return colours;
    };
    EXPECT_TRUE(drawnColours(false).empty());
    EXPECT_EQ(drawnColours(true), (std::set<uint32_t>{0xFFFF0000u, 0xFF00FF00u})) << "A red, B green";
}

TEST_F(RotatedOverlapFixture, MissingOrUnusableInputNeverOverlaps) {
    Sprite a(bar, 0, 0, 8, 2);
    Sprite none(nullptr, 0, 0, 2, 2);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(TestRotatedSpritesOverlap(nullptr, {}, &a, {}, 255, false, 0, 0, {}, {}));
    EXPECT_FALSE(TestRotatedSpritesOverlap(&a, {}, &none, {}, 255, true, 0, 0, {}, {}));
    EXPECT_FALSE(TestRotatedSpritesOverlap(&a, {nan, 0}, &a, {}, 255, true, 0, 0, {}, {}));
    EXPECT_FALSE(TestRotatedSpritesOverlap(&a, {}, &a, {}, 255, true, std::numeric_limits<float>::infinity(), 0, {},
                                           {}));
    EXPECT_FALSE(TestRotatedSpritesOverlap(&a, {}, &a, {1e9f, 0}, 255, true, 0, 0, {}, {}));
    EXPECT_TRUE(TestRotatedSpritesOverlap(&a, {}, &a, {}, 255, false, 0, 0, {}, {}));
}

}  // namespace
