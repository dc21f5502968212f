// The walking and painting puzzle (304) on the harness, on a row of cells: one walking piece solves on
// its target and a step short of it does not; completion with "trap_anim"; the fall by a fixed share
// a frame; an arrow toward a blocked cell still moves the piece; "alpha_matrix" blocks nothing; a
// forbidden move restarts; the check button sends the mechanism out and back with "sound_lose";
// Skip's stored clicks, solving or running out (the player then walks on); the golden text of two pieces; the set-up that runs
// the reset only with the toggle or arrival-look keys; the wait after the solve, which a restart
// does not start again; the solve looked at after a dead end's restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/minigames/EmptyState.h"
#include "minigames/set_e/MoveHexagon.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/HexagonFixture.h"
#include "tests/minigames/set_e/SetETestSupport.h"

namespace {

using WalkLayout = hexagon_fixture::Layout;
constexpr int kWalkType = 304;

WalkLayout WalkSteps() {
    WalkLayout layout;
    layout.step = true;
    return layout;
}

class WalkingHexagonTest : public SetEGameTest<CMoveHexagon> {
protected:
    CMoveHexagon* Make(const WalkLayout& layout = WalkSteps()) {
        if (!MakeGame(kWalkType, hexagon_fixture::WalkingFixture(layout))) return nullptr;
        harness->frames(50);
        return game;
    }
    TSpriteStates& Cell(int id) { return *game->GetSpriteById(id); }
    TSpriteStates& Piece(int n = 0) { return *game->GetSpriteById(50 + n); }
    void Press(const engVector& at) {
        PressFrame(*harness, at.x, at.y);
        harness->move(100, 700);
        harness->frame();
    }
    void PressCell(int id) { Press(hexagon_fixture::CellOnScreen(id)); }
    void UntilAtRest() {
        for (int i = 0; i < 120 && game->m_nState != CMoveHexagon::kReady && game->m_nState != CMoveHexagon::kSolved &&
                        game->m_nState != CMoveHexagon::kFinishing && game->m_nState != CMoveHexagon::kFalling;
             ++i)
            harness->frame();
    }
};

TEST_F(WalkingHexagonTest, TheWalkToTheTargetCompletesAndAStepShortOfItDoesNot) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(game->m_pHexagon, &Piece()) << "the one piece is always selected";
    PressCell(2);
    // The piece walks at MoveTowards' "speed" 2: 666 units a second.
    for (int i = 0; i < 20 && game->m_nState != CMoveHexagon::kWalking; ++i) harness->frame();
    ASSERT_EQ(game->m_nState, CMoveHexagon::kWalking);
    const auto left = [&] { return (Piece().m_vTargetPosition - Piece().position).Length(); };
    const float from = left();
    ASSERT_GT(from, 12.0f);
    harness->frame();
    EXPECT_NEAR(from - left(), 2 * 333.0f / 60, 0.05f) << "a frame of 1/60 s";
    UntilAtRest();
    EXPECT_EQ(game->m_pCurrentCell, &Cell(2));
    EXPECT_EQ(Piece().position, Cell(2).position);
    EXPECT_EQ(Cell(1).paint, 1);
    EXPECT_EQ(Cell(2).m_nImage, 4) << "visited";
    harness->frames(30);
    EXPECT_EQ(game->m_nState, CMoveHexagon::kReady);
    EXPECT_FALSE(Completed());
    PressCell(3);
    UntilAtRest();
    EXPECT_EQ(game->m_nState, CMoveHexagon::kSolved);
    harness->frames(17);
    EXPECT_TRUE(Completed());
    EXPECT_GE(CountSound(*harness, "hx_done"), 1) << "\"trap_anim\" plays as a sound at completion";
}

