/*
 * Adds using one object on another to the dragging that CFindObject provides. Update lets the base
 * class handle the frame first, then passes a press made with an object already in hand to TryUse,
 * which checks the target and the place and moves both objects to their next states. Progress
 * lives in those object states, and m_bMorphDone is worked out from them each frame unless a modal
 * dialog is open. The End key walks the objects through the same actions and state changes without
 * any dragging.
 */
#include "minigames/set_i/ObjectUseScene.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/CoreLog.h"
#include "core/SpriteHitTest.h"
#include "data/LocationRecords.h"
#include "data/WorldObjectRecords.h"
#include "engine/gfx/Sprite.h"
#include "flow/GameScreenLookups.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStateQueries.h"
#include "flow/HintButton.h"
#include "flow/TutorialPlayHooks.h"
#include "flow/SceneManager.h"
#include "game/GameWorldQueries.h"
#include "game/LocationHost.h"
#include "gui/BaseGui.h"
#include "gui/GuiHost.h"
#include "world/SpriteWorldObject.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {
// The held object counts as upright within this of -0.1 rad.
constexpr float kObjectUseUpright = 0.2f;
constexpr int kObjectUseTopLayer = 100000;
}  // namespace

CMorphObjectGame::~CMorphObjectGame() { SetHintButtonState(0); }

bool CMorphObjectGame::Init() {
    CFindObject::Init();
    const std::string radius = GetParam("radius");
    if (!radius.empty()) {
        // Text that is not a number gives 0, and so does a value that is not finite or lies beyond
        // 1e7 either way; PlacedOnTarget then tests by pixels.
        const double value = std::atof(radius.c_str());
        m_fUseRadius = std::isfinite(value) && std::fabs(value) <= 1e7 ? static_cast<float>(value) : 0.0f;
    }
    return true;
}

bool CMorphObjectGame::AreAllObjectsInLastState() {
    // The last state has index count - 1, so an object with 3 states is done at index 2 and one
    // with a single state from the start. Objects without a description do not hold the game open.
    for (CWorldObject* object : GetGameWorldQueries().ObjectsOfGame(this))
        if (object && object->GetDescription() && object->GetStateIndex() < object->GetStateCount() - 1) return false;
    return true;
}

bool CMorphObjectGame::IsComplete() { return AreAllObjectsInLastState() && CFindObject::IsComplete(); }

bool CMorphObjectGame::IsMiniGame() {
    CGameControlCenter* centre = GetSceneManager().GetGameControlCenter();
    return centre && centre->IsMiniGameInfoShown();
}

void CMorphObjectGame::Reset() {
    // The game's registered objects go before the scene is loaded again, so that the new set does
    // not join the old one.
    GetWorldObjectRegistry().RemoveGame(this);
    LoadSceneFile(GetDescription());
}

// ---- the frame ----

void CMorphObjectGame::Update(float dt) {
    LocationHost& host = GetLocationHost();
    if (!GetGameWorldQueries().ModalDialogOpen()) {
        const bool pressed = host.KeyWentDown(kLeftButton);
        // The object this location holds (an object already on its way back is no longer held).
        CWorldObject* heldBefore = pressed && !dragReturning ? draggedObject : nullptr;
        // The base class may pick up or drop an object on this same press, which is why heldBefore
        // is taken first. A press that only picks something up is thus not also tried as a use.
        CFindObject::Update(dt);
        if (pressed && !heldBefore && draggedObject) {
            const std::string pickup = GetParam("pickup_object_sound");
            if (!pickup.empty()) host.PlaySound(pickup, "srPickUpObjectSound.c_str()");
        }
        engVector pointer;
        host.PointerPosition(&pointer.x, &pointer.y);
        if (pressed && heldBefore && draggedObject) {
            CWorldObject* held = draggedObject;
            const bool done = TryUse(*held, pointer);
            // Read after TryUse, so after a right use "mode_param4" comes from the state the held
            // object has then, not from the one that named the target.
            const TStateHidingObjDesc* now = held->GetCurrentState();
            const bool keep = done && now && std::atoi(now->mode_param4.c_str()) == 1;
            // The location's own drop sent it back already: a kept object stays in the hand.
            if (draggedObject) dragReturning = !keep;
        }
        // Evaluated after the use above, so a state change made in this frame already counts.
        const bool all = AreAllObjectsInLastState();
        if (CBaseGui* place = GetGuiHost().FindGuiObject("place_desc")) place->SetVisible(true);
        // A sprite swap still running keeps the game open while a mini window other than the piece
        // puzzle and the height control is up.
        if (HasPendingSwaps() && AdditionalGameHoldsSwaps()) finishedFlag = false;
        m_bMorphDone = all && finishedFlag;
    }
    // Outside the dialog test, so the key also works while a modal dialog is open. m_bMorphDone
    // was set before this point and takes in the result in a later frame.
    if (!host.KeyWentDown(kEndKey)) return;
    for (CWorldObject* object : GetGameWorldQueries().ObjectsOfGame(this)) {
        if (!object) continue;
        // Each object takes at most its number of states steps; one that does not advance stops.
        for (int steps = 0; object->GetStateIndex() < object->GetStateCount() - 1; ++steps) {
            const int before = object->GetStateIndex();
            // Bounds an object whose index changes without ever reaching the last state. With 3
            // states, a normal walk from index 0 needs two steps.
            if (steps >= object->GetStateCount()) break;
            // The action runs before the state changes, in the same order as in TryUse.
            ActionForObjects(object);
            object->IterateState(-1, false);
            if (object->GetStateIndex() != before) continue;
            CoreLog("Object-use game %d: object '%s' does not advance from state %d", GetGameNumber(),
                    object->GetName().c_str(), before);
            break;
        }
    }
}

