// The nine-piece frame: its pieces at the texture's own size, the minimum size, the fixed alpha,
// the clear centre left out, and the fallback node drawn when there is no texture.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/CoreEngine.h"
#include "core/RenderContext.h"
#include "engine/media/ExpandingSprite.h"
#include "tests/support/RecordingEngine.h"

namespace {

struct CountingNode : BaseObject {
    void DrawSelf(const CRenderContext*) override { ++draws; }
    int draws = 0;
};

struct ExpandingSpriteFixture : ::testing::Test, RecordingEngine {
    void SetUp() override {
        ASSERT_TRUE(Open());
        SetCoreEngine(engine);
        tex = engine->Texture_Create(8, 8);
        Fill(tex, 0xFFFFFFFFu);
    }
    // Sets every texel of `texture` (8 x 8) to `argb`.
    void Fill(HTEXTURE texture, uint32_t argb) {
        uint32_t* texels = engine->Texture_Lock(texture, false);
        ASSERT_NE(texels, nullptr);
        const int stride = engine->Texture_GetWidth(texture, false);
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col) texels[row * stride + col] = argb;
        engine->Texture_Unlock(texture);
    }
    void TearDown() override {
        engine->Texture_Free(tex);
        SetCoreEngine(nullptr);
        engine->Release();
    }
    // The vertices drawn by one render of `sprite`.
    std::vector<Vertex> Draw(ExpandingSprite& sprite) {
        device->draws.clear();
        CRenderContext ctx;
        EXPECT_TRUE(engine->Gfx_BeginScene());
        sprite.Render(&ctx);
        engine->Gfx_EndScene();
        std::vector<Vertex> all;
        for (const auto& d : device->draws) all.insert(all.end(), d.vertices.begin(), d.vertices.end());
        return all;
    }
    HTEXTURE tex = nullptr;
};

TEST_F(ExpandingSpriteFixture, AFrameAtTheTexturesSizeLooksLikeTheTextureWithATwoTexelCentre) {
    ExpandingSprite frame(tex);
    frame.SetPosition(10, 20);
    frame.SetWidth(8);
    frame.SetHeight(8);
    std::vector<Vertex> v = Draw(frame);
    ASSERT_EQ(v.size(), 36u);
    const float cols[4] = {10, 13, 15, 18}, rows[4] = {20, 23, 25, 28};
    const float cuts[4] = {0, 3.0f / 8, 5.0f / 8, 1};
    for (int piece = 0; piece < 9; ++piece) {
        int row = piece / 3, col = piece % 3;
        const Vertex* q = &v[piece * 4];
        EXPECT_FLOAT_EQ(q[0].x, cols[col]) << piece;
        EXPECT_FLOAT_EQ(q[2].x, cols[col + 1]) << piece;
        EXPECT_FLOAT_EQ(q[0].y, rows[row]) << piece;
        EXPECT_FLOAT_EQ(q[2].y, rows[row + 1]) << piece;
        // Texel for texel: the piece's texture span is its screen span over the texture's size.
        EXPECT_FLOAT_EQ(q[0].tx, cuts[col]) << piece;
        EXPECT_FLOAT_EQ(q[2].tx, cuts[col + 1]) << piece;
        EXPECT_FLOAT_EQ(q[0].ty, cuts[row]) << piece;
        EXPECT_FLOAT_EQ(q[2].ty, cuts[row + 1]) << piece;
        EXPECT_EQ(q[0].col, 0xFFFFFFFFu);
    }
    EXPECT_EQ(frame.Piece(4).blend, 2);

    // Wider: only the middle column stretches.
    frame.SetWidth(30);
    v = Draw(frame);
    ASSERT_EQ(v.size(), 36u);
    EXPECT_FLOAT_EQ(v[0 * 4 + 2].x, 13);
    EXPECT_FLOAT_EQ(v[1 * 4 + 2].x, 37);
    EXPECT_FLOAT_EQ(v[2 * 4 + 2].x, 40);
}