TEST_F(WalkingHexagonTest, TheWaitAfterTheSolveRunsOnAcrossARestart) {
    ASSERT_TRUE(Make());
    const auto solve = [&] {
        PressCell(2);
        UntilAtRest();
        harness->frames(2);
        PressCell(3);
        UntilAtRest();
    };
    solve();
    ASSERT_EQ(game->m_nState, CMoveHexagon::kSolved);
    harness->frames(12);  // 0.2 s of the 0.25 s wait
    ASSERT_EQ(game->m_nState, CMoveHexagon::kSolved);
    harness->reset();
    ASSERT_EQ(game->m_nState, CMoveHexagon::kReady);
    solve();
    ASSERT_EQ(game->m_nState, CMoveHexagon::kSolved);
    harness->frames(6);  // 0.1 s
    EXPECT_TRUE(Completed()) << "the rest of the wait, not the whole of it again";
}

TEST_F(WalkingHexagonTest, ADeadEndRestartsAndThenLooksAtTheSolveOnTheFreshBoard) {
    // Two cells, the piece starting on its target: the step to cell 2 leaves no free neighbour.
    WalkLayout layout = WalkSteps();
    layout.cells = 2;
    layout.target = 1;
    ASSERT_TRUE(Make(layout));
    PressCell(2);
    UntilAtRest();
    EXPECT_EQ(game->m_pCurrentCell, &Cell(1)) << "restarted";
    EXPECT_EQ(game->m_nState, CMoveHexagon::kSolved) << "the restarted piece stands on its target";
}

TEST_F(WalkingHexagonTest, ThePieceTurnsToTheClickedCellsAngleAndLandsOnceWithinAHundredthOfIt) {
    // "back_counter_check_spt5": the piece first turns to the cell's "max_height" of 90 degrees at 1
    // radian a second: the 94th frame of 1/60 s lands it (within 0.01) and the walk begins.
    WalkLayout layout = WalkSteps();
    layout.edit = [](TWordsDesc& d) {
        d.back_counter_check_spt5 = "1";
        d.wait_demo_step = 1.0f;
        for (TSpriteStates& sprite : d.Sprites_Desc_States)
            if (sprite.id == 2) sprite.max_height = 90.0f;
    };
    ASSERT_TRUE(Make(layout));
    const engVector to = hexagon_fixture::CellOnScreen(2);
    PressFrame(*harness, to.x, to.y);
    ASSERT_EQ(game->m_nState, CMoveHexagon::kTurning);
    int frames = 0;
    for (; frames < 200 && game->m_nState == CMoveHexagon::kTurning; ++frames) harness->frame();
    EXPECT_EQ(frames, 94);
    EXPECT_FLOAT_EQ(Piece().m_fAngle, 3.14159265f / 2.0f);
    EXPECT_EQ(game->m_nState, CMoveHexagon::kWalking);
}

TEST_F(WalkingHexagonTest, AFallShrinksThePieceByAFixedShareAFrameThenRestarts) {
    WalkLayout layout = WalkSteps();
    layout.kinds = {0, 2, 0};
    ASSERT_TRUE(Make(layout));
    game->words.steam_time = 0.25f;
    PressCell(2);
    UntilAtRest();
    ASSERT_EQ(game->m_nState, CMoveHexagon::kFalling);
    const float at = Piece().m_fScale;
    harness->frame();
    EXPECT_NEAR(Piece().m_fScale, at - 0.25f, 1e-4f) << "0.25 a frame, whatever the frame time";
    harness->frames(5);
    EXPECT_EQ(game->m_nState, CMoveHexagon::kReady) << "restarted once it would shrink below 0";
    EXPECT_EQ(game->m_pCurrentCell, &Cell(1));
    EXPECT_FLOAT_EQ(Piece().m_fScale, 1.0f);

    ASSERT_TRUE(Make(layout));
    game->words.steam_time = 0.0f;
    PressCell(2);
    UntilAtRest();
    const float before = Piece().m_fScale;
    harness->frames(10);
    EXPECT_NEAR(Piece().m_fScale, before - 0.01f, 1e-4f) << "no \"steam_time\": 0.001 a frame";
}

TEST_F(WalkingHexagonTest, AnArrowTowardABlockedCellStillMovesThePiece) {
    WalkLayout layout = WalkSteps();
    layout.cells = 4;
    layout.start = 2;
    layout.arrows = true;
    ASSERT_TRUE(Make(layout));
    PressCell(3);
    UntilAtRest();
    ASSERT_EQ(Cell(2).paint, 1);
    PressCell(3);  // the piece: the arrows show again
    TSpriteStates& left = *game->GetSpriteById(501);
    ASSERT_TRUE(left.visible);
    Press(hexagon_fixture::OnScreen(left.position));
    UntilAtRest();
    EXPECT_EQ(game->m_pCurrentCell, &Cell(2)) << "onto the blocked cell the arrow leads to";
    EXPECT_EQ(Piece().position, Cell(2).position);
}

