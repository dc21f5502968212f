// The energy chain (type 31) on the safe of dials: elements ("mutex" 0) are pressed through their
// states; energy flows from the source (the first "mutex" 1) to every element or target ("mutex" 2)
// that touches a reached part and shares a joint ("mutex" 3) with it, two parts touching where
// their current images overlap at alpha 0.2. A joint carrying energy shows state 1. Recomputed every
// update; any target reached wins. The game keeps no state: a restore starts from the description.
// Data keys of CEnergyChain:
//   the keys of COpenSafeGame (minigames/set_l/OpenSafeGame.h) for the elements, and in the description:
//   each sprite:
//     "mutex": whole number, its role; default 0 (an element pressed through its states). 1 the source (the first
//     such record), 2 a target (energy reaching any target wins), 3 a joint.
//     "States": sprite names; required: an element's current picture is the one tested for touching (pixels above
//     alpha 0.2 overlapping, at "position" minus the hot spot); a joint's images 0 dark and 1 lit. The touch
//     test reads the picture's whole texture, not the sprite's rectangle: give every picture of a part its own
//     texture file (a sprite cut from a shared texture touches with all of that texture).
//     "position": x,y point; default 0,0.
//   Energy passes from a reached part to an element or a target only when the two pictures overlap each other
//   and one joint overlaps both; a joint alone between two parts that do not overlap passes nothing. The
//   source carries energy without being lit; a reached element or target shows no other look.
//   A click goes to the topmost part under the pointer (the last in the list); when that is not an element
//   the click does nothing. List the joints before the elements, or keep them off the elements' clickable
//   pixels.
//   Worked example: tests/minigames/harness/fixtures/SetLFixtures.cpp
#pragma once
#include <optional>
#include <set>
#include <string>

#include "minigames/set_l/OpenSafeGame.h"

class CEnergyChain : public COpenSafeGame {
public:
    static constexpr int kElement = 0, kSource = 1, kTarget = 2, kJoint = 3;
    static constexpr int kJointLit = 1;
    static constexpr float kTouchAlpha = 0.2f;

    CEnergyChain();
    ~CEnergyChain() override;

    void Update(float dt) override;
    bool IsSolved() override { return completeFlag; }
    bool IsSpriteUsable(TSpriteStates* sprite) override { return sprite && sprite->mutex == kElement; }
    std::optional<std::string> SaveState() override { return SetTemplateGame::SaveState(); }
    bool LoadState(const char* text) override { return SetTemplateGame::LoadState(text); }
    bool ApplyDescriptionFields(GameStateRecord&, bool) override { return false; }

    void RecomputeEnergy();
    void SpreadEnergy(TSpriteStates* from);
    TSpriteStates* FindJoint(const TSpriteStates* a, const TSpriteStates* b);
    static bool SpritesTouch(const TSpriteStates* a, const TSpriteStates* b);

    std::set<const TSpriteStates*> m_setReached;

protected:
    // Its parts' needed states decide nothing: the game log names none of them.
    bool WonByNeededStates() const override { return false; }
};
