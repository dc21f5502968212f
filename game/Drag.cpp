// Dragging a world object of the location onto the object that waits for it: the start of the drag
// with its particle and press sound, the hover while dragging, the drop with its target rules and
// the wrong-target dialog, and the drawing of the dragged picture with its glide back at speed 4.
#include <cmath>

#include "core/MediaServices.h"
#include "core/SpriteHitTest.h"
#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "data/WorldObjectRecords.h"
#include "engine/gfx/Sprite.h"
#include "flow/GameScreenLookups.h"
#include "flow/TutorialPlayHooks.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/LocationHost.h"
#include "gui/BaseGui.h"
#include "gui/GuiHost.h"
#include "player/ProfileQueries.h"
#include "world/ObjectLoading.h"
#include "world/ParticleHint.h"
#include "world/StateRuntime.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

// Multiplied by the frame time, this gives the share of the remaining way covered in a frame,
// about 0.067 at 60 frames per second.
constexpr float kDragReturnSpeed = 4.0f;
constexpr float kDropTolerance = 20.0f;
constexpr int kDragPressedTrigger = 17;
constexpr int kCursorHidden = -1;

// The picture the drag shows: the object named by the drag sprite name, else its drag object.
Sprite* DragPictureOf(CWorldObject* object) {
    const std::string name = object->GetDragSpriteName();
    // A named object that isn't found or has no active sprite falls through to the next choice
    // instead of ending the search. The last choice may still give null, which DropDraggedObject
    // allows for.
    if (!name.empty())
        if (CWorldObject* picture = GetWorldObjectRegistry().FindObjectInGame(name, nullptr))
            if (Sprite* sprite = picture->GetActiveSpriteState()) return sprite;
    if (Sprite* sprite = object->GetDragObjectSprite()) return sprite;
    return object->GetDragOrMainSprite();
}

// The pieces are compared as numbers, so "1|3|5" contains 3. An empty list is handled by the
// caller, for whom it means no restriction.
bool DragListsNumber(const std::string& list, int value) {
    for (const std::string& piece : SplitStateList(list, "|"))
        if (CBaseGame::ParamNumber(piece) == value) return true;
    return false;
}

// The use entries (object, game) of a state for an item or dragged object's name.
std::vector<std::pair<std::string, int>> DragUseEntries(const TStateHidingObjDesc* state, const std::string& name) {
    std::vector<std::pair<std::string, int>> entries;
    InventoryCastTakes(state, name, &entries);
    return entries;
}

bool DragStateNamesUse(const TStateHidingObjDesc* state, const std::string& name) {
    return InventoryCastTakes(state, name);
}

}  // namespace

// Starts, switches or, with null, ends a drag. Ending it clears the old object's flag and removes
// the particle, but leaves dragReturning alone, so callers reset that themselves.
void CFindObject::StartDrag(CWorldObject* object) {
    if (!object) PlayDragPressEffects(nullptr);
    if (draggedObject && draggedObject != object) draggedObject->beingDragged = false;
    draggedObject = object;
    SetDraggedObject(object);
    if (!object) return;
    object->beingDragged = true;
    PlayDragPressEffects(object);
}

// A press on a drag object: its drag particle, its press sound, trigger 17 and the tutorial's
// pressed-drag text; without an object the drag particle goes and the grab offset is zeroed.
void CFindObject::PlayDragPressEffects(CWorldObject* object) {
    IParticleService* particles = GetMediaServices().particles;
    if (!object) {
        if (particles && dragEmitter != -1) particles->DestroyEmitter(dragEmitter);
        dragEmitter = -1;
        grabOffsetX = grabOffsetY = 0.0f;
        return;
    }
    const THidingObjectDesc* desc = object->GetDescription();
    // One emitter is held at a time, and dragEmitter of -1 means none. A repeated press therefore
    // doesn't create a second one.
    if (particles && dragEmitter == -1 && desc && !desc->particle_in_drag.empty()) {
        dragEmitter = particles->CreateEmitter(desc->particle_in_drag);
        if (dragEmitter != -1) {
            particles->StartEmitter(dragEmitter);
            particles->SetEmitterPosition(dragEmitter, desc->particle_in_drag_pos.x, desc->particle_in_drag_pos.y);
        }
    }
    const TStateHidingObjDesc* state = object->GetCurrentState();
    if (state && !state->drag_obj_press_sound.empty())
        GetLocationHost().PlaySound(state->drag_obj_press_sound, "pObjState->m_srDragObjPressSoundFx.c_str()");
    GetWorldObjectRegistry().FireTrigger(kDragPressedTrigger, object->GetName(), "");
    if (desc) RecordTutorialDragPressed(desc->name);
}