TEST_F(WalkingHexagonTest, OnlyTheToggleAndArrivalLookKeysStartFromTheReset) {
    struct Case {
        const char* key;  // "back_counter_check_spt1" or "back_counter_check_spt2" given, or none
        bool fromReset;
    };
    for (const Case& c : {Case{"", false}, Case{"back_counter_check_spt1", true}, Case{"back_counter_check_spt2", true}}) {
        SCOPED_TRACE(c.key);
        WalkLayout layout = WalkSteps();
        layout.arrows = true;
        layout.edit = [&c](TWordsDesc& d) {
            if (std::string(c.key) == "back_counter_check_spt1") d.back_counter_check_spt1 = "toggle";
            if (std::string(c.key) == "back_counter_check_spt2") d.back_counter_check_spt2 = "look";
            for (TSpriteStates& sprite : d.Sprites_Desc_States)
                if (sprite.mutex == 100 && sprite.id == 3) sprite.neighbors = "visited";
        };
        ASSERT_TRUE(Make(layout));
        // The reset shows the arrows round the piece's cell; the set-up shows only the cells it
        // reaches and places the arrows toward them.
        EXPECT_EQ(game->m_bArrowsShown, c.fromReset);
        EXPECT_TRUE(game->GetSpriteById(500)->visible);
        EXPECT_FALSE(game->GetSpriteById(501)->visible) << "toward no cell";
        // A cell with "neighbors" starts visited where no move targets clear the looks (toggle mode).
        EXPECT_EQ(Cell(3).m_nImage == 4, std::string(c.key) == "back_counter_check_spt1");
        harness->reset();
        EXPECT_TRUE(game->m_bArrowsShown);
    }
}

TEST_F(WalkingHexagonTest, AlphaMatrixBlocksNothingAndAForbiddenMoveRestarts) {
    WalkLayout free = WalkSteps();
    free.staysFree = true;
    ASSERT_TRUE(Make(free));
    PressCell(2);
    UntilAtRest();
    EXPECT_EQ(Cell(1).paint, 0);
    EXPECT_EQ(Cell(2).paint, 0);
    EXPECT_EQ(game->m_pCurrentCell, &Cell(2));

    WalkLayout forbidden = WalkSteps();
    forbidden.forbidden = {{1, 2}};
    ASSERT_TRUE(Make(forbidden));
    PressCell(2);
    harness->frames(30);
    EXPECT_EQ(game->m_pCurrentCell, &Cell(1)) << "the move from code 1 to code 2 restarts";
    EXPECT_EQ(Piece().position, Cell(1).position);
    EXPECT_EQ(game->m_nState, CMoveHexagon::kReady);
}

TEST_F(WalkingHexagonTest, AFailedCheckReturnsTheMechanismWithTheLoseSound) {
    WalkLayout layout = WalkSteps();
    layout.covering = true;  // several pieces
    layout.checkButton = true;
    ASSERT_TRUE(Make(layout));
    TSpriteStates& mechanism = *game->GetSpriteById(700);
    Press(hexagon_fixture::OnScreen({0, 100}));
    EXPECT_EQ(game->m_nState, CMoveHexagon::kChecking);
    EXPECT_EQ(CountSound(*harness, "hx_check"), 1);
    // Out at MoveTowards' "speed" 2: 666 units a second, the 40 in four frames.
    const float out = mechanism.position.y;
    harness->frame();
    EXPECT_NEAR(mechanism.position.y - out, 2 * 333.0f / 60, 0.05f);
    bool reachedOut = false;
    for (int i = 0; i < 120 && game->m_nState == CMoveHexagon::kChecking; ++i) {
        harness->frame();
        reachedOut = reachedOut || mechanism.position == mechanism.need_position;
    }
    EXPECT_TRUE(reachedOut) << "sent to \"need_position\" first";
    EXPECT_EQ(game->m_nState, CMoveHexagon::kReady);
    EXPECT_EQ(mechanism.position, mechanism.m_vStartPosition) << "and back";
    EXPECT_EQ(CountSound(*harness, "hx_lose"), 1);
    EXPECT_FALSE(Completed());
}

