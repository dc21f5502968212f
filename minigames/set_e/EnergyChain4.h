// The two-pole pieces placed against row and column clues (type 290). On a grid ("width" x
// "height" cells of "width_segment" x "height_segment" from "border_local_position"; "iterations_
// matrix" 1 playable) the player places copies of the piece in hand ("id" 2: "paint" its first
// half's value, "brush" 100 horizontal else vertical, "need_angle" degrees a turn) on two free
// playable cells where no half touches an equal half left, right, above or below; buttons 3 and 4
// turn it, a click selects a placed piece, a click on a cell moves it and button 5 removes it. The
// cells show 1 plain, 2 valid, 3 valid on an occupied cell, 4 invalid, 5 occupied ("id" 1's images).
// Row clues "matrix_fill" and column clues "alpha_matrix" (value-2 count, value-1 count each; a
// short list reads 0) light the indicators 101 + 2r, 102 + 2r and 201 + 2c, 202 + 2c; the game is
// won when a placement or a move meets them all. The game parameter "inventory_visible" "FALSE"
// hides the toolbar panel, which comes back with the game's end. The skip ends at once; no state
// text.
#pragma once
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class IMoviePlayer;

struct TEnergyChain4Cell {
    float x = 0.0f, y = 0.0f;
    int index = 0;
    int state = 1;
    int type = 0;
    int occupant = 0;
};

struct TEnergyChain4Piece {
    float x = 0.0f, y = 0.0f;
    int index = 0;
    int state = 1;
    int active = 1;
    float angle = 0.0f;
    int orientation = 100;
    int value = 1;
};

class CEnergyChain_4 : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kSolved = 10;
    static constexpr int kCellLook = 1, kPieceInHand = 2, kTurnBack = 3, kTurnOn = 4, kRemove = 5;
    static constexpr int kHorizontal = 100, kVertical = 200;
    static constexpr int kCellPlain = 1, kCellValid = 2, kCellValidOccupied = 3, kCellInvalid = 4, kCellOccupied = 5;
    static constexpr int kPieceIdle = 1, kPieceArmed = 3, kPieceSelected = 3;

    ~CEnergyChain_4() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    TEnergyChain4Cell* CellAt(int row, int column);
    TEnergyChain4Cell* FindCellAt(const engVector& point);
    TEnergyChain4Piece* FindPlacedPieceAt(const engVector& point);
    bool NoEqualNeighbour(int row, int column, int value);
    bool PreviewPlacement(const TSpriteStates& piece, const TEnergyChain4Cell& cell);
    void SetAllCellStates(int state);
    void PlacePiece(TSpriteStates& piece, const TEnergyChain4Cell& cell, int value, int orientation, float angle);
    bool CheckClues();

    std::vector<std::vector<TEnergyChain4Cell>> m_Grid;
    std::vector<TEnergyChain4Piece> m_Placed;
    TSpriteStates* m_pLastHover = nullptr;
    TSpriteStates* m_pInHand = nullptr;
    TEnergyChain4Cell* m_pPreviewCell = nullptr;
    int m_nSelected = -1;  // index into m_Placed
    IMoviePlayer* m_pMovie = nullptr;

private:
    void FreePieceCells(const TEnergyChain4Piece& piece);
    void RemoveSelected();
    void OnClick(const engVector& pointer, TSpriteStates* hovered);
    void ShowToolbarPanel(bool shown);
};