// Ends the drag at once, without the glide back.
void CFindObject::ResetDragPress() {
    StartDrag(nullptr);
    dragReturning = false;
}

void CFindObject::BeginDragOnPress(CWorldObject* object) {
    if (!object) return;
    const TStateHidingObjDesc* state = object->GetCurrentState();
    // With "1" the object's position goes right under the pointer. Otherwise the grabbed point
    // stays there: pointer 300 and object 280 give an offset of 20, which is subtracted again when
    // drawing and dropping.
    if (state && state->mode_param3 == "1") {
        grabOffsetX = grabOffsetY = 0.0f;
    } else {
        const engVector at = *object->GetPosition();
        grabOffsetX = framePointer.x - at.x;
        grabOffsetY = framePointer.y - at.y;
    }
    dragReturning = false;
    // The offset can be set before this call because StartDrag zeroes it only for a null object.
    StartDrag(object);
}

// The frame's drag: without a press the hover cursor runs and the frame ends; a press drops.
bool CFindObject::ProcessDragFrame(bool press) {
    if (!draggedObject) return false;
    if (!press) {
        HoverWhileDragging();
        return true;
    }
    lastDropDone = DropDraggedObject();
    return lastDropDone;
}

void CFindObject::HoverWhileDragging() {
    // Cleared first, so that the exit shows as hovered only if this frame finds the pointer over
    // it.
    exitHovered = false;
    CWorldObject* over = HoveredObject();
    const TStateHidingObjDesc* state = over ? over->GetCurrentState() : nullptr;
    if (!over || !over->active || !state || state->cursor.empty() || IsCursorOverInterface(false)) return;
    const bool replay = GetProfileQueries().ReplayMode();
    if (IsExitObject(over) && !replay) {
        pointerX = framePointer.x;
        pointerY = framePointer.y;
        exitArrowAngle = state->arrow_hint_rot;
        SetExitHover(false);
        // The ordinary cursor is hidden because RenderExitArrow sets the arrow as the cursor
        // instead.
        cursor = kCursorHidden;
        return;
    }
    if (replay && !(state->mode == "Click" || (state->mode.empty() && state->cursor.empty()))) return;
    const int index = GetLocationHost().CursorIndex(state->cursor);
    // A cursor name without an index leaves the current cursor as it is.
    if (index >= 0) cursor = index;
}

bool CFindObject::DragPictureOverlaps(Sprite* picture, const engVector& at, CWorldObject* target) {
    Sprite* sprite = target->GetActiveSpriteState();
    if (!picture || !sprite) return false;
    const engVector* position = target->GetPosition();
    const engVector mask = target->GetMaskPos();
    // A position marks the sprite's hot spot, so the hot spot is subtracted to get the corner and
    // the mask offset is added: position 400, hot spot 50 and mask 10 give 360. The at argument
    // must already be such a corner.
    const engVector targetAt{position->x - sprite->hotX + mask.x, position->y - sprite->hotY + mask.y};
    return TestSpritesOverlap(picture, at, sprite, targetAt, kDropTolerance, 0, 0, false);
}

bool CFindObject::DragPointOverObject(CWorldObject* object, const engVector& point) {
    Sprite* sprite = object->GetActiveSpriteState();
    if (!sprite) return false;
    const engVector* at = object->GetPosition();
    // A sprite of one pixel stands for the pointer, which lets the pixel test of two sprites
    // answer a point query.
    Sprite dot(0, 0, 0, 1, 1);
    return TestSpritesPixelOverlap(sprite, at->x - sprite->hotX, at->y - sprite->hotY, &dot, point.x, point.y, 0, 0.2f, 0);
}

