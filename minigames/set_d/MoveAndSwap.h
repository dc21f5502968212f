// Pieces moved between the cells of their group (type 294): the cells ("params2") are sprites the
// game draws, each with a group, an id and a blocking list of cell ids that must be empty for a
// piece to enter or leave it. A click selects a piece ("params": object, group, start cell, current
// and target cell as text, leg ms), a click on a free cell of its group sends it there in three
// legs (to the passage line of "labyrint_point", along it, into the cell). Won when every piece
// stands on its target; lost when the moves of "display" run out (the lose dialog, or a restart).
// The skip restarts and clicks the "Skip" points one per idle frame. "Sounds": the move loop, start,
// arrival, a new reachable cell, a new object hovered. The state text is an empty integer list.
// Data keys of CMoveAndSwap:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h); the solve moves "final_object" one state on. And these:
//   the behaviour file, list "params", one group per piece:
//     "name": object name, the piece; required. A click chooses it, a click on a free cell of its group sends
//     it there.
//     "value": whole number, its group; default 0.
//     "value2": whole number, the "id" of its start cell; required.
//     "value4": whole number as text, the "id" of its target cell; required. The game is won when every piece
//     stands on its own.
//     "vec_val2": x,y pair; default 0,0 (500). x the ms of each of a move's three legs.
//   the behaviour file, list "params2", one group per cell, drawn by the game:
//     "name": picture name, the cell's look and clickable area; required.
//     "value": picture name of its look while the chosen piece can reach it; default none.
//     "value7": picture name, read and not drawn; default none.
//     "vec_val1": x,y pair, its place; default 0,0.
//     "vec_val2": x,y pair, where a piece stands from its place; default 0,0.
//     "value2": whole number, its group; default 0.
//     "value3": whole number, its "id"; required.
//     "value4": text "a|b|c", the "id"s of the cells that must be empty to enter it or leave it; default
//     empty.
//   the behaviour file, list "params3", group "display":
//     "value": whole number, the moves; running out of them loses the game; required.
//     "value2": font name of the moves counter; default none (no counter).
//     "value3": number, the counter's scale; default empty (the font's own).
//     "vec_val1": x,y pair, the counter's place; default 0,0.
//     "vec_val2": x,y pair, its place for counts below 10; default 0,0 (as "vec_val1").
//   the behaviour file, list "params3", group "labyrint_point":
//     "vec_val1": x,y pair; default 0,0. Its y is the height of the passage line the pieces travel along.
//   the behaviour file, list "params3", group "cursors":
//     "value": cursor name over a reachable cell; default none.
//   the behaviour file, list "params3", group "Sounds":
//     "value", "value2", "value3": sound names looped during a move, at its start and at the arrival; default
//     none.
//     "value4", "value5": sound names; default none. Played when a new reachable cell and a new object come
//     under the pointer.
//   the behaviour file, list "params3", group "LoseDialog":
//     "value": dialog name; default none. A dialog of the game screen shown when the moves run out; its close
//     restarts the game.
//   the behaviour file, list "params3", group "Skip":
//     "points": list of x,y pairs, the places the skip clicks in order; default empty.
//   Worked example: tests/minigames/harness/fixtures/MoveAndSwapFixture.h
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CBaseGui;
class Font;
class Sprite;

class CMoveAndSwap : public SetMiniGame {
public:
    static constexpr int kIdle = 0, kFirstLeg = 3, kSecondLeg = 4, kThirdLeg = 7;
    static constexpr int kNormal = 1, kReachable = 2;
    static constexpr int kDefaultLegMs = 500;

    struct Cell {
        CWorldObject* object = nullptr;
        Sprite* sprite = nullptr;
        Sprite* hoverSprite = nullptr;
        Sprite* thirdSprite = nullptr;
        float x = 0, y = 0, offsetX = 0, offsetY = 0;
        bool occupied = false;
        int group = 0, id = 0;
        int state = kNormal;
        std::vector<int> blocking;
        std::string cursor;
    };

    ~CMoveAndSwap() override;
    void InitGame() override;
    void UpdateGame(float dt) override;
    bool Skip() override;
    void RenderInterface() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;

    // The first cell whose normal sprite strictly holds the point; none without a sprite.
    Cell* FindCellAt(float x, float y);
    Cell* FindCellById(int id);
    void SetCellOccupied(const Cell& cell, bool occupied);
    // No cell the ids name (the first of each id) is occupied; ids of no cell are passed over.
    bool AreCellsFree(const std::vector<int>& ids);
    void UpdateCellStates();
    void UpdatePieceStates();
    // Every piece entry on its target; the pieces on their targets while every earlier one is show
    // state 4.
    bool CheckSolved();
    void Lose();

    std::vector<TParam> pieces;
    std::vector<Cell> cells;
    std::vector<CWorldObject*> pieceObjects;
    CWorldObject* selectedPiece = nullptr;
    CWorldObject* hoveredObject = nullptr;
    CWorldObject* previousObject = nullptr;
    Cell* hoveredCell = nullptr;
    Cell* previousCell = nullptr;
    Cell* targetCell = nullptr;
    TParam passage, display, soundsParam, skipParams, cursors;
    Font* counterFont = nullptr;
    int movesLeft = 0;
    bool skipping = false;
    bool freshSetUp = false;  // no frame has run since the last set-up
    std::vector<engVector> skipPath;
    CBaseGui* loseDialogControl = nullptr;
    SoundChannelHandle moveChannel;

private:
    void StepIdle(bool clicked);
    void StepLeg();
    void StartLeg(CWorldObject* piece, const engVector& to, int ms);
    int LegMsOf(const TParam& piece) const;
    TParam* EntryOf(CWorldObject* piece);
    void StopMoveSound();
};
