// Ropes untangled on a curve (type 72): pegs ("mutex" 1 to 100) sit on one cubic curve (the four
// "points") at their parameter "min_height"; ropes ("mutex" 1000 and above) join the pegs numbered
// by "first_state" and "need_state". A peg is dragged along the curve by horizontal pointer motion
// (500 units cover it); on release the picture is solved when no two ropes cross. The knot (200),
// rope (300) and cap (400) records give the rope pictures. The state text is one 0 per sprite.
// Data keys of CGameConnectRope:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "points": list of exactly four x,y points, the cubic curve the pegs sit on; required (else every peg sits at
//     0,0).
//   each peg ("mutex" 1 to 100, its number):
//     "min_height": number 0 to 1, its place on the curve; default 0.
//     "press_sound": sound name; default none. Picked up.
//     "user_sound1": sound name; default none. While it slides.
//   each rope ("mutex" 1000 and above):
//     "first_state", "need_state": whole numbers, the two pegs it joins; default 0 (no rope).
//   the rope pictures ("mutex" 200 the knot at rope ends, 300 the rope, stretched, 400 the cap over rope ends):
//     "States": sprite names; required: image 0 drawn. Records of "mutex" 0 are drawn at their "position".
//   Worked example: tests/minigames/harness/fixtures/SetKFixtures.cpp
#pragma once
#include <map>
#include <optional>
#include <string>

#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CGameConnectRope : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kDragging = 1;
    static constexpr int kLastPeg = 100, kKnotMutex = 200, kRopeImageMutex = 300, kCapMutex = 400, kFirstRope = 1000;
    static constexpr float kDragWidth = 500.0f;

    ~CGameConnectRope() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // The curve's point at t; (0, 0) unless "points" holds exactly four points.
    engVector CurvePoint(float t) const;
    // True when the directions are parallel, or when the lines meet strictly inside both segments
    // (more than 0.9 from either midpoint's far side): ropes sharing an end do not cross.
    static bool SegmentsCross(const engVector& a1, const engVector& b1, const engVector& a2, const engVector& b2);
    TSpriteStates* FindPegAt(const engVector& point);
    TSpriteStates* FindByNumber(int number);
    bool AreRopesUntangled();
    static bool IsPeg(const TSpriteStates& sprite) { return sprite.mutex >= 1 && sprite.mutex <= kLastPeg; }

    int m_nState = kIdle;
    std::map<int, TSpriteStates*> m_mapSprites;
    int m_nDragPeg = 0;
    float m_fDragT = 0.0f;
    engVector m_vLastMouse;

private:
    bool RopeEnds(const TSpriteStates& rope, engVector& a, engVector& b);
    engVector MeanFarEnd(int peg, const engVector& at);
};
