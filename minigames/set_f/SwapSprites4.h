// The row swap (type 255): a row of pieces ("mutex" 1) in fixed places, listed by sprite 500's
// "vector_int". A click swaps the clicked piece's two neighbours (at an end of the row the piece and
// its one neighbour); with "type_no_demo" the clicked piece goes to the end of the row and the ones
// behind it move up. The pieces glide at "step" ("MoveTowards" units; none: at once); the game is
// solved when every piece stands exactly on its "need_position". A piece shows image 4 on its place,
// 1 elsewhere, 2 under the pointer; its indicator (the sprite whose id is its "need_state") shows 3
// or 1. "blink_mg_objects_particle" lights what a click would move; "accept_good_state" makes a
// piece deaf to the pointer. A skip with "show_skip" glides every piece home. No state text.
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
