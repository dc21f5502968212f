// What the player sees beyond single moves, on fixed boards with a fixed frame time and scripted
// random numbers: quarter turns and their scale, the goals, the hint's search and timing, the
// no-move and tutorial splashes, the divider and the held input.
#include <gtest/gtest.h>

#include <cmath>

#include "flow/GameCursor.h"
#include "tests/minigames/match3/Match3BoardFixture.h"

namespace {

using Rows = std::vector<std::string>;
constexpr float kPi = 3.1415927f;

// Runs on a fixed frame delta, so the tests can turn waits, fades and turn speeds into exact frame
// counts.
struct ViewTest : Match3BoardFixture {
    void SetUp() override {
        Match3BoardFixture::SetUp();
        engine->Timer_SetDelta(kFrame, 0);
    }
    // Frames for that many seconds of play.
    void Seconds(float seconds) {
        // Rounded, because a product such as 0.4f * 60 may land just under a whole number and
        // truncation would then drop a frame.
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) Frame({900, 700}, false);
    }
    // The hint searched at once and shown for `life` seconds; the next wait is `wait`.
    void HintNow(float wait, float life = 3) {
        // Equal limits leave one possible wait, so a test needs no scripted random number for the
        // draw.
        board->desc.prompt_time_min_limit = board->desc.prompt_time_max_limit = wait;
        board->desc.prompt_life_time = life;
        // With no wait left, the next Frame runs the search.
        board->hintWait = 0;
    }
    void ClearCellOf(int cell) { board->ClearCell(cell); }
    // The dialog starts hidden, so a later show is the board's doing. The default class counts its
    // shows, which tells a second showing from a dialog that simply stayed open.
    static std::string SplashEntry(const std::string& name, const std::string& cls = "CountingDialog") {
        return Ctrl(name, "<type>Dialog</type><visible>0</visible>", cls);
    }
};

// ---------------------------------------------------------------- turns

TEST_F(ViewTest, QuarterTurnsChangeTheOrientationTheTargetAngleAndGravity) {
    // A counter-clockwise turn adds one to the orientation modulo four and takes a quarter turn
    // off the angle; a clockwise turn does the opposite.
    struct Case {
        std::vector<bool> turns;  // true: counter-clockwise ("left_rotate_btn")
        int orientation;
        float target;
        int downC, downR;  // the down neighbour of (1, 1)
    };
    // The angle is not wrapped while the orientation is. Three left turns and one right turn both
    // end at orientation 3 with (2, 1) below (1, 1), yet their targets are -3π/2 and π/2.
    const Case cases[] = {
        {{false, false}, 2, kPi, 1, 0},
        {{true}, 1, -kPi / 2, 0, 1},
        {{true, false}, 0, 0, 1, 2},
        {{true, true, true}, 3, -3 * kPi / 2, 2, 1},
        {{false}, 3, kPi / 2, 2, 1},
    };
    for (const Case& c : cases) {
        Build({"111", "111", "111"}, {});
        // The sound count runs on across the cases, so each case compares only what it added.
        const int before = Sounds("rotate_field");
        // The turns are asked for back to back with no update between them, so the later ones must
        // add to the pending target and not start from the current angle.
        for (bool turn : c.turns) board->RotateField(turn);
        EXPECT_EQ(board->orientation, c.orientation) << c.turns.size();
        EXPECT_NEAR(board->targetAngle, c.target, 1e-5f) << c.turns.size();
        // The span is the unsigned way still to go. A left turn followed by a right one cancels to
        // zero.
        EXPECT_NEAR(board->turnSpan, std::fabs(c.target), 1e-5f);
        EXPECT_EQ(Sounds("rotate_field") - before, static_cast<int>(c.turns.size()));
        int downC = 0, downR = 0, side[2][2];
        board->GravityNeighbours(1, 1, downC, downR, side);
        EXPECT_EQ(downC, c.downC) << c.turns.size();
        EXPECT_EQ(downR, c.downR) << c.turns.size();
    }
}

