// The stones on lines (32) on the harness: lines lit by the stones on them (three at a crossing),
// the line best matching the motion, motions of 30 ignored with the pointer still locked, a stone
// at a line's end leaving one way, stones 1 and 2 kept off stone 0, the flag only on a release,
// the line pictures drawn while lit, the reset and the saved positions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/LocationHost.h"
#include "minigames/set_l/StoneLines.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/set_l/SetLTestSupport.h"

namespace {
constexpr int kStonesType = 32;
// The list holds the nine line pictures first, at 0 to 8, then the three stones at 9 to 11. A line
// and its picture share the same index.
constexpr int kFirstStone = 9;
}  // namespace

class StoneLinesTest : public SetLGameTest<CStoneLines> {
protected:
    TSpriteStates& Stone(int i) { return Piece(kFirstStone + i); }
    void Grab(int i) { Press(Stone(i).position, true); }
    // The offset is taken from the stone's present place, not from the last pointer position. As
    // the game locks the pointer back on the stone, d is then the motion it sees.
    void DragBy(int i, const engVector& d) { Press(Stone(i).position + d, true); }
    int LitCount() const {
        int lit = 0;
        for (const CStoneLines::Line& line : game->m_Lines) lit += line.lit ? 1 : 0;
        return lit;
    }
};

TEST_F(StoneLinesTest, StonesAtCrossingsLightThreeLinesAndTheirPicturesShow) {
    ASSERT_TRUE(Make(kStonesType, set_l_fixture::StonesDescription()));
    EXPECT_EQ(LitCount(), 7) << "three, three and L0 under stone 2";
    // Stone 0 and stone 1 light three lines each, stone 2 only L0. That leaves L3 and L6 dark, the
    // two that stone 2 adds once it reaches the crossing at (200, 200).
    for (const int k : {0, 1, 2, 4, 5, 7, 8}) EXPECT_TRUE(game->m_Lines[k].lit) << k;
    EXPECT_FALSE(game->m_Lines[3].lit);
    EXPECT_FALSE(Piece(3).visible) << "the picture of L3";
    EXPECT_TRUE(Piece(1).visible);
    Sprite* picture = Image(Piece(1), TSpriteStates::kStatesList);
    EXPECT_TRUE(DrawnNear(picture, Piece(1).position));
    EXPECT_FALSE(DrawnNear(picture, Piece(3).position)) << "an unlit line's picture is not drawn";
}

TEST_F(StoneLinesTest, ADragFollowsTheBestLineAndAStoneAtAnEndLeavesOneWay) {
    ASSERT_TRUE(Make(kStonesType, set_l_fixture::StonesDescription()));
    Grab(2);
    // The motion points left, off the line's end at x 150, but the stone goes right by its length
    // of 10, to 160.
    DragBy(2, {-10, 0});
    // At L0's start the only way is along L0, whatever the motion.
    EXPECT_NEAR(Stone(2).position.x, 160.0f, 0.05f) << "away from the end";
    EXPECT_FLOAT_EQ(Stone(2).position.y, 200.0f);
    // The length of (10, 3) is the root of 109, 10.44, and all of it is spent along the level
    // line: 160 becomes 170.44 while y stays at 200.
    DragBy(2, {10, 3});
    const float x = Stone(2).position.x;
    EXPECT_NEAR(x, 170.44f, 0.1f) << "along L0 by the motion's length";
    EXPECT_FLOAT_EQ(Stone(2).position.y, 200.0f);
    engVector pointer;
    GetLocationHost().PointerPosition(&pointer.x, &pointer.y);
    EXPECT_EQ(pointer, (engVector{std::ceil(300.0f + x), 400})) << "locked on the stone, taken to the ceiling";
    // Exactly 30 is already too long, along the line as well as across it. The stone keeps its
    // place, but the lock still runs: 300 + 170.44 is taken up to 471.
    for (const engVector& d : {engVector{30, 0}, engVector{0, -30}}) {
        DragBy(2, d);
        EXPECT_FLOAT_EQ(Stone(2).position.x, x) << "a motion of 30 is ignored";
        GetLocationHost().PointerPosition(&pointer.x, &pointer.y);
        EXPECT_EQ(pointer, (engVector{std::ceil(300.0f + x), 400})) << "yet the pointer is locked back";
    }
    // A length of 29 is under the limit, so here it is the lack of a line in that direction that
    // holds the stone.
    DragBy(2, {0, 29});
    EXPECT_FLOAT_EQ(Stone(2).position.x, x) << "no line runs down from here";
    EXPECT_GE(Count("setl_slide"), 1);

    // At the crossing a diagonal motion takes the diagonal.
    TWordsDesc description = set_l_fixture::StonesDescription();
    // All nine lines are lit from the start, yet the game stays open for the drag, as no release
    // has set the flag.
    description.Sprites_Desc_States[kFirstStone + 2].position = {200, 200};
    ASSERT_TRUE(Make(kStonesType, description));
    EXPECT_EQ(LitCount(), 9);
    Grab(2);
    // The length of (6, 5) is the root of 61, 7.81. Along the diagonal that is 5.52 on each axis,
    // so the stone ends near (205.52, 205.52).
    DragBy(2, {6, 5});
    EXPECT_NEAR(Stone(2).position.x - 200.0f, Stone(2).position.y - 200.0f, 0.05f) << "along L6";
    EXPECT_NEAR(Stone(2).position.x, 200.0f + 7.81f / std::sqrt(2.0f), 0.1f);
    EXPECT_EQ(LitCount(), 7) << "off the crossing: L0 and L3 go out";
}

