/*
 * Runs a puzzle in which the player drags one piece over path pieces while buttons slide those
 * pieces about. InitGame fills the lists from the data, and UpdateGame then drives everything
 * through the phase: Press starts a drag or a shift, Drag moves the piece by one step a frame, and
 * ShiftEnded wraps a row or changes the mode once a shift is over. Press, Drag and the win test
 * rest on ObjectsOverlap, which compares two pictures at given places. A reached target and a
 * finished skip lead into the same timed wait, which ends in Solve.
 */
#include "minigames/set_c/LabyrinthMove2.h"

#include <algorithm>
#include <cmath>

#include "core/DebugDraw.h"
#include "core/SpriteHitTest.h"
#include "data/ParamLookup.h"
#include "data/WorldObjectRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/util/StringSplit.h"
#include "game/minigames/EmptyState.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/MiniGameTweens.h"
#include "minigames/shared/TemplateSetUps.h"
#include "world/StateRuntime.h"
#include "world/WorldObject.h"

namespace {
constexpr int kLabyrinth2Linear = 1;  // ease_linear

int LabyrinthMove2Ms(const std::string& text) { return static_cast<int>(SetMiniGame::NumberOf(text)); }

engVector LabyrinthMove2Point(const engVector& offset, const engVector& at) {
    return {SetMiniGame::CoordinateOf(offset.x + at.x), SetMiniGame::CoordinateOf(offset.y + at.y)};
}

// The object's collision picture: the sprite of its state's "mask_sprite_second_state" (for the
// moving side only), else of its "mask_sprite", else of its "sprite"; none without a state.
Sprite* LabyrinthMove2Picture(CWorldObject* object, bool secondMask) {
    const TStateHidingObjDesc* state = object ? object->GetCurrentState() : nullptr;
    const TStateRuntime* runtime = object ? object->GetCurrentStateRuntime() : nullptr;
    if (!state || !runtime) return nullptr;
    // The choice goes by the names in the state, not by the sprites: where a mask is named but its
    // sprite is null, null comes back instead of the next picture, and ObjectsOverlap reports no
    // overlap.
    if (secondMask && !state->mask_sprite_second_state.empty()) return runtime->secondMaskSprite;
    if (!state->mask_sprite.empty()) return runtime->maskSprite;
    return runtime->sprite;
}

// Where the picture's top-left pixel lies: the point less the sprite's hot spot and the object's
// pivot, cut to whole pixels.
engVector LabyrinthMove2Corner(CWorldObject* object, const Sprite* picture, const engVector& at) {
    // With the point at 250.6, a hot spot of 20 and a pivot of 10 the corner is 220.6, cut to 220.
    // The cut goes towards zero, so -3.7 becomes -3.
    const engVector corner = at - engVector{picture->hotX, picture->hotY} - object->pivot;
    return {std::trunc(corner.x), std::trunc(corner.y)};
}
}  // namespace

std::optional<std::string> CLabyrinthMove_2::SaveState() { return SaveEmptyState(); }
bool CLabyrinthMove_2::LoadState(const std::string& text) { return LoadEmptyState(text); }

// The places are passed in, not read from the objects, so Drag can test a place before the piece
// stands there. The order of the two matters: the first may use its second mask, so the moving
// piece has to come first.
bool CLabyrinthMove_2::ObjectsOverlap(CWorldObject* a, CWorldObject* b, const engVector& atA, const engVector& atB) {
    Sprite* pictureA = LabyrinthMove2Picture(a, true);
    Sprite* pictureB = LabyrinthMove2Picture(b, false);
    if (!pictureA || !pictureB) return false;
    return TestSpritesOverlap(pictureA, LabyrinthMove2Corner(a, pictureA, atA), pictureB,
                              LabyrinthMove2Corner(b, pictureB, atB), 255, 0, 0, false);
}

