/*
 * Runs a puzzle in which objects are carried by clicks to watch places and then checked.
 * ReadGroups loads the parameters, UpdateGame drives the phases, and TakeUp and PutDown begin and
 * end a carry. Placed objects are all moved to one point, so a drop is recorded in the object's
 * state, chosen by the place, and in the place's entry in fillFlags. AllCorrect later judges the
 * states alone, and Skip sets them directly before going through the same check.
 */
#include "minigames/set_b/StackPot.h"

#include <algorithm>
#include <cstdlib>

#include "data/ParamLookup.h"
#include "engine/util/StringSplit.h"
#include "flow/GameCursor.h"
#include "minigames/shared/MiniGameTweens.h"
#include "world/WorldObject.h"

namespace {
constexpr int kPotLinearEasing = 0;
// A carry object at this state or above is placed (or otherwise out of play) and cannot be taken.
constexpr int kPotFirstPlacedState = 2;

std::vector<int> PotInts(const std::string& text) {
    std::vector<int> out;
    if (!text.empty()) SplitToInts(out, text, "|");
    return out;
}

int PotEntryOr0(const std::vector<int>& list, long index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : 0;
}

long PotIndexOf(const std::vector<std::string>& list, const std::string& name) {
    const auto found = std::find(list.begin(), list.end(), name);
    return found == list.end() ? -1 : static_cast<long>(found - list.begin());
}
}  // namespace

void CStackPot::ReadGroups() {
    additional = dragObjects = watchElements = sounds = unlockButton = TParam{};
    FindParamGroup(behavior.params, "AdditionalParam", additional);
    FindParamGroup(behavior.params, "DragObjects", dragObjects);
    FindParamGroup(behavior.params, "WatchElements", watchElements);
    FindParamGroup(behavior.params, "Sounds", sounds);
    FindParamGroup(behavior.params, "UnlockButton", unlockButton);
    FindParamGroup(behavior.params, "SkipParam", unlockButton);
    // The flags are a working copy: PutDown changes them, and the next ReadGroups fills them
    // afresh from the behaviour data.
    fillFlags = watchElements.actions3;
    placeStates = PotInts(watchElements.value);
}

void CStackPot::InitGame() {
    BeginSetUp();
    phase = kIdle;
    carried = nullptr;
    ReadGroups();
    checkTimer = NumberOf(additional.value);
    for (const std::string& name : dragObjects.actions) {
        CWorldObject* object = FindObject(name);
        if (!object) continue;
        object->hitTest = true;
        ApplyListState(name, 0);
        // The game starts again from its data: a carry object placed (moved out of the window) or
        // carried when the game was left comes back to where it first stood.
        engVector start;
        if (StartPlaceOf(object->GetName(), start)) object->SetPositionV(start);
    }
    for (const std::string& name : watchElements.actions) {
        CWorldObject* place = FindObject(name);
        if (!place) continue;
        place->hitTest = true;
        place->SetState(0, false);
    }
    for (size_t i = 0; i < additional.actions.size(); ++i)
        if (CWorldObject* object = FindObject(additional.actions[i]))
            object->IterateState(std::atoi(TextAt(additional.actions2, static_cast<long>(i)).c_str()), false);
    SetButtonState(0);
}

// The carry list is searched first, so a name in both lists is read as a carry object. From the
// list "3|4|5", index 1 gives 4 and index 7 falls back to 3; an empty list gives 0.
int CStackPot::StateFromList(const std::string& name, int index) const {
    long at = PotIndexOf(dragObjects.actions, name);
    const std::vector<std::string>* lists = &dragObjects.actions2;
    if (at < 0) {
        at = PotIndexOf(watchElements.actions, name);
        lists = &watchElements.actions2;
    }
    if (at < 0) return 0;
    const std::vector<int> list = PotInts(TextAt(*lists, at));
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)]
                                                                   : PotEntryOr0(list, 0);
}

void CStackPot::ApplyListState(const std::string& name, int index) {
    if (CWorldObject* object = FindObject(name)) object->IterateState(StateFromList(name, index), true);
}

bool CStackPot::AllPlacesFilled() const {
    // An empty flag list passes as filled, since all_of is true for no elements.
    return std::all_of(fillFlags.begin(), fillFlags.end(), [](const std::string& flag) { return flag == "1"; });
}

void CStackPot::ShowPlaceResult(CWorldObject* place, bool right) const {
    // Without a state list the places keep their looks during the check.
    if (placeStates.empty()) return;
    // With the states 0|1|2|3 a right object shows 3 and a wrong one 2; a single entry serves for
    // both.
    const size_t last = placeStates.size() - 1;
    const size_t shown = right ? last : (last == 0 ? 0 : last - 1);
    place->IterateState(placeStates[shown], false);
}