TEST_F(StoneLinesTest, StonesOneAndTwoAreKeptOffStoneZeroWhichMayComeToThem) {
    TWordsDesc description = set_l_fixture::StonesDescription();
    // Stone 1 on L2 at (50, 100), 50 from stone 0; its mask 40 high.
    description.Sprites_Desc_States[kFirstStone + 1].position = {50, 100};
    ASSERT_TRUE(Make(kStonesType, description));
    Grab(1);
    DragBy(1, {9, 0});
    const float x = Stone(1).position.x;
    EXPECT_NEAR(x, 59.0f, 0.05f) << "41 from stone 0";
    // From 59 this would lead to 61, which is 39 from stone 0 and less than the mask's height of
    // 40.
    DragBy(1, {2, 0});
    EXPECT_FLOAT_EQ(Stone(1).position.x, x) << "39 away: refused";
    Press(Stone(1).position, false);
    Grab(0);
    // The same distance does not bind stone 0: at 80 it stands 21 from stone 1 at 59.
    DragBy(0, {-20, 0});
    EXPECT_NEAR(Stone(0).position.x, 80.0f, 0.05f) << "stone 0 goes to the others";
}

TEST_F(StoneLinesTest, TheFlagFollowsOnlyTheReleaseWithAllNineLit) {
    ASSERT_TRUE(Make(kStonesType, set_l_fixture::StonesDescription()));
    Grab(2);
    // The 50 units to the crossing are split into steps of 10, since one motion of 30 or more
    // would be ignored.
    for (int i = 0; i < 5; ++i) DragBy(2, {10, 0});
    EXPECT_NEAR(Stone(2).position.x, 200.0f, 0.1f) << "on the crossing";
    EXPECT_EQ(LitCount(), 9);
    EXPECT_FALSE(game->completeFlag) << "still held";
    Press(Stone(2).position, false);
    EXPECT_TRUE(game->completeFlag);
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(StoneLinesTest, AMoveInTheReleaseFrameCountsOnlyAtTheNextRelease) {
    ASSERT_TRUE(Make(kStonesType, set_l_fixture::StonesDescription()));
    Grab(2);
    // Four steps end at x 190, still 10 short of the crossing, so L3 and L6 are dark when the
    // release comes.
    for (int i = 0; i < 4; ++i) DragBy(2, {10, 0});
    EXPECT_EQ(LitCount(), 7);
    // The last 10 onto the crossing and the release in one frame: the test reads the lines lit
    // before the move.
    Press(Stone(2).position + engVector{10, 0}, false);
    EXPECT_NEAR(Stone(2).position.x, 200.0f, 0.1f);
    EXPECT_EQ(LitCount(), 9);
    // Nine lines are lit but the game must still be open, as the next lines go on using it.
    ASSERT_FALSE(game->completeFlag);
    Grab(2);
    Press(Stone(2).position, false);
    EXPECT_TRUE(game->completeFlag) << "a click on the stone without a move";
}

TEST_F(StoneLinesTest, ThePositionsAreSavedAndRestoredAndTheResetPutsTheStonesBack) {
    ASSERT_TRUE(Make(kStonesType, set_l_fixture::StonesDescription()));
    std::string golden;
    auto vector = [&golden](int x, int y) {
        const std::string sx = std::to_string(x), sy = std::to_string(y);
        golden += "<eng_vector x=\"" + sx + "\" y=\"" + sy + "\"><x>" + sx + "</x><y>" + sy + "</y></eng_vector>";
    };
    // The line pictures are saved too, ahead of the stones, in the order of the list: x from 20 to
    // 340 in steps of 40.
    for (int line = 0; line < 9; ++line) vector(20 + 40 * line, 300);
    vector(100, 100);
    vector(300, 100);
    vector(150, 200);
    EXPECT_EQ(RawStateText(harness->save().texts[0]),
              "<Serialize><eng_vec_array size=\"12\">" + golden + "</eng_vec_array></Serialize>");
    std::string moved = "<Serialize><eng_vec_array size=\"12\">";
    // The first eleven entries repeat the present places, so stone 2 is the only one the load
    // moves. This shorter form, with x and y as attributes and no child elements, must be read as
    // well.
    for (int i = 0; i < 11; ++i) moved += "<param x=\"" + std::to_string(Piece(i).position.x) + "\" y=\"" +
                                          std::to_string(Piece(i).position.y) + "\"/>";
    moved += "<param x=\"200\" y=\"200\"/></eng_vec_array></Serialize>";
    ASSERT_TRUE(game->LoadState(moved.c_str()));
    EXPECT_EQ(Stone(2).position, (engVector{200, 200}));
    // No frame has run since the load, so the lines have to be recomputed by the load itself.
    EXPECT_EQ(LitCount(), 9) << "the lines lit from the restored stones";
    EXPECT_FALSE(game->LoadState("garbage"));
    harness->reset();
    // The reset returns to the places of the description, not to those loaded.
    EXPECT_EQ(Stone(2).position, (engVector{150, 200}));
}
