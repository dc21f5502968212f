// The instruction display (type 260): the description's sprites, lit by the pointer (image 2 with
// three images, the one left image 1 again with two) and nothing more. Nothing solves it: it ends
// when the player skips it. No state text.
// Data keys of CMoveOnInstruction:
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
//     "visible": flag 0/1; default 1 (0: neither drawn nor found under the pointer).
//     "cursor": cursor name shown over the sprite; default none.
//     A sprite with a "mutex" not 0 shows image 2 while the pointer is over it (with three images or more),
//     image 1 after.
//     Nothing wins the game: it ends when the player skips it.
//   Worked example: tests/minigames/harness/fixtures/SetFFixtures.cpp
#pragma once
#include <string>

#include "data/MiniGameRecords.h"
#include "minigames/set_f/SetFGame.h"

class CMoveOnInstruction : public SetFGame {
public:
    CMoveOnInstruction();
    ~CMoveOnInstruction() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    void UpdateHover(TSpriteStates* sprite);
};
