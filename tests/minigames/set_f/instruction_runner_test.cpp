// The instruction tiles and their runner (265) on the harness: runs that reach the goal or fail (a
// step off either end before any move, a trap only at an instruction's end, the goal before the last
// slot), slots that run ("step" 2.5) and slots outside them, the drag mode's pick, drop and return,
// what a failure keeps in each mode, the retry dialog, the runner's look and the empty state text.
#include <string>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "flow/GuiLookup.h"
#include "gui/XDialog.h"
#include "minigames/set_f/MoveOnInstruction2.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/set_f/SetFTestSupport.h"

namespace {

constexpr int kRunnerType = 265;
namespace f = set_f_fixture;
using RunnerGame = CMoveOnInstruction_2;
// The list places of the fixture: slots 1 and 2, pieces 11 to 13, the start button, the runner.
constexpr size_t kRunnerPiece11 = 2, kRunnerPiece12 = 3, kRunnerPiece13 = 4, kRunnerRunner = 6;
const engVector kRunnerSlot1{0, 100}, kRunnerSlot2{40, 100}, kRunnerStart{120, 100};

class InstructionRunnerTest : public SetFTest<RunnerGame> {
protected:
    // Swap mode: pieces 11 and 12 start on slots 1 and 2 with the instructions a and b.
    static TWordsDesc Swap(int a, int b) {
        TWordsDesc d = f::InstructionRunnerDescription();
        d.CheckButtonNeed = true;
        d.Sprites_Desc_States[kRunnerPiece11].paint = a;
        d.Sprites_Desc_States[kRunnerPiece11].need_state = 1;
        d.Sprites_Desc_States[kRunnerPiece12].paint = b;
        d.Sprites_Desc_States[kRunnerPiece12].need_state = 2;
        return d;
    }
    // The run from the start button until it is solved or back to arranging.
    void Run(int cap = 400) {
        Click(kRunnerStart);
        for (int i = 0; i < cap && game->m_nPhase != RunnerGame::kPhasePlay && game->m_nPhase != RunnerGame::kPhaseSolved;
             ++i)
            harness->frame();
    }
    // A piece carried from its place onto the field point (pressed there, then dropped).
    void Carry(const engVector& from, const engVector& to) {
        const engVector a = f::OnScreen(from), b = f::OnScreen(to);
        harness->drag({a.x, a.y}, {b.x, b.y}, 4);
        harness->click(b.x, b.y);
        harness->frame();
    }
    TSpriteStates& Runner() { return Sprite(kRunnerRunner); }
};

TEST_F(InstructionRunnerTest, RunsReachTheGoalOnlyAfterTheLastSlot) {
    struct Case {
        const char* name;
        int a, b;
        const char* traps;
        int maxCount;
        bool wins;
        // A trap's end plays "back_translate_5", not the lose sound.
        bool loseSound = true;
    } const cases[] = {
        {"forward, forward", 1, 1, "", 3, true},
        {"two forward, an empty slot passed", 2, 0, "", 3, true},
        {"a back step from point 0", -1, 1, "", 3, false},
        {"a forward step from the last point", 2, 1, "", 3, false},
        {"\"max_count\" beyond the points counts as their number", 2, 1, "", 5, false},
        {"on the goal before the last slot", 2, -1, "", 3, false},
        {"a trap passed within an instruction", 2, 0, "1", 3, true},
        {"a trap at an instruction's end", 1, 1, "1", 3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TWordsDesc d = Swap(c.a, c.b);
        d.back_counter_spt = c.traps;
        d.max_count = c.maxCount;
        ASSERT_TRUE(Make(kRunnerType, d));
        Run();
        EXPECT_EQ(game->m_nPhase == RunnerGame::kPhaseSolved, c.wins);
        if (c.wins) {
            harness->frames(2);
            EXPECT_TRUE(Completed());
        } else {
            EXPECT_EQ(CountSound(*harness, "f_lose") >= 1, c.loseSound);
            EXPECT_EQ(Runner().position, (engVector{0, 200})) << "the attempt starts again";
            EXPECT_TRUE(Runner().visible);
        }
    }
}

TEST_F(InstructionRunnerTest, AStepOffThePathFailsBeforeTheRunnerMoves) {
    // With the retry dialog the failed attempt stays in view until the dialog closes.
    struct Case {
        int a, b;
        int failedAt;
        engVector standing;
    } const cases[] = {{-1, 1, 0, {0, 200}}, {2, 1, 2, {80, 200}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        TWordsDesc d = Swap(c.a, c.b);
        d.spec_obj_matrix = "harness_modal";
        ASSERT_TRUE(Make(kRunnerType, d));
        Run();
        EXPECT_EQ(game->m_nStepState, RunnerGame::kStepFailed);
        EXPECT_EQ(game->m_nPointIndex, c.failedAt);
        EXPECT_EQ(Runner().position, c.standing);
        auto* dialog = dynamic_cast<CXDialog*>(FindGuiObject("harness_modal"));
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->IsVisible()) << "the retry dialog is shown";
        dialog->Close(1);
        harness->frames(3);
        EXPECT_EQ(game->m_nStepState, RunnerGame::kStepNone) << "the dialog's close starts the attempt again";
        EXPECT_EQ(Runner().position, (engVector{0, 200}));
    }
}

TEST_F(InstructionRunnerTest, TheRunnerStepsAPointAtATimeAndPausesAfterEachInstruction) {
    TWordsDesc d = Swap(1, 1);
    d.pause_time = 0.5f;
    ASSERT_TRUE(Make(kRunnerType, d));
    Click(kRunnerStart);
    harness->frames(20);  // 40 units at 333 a second take 8 frames; then the pause
    EXPECT_EQ(Runner().position, (engVector{40, 200}));
    EXPECT_EQ(Sprite(kRunnerPiece11).m_nImage, RunnerGame::kImageRan);
    harness->frames(10);
    EXPECT_EQ(Runner().position, (engVector{40, 200})) << "still pausing after 0.5 s less a few frames";
    harness->frames(15);  // the pause has ended and the second step is on its way
    EXPECT_GT(Runner().position.x, 40);
    EXPECT_LT(Runner().position.x, 80);
    for (int i = 0; i < 60 && !Completed(); ++i) harness->frame();
    EXPECT_TRUE(Completed());
}

TEST_F(InstructionRunnerTest, APauseTimeOfZeroKeepsThreeSeconds) {
    TWordsDesc d = Swap(1, -1);  // back to the start: the run fails and the game stays open
    d.pause_time = 0;
    ASSERT_TRUE(Make(kRunnerType, d));
    EXPECT_EQ(game->m_fPauseTime, RunnerGame::kDefaultPause);
    Click(kRunnerStart);
    harness->frames(10 + 170);  // the first step, then 2.8 s of the pause
    EXPECT_EQ(Runner().position, (engVector{40, 200}));
    harness->frames(20);
    EXPECT_LT(Runner().position.x, 40) << "on its way back after 3 s";
}

TEST_F(InstructionRunnerTest, APauseTimeBelowZeroLeavesNoPause) {
    TWordsDesc d = Swap(1, 1);
    d.pause_time = -1;
    ASSERT_TRUE(Make(kRunnerType, d));
    EXPECT_EQ(game->m_fPauseTime, -1.0f);
    Click(kRunnerStart);
    harness->frames(14);  // the first step takes 8 frames; the second is on its way at once
    EXPECT_GT(Runner().position.x, 40);
}

TEST_F(InstructionRunnerTest, AFractionalStepRunsTheWholeSlotsAndSlotsOutsideThemFillNothing) {
    // Slot 3 with a piece that would step off the path: with "step" 2.5 it is no slot that runs.
    TWordsDesc d = Swap(1, 1);
    d.step = 2.5f;
    TSpriteStates slot3 = d.Sprites_Desc_States[1];
    slot3.id = 3;
    slot3.position = {200, 100};
    d.Sprites_Desc_States.push_back(slot3);
    d.Sprites_Desc_States[kRunnerPiece13].need_state = 3;
    d.Sprites_Desc_States[kRunnerPiece13].paint = 1;
    ASSERT_TRUE(Make(kRunnerType, d));
    EXPECT_EQ(game->m_vSlotValues, (std::vector<int>{1, 1, 0}));
    Run();
    EXPECT_EQ(game->m_nPhase, RunnerGame::kPhaseSolved);
}

TEST_F(InstructionRunnerTest, TheDragModeFillsTheSlotsEnablesTheStartAndSolves) {
    ASSERT_TRUE(Make(kRunnerType, f::InstructionRunnerDescription()));
    Click(kRunnerStart);
    EXPECT_EQ(game->m_nPhase, RunnerGame::kPhasePlay) << "the start waits for every slot";
    Carry({0, 0}, kRunnerSlot1);
    EXPECT_EQ(Sprite(kRunnerPiece11).position, kRunnerSlot1);
    EXPECT_EQ(game->m_vSlotValues, (std::vector<int>{1, 0}));
    EXPECT_GE(CountSound(*harness, "f_drop"), 1);
    Carry({40, 0}, kRunnerSlot2);
    ASSERT_EQ(game->m_nPhase, RunnerGame::kPhaseReady);
    EXPECT_EQ(Sprite(kRunnerPiece12).m_nImage, RunnerGame::kImageAllFilled);
    Run();
    ASSERT_EQ(game->m_nPhase, RunnerGame::kPhaseSolved);
    harness->frame();
    EXPECT_TRUE(DrawnAt(Runner(), 0, {80, 200})) << "the runner on its goal point";
}

// The place, in drawing order, of the last quad of the frame whose corners are the piece-sized
// square at the field point; -1 when none.
long RunnerLastQuadAt(const std::vector<RecordedDraw>& draws, const engVector& field) {
    const float left = f::kOriginX + field.x, top = f::kOriginY + field.y;
    long place = 0, found = -1;
    for (const RecordedDraw& draw : draws)
        for (size_t quad = 0; quad + 4 <= draw.vertices.size(); quad += 4, ++place) {
            const RecordedDraw one{draw.call, {draw.vertices.begin() + static_cast<long>(quad),
                                               draw.vertices.begin() + static_cast<long>(quad) + 4}};
            if (DrawnQuadAt({one}, left, top, left + f::kPieceSize, top + f::kPieceSize)) found = place;
        }
    return found;
}

TEST_F(InstructionRunnerTest, ThePieceThatFillsTheLastSlotStaysInHandAndIsDrawnOnTop) {
    ASSERT_TRUE(Make(kRunnerType, f::InstructionRunnerDescription()));
    Carry({0, 0}, kRunnerSlot1);
    EXPECT_EQ(game->m_DragObj, nullptr) << "a slot left empty: no piece in hand";
    Carry({40, 0}, kRunnerSlot2);
    ASSERT_EQ(game->m_nPhase, RunnerGame::kPhaseReady);
    EXPECT_EQ(game->m_DragObj, &Sprite(kRunnerPiece12));
    harness->frame();
    // The start button comes after the piece in the list; the piece in hand is drawn after it.
    const long piece = RunnerLastQuadAt(harness->lastFrameDraws(), kRunnerSlot2);
    const long start = RunnerLastQuadAt(harness->lastFrameDraws(), kRunnerStart);
    ASSERT_GE(start, 0);
    EXPECT_GT(piece, start);
    Run();
    EXPECT_EQ(game->m_nPhase, RunnerGame::kPhaseSolved);
}

TEST_F(InstructionRunnerTest, APiecePickedOffASlotEmptiesItAndOneDroppedOnNothingFliesHome) {
    ASSERT_TRUE(Make(kRunnerType, f::InstructionRunnerDescription()));
    Carry({0, 0}, kRunnerSlot1);
    ASSERT_EQ(game->m_vSlotValues, (std::vector<int>{1, 0}));
    const engVector on = f::OnScreen(kRunnerSlot1);
    PressFrame(*harness, on.x, on.y);
    EXPECT_EQ(game->m_DragObj, &Sprite(kRunnerPiece11));
    EXPECT_EQ(game->m_vSlotValues, (std::vector<int>{0, 0}));
    EXPECT_EQ(game->m_vSlotPieces, (std::vector<int>{0, 0}));
    // A press over nothing: the piece glides home at speed 5 (1665 units a second).
    harness->move(f::kOriginX + 250, f::kOriginY + 150);
    harness->frame();
    PressFrame(*harness, f::kOriginX + 250, f::kOriginY + 150);
    EXPECT_EQ(game->m_nPhase, RunnerGame::kPhaseReturn);
    harness->frames(30);
    EXPECT_EQ(game->m_nPhase, RunnerGame::kPhasePlay);
    EXPECT_EQ(Sprite(kRunnerPiece11).position, (engVector{0, 0}));
    EXPECT_EQ(game->m_DragObj, nullptr);
}

TEST_F(InstructionRunnerTest, AFailureKeepsThePiecesInSwapModeAndResetsTheDragMode) {
    // Swap mode: 13 (back) exchanged onto slot 1 fails from point 0; the exchange stays.
    TWordsDesc d = Swap(1, 1);
    ASSERT_TRUE(Make(kRunnerType, d));
    Click({0, 100});
    Click({80, 0});
    ASSERT_EQ(Sprite(kRunnerPiece13).position, kRunnerSlot1);
    EXPECT_EQ(game->m_vSlotValues, (std::vector<int>{-1, 1}));
    Run();
    EXPECT_EQ(game->m_nPhase, RunnerGame::kPhasePlay);
    EXPECT_EQ(Sprite(kRunnerPiece13).position, kRunnerSlot1);
    EXPECT_EQ(game->m_vSlotValues, (std::vector<int>{-1, 1}));
    // Drag mode: the same pieces on the slots, and after the failure every piece is home again.
    ASSERT_TRUE(Make(kRunnerType, f::InstructionRunnerDescription()));
    Carry({80, 0}, kRunnerSlot1);
    Carry({40, 0}, kRunnerSlot2);
    Run();
    EXPECT_EQ(game->m_nPhase, RunnerGame::kPhasePlay);
    EXPECT_EQ(Sprite(kRunnerPiece13).position, (engVector{80, 0}));
    EXPECT_EQ(game->m_vSlotValues, (std::vector<int>{0, 0}));
    EXPECT_FALSE(Completed());
}

TEST_F(InstructionRunnerTest, TheRunnerIsHiddenWhileTheDragModeArranges) {
    ASSERT_TRUE(Make(kRunnerType, f::InstructionRunnerDescription()));
    harness->frame();
    EXPECT_FALSE(DrawnAt(Runner(), 0, {0, 200}));
    ASSERT_TRUE(Make(kRunnerType, Swap(1, 1)));
    harness->frame();
    EXPECT_TRUE(DrawnAt(Runner(), 0, {0, 200}));
}

TEST_F(InstructionRunnerTest, TheStateTextIsTheEmptyListSkipIsTheCallersAndTheResetEmptiesTheSlots) {
    ASSERT_TRUE(Make(kRunnerType, f::InstructionRunnerDescription()));
    Carry({0, 0}, kRunnerSlot1);
    EXPECT_EQ(SavedRaw(), kSetFNoStateText);
    EXPECT_FALSE(game->LoadState(kSetFEmptyVectors));
    harness->reset();
    EXPECT_EQ(Sprite(kRunnerPiece11).position, (engVector{0, 0}));
    EXPECT_EQ(game->m_vSlotValues, (std::vector<int>{0, 0}));
    EXPECT_TRUE(game->Skip());
    EXPECT_GE(harness->skip(), 0);
}

}  // namespace
