// Sprites, distortion meshes, rectangles and frame animations: the geometry and texture
// coordinates they hand to the quad primitive.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/gfx/Animation.h"
#include "engine/gfx/DistortionMesh.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine.h"

namespace {

struct SpriteFixture : ::testing::Test {
    Engine* engine = CreateEngine(ENGINE_VERSION);
    HTEXTURE tex = nullptr;  // 256 x 128

    void SetUp() override {
        ASSERT_NE(engine, nullptr);
        tex = engine->Texture_Create(256, 128);
        ASSERT_NE(tex, nullptr);
    }
    void TearDown() override {
        engine->Texture_Free(tex);
        engine->Release();
    }
};

// Texture coordinates of the four corners as (u, v) pairs.
std::vector<float> Coords(const Sprite& s) {
    std::vector<float> c;
    for (const Vertex& v : s.quad.v) c.push_back(v.tx), c.push_back(v.ty);
    return c;
}
std::vector<float> Edges(const engRect& r) { return {r.x1, r.y1, r.x2, r.y2}; }
std::vector<float> Corners(const Sprite& s) {
    std::vector<float> c;
    for (const Vertex& v : s.quad.v) c.push_back(v.x), c.push_back(v.y);
    return c;
}

TEST_F(SpriteFixture, ConstructionSetsCoordinatesFromTheTextureSize) {
    Sprite plain(nullptr, 2, 3, 4, 5);
    EXPECT_EQ(Coords(plain), (std::vector<float>{2, 3, 6, 3, 6, 8, 2, 8}));  // texels as they are
    Sprite s(tex, 64, 32, 64, 32);
    EXPECT_EQ(s.texWidth, 256);
    EXPECT_EQ(Coords(s), (std::vector<float>{0.25f, 0.25f, 0.5f, 0.25f, 0.5f, 0.5f, 0.25f, 0.5f}));
    for (const Vertex& v : s.quad.v) {
        EXPECT_EQ(v.col, 0xFFFFFFFFu);
        EXPECT_EQ(v.z, 0.5f);
    }
    EXPECT_EQ(s.quad.blend, BLEND_DEFAULT);
}

TEST_F(SpriteFixture, RenderPlacesCornersAroundTheHotSpot) {
    Sprite s(tex, 0, 0, 20, 10);
    s.SetHotSpot(5, 2);
    s.scaleX = 2;
    s.Render(100, 50);
    EXPECT_EQ(Corners(s), (std::vector<float>{90, 48, 130, 48, 130, 58, 90, 58}));
    s.RenderStretch(1, 2, 3, 4);
    EXPECT_EQ(Corners(s), (std::vector<float>{1, 2, 3, 2, 3, 4, 1, 4}));
    s.inset = true, s.insetAmount = 1;
    s.RenderStretch(0, 0, 10, 10);
    EXPECT_EQ(Corners(s), (std::vector<float>{1, 1, 9, 1, 9, 9, 1, 9}));
}

TEST_F(SpriteFixture, RenderExScalesAndRotates) {
    Sprite s(tex, 0, 0, 20, 10);
    s.SetHotSpot(10, 5);
    s.RenderEx(100, 100, 0, 2, 0);  // a vertical scale of 0 takes the horizontal one
    EXPECT_EQ(Corners(s), (std::vector<float>{80, 90, 120, 90, 120, 110, 80, 110}));
    s.RenderEx(100, 100, float(M_PI / 2), 1, 1);  // a quarter turn clockwise on screen
    std::vector<float> expected{105, 90, 105, 110, 95, 110, 95, 90};
    std::vector<float> got = Corners(s);
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-4) << i;

