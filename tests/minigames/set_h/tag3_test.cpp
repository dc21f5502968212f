// The sliding-block puzzle (165) on the harness: a wide block sliding into the empty cell, the
// row and column rules at their bounds, the win that waits for its effect (30 s at most, logged),
// cells of size 0, slides without a speed, a save during a slide with its golden text, the reset and
// the blocks drawn at their cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/MediaServices.h"
#include "minigames/set_h/Tag3.h"
#include "tests/minigames/bases/BaseStateTexts.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetHFixtures.h"
#include "tests/minigames/set_h/SetHGameTest.h"
#include "tests/support/FakeMedia.h"

namespace {

using Tag3Layout = tag3_fixture::Layout;
constexpr int kTag3Type = 165;
// Cells are 40 units wide and high and cell (0, 0) lies at (20, 20), so cell (2, 1) becomes (100,
// 60).
engVector Tag3Field(const engVector& cell) { return tag3_fixture::FieldOf(cell); }

// In the standard layout block 0 is the empty cell at (2, 0), block 1 the key block two cells wide
// at (0, 0), block 2 a single block at (2, 1) and block 3 a decoration. The puzzle is solved when
// the key block reaches column 1.
class Tag3Test : public SetHGameTest<CTag3, kTag3Type> {
protected:
    // The version taking a fixture is for tests that add emitters to it; the other builds the
    // fixture from a layout.
    CTag3* Make(const MiniGameFixture& fixture) { return MakeGame(fixture); }
    CTag3* Make(const Tag3Layout& layout = {}) { return MakeGame(tag3_fixture::Fixture(layout)); }
    TSpriteStates& Block(int i) { return Sprite(static_cast<size_t>(i)); }
    void Click(const engVector& cell) {
        const engVector at = tag3_fixture::OnScreen(cell);
        harness->click(at.x, at.y);
    }
    // True once the game has left the sliding state, which happens when the block and the empty
    // cell have both arrived.
    bool SlideToEnd() { return RunWhileState(CTag3::kSliding); }
    // The cast result is used unchecked, so this works only while the media services hold the fake
    // particle system.
    FakeParticles& Particles() { return *dynamic_cast<FakeParticles*>(GetMediaServices().particles); }
};

TEST_F(Tag3Test, AWideBlockLeftOfTheEmptyCellSlidesRightAndTheWinWaitsForTheEffect) {
    Tag3Layout layout;
    layout.backFx = "t3_fx";
    MiniGameFixture fixture = tag3_fixture::Fixture(layout);
    // The layout only names the effect; the fixture has to list the emitter as well for the win to
    // have an effect to start.
    fixture.emitters = {"t3_fx"};
    ASSERT_TRUE(Make(fixture));
    EXPECT_EQ(Block(1).position, Tag3Field({0, 0})) << "cells become field units at the set-up";
    EXPECT_EQ(Block(3).position, (engVector{20, 120})) << "a decoration's place is in field units already";
    // The sound is counted against its number before the click, so only the click's own press
    // sound matters.
    const size_t pressesBefore = static_cast<size_t>(CountSound(*harness, "t3_press"));
    Click({1, 0});  // the key block's right cell
    EXPECT_EQ(CountSound(*harness, "t3_press"), static_cast<int>(pressesBefore) + 1);
    ASSERT_EQ(game->m_iState, CTag3::kSliding);
    EXPECT_EQ(Block(1).m_nImage, CTag3::kImageSliding);
    harness->frames(2);
    // The frame of the release moves them too: three steps.
    EXPECT_NEAR(Block(1).position.x, 20 + 3 * 333.0f / 60, 0.05f) << "speed 1 is 333 units a second";
    // Three steps of 333 / 60 are 16.65 units: the block is near 36.65 and the cell near 83.35.
    // The block has 40 units to go and the cell 80, so the cell arrives later and the slide has to
    // last until then.
    EXPECT_NEAR(Block(0).position.x, 100 - 3 * 333.0f / 60, 0.05f) << "the cell slides at its own speed";
    ASSERT_TRUE(SlideToEnd());
    EXPECT_EQ(Block(1).position, Tag3Field({1, 0}));
    EXPECT_EQ(Block(0).position, Tag3Field({0, 0})) << "the empty cell takes the block's left cell";
    EXPECT_EQ(Block(1).m_nImage, CTag3::kImageNormal);
    // Solving and completing are two steps: the state changes when the slide lands, while the flag
    // and the win sound wait for the emitter.
    ASSERT_EQ(game->m_iState, CTag3::kSolved);
    ASSERT_NE(game->m_iWinEmitter, -1);
    EXPECT_EQ(Particles().starts[game->m_iWinEmitter], 1);
    harness->frames(30);
    EXPECT_FALSE(game->completeFlag) << "the effect is still working";
    EXPECT_EQ(CountSound(*harness, "t3_win"), 0);
    // The field's origin is (300, 200) on the screen and the effect's place in the field (80, 40).
    EXPECT_EQ(Particles().positions[game->m_iWinEmitter], (engVector{380, 240})) << "field origin + back_fx_pos";
    // Ending the fake emitter is what lets the game complete in the next update.
    Particles().Finish(game->m_iWinEmitter);
    harness->frames(1);
    EXPECT_TRUE(Completed());
    // Further frames after completion show that the win sound is played once and not in every
    // update.
    harness->frames(3);
    EXPECT_EQ(CountSound(*harness, "t3_win"), 1);
}

// The win waits for its effect: one of six seconds is waited for whole; one with no end of its own
// holds the completion back 30 s at most, and a log line names it with the description.
TEST_F(Tag3Test, AWinEffectThatKeepsWorkingHoldsTheCompletionBackUntilItEndsOrThirtySeconds) {
    Tag3Layout layout;
    layout.backFx = "t3_fx";
    MiniGameFixture fixture = tag3_fixture::Fixture(layout);
    fixture.emitters = {"t3_fx"};
    ASSERT_TRUE(Make(fixture));
    // Nothing in this test ends the emitter, so only the time limit can complete the game.
    Click({0, 0});
    ASSERT_TRUE(SlideToEnd());
    ASSERT_EQ(game->m_iState, CTag3::kSolved);
    // The limit runs from the moment of solving and not from the start of the game, so the waits
    // below are measured from the game's own stamp.
    const uint32_t solved = game->m_dwSolvedTime;
    while (harness->milliseconds() - solved < 6000) harness->frames(1);
    EXPECT_FALSE(game->completeFlag) << "an effect of six seconds still works";
    while (harness->milliseconds() - solved < CTag3::kLongestWinEffectMs - 20) harness->frames(1);
    // The loop before this stops at the first frame less than 20 ms short of the limit or closer.
    // A frame is about 17 ms, so the time reached is still below 30 s.
    EXPECT_FALSE(game->completeFlag) << harness->milliseconds() - solved << " ms";
    while (harness->milliseconds() - solved < CTag3::kLongestWinEffectMs) harness->frames(1);
    // The clock has now reached the limit; one more update lets the game act on it.
    harness->frames(1);
    EXPECT_TRUE(Completed());
    int named = 0;
    // A line counts only if it names both the effect and the description, and the limit must be
    // reported once, not in each later update.
    for (const std::string& line : harness->log())
        if (line.find("t3_fx") != std::string::npos && line.find("described.xml") != std::string::npos) ++named;
    EXPECT_EQ(named, 1) << "one line names the effect and the description";
}

TEST_F(Tag3Test, TheSlideRulesAtTheirBounds) {
    ASSERT_TRUE(Make());
    struct Case {
        const char* what;
        engVector block, empty;
        float w, h, emptyW, emptyH;
        bool moves;
        engVector blockTarget, emptyTarget;
    };
    // Positions are in field units and sizes in cells of 40. A block before the cell may be as far
    // away as its own length: two wide at 20 reaches the cell at 100, 80 units on, but from 19 it
    // is 81 and refused. A block after the cell may be 40 away. The block always moves one cell,
    // and the empty cell jumps to the end the block leaves free: a block at 60, two wide, goes to
    // 20 and the cell to 20 + 2 x 40 = 100.
    const Case cases[] = {
        {"right of the cell, one cell apart", {60, 20}, {20, 20}, 1, 1, 1, 1, true, {20, 20}, {60, 20}},
        {"right of the cell, 40.5 apart", {60.5f, 20}, {20, 20}, 1, 1, 1, 1, false, {}, {}},
        {"two wide, left of the cell", {20, 20}, {100, 20}, 2, 1, 1, 1, true, {60, 20}, {20, 20}},
        {"two wide, exactly two cells left", {20, 20}, {100, 20}, 2, 1, 1, 1, true, {60, 20}, {20, 20}},
        {"two wide, 81 left", {19, 20}, {100, 20}, 2, 1, 1, 1, false, {}, {}},
        {"two wide right of the cell: the cell goes to its far end", {60, 20}, {20, 20}, 2, 1, 1, 1, true,
         {20, 20}, {100, 20}},
        {"too high for the row", {60, 20}, {20, 20}, 1, 2, 1, 1, false, {}, {}},
        {"below the cell", {20, 60}, {20, 20}, 1, 1, 1, 1, true, {20, 20}, {20, 60}},
        {"two high above the cell", {20, 20}, {20, 100}, 1, 2, 1, 1, true, {20, 60}, {20, 20}},
        {"too wide for the column", {20, 60}, {20, 20}, 2, 1, 1, 1, false, {}, {}},
        {"on neither line", {60, 60}, {20, 20}, 1, 1, 1, 1, false, {}, {}},
        {"a row 1e-5 off", {60, 20.00001f}, {20, 20}, 1, 1, 1, 1, false, {}, {}},
    };
    // A move along a row needs block and cell to have the same height, and one along a column the
    // same width. The row itself must match exactly, which is why an offset of 1e-5 is enough to
    // refuse.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TSpriteStates block, empty;
        block.position = c.block, empty.position = c.empty;
        block.rect.x1 = c.w, block.rect.y1 = c.h, empty.rect.x1 = c.emptyW, empty.rect.y1 = c.emptyH;
        // The game points at a local sprite for the length of one case, so the pointer has to be
        // set again in each pass.
        game->m_pEmptySprite = &empty;
        ASSERT_EQ(game->TryMove(&block), c.moves);
        if (!c.moves) continue;
        EXPECT_EQ(block.m_vTargetPosition, c.blockTarget);
        EXPECT_EQ(empty.m_vTargetPosition, c.emptyTarget);
    }
    // The sprites of the loop no longer exist here, so the pointer must be cleared before the game
    // is used again.
    game->m_pEmptySprite = nullptr;
    EXPECT_FALSE(game->TryMove(&Block(2))) << "without an empty cell nothing slides";
}

