// The paint palette: its description file, small and large modes from the games, the hand states
// (pick, dip, put down, pick again), the paints tested against the brush's mask, the fades of the
// background and of new elements, the point test and the selection the painting game reads.
#include <gtest/gtest.h>

#include "data/Vocabulary.h"
#include "engine/gfx/Sprite.h"
#include "gui/XPalette.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeGameScreenHost.h"

namespace {

// Opaque sprites of the given sizes by name.
struct PaletteSprites : ISpriteSource {
    explicit PaletteSprites(Engine* e) : engine(e) {}
    // Sprites go first because each one was built on a texture handle that the loop then frees;
    // the engine must still be alive here.
    ~PaletteSprites() override {
        sprites.clear();
        for (HTEXTURE t : textures) engine->Texture_Free(t);
    }
    // Every texture is also kept in the list, so adding a name twice replaces the sprite while the
    // older texture still gets freed at the end.
    void Add(const std::string& n, int w, int h) {
        HTEXTURE tex = engine->Texture_Create(w, h);
        uint32_t* px = engine->Texture_Lock(tex, false);
        for (int i = 0; i < w * h; ++i) px[i] = 0xFF808080u;
        engine->Texture_Unlock(tex);
        textures.push_back(tex);
        sprites[n] = std::make_unique<Sprite>(tex, 0, 0, static_cast<float>(w), static_cast<float>(h));
    }
    // The count check keeps operator[] from inserting an empty entry for an unknown name, which
    // yields nullptr instead. The map keeps ownership of what is returned.
    Sprite* GetSprite(const std::string& n) override { return sprites.count(n) ? sprites[n].get() : nullptr; }
    Engine* engine;
    std::vector<HTEXTURE> textures;
    std::map<std::string, std::unique_ptr<Sprite>> sprites;
};

// The click points in the tests come from these positions and the sprite sizes in SetUp. Brush 1
// at (10, 10) is 10 x 10, so (15, 15) hits it; the paints at (100, 100) and (150, 100) are 20 x
// 20, so (105, 105) and (155, 105) hit them. Moving or resizing an element means revisiting those
// points.
const char* const kPaletteXml = R"(<palette_desc>
  <back_mini>back_mini</back_mini><back_big>back_big</back_big>
  <position_mini><x>0</x><y>300</y></position_mini>
  <Brushes size="3">
    <element><type>1</type><mini_sprite>b1_mini</mini_sprite><big_sprite>b1</big_sprite>
      <cursor>spt_cursor_hand</cursor>
      <position_big><x>10</x><y>10</y></position_big><position_mini><x>0</x><y>300</y></position_mini>
      <paints size="2"><element><type>1</type><big_sprite>b1_p1</big_sprite></element>
        <element><type>2</type><big_sprite>b1_p2</big_sprite></element></paints></element>
    <element><type>2</type><mini_sprite>b1_mini</mini_sprite><big_sprite>b1</big_sprite>
      <position_big><x>30</x><y>10</y></position_big></element>
    <element><type>3</type><mini_sprite>b1_mini</mini_sprite><big_sprite>b1</big_sprite>
      <position_big><x>50</x><y>10</y></position_big></element>
  </Brushes>
  <Paints size="2">
    <element><type>1</type><mini_sprite>p_mini</mini_sprite><big_sprite>paint</big_sprite>
      <position_big><x>100</x><y>100</y></position_big></element>
    <element><type>2</type><mini_sprite>p_mini</mini_sprite><big_sprite>paint</big_sprite>
      <position_big><x>150</x><y>100</y></position_big></element>
  </Paints>
</palette_desc>)";

struct PaletteFixture : GuiFixture {
    // The palette is not built here, so a test can still change what the host reports before it
    // calls Make().
    void SetUp() override {
        GuiFixture::SetUp();
        sprites = std::make_unique<PaletteSprites>(engine);
        sprites->Add("back_big", 200, 200);
        sprites->Add("back_mini", 50, 20);
        sprites->Add("b1", 10, 10);
        sprites->Add("b1_mini", 4, 4);
        sprites->Add("b1_p1", 10, 10);
        sprites->Add("b1_p2", 10, 10);
        sprites->Add("paint", 20, 20);
        sprites->Add("p_mini", 4, 4);
        Write("palette.xml", kPaletteXml);
        screen.profile = true;
        screen.palette = {true, true, {1}, {1, 2}};
        screen.paletteOn = true;
    }
    // Teardown runs against the order of creation: the palette holds a raw pointer to the sprite
    // source, and the sprite source needs the engine to free its textures.
    void TearDown() override {
        palette.reset();
        sprites.reset();
        GuiFixture::TearDown();
    }
    // The sprite source and the file name must be set before LoadParams(), which leaves the
    // description loaded. Brushes the host lists by then count as already known and do not fade
    // in.
    CXPalette& Make() {
        palette = std::make_unique<CXPalette>();
        palette->resources = sprites.get();
        palette->SetParamValue("palette_xml", "palette.xml");
        palette->LoadParams();
        return *palette;
    }
    // One frame with the mouse at (x, y) and the left button held (down: pressed in this frame).
    void Frame(float x, float y, bool held, bool down = false) {
        // A press is a separate flag from the held state, so a second click needs a frame with the
        // button up in between. The host's clock does not move here; tests that depend on time
        // advance screen.now themselves.
        screen.mouseX = x;
        screen.mouseY = y;
        screen.held = held;
        screen.pressed = down;
        palette->Update(0.016f);
    }
    // Picks brush 1 at (15, 15) (offset 5, 5) and dips it into paint 1.
    void PickAndDip() {
        // The sequence ends with the button still down over paint 1, so callers release it before
        // their next click.
        Frame(15, 15, true, true);
        Frame(15, 15, false);
        Frame(105, 105, true, true);
    }
    FakeGameScreenHost screen;
    std::unique_ptr<PaletteSprites> sprites;
    std::unique_ptr<CXPalette> palette;
};