    s.scaleX = 3;  // the bounding box takes the given scales alone, a vertical 0 included
    engRect r;
    s.GetBoundingBoxEx(100, 100, 0, 1, 1, &r);
    EXPECT_EQ(Edges(r), (std::vector<float>{90, 95, 110, 105}));
    s.GetBoundingBoxEx(100, 100, 0, 2, 0, &r);
    EXPECT_EQ(Edges(r), (std::vector<float>{80, 100, 120, 100}));
    s.GetBoundingBoxEx(100, 100, float(M_PI / 2), 1, 1, &r);
    EXPECT_NEAR(r.x1, 95, 1e-4);
    EXPECT_NEAR(r.y1, 90, 1e-4);
    EXPECT_NEAR(r.x2, 105, 1e-4);
    EXPECT_NEAR(r.y2, 110, 1e-4);
}

TEST_F(SpriteFixture, FlipsExchangeCoordinatesAndMirrorTheHotSpot) {
    Sprite s(nullptr, 0, 0, 4, 2);
    const std::vector<float> plain = Coords(s);
    s.SetFlip(true, false);
    EXPECT_EQ(Coords(s), (std::vector<float>{4, 0, 0, 0, 0, 2, 4, 2}));
    s.SetFlip(true, false);
    EXPECT_EQ(Coords(s), (std::vector<float>{4, 0, 0, 0, 0, 2, 4, 2}));
    s.SetFlip(false, true);
    EXPECT_EQ(Coords(s), (std::vector<float>{0, 2, 4, 2, 4, 0, 0, 0}));
    s.SetFlip(false, false);
    EXPECT_EQ(Coords(s), plain);

    s.SetHotSpot(1, 0);
    s.SetFlip(true, false, true);
    EXPECT_EQ(s.hotX, 3);
    s.SetTextureRect(0, 0, 4, 2);  // stays flipped, the hot spot keeps its place
    EXPECT_EQ(Coords(s), (std::vector<float>{4, 0, 0, 0, 0, 2, 4, 2}));
    EXPECT_EQ(s.hotX, 3);
    s.SetFlip(false, false, false);
    EXPECT_EQ(s.hotX, 1);
    EXPECT_EQ(Coords(s), plain);
}

TEST_F(SpriteFixture, TextureChangesKeepTheSameTexels) {
    Sprite s(tex, 64, 32, 64, 32);
    HTEXTURE big = engine->Texture_Create(512, 256);
    s.SetTexture(big);
    EXPECT_EQ(Coords(s), (std::vector<float>{0.125f, 0.125f, 0.25f, 0.125f, 0.25f, 0.25f, 0.125f, 0.25f}));
    s.inset = true, s.insetAmount = 2;
    s.SetTextureRect(0, 0, 512, 256);
    EXPECT_FLOAT_EQ(s.quad.v[0].tx, 2.f / 512);
    EXPECT_FLOAT_EQ(s.quad.v[2].ty, 1 - 2.f / 256);
    s.SetTextureSize(256, 128);  // from the texture's origin, without the inset
    EXPECT_EQ(Coords(s), (std::vector<float>{0, 0, 0.5f, 0, 0.5f, 0.5f, 0, 0.5f}));
    EXPECT_EQ(s.GetWidth(), 256);
    s.SetTextureSize(512, 256, false);
    EXPECT_EQ(s.GetWidth(), 256) << "the size kept";
    s.SetTextureRect(0, 0, 512, 256);
    Sprite copy(s);
    EXPECT_EQ(Coords(copy), Coords(s));
    EXPECT_EQ(copy.GetTexture(), big);
    engine->Texture_Free(big);
}

TEST(EngRectTest, PointsAndIntersections) {
    engRect r;
    EXPECT_TRUE(r.clean);
    r.Encapsulate(10, 10);
    r.Encapsulate(0, 20);
    EXPECT_EQ(Edges(r), (std::vector<float>{0, 10, 10, 20}));
    struct {
        float x, y;
        bool in;
    } points[] = {{0, 10, true}, {9.99f, 19.99f, true}, {10, 15, false}, {5, 20, false}, {-0.1f, 15, false}};
    for (const auto& p : points) EXPECT_EQ(r.TestPoint(p.x, p.y), p.in) << p.x << "," << p.y;
    EXPECT_FALSE(r.Intersect(engRect(10, 10, 20, 20)));  // shares only an edge
    EXPECT_TRUE(r.Intersect(engRect(9, 19, 20, 30)));
    r.Clear();
    r.Encapsulate(5, 5);
    EXPECT_EQ(Edges(r), (std::vector<float>{5, 5, 5, 5}));
}

