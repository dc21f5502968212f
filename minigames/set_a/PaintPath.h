// Coloured pawns on changing cells (type 538): each cell shows a colour (its state). A selected
// pawn steps onto a cell of its own colour within its reach, and the cell it leaves turns to the
// next colour; a pawn that steps onto a goal of its colour leaves the game. Once every pawn has
// reached a goal the game is finished. Skip starts again and sends every pawn to its goal. No state
// text: a restored board is laid out from its data again.
// Data keys of CPaintPath:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", group "CellParam":
//     "value": object name; required: the cells (every object of the game of that name, in order). A cell's
//     state is its colour; the cell a pawn leaves goes on to its next state.
//     "actions": list of whole numbers, one a cell; required: its first colour.
//     "points": x,y points, one a cell; required: its place. Three lists of unequal length: no board.
//   the behaviour file, "params", group "PlayerParam":
//     "actions": list of object names of the game; required: the pawns. States: 1 idle, 2 chosen, 3 at
//     its goal.
//     "actions2": list of whole numbers, one a pawn; default 0. Its colour: it steps only onto cells of it.
//     "points": x,y points, one a pawn; default 0,0. Its start place.
//     "value": number, pixels; default 100. The reach of a step.
//   the behaviour file, "params", group "WinParam":
//     "actions": list of object names of the game; required: the goals (state 1). Every pawn at a goal of
//     its colour finishes the game.
//     "actions2": list of whole numbers, one a goal; required (one a goal): the colour it accepts.
//     "points": x,y points, one a goal; default 0,0. Its place.
//   the behaviour file, "params", group "AddParams":
//     "value7": number, ms; default 1000. A pawn's step.
//     "value6": number, ms; default 1000. A move of the skip.
//   the behaviour file, "params", group "Sounds":
//     "value": sound name; default none. A pawn steps.
//   Worked example: tests/minigames/harness/fixtures/SetAFixtures.cpp
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CPaintPath : public SetMiniGame {
public:
    // Phases: waiting, a pawn moving, finished, the skip's run.
    static constexpr int kWaiting = 0, kMoving = 5, kFinished = 10, kSkipRun = 11;
    static constexpr float kDefaultReach = 100.0f;
    static constexpr int kDefaultMs = 1000;

    void InitGame() override;
    void UpdateGame(float dt) override;
    bool Skip() override;

    // Every cell standing exactly on the point turns to its next colour: states 1 to n - 2 in turn
    // (n the states of its description).
    void AdvanceCellAt(const engVector& point);
    // Whether the object is a goal of the selected pawn's colour within its reach.
    bool IsGoalFor(CWorldObject* object);
    bool WithinReach(CWorldObject* object) const;
    // A pawn's step is over: finished without pawns, else waiting.
    void PaintPathMoveEnded();

    TParam cellParams, playerParams, winParams, addParams, soundParams;
    std::vector<CWorldObject*> cells;
    std::vector<std::pair<CWorldObject*, int>> pawns;  // object, colour id
    CWorldObject* selected = nullptr;
    int selectedColour = 0;
    float reach = kDefaultReach;

private:
    void Clear();
    void RefreshCellHitTests();
    void Press(CWorldObject* object);
    void Finish();
    int MsOf(const std::string& text) const;
};
