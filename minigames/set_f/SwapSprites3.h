// The ring and column swap (type 254): a ring of pieces ("mutex" 100), listed at the start by sprite
// 500's "vector_int" and marked by "accept_good_state", and free pieces beside it. A click on a free
// piece swaps it with the first ring piece of exactly its x (its place in the ring too); buttons
// 201 and 202 turn the ring one place back or on, at once. Solved when every piece stands exactly on
// its "need_position", tested after every click. A free piece's "particle_fx" (placed at its
// "position" plus "particle_fx_delta") runs and shows only while the pointer is on it. No state
// text.
// Data keys of CSwapSprites_3:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "id": whole number, the name "vector_int" uses; default 0. 500 is the ring list, 201 and 202 the
//     buttons.
//     "visible": flag 0/1; default 1 (0: neither drawn nor found under the pointer).
//     "cursor": cursor name shown over the sprite; default none.
//   the ring list ("id" 500):
//     "vector_int": list of whole numbers; required. The "id"s of the ring's pieces at the start, in ring
//     order.
//   the buttons ("id" 201 turns the ring one place back, 202 one place on):
//     "press_sound": sound name of the click; default none.
//     "States": images 1 normal, 2 under the pointer; required.
//   each piece ("mutex" 100); a click on a free one swaps it with the ring piece of the same x:
//     "need_position": x,y pair, its own place; default 0,0. The game is won when every piece is on its own.
//     "press_sound": sound name of a click on it while free; default none.
//     "particle_fx": particle effect name shown while the pointer is on it while free; default none.
//     "particle_fx_delta": x,y pair, the effect's offset from the piece; default 0,0.
//     "accept_good_state": flag 0/1; default 0 (leave it: the game sets it on the ring's pieces, and a piece
//     with it set is not free).
//   Worked example: tests/minigames/harness/fixtures/SetFFixtures.cpp
#pragma once
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "minigames/set_f/SetFGame.h"

class CSwapSprites_3 : public SetFGame {
public:
    static constexpr int kPieceMutex = 100, kRingId = 500, kTurnBackId = 201, kTurnOnId = 202;

    CSwapSprites_3();
    ~CSwapSprites_3() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    // The ring from sprite 500's "vector_int" (ids naming no sprite passed over), each marked.
    void BuildRing();
    // Every ring piece takes its target as its position.
    void ApplyTargets();
    // True when every "mutex" 100 sprite stands exactly on its "need_position".
    bool AllPlaced() const;
    // The swap of a free piece with the first ring piece of exactly its x; false when none is.
    bool SwapIntoRing(TSpriteStates& piece);
    // The ring turned by one place: each piece to the place of the one before it (`back`), else of
    // the one after it. An empty ring turns nothing.
    void TurnRing(bool back);

    std::vector<TSpriteStates*> m_vRing;

private:
    void StepHoverEffects(TSpriteStates* hovered, float dt);
    void Click(TSpriteStates& sprite);
};
