// The sliding plates (type 253): plates ("mutex" 100) each slide on a straight track from their
// start to their "need_position", starting at "first_state" percent of it. A plate grabbed with the
// button moves, while the button is held over it, by the length of each pointer movement; a move
// that would reach or pass an end of the track is refused whole, and a track is slid by x unless it
// is level with its end in x. At the release the game is solved when every plate stands within
// "divide_min_lim" percent of its "need_state". The plates are drawn clipped to the window
// "border_local_position" of the size "dynamic_border_local_position", other sprites above them.
// No state text.
// Data keys of CShield_2:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "divide_min_lim": number, percent of the track, the tolerance round a plate's required share; default 0
//     (it must be exact).
//     "border_local_position": x,y pair, the top left of the window the plates are drawn in; default 0,0.
//     "dynamic_border_local_position": x,y pair, the window's width and height; default 0,0.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "visible": flag 0/1; default 1 (0: neither drawn nor found under the pointer).
//     "cursor": cursor name shown over the sprite; default none.
//     Sprites other than plates are drawn above them, unclipped.
//   each plate ("mutex" 100), slid along its track while the button is held over it:
//     "need_position": x,y pair, the track's end; default 0,0. The track runs from "position" to it,
//     rightward (or straight down).
//     "first_state": whole number, percent of the track where the plate starts; default 0.
//     "need_state": whole number, percent of the track where it must stand; default 0. The game is won when,
//     at a release, every plate is at its share.
//     "press_sound": sound name of the grab and the release; default none.
//   Worked example: tests/minigames/harness/fixtures/SetFFixtures.cpp
#pragma once
#include <string>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class CShield_2 : public SetFGame {
public:
    static constexpr int kPlateMutex = 100;
    static constexpr int kPhaseSliding = 5;

    CShield_2();

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    // True when the share of its track each plate has gone lies within "divide_min_lim" of its
    // "need_state" (a track of length 0 counts as 1).
    bool AllPlatesSet() const;
    // The active plate moved along its track by the pointer's movement from m_vLastPointer.
    void SlidePlate(const engVector& pointer);

    TSpriteStates* m_pActiveSprite = nullptr;
    engVector m_vLastPointer{9999, 9999};
};