// A press while an object is dragged: the first target that takes it advances; otherwise the wrong
// sound and the wrong-target dialog. True when the drop was done.
bool CFindObject::DropDraggedObject() {
    // Needs a dragged object; ProcessDragFrame returns early without one.
    CWorldObject* dragged = draggedObject;
    // This pointer is taken before any state advances, so the mode_param4 tests further down still
    // see the state in which the object was dropped.
    const TStateHidingObjDesc* dragState = dragged->GetCurrentState();
    const THidingObjectDesc* dragDesc = dragged->GetDescription();
    const std::string dragName = dragDesc ? dragDesc->name : std::string();
    GetProfileQueries().WriteSaveTrace("DragObj: " + dragName + " [" + std::to_string(dragged->GetStateIndex()) + "] used");
    const engVector pointer = framePointer;
    const engVector grab{grabOffsetX, grabOffsetY};
    Sprite* picture = DragPictureOf(dragged);
    // The corner of the dragged picture: pointer 500, grab offset 20 and hot spot 30 give 450.
    const engVector pictureAt{pointer.x - grab.x - (picture ? picture->hotX : 0.0f),
                              pointer.y - grab.y - (picture ? picture->hotY : 0.0f)};
    bool done = false;
    const LocationDeveloperSwitches& switches = GetLocationHost().DeveloperSwitches();
    // Both switches must be on for a drop to count without touching the target.
    const bool skipOverlap = switches.debugParticles && switches.debugParticlesDrop;

    std::vector<CWorldObject*> targets;
    // Without a current state the list stays empty, so the loop body can use dragState without a
    // null test.
    if (dragState) GetWorldObjectRegistry().CollectObjectsByDescriptionName(dragState->mode_param, targets, this);
    for (CWorldObject* target : targets) {
        const TStateHidingObjDesc* targetState = target->GetCurrentState();
        if (!targetState || target == dragged) continue;
        // An empty mode_param2 accepts the target in every state; otherwise the target's state
        // index has to be in the list.
        if (!dragState->mode_param2.empty() && !DragListsNumber(dragState->mode_param2, target->GetStateIndex())) continue;
        if (!target->active || !target->IsVisible()) continue;
        if (!skipOverlap && !DragPictureOverlaps(picture, pictureAt, target)) continue;
        // A target that names no objects takes whatever is dropped on it; one that does must name
        // the dragged object.
        if (!targetState->inventory_cast_obj.empty() && !DragStateNamesUse(targetState, dragName)) continue;
        // An nSpec of 0 makes each entry one further step in AddToNeedIterate, so repeated uses
        // add up.
        for (const auto& [object, game] : DragUseEntries(targetState, dragName)) AddToNeedIterate(game, object, 0, false, true);
        if (dragDesc) RecordTutorialDragCombined(dragDesc->type);
        // Both actions run before either object advances, so they still belong to the states that
        // matched. The target is then set active again, whatever its step did to that flag.
        ActionForObjects(target);
        ActionForObjects(dragged);
        target->IterateState(-1, false);
        target->active = true;
        // "1" keeps the object where it was dropped; otherwise it goes back to its base position
        // while its picture glides there.
        const bool backHome = dragState->mode_param4 != "1";
        dragged->SetPositionV(backHome ? dragged->basePosition : engVector{pointer.x - grab.x, pointer.y - grab.y});
        dragged->IterateState(-1, false);
        done = true;
        // One drop serves one target, even when the picture overlaps several.
        break;
    }

    if (!done) {
        const int type = description ? description->game_type : 0;
        const std::string wrong = GetParam("wrong_object_use_sound");
        // Games of type 1000 and 3000 make no wrong-use sound, but they still go through the
        // dialogs below.
        if (type != 1000 && type != 3000 && !wrong.empty())
            GetLocationHost().PlaySound(wrong, "srWrongObjectUseSound.c_str()");
        // Only the first object under the pointer that has a state reacts; the break at the end of
        // the body stops the search there.
        for (CWorldObject* object : GetGameWorldQueries().ObjectsOfGame(this)) {
            if (object == dragged || !DragPointOverObject(object, pointer)) continue;
            const TStateHidingObjDesc* state = object->GetCurrentState();
            if (!state) continue;
            // The text holds a dialog name, a semicolon and the object names it answers to. With
            // "cold;Key|Lamp", dropping Key or Lamp shows the dialog "cold".
            const size_t split = state->mode_param5.find(';');
            if (split != std::string::npos)
                for (const std::string& name : SplitStateList(state->mode_param5.substr(split + 1), "|"))
                    if (name == dragName)
                        if (CBaseGui* dialog = GetGuiHost().FindGuiObject(state->mode_param5.substr(0, split)))
                            dialog->SetVisible(true);
            if (!state->no_false_inventory_click_dialog) {
                object->OpenWrongObjectDialog(dragName);
                CBaseGui* shown = state->false_inventory_click_dialog.empty()
                                      ? nullptr
                                      : GetGuiHost().FindGuiObject(state->false_inventory_click_dialog);
                // With "2" the object stays hidden until the dialog closes and the drag ends here.
                // As draggedObject is then null, the glide set up below doesn't start.
                if (shown && dragState && dragState->mode_param4 == "2") {
                    dragged->HideUntilControlHidden(shown);
                    StartDrag(nullptr);
                    dragReturning = false;
                }
            }
            break;
        }
    }

    // Tested again because the drag may have ended above. A failed drop glides back, and so does a
    // successful one unless mode_param4 is "1".
    if (draggedObject) {
        dragReturning = true;
        if (done && dragState && dragState->mode_param4 == "1") dragReturning = false;
    }
    // A drop that leaves the object in place has nothing to glide, so the drag ends at once. In
    // the other cases RenderAfterGui ends it when the picture arrives.
    if (done && draggedObject && !dragReturning) {
        draggedObject->beingDragged = false;
        StartDrag(nullptr);
    }
    return done;
}

