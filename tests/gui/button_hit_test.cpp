// The button's hit test by sprite and mask: the frame's pixels, the mask, "mask_sprite2" over
// "mask_sprite", the alternative mask only while flagged, a state's own mask, the first-frame test,
// an invalid frame falling back to the shape, zero scales, the world transform of a tree draw, and
// the debug drawing of the mask.
#include <gtest/gtest.h>

#include <functional>

#include "engine/gfx/Sprite.h"
#include "gui/Button.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

// Finds sprites by name for the mask parameters and returns null for an unknown name, which the
// rows with "missing" rely on. It only borrows the sprites; the fixture owns them.
struct HitSprites : ISpriteSource {
    Sprite* GetSprite(const std::string& name) override {
        auto found = byName.find(name);
        return found == byName.end() ? nullptr : found->second;
    }
    std::map<std::string, Sprite*> byName;
};

// Provides five pictures of one size whose opaque parts differ, so a point can be chosen that
// tells which picture was tested. For example, pixel (30, 5) is clear in the frame but opaque in
// the first mask.
struct ButtonHit : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        // 40 x 20 pictures, opaque where the rule says.
        frame = Make([](int x, int) { return x < 20; });       // left half
        mask = Make([](int, int y) { return y < 10; });        // top half
        mask2 = Make([](int, int y) { return y >= 10; });      // bottom half
        alternative = Make([](int x, int) { return x >= 20; }); // right half
        stateMask = Make([](int x, int y) { return x < 5 && y < 5; });
        // The state mask has no name here because tests assign it to a state by pointer.
        sprites.byName = {{"m1", mask}, {"m2", mask2}, {"alt", alternative}};
    }
    void TearDown() override {
        // Sprites go before the textures they refer to, and both go while the engine of the base
        // fixture is still there.
        for (auto& s : owned) s.reset();
        for (HTEXTURE t : textures) engine->Texture_Free(t);
        GuiFixture::TearDown();
    }
    // Builds a sprite on a texture of its own and records both for TearDown. The returned pointer
    // is borrowed and stays valid until then.
    Sprite* Make(const std::function<bool(int, int)>& opaque) {
        HTEXTURE tex = engine->Texture_Create(40, 20);
        uint32_t* px = engine->Texture_Lock(tex, false);
        // Clear pixels are white too and differ only in the alpha byte, so a hit can depend on
        // nothing but alpha. Rows are taken as exactly 40 pixels wide.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x) px[y * 40 + x] = opaque(x, y) ? 0xFFFFFFFF : 0x00FFFFFF;
        engine->Texture_Unlock(tex);
        textures.push_back(tex);
        owned.push_back(std::make_unique<Sprite>(tex, 0, 0, 40, 20));
        return owned.back().get();
    }
    // A 40 x 20 button at (100, 100) showing the frame sprite.
    void Place(CButton& b) {
        // Gives the common starting point that each case then changes: one state with one frame,
        // both indexes at 0. Any other frame index, such as the 3 used below, therefore names no
        // frame.
        b.position = {100, 100};
        b.layoutBounds.right = 40;
        b.layoutBounds.bottom = 20;
        b.resources = &sprites;
        b.states.resize(1);
        b.states[0].frames = {frame};
        b.stateIndex = 0;
        b.frameIndex = 0;
    }

    HitSprites sprites;
    std::vector<HTEXTURE> textures;
    std::vector<std::unique_ptr<Sprite>> owned;
    Sprite *frame = nullptr, *mask = nullptr, *mask2 = nullptr, *alternative = nullptr, *stateMask = nullptr;
};