TEST_F(Tag3Test, ATallBlockBesideTheCellIsRefusedAndClicksElsewhereDoNothing) {
    Tag3Layout layout;
    // A block two cells high left of the empty cell: the row is refused.
    layout.blocks = {{1000, {1, 0}}, {2000, {0, 0}, 1, 2, {1, 0}}, {0, {20, 120}, 3, 1}};
    ASSERT_TRUE(Make(layout));
    // The block lies directly beside the empty cell, so only its height of two against the cell's
    // one stands in the way.
    Click({0, 0});
    EXPECT_EQ(game->m_iState, CTag3::kPlaying);
    EXPECT_EQ(Block(1).position, Tag3Field({0, 0}));
    EXPECT_EQ(CountSound(*harness, "t3_press"), 0) << "no slide, no press sound";
    Click({1, 0});  // the empty cell
    // The decoration covers 20 to 140 by 120 to 130 in field units, so the point (40, 125) is on
    // it.
    harness->click(tag3_fixture::kOriginX + 40, tag3_fixture::kOriginY + 125);  // the decoration
    EXPECT_EQ(game->m_iState, CTag3::kPlaying);
    EXPECT_EQ(Block(0).position, Tag3Field({1, 0}));
}

TEST_F(Tag3Test, AClickDuringASlideIsNotTaken) {
    ASSERT_TRUE(Make());
    // Block 2 lies right below the empty cell and slides up into it.
    Click({2, 1});
    ASSERT_EQ(game->m_iState, CTag3::kSliding);
    Click({0, 0});
    // The pressed sprite is still the sliding one. The second click is dropped, not kept for
    // later, so the key block has not moved after the landing either.
    EXPECT_EQ(game->m_pPressSprite, &Block(2));
    ASSERT_TRUE(SlideToEnd());
    EXPECT_EQ(Block(1).position, Tag3Field({0, 0}));
    EXPECT_EQ(Block(2).position, Tag3Field({2, 0}));
    EXPECT_EQ(Block(0).position, Tag3Field({2, 1}));
    EXPECT_EQ(game->m_iState, CTag3::kPlaying);
}