bool CMorphObjectGame::TryUse(CWorldObject& held, const engVector& pointer) {
    const TStateHidingObjDesc* state = held.GetCurrentState();
    if (!state) return false;
    std::vector<CWorldObject*> named;
    GetWorldObjectRegistry().CollectObjectsByDescriptionName(state->mode_param, named, nullptr);
    if (named.empty() || !named.front()) return false;
    CWorldObject& target = *named.front();
    // An empty "mode_param2" accepts any state; "2" demands that the target is at index 2.
    if (!state->mode_param2.empty() && target.GetStateIndex() != std::atoi(state->mode_param2.c_str())) return false;
    // Accepts rotations from -0.3 to 0.1 rad. Written as a negated comparison, it also turns away
    // NaN. This refusal is silent, as the wrong-use sound belongs to a wrong place only.
    if (!(std::fabs(held.GetRotation() + 0.1f) <= kObjectUseUpright)) return false;
    if (!PlacedOnTarget(held, target, pointer)) {
        const std::string wrong = GetParam("wrong_object_use_sound");
        if (!wrong.empty()) GetLocationHost().PlaySound(wrong, "srWrongObjectUseSound.c_str()");
        return false;
    }
    if (const THidingObjectDesc* desc = held.GetDescription()) RecordTutorialDragCombined(desc->type);
    // Both actions run before either object changes state, so each still sees the states the use
    // began with.
    ActionForObjects(&target);
    ActionForObjects(&held);
    target.IterateState(-1, false);
    target.active = true;
    held.layer = held.layerCopy = kObjectUseTopLayer;
    // The same pointer and grab offset that PlacedOnTarget tested, but without the hot spot, which
    // is subtracted there only for comparing pictures.
    held.SetPositionV({pointer.x - grabOffsetX, pointer.y - grabOffsetY});
    held.IterateState(-1, false);
    if (CGameControlCenter* centre = GetSceneManager().GetGameControlCenter()) centre->SetHintDialogsState(0);
    return true;
}

// Compares picture corners, position minus hot spot. Pointer (300,200), grab offset (10,5) and hot
// spot (20,15) give p = (270,180); a target at (310,210) with hot spot (30,20) gives q =
// (280,190). They are about 14.1 apart, so a radius of 15 accepts and 14 refuses.
bool CMorphObjectGame::PlacedOnTarget(CWorldObject& held, CWorldObject& target, const engVector& pointer) {
    Sprite* v = GetWorldObjectRegistry().GetLocationSprite(held.GetDragSpriteName());
    Sprite* w = target.GetDragObjectSprite();
    // If either picture is missing, both hot spots count as zero, so the distance test still
    // compares like with like.
    const bool both = v && w;
    const engVector hv = both ? engVector{v->hotX, v->hotY} : engVector{};
    const engVector hw = both ? engVector{w->hotX, w->hotY} : engVector{};
    const engVector p{pointer.x - grabOffsetX - hv.x, pointer.y - grabOffsetY - hv.y};
    const engVector* at = target.GetPosition();
    const engVector q = (at ? *at : engVector{}) - hw;
    // A target with a mask sprite goes to the pixel test even when a radius is set.
    if (m_fUseRadius > 0.0f && !target.GetMaskSprite()) return (p - q).Length() <= m_fUseRadius;
    return both && TestSpritesOverlap(v, p, w, q, 0.0f, 0, 0, false);
}

bool CMorphObjectGame::AdditionalGameHoldsSwaps() {
    if (!g_pAdditionalGame) return false;
    const TGame* desc = g_pAdditionalGame->GetDescription();
    return !desc || (desc->game_type != kPuzzleWindowType && desc->game_type != kHeightWindowType);
}

void CMorphObjectGame::Render() {
    CFindObject::Render();
    // A reference to a flag shared by the sprite world objects, so clearing it below ends the mode
    // for them all. It is read after the base drawing, which still runs with the flag set.
    bool& ownAlpha = CSpriteWorldObject::GamesDrawOwnAlpha();
    if (!ownAlpha) return;
    const int number = GetGameNumber();
    if (g_pGameControlCenter && GetGameState(number) != 1) g_pGameControlCenter->ReleaseGameSceneEffects(number);
    ownAlpha = false;
}
