// Regions painted with a brush (67) on the harness: strokes, dips and the drop, the warning over a
// right colour, region mixing, fading, the map test, the lose mode without a dialog, the state text
// of the "mutex" 100 records and the drawing of a painted region under the held brush.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/GameCursor.h"
#include "minigames/set_k/GamePaint.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/set_k/SetKTestSupport.h"

namespace {

using set_k_fixture::kPaintBrush;
using set_k_fixture::kPaintNowhere;
using set_k_fixture::kPaintRegion100;
using set_k_fixture::kPaintRegion101;
using set_k_fixture::PaintColour;
constexpr int kPaintType = 67;
// The record at each place depends on the fixture's order. The regions' right colours are 1 for
// region 100 and 2 for region 101, and the tests below rely on that.
constexpr int kPaintBrushIndex = 0, kPaintRegion100Index = 4, kPaintRegion101Index = 5;

class PaintTest : public SetKGameTest<CGamePaint> {
protected:
    CGamePaint* MakePaint(const set_k_fixture::Edit& edit = {}) { return Make(kPaintType, set_k_fixture::PaintFixture(edit)); }
    // The brush must already be held. The first click dips it in the colour, replacing the one it
    // carried, and the second paints the region.
    void Stroke(int colour, const engVector& region) {
        Click(PaintColour(colour));
        Click(region);
    }
    // The colour is also the index of the record's picture in its list of states. 0 means
    // uncoloured, and for the brush it is the colour it carries.
    int ColourOf(int index) { return Sprite(index).m_nStateIndex; }
};

TEST_F(PaintTest, TheBrushTakesAColourPaintsRegionsAndTheDropTestsThePicture) {
    ASSERT_TRUE(MakePaint());
    Click(kPaintBrush);
    EXPECT_EQ(game->m_nState, CGamePaint::kBrushHeld);
    EXPECT_FALSE(Sprite(kPaintBrushIndex).visible) << "the held brush is drawn by the interface pass";
    EXPECT_EQ(CountSound(*harness, "paint_take"), 1);
    Stroke(2, kPaintRegion100);
    EXPECT_EQ(ColourOf(kPaintRegion100Index), 2);
    EXPECT_EQ(CountSound(*harness, "paint_dip"), 1);
    EXPECT_EQ(CountSound(*harness, "paint_stroke"), 1);
    Click(kPaintNowhere);
    EXPECT_EQ(game->m_nState, CGamePaint::kIdle) << "a click on nothing drops the brush";
    EXPECT_EQ(ColourOf(kPaintBrushIndex), 0);
    EXPECT_EQ(Sprite(kPaintBrushIndex).position, kPaintBrush) << "back at its need_position";
    // Region 100 has colour 2 instead of 1 and region 101 has none, so the test made at the drop
    // fails and the game stays open for another try.
    EXPECT_EQ(FramesUntilClosed(*harness, 60), -1) << "a wrong colour does not solve it";
    Click(kPaintBrush);
    // Region 100 still has its wrong colour from before. It needs no cleaning, as a new stroke
    // replaces the old colour.
    Stroke(1, kPaintRegion100);
    Stroke(2, kPaintRegion101);
    // Both regions are right by now, but the brush is still in hand. Only the click on nothing
    // that follows sets off the test.
    EXPECT_FALSE(game->completeFlag) << "tested at the drop";
    Click(kPaintNowhere);
    EXPECT_GE(FramesUntilClosed(*harness, 120), 0);
}

TEST_F(PaintTest, TheHeldBrushHidesThePointerAndANewRecordUnderItStartsAtImageOne) {
    ASSERT_TRUE(MakePaint());
    Click(kPaintBrush);
    ASSERT_EQ(game->m_nState, CGamePaint::kBrushHeld);
    // A known pointer kind is set first, so the -1 checked below must come from the game hiding
    // it.
    SetGameCursor(0);
    const engVector region = set_k_fixture::OnScreen(kPaintRegion101);
    harness->move(region.x, region.y);
    EXPECT_EQ(g_GameCursor.CurrentKind(), -1) << "over the game the brush is the pointer";
    EXPECT_EQ(game->m_pHoverSprite, &Sprite(kPaintRegion101Index));
    EXPECT_EQ(Sprite(kPaintRegion101Index).m_nImage, 1) << "a new record under the brush: image 1, itself too";
    // The pointer does not move in this frame. Image 2 therefore comes from the record having been
    // the hovered one before the update, not from a new hover.
    harness->frame();
    EXPECT_EQ(Sprite(kPaintRegion101Index).m_nImage, 2) << "the same record: image 2";
    // The reset puts the brush down and the records back; the record last under the brush stays
    // the hovered one, as after a drop.
    harness->reset();
    EXPECT_EQ(game->m_nState, CGamePaint::kIdle);
    EXPECT_EQ(game->m_pHoverSprite, &Sprite(kPaintRegion101Index));
}

TEST_F(PaintTest, PaintingOverARightColourWarnsInsteadOfTheStrokeSoundAndStillRepaints) {
    ASSERT_TRUE(MakePaint());
    Click(kPaintBrush);
    Stroke(2, kPaintRegion101);
    EXPECT_EQ(CountSound(*harness, "paint_stroke"), 1);
    // Region 101 already has its right colour, 2, and that is what brings the warning, whatever
    // the brush carries. The sounds are counted from the start, so a stroke count still at 1 shows
    // that the second stroke played none.
    Stroke(1, kPaintRegion101);
    EXPECT_EQ(CountSound(*harness, "paint_warn"), 1);
    EXPECT_EQ(CountSound(*harness, "paint_stroke"), 1);
    EXPECT_EQ(ColourOf(kPaintRegion101Index), 1);
}

TEST_F(PaintTest, RegionMixingAddsANewColourAndAColourAlreadyMixedStartsAgain) {
    // This key turns the mixing on. Without it a stroke simply replaces the region's colour.
    ASSERT_TRUE(MakePaint([](TWordsDesc& d) { d.spec_obj_matrix = "colorful"; }));
    Click(kPaintBrush);
    Stroke(1, kPaintRegion100);
    EXPECT_EQ(ColourOf(kPaintRegion100Index), 1);
    // Colour 2 is not in the region's mix yet, so it joins colour 1 and the region shows 3.
    Stroke(2, kPaintRegion100);
    EXPECT_EQ(ColourOf(kPaintRegion100Index), 3);
    // Colour 1 is already part of the mix, so the region starts over with that colour alone, and
    // its list shrinks to the single entry checked below.
    Stroke(1, kPaintRegion100);
    EXPECT_EQ(ColourOf(kPaintRegion100Index), 1);
    EXPECT_EQ(Sprite(kPaintRegion100Index).vector_int, std::vector<int>{1});
}

TEST_F(PaintTest, ColoursFadeAfterTheirLifetime) {
    ASSERT_TRUE(MakePaint([](TWordsDesc& d) {
        d.bonus_matrix = "fade";
        d.max_time_limit = 0.5f;
    }));
    Click(kPaintBrush);
    Stroke(1, kPaintRegion100);
    // 25 frames at 60 a second are about 0.42 s, to which the frames of the click itself are
    // added. Ten more bring the age past the lifetime of 0.5 s.
    harness->frames(25);
    EXPECT_EQ(ColourOf(kPaintRegion100Index), 1) << "about 0.45 s old";
    harness->frames(10);
    EXPECT_EQ(ColourOf(kPaintRegion100Index), 0);
    // The region's age is cleared together with its colour.
    EXPECT_FLOAT_EQ(Sprite(kPaintRegion100Index).timer, 0.0f);
}

TEST_F(PaintTest, TheMapTestLooksOnlyAtListedNeighbours) {
    ASSERT_TRUE(MakePaint([](TWordsDesc& d) {
        // This flag replaces the test for right colours by the map test, in which a region must be
        // coloured differently from its listed neighbours. The ids set below are what the lists
        // refer to.
        d.blink_mg_objects_particle = true;
        d.Sprites_Desc_States[kPaintRegion100Index].id = 1;
        d.Sprites_Desc_States[kPaintRegion101Index].id = 2;
    }));
    EXPECT_TRUE(game->IsPaintSolved()) << "regions without neighbours are never examined";
    // In this mode the list holds neighbours' ids, while with mixing on it holds the colours mixed
    // so far. Neither region has the id 77, and the last case below is solved with it still
    // listed.
    Sprite(kPaintRegion100Index).vector_int = {2, 77};
    EXPECT_FALSE(game->IsPaintSolved()) << "uncoloured regions with a neighbour";
    struct Case {
        int first, second;
        bool solved;
    };
    // The colours are written straight into the records, with no strokes. An uncoloured neighbour
    // (1 and 0) and two equal colours (2 and 2) fail, and two different colours (3 and 1) pass.
    // Only region 100 lists a neighbour, so one side of a border is enough for the test.
    for (const Case& c : {Case{1, 0, false}, Case{2, 2, false}, Case{3, 1, true}}) {
        Sprite(kPaintRegion100Index).m_nStateIndex = c.first;
        Sprite(kPaintRegion101Index).m_nStateIndex = c.second;
        EXPECT_EQ(game->IsPaintSolved(), c.solved) << c.first << " next to " << c.second;
    }
}

TEST_F(PaintTest, AWrongColourInLoseModeWithoutADialogResetsTheBoard) {
    ASSERT_TRUE(MakePaint([](TWordsDesc& d) { d.words = "can_lose"; }));
    Click(kPaintBrush);
    Stroke(1, kPaintRegion100);
    EXPECT_EQ(game->m_nState, CGamePaint::kBrushHeld) << "a right colour loses nothing";
    // Colour 1 is wrong for region 101. The whole board is lost with it, including the right
    // colour painted on region 100 just before.
    Stroke(1, kPaintRegion101);
    harness->frame();
    EXPECT_EQ(game->m_nState, CGamePaint::kIdle);
    EXPECT_EQ(game->m_pBrush, nullptr);
    EXPECT_EQ(ColourOf(kPaintRegion101Index), 0) << "the brush's colour leaves every record";
    EXPECT_EQ(ColourOf(kPaintRegion100Index), 0);
    // A held brush is hidden from the normal drawing, so the reset has to show it again as well as
    // let go of it.
    EXPECT_TRUE(Sprite(kPaintBrushIndex).visible);
}

TEST_F(PaintTest, OnlyTheMutex100RecordsColoursAreSaved) {
    ASSERT_TRUE(MakePaint());
    Click(kPaintBrush);
    Stroke(1, kPaintRegion100);
    Stroke(2, kPaintRegion101);
    // The one value is the colour of region 100. The brush is still held and region 101 is
    // painted, but neither is in the text.
    EXPECT_EQ(State(), "<Serialize><int_array size=\"1\"><param>1</param></int_array></Serialize>");
    ExpectRestoredStateSavesAlike();
    EXPECT_EQ(ColourOf(kPaintRegion100Index), 1);
    EXPECT_EQ(ColourOf(kPaintRegion101Index), 0) << "region 101 is not saved";
    EXPECT_FALSE(game->LoadState("<Serialize"));
    // A text that can be read is accepted as a whole even when a value in it is not usable:
    // loading returns true, and the region keeps the colour it had.
    EXPECT_TRUE(game->LoadState("<Serialize><int_array size=\"1\"><param>9</param></int_array></Serialize>"));
    EXPECT_EQ(ColourOf(kPaintRegion100Index), 1) << "a colour outside its pictures is passed over";
    game->Reset();
    EXPECT_EQ(ColourOf(kPaintRegion100Index), 0);
}

TEST_F(PaintTest, APaintedRegionIsDrawnInItsColourWithTheHeldBrushOverIt) {
    ASSERT_TRUE(MakePaint());
    Click(kPaintBrush);
    Stroke(1, kPaintRegion100);
    harness->frame();
    auto picture = [&](int index, int colour) {
        // Asking for a colour that has no picture throws here, so a wrong index ends the test
        // instead of reading past the list.
        return Sprite(index).m_vImages[TSpriteStates::kStatesList].at(static_cast<size_t>(colour));
    };
    EXPECT_FALSE(SpriteQuadExtents(*harness, picture(kPaintRegion100Index, 1)).empty()) << "the region in colour 1";
    // The brush's own picture, at index 0, is drawn even when it carries a colour. The colour's
    // picture is added to it and does not take its place.
    EXPECT_FALSE(SpriteQuadExtents(*harness, picture(kPaintBrushIndex, 0)).empty()) << "the brush";
    EXPECT_FALSE(SpriteQuadExtents(*harness, picture(kPaintBrushIndex, 1)).empty()) << "its colour over it";
}

}  // namespace