// The scale falls linearly from 1 to 0.5 by mid-turn and climbs back, that is 0.5 + |done - 0.5|:
// a quarter of the way gives 0.75, and so does three quarters.
TEST_F(ViewTest, TheBoardShrinksToHalfItsSizeHalfWayThroughATurnAndTurnsAtItsSpeed) {
    Build({"11", "11"}, {});
    board->RotateField(false);
    struct Case {
        float done, scale;  // the part of the turn behind it
    };
    for (const Case& c : {Case{0, 1}, Case{0.25f, 0.75f}, Case{0.5f, 0.5f}, Case{0.75f, 0.75f}, Case{1, 1}}) {
        board->angle = board->targetAngle * c.done;
        // A zero time step recomputes the scale from the angle without moving the angle on.
        board->UpdateTurn(0);
        EXPECT_NEAR(board->boardScale, c.scale, 1e-4f) << c.done;
    }
    board->angle = 0;
    board->UpdateTurn(kFrame);
    EXPECT_NEAR(board->angle, 10 * 333.0f * kFrame / 1000, 1e-4f);  // 3.33 radians a second
    int frames = 1;
    // A quarter turn is 1.5708 radians and a frame covers 0.0555, so 28.3 steps are needed and the
    // 29th is cut short at the target. The cap of 100 ends the loop if the turn never finishes.
    while (board->IsTurning() && frames < 100) {
        board->UpdateTurn(kFrame);
        ++frames;
    }
    EXPECT_EQ(frames, 29);
    // Compared without slack of its own: the last step must land on the target, not run past it.
    EXPECT_FLOAT_EQ(board->angle, board->targetAngle);
    board->UpdateTurn(kFrame);
    EXPECT_FLOAT_EQ(board->boardScale, 1);
    // The frame gives every piece the board's scale.
    Build({"11", "11"}, {"RG", "BY"});
    board->RotateField(true);
    // Starts from the smallest scale. Frame then moves the turn one step on, to about 0.535, which
    // is why the pieces are compared with the board's scale as it is afterwards and the bound
    // below is 0.6.
    board->angle = board->targetAngle / 2;
    board->UpdateTurn(0);
    Frame({900, 700}, false);
    EXPECT_NEAR(At(1, 1)->GetScaleX(), board->boardScale, 1e-4f);
    EXPECT_LT(At(1, 1)->GetScaleX(), 0.6f);
}

// ---------------------------------------------------------------- goals

