// The linked swap assembly (type 249): a click on a piece ("mutex" 100) swaps its place with its
// partner's (the sprite whose id is its "parent"), and each sprite its "vector_int" names swaps with
// its own partner; the pieces glide together at "step" / 10 ("MoveTowards" units; 2 when "step" is
// 0) while "user_sound1" plays. Won when, after a move, every piece stands exactly on one of its
// "Points". Hover lights the group a click would move (image 2). The state text is an empty
// "int_array"; a restore starts from the data.
// Data keys of CAssembleSprites_2:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "step": number; default 20 (0 reads as 20). The pieces glide at "step" / 10 (1 = 333 units a second).
//     "user_sound1": sound name played while pieces glide; default none.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "id": whole number, the name "parent" and "vector_int" use; default 0.
//     "visible": flag 0/1; default 1 (0: neither drawn nor found under the pointer).
//     "cursor": cursor name shown over the sprite; default none.
//   each piece ("mutex" 100); a click swaps it with its partner, and each linked piece with its own:
//     "parent": whole number, the partner's "id"; required (a piece without one stays).
//     "vector_int": list of whole numbers, the "id"s of the linked pieces; default empty.
//     "Points": list of x,y pairs, the places where it counts as placed (exactly); default empty (never
//     placed). The game is won when every piece is on one of its own after a move.
//     "press_sound": sound name of the click; default none.
//     "States": images 1 normal, 2 lit while the pointer is over it or a piece it goes with; required.
//   Worked example: tests/minigames/harness/fixtures/SetFFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "data/MiniGameRecords.h"
#include "minigames/set_f/SetFGame.h"

class CAssembleSprites_2 : public SetFGame {
public:
    static constexpr int kPhaseGliding = 5;
    static constexpr int kPieceMutex = 100;
    static constexpr float kSpeedWithoutStep = 2.0f;

    CAssembleSprites_2();
    ~CAssembleSprites_2() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    // Each of the two takes the other's place as its target and shows image 1 (with two images);
    // nothing unless both exist.
    void SwapTargets(TSpriteStates* piece, TSpriteStates* partner);
    // Image 2 (with three images) for the sprite, the sprites its "vector_int" names, its partner and
    // the sprites the partner's "vector_int" names.
    void HighlightGroup(TSpriteStates* sprite);
    // Image 1 for every sprite of a non-zero "mutex" below image 3 that has two images.
    void ClearHighlights();
    // Every piece shows image 1; true when each stands exactly on one of its "Points" (true for no
    // pieces).
    bool AllPlaced();
    // The glide's speed: "step" / 10, 2 without a step.
    float GlideSpeed() const;
    TSpriteStates* PartnerOf(const TSpriteStates* sprite);

private:
    bool StepGlide(float dt);
};
