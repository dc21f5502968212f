// The knight's-move delivery board (type 286). A board of "width" x "height" squares of
// "width_segment" x "height_segment" at "border_local_position", drawn from the square sprites
// ("id" 1 where row + column is even, 2 where odd; image 1 normal, 2 under the pointer, 3 reachable);
// "iterations_matrix" ("|" between cells, row by row) makes the squares holding 1 active. The
// knight ("id" 10) walks a knight's move to a clicked active square, the long leg first; landing on
// an item's ("id" 5) square picks it up, landing on its "need_position" with it delivers it and lights
// the goal ("id" 20) when the goal's "paint" is the item's "brush". The goal's square takes the knight
// only while the goal is lit. "max_count" moves (counted in the "words" font): the last one resets
// the board. Solved when every item is delivered. The skip ends at once; no state text.
#pragma once
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class BitmapFont;
class IMoviePlayer;

struct TKnightsMove_Cell {
    TSpriteStates* TSprite = nullptr;
    float m_fX = 0.0f, m_fY = 0.0f;
    int m_nIndex = 0;
    engVector m_vRowCol;
    unsigned m_nState = 1;
    bool m_bActive = false;
};

class CKnightsMove_3 : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kMoving = 1, kSolved = 10;
    static constexpr int kDarkSquare = 1, kLightSquare = 2, kItem = 5, kKnight = 10, kGoal = 20;
    static constexpr unsigned kCellNormal = 1, kCellHover = 2, kCellReachable = 3;
    static constexpr int kImageLit = 3;

    ~CKnightsMove_3() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    // The cell at (row, column); null off the board.
    TKnightsMove_Cell* CellAt(const engVector& rowCol);
    static bool IsKnightsMove(const engVector& from, const engVector& to);
    // Every active cell a knight's move from (row, column) shows state 3.
    void LightReachable(const engVector& from);

    std::vector<std::vector<TKnightsMove_Cell>> m_Board;
    TKnightsMove_Cell* m_TestVSprite = nullptr;
    TKnightsMove_Cell* m_pLastCell = nullptr;
    TSpriteStates* m_pLastHover = nullptr;
    TSpriteStates* m_pMainKnigts = nullptr;
    TSpriteStates* m_pCarried = nullptr;
    TSpriteStates* m_pGoal = nullptr;
    engVector m_vKnightCell;
    bool m_bKnightPlaced = false;
    int m_nLeg = 1;
    engVector m_vWaypoints[2];
    BitmapFont* m_pFont = nullptr;
    int m_nMovesLeft = 0;
    IMoviePlayer* m_pMovie = nullptr;

private:
    // Places the sprite on the cell of its "icon_position"; false (one log line) off the board.
    bool PlaceOnCell(TSpriteStates& sprite);
    void StepHover(const engVector& at);
    void Click();
    void StepMove(float dt);
    void Land();
    bool MoveToWaypoint(float dt);
    void DestroyMovies();
};
