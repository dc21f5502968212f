// The plugs on ropes (type 271): a press picks up a plug ("mutex" 100), the next drops it; the first
// free socket ("mutex" 150) of its kind ("brush") whose image overlaps the plug takes it at the
// socket's "need_position", else it flies back at 333 units a second. The recount (at a pick and
// after an acceptance) gives each socket to the first overlapping plug within 50 of its drop point,
// which takes the socket's "paint". Ropes join the plugs of a group ("sequence"), drawn stretched
// with the group's "strings" image or the one "border_spt" image. Solved when every counter ("mutex"
// 200) sums its group's values to its "paint". No state text (rule K).
// Data keys of CConnectRope_5:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "strings": list of picture names, the rope of group 1, 2, ... (each entry may also be "a|b"); default
//     empty.
//     "border_spt": picture name of every group's rope when "strings" names none; default none (no rope
//     drawn).
//     "user_sound1": sound name played when a plug is picked up; default none.
//     "user_sound2": sound name played on every click while a plug is carried; default none.
//     "type_no_demo": flag 0/1; default 0 (1: tuning texts are written beside every plug).
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "visible": flag 0/1; default 1 (0: neither drawn nor found under the pointer).
//     "cursor": cursor name shown over the sprite; default none.
//   each plug ("mutex" 100), picked up by a click and dropped by the next on a free socket of its kind:
//     "sequence": whole number, its group; the two plugs of a group are joined by the group's rope; default 0
//     (no rope).
//     "brush": whole number, its kind; default 0.
//     "mask_spt": picture name standing in for it in the drop and recount tests; default none (its image).
//     "States": images 1 normal, 2 under the pointer, 3 carried; required.
//   each socket ("mutex" 150):
//     "paint": whole number, the value a plug in it takes; default 0.
//     "brush": whole number, its kind; default 0.
//     "need_position": x,y pair, where a dropped plug stands; default 0,0.
//     "mask_spt": picture name standing in for it in the drop test; default none (its image).
//     "States": image 1 its look; required.
//   each counter ("mutex" 200):
//     "sequence": whole number, the group it sums; default 0.
//     "paint": whole number, the sum required; default 0. The game is won when every counter's sum is its
//     own.
//     "States": images 1 unsatisfied, 3 satisfied; required.
//   Worked example: tests/minigames/harness/fixtures/SetFFixtures.cpp
#pragma once
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class Sprite;

class CConnectRope_5 : public SetFGame {
public:
    static constexpr int kPlugMutex = 100, kSocketMutex = 150, kCounterMutex = 200;
    static constexpr int kPhaseCarry = 1, kPhaseCheck = 3, kPhaseReturn = 6;
    static constexpr int kImageCarried = 3, kImageMet = 3;
    static constexpr float kReturnSpeed = 1.0f, kRecountReach = 50.0f, kOverlapAlpha = 0.2f;

    struct TRope {
        engVector from, to;
        int group = 0;
    };

    CConnectRope_5();
    ~CConnectRope_5() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    void UpdateHover(TSpriteStates* sprite);
    // Each socket free, then taken by the first plug in list order whose image overlaps it, when
    // that plug lies within 50 of the socket's drop point (the plug takes its value).
    void UpdateSockets();
    // Every counter's group sum (the running sum into each plug's "parent") against its "paint".
    bool CheckSums();
    void BuildRopes();
    // The socket's and plug's shown images overlap where both are solid (alpha above 0.2).
    static bool ImagesOverlap(const TSpriteStates& a, const TSpriteStates& b);

    engVector m_vDragOffset;
    TSpriteStates* m_pDragObj = nullptr;
    Sprite* m_pRopeImage = nullptr;
    std::vector<TRope> m_vRopes;
    std::vector<Sprite*> m_vRopeImages;

private:
    void Drop();
    void DrawRope(Sprite* image, const TRope& rope, uint32_t colour) const;
    void RenderTuningTexts(const TSpriteStates& plug) const;
};
