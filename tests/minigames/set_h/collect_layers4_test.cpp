// The layered row-and-column slider (159) on the harness: the shift table of a row and a column,
// a line without pieces, two layers played in order, slides at a known time and without a speed,
// the golden text, the restore into a later layer that no longer replays the earlier one, the
// reset and the drawing of the current layer only.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "minigames/set_h/CollectLayers4.h"
#include "tests/minigames/bases/BaseStateTexts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetHFixtures.h"
#include "tests/minigames/set_h/SetHGameTest.h"

namespace {

using Layers4Layout = collect_layers4_fixture::Layout;
constexpr int kLayers4Type = 159;
// One cell side in the game's units. Grid places are small whole numbers, sprite positions are
// those numbers times this, so cell (2, 1) stands at (80, 40).
constexpr float kLayers4Cell = collect_layers4_fixture::kCell;

// Sprite records are reached by a flat index, so the helpers below must follow the order in which
// the fixture lays them out. They take the layout the game was made from: a layout changed after
// Make would point them at the wrong records.
class CollectLayers4Test : public SetHGameTest<CCollectLayers4, kLayers4Type> {
protected:
    CCollectLayers4* Make(const Layers4Layout& layout = {}) { return MakeGame(collect_layers4_fixture::Fixture(layout)); }
    // The sprite records as Description lays them out: grids, pieces, buttons, the frame.
    TSpriteStates& Piece(const Layers4Layout& layout, size_t i) { return Sprite(layout.layers.size() + i); }
    // Skips one grid per layer and all the pieces. In the default layout, with two grids and two
    // pieces, button 0 is record 4 and button 2 is record 6, just before the frame at 7.
    TSpriteStates& Button(const Layers4Layout& layout, size_t i) {
        return Sprite(layout.layers.size() + layout.pieces.size() + i);
    }
    // Goes through the mouse, unlike the tests that call StartShift directly, so the press image,
    // the sound and the state change are covered too. at() throws on an index outside the layout
    // instead of clicking somewhere arbitrary.
    void ClickButton(const Layers4Layout& layout, size_t i) {
        const engVector at = collect_layers4_fixture::ButtonOnScreen(layout.buttons.at(i));
        harness->click(at.x, at.y);
    }
    // Ends in kWaiting or in kSolved depending on whether the slide finished the last layer, so
    // callers check the state or the layer afterwards.
    bool SlideToEnd() { return RunWhileState(CCollectLayers4::kSliding); }
    // Column first, then row, relative to the grid's corner and not to the screen.
    static engVector Cell(float c, float r) { return {kLayers4Cell * c, kLayers4Cell * r}; }
};

// Checks targets only: StartShift is called directly and no frame is run after it, so each case
// tests the choice of cells apart from the motion. One shift moves a piece by at most one cell, it
// does not push it all the way to the wall.
TEST_F(CollectLayers4Test, ShiftsStopAtTheEdgeAndAgainstThePieceBefore) {
    struct Case {
        const char* what;
        std::vector<float> columns;   // pieces of row 0, by column
        bool forward;
        // In the order of the columns above, whichever way the line shifts, so entry i belongs to
        // piece i.
        std::vector<float> expected;  // their target columns
    };
    // A piece stays if it is at the edge or if the piece ahead of it stays. Left with 0, 1 and 3:
    // 0 is at the edge, 1 is held by 0, and 3 has cell 2 free and takes it. With 1 and 3, piece 1
    // goes to 0 and piece 3 to 2, not on to 1.
    const Case cases[] = {
        {"left: 0 and 1 stay", {0, 1}, false, {0, 1}},
        {"left: 1 and 3 both move", {1, 3}, false, {0, 2}},
        {"left: of 0, 1 and 3 only 3 moves", {0, 1, 3}, false, {0, 1, 2}},
        {"right: 2 and 3 stay", {2, 3}, true, {2, 3}},
        {"right: 0 and 2 both move", {0, 2}, true, {1, 3}},
        {"right: of 0, 2 and 3 only 0 moves", {0, 2, 3}, true, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Layers4Layout layout;
        // Makes column 3 the right edge that the forward cases count on.
        layout.columns = 4;
        layout.layers = {1};
        layout.pieces.clear();
        // The target cell (9, 9) lies outside the four columns, so no piece here can stand on its
        // target.
        for (float column : c.columns) layout.pieces.push_back({1, {column, 0}, {{9, 9}}});
        layout.pieces.push_back({1, {1, 1}, {{9, 9}}});  // row 1: not on the line
        // The -1 marks the coordinate that is not fixed: (-1, 0) is row 0, while (2, -1) in the
        // next test is column 2. The last field is the direction, true for right or down.
        layout.buttons = {{1, 1, {170, 0}, {-1, 0}, c.forward}};
        ASSERT_TRUE(Make(layout));
        // True even where no piece can move, as in "left: 0 and 1 stay": pieces on the line are
        // enough to start a shift.
        ASSERT_TRUE(game->StartShift(Button(layout, 0)));
        for (size_t i = 0; i < c.columns.size(); ++i)
            EXPECT_EQ(Piece(layout, i).m_vTargetPosition, Cell(c.expected[i], 0)) << "column " << c.columns[i];
        EXPECT_EQ(Piece(layout, c.columns.size()).m_vTargetPosition, Cell(1, 1)) << "another row keeps its place";
    }
}

TEST_F(CollectLayers4Test, AColumnShiftsAlongItsRows) {
    Layers4Layout layout;
    layout.layers = {1};
    layout.rows = 3;
    // The third piece shares row 2 with the second but stands in column 1, so it stays put only if
    // the column is what selects the line.
    layout.pieces = {{1, {2, 1}, {{9, 9}}}, {1, {2, 2}, {{9, 9}}}, {1, {1, 2}, {{9, 9}}}};
    layout.buttons = {{1, 1, {84, -40}, {2, -1}, false}, {1, 2, {84, 130}, {2, -1}, true}};
    ASSERT_TRUE(Make(layout));
    ASSERT_TRUE(game->StartShift(Button(layout, 0)));
    EXPECT_EQ(Piece(layout, 0).m_vTargetPosition, Cell(2, 0));
    EXPECT_EQ(Piece(layout, 1).m_vTargetPosition, Cell(2, 1));
    EXPECT_EQ(Piece(layout, 2).m_vTargetPosition, Cell(1, 2)) << "column 1 is not the line";
    // No frame runs between the two shifts. The expected targets are the pieces' start cells: row
    // 2 is the last of three rows, and row 1 is held by the piece in row 2.
    ASSERT_TRUE(game->StartShift(Button(layout, 1)));
    EXPECT_EQ(Piece(layout, 0).m_vTargetPosition, Cell(2, 1)) << "down, stopped by the piece below";
    EXPECT_EQ(Piece(layout, 1).m_vTargetPosition, Cell(2, 2)) << "the last row is the edge";
}

TEST_F(CollectLayers4Test, ALineWithoutPiecesLeavesTheStateAndTheButtonKeepsImage3) {
    Layers4Layout layout;
    // Layer 2 does have a piece in row 1, at (2, 1), so this also shows that a button looks at
    // pieces of its own layer alone.
    layout.buttons.push_back({1, 4, {130, 40}, {-1, 1}, true});  // row 1 right: no piece of layer 1 there
    ASSERT_TRUE(Make(layout));
    ClickButton(layout, 3);
    EXPECT_EQ(game->m_iState, CCollectLayers4::kWaiting);
    EXPECT_EQ(Button(layout, 3).m_nImage, CCollectLayers4::kImagePressed);
    EXPECT_EQ(CountSound(*harness, "l4_press"), 1);
    // The pointer leaves the button and the game gets two updates in which it could put the normal
    // image back.
    harness->move(100, 600);
    harness->frames(2);
    EXPECT_EQ(Button(layout, 3).m_nImage, CCollectLayers4::kImagePressed) << "moving away changes no image 3";
}

TEST_F(CollectLayers4Test, TwoLayersPlayedInOrderSolveWithTheWinSoundOnce) {
    const Layers4Layout layout;
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(game->m_iCurrentLayer, 1);
    EXPECT_EQ(Piece(layout, 0).position, Cell(0, 0)) << "layer 1's piece on its start cell";
    // The record still holds plain cell numbers. They become units when the layer is set up, which
    // is why the same piece reads (80, 40) further down.
    EXPECT_EQ(Piece(layout, 1).position, (engVector{2, 1})) << "layer 2 is not set up yet";
    // The shift moves nothing, yet it enters kSliding and has to come out of it again without
    // finishing the layer.
    ClickButton(layout, 1);  // row 0 left: the piece already at the edge
    EXPECT_EQ(game->m_iState, CCollectLayers4::kSliding);
    ASSERT_TRUE(SlideToEnd());
    EXPECT_EQ(game->m_iCurrentLayer, 1) << "not on its target";
    ClickButton(layout, 0);
    ASSERT_EQ(game->m_iState, CCollectLayers4::kSliding);
    harness->frames(2);
    // 2 x 333 / 60 is 11.1 units of the 40 to go, so the slide is still under way at this check.
    EXPECT_NEAR(Piece(layout, 0).position.x, 2 * 333.0f / 60, 0.05f) << "speed 1 is 333 units a second";
    ASSERT_TRUE(SlideToEnd());
    EXPECT_EQ(Button(layout, 0).m_nImage == CCollectLayers4::kImagePressed, false);
    EXPECT_EQ(game->m_iCurrentLayer, 2);
    // A finished layer is erased from the map. The restore and the reset tests rely on the same
    // fact.
    EXPECT_EQ(game->m_Layers.count(1), 0u);
    EXPECT_EQ(Piece(layout, 1).position, Cell(2, 1)) << "layer 2 set up on its grid";
    EXPECT_FALSE(game->completeFlag);
    ClickButton(layout, 2);
    ASSERT_TRUE(SlideToEnd());
    EXPECT_EQ(game->m_iState, CCollectLayers4::kSolved);
    // Further updates in the solved state: a win sound played on each of them would make the count
    // below more than one.
    harness->frames(3);
    EXPECT_TRUE(Completed());
    EXPECT_EQ(CountSound(*harness, "l4_win"), 1);
}

TEST_F(CollectLayers4Test, APieceWithoutTargetsNeverFinishesItsLayer) {
    Layers4Layout layout;
    // The same click finishes layer 1 in the default layout, so the missing targets are the one
    // difference.
    layout.pieces[0].targets.clear();
    ASSERT_TRUE(Make(layout));
    ClickButton(layout, 0);
    ASSERT_TRUE(SlideToEnd());
    EXPECT_EQ(game->m_iCurrentLayer, 1);
    EXPECT_EQ(game->m_iState, CCollectLayers4::kWaiting);
}

TEST_F(CollectLayers4Test, ASlideWithoutASpeedEndsAtOnce) {
    // Zero would never bring the piece to its cell and a negative speed would carry it away, so
    // neither may be used as a pace: one frame after the click the next layer is already current.
    for (float speed : {0.0f, -3.0f}) {
        Layers4Layout layout;
        layout.pieces[0].speed = speed;
        ASSERT_TRUE(Make(layout));
        ClickButton(layout, 0);
        harness->frames(1);
        EXPECT_EQ(game->m_iCurrentLayer, 2) << speed;
    }
}

TEST_F(CollectLayers4Test, TheGoldenTextAndTheRestoreIntoLayer2DropsLayer1) {
    const Layers4Layout layout;
    ASSERT_TRUE(Make(layout));
    ClickButton(layout, 0);
    ASSERT_TRUE(SlideToEnd());
    ASSERT_EQ(game->m_iCurrentLayer, 2);
    const std::optional<std::string> text = game->SaveState();
    ASSERT_TRUE(text);
    // (layer, 0), (0, 0), then each sprite's place and (angle, 0): two grids, two pieces, three
    // buttons, the frame.
    const std::string zero = PointXml("0", "0");
    // 18 pairs: two at the head and two for each of the eight sprites. Piece 1 is saved where its
    // slide ended, (40, 0), and layer 2's piece in units, (80, 40), as that layer was set up
    // before the save.
    EXPECT_EQ(RawStateText(*text), "<Serialize><eng_vec_array size=\"18\">" + PointXml("2", "0") + zero + zero + zero +
                                       zero + zero + PointXml("40", "0") + zero + PointXml("80", "40") + zero +
                                       PointXml("130", "0") + zero + PointXml("-40", "0") + zero + PointXml("84", "-40") +
                                       zero + PointXml("0", "90") + zero + "</eng_vec_array></Serialize>");
    const MiniGameTexts saved = harness->save();
    // The fixture's pointer has to follow the game that restore returns. The cast gives null for
    // another type, which the next assert catches.
    game = dynamic_cast<CCollectLayers4*>(harness->restore(saved));
    ASSERT_TRUE(game);
    EXPECT_EQ(game->m_iCurrentLayer, 2);
    EXPECT_EQ(game->m_Layers.count(1), 0u) << "the layer done before the save is dropped";
    EXPECT_EQ(Piece(layout, 1).position, Cell(2, 1));
    // Saving straight after the restore gives the same texts, so nothing is lost or converted to
    // units a second time.
    EXPECT_EQ(harness->save(), saved);
    harness->frames(50);
    ClickButton(layout, 2);
    ASSERT_TRUE(SlideToEnd());
    EXPECT_EQ(game->m_iState, CCollectLayers4::kSolved) << "finishing layer 2 solves, layer 1 is not played again";
}

TEST_F(CollectLayers4Test, ARestoreOfFewerPairsLeavesTheRestAndBadTextsAreRefused) {
    const Layers4Layout layout;
    ASSERT_TRUE(Make(layout));
    // The cast gives both list entries one type; a bare nullptr beside a string literal would not
    // compile in this loop.
    for (const char* bad : {static_cast<const char*>(nullptr), "garbage"}) EXPECT_FALSE(game->LoadState(bad));
    // After the two head pairs there is one place and one angle, enough for sprite 0 alone, which
    // is the first grid.
    const std::string text = "<Serialize><eng_vec_array size=\"4\">" + PointXml("1", "0") + PointXml("0", "0") +
                             PointXml("7", "9") + PointXml("0.5", "0") + "</eng_vec_array></Serialize>";
    ASSERT_TRUE(game->LoadState(text.c_str()));
    EXPECT_EQ(Sprite(0).position, (engVector{7, 9}));
    EXPECT_FLOAT_EQ(Sprite(0).m_fAngle, 0.5f);
    EXPECT_EQ(Piece(layout, 0).position, Cell(0, 0)) << "no pair for it";
}

TEST_F(CollectLayers4Test, ResetBringsLayer1Back) {
    const Layers4Layout layout;
    ASSERT_TRUE(Make(layout));
    ClickButton(layout, 0);
    ASSERT_TRUE(SlideToEnd());
    ASSERT_EQ(game->m_iCurrentLayer, 2);
    // Playing has erased layer 1 from the map, so a reset has to rebuild both layers and not just
    // set the number back.
    game->Reset();
    EXPECT_EQ(game->m_iCurrentLayer, 1);
    EXPECT_EQ(game->m_Layers.size(), 2u);
    EXPECT_EQ(Piece(layout, 0).position, Cell(0, 0));
    EXPECT_EQ(Button(layout, 0).m_nImage, CCollectLayers4::kImageNormal);
    EXPECT_EQ(game->m_iState, CCollectLayers4::kWaiting);
}

TEST_F(CollectLayers4Test, OnlyTheCurrentLayerAndLayer0AreDrawn) {
    const Layers4Layout layout;
    ASSERT_TRUE(Make(layout));
    // Quads are in screen pixels with the grid's corner at (300, 200): the button at (130, 0) is
    // drawn from (430, 200), and the frame at (0, 90) from (300, 290).
    auto draws = harness->drawn([&] { game->Render(); });
    EXPECT_TRUE(DrawnQuadAt(draws, 300, 200, 340, 240)) << "layer 1's piece at cell (0, 0)";
    EXPECT_TRUE(DrawnQuadAt(draws, 430, 200, 462, 232)) << "its button";
    EXPECT_FALSE(DrawnQuadAt(draws, 384, 160, 416, 192)) << "layer 2's button";
    EXPECT_TRUE(DrawnQuadAt(draws, 300, 290, 420, 298)) << "the frame of layer 0";
    ClickButton(layout, 0);
    ASSERT_TRUE(SlideToEnd());
    draws = harness->drawn([&] { game->Render(); });
    EXPECT_TRUE(DrawnQuadAt(draws, 384, 160, 416, 192));
    EXPECT_TRUE(DrawnQuadAt(draws, 380, 240, 420, 280)) << "layer 2's piece at cell (2, 1)";
    // (340, 200) is cell (1, 0), where layer 1's piece ended its slide.
    EXPECT_FALSE(DrawnQuadAt(draws, 340, 200, 380, 240)) << "layer 1's piece is gone";
}

}  // namespace