TEST_F(SpriteFixture, DistortionMeshGridAndDisplacement) {
    DistortionMesh mesh(3, 2);
    EXPECT_EQ(mesh.GetColor(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(mesh.GetZ(2, 1), 0.5f);
    EXPECT_EQ(mesh.GetZ(3, 0), 0.0f);  // outside the grid
    EXPECT_EQ(mesh.GetColor(-1, 0), 0u);
    mesh.SetTexture(tex);
    mesh.SetTextureRect(0, 0, 128, 64);
    EXPECT_EQ(mesh.cellWidth, 64);
    EXPECT_EQ(mesh.cellHeight, 64);
    EXPECT_FLOAT_EQ(mesh.nodes[2].tx, 0.5f);
    EXPECT_FLOAT_EQ(mesh.nodes[3].ty, 0.5f);

    struct {
        int ref;
        float dx, dy, x, y;
    } cases[] = {{DISP_NODE, 5, 6, 69, 6}, {DISP_TOPLEFT, 5, 6, 5, 6}, {DISP_CENTER, 5, 6, 69, 38}};
    for (const auto& c : cases) {
        mesh.SetDisplacement(1, 0, c.dx, c.dy, c.ref);
        EXPECT_EQ(mesh.nodes[1].x, c.x) << c.ref;
        EXPECT_EQ(mesh.nodes[1].y, c.y) << c.ref;
        float dx = 0, dy = 0;
        mesh.GetDisplacement(1, 0, &dx, &dy, c.ref);
        EXPECT_EQ(dx, c.dx);
        EXPECT_EQ(dy, c.dy);
    }
    mesh.Render(10, 20);  // the last cell is (1, 0)-(2, 1)
    EXPECT_EQ(mesh.quad.v[2].x, 10 + 128);
    EXPECT_EQ(mesh.quad.v[2].y, 20 + 64);
    mesh.Clear(0xFF00FF00, 0.25f);
    EXPECT_EQ(mesh.nodes[1].x, 64);
    EXPECT_EQ(mesh.GetColor(1, 1), 0xFF00FF00u);

    DistortionMesh line(1, 4);  // no cell: nothing is drawn and nothing divides by zero
    line.SetTextureRect(0, 0, 10, 10);
    line.Render(0, 0);
    EXPECT_EQ(line.quad.v[0].x, 0);
    EXPECT_EQ(line.cellWidth, 0);
}

TEST_F(SpriteFixture, AnimationFrameLayout) {
    Animation a(tex, 4, 10, 0, 0, 64, 32);
    struct {
        int set, frame;
        float u, v;
    } cases[] = {{0, 0, 0, 0}, {3, 3, 0.75f, 0}, {5, 1, 0.25f, 0}, {-1, 3, 0.75f, 0}};
    for (const auto& c : cases) {
        a.SetFrame(c.set);
        EXPECT_EQ(a.frame, c.frame) << c.set;
        EXPECT_FLOAT_EQ(a.quad.v[0].tx, c.u) << c.set;
        EXPECT_FLOAT_EQ(a.quad.v[0].ty, c.v) << c.set;
    }
    Animation b(tex, 4, 10, 128, 0, 64, 32);  // two frames on the first row, then the next row
    b.SetFrame(1);
    EXPECT_FLOAT_EQ(b.quad.v[0].tx, 0.75f);
    b.SetFrame(2);
    EXPECT_FLOAT_EQ(b.quad.v[0].tx, 0.0f);
    EXPECT_FLOAT_EQ(b.quad.v[0].ty, 0.25f);

    // An extent keeps the frame's place (x and y given are not used) and moves its far edges.
    a.SetFrame(1);
    a.SetFrameExtent(100, 100, 32, 16);
    EXPECT_EQ(Coords(a), (std::vector<float>{0.25f, 0, 0.375f, 0, 0.375f, 0.125f, 0.25f, 0.125f}));
    EXPECT_EQ(a.frame, 1);
}

std::vector<int> Frames(Animation& a, int steps) {
    std::vector<int> seen{a.frame};
    for (int i = 0; i < steps; ++i) {
        a.Update(0.1f);
        seen.push_back(a.frame);
    }
    return seen;
}

TEST_F(SpriteFixture, AnimationPlayModes) {
    struct {
        int mode;
        std::vector<int> frames;
        bool playing;
    } cases[] = {
        {0, {0, 0, 1, 2, 3, 3, 3}, false},
        {4, {0, 0, 1, 2, 3, 0, 1}, true},
        {6, {0, 0, 1, 2, 3, 2, 1, 0, 1}, true},
        {2, {0, 0, 1, 2, 3, 2, 1, 0, 0, 0}, false},  // turns at the end, stops back at the start
        {1, {3, 3, 2, 1, 0, 0}, false},
        {5, {3, 3, 2, 1, 0, 3}, true},
        {3, {3, 3, 2, 1, 0, 1, 2, 3, 3, 3}, false},  // turns at the start, stops back at the end
        {7, {3, 3, 2, 1, 0, 1, 2, 3, 2, 1}, true},
    };
    for (auto& c : cases) {
        Animation a(tex, 4, 10, 0, 0, 64, 32);
        a.SetMode(c.mode);
        a.Play();
        // The first update starts the clock; each later one of 0.1 s advances one frame.
        a.frameTime = 0.0999f;
        EXPECT_EQ(Frames(a, int(c.frames.size()) - 1), c.frames) << "mode " << c.mode;
        EXPECT_EQ(a.playing, c.playing) << "mode " << c.mode;
    }
}

// Rates and rectangles no texture has never hang, overflow or convert out of range.
TEST_F(SpriteFixture, AnimationWithImpossibleValuesStaysPut) {
    for (float fps : {-1.0f, 0.0f, std::nanf("")}) {
        Animation a(tex, 4, fps, 0, 0, 64, 32);
        a.Play();
        a.Update(0);
        a.Update(5);
        EXPECT_EQ(a.frame, 0) << fps;
    }
    Animation fast(tex, 4, 1e9f, 0, 0, 64, 32);
    fast.Play();
    fast.Update(0);
    fast.Update(100);  // bounded work, whatever the rate
    EXPECT_LT(fast.clock, fast.frameTime);
    Animation reverse(tex, std::numeric_limits<int>::min(), 10, 0, 0, 64, 32);
    reverse.SetMode(ANIM_REV);
    EXPECT_EQ(reverse.frame, 0);
    Animation huge(tex, 4, 10, 1e30f, 0, std::numeric_limits<float>::infinity(), 32);
    huge.SetFrame(2);
    EXPECT_FALSE(Animation::FrameRectFits(1e30f, 0, 16, 16));
    EXPECT_TRUE(Animation::FrameRectFits(-64, 0, 16, 16));
}

TEST_F(SpriteFixture, AnimationTimingAndDelay) {
    Animation a(tex, 8, 10, 0, 0, 32, 32);
    a.Play();
    a.Update(0);  // the clock starts at 0
    a.Update(0.35f);
    EXPECT_EQ(a.frame, 3);
    EXPECT_NEAR(a.clock, 0.05f, 1e-5);
    EXPECT_FALSE(a.idle);

    Animation d(tex, 8, 10, 0, 0, 32, 32);
    d.SetDelayRange(1, 1);
    d.Play();
    d.Update(1.0f);  // runs the first delay down and draws a new one
    EXPECT_EQ(d.frame, 0);
    d.Update(0.5f);
    d.Update(0.25f);
    EXPECT_EQ(d.frame, 0);
    d.Update(0.25f);  // two seconds in: the second delay is over and the clock moves
    EXPECT_EQ(d.frame, 2);
}

}  // namespace