TEST_F(ButtonHit, SpriteAndMaskTable) {
    struct Case {
        const char* what;
        // Runs after Place, so it may replace anything set there.
        std::function<void(CButton&)> setUp;
        float x, y;
        bool useMask;
        bool hit;
    };
    auto none = [](CButton&) {};
    // Points are on the screen; subtracting the position (100, 100) gives the pixel. So (130, 105)
    // is pixel (30, 5), clear in the frame and opaque in the mask, while (105, 115) is pixel (5,
    // 15), the reverse. Each answer thus shows which sprite decided. In the circle case, (120,
    // 128) lies below the 20 high picture, so only the shape can produce that hit.
    const std::vector<Case> cases = {
        {"frame pixel", none, 105, 105, true, true},
        {"frame clear pixel", none, 130, 105, true, false},
        {"outside the picture", none, 95, 105, true, false},
        {"mask wins over the frame", [&](CButton& b) { b.maskSprite = mask; }, 130, 105, true, true},
        {"mask clear pixel", [&](CButton& b) { b.maskSprite = mask; }, 105, 115, true, false},
        {"mask not asked for: the frame", [&](CButton& b) { b.maskSprite = mask; }, 105, 115, false, true},
        {"alternative set but not flagged", [&](CButton& b) { b.maskSprite = mask; b.alternativeMaskSprite = alternative; },
         130, 115, true, false},
        {"alternative flagged", [&](CButton& b) { b.maskSprite = mask; b.alternativeMaskSprite = alternative; b.useAlternativeMask = true; },
         130, 115, true, true},
        {"flagged without an alternative: the mask", [&](CButton& b) { b.maskSprite = mask; b.useAlternativeMask = true; },
         130, 105, true, true},
        {"state's own mask without a button mask", [&](CButton& b) { b.states[0].data = stateMask; }, 102, 102, true, true},
        {"state's own mask: its clear pixel", [&](CButton& b) { b.states[0].data = stateMask; }, 110, 110, true, false},
        {"first-frame test looks at state 0",
         [&](CButton& b) {
             // The current state 1 is opaque only from x = 20 on, so pixel (5, 5) can be hit only
             // through the frame of state 0.
             b.states.resize(2);
             b.states[1].frames = {alternative};
             b.stateIndex = 1;
             b.firstFrameTest = true;
         },
         105, 105, true, true},
        {"current state otherwise",
         [&](CButton& b) {
             // The same states and point without the flag: the frame of state 1 is tested and is
             // clear there.
             b.states.resize(2);
             b.states[1].frames = {alternative};
             b.stateIndex = 1;
         },
         105, 105, true, false},
        {"invalid frame: the circle of the width", [&](CButton& b) { b.frameIndex = 3; }, 120, 128, true, true},
        {"invalid frame: outside the circle", [&](CButton& b) { b.frameIndex = 3; }, 101, 101, true, false},
        {"invalid frame, box shape: the mask's pixels",
         [&](CButton& b) { b.frameIndex = 3; b.hitShape = CButton::Box; b.maskSprite = mask; }, 101, 115, false, false},
        {"invalid frame, box shape without sprites: the client box",
         [&](CButton& b) { b.frameIndex = 3; b.hitShape = CButton::Box; b.clientWidth = 40; b.clientHeight = 20; },
         139, 119, true, true},
        {"sprite-test flag forbids the shape", [&](CButton& b) { b.frameIndex = 3; b.spriteTest = true; }, 120, 110, true, false},
        {"zero control scale", [&](CButton& b) { b.scale = {0, 1}; }, 100, 100, true, false},
        {"zero node scale", [&](CButton& b) { b.guiScale = {1, 0}; }, 100, 100, true, false},
        {"scale 2 doubles the picture", [&](CButton& b) { b.scale = {2, 2}; }, 138, 138, true, true},
        {"after a tree draw: the inverse world transform",
         [&](CButton& b) {
             // The matrix only moves by (300, 50), so its inverse takes (305, 55) to pixel (5, 5),
             // which is opaque in the frame.
             b.worldTransformValid = true;
             b.worldMatrix.tx = 300;
             b.worldMatrix.ty = 50;
         },
         305, 55, true, true},
        {"after a tree draw: the position no longer counts",
         [&](CButton& b) {
             // With the same matrix, (105, 105) goes to (-195, 55), outside the picture, although
             // the button's position alone would have made it a hit.
             b.worldTransformValid = true;
             b.worldMatrix.tx = 300;
             b.worldMatrix.ty = 50;
         },
         105, 105, true, false},
    };
    for (const Case& c : cases) {
        // A fresh button for each row keeps the flags and masks of one case out of the next.
        CButton b;
        Place(b);
        c.setUp(b);
        EXPECT_EQ(b.HitTestPoint(c.x, c.y, c.useMask), c.hit) << c.what;
    }
}

