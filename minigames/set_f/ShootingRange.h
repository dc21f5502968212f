// The gallery of turning discs (type 252): discs ("mutex" 10) carry the targets whose "mutex" is
// their "parent"; holding the button on a disc turns it and its targets by its "rotate" degrees at
// "step" / 100 radians a frame. Targets are shot in pairs at the release: a second shot of the same
// "paint" removes both and shows the next hit effect of the anchors ("mutex" 200), another
// deselects both. The sight (sprites 100 and 101) follows the hidden pointer and is drawn last.
// Solved when no target is left; no state text (K).
// Data keys of CShootingRange:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "step": number, a disc turns "step" / 100 radians a frame; default 0 (discs never turn).
//     "max_count": whole number; default 0 (discs never turn). A turn step is made only while the step
//     divided by the angle still to turn is below it.
//     "sound_win": sound name played when a pair is removed; default none.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "first_angle": whole number, degrees, the sprite's start angle; default 0.
//     "press_sound": sound name played when the button is released over the sprite; default none.
//     "visible": flag 0/1; default 1 (0: neither drawn nor shot).
//   each disc ("mutex" 10), turned by holding the button on it:
//     "parent": whole number, the "mutex" of its targets, which stand at its place; required.
//     "rotate": number, degrees one turn moves it; default 0.
//     "brush": whole number; default 0 (0 turns it the positive way, any other value back).
//   each target (a "mutex" from 1 to the largest disc "parent"), shot in pairs:
//     "paint": whole number, the pair value; default 0. A second shot at a target of the same value removes
//     both. The game is won when every target is gone.
//     "States": images 1 normal, 3 chosen by the first shot; required.
//   each effect anchor ("mutex" 200):
//     "particle_fx": particle effect name; default none. Shown from the next pair removed on (one anchor per
//     pair, in list order).
//   the sight ("mutex" 100 and 101), drawn last at the pointer in place of the cursor:
//     "States": its image; default none (no sight).
//   Worked example: tests/minigames/harness/fixtures/SetFFixtures.cpp
#pragma once
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class CShootingRange : public SetFGame {
public:
    static constexpr int kDiscMutex = 10, kSightMutex = 100, kSight2Mutex = 101, kAnchorMutex = 200;
    static constexpr int kPhaseTurning = 2;

    CShootingRange();
    ~CShootingRange() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    // The topmost visible sprite with a "mutex" under the point, each tested turned about its own
    // place by its angle; the sight is never hit (it always stands under the pointer).
    TSpriteStates* FindTurnedSpriteAt(const engVector& point);
    // One step of `angle` toward `target` by `step`: refused (false, no change) when it is there or
    // when step / the angle left is not below "max_count"; false once it lands on the target.
    bool TurnTowards(float& angle, float target, float step) const;
    // The same "paint": "sound_win", both gone, one more hit; else both show image 1.
    void MatchPair(TSpriteStates& shot, TSpriteStates& selected);
    // At least one target and none of them visible.
    bool AllTargetsGone() const;
    // The largest "parent" of the discs (0 without discs).
    int LargestParent() const;

    TSpriteStates* m_pRotator = nullptr;
    TSpriteStates* m_pSight = nullptr;
    TSpriteStates* m_pSight2 = nullptr;
    TSpriteStates* m_pSelected = nullptr;
    std::vector<int> m_vHitEmitters;
    int m_nHits = 0;
    float m_fRotatorTarget = 0.0f;

private:
    void Shoot(TSpriteStates& shot);
    void TurnDisc();
    void MakeHitEmitters();
    void DestroyHitEmitters();
};
