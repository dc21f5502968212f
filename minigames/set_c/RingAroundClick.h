// Pieces moved one place round the ring of a clicked piece (type 325). Each named cell holds a
// piece and lists its neighbour cells in ring order; a click moves the neighbours' pieces one place
// on round the ring, each by a straight tween or along a Bezier path of the data. Won when every
// cell holds a piece of its wanted type (state 2 in place, 1 elsewhere, 0 round the hovered piece).
// The state text holds the cells' piece names, which the next set-up puts back.
// Data keys of CClickAndMove:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", one group a cell:
//     "name": text; required: the cell's name, named by the others' "actions" and by the paths.
//     "value": object name (in "puzzle_objects"); required (a cell without its piece leaves the game inert):
//     its first piece. Pieces' states: 2 on a cell of its type, 1 elsewhere, 0 round the hovered piece.
//     "value2": text; required: the description "type" of the piece that belongs here; every cell holding
//     its type wins.
//     "actions": list of cell names, in ring order; required: its neighbours; a click on its piece moves
//     theirs one place on round the ring.
//     "vec_val1": x,y point from the mini game's place; default 0,0. The cell's place.
//   the behaviour file, "params2", one group a path (any name but those below):
//     "value", "value2": cell names; required: the cells it leads from and to (either way).
//     "points": x,y points from the mini game's place; required: the curve's control points, the last
//     exactly at the cell it leads to. A move without a path is a straight tween.
//   the behaviour file, "params2", group "MainParam":
//     "value": number, ms; default 1000. A straight move.
//     "value6": number, paths a second; default 0. The speed along a path.
//   the behaviour file, "params2", group "Sounds":
//     "value": sound name; default none. A click.
//   the behaviour file, "params2", group "Skip":
//     "actions": list of piece names (in "puzzle_objects"); default none. The pieces the skip clicks.
//   Worked example: tests/minigames/harness/fixtures/SetCFixtures.cpp
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CClickAndMove : public SetMiniGame {
public:
    static constexpr int kWaiting = 0, kTweening = 3, kPaths = 5, kWon = 4, kInert = 7;
    static constexpr int kInPlace = 2, kOutOfPlace = 1, kHovered = 0;

    struct ClickCell {
        std::string name;
        std::string wantedType;
        std::vector<std::string> neighbours;
        engVector position;
        CWorldObject* piece = nullptr;
        CWorldObject* incoming = nullptr;
        std::vector<engVector> path;
        float progress = 1.0f;
    };

    CClickAndMove();
    void InitGame() override;
    void InitGameAgain() override;
    void UpdateGame(float dt) override;
    bool Skip() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;

    // State 2 or 1 per piece; true when every cell with a piece holds one of its wanted type.
    bool ApplyCellStates();
    // The path from cell `from` to cell `to` of the data (a reversed entry counts), in game place.
    std::vector<engVector> FindPath(const std::string& from, const std::string& to) const;
    ClickCell* CellNamed(const std::string& name);
    ClickCell* CellHolding(CWorldObject* piece);

    uint32_t constructedAt = 0;
    CWorldObject* clicked = nullptr;
    std::vector<ClickCell> cells;
    TParam mainParam;
    TParam soundParam;
    TParam skipParam;
    int skipStep = -1;
    std::vector<std::string> restoredNames;
    std::vector<TParam> pathDefinitions;
    engVector origin;  // where the running additional game stood when the cells were first built
    bool originTaken = false;

private:
    engVector GameOrigin() const;
    void BuildCells(bool withRestored);
    void Hover(CWorldObject* hovered);
    void Click(ClickCell& cell);
    void TakeIncoming();
    void WinTest();
    void StepPaths(float dt);
    bool IncomingArrived() const;
    CWorldObject* NextSkipClick();
};
