// The push into a field (type 242): the pointer resting on a piece ("mutex" 100, no button) pushes
// it straight away from the pointer at 2 x "speed" units a second, until it has gone "max_height"
// from where the push began or its next step would enter the obstacle ("mutex" 999). A step whose
// place enters the field ("mutex" 777) hides the piece and shows the field's next image; no piece
// left solves. Each piece's "particle_fx" follows it at "particle_fx_delta"; the "steam_def_anim"
// movie plays behind everything at "steam_position". No state text.
// Data keys of CMoveSptToField:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "steam_def_anim": movie name of the background; default none.
//     "steam_position": x,y pair, the movie's place; default 0,0.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "visible": flag 0/1; default 1 (0: neither drawn nor found under the pointer).
//     "cursor": cursor name shown over the sprite; default none.
//   each piece ("mutex" 100), pushed away from the pointer when the pointer touches it:
//     "speed": number; default 1. The piece moves 2 x "speed" units a second; 0: never pushed; below
//     0 it moves toward the pointer.
//     "max_height": number, units, the longest push; default 0 (a push ends at once).
//     "particle_fx": particle effect name that follows the piece; default none.
//     "particle_fx_delta": x,y pair, the effect's offset from the piece; default 0,0.
//   the target field (the first "mutex" 777), where a piece that reaches it goes:
//     "States": the field's images; each piece received shows the next one; required.
//     The game is won when no piece is left.
//   the obstacle (the first "mutex" 999):
//     "States": its picture stops a piece; default none (nothing stops them).
//   Worked example: demo/generator/tower_push_field.cpp; tests/minigames/harness/fixtures/SetFFixtures.cpp
#pragma once
#include <string>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class IMoviePlayer;

class CMoveSptToField : public SetFGame {
public:
    static constexpr int kPieceMutex = 100, kFieldMutex = 777, kObstacleMutex = 999;
    static constexpr int kPhaseMoving = 3;

    CMoveSptToField();
    ~CMoveSptToField() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    // A push of the piece away from the pointer (a field point); one that cannot move it (the
    // pointer on its very place, or no speed) ends at once.
    void StartPush(TSpriteStates& piece, const engVector& pointer);
    // One step of the moving piece: refused past "max_height" or into the obstacle, either way the
    // push ends; a step whose place enters the field hands the piece to it.
    void StepPush(float dt);

    engVector m_vDirection;
    engVector m_vLaunchPos;
    TSpriteStates* m_pMovingSprite = nullptr;
    IMoviePlayer* m_pMovie = nullptr;

private:
    void PlaceEmitterOf(const TSpriteStates& piece, const engVector& at) const;
};
