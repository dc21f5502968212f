/*
 * Polls the running game on a timer to decide whether the button is shown and enabled, and moves a
 * matching world object on when it is clicked. The target pairs parsed by LoadParams serve both
 * paths through FindTargetObject: the poll only asks whether a match exists, while the click acts
 * on the match. An additional game takes precedence over the main game in the search and in the
 * click.
 */
#include "gui/ClickIterateGuiObject.h"

#include <cstdlib>

#include "data/WorldObjectRecords.h"
#include "engine/util/StringSplit.h"
#include "gui/GuiHost.h"

namespace {

constexpr float kClickIterateCheckInterval = 0.1f;

CBaseGame* ClickIteratePlayedGame() {
    IGuiHost& host = GetGuiHost();
    CBaseGame* game = host.AdditionalGame();
    return game ? game : host.MainGame();
}

}  // namespace

// The text "door,2 lamp" gives the single target door in state 2. A state that is not a number
// becomes 0, because atoi returns 0 for it.
std::vector<ClickIterateTarget> ParseClickIterateTargets(const std::string& text) {
    std::vector<ClickIterateTarget> parsed;
    std::vector<std::string> pairs;
    SplitString(pairs, text, " ");
    for (const std::string& pair : pairs) {
        std::vector<std::string> parts;
        SplitString(parts, pair, ",");
        if (parts.size() < 2) continue;
        parsed.push_back({parts[0], std::atoi(parts[1].c_str())});
    }
    return parsed;
}

CClickIterateGuiObject::CClickIterateGuiObject() = default;

bool CClickIterateGuiObject::LoadParams() {
    CButton::LoadParams();
    // Starting at 0 makes the first UpdateInput with a positive dt check at once.
    clickCheckTimer = 0;
    targets = ParseClickIterateTargets(GetParamValue("iterate_objects"));
    return true;
}

CBaseGui* CClickIterateGuiObject::Clone() {
    auto* copy = new CClickIterateGuiObject();
    copy->CopyFrom(*this);
    copy->CopyButtonSettings(*this);
    copy->clickCheckTimer = clickCheckTimer;
    copy->targets = targets;
    CopyChildrenTo(copy);
    return copy;
}

const ClickIterateTarget* CClickIterateGuiObject::FindTarget(const std::string& objectName) const {
    for (const ClickIterateTarget& target : targets)
        if (target.objectName == objectName) return &target;
    return nullptr;
}

CWorldObject* CClickIterateGuiObject::FindTargetObject() {
    IGuiHost& host = GetGuiHost();
    if (!host.HasControlCentre() || !host.RunningGameDesc()) return nullptr;
    CBaseGame* game = ClickIteratePlayedGame();
    if (!game) return nullptr;
    for (CWorldObject* object : host.GameObjects(game)) {
        const THidingObjectDesc* desc = host.WorldObjectDescription(object);
        const ClickIterateTarget* target = desc ? FindTarget(desc->name) : nullptr;
        if (target && target->stateIndex == host.WorldObjectStateIndex(object)) return object;
    }
    return nullptr;
}

void CClickIterateGuiObject::UpdateInput(float dt) {
    CButton::UpdateInput(dt);
    clickCheckTimer -= dt;
    if (clickCheckTimer >= 0) return;
    clickCheckTimer = kClickIterateCheckInterval;
    IGuiHost& host = GetGuiHost();
    if (!IsVisible()) {
        if (host.HasProfile() && host.SavedCounter(uniqueName) != 0) SetVisible(true);
        // A button shown by this check gets its enabled flag only at the next one, 0.1 s later.
        return;
    }
    SetEnable(FindTargetObject() != nullptr);
}

void CClickIterateGuiObject::OnClick() {
    CButton::OnClick();
    // Searches afresh because the enabled flag can be up to one check interval old, and the object
    // may have changed state since.
    CWorldObject* object = FindTargetObject();
    CBaseGame* game = ClickIteratePlayedGame();
    if (!object || !game) return;
    IGuiHost& host = GetGuiHost();
    host.ActionForObjects(game, object);
    host.IterateWorldObject(object, -1, false);
}
