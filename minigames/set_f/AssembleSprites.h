// The swap into place (type 241): a click picks a piece ("mutex" 100; image 3 when it has four
// images), a second click swaps the two pieces' places and angles ("first_angle" degrees at the
// start). After every swap, one with itself too, every piece shows image 1 and the game is won when
// each stands exactly on one of its "Points" (a piece without points never does). "press_sound" on
// every click of a piece and the second piece's "user_sound2", each unless playing already. The
// "fire_anim" emitter is made with the game and never started. No state text.
// Data keys of CAssembleSprites:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "fire_anim": particle effect name; default none. It is made at the set-up and never shown.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "visible": flag 0/1; default 1 (0: neither drawn nor found under the pointer).
//     "cursor": cursor name shown over the sprite; default none.
//     Every sprite with a "mutex" other than 0 shows image 2 while the pointer is over it, else 1.
//   each piece ("mutex" 100), chosen by a click; a click on a second one swaps places and angles:
//     "first_angle": whole number, degrees, its start angle; default 0.
//     "Points": list of x,y pairs, the places where it counts as in place (exactly); default empty
//     (never in place: the game is not won). The game is won when every piece is on one of its own.
//     "press_sound": sound name played on every click on it; default none.
//     "user_sound2": sound name played when it is the second of a swap; default none.
//     "States": images 1 normal, 2 under the pointer, 3 chosen; required.
//   Worked example: tests/minigames/harness/fixtures/SetFFixtures.cpp
#pragma once
#include <string>

#include "data/MiniGameRecords.h"
#include "minigames/set_f/SetFGame.h"

class CAssembleSprites : public SetFGame {
public:
    static constexpr int kPieceMutex = 100;
    static constexpr float kPi = 3.1415927f;

    CAssembleSprites();
    ~CAssembleSprites() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    // The piece picked, or the swap with the one picked before and the win test after it.
    void ClickPiece(TSpriteStates& piece);
    // Every piece shows image 1; true when each stands on one of its "Points".
    bool WinTest();
    static float StartAngle(const TSpriteStates& sprite) { return static_cast<float>(sprite.first_angle) * kPi / 180.0f; }

    TSpriteStates* m_pSelected = nullptr;
    int m_nFireEmitter = -1;

private:
    void DestroyFireEmitter();
};