TEST_F(WalkingHexagonTest, SkipReplaysTheStoredClicksAndAReplayThatRunsOutLeavesThePlayerToFinish) {
    ASSERT_TRUE(Make());
    EXPECT_FALSE(game->Skip());
    for (int i = 0; i < 300 && !game->completeFlag; ++i) harness->frame();
    EXPECT_TRUE(game->completeFlag);
    EXPECT_EQ(game->m_pCurrentCell, &Cell(3)) << "the stored clicks walked it to its target";

    WalkLayout shortOne = WalkSteps();
    shortOne.clicks = {{hexagon_fixture::kPitch + 16, 16}};
    ASSERT_TRUE(Make(shortOne));
    EXPECT_FALSE(game->Skip());
    harness->frames(120);
    ASSERT_FALSE(Completed()) << "the replay ran out a cell short of the target";
    EXPECT_EQ(game->m_pCurrentCell, &Cell(2));
    EXPECT_EQ(game->m_nState, CMoveHexagon::kReady);
    PressCell(3);
    UntilAtRest();
    harness->frames(30);
    EXPECT_TRUE(Completed()) << "the player's own click walks on to the target";
}

TEST_F(WalkingHexagonTest, SeveralPiecesSaveTwoPointsASpriteOnePieceTheEmptyList) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(game->SaveState().value_or(""), SaveEmptyState());

    WalkLayout two = WalkSteps();
    two.cells = 2;
    two.target = 2;
    two.covering = true;
    two.morePieces = {{2, 1}};
    ASSERT_TRUE(Make(two));
    // Cells 1 (0, 0) and 2 (60, 0), both under a piece ("paint" 1); piece 50 on cell 1, piece 51 on
    // cell 2.
    const char* const kGolden =
        "<?xml version=\"1.0\"?>\n<Serialize>\n\t<eng_vec_array size=\"8\">\n"
        "\t\t<eng_vector x=\"0\" y=\"0\">\n\t\t\t<x>0</x>\n\t\t\t<y>0</y>\n\t\t</eng_vector>\n"
        "\t\t<eng_vector x=\"1\" y=\"0\">\n\t\t\t<x>1</x>\n\t\t\t<y>0</y>\n\t\t</eng_vector>\n"
        "\t\t<eng_vector x=\"60\" y=\"0\">\n\t\t\t<x>60</x>\n\t\t\t<y>0</y>\n\t\t</eng_vector>\n"
        "\t\t<eng_vector x=\"1\" y=\"0\">\n\t\t\t<x>1</x>\n\t\t\t<y>0</y>\n\t\t</eng_vector>\n"
        "\t\t<eng_vector x=\"0\" y=\"0\">\n\t\t\t<x>0</x>\n\t\t\t<y>0</y>\n\t\t</eng_vector>\n"
        "\t\t<eng_vector x=\"0\" y=\"1\">\n\t\t\t<x>0</x>\n\t\t\t<y>1</y>\n\t\t</eng_vector>\n"
        "\t\t<eng_vector x=\"60\" y=\"0\">\n\t\t\t<x>60</x>\n\t\t\t<y>0</y>\n\t\t</eng_vector>\n"
        "\t\t<eng_vector x=\"0\" y=\"2\">\n\t\t\t<x>0</x>\n\t\t\t<y>2</y>\n\t\t</eng_vector>\n"
        "\t</eng_vec_array>\n</Serialize>\n";
    const std::string text = game->SaveState().value_or("");
    EXPECT_EQ(text, kGolden);
    ASSERT_TRUE(Make(two));
    EXPECT_TRUE(game->LoadState(text.c_str()));
    EXPECT_EQ(game->SaveState().value_or(""), text);
    EXPECT_FALSE(game->LoadState("<Serialize><eng"));
}

}  // namespace