TEST_F(PaletteFixture, PickDipAndTheSelection) {
    CXPalette& p = Make();
    ASSERT_EQ(p.desc.Brushes.size(), 3u);
    // The value -1 is no type in the description, so it reveals whether GetSelection() wrote to
    // its outputs.
    int brushType = -1, paintType = -1;
    Frame(15, 15, true, true);
    EXPECT_EQ(p.handState, CXPalette::Brush);
    EXPECT_EQ(p.pickOffset, (engVector{5, 5}));
    p.GetSelection(&brushType, &paintType);
    EXPECT_EQ(brushType, -1);  // no paint yet: unchanged
    Frame(15, 15, true);       // still held: no new press
    Frame(105, 105, false);
    Frame(105, 105, true, true);
    EXPECT_EQ(p.handState, CXPalette::Painted);
    p.GetSelection(&brushType, &paintType);
    EXPECT_EQ(brushType, 1);
    EXPECT_EQ(paintType, 1);
    EXPECT_EQ(screen.cursors.front(), FindGameCursorIndex("spt_cursor_hand"));
}

TEST_F(PaletteFixture, WhileItsUseIsNotAllowedTheHandNeitherPicksNorDips) {
    CXPalette& p = Make();
    p.useAllowed = false;
    Frame(15, 15, true, true);
    EXPECT_EQ(p.handState, CXPalette::Empty) << "no pick";
    p.useAllowed = true;
    Frame(15, 15, false);
    Frame(15, 15, true, true);
    ASSERT_EQ(p.handState, CXPalette::Brush);
    // The brush picked while use was allowed stays in the hand: the press over paint 1 neither
    // dips nor drops it.
    p.useAllowed = false;
    Frame(105, 105, false);
    Frame(105, 105, true, true);
    EXPECT_EQ(p.handState, CXPalette::Brush) << "no dip";
    EXPECT_EQ(p.paint, nullptr);
}

TEST_F(PaletteFixture, ADryBrushPressedAwayFromPaintIsDropped) {
    CXPalette& p = Make();
    Frame(15, 15, true, true);
    // The move is made with the button up so that the next frame counts as a fresh press, at a
    // point clear of every brush and paint.
    Frame(300, 300, false);
    Frame(300, 300, true, true);
    EXPECT_EQ(p.handState, CXPalette::Empty);
    EXPECT_EQ(p.brush, nullptr);
}

TEST_F(PaletteFixture, APaintedBrushKeepsItsFirstPaintAndIsPutDownOnTheBack) {
    CXPalette& p = Make();
    PickAndDip();
    Frame(105, 105, false);
    Frame(155, 105, true, true);  // over the second paint on the large background
    EXPECT_EQ(p.handState, CXPalette::Painted);
    EXPECT_EQ(p.paint->type, 1);
    Frame(60, 150, false);
    Frame(60, 150, true, true);  // the background, no paint: put down
    EXPECT_EQ(p.handState, CXPalette::PutDown);
    Frame(15, 15, false);
    // The state goes from PutDown straight to Painted without another dip, because putting the
    // brush down keeps its paint.
    Frame(15, 15, true, true);  // picked up again with its paint
    EXPECT_EQ(p.handState, CXPalette::Painted);
    EXPECT_EQ(p.paint->type, 1);
}

TEST_F(PaletteFixture, AGameWithoutThePaletteKeepsItSmallAndEmptiesTheHand) {
    CXPalette& p = Make();
    PickAndDip();
    screen.paletteOn = false;
    // There is no new press in this frame, so the change of mode alone empties the hand.
    Frame(105, 105, true);
    EXPECT_TRUE(p.small);
    EXPECT_EQ(p.handState, CXPalette::Empty);
    // The selection outlives the hand: brush and paint are still reported after the state has
    // become Empty.
    int brushType = -1, paintType = -1;
    p.GetSelection(&brushType, &paintType);
    EXPECT_EQ(brushType, 1);
    EXPECT_EQ(paintType, 1);
}