// Tests a point, not the whole picture, and counts the edges as inside: a corner x of 100 and a
// width of 600 accept 100 to 700.
bool CLabyrinthMove_2::IsInsideField(float x, float y) const {
    const engVector corner = addParams.vec_val2, size = addParams.vec_val3;
    return corner.x <= x && x <= corner.x + size.x && corner.y <= y && y <= corner.y + size.y;
}

bool CLabyrinthMove_2::IsTargetReached() {
    CWorldObject* target = FindObject(addParams.value4);
    if (!movingObject || !target) return false;
    return ObjectsOverlap(movingObject, target, *movingObject->GetPosition(), *target->GetPosition()) &&
           mode == static_cast<int>(NumberOf(addParams.value5));
}

CLabyrinthMove_2::TButton* CLabyrinthMove_2::FindButtonByName(const std::string& name) {
    for (const auto& button : buttons)
        if (button->object->GetName() == name) return button.get();
    return nullptr;
}

CLabyrinthMove_2::TMask* CLabyrinthMove_2::FindMaskByName(const std::string& name) {
    for (const auto& mask : masks)
        if (mask->object->GetName() == name) return mask.get();
    return nullptr;
}

void CLabyrinthMove_2::ClearLists() {
    masks.clear();
    buttons.clear();
    mode = 1;
    activeButton = nullptr;
    skipObjects.clear();
    solvedTimer = 0.0f;
}

int CLabyrinthMove_2::ShiftMs() const {
    return addParams.value2.empty() ? kDefaultShiftMs : LabyrinthMove2Ms(addParams.value2);
}

void CLabyrinthMove_2::InitGame() {
    phase = kWaiting;
    ClearLists();
    BeginSetUp();
    addParams = m_SoundParam = skipParams = TParam{};
    FindParamGroup(behavior.params, "AddParams", addParams);
    FindParamGroup(behavior.params, "Sounds", m_SoundParam);
    FindParamGroup(behavior.params, "Skip", skipParams);
    const std::vector<TParam> list = behavior.params;
    for (const TParam& entry : list) {
        if (entry.name == "Button") {
            CWorldObject* object = FindObject(entry.value);
            if (!object) continue;
            auto button = std::make_unique<TButton>();
            button->object = object;
            object->SetState(1, false);
            const engVector at = LabyrinthMove2Point(windowOffset, entry.vec_val1);
            object->SetPosition(at.x, at.y);
            // -1 marks a button that leaves the mode as it is. ShiftEnded wraps a row for such
            // buttons only, so a button with both a mode and a direction does not wrap.
            button->mode = entry.value2.empty() ? -1 : static_cast<int>(NumberOf(entry.value2));
            button->shift = {CoordinateOf(entry.vec_val2.x), CoordinateOf(entry.vec_val2.y)};
            button->direction = entry.value4;
            // "1|3" lets the button work in modes 1 and 3. While the list is empty, Press finds no
            // match and refuses the button.
            SplitToInts(button->activeModes, entry.value3, "|");
            for (const std::string& name : entry.actions)
                if (CWorldObject* moved = FindObject(name)) button->objects.push_back(moved);
            buttons.push_back(std::move(button));
        } else if (entry.name == "Mask") {
            CWorldObject* object = FindObject(entry.value);
            if (!object) continue;
            object->SetState(1, false);
            const engVector at = LabyrinthMove2Point(windowOffset, entry.vec_val1);
            object->SetPosition(at.x, at.y);
            object->SetVisible(false);
            masks.push_back(std::make_unique<TMask>(TMask{object, static_cast<int>(NumberOf(entry.value2))}));
        }
    }
    movingObject = FindObject(addParams.value);
    if (movingObject) {
        const engVector at = LabyrinthMove2Point(windowOffset, addParams.vec_val1);
        movingObject->SetPosition(at.x, at.y);
        movingObject->SetState(1, false);
    }
}

