// Three-piece combinations (type 259). Pieces ("mutex" 100) stand in groups ("brush") and carry a
// value ("paint"); targets ("mutex" 1) list the three values that build them ("vector_int"). Three
// different values of one group build the first unbuilt target that lists them: "sound_win", the
// target shows image 3, the progress sprite (id 777) its next image, the group's pieces image 4.
// Another group, a repeated value or no fitting target fails: "sound_lose", the "steam_wrong_anim"
// movie at "steam_position", then the game starts over. Solved when every piece is used. Release
// clicks; no state text.
// Data keys of CCollectLayers8:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "steam_wrong_anim": movie name played after a failed try, at "steam_position" (x,y pair); default none
//     (the game starts over at once).
//     "sound_win": sound name played when a target is built; default none.
//     "sound_lose": sound name played when a try fails; default none.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "id": whole number; default 0 (777 is the progress sprite).
//     "visible": flag 0/1; default 1 (0: neither drawn nor found under the pointer).
//     "cursor": cursor name shown over the sprite; default none.
//   each piece ("mutex" 100); three clicks on pieces of one group with three values build a target:
//     "brush": whole number, its group; default 0.
//     "paint": whole number, its value; default 0.
//     "user_sound_place": sound name played when the pointer comes onto it; default none.
//     "press_sound": sound name played when it is chosen; default none.
//     "user_sound1": sound name played when it is of another group than the try's; default none.
//     "States": images 1 normal, 2 under the pointer, 3 chosen, 4 used up; required. The game is won when
//     every piece is used up.
//   each target ("mutex" 1):
//     "vector_int": list of whole numbers, the three values that build it; required.
//     "States": image 3 once built; required.
//   the progress sprite ("id" 777):
//     "States": it shows the next image at each target built; default none.
//   Worked example: tests/minigames/harness/fixtures/SetFFixtures.cpp
#pragma once
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "minigames/set_f/SetFGame.h"

class IMoviePlayer;

class CCollectLayers8 : public SetFGame {
public:
    static constexpr int kPhaseWrongMovie = 11;
    static constexpr int kPieceMutex = 100, kTargetMutex = 1, kProgressId = 777;
    static constexpr size_t kTryValues = 3;

    CCollectLayers8();
    ~CCollectLayers8() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    // The pointer's look and sound on a piece; the piece of the last call shows image 1 again.
    void HoverPiece(TSpriteStates* piece);
    // The first unbuilt target that lists every value of the try; null when none.
    TSpriteStates* FittingTarget();

    std::vector<int> m_vChosen;
    int m_nGroup = -1;
    IMoviePlayer* m_pWrongMovie = nullptr;

private:
    void Choose(TSpriteStates& piece);
    void Build(TSpriteStates& target);
    void Fail(bool loseSoundPlayed);
};
