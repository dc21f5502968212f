// Square pieces swapped and turned until their sides meet in one colour (type 319). Each piece's
// state names its side colours ("color_stack") and the state it turns into ("next_state"); cells
// list their neighbours side by side. A piece dragged onto another swaps places with it; a click
// turns it, and the pieces of its cell's turn group, one state on with a swell and a quarter turn.
// Mismatched sides are shaded; every touching pair of sides in one colour solves the game. No
// state of its own is kept: the pieces are laid out from the data again.
// Data keys of CSwapRotateConnect:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", group "Buttons":
//     "actions": list of object names of the game; required: the pieces; piece i starts on cell i + 1.
//     "points": x,y points; required: the cells' places, cell k (from 1) entry k - 1.
//     "actions2": list of "n|n|n|n", one a cell; required: its neighbour cell on each side (0 none), in the
//     order of its piece's colours.
//     "actions3": list of "n|n", one a cell; default none. The cells whose pieces turn with a piece clicked
//     on it (the last cell never does).
//     "value2": whole number, percent; default 120. The swell of a turn.
//     "value3": whole number, ms; default 200. The pause between a turn's steps.
//     "value4": whole number, percent; default 100 (500 ms a step, also for 0). The turn's speed: a step
//     lasts 500 / (speed / 100) ms; below 0 every step is the shortest.
//   the behaviour file, "params", group "Conditions":
//     "actions": list of numbers, degrees, one a piece; default its own angle. Its first turn.
//     "actions2": list of whole numbers, one a piece; default its own state. Its first state.
//   the behaviour file, "params", group "Darkness":
//     "actions": list of object names (in "puzzle_objects"); default none. The shading of each side index,
//     shown on mismatched sides.
//     "actions2": list of whole numbers, one a shade; default its own state. Its state at the start.
//   the behaviour file, "params", group "Sounds":
//     "value": sound name; default none. A drag starts.
//     "value2": sound name; default none. A dragged piece dropped.
//     "value3": sound name; default none. A piece clicked to turn.
//   the pieces' states (parameters of the piece's current state):
//     "color_stack": list "c|c|c|c"; required: its sides' colours, in the order of its cell's neighbours.
//     Every touching pair of sides in one colour wins.
//     "next_state": whole number; required for a piece that turns: the state a click turns it into.
//   Worked example: tests/minigames/harness/fixtures/SetCFixtures.cpp
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetMiniGame.h"

class CSwapRotateConnect : public SetMiniGame {
public:
    static constexpr int kIdle = 0, kDragging = 1, kTurning = 5, kClicked = 8, kSolved = 10;
    static constexpr float kPickDistance = 20.0f, kDragDistance = 30.0f, kQuarterTurn = 1.57f;
    static constexpr int kRaisedLayer = 1000;
    static constexpr int kDefaultStepMs = 500, kDefaultPauseMs = 200;
    static constexpr float kDefaultPeak = 1.2f;

    struct CellRecord {
        std::vector<int> neighbours;  // cell numbers side by side, 0 for none
        std::vector<int> colours;     // the side colours of the piece on the cell
    };

    ~CSwapRotateConnect() override;
    void InitGame() override;
    void InitGameAgain() override;
    void OnStartSnapshot() override;
    void UpdateGame(float dt) override;
    void RenderInterface() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;

    void PlacePieces();
    CWorldObject* FindPieceAt(const engVector& point) const;
    void ResetPieceLayers();
    bool CanSwap(CWorldObject* dragged, CWorldObject* target) const;
    bool BuildColorMap();
    bool CheckMatches() const;
    bool CheckSolved();
    void TurnPiece(CWorldObject* piece);

    TParam buttons, conditions, m_SoundsParam;
    CWorldObject* selected = nullptr;
    bool turning = false;
    engVector startPosition, pressPoint;
    int savedLayer = 0;
    std::map<int, CellRecord> colorMap;
    std::vector<CWorldObject*> shading;

private:
    bool IsPiece(const CWorldObject* object) const;
    // The cell (1-based) whose point the position equals exactly; 0 when none.
    int CellAt(const engVector& position) const;
    // The pieces of the cell's turn group (cells 1 to count - 1).
    std::vector<CWorldObject*> GroupOf(int cell) const;
    void IdleStep(const PointerFrame& pointer, bool released);
    void DragStep(const PointerFrame& pointer, bool released);
    void ClickStep();
    void TurnStep();
    // A piece's move to its "next_state"; false (the move not made) when its state gives none.
    bool TurnToNextState(CWorldObject* piece);
    bool missingNextStateLogged = false;
};
