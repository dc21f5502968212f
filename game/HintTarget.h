// What the location's hint target search answers: the object to point at, a second place for the
// second half of the hint, and whether the answer is an inventory element of a running game rather
// than an object. The answer owns the stand-in objects the search made for interface items and
// game buttons, so they live exactly as long as a particle may still aim at them.
#pragma once
#include <string>
#include <vector>

#include "engine/util/engVector.h"
#include "world/WorldObjectRegistry.h"

class CWorldObject;

enum class HintTargetKind {
    None = 0,
    Object = 1,          // `object` is the world object to point at
    RunningElement = 2,  // an inventory element of a running game with a top view; no object
};

struct HintTarget {
    HintTargetKind kind = HintTargetKind::None;
    CWorldObject* object = nullptr;
    CWorldObject* second = nullptr;
    // Stand-ins made by the search (interface items, buttons that start games); owned here.
    std::vector<WorldObjectRef> proxies;

    bool Found() const { return kind != HintTargetKind::None; }
    bool IsProxy(const CWorldObject* candidate) const;
    // Forgets the answer and releases the stand-ins.
    void Clear();
};

// One arrow of the hint (an arrow animation with its particle): it fades in while active and
// out once its life has run down, and goes from the list when it has faded out.
struct HintArrow {
    engVector position;
    engVector particleOffset;
    float alpha = 0.0f;
    float angle = 0.0f;
    float life = 0.0f;
    bool active = true;
    bool drawn = true;
};

// The game the hint leads to (-1 none), and the request that the hint button's animation restart
// once after a press that showed no arrow.
int& HintGameNumber();
bool& HintButtonAnimationPending();