void CLabyrinthMove_2::EnterSolvedWait() {
    phase = kSolvedWait;
    solvedTimer = 0.0f;
}

void CLabyrinthMove_2::Press(const PointerFrame& pointer, TButton* button) {
    if (!pointer.pressed || pointer.overInterface || !movingObject) return;
    if (!button) {
        if (pointer.under == movingObject) phase = kDragging;
        return;
    }
    if (std::find(button->activeModes.begin(), button->activeModes.end(), mode) == button->activeModes.end()) return;
    const engVector at = *movingObject->GetPosition();
    if (!button->direction.empty()) {
        for (CWorldObject* object : button->objects)
            if (ObjectsOverlap(movingObject, object, at, *object->GetPosition())) return;
    } else {
        // The shift is taken away from the piece's y, and the result must lie in the window, edges
        // included. With a window of 100 to 500, a piece at 150 and a shift of 80 give 70, and the
        // press is refused.
        const float y = at.y - button->shift.y;
        if (y < addParams.vec_val5.x || y > addParams.vec_val5.y) return;
    }
    activeButton = button;
    // A button that moves nothing has no tween to end its shift: the shift ends at once.
    if (button->objects.empty()) {
        ShiftEnded();
        return;
    }
    // The base position keeps the place from before the shift. ShiftEnded reads it to find the
    // free slot at the far end of the row, so it must be stored before the tween moves the object.
    for (CWorldObject* object : button->objects) {
        *object->GetBasePosition() = *object->GetPosition();
        StartMoveTween(object, button->shift.x, button->shift.y, ShiftMs(), 1, false, 0, kLabyrinth2Linear,
                       MakePhase3Listener(*this));
    }
    phase = kShifting;
}

void CLabyrinthMove_2::Drag(const PointerFrame& pointer) {
    if (!pointer.held || !movingObject) {
        phase = kWaiting;
    } else {
        const engVector position = *movingObject->GetPosition();
        // The step has a fixed length per frame and does not depend on the frame time. From
        // (100,100) towards (130,140) with a "value3" of 10 it is (6,8), so the tries are
        // (106,108), (106,100) and (100,108); the last two let the piece slide along one axis when
        // the full step finds no path.
        const engVector step = Vector2Normalize(pointer.at - position) * NumberOf(addParams.value3);
        const engVector c = position + step;
        const engVector tries[] = {c, {c.x, position.y}, {position.x, c.y}};
        const engVector* accepted = nullptr;
        // The pieces are asked in the order of the data and the first accepted place ends the
        // search, so an early piece that takes a one-axis step wins over a later one that would
        // take the full step.
        for (const auto& mask : masks) {
            const engVector piece = *mask->object->GetPosition();
            // The first point of the three that lies on the piece decides for this piece: outside the
            // field it sends the search on to the next piece, not to the next point.
            for (const engVector& candidate : tries) {
                if (!ObjectsOverlap(movingObject, mask->object, candidate, piece)) continue;
                if (IsInsideField(candidate.x, candidate.y)) accepted = &candidate;
                break;
            }
            if (accepted) break;
        }
        if (accepted) {
            if (accepted->x != position.x || accepted->y != position.y)
                KeepDataSoundPlaying(m_SoundParam.value, "m_SoundParam.m_Value.c_str()");
            movingObject->SetPosition(accepted->x, accepted->y);
        }
    }
    if (IsTargetReached()) EnterSolvedWait();
}