TEST_F(Tag3Test, ACellSizeOfZeroReadsAsOneWithOneLogLine) {
    Tag3Layout layout;
    // Used as it stands, a width of 0 would put every column at the same x and make the column
    // test divide by zero.
    layout.widthSegment = 0;
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(Block(1).position, (engVector{20, 20}));
    EXPECT_EQ(Block(0).position, (engVector{22, 20})) << "cell 2 lies two units right";
    EXPECT_FALSE(game->CheckSolved());
    // One unit is now one column, so x = 21 is column 1, the key block's goal.
    Block(1).position = {21, 20};
    EXPECT_TRUE(game->CheckSolved()) << "column (21 - 20) / 1";
    // The width is used for several blocks and again in the solved test, but the message must
    // appear once.
    const std::vector<std::string> log = harness->log();
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) { return line.find("\"width_segment\" of 0") != std::string::npos; }),
              1);
}

TEST_F(Tag3Test, TheSolvedTestTakesCellsWithin1e6) {
    ASSERT_TRUE(Make());
    // The column is (x - 20) / 40. 60 gives exactly 1, 60.00005 gives about 1.00000125, which is
    // just more than 1e-6 off, and 59.9 gives 0.9975.
    for (const auto& [x, solved] : {std::pair{60.0f, true}, std::pair{60.00005f, false}, std::pair{59.9f, false}}) {
        Block(1).position = {x, 20};
        EXPECT_EQ(game->CheckSolved(), solved) << x;
    }
}