void CFindObject::RenderAfterGui(int unused) {
    // The base class draws first, so the dragged picture, the overlay and the hints come out above
    // its drawing, in that order.
    CBaseGame::RenderAfterGui(unused);
    LocationHost& host = GetLocationHost();
    if (draggedObject) {
        CWorldObject* object = draggedObject;
        const THidingObjectDesc* desc = object->GetDescription();
        if (desc && desc->tame_drag) grabOffsetX = grabOffsetY = 0.0f;
        const engVector home = *object->GetPosition();
        if (!dragReturning) {
            dragX = framePointer.x - grabOffsetX + (desc ? desc->drag_delta.x : 0.0f);
            dragY = framePointer.y - grabOffsetY + (desc ? desc->drag_delta.y : 0.0f);
        } else {
            // The glide back: a fixed share of the way per frame, arriving when within a pixel.
            const float step = std::min(1.0f, kDragReturnSpeed * std::max(lastFrameDt, 1.0f / 60.0f));
            dragX += (home.x - dragX) * step;
            dragY += (home.y - dragY) * step;
            if (std::fabs(home.x - dragX) < 1.0f && std::fabs(home.y - dragY) < 1.0f) {
                // The marks are cleared before drawing, so the object appears at its own position
                // in this frame too. StartDrag then empties draggedObject, which skips the block
                // below.
                SetDraggedObject(nullptr);
                object->beingDragged = false;
                object->Render();
                StartDrag(nullptr);
                dragReturning = false;
            }
        }
        if (draggedObject) {
            IParticleService* particles = GetMediaServices().particles;
            if (particles && dragEmitter != -1) particles->RenderEmitter(dragEmitter);
            // The object is drawn at the drag position by moving it for one call with its drag
            // marks off. Everything is put back afterwards; without that the shift would add up
            // frame after frame.
            SetDraggedObject(nullptr);
            const engVector saved = object->position;
            // Shifted by the difference, because position and GetPosition may differ: with
            // position 100, home 110 and dragX 310, the object goes to 300.
            object->SetPositionV({saved.x + (dragX - home.x), saved.y + (dragY - home.y)});
            object->beingDragged = false;
            object->Render();
            object->beingDragged = true;
            object->SetPositionV(saved);
            SetDraggedObject(object);
            const TStateHidingObjDesc* state = object->GetCurrentState();
            if (host.ObjectCursorOption() && GetGuiHost().CheatMode() && state && state->mode == "ActiveDrag")
                cursor = kCursorHidden;
        }
    }
    if (topOverlay) topOverlay->Render();
    // Hints are drawn last, above the overlay, and a hint in its idle phase is left out.
    if (!hintObjectsHidden) {
        for (CParticleHint* hint : {sceneHint, inventoryHint})
            if (hint && hint->GetPhase() != CParticleHint::PhaseIdle) hint->Render();
        RenderHintArrows();
    }
}
