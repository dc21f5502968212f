// A frame of a match-3 board on its own, for the board tests and the board's fuzz target: the
// board's steps in the order the match-3 game's frame calls them, without the game around it.
#pragma once
#include "minigames/match3/Match3Board.h"

// Back effects and bonus-use effects, the no-move splash, dead pieces dropped, the rising step of
// mode 4, timed spawns, pieces leaving the board, the turn, the gun, the hint's blink and timing,
// the board's animations and the divider, the continuous match test, the pieces' scale, then the
// state machine with its cascade and the report of pieces standing on objects.
inline void RunMatch3BoardFrame(CMatch3Board& board, float dt, const Match3Input& input) {
    board.frameTime = dt;
    board.SetInput(input);
    board.UpdateBackEffects(dt);
    board.UpdatePointAnimations(dt);
    board.UpdateRestartSplash();
    board.DropDeadPieces();
    if (board.mode == kModeGun) board.RaisePieces();
    board.UpdateTimedSpawns(dt);
    board.UpdateLeavingPieces(dt);
    board.UpdateTurn(dt);
    if (board.mode == kModeGun) board.UpdateGun(dt);
    board.RunHintAnimationAndMatchSteps(dt);
    board.StepBoardState(dt);
    if (board.scoring) board.ReportPiecesOverObjects();
    board.RememberButton();
}