TEST_F(ViewTest, EachGoalIsMetOnlyByItsBoard) {
    // One board and the goal it is tested against. The setUp function runs after the build and
    // just before the check, so it can put counters and bonus states in place that the layout
    // strings do not express.
    struct Case {
        int goal, param;
        Rows kinds, pieces, hits;
        std::function<void(RecordingBoard&)> setUp;
        bool met;
    };
    const auto none = [](RecordingBoard&) {};
    const Rows two = {"11"};
    // The rows set the two clearing goals apart: an uncleared kind 2 cell blocks the plain one but
    // not the casual one, while kind 4 blocks both. The counting goals are tried on both sides of
    // their limit, such as 100 points against 100 and against 101. An F piece blocks the fallen
    // goal and the solve-all goal but not the pair goal, which A and T block.
    const Case cases[] = {
        {kGoalScores, 100, two, {"RG"}, {}, [](RecordingBoard& b) { b.score = 100; }, true},
        {kGoalScores, 101, two, {"RG"}, {}, [](RecordingBoard& b) { b.score = 100; }, false},
        {kGoalClearCells, 0, {"41"}, {"RG"}, {"10"}, none, false},
        {kGoalClearCells, 0, {"41"}, {"RG"}, {"10"}, [](RecordingBoard& b) { b.HitCell(0); }, true},
        {kGoalClearCells, 0, {"21"}, {"RG"}, {"10"}, none, false},
        {kGoalClearCellsCasual, 0, {"21"}, {"RG"}, {"10"}, none, true},
        {kGoalClearCellsCasual, 0, {"41"}, {"RG"}, {"10"}, none, false},
        {kGoalFindObjects, 0, two, {"RG"}, {}, [](RecordingBoard& b) { b.findCounters["red"] = {2, 2}; }, true},
        {kGoalFindObjects, 0, two, {"RG"}, {}, [](RecordingBoard& b) { b.findCounters["red"] = {1, 2}; }, false},
        {kGoalAcceptedCells, 5, two, {"RG"}, {}, [](RecordingBoard& b) { b.removedPieces = 5; }, true},
        {kGoalAcceptedCells, 6, two, {"RG"}, {}, [](RecordingBoard& b) { b.removedPieces = 5; }, false},
        {kGoalFallenCells, 0, two, {"RG"}, {}, none, true},
        {kGoalFallenCells, 0, two, {"RF"}, {}, none, false},
        {kGoalPairCells, 0, two, {"RF"}, {}, none, true},
        {kGoalPairCells, 0, two, {"RA"}, {}, none, false},
        {kGoalPairCells, 0, two, {"TG"}, {}, none, false},
        {kGoalFindBonus, 0, two, {"RG"}, {}, none, true},
        {kGoalFindBonus, 0, two, {"RG"}, {}, [](RecordingBoard& b) { b.layout.bonus = {0, 3}; }, false},
        {kGoalFindBonus, 0, two, {"RG"}, {},
         [](RecordingBoard& b) { b.layout.bonus = {0, 3}, b.layout.bonusState = {0, 1}; }, true},
        {kGoalFindBonus, 0, two, {"RG"}, {},
         [](RecordingBoard& b) { b.layout.bonus = {0, 3}, b.layout.bonusState = {0, 2}, b.bonusSlots[1].showing = true; },
         false},
        {kGoalSolveAll, 0, two, {"RG"}, {}, [](RecordingBoard& b) { b.findCounters["red"] = {1, 1}; }, true},
        {kGoalSolveAll, 0, two, {"RF"}, {}, none, false},
        {kGoalSolveAll, 0, {"41"}, {"RG"}, {"10"}, none, false},
        {kGoalNone, 0, two, {"RG"}, {}, none, false},
    };
    // Several rows share the same goal and layout, so a failure is reported by its index in the
    // table.
    for (size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        Build(c.kinds, c.pieces, c.hits);
        board->goal = c.goal;
        board->goalParam = c.param;
        c.setUp(*board);
        board->CheckGoal();
        EXPECT_EQ(board->complete, c.met) << "case " << k;
    }
    // Names match by exact case, and an unknown or empty name gives -1, which is none of the goal
    // numbers.
    const std::pair<const char*, int> names[] = {{"scores", 0},         {"clear_cells", 1},  {"clear_cells_casual", 2},
                                                 {"find_objects", 3},   {"accepted_cells_cnt", 4}, {"fallen_cells", 5},
                                                 {"pair_cells", 6},     {"find_bonus", 7},   {"solve_all_problems", 8},
                                                 {"Scores", -1},        {"", -1}};
    for (const auto& [name, goal] : names) EXPECT_EQ(Match3GoalFromName(name), goal) << name;
}

TEST_F(ViewTest, AMetGoalIsClearedWhileTheBoardMovesOrARunWaitsInTheClassicAndStretchModes) {
    // The goal itself is already reached in each row, as the first one shows; only the mode, the
    // state and a waiting run decide whether it counts.
    struct Case {
        int mode, state;
        Rows pieces;
        bool met;
    };
    const Case cases[] = {
        {kModeClassic, kBoardIdle, {"RGB"}, true},
        {kModeClassic, kBoardSwapping, {"RGB"}, false},
        {kModeClassic, kBoardIdle, {"RRR"}, false},
        {kModeStretch, kBoardIdle, {"RRR"}, false},
        {kModeGroup, kBoardIdle, {"RRR"}, true},
    };
    for (const Case& c : cases) {
        Build({"111"}, c.pieces);
        board->goal = kGoalScores;
        board->mode = c.mode;
        board->state = c.state;
        // A marker line lying off this three-cell board. Looking for a waiting run must not leave
        // its findings in the list, so the marker is checked for after CheckGoal.
        board->matchLines = {{{5, 5}}};
        board->CheckGoal();
        EXPECT_EQ(board->complete, c.met) << c.mode << c.pieces[0];
        EXPECT_EQ(board->matchLines.size(), 1u);  // the match lines are left as they were
    }
}

// ---------------------------------------------------------------- hints

