// The click-iterate button: a button that moves a world object to its next state when clicked,
// but only while one of the objects it lists stands in the listed state. It stays hidden until the
// saved counter named like the button becomes non-zero, and is enabled only while a listed object
// is in its listed state (checked every 0.1 s).
#pragma once
#include <string>
#include <vector>

#include "gui/IterateGuiObject.h"

class CWorldObject;

// One "iterate_objects" pair: an object's description name and the state it must stand in.
struct ClickIterateTarget {
    std::string objectName;
    int stateIndex = 0;
};

// The pairs of an "iterate_objects" text: separated by " ", each a name and a state index
// separated by ","; a pair without a "," part is left out.
std::vector<ClickIterateTarget> ParseClickIterateTargets(const std::string& text);

class CClickIterateGuiObject : public CButton {
public:
    CClickIterateGuiObject();

    bool LoadParams() override;
    CBaseGui* Clone() override;
    void UpdateInput(float dt) override;
    void OnClick() override;
    bool SwapStateWith(CBaseGui* other, int state) override {
        CButton::SwapStateWith(other, state);
        return true;
    }

    // The first target of that exact name; null when none.
    const ClickIterateTarget* FindTarget(const std::string& objectName) const;
    // The world object the button would iterate now, or null.
    CWorldObject* FindTargetObject();

    float clickCheckTimer = 0;
    std::vector<ClickIterateTarget> targets;  // "iterate_objects"
};