TEST_F(ButtonHit, MaskParametersAndContainsPoint) {
    // Each point separates the possible sources. In the second row, pixel (30, 5) is opaque in
    // "m1" and clear in "m2", so the miss shows that the first mask is no longer used. In the last
    // row the same pixel misses because neither mask is left and the frame is clear there.
    const struct {
        const char* mask1;
        const char* mask2;
        const char* alt;
        bool flagged;
        float x, y;
        bool hit;
    } cases[] = {
        {"m1", "", "", false, 130, 105, true},
        {"m1", "m2", "", false, 130, 105, false},  // "mask_sprite2" replaces "mask_sprite"
        {"m1", "m2", "", false, 130, 115, true},
        {"", "", "alt", false, 130, 105, false},    // the alternative alone is not a mask: the frame
        {"", "", "alt", true, 130, 105, true},
        {"missing", "", "", false, 105, 105, true},  // an unknown sprite: no mask, the frame
        {"m1", "missing", "", false, 130, 105, false},  // an unknown "mask_sprite2" replaces it all the same
    };
    for (const auto& c : cases) {
        CButton b;
        Place(b);
        // The names are only stored here; LoadParams turns them into sprites through the button's
        // resources, so Place has to come before it.
        b.SetParamValue("mask_sprite", c.mask1);
        b.SetParamValue("mask_sprite2", c.mask2);
        b.SetParamValue("alternative_mask_sprite", c.alt);
        b.LoadParams();
        b.useAlternativeMask = c.flagged;
        // This call takes no mask argument, and the rows show that it uses the masks whenever
        // there are some.
        EXPECT_EQ(b.ContainsPoint({c.x, c.y}), c.hit) << c.mask1 << "/" << c.mask2 << "/" << c.alt << " " << c.x << "," << c.y;
    }
}

TEST_F(ButtonHit, HitMaskDrawnOnlyWithTheDeveloperSwitch) {
    // Nothing in the test hands this host to the GUI: creating it is enough to put it in use. The
    // switch starts off, so the first drawing serves as the baseline.
    struct MaskHost : FakeGuiHost {
        bool ShowHitMasks() override { return show; }
        bool show = false;
    } maskHost;
    auto* device = dynamic_cast<RecordingDevice*>(&engine->GfxRenderer()->Device());
    if (!device) GTEST_SKIP() << "no recording device";
    CButton b;
    Place(b);
    b.maskSprite = mask;
    // The control's alpha and the mask's colour are chosen to differ in every part, so the
    // expected 0x80123456 can only come from alpha 0x80 joined with the colour bits 123456.
    b.alpha = 0x80;
    mask->SetColor(0xFF123456);
    auto drawnQuads = [&] {
        device->draws.clear();
        EXPECT_TRUE(engine->Gfx_BeginScene());
        b.Render();
        engine->Gfx_EndScene();
        return guitest::QuadColours(*device);
    };
    const std::vector<uint32_t> plain = drawnQuads();
    maskHost.show = true;
    const std::vector<uint32_t> withMask = drawnQuads();
    // Comparing with the baseline leaves the button's own number of quads open. The mask has to be
    // the last quad, drawn over the picture.
    ASSERT_EQ(withMask.size(), plain.size() + 1);
    EXPECT_EQ(withMask.back(), 0x80123456u) << "the control's alpha over the mask's own colour";
}

TEST_F(ButtonHit, InvisibleWhenDisabledDrawsNothing) {
    auto* device = dynamic_cast<RecordingDevice*>(&engine->GfxRenderer()->Device());
    ASSERT_NE(device, nullptr);
    CButton b;
    Place(b);
    // Disabling selects look 4, so five states are needed. All show the same single frame, which
    // makes one quad the expected count whichever look is drawn.
    b.states.resize(5);
    for (AnimState& s : b.states) s.frames = {frame};
    auto quads = [&] {
        device->draws.clear();
        EXPECT_TRUE(engine->Gfx_BeginScene());
        b.Render();
        engine->Gfx_EndScene();
        return guitest::QuadColours(*device).size();
    };
    b.SetEnable(false);
    EXPECT_EQ(quads(), 1u) << "the disabled look";
    b.invisibleWhenDisabled = true;
    EXPECT_EQ(quads(), 0u);
    // The flag stays set here; it hides the button only while it is disabled.
    b.SetEnable(true);
    EXPECT_EQ(quads(), 1u);
}

}  // namespace
