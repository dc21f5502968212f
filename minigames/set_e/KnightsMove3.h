// The knight's-move delivery board (type 286). A board of "width" x "height" squares of
// "width_segment" x "height_segment" at "border_local_position", drawn from the square sprites
// ("id" 1 where row + column is even, 2 where odd; image 1 normal, 2 under the pointer, 3 reachable);
// "iterations_matrix" ("|" between cells, row by row) makes the squares holding 1 active. The
// knight ("id" 10) walks a knight's move to a clicked active square, the long leg first; landing on
// an item's ("id" 5) square picks it up, landing on its "need_position" with it delivers it and lights
// the goal ("id" 20) when the goal's "paint" is the item's "brush". The goal's square takes the knight
// only while the goal is lit. "max_count" moves (counted in the "words" font): the last one resets
// the board. Solved when every item is delivered. The skip ends at once; no state text.
// Data keys of CKnightsMove_3:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "width", "height": whole numbers, the board's columns and rows (at most 256); default 0 (no board).
//     "width_segment", "height_segment": whole numbers, a cell's width and height; default 0.
//     "border_local_position": x,y pair, the board's top left on the screen (no field origin); default 0,0.
//     "iterations_matrix": text "a|b|c"; default empty (none active). Per cell row by row: 1 active (hovered
//     and clicked), anything else not.
//     "max_count": whole number, the moves; using them all resets the board; default 0 (the count goes below 0
//     and never resets: no limit).
//     "coeff_swap": number, the knight's speed (1 = 333 units a second); default 0 (it lands at once, with a
//     log line).
//     "words": font name of the moves counter; default none (no counter).
//     "gun_delta_pos_kernel": x,y pair, the counter's place; default 0,0.
//     "divide_max_lim": number, the counter's scale; default 0 (as it is).
//     "steam_right_anim": movie name drawn at "steam_position" (x,y pair); default none.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     "position": x,y pair (elements "x", "y"), the sprite's centre from the field origin; default 0,0.
//     "id": whole number, the sprite's role (below); default 0.
//     "movie": movie name played on the sprite, at "particle_fx_delta" (x,y pair); default none.
//     "visible": flag 0/1; default 1 (0: not drawn).
//   the dark and the light square ("id" 1 for cells whose row + column is even, 2 for odd), drawn on every cell:
//     "States": images 1 normal, 2 under the pointer, 3 a knight's move away; required.
//     "press_sound": sound name of a click on a cell; default none.
//   the knight ("id" 10), walking to a clicked cell a knight's move away, long leg first:
//     "icon_position": x,y pair, its start cell (row, column); default 0,0.
//     "move_sound": sound name played when it sets off; default none.
//   each item ("id" 5), picked up by landing on it and delivered by landing on its destination:
//     "icon_position": x,y pair, its start cell (row, column); default 0,0.
//     "need_position": x,y pair, its destination cell (row, column); default 0,0. The game is won when every
//     item is delivered.
//     "brush": whole number, the key that lights the goal; default 0.
//     "States": image 3 delivered; required.
//   the goal ("id" 20), entered only while it shows image 3:
//     "icon_position": x,y pair, its cell (row, column); default 0,0.
//     "paint": whole number; default 0. A delivered item whose "brush" equals it lights the goal (image 3).
//   Worked example: tests/minigames/harness/fixtures/KnightsMoveFixture.h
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