TEST_F(ViewTest, TheHintPairsTheOddPieceOfAWindowWithANeighbourOfTheWindowsColour) {
    player.difficulty = 1;  // windows of four
    // The pair gives the odd piece first, then the neighbour to swap with it. In the first case
    // the lower row RRGR has its odd G at cell 6 and an R above it at cell 2; swapping them makes
    // four reds.
    struct Case {
        Rows kinds, pieces;
        std::pair<int, int> pair;  // cells (c + r * 4), -1 none
        bool noMove;
    };
    const Case cases[] = {
        {{"1111", "1111"}, {"BYRP", "RRGR"}, {6, 2}, false},
        {{"1111", "1111"}, {"RYBP", "GRRR"}, {4, 0}, false},  // past the window's first cell
        {{"1111", "1111"}, {"BYFP", "RRGR"}, {-1, -1}, true},  // a faller never pairs
        {{"1111", "1111"}, {"BYRP", "RRFR"}, {-1, -1}, true},  // nor is the odd piece
        {{"1111", "2111"}, {"BYRP", "RRGR"}, {-1, -1}, true},  // a window over a covering layer
        {{"1111", "1111"}, {"BYRP", "RRGB"}, {-1, -1}, true},  // three colours
        {{"1141", "1111"}, {"BYRP", "RRGR"}, {6, 2}, false},   // a layer under a free piece may pair
    };
    for (const Case& c : cases) {
        // One hits table serves all the cases: its marks sit on cell 2, where one case has kind 4,
        // and on cell 4, where another has kind 2.
        Build(c.kinds, c.pieces, {"0010", "1000"});
        board->FindHint();
        EXPECT_EQ(board->hintPair[0], c.pair.first) << c.pieces[0] << c.pieces[1];
        EXPECT_EQ(board->hintPair[1], c.pair.second) << c.pieces[0] << c.pieces[1];
        EXPECT_EQ(board->noMove, c.noMove) << c.pieces[0] << c.pieces[1];
    }
    // Found off the screen: no pair, yet a move exists.
    TWordsDesc words = Words({"1111", "1111"});
    // The board is built by hand here because its left edge has to lie beyond the right edge of
    // the 1024-pixel screen before the layout is read.
    words.Puzzle.field_data.position = {2000, 100};
    board = std::make_unique<RecordingBoard>(&game);
    board->InitFromWords(words);
    Fill({"BYRP", "RRGR"});
    board->FindHint();
    EXPECT_EQ(board->hintPair[0], -1);
    // An off-screen pair must not raise the no-move flag, or the restart splash would come up on a
    // board that can still be played.
    EXPECT_FALSE(board->noMove);
    // No search in the stretch and gun modes, nor without a player.
    for (int mode : {kModeStretch, kModeGun}) {
        Build({"1111", "1111"}, {"BYRP", "RRGR"});
        board->mode = mode;
        // Raised beforehand on a board that does have a move. A search would lower the flag, so
        // finding it still up shows that FindHint left before touching it.
        board->noMove = true;
        board->FindHint();
        EXPECT_EQ(board->hintPair[0], -1);
        EXPECT_TRUE(board->noMove);
    }
    Build({"1111", "1111"}, {"BYRP", "RRGR"});
    // The same board gives the pair 6 and 2 when a player is present, so the missing pair comes
    // from the missing player alone.
    profiles.current = nullptr;
    board->FindHint();
    EXPECT_EQ(board->hintPair[0], -1);
}

TEST_F(ViewTest, TheGroupHintShowsAGroupOfTheShortestRunAndInTheSpendModeOnlyOneThatAChainCanTrace) {
    // Difficulty 0 asks for a run of three and 1 for a run of four. The cells in the list are
    // numbered for a board four wide, whatever the width of the pieces.
    struct Case {
        int difficulty, mode;
        Rows pieces;
        std::vector<int> list;
        bool noMove;
    };
    // A T of four red: a chain can trace only three of them.
    const Rows tee = {"RRRG", "BRYP", "YGBY"};
    // The T has four connected reds, but a path without branches covers three at most. In the
    // spend mode it therefore fails at a run of four and passes at three, and then the whole group
    // of four is shown, not just the traceable part. In the second row the two reds touch only at
    // a corner and form no group.
    const Case cases[] = {
        {0, kModeGroup, {"RRG", "BRY"}, {0, 1, 5}, false},
        {0, kModeGroup, {"RBG", "BRY"}, {}, true},
        {1, kModeGroup, tee, {0, 1, 2, 5}, false},
        {1, kModeSpend, tee, {}, true},
        {0, kModeSpend, tee, {0, 1, 2, 5}, false},
    };
    for (const Case& c : cases) {
        player.difficulty = c.difficulty;
        Build(std::vector<std::string>(c.pieces.size(), std::string(c.pieces[0].size(), '1')), c.pieces);
        board->mode = c.mode;
        board->FindHint();
        std::vector<int> list = board->hintList;
        // The order in which the search collects the group is not part of what is tested.
        std::sort(list.begin(), list.end());
        // The table numbers cells c + r * 4.
        std::vector<int> expected;
        // On the three-wide board the table's 5 is column 1 of row 1, which becomes 1 + 1 * 3 = 4;
        // on a four-wide board it stays 5.
        for (int cell : c.list) expected.push_back(cell % 4 + cell / 4 * board->Width());
        EXPECT_EQ(list, expected) << c.mode << " " << c.pieces[0];
        EXPECT_EQ(board->noMove, c.noMove) << c.mode << " " << c.pieces[0];
    }
}

