// Turn the circles until every needle stands at its end (type 505). Each dragged circle carries a
// curve, a value for every whole degree of its turn; each needle adds up the circles' values at its
// own angular offset and stands on its straight track where that sum puts it (100: the end). The
// lock opens once every needle's target lies within its tolerance of its end. A debug panel may draw
// the curves. The empty state text: a restored game starts from its data.
// Data keys of CCircleLockpick:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", each group "Circle":
//     "value": object name (in "puzzle_objects"); required: the circle (a group naming no object is skipped).
//     "points": x,y points; required: the key points of its curve, x a whole degree (0 to 360) and y the
//     value there. The degrees between are filled in straight lines (rounded down), before the first and
//     after the last with that key's value.
//     "value2": hexadecimal ARGB colour; default 0. The curve's colour in the developer panel.
//   the behaviour file, "params", each group "Needle":
//     "value": object name (in "puzzle_objects"); required: the needle (a group naming no object is skipped).
//     "value2": whole number, degrees; default 0. Its angular offset: it adds up the circles' values at
//     their turn plus this.
//     "value3": number, pixels; default 0. How near its end the needle must come.
//     "vec_val1": x,y point; default 0,0. Its start (a sum of 0).
//     "vec_val2": x,y point; default 0,0. Its end (a sum of 100).
//   the behaviour file, "params", group "Debug":
//     "value": text; default empty (no panel). Not empty: the developer panel of the curves shows.
//     "vec_val1": x,y point; default 0,0. The panel's place.
//   Worked example: tests/minigames/harness/fixtures/SetBFixtures.cpp
#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/util/engVector.h"
#include "minigames/shared/SetMiniGame.h"

struct LockpickCircle {
    CWorldObject* object = nullptr;
    std::map<int, float> curve;  // whole degree -> value; every degree of 0 to 360 once built
    uint32_t colour = 0;         // ARGB, in the debug panel
};

struct LockpickNeedle {
    CWorldObject* object = nullptr;
    int offset = 0;  // degrees
    engVector start, end, target;
    float tolerance = 0.0f;  // pixels
    float speed = 3.0f;      // the speed unit of MoveTowards
};

class CCircleLockpick : public SetMiniGame {
public:
    static constexpr int kWaiting = 0, kDragging = 1, kSolved = 10;

    CCircleLockpick();
    ~CCircleLockpick() override;

    void InitGame() override;
    void UpdateGame(float dt) override;
    void RenderInterface() override;

    // The curve of the key points: a key per truncated x (the first point of a key counts), every
    // degree of 0 to 360 between two keys filled along the straight line between them (the floor of
    // it); a degree before the first key or after the last takes the nearest key's value; no key
    // points give 0 everywhere.
    static std::map<int, float> BuildCurve(const std::vector<engVector>& points);
    // The sum of every circle's value at its turn plus the offset (degrees).
    float CurveSum(int offset) const;
    // The needles whose target lies farther than their tolerance from their end.
    int NeedlesOff() const;

    engVector lastPointer;  // the pointer at the last dragging step
    bool debug = false;
    engVector debugOrigin;
    CWorldObject* grabbed = nullptr;
    std::vector<LockpickCircle> circles;
    std::vector<LockpickNeedle> needles;

private:
    void UpdateNeedles(float dt);
    void RenderDebugGraph();
};
