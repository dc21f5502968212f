// The pairs turned over on a carousel (type 236), on the memory game of card pairs: pieces ("mutex"
// 100) show rows of "need_state" images, the row chosen by "brush" (1 face down, 2 hover and turning
// down, 3 open, 4 found). Two picks at a release stay open "pause_time"; a match of "sequence" is
// found (image 4, "first_state" 1). After a turn that does not end the game, the pieces on "points"
// go out to their "final_cells", round "fire_position" by "fire_anim" degrees and in to the next
// point, switching rows. Solved when no closed pair is left ("CheckButtonNeed") or by the base's
// test, after the "user_particle1" effect. State: per sprite position, ("brush", "first_state"),
// (angle, 0).
// Data keys of CFindPair:
//   the set-up keys of CShowDoubleImage (minigames/bases/ShowDoubleImage.h), and these:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "pause_time": number, seconds two open picks stay before they are judged; default 0.
//     "step": number, alpha units (0 to 255) a second of the turning fade; default 0 (a picked piece
//     keeps its closed face). Below 0 the fade runs the other way.
//     "type_no_demo": flag 0/1; default 0 (1: no turning fade).
//     "CheckButtonNeed": flag 0/1; default 0. 1: won when no two closed pieces of one "sequence" are
//     left; 0: won when every piece that counts (below) is found.
//     "points": list of x,y pairs, the track points of the carousel; default empty (no carousel).
//     "final_cells": list of x,y pairs, the outer point of each track point; default empty. The
//     carousel runs only when "points" has no more entries than "final_cells".
//     "fire_position": x,y pair, the carousel's centre; default 0,0.
//     "fire_anim": number as text, degrees a travelling piece turns round the centre; default 0.
//     "back_fx": particle effect name of the background, at "back_fx_pos" (x,y pair); default none.
//     "user_particle1": particle effect name of the win; default none (the win completes at once).
//     It shows at "user_particle_fx_delta" (x,y pair).
//     "user_sound1": sound name repeated while pieces travel; default none.
//     "user_sound2": sound name of a match; default none.
//     "sound_lose": sound name of a mismatch; default none.
//     "sound_win": sound name of the win; default none.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "visible": flag 0/1; default 1 (0: not drawn).
//   each piece ("mutex" 100), turned over by a release of the button over it:
//     "need_state": whole number, the images in one row; default 0 (both rows are the first).
//     "brush": whole number, the row shown, 1 or 2; default 0 (give 1: the game's reset sets 1). Image
//     k of the row is the name at ("brush" - 1) x "need_state" + k: k 1 face down, 2 under the pointer
//     and the face-down picture of the turn, 3 open, 4 found. Travelling round switches the row.
//     "sequence": whole number, the motif; two pieces of one "sequence" match; default 0.
//     "press_sound": sound name played at the pick; default none.
//     "min_height": number; default 0 (1 or more: the piece does not count for the win).
//     "active_factor": flag 0/1; default 0 (1: the piece does not count for the win).
//   Worked example: demo/generator/tower_pair_finding.cpp; tests/minigames/harness/fixtures/SetFFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/bases/ShowDoubleImage.h"

class CFindPair : public CShowDoubleImage {
public:
    static constexpr int kPhaseOut = 5, kPhaseAround = 6, kPhaseIn = 7;
    static constexpr float kTurnSpeed = 3.0f;  // radians a second round the centre

    // A piece on its way round the carousel.
    struct Travel {
        TSpriteStates* piece = nullptr;
        engVector out, in;
        float angle = 0.0f;
    };

    CFindPair();
    ~CFindPair() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // Image k of the piece's row ("brush" - 1) x "need_state" + k (k itself for "mutex" 0); an
    // image past the list changes nothing.
    void ShowRowImage(TSpriteStates* sprite, int k);
    Sprite* RowImage(const TSpriteStates& sprite, int k) const;
    // The pairs of closed pieces of one "sequence"; true when there is none.
    bool NoClosedPairLeft();

    std::vector<Travel> m_vMoving;
    std::vector<std::pair<TSpriteStates*, TSpriteStates*>> m_vPairs;
    int m_nBackParticle = -1;
    int m_nWinParticle = -1;
    bool m_bResultSoundDue = true;

private:
    // One step of the running turn (the pause, the carousel, the win); true while it runs on.
    bool StepPhase(float dt, TSpriteStates* hovered, bool released);
    void StepPick(TSpriteStates* hovered, bool released);
    void StepPause(float dt);
    void SetUpCarousel();
    bool StepCarousel(float dt);
    void StepWin(float dt);
    void StepHoverRow(TSpriteStates* hovered);
};