TEST_F(ViewTest, AGroupHintNeedsTwoOfItsPiecesOnTheScreen) {
    // At 964 the centres lie at 984, 1024 and 1064, so two are on the screen; at 965 they lie at
    // 985, 1025 and 1065, which leaves one.
    struct Case {
        float left;  // the board's left edge; its centres lie 20, 60 and 100 pixels right of it
        size_t shown;
    };
    // 964 puts the second centre on the screen's right edge (1024), 965 just past it.
    for (const Case& c : {Case{964, 3u}, Case{965, 0u}}) {
        TWordsDesc words = Words({"111", "111"});
        words.Puzzle.field_data.position = {c.left, 100};
        board = std::make_unique<RecordingBoard>(&game);
        board->InitFromWords(words);
        board->mode = kModeGroup;
        Fill({"RRR", "GBY"});
        board->FindHint();
        // When the hint is allowed it lists the whole group, including the third piece whose
        // centre is off the screen.
        EXPECT_EQ(board->hintList.size(), c.shown) << c.left;
        // Unlike a pair found off the screen, a group that is turned down here does count as no
        // move.
        EXPECT_EQ(board->noMove, c.shown == 0u) << c.left;
    }
}

TEST_F(ViewTest, AHintWindowSkipsACellOfKindTen) {
    player.difficulty = 1;
    Build({"1111", "1111"}, {"BYRP", "RRGR"});
    // Set after the build, since the layout strings give a cell one character. The window is the
    // lower row, cells 4 to 7; four columns and two rows leave no other window of four that could
    // hold this move.
    board->layout.kinds[4] = kCellSkipped;  // the first cell of the one window with a move
    board->FindHint();
    EXPECT_EQ(board->hintPair[0], -1);
    EXPECT_TRUE(board->noMove);
}

TEST_F(ViewTest, TheHintShowsAfterItsWaitForItsLifeAndWaitsAgainWheneverTheBoardMoves) {
    Build({"1111", "1111"}, {"BYRP", "RRGR"});
    board->desc.prompt_life_time = 1;
    // Half a second is 30 frames. The 24 played next leave about six until the hint appears.
    board->hintWait = 0.5f;
    board->desc.prompt_time_min_limit = 1, board->desc.prompt_time_max_limit = 3;
    Seconds(0.4f);
    EXPECT_FALSE(board->hintShowing);
    int frames = 0;
    for (; frames < 60 && !board->hintShowing; ++frames) Frame({900, 700}, false);
    EXPECT_NEAR(frames, 6, 1);
    EXPECT_EQ(board->hintPair[0], 6);
    // The wink begins fully transparent on the frame in which the hint appears.
    EXPECT_FLOAT_EQ(board->hintWink.currentAlpha, 0);
    // Queued before the hint ends, because that is when the next wait is drawn. The loop stops on
    // that very frame, so the wait still reads exactly 2.
    board->scriptedFloats = {2};
    for (frames = 0; frames < 120 && board->hintShowing; ++frames) Frame({900, 700}, false);
    EXPECT_NEAR(frames, 60, 1);
    EXPECT_EQ(board->hintPair[0], -1);
    EXPECT_FLOAT_EQ(board->hintWait, 2);
    // A board that is not idle puts the hint off.
    board->hintWait = 0.1f;
    board->state = kBoardWaitRelease;
    board->scriptedFloats = {1.5f};
    Frame({900, 700}, true);
    EXPECT_FLOAT_EQ(board->hintWait, 1.5f);
}

// ---------------------------------------------------------------- splashes