// Runs from phase kShiftDone, or straight from Press for a button without objects. The phase goes
// back to waiting first, so the early returns below cannot leave the game stuck in a shift.
void CLabyrinthMove_2::ShiftEnded() {
    phase = kWaiting;
    TButton* button = activeButton;
    if (!button) return;
    if (button->mode == -1 && !button->direction.empty() && !button->objects.empty()) {
        if (TMask* first = FindMaskByName(button->objects.front()->GetName())) {
            std::vector<TMask*> row;
            for (const auto& mask : masks)
                if (mask->group == first->group) row.push_back(mask.get());
            if (row.size() >= 2) {
                std::stable_sort(row.begin(), row.end(), [](const TMask* a, const TMask* b) {
                    return a->object->GetPosition()->x < b->object->GetPosition()->x;
                });
                if (button->direction == "left") {
                    // Three pieces at x 100, 200 and 300 shifted left by 100 stand at 0, 100 and
                    // 200. The front one, now at 0, goes to 300, the place the last one had before
                    // the shift. "right" does the same from the other end.
                    const engVector to = *row.back()->object->GetBasePosition();
                    row.front()->object->SetPosition(to.x, to.y);
                } else if (button->direction == "right") {
                    const engVector to = *row.front()->object->GetBasePosition();
                    row.back()->object->SetPosition(to.x, to.y);
                }
            }
        }
    }
    if (button->mode != -1) mode = button->mode;
}

void CLabyrinthMove_2::UpdateGame(float dt) {
    if (!InputGateOpen()) return;
    const PointerFrame pointer = ReadPointer();
    // Each entry sets the timer back to 0, so the phase is tested first; otherwise a piece resting
    // on the target would restart the wait every frame.
    if (phase != kSolvedWait && IsTargetReached()) EnterSolvedWait();
    TButton* button = pointer.under ? FindButtonByName(pointer.under->GetName()) : nullptr;
    if (!skipObjects.empty() && phase != kSolvedWait) {
        for (CWorldObject* object : skipObjects)
            if (object->GetFirstTween()) return;
        EnterSolvedWait();
    }
    switch (phase) {
        case kWaiting:
            Press(pointer, button);
            break;
        case kDragging:
            Drag(pointer);
            break;
        case kShiftDone:
            if (activeButton) ShiftEnded();
            break;
        case kSolvedWait:
            solvedTimer += dt;
            // The delay must be passed, not just met: frames of 0.5 s solve on the fourth, at 2.0.
            if (solvedTimer > kSolvedDelay) {
                Solve();
                phase = kFinished;
            }
            break;
        default:
            break;
    }
}

bool CLabyrinthMove_2::Skip() {
    skipObjects.clear();
    if (skipParams.actions.empty()) {
        PuzzleBase::Skip();
        return true;
    }
    for (size_t i = 0; i < skipParams.actions.size(); ++i) {
        CWorldObject* object = FindObject(skipParams.actions[i]);
        if (!object) continue;
        // The index counts the names in the data, found or not, so a missing object does not shift
        // the points and times of those after it.
        const long index = static_cast<long>(i);
        const engVector to = LabyrinthMove2Point(windowOffset, PointAt(skipParams.points, index));
        const engVector at = *object->GetPosition();
        // The tween gets the present place less the goal, the same sign that Press uses for a
        // button's shift: from x 300 to x 200 it gets 100.
        StartMoveTween(object, at.x - to.x, at.y - to.y, LabyrinthMove2Ms(TextAt(skipParams.actions3, index)), 1, false,
                       LabyrinthMove2Ms(TextAt(skipParams.actions2, index)), kLabyrinth2Linear);
        skipObjects.push_back(object);
    }
    return false;
}

void CLabyrinthMove_2::RenderInterface() {
    CFindObject::RenderInterface();
    if (!AreConditionsMet()) return;
    // The clip is the same rectangle that IsInsideField tests, and it cuts the path pieces alone.
    // It is lifted before the buttons are drawn, and the moving piece comes last, on top of the
    // rest.
    SetClipRect(addParams.vec_val2, addParams.vec_val3);
    for (const auto& mask : masks) {
        mask->object->SetVisible(true);
        mask->object->Render();
        mask->object->SetVisible(false);
    }
    ResetClipping();
    for (const auto& button : buttons) button->object->Render();
    if (movingObject) movingObject->Render();
}