TEST_F(PaletteFixture, WithoutOwnedPaintsTheMouseDoesNothing) {
    // Brush 1 lies under the mouse, yet without any paint it cannot be picked and no cursor is
    // requested.
    screen.palette.paints.clear();
    CXPalette& p = Make();
    Frame(15, 15, true, true);
    EXPECT_EQ(p.handState, CXPalette::Empty);
    EXPECT_TRUE(screen.cursors.empty());
}

TEST_F(PaletteFixture, AThirdBrushFadesInAfterTwoSeconds) {
    screen.paletteOn = false;
    screen.palette.brushes = {1, 2};
    CXPalette& p = Make();
    EXPECT_EQ(p.knownBrushCount, 2);
    screen.palette.brushes = {1, 2, 3};
    p.Update(0.016f);
    int waiting = 0, fading = 0;
    // The limit of 500 only stops a fade that never ends; the expected run is 126 waiting plus 63
    // fading frames, 189 in all.
    for (int frame = 0; frame < 500 && p.knownBrushCount != 3; ++frame) {
        screen.now += 16;
        p.Render();
        // The count is checked first because the last fade frame also resets the alpha to 0 and
        // would otherwise be taken for a waiting one.
        if (p.knownBrushCount == 3) ++fading;
        else if (p.elementFadeAlpha == 0) ++waiting;
        else ++fading;
    }
    EXPECT_EQ(p.knownBrushCount, 3);
    // 2000 / 16 is 125. Frame 1 stores the time, so frame 126 has seen exactly 2000 ms and still
    // waits; frame 127, at 2016 ms, starts the fade.
    EXPECT_EQ(waiting, 2000 / 16 + 1);  // the first frame notes the time; more than 2000 ms must pass
    // After 62 steps the alpha would be 248, still within the limit; the 63rd brings 252 and ends
    // the fade.
    EXPECT_EQ(fading, 63);          // +4 per frame until the alpha passes 250
    EXPECT_EQ(p.elementFadeAlpha, 0);
}

TEST_F(PaletteFixture, TheSmallBackgroundFadesInOnceAndTheFlagIsSaved) {
    screen.paletteOn = false;
    screen.palette.seen = false;
    CXPalette& p = Make();
    p.Update(0.016f);
    // The loop ends as soon as the flag is set in the host, which happens when the fade is over:
    // its alpha and start time are back at 0 by then.
    for (int frame = 0; frame < 400 && !screen.palette.seen; ++frame) {
        screen.now += 16;
        p.Render();
    }
    EXPECT_TRUE(screen.palette.seen);
    EXPECT_EQ(p.backFadeAlpha, 0);
    EXPECT_EQ(p.backFadeStart, 0u);
}

TEST_F(PaletteFixture, PointTestByModeProfileAndPaletteFlag) {
    CXPalette& p = Make();
    screen.paletteOn = false;
    // The mode follows the host's flag only in Update(), so the point test needs this call after
    // each switch.
    p.Update(0.016f);
    // The small background is 50 x 20 at (0, 300) and covers this point, but not (10, 100), which
    // only the 200 x 200 one reaches.
    EXPECT_TRUE(p.HitTestPixel(10, 305, 0, 0, true));   // the small background
    EXPECT_FALSE(p.HitTestPixel(10, 100, 0, 0, true));
    screen.paletteOn = true;
    p.Update(0.016f);
    EXPECT_TRUE(p.HitTestPixel(10, 100, 0, 0, true));   // the large one
    // Unlike the mode, this flag and the profile are read during the point test itself, so no
    // Update() is needed in between.
    screen.palette.on = false;
    EXPECT_FALSE(p.HitTestPixel(10, 100, 0, 0, true));
    screen.profile = false;
    EXPECT_FALSE(p.HitTestPixel(10, 100, 0, 0, true));
    EXPECT_EQ(p.BrushAt({15, 15}, nullptr), nullptr);
}

TEST_F(PaletteFixture, DescriptionFilesOutsideTheGameFolderOrMissingAreRefused) {
    CXPalette& p = Make();
    EXPECT_FALSE(p.LoadDesc("../palette.xml"));
    EXPECT_FALSE(p.LoadDesc("missing.xml"));
    EXPECT_EQ(p.desc.Brushes.size(), 3u);  // the loaded description stays
    // The tags are never closed, so parsing fails. The file announces one brush, so a partial load
    // would show up as a count other than 3.
    Write("bad.xml", "<palette_desc><Brushes size='1'>");
    EXPECT_FALSE(p.LoadDesc("bad.xml"));
    EXPECT_EQ(p.desc.Brushes.size(), 3u);
}

}  // namespace