TEST_F(Tag3Test, ASlideWithoutASpeedEndsAtOnce) {
    for (float speed : {0.0f, -1.0f}) {
        Tag3Layout layout;
        // Both the empty cell and the key block need the speed changed, since each slides at its
        // own and the slide waits for the slower.
        layout.blocks[0].speed = speed;
        layout.blocks[1].speed = speed;
        ASSERT_TRUE(Make(layout));
        Click({0, 0});
        // The slide starts, lands and solves in the frame of the release.
        ASSERT_EQ(harness->game(), game) << speed;
        EXPECT_EQ(Block(1).position, Tag3Field({1, 0})) << speed;
        EXPECT_EQ(game->m_iState, CTag3::kSolved) << speed;
        EXPECT_TRUE(game->completeFlag) << speed << ": no win effect, completed at once";
    }
}

TEST_F(Tag3Test, InputWaitsUntilMoreThan700MillisecondsHavePassed) {
    ASSERT_TRUE(Make());
    const engVector at = tag3_fixture::OnScreen({0, 0});
    harness->input().MoveTo(at.x, at.y);
    harness->input().Hold(1, true);
    // The input moves on by a frame without an update of the game, so the press is already past
    // and the game finds a release waiting.
    harness->input().NextFrame();
    harness->input().Hold(1, false);
    // Setting the gate's start back places the test exactly on the limit without running frames.
    // Update is called directly, so the clock and the input stay as they are and both calls are
    // offered the same release.
    game->gateStart = harness->milliseconds() - 700;
    game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(game->m_iState, CTag3::kPlaying) << "exactly 700 ms";
    game->gateStart = harness->milliseconds() - 701;
    game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(game->m_iState, CTag3::kSliding) << "701 ms";
}

