// Peg solitaire (type 295) on a grid of cell objects. Each cell's state shows its role: a piece, the
// selected piece, a landing place or nothing. The held button on a piece selects it and lights the
// empty cells two away in its row or column over a piece; on a lit cell the piece jumps there and
// the jumped piece goes. One piece left solves the game; a board without a jump shows the lose
// dialog (its close asks for a reset) or resets at once, and the reset builds the start layout anew.
// "MapGenerator": the layout ("1" a piece, anything else empty, row by row) and six integers in its
// actions (origin x, y, step x, y, columns, rows). "MapCell": the template's description name and
// the cell states by role ("piece|selected|landing|empty"). "Sounds": select, jump. "LoseDialog".
// The cells are made from the template at the first set-up, or collected in order when the scene
// already holds them (a restored game). No state text of its own.
// Data keys of CZenCheckers:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h); the solve moves "final_object" one state on. And these:
//   the behaviour file, list "params", group "MapGenerator":
//     "value": text "a|b|c", the layout row by row: 1 a piece at the start, any other value empty; required.
//     The game is won when exactly one piece is left.
//     "actions": list of texts "a|b|c" whose numbers together are exactly six: origin x; required (the board
//     has no cells otherwise). Origin y, step x, step y, columns, rows.
//   the behaviour file, list "params", group "MapCell":
//     "value": text; required. The description name of the cell objects (the template new cells are made
//     from).
//     "value2": text "a|b|c|d"; required. A cell object's state numbers for a piece, a chosen piece, a
//     landing place and empty.
//   the behaviour file, list "params", group "Sounds":
//     "value": sound name played when a piece is chosen; default none.
//     "value2": sound name played at a jump; default none.
//   the behaviour file, list "params", group "LoseDialog":
//     "value": dialog name; default none. A dialog of the game screen shown when no jump is left; the board
//     then starts again.
//   Worked example: demo/generator/library_peg_solitaire.cpp; tests/minigames/harness/fixtures/ZenCheckersFixture.h
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CBaseGui;
class CWorldObject;

class CZenCheckers : public SetMiniGame {
public:
    static constexpr int kPlay = 0, kJump = 3, kResetAsked = 5, kSolved = 10;
    static constexpr int kPiece = 0, kSelected = 1, kLanding = 2, kEmpty = 3;
    // A board of more cells than this is not built (one log line).
    static constexpr long kMostCells = 4096;

    // The groups and the template; the base's objects only when the template is found.
    void ResolveObjects() override;
    // The base's skip; without a template it resolves the base's objects and solves the game (the
    // base's skip could not end it).
    bool Skip() override;
    void InitGame() override;
    void UpdateGame(float dt) override;
    // The reset's hook before the game is read again: the next set-up makes the cells anew.
    void OnReset() override;
    // The reset's last step: play again, nothing selected.
    void InitGameAgain() override;
    std::optional<std::string> SaveState() override { return std::nullopt; }
    bool LoadState(const std::string&) override { return false; }

    // The position of the object's state number in the cell-state list; the list's length when the
    // number is not in it (or for no object).
    int RoleOf(CWorldObject* cell) const;
    // The cell to the state of that role; nothing when the list has no such entry.
    void SetRole(CWorldObject* cell, int role);
    // The cell's key in the map, 0 when absent.
    int KeyOf(CWorldObject* cell) const;
    // The cells of a role below kEmpty (landing places are cleared after every jump: the pieces).
    int CountPieces() const;
    // Landing places back to empty (only with four cell states).
    void ClearLandings();
    // Lights the empty cells the piece under the key can jump to.
    void LightLandings(int key);
    // The number of jumps the pieces have left (the landing places cleared first).
    int CountJumps();
    // The key of the cell two away from `key` in direction d (0 left, 1 right, 2 up, 3 down), or
    // -1 when that leaves the board.
    int JumpTarget(int key, int direction) const;

    TParam mapGenerator, mapCell, soundsParam;
    std::vector<int> layout;
    std::vector<int> cellStates;
    std::map<int, CWorldObject*> cells;
    CWorldObject* templateCell = nullptr;
    CWorldObject* selectedPiece = nullptr;
    CWorldObject* targetCell = nullptr;
    float originX = 0, originY = 0, stepX = 0, stepY = 0, columns = 0, rows = 0;
    bool buildCells = true;
    bool forceCreation = false;
    CBaseGui* loseDialogControl = nullptr;

private:
    void MakeCells(const std::vector<CWorldObject*>& collected, std::map<int, CWorldObject*>& out);
    void StepPlay();
    void StepJump();
    void PlaySound(const std::string& name, const char* label);
};
