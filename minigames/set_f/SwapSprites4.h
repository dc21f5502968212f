// The row swap (type 255): a row of pieces ("mutex" 1) in fixed places, listed by sprite 500's
// "vector_int". A click swaps the clicked piece's two neighbours (at an end of the row the piece and
// its one neighbour); with "type_no_demo" the clicked piece goes to the end of the row and the ones
// behind it move up. The pieces glide at "step" ("MoveTowards" units; none: at once); the game is
// solved when every piece stands exactly on its "need_position". A piece shows image 4 on its place,
// 1 elsewhere, 2 under the pointer; its indicator (the sprite whose id is its "need_state") shows 3
// or 1. "blink_mg_objects_particle" lights what a click would move; "accept_good_state" makes a
// piece deaf to the pointer. A skip with "show_skip" glides every piece home. No state text.
// Data keys of CSwapSprites_4:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "step": number, the glide speed (1 = 333 units a second); default 0 (the pieces land at once).
//     "type_no_demo": flag 0/1; default 0 (a click swaps the clicked piece's two neighbours; at an end, the
//     piece and its neighbour). 1: the clicked piece goes to the row's end and those behind it move up.
//     "blink_mg_objects_particle": flag 0/1; default 0 (1: with the swap, the pieces a click would move light
//     up under the pointer).
//     "show_skip": flag 0/1; default 0 (the skip ends the game at once). 1: the skip first glides every piece
//     home.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "id": whole number, the name "vector_int" and "need_state" use; default 0 (500 is the row list).
//     "visible": flag 0/1; default 1 (0: neither drawn nor found under the pointer).
//     "cursor": cursor name shown over the sprite; default none.
//   the row list ("id" 500):
//     "vector_int": list of whole numbers; required. The "id"s of the row's pieces in row order; their start
//     places are the row's places.
//   each piece ("mutex" 1), rearranging the row when clicked:
//     "need_position": x,y pair, its own place; default 0,0. The game is won when every piece is on its own.
//     "need_state": whole number, the "id" of its indicator; default 0 (none). The indicator shows image 3
//     while the piece is home, else 1.
//     "press_sound": sound name of the click; default none.
//     "accept_good_state": flag 0/1; default 0 (1: it neither lights nor sets the cursor under the pointer).
//     "States": images 1 away, 2 under the pointer, 4 on its place; required.
//   Worked example: demo/generator/tower_row_swap.cpp; tests/minigames/harness/fixtures/SetFFixtures.cpp
#pragma once
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class CSwapSprites_4 : public SetFGame {
public:
    static constexpr int kPhaseGliding = 5;
    static constexpr int kPieceMutex = 1, kRowId = 500;
    static constexpr int kIndicatorHome = 3;

    CSwapSprites_4();
    ~CSwapSprites_4() override;

    void Update(float dt) override;
    void Render() override;
    bool Skip() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    // Every sprite at its start; each piece and its indicator show where it stands.
    void ShowPlaced();
    // The row and its places from sprite 500's "vector_int" (ids naming no sprite are passed over).
    void BuildRow();
    // The piece at row index k glides to place k.
    void SetGlideTargets();
    // The looks of every piece (2 for `hovered` when off its place); true when all are home.
    bool CheckPlaced(TSpriteStates* hovered);
    // The row's rearrangement for a click on `piece`; a piece outside the row, or a row of fewer than
    // two, changes nothing.
    void Rearrange(TSpriteStates* piece);
    // The row pieces a click on `piece` would move (the neighbour rule).
    std::vector<TSpriteStates*> MovedBy(TSpriteStates* piece);

    std::vector<TSpriteStates*> m_vRow;
    std::vector<engVector> m_vPlaces;

private:
    void ShowIndicator(const TSpriteStates& piece, bool home);
    bool StepGlide(float dt, bool home);
    int RowIndexOf(const TSpriteStates* piece) const;
};