TEST_F(Tag3Test, ASaveDuringASlideStoresBothAtTheirTargetsInFieldUnits) {
    ASSERT_TRUE(Make());
    Click({2, 1});
    ASSERT_EQ(game->m_iState, CTag3::kSliding);
    const std::optional<std::string> text = game->SaveState();
    ASSERT_TRUE(text);
    // The cell is stored at (100, 60) and block 2 at (100, 20), their places after the slide,
    // although both are still on the way. A restored game thus never has a block between two
    // cells.
    EXPECT_EQ(RawStateText(*text), "<Serialize><eng_vec_array size=\"4\">" + PointXml("100", "60") +
                                       PointXml("20", "20") + PointXml("100", "20") + PointXml("20", "120") +
                                       "</eng_vec_array></Serialize>");
    const MiniGameTexts saved = harness->save();
    auto* restored = dynamic_cast<CTag3*>(harness->restore(saved));
    ASSERT_TRUE(restored);
    game = restored;
    EXPECT_EQ(Block(2).position, Tag3Field({2, 0}));
    EXPECT_EQ(game->m_iState, CTag3::kPlaying);
    // The restored game is at rest, yet it saves the same text as the game in the middle of its
    // slide.
    EXPECT_EQ(harness->save(), saved);
    EXPECT_FALSE(game->LoadState("garbage"));
    EXPECT_FALSE(game->LoadState(nullptr));
}

TEST_F(Tag3Test, ResetPutsEveryBlockBackOnItsStartCell) {
    ASSERT_TRUE(Make());
    Click({2, 1});
    ASSERT_TRUE(SlideToEnd());
    // The slide has landed, so the start cells must come from what was kept at the set-up and not
    // from the current positions.
    game->Reset();
    EXPECT_EQ(Block(2).position, Tag3Field({2, 1}));
    EXPECT_EQ(Block(0).position, Tag3Field({2, 0}));
    // The decoration was never on a cell; the reset must not convert its place as if it were one.
    EXPECT_EQ(Block(3).position, (engVector{20, 120}));
    EXPECT_EQ(Block(2).m_nImage, CTag3::kImageNormal);
    EXPECT_EQ(game->m_iState, CTag3::kPlaying);
}

TEST_F(Tag3Test, TheBlocksAreDrawnAtTheirCells) {
    ASSERT_TRUE(Make());
    Click({2, 1});
    ASSERT_TRUE(SlideToEnd());
    // Screen place = field place + (300, 200). The key block covers 20 to 100 in the field and is
    // drawn from 320 to 400; the empty cell has a picture of its own and is drawn too.
    const std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
    // The key block two cells wide at cell (0, 0), the moved block at (2, 0), the cell at (2, 1).
    EXPECT_TRUE(DrawnQuadAt(draws, 320, 220, 400, 260));
    EXPECT_TRUE(DrawnQuadAt(draws, 400, 220, 440, 260));
    EXPECT_TRUE(DrawnQuadAt(draws, 400, 260, 440, 300));
    EXPECT_TRUE(DrawnQuadAt(draws, 320, 320, 440, 330)) << "the decoration";
}

}  // namespace