// An object's state tells which place it went to. Dropped on a place whose index is 2, an object
// with the list "0|1|4|5" takes state 4, and is right if 4 is expected. A missing object or place
// is passed over without being counted, so the totals then differ and the result is false.
bool CStackPot::AllCorrect() {
    size_t k = 0;
    size_t count = 0;
    for (const std::string& name : dragObjects.actions) {
        CWorldObject* object = FindObject(name);
        CWorldObject* place = FindObject(TextAt(watchElements.actions, static_cast<long>(k)));
        if (!object || !place) continue;
        const int expected = std::atoi(TextAt(unlockButton.actions, static_cast<long>(k)).c_str());
        const bool right = object->GetStateIndex() == expected;
        ShowPlaceResult(place, right);
        count += right ? 1 : 0;
        ++k;
    }
    return count == dragObjects.actions.size();
}

void CStackPot::SetButtonState(size_t which) {
    CWorldObject* button = FindObject(unlockButton.value);
    if (button) button->IterateState(PotEntryOr0(PotInts(unlockButton.value2), static_cast<long>(which)), false);
}

void CStackPot::TakeUp(CWorldObject* object, const engVector& pointer) {
    carried = object;
    object->SetZOrder(kCarriedZ);
    // The object follows the pointer, so its own hit test goes off to let the pointer find the
    // place beneath it.
    object->hitTest = false;
    ApplyListState(object->GetName(), 1);
    // Both values are taken before the first carried move. An object at 100,50 clicked at 110,60
    // gets the offset -10,-10, which the carrying phase adds to the pointer, so the object does
    // not jump.
    home = *object->GetPosition();
    carryOffset = home - pointer;
    phase = kCarrying;
}

void CStackPot::PutDown(CWorldObject* under) {
    const long j = under ? PotIndexOf(watchElements.actions, under->GetName()) : -1;
    if (j >= 0 && TextAt(fillFlags, j) == "0") {
        fillFlags[static_cast<size_t>(j)] = "1";
        // The place's index p is used twice, for the entry of the object's own state list and for
        // the entry of placeStates that the place shows.
        const int p = StateFromList(under->GetName(), 0);
        ApplyListState(carried->GetName(), p);
        under->IterateState(PotEntryOr0(placeStates, p), false);
        under->hitTest = false;
        carried->SetPositionV(dragObjects.vec_val1);
    } else {
        ApplyListState(carried->GetName(), 0);
        AddMoveTween(carried, home, kFlightHomeMs, 1, false, 0, kPotLinearEasing);
        carried->hitTest = true;
    }
    carried = nullptr;
    if (AllPlacesFilled()) SetButtonState(1);
    phase = kIdle;
}

void CStackPot::StepCheck(float dt) {
    // The check runs on each update of the delay, so the places show their right or wrong look
    // throughout it. The verdict falls on an update that begins with the timer at 0 or below: from
    // 1 second in steps of 0.25, four updates count down and the fifth decides.
    const bool ok = AllCorrect();
    if (checkTimer > 0.0) {
        checkTimer -= dt;
        return;
    }
    checkTimer = NumberOf(additional.value);
    phase = ok ? kSolved : kRestart;
}

void CStackPot::UpdateGame(float dt) {
    if (!InputGateOpen()) return;
    const PointerFrame pointer = ReadPointer();
    switch (phase) {
        case kIdle:
            if (!pointer.under || !pointer.pressed) break;
            if (PotIndexOf(dragObjects.actions, pointer.under->GetName()) >= 0 &&
                pointer.under->GetStateIndex() < kPotFirstPlacedState)
                TakeUp(pointer.under, pointer.at);
            if (AllPlacesFilled() && pointer.under->GetName() == unlockButton.value) phase = kChecking;
            break;
        case kCarrying:
            cursor = -1;
            SetGameCursor(-1);
            carried->SetPositionV(pointer.at + carryOffset);
            // One phase is handled in an update, so the press that picked the object up cannot
            // also put it down.
            if (pointer.pressed) PutDown(pointer.under);
            break;
        case kChecking:
            StepCheck(dt);
            break;
        case kRestart:
            RequestReset();
            break;
        case kSolved:
            // Solve moves the final object on once: moved in every frame it would run through its
            // states, firing their triggers each time.
            Solve();
            break;
        default:
            break;
    }
}

bool CStackPot::Skip() {
    for (size_t k = 0; k < dragObjects.actions.size(); ++k) {
        const std::string& name = dragObjects.actions[k];
        CWorldObject* object = FindObject(name);
        if (!object) continue;
        object->SetPositionV(dragObjects.vec_val1);
        // The k-th object takes the state it would get in the k-th place, or in the first place
        // once the places run out. The check that follows still waits out the timer and compares
        // these states with the expected ones.
        const long place = k < watchElements.actions.size() ? static_cast<long>(k) : 0;
        const int p = StateFromList(TextAt(watchElements.actions, place), 0);
        object->IterateState(StateFromList(name, p), true);
    }
    phase = kChecking;
    return false;
}