TEST_F(ViewTest, ABoardWithoutAMoveShowsTheRestartSplashAtOnceThenNotForFifteenSeconds) {
    LoadScreen(SplashEntry("restart_splash"));
    auto* splash = Control<CountingDialog>("restart_splash");
    ASSERT_NE(splash, nullptr);
    Build({"11", "11"}, {"RG", "BY"});
    HintNow(0);
    Frame({900, 700}, false);
    EXPECT_TRUE(board->noMove);
    // The frame that finds there is no move only raises the flag; the next frame shows the splash
    // and lowers it.
    EXPECT_EQ(splash->shows, 0);
    Frame({900, 700}, false);
    EXPECT_EQ(splash->shows, 1);
    EXPECT_FALSE(board->noMove);
    // Stops just short of the fifteen seconds. The four seconds after it bring the total to 18.5,
    // past the first repeat but well before a second one.
    Seconds(14.5f);
    EXPECT_EQ(splash->shows, 1);
    Seconds(4);
    EXPECT_EQ(splash->shows, 2);
    // Not while moves are limited, even to one; without the dialog the flags behave the same.
    for (int limit : {10, 1}) {
        Build({"11", "11"}, {"RG", "BY"});
        board->clickLimit = limit;
        HintNow(0);
        // Ample time, as an unlimited board shows the splash on its second frame.
        Seconds(2);
        EXPECT_EQ(splash->shows, 2) << limit;
    }
    // The dialogs are gone from here on, so the rest is judged by the board's own flag and
    // countdown, not by the splash pointer.
    ResetGuiManagerForTest();
    screenLoaded = false;
    Build({"11", "11"}, {"RG", "BY"});
    HintNow(0);
    Frames(2, {900, 700}, false);
    EXPECT_FALSE(board->noMove);
    // The countdown is restarted on the second of the two frames and still reads its full length
    // there.
    EXPECT_NEAR(board->restartCountdown, 15, 0.001f);
}

TEST_F(ViewTest, TheTutorialSplashShowsOncePerModeAndSavedGame) {
    LoadScreen(SplashEntry("tutorial_splash") + SplashEntry("hint_splash", "TestDialog"));
    auto* splash = Control<CountingDialog>("tutorial_splash");
    ASSERT_NE(splash, nullptr);
    const auto show = [&](int mode) {
        // A modal dialog makes the board refuse the splash, so whatever an earlier showing left
        // behind is removed first.
        GetGuiManager().modal.clear();
        board->mode = mode;
        board->ShowTutorialSplash();
    };
    Build({"11"}, {});
    show(1);
    // The repeat of mode 1 must add neither a showing nor a second entry to the lists.
    show(1);
    show(2);
    EXPECT_EQ(splash->shows, 2);
    EXPECT_EQ(board->tutorialPages, (std::vector<int>{1, 2}));
    EXPECT_EQ(player.mainRecord.m_vecTutorialIds, (std::vector<int>{1, 2}));
    // Another saved game has seen none.
    player.replay = true;
    // With replay set, the seen modes are read from and written to the replay record, so mode 1 is
    // new again and the main record keeps its own list.
    show(1);
    EXPECT_EQ(splash->shows, 3);
    EXPECT_EQ(player.replayRecord.m_vecTutorialIds, (std::vector<int>{1}));
    player.replay = false;
    // Refused, and left for later: under a modal dialog, over the hint splash, with tutorials off.
    GetGuiManager().modal.clear();
    GetGuiManager().AddModalDialog(Control<CBaseGui>("hint_splash"));
    board->mode = 3;
    // Called directly, because the show helper would clear the modal dialog that this refusal
    // depends on.
    board->ShowTutorialSplash();
    Control<CBaseGui>("hint_splash")->SetVisible(true);
    // The helper empties the modal list, so here the visible hint splash is the sole reason to
    // refuse.
    show(3);
    Control<CBaseGui>("hint_splash")->SetVisible(false);
    player.mainRecord.m_mapNamedValues["tutorial_answer"] = 0;
    show(3);
    EXPECT_EQ(splash->shows, 3);
    // A refused mode must not be noted as seen, or its tutorial would be lost; mode 3 is still
    // shown once the obstacles are gone.
    EXPECT_EQ(player.mainRecord.m_vecTutorialIds, (std::vector<int>{1, 2}));
    // A missing answer counts as tutorials on; only the stored zero turned them off.
    player.mainRecord.m_mapNamedValues.clear();
    show(3);
    EXPECT_EQ(splash->shows, 4);
    // Without the dialog the mode still counts as shown.
    ResetGuiManagerForTest();
    screenLoaded = false;
    show(0);
    EXPECT_EQ(player.mainRecord.m_vecTutorialIds, (std::vector<int>{1, 2, 3, 0}));
    // Modes 1, 2, 3 and 0. The replay's showing of mode 1 adds no further entry to the board's
    // list.
    EXPECT_EQ(board->tutorialPages.size(), 4u);
}

