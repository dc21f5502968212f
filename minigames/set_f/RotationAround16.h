// Pieces on overlapping rings turned by buttons (type 240): a button ("mutex" 7) takes the pieces
// ("mutex" 15) in reach of its ring whose image overlaps the ring's, and when they are exactly the
// ring's "sequence" each moves one place on, along the circle, turning about the ring's centre or
// straight. Solved when every piece lies within 5 of a point of its target set (id "paint" + 100).
// The background movie is drawn between the sprites with a "dialog" and the others. The state text
// lists, in list order, every piece off its start place at its place before its last turn; a restore
// moves only pieces already off their start places, so a game built afresh keeps its layout.
// Data keys of CRotationAround_16:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "CheckButtonNeed": flag 0/1; default 0 (1: the circular mode, the pieces ride round the ring).
//     "blink_mg_objects_particle": flag 0/1; default 0. Outside the circular mode, 1 turns each piece
//     about the ring's centre by the ring's "velocity_angle", 0 moves it straight to its neighbour's
//     place.
//     "step": number, the speed of a turn; default 1 (0 reads as 1). Radians a second in the circular
//     mode, twice that in the turning mode, 1 = 333 units a second in the straight mode.
//     "arroy_rotation": number, units; default 60 (0 reads as 60). A ring takes a piece whose centre
//     is closer than this to the ring's place.
//     "fire_anim": movie name of the background, drawn at "fire_position" (x,y pair); default none.
//     "sound_win": sound name played once at the win; default none.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "id": whole number, the name a button's "parent" and a piece's "paint" use; default 0.
//     "first_state": whole number; default 0. The image tested for the pointer without "mask_spt".
//     "mask_spt": picture name; default none. Tested for the pointer (and a ring's pieces) in place of
//     the image.
//     "dialog": text; default empty (drawn above the movie). Any text: the sprite is drawn below it.
//     "cursor": cursor name shown over the sprite; default none.
//   each button ("mutex" 7), a click turns its ring:
//     "parent": whole number, the "id" of its ring; required (a button without a ring turns nothing).
//     "brush": whole number; default 0 (0 turns toward increasing angle, any other value back).
//     "user_sound1": sound name played when the pointer comes onto it; default none.
//     "States": images 1 normal, 2 under the pointer; required.
//   each ring (any sprite a button names; "mutex" 5 for the ring's own default):
//     "position": x,y pair, the centre of the turn; default 0,0.
//     "sequence": whole number, the pieces a turn needs; default 0 (4 on a ring of "mutex" 5).
//     "velocity_angle": number, degrees each piece turns in the turning mode; default 0.
//     "press_sound": sound name of the press; default none.
//     "user_sound_rotate": sound name repeated while it turns; default none.
//     "States": images 1 normal, 2 under the pointer, 3 while turning; required.
//   each piece ("mutex" 15):
//     "rotate": number, degrees, its start angle; default 0.
//     "paint": whole number; default 0. Its target points are those of the sprite of "id" "paint" +
//     100.
//     "user_sound1": sound name played when it lies on a target point; default none.
//     "States": images 1 normal, 2 taken or on a target point; required.
//   each target set (the sprite of "id" a piece's "paint" + 100):
//     "vector_int": list of whole numbers, the target points as x, y pairs; default empty. An odd
//     last number is ignored. The game is won when every piece lies within 5 units of one of its own.
//   Worked example: demo/generator/tower_ring_button.cpp; tests/minigames/harness/fixtures/SetFFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class IMoviePlayer;

class CRotationAround_16 : public SetFGame {
public:
    static constexpr int kButtonMutex = 7, kRingMutex = 5, kPieceMutex = 15;
    static constexpr int kPhaseTurning = 2;
    static constexpr int kTargetSetOffset = 100;
    static constexpr int kDefaultSequence = 4;
    static constexpr float kDefaultGrabRadius = 60.0f;
    // A piece lies on a target point when nearer than this.
    static constexpr float kOnPointReach = 5.0f;

    CRotationAround_16();
    ~CRotationAround_16() override;

    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // Every piece on a point of its target set (looks and sounds as it checks).
    bool CheckWin();
    // The pieces ring R takes: in reach and overlapping its image (or mask).
    void CollectGroup(TSpriteStates& ring);
    bool IsPieceOnPoint(TSpriteStates& piece);

    std::vector<TSpriteStates*> m_vGroup;
    TSpriteStates* m_pPressBtn = nullptr;
    float m_fGrabRadius = kDefaultGrabRadius;
    float m_fTurned = 0.0f;
    float m_fStep = 1.0f;
    bool m_bHoverSoundPlayed = false;
    bool m_bAscending = true;
    IMoviePlayer* m_pMovie = nullptr;

private:
    bool IsButton(const TSpriteStates* s) const { return s && s->mutex == kButtonMutex; }
    bool IsPiece(const TSpriteStates* s) const { return s && s->mutex == kPieceMutex; }
    void StartTurn(TSpriteStates& button);
    void StepTurn(TSpriteStates* pointed, float dt);
    void EndTurn(TSpriteStates* pointed);
    void StepButtonHover(TSpriteStates* pointed);
};
