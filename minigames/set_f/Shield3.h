// The slider levels (type 266): levels 1 to "max_count" (one level without it) each show the
// sprites whose "paint" is the level (0: every level). Sliders ("mutex" 100) are dragged along
// their tracks, start to "need_position", by the length of each pointer step (a step that would
// reach or pass an end is refused whole), taking their "parent" partner along (mirrored in x with
// "accept_good_state"). Indicators ("mutex" 200) a slider overlaps show image 3 when it stands within
// "divide_min_lim" percent of its "need_state" (their "brush" sprite too, with "user_sound2"), else
// image 2. A release with every visible slider placed ends the level: the "movie" of the "mutex" 1
// sprite of the next level plays, then that level is shown; after the last the game is solved. The
// first grab and release are silent. The state text is the level.
// Data keys of CShield_3:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "max_count": whole number, the levels; default 0 (one level).
//     "divide_min_lim": number, percent of the track, the tolerance round a slider's required place; default
//     0 (exact).
//     "user_sound2": sound name played when an indicator's linked sprite turns to image 3; default none.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "id": whole number, the name "parent" and "brush" use; default 0.
//     "paint": whole number, the level the sprite shows in; default 0 (every level; sliders and indicators
//     play only in their own level).
//     "visible": flag 0/1; default 1 (0: neither drawn nor found under the pointer).
//   each slider ("mutex" 100), dragged along its track while the button is held:
//     "need_position": x,y pair, the track's end; default 0,0. The track runs from "position" to it,
//     rightward (or straight down).
//     "first_state": whole number, percent of the track where it stands at each level start; default 0.
//     "need_state": whole number, percent of the track where it must stand; default 0. A level is won when,
//     at a release, every visible slider is at its place.
//     "parent": whole number, the "id" of a partner slider that moves with it; default 0 (none).
//     "accept_good_state": flag 0/1; default 0 (1: the partner moves mirrored in x).
//     "mask2_spt": picture name of its shape for the indicators; default none (its image).
//     "press_sound", "user_sound1": sound names of the grab and the release, from the second drag on; default
//     none.
//     "cursor": cursor name shown over it; default none.
//     "States": images 1 normal, 2 under the pointer; required.
//   each indicator ("mutex" 200), telling of the slider over it:
//     "brush": whole number, the "id" of its linked sprite (image 1 misplaced, 3 placed); default 0 (none).
//     "mask_spt": picture name of its shape; default none (its image).
//     "States": images 1 neutral, 2 a misplaced slider over it, 3 a placed one; required.
//   each movie carrier ("mutex" 1):
//     "movie": movie name played when the level of its "paint" is reached; default none.
//   Worked example: tests/minigames/harness/fixtures/SetFFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class IMoviePlayer;

class CShield_3 : public SetFGame {
public:
    static constexpr int kSliderMutex = 100, kIndicatorMutex = 200, kMovieMutex = 1;
    static constexpr int kPhaseDragging = 5, kPhaseMovie = 8;
    static constexpr float kRefused = 9999.0f;

    CShield_3();
    ~CShield_3() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // The slider's place for the pointer step from m_vLastMouse, or (9999, 9999) when refused.
    engVector MoveAlongTrack(const TSpriteStates& slider, const engVector& pointer, bool mirrored) const;
    bool IsSliderPlaced(const TSpriteStates& slider) const;
    bool AreAllSlidersPlaced() const;
    // The level's sprites shown (image 1), the others hidden; the indicators tested; phase 0.
    void PrepareLevel();
    void UpdateIndicators();

    TSpriteStates* m_pActiveSprite = nullptr;
    int m_nLevel = 1;
    IMoviePlayer* m_pMovie = nullptr;
    engVector m_vLastMouse{kRefused, kRefused};
    bool m_bPlaySounds = false;

private:
    // The topmost visible sprite with a "mutex" under the pointer, each at its own place: a slider's
    // "parent" names its partner, not a sprite it stands on.
    TSpriteStates* FindVisibleSpriteAtOwnPlace(const engVector& pointer);
    void DragStep(const engVector& pointer);
    void Release();
    // The next level shown, or the game solved after the last.
    void NextLevelOrSolved();
};