// The tutorial book's page of the mode goes on "tutorial_splash" before it shows; a mode without a
// page shows the dialog as it stands, on the page it had.
TEST_F(ViewTest, TheTutorialSplashShowsTheBooksPageOfTheMode) {
    // The book and the dialog's layout must be on disk before the screen is loaded, because the
    // pages are already expected right after it.
    Write(CTutorialDialog::kBookPath,
          "<Tutorial_Desc><Array size=\"2\">"
          "<tutorial><game_type>1</game_type><text_caption>Rows of three</text_caption></tutorial>"
          "<tutorial><game_type>2</game_type><text_caption>Stones</text_caption></tutorial>"
          "</Array></Tutorial_Desc>");
    Write("tutorial_kids.xml", "<gui name=\"k\"><Resources>gui.res</Resources><pos x=\"0\" y=\"0\"/><ctrls>" +
                                   Ctrl("text_caption", "<type>Text</type><id>1</id>") + "</ctrls></gui>");
    LoadScreen(Ctrl("tutorial_splash", "<type>Dialog</type><visible>0</visible><ext_path>tutorial_kids.xml</ext_path>",
                    "CTutorialDialog"));
    auto* pages = Control<CTutorialDialog>("tutorial_splash");
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->m_vPages.size(), 2u);
    const auto caption = [&] { return pages->GetControl("text_caption")->GetText(); };
    Build({"11"}, {});
    // The page is the position in the book, not the game type: type 2 is the second entry and so
    // page 1.
    struct Case {
        int mode;
        int page;
        const wchar_t* caption;
    };
    // The order matters. Mode 7 has no page and keeps the one left by the case before it, which is
    // page 0.
    for (const Case& c : {Case{2, 1, L"Stones"}, Case{1, 0, L"Rows of three"}, Case{7, 0, L"Rows of three"}}) {
        GetGuiManager().modal.clear();
        // Closed between the cases, so that being visible afterwards proves a new showing.
        pages->Close(0);
        board->mode = c.mode;
        board->ShowTutorialSplash();
        EXPECT_TRUE(pages->IsVisible()) << c.mode;
        EXPECT_EQ(pages->m_nCurrentPage, c.page) << c.mode;
        EXPECT_EQ(caption(), c.caption) << c.mode;
    }
}

// ---------------------------------------------------------------- divider and held input

TEST_F(ViewTest, TheDividerWaitsShowsForItsLifeAndFadesAtAHundredASecond) {
    // The divider cell has no piece and separates R from G. Those two can be swapped across it
    // only while the divider is on.
    Build({"161", "111"}, {"R.G", "BYP"});
    board->dividerWait = 1;
    board->desc.divide_life_Time = 2;
    board->desc.divide_min_lim = 4, board->desc.divide_max_lim = 6;
    Seconds(0.5f);
    EXPECT_FALSE(board->dividerOn);
    EXPECT_FLOAT_EQ(board->dividerAlpha, 0);
    EXPECT_FALSE(board->CanSwapCells(0, 2, 0, 0));
    Seconds(1);
    EXPECT_TRUE(board->dividerOn);
    // The wait of one second ended half a second ago, and at 100 a second that makes an alpha of
    // 50.
    EXPECT_NEAR(board->dividerAlpha, 50, 2);
    EXPECT_TRUE(board->CanSwapCells(0, 2, 0, 0));
    board->scriptedFloats = {5};
    // This ends 3.5 seconds in. The divider went off at 3 with its alpha at 200 and has faded for
    // half a second since, giving 150. The new wait of 5 was drawn at the same moment and has run
    // down to 4.5.
    Seconds(2);
    EXPECT_FALSE(board->dividerOn);
    EXPECT_NEAR(board->dividerAlpha, 150, 4);
    EXPECT_NEAR(board->dividerWait, 4.5f, 0.05f);
}

