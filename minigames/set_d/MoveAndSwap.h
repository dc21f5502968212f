// Pieces moved between the cells of their group (type 294): the cells ("params2") are sprites the
// game draws, each with a group, an id and a blocking list of cell ids that must be empty for a
// piece to enter or leave it. A click selects a piece ("params": object, group, start cell, current
// and target cell as text, leg ms), a click on a free cell of its group sends it there in three
// legs (to the passage line of "labyrint_point", along it, into the cell). Won when every piece
// stands on its target; lost when the moves of "display" run out (the lose dialog, or a restart).
// The skip restarts and clicks the "Skip" points one per idle frame. "Sounds": the move loop, start,
// arrival, a new reachable cell, a new object hovered. The state text is an empty integer list.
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