TEST_F(ExpandingSpriteFixture, KeepMinimumRaisesASizeBelowTheTextures) {
    ExpandingSprite frame(tex);
    frame.SetWidth(3);
    EXPECT_EQ(frame.GetWidth(), 3);
    frame.SetKeepMinimum(true);
    frame.SetWidth(3);
    frame.SetHeight(5);
    EXPECT_EQ(frame.GetWidth(), 8);
    EXPECT_EQ(frame.GetHeight(), 8);
    frame.SetWidth(20);
    EXPECT_EQ(frame.GetWidth(), 20);

    frame.SetWidthStep(5, 4);  // above 8 - 4: grows by the step
    EXPECT_EQ(frame.GetWidth(), 9);
    frame.SetHeightStep(2, 4);  // not above: raised to the minimum only
    EXPECT_EQ(frame.GetHeight(), 8);
}

TEST_F(ExpandingSpriteFixture, EachNewAlphaReachesThePiecesAtTheNextDraw) {
    ExpandingSprite frame(tex);
    frame.SetWidth(8);
    frame.SetHeight(8);
    frame.SetAlpha(64);
    EXPECT_EQ(Draw(frame)[0].col, 0x40FFFFFFu);
    frame.SetAlpha(200);
    EXPECT_EQ(Draw(frame)[0].col, 0xC8FFFFFFu);
}

// The centre samples texels 3 and 4 of the 8 (and, filtered, 2 and 5): when all of those are clear
// it would change no pixel and is left out; a texel of any alpha within that reach keeps it.
TEST_F(ExpandingSpriteFixture, ACentreWhoseTexelsAreAllClearIsLeftOut) {
    struct Case {
        const char* name;
        int col, row;        // the one texel of alpha 1 on a clear texture, or -1 for none
        size_t pieces;
    } cases[] = {
        {"all clear", -1, -1, 8},
        {"alpha at the band", 3, 4, 9},
        {"alpha at the filter's reach", 2, 5, 9},
        {"alpha just outside the reach", 1, 4, 8},
    };
    for (const Case& c : cases) {
        HTEXTURE open = engine->Texture_Create(8, 8);
        Fill(open, 0x00FFFFFFu);
        if (c.col >= 0) {
            uint32_t* texels = engine->Texture_Lock(open, false);
            ASSERT_NE(texels, nullptr);
            texels[c.row * engine->Texture_GetWidth(open, false) + c.col] = 0x01FFFFFFu;
            engine->Texture_Unlock(open);
        }
        ExpandingSprite frame(open);
        frame.SetWidth(40);
        frame.SetHeight(40);
        const std::vector<Vertex> v = Draw(frame);
        EXPECT_EQ(v.size(), c.pieces * 4) << c.name;
        // Left out, the centre leaves the eight around it as they were: the right column still ends at 40.
        if (v.size() == 32u) {
            EXPECT_FLOAT_EQ(v[4 * 4 + 2].x, 40) << c.name;  // the fifth drawn is the middle row's right piece
        }
        engine->Texture_Free(open);
    }
}

TEST_F(ExpandingSpriteFixture, WithoutATextureOrWithAnEmptyOneTheFallbackIsDrawn) {
    HTEXTURE empty = engine->Texture_Create(0, 0);
    auto* fallback = new CountingNode;
    intrusive_ptr<BaseObject> keep(fallback);
    ExpandingSprite noTexture(fallback);
    noTexture.SetWidth(50);
    EXPECT_TRUE(Draw(noTexture).empty());
    EXPECT_EQ(fallback->draws, 1);

    ExpandingSprite emptyTexture(empty);
    emptyTexture.SetWidth(50);
    emptyTexture.SetHeight(50);
    EXPECT_TRUE(Draw(emptyTexture).empty());
    if (empty) engine->Texture_Free(empty);
}

}  // namespace