TEST_F(ViewTest, TheRightButtonHoldsTheBoardAndShowsTheDescriptionsCursor) {
    Build({"11"}, {"RG"});
    board->desc.cursor = "spt_cursor_hand-finger";
    g_GameCursor.SetGameCursor(1);
    board->SetInput({{900, 700}, false, false, false});
    EXPECT_FALSE(board->IsInputHeld());
    EXPECT_EQ(g_GameCursor.CurrentKind(), 1);
    board->SetInput({{900, 700}, false, true, false});
    EXPECT_TRUE(board->IsInputHeld());
    EXPECT_EQ(g_GameCursor.CurrentKind(), 8);
    board->desc.cursor = "no such cursor";
    // Put back to 1, because the cursor left from the last step would otherwise hide whether the
    // unknown name changed anything. The input set before still counts as held.
    g_GameCursor.SetGameCursor(1);
    EXPECT_TRUE(board->IsInputHeld());
    EXPECT_EQ(g_GameCursor.CurrentKind(), 1);
}

// ---------------------------------------------------------------- replacing a board

TEST_F(ViewTest, PiecesFlyOffFadeAcrossAndFlyInUntilTheyAreNearEnough) {
    Build({"11", "11"}, {"RG", "BY"});
    // The current board flies toward (512, 1000) at twice the settle speed, fading at 400 a second.
    const float start = (engVector{512, 1000} - Centre(0, 0)).Length();
    int frames = 0;
    while (!board->FlyPiecesOff(500, false, true) && frames < 600) ++frames;
    EXPECT_NEAR(frames, (start - 500) / (2 * 333.0f / 60), 1.5f);
    EXPECT_EQ(At(0, 0)->GetAlpha(), 0);
    // Only the old board's pieces move when it is asked for; without fading they keep their alpha.
    Build({"11", "11"}, {"RG", "BY"});
    // The top row is listed as the old board while the grid still holds it, so the piece at (0, 1)
    // is the one that must stay put.
    board->oldBoard = {{0, At(0, 0)}, {1, At(1, 0)}};
    const engVector still{At(0, 1)->GetX(), At(0, 1)->GetY()};
    board->FlyPiecesOff(0, true, false);
    EXPECT_EQ((engVector{At(0, 1)->GetX(), At(0, 1)->GetY()}), still);
    EXPECT_NE((engVector{At(0, 0)->GetX(), At(0, 0)->GetY()}), Centre(0, 0));
    EXPECT_EQ(At(0, 0)->GetAlpha(), 255);
    // The old board fades out while the new one fades in, at 500 a second.
    for (int i = 0; i < 4; ++i) board->GetPieceAt(i)->SetAlpha(i < 2 ? 255 : 0);
    // The piece is handed to the old board before its cell is cleared; afterwards the grid could
    // no longer supply it, and left in both places it would be faded out and in at once.
    board->oldBoard = {{0, At(0, 0)}};
    ClearCellOf(0);
    for (frames = 0; frames < 600 && !board->FadeBoards(); ++frames) {}
    // 255 steps of alpha at 500 a second take about 30.6 frames.
    EXPECT_NEAR(frames, 255 / (500 * kFrame), 1.5f);
    EXPECT_EQ(board->oldBoard[0]->GetAlpha(), 0);
    EXPECT_EQ(At(0, 1)->GetAlpha(), 255);
    // New pieces fly in from outside the board, shown only over a cell.
    Build({"11", "11"}, {"RG", "BY"});
    At(1, 1)->SetPositionV({600, 600});
    EXPECT_FALSE(board->FlyPiecesIn());
    EXPECT_FALSE(At(1, 1)->IsVisible());
    EXPECT_TRUE(At(0, 0)->IsVisible());
    // Counting starts at one for the call already made above.
    for (frames = 1; frames < 600 && !board->FlyPiecesIn(); ++frames) {}
    EXPECT_TRUE(At(1, 1)->IsVisible());
    // Arrival means within ten pixels of the cell's centre, not exactly on it.
    EXPECT_LE((engVector{At(1, 1)->GetX(), At(1, 1)->GetY()} - Centre(1, 1)).Length(), 10);
}

}  // namespace
