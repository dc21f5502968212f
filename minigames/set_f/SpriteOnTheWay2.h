// The drag along the way (type 237): a piece ("mutex" 100) held with the button follows the pointer
// at "divide_min_lim" units a second, only on the way (the picture of sprite 11): against its edge
// it slides along one axis at 1.3 times that axis's part, never past the pointer's line; it stops
// within "divide_max_lim" of the pointer on both axes, and a step into another piece's "mask_spt" is
// undone. At the release pieces within "coeff_swap" of their "need_position" snap onto it
// ("sound_win"; "user_sound1" for every three of a "brush" home); all home solves. With
// "type_no_demo" sprite 500 is the pointer; the "back_fx" movie plays behind at "back_fx_pos". No
// state text.
// Data keys of CSpriteOnTheWay_2:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "divide_min_lim": number, units a second a held piece follows the pointer; default 0 (it never
//     moves). Below 0 the piece backs away from the pointer.
//     "divide_max_lim": number, units; default 0. The piece stops following while the pointer is
//     closer than this in both x and y.
//     "coeff_swap": number, units, the snap radius round a piece's target; default 0 (no piece ever
//     snaps: the game is not won).
//     "type_no_demo": flag 0/1; default 0 (1: the sprite of "id" 500 follows the pointer in place of
//     the cursor).
//     "back_fx": movie name played behind the sprites, at "back_fx_pos" (x,y pair); default none.
//     "sound_win": sound name played when a piece snaps onto its target; default none.
//     "user_sound1": sound name played when a third piece of one "brush" stands on its target; default
//     none.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "id": whole number; default 0. 11 is the way, 500 the cursor sprite.
//     "visible": flag 0/1; default 1 (0: neither drawn nor found under the pointer).
//     "cursor": cursor name shown over the sprite; default none.
//   the way ("id" 11):
//     "States": the way's picture; required (without the way no piece moves). A point is on the way where it
//     (or the way's "mask_spt") is hit; pieces travel only on it.
//   each piece ("mutex" 100), dragged while the button is held:
//     "need_position": x,y pair, the target; default 0,0.
//     "States": images 1 normal, 2 under the pointer, 3 dragged, 4 on its target; required.
//     "mask_spt": picture name that keeps pieces apart; default none (pieces pass through each other).
//     "brush": whole number, the piece's group; default 0.
//     "press_sound": sound name of the grab; default none.
//     "user_sound_place": sound name looped while the piece moves; default none.
//     "move_sound": sound name of the release; default none.
//   Worked example: tests/minigames/harness/fixtures/SetFFixtures.cpp
#pragma once
#include <string>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class CSpriteOnTheWay_2 : public SetFGame {
public:
    static constexpr int kPieceMutex = 100, kWayId = 11, kCursorId = 500;
    static constexpr int kPhaseDragging = 3;
    static constexpr float kSlideFactor = 1.3f;

    CSpriteOnTheWay_2();
    ~CSpriteOnTheWay_2() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    // Every piece within "coeff_swap" of its target snaps onto it; true when every piece is home.
    bool CheckTargets();
    // True when the dragged piece's mask overlaps another piece's.
    bool OverlapsAnotherPiece(const TSpriteStates& piece) const;
    // One step of the dragged piece toward the pointer (a field point).
    void DragStep(const engVector& pointer, float dt);

    TSpriteStates* m_pWay = nullptr;
    TSpriteStates* m_pActiveItem = nullptr;
    SoundChannelHandle m_pDragSound;
    IMoviePlayer* m_pMovie = nullptr;

private:
    bool OnTheWay(const engVector& point);
    void StopDragSound();
};
