/*
 * Lets the player pick one pin out of a row, raise or lower it while a button is held, and try the
 * result. SetUpPins reads the "flags" group and chooses pin 0. From then on UpdateGame runs by
 * phase: a press in kIdle goes to Press, which acts at once or switches to kMoving or kChecking,
 * and both of these fall back to kIdle. The companions and movements lists are filled together at
 * a press and emptied together at the release, so one index serves both.
 */
#include "minigames/set_d/MakeTheKey2.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "data/ParamLookup.h"
#include "minigames/shared/MiniGameLists.h"
#include "minigames/shared/TemplateSetUps.h"
#include "world/WorldObject.h"

// The "motion" sound is looped and would outlast the game if its handle were dropped without a
// stop.
CMakeTheKey_2::~CMakeTheKey_2() { StopLoop(); }

void CMakeTheKey_2::StopLoop() {
    if (!loop) return;
    if (ISoundService* sounds = GetMediaServices().sound) sounds->Stop(loop.get());
    loop.reset();
}

CWorldObject* CMakeTheKey_2::PinAt(size_t pin) const {
    if (!PinsUsable() || pin >= flags.actions.size() || flags.actions[pin].empty()) return nullptr;
    return FindObject(flags.actions[pin]);
}

void CMakeTheKey_2::ResolveObjects() {
    PuzzleBase::ResolveObjects();
    SetUpPins();
}

// Pins keep their present places unless OnReset has run since the last set-up; only then do the
// "actions2" places apply.
void CMakeTheKey_2::SetUpPins() {
    BeginSetUp();
    speed = checkTimer = 0.0f;
    clicked = selected = nullptr;
    selectedIndex = 0;
    companions.clear();
    movements.clear();
    flags = TParam{};
    FindParamGroup(behavior.params2, "flags", flags);
    // The conditions are part of the loop test, so until they are met no pin is touched and none
    // is chosen. UpdateGame therefore runs the set-up once more on the first frame that meets
    // them.
    for (size_t i = 0; PinsUsable() && i < flags.actions.size() && AreConditionsMet(); ++i) {
        CWorldObject* pin = PinAt(i);
        if (!pin) continue;
        if (resetFlag) {
            const std::vector<int> xy = BarSeparatedInts(flags.actions2[i], 2);
            pin->SetPosition(xy.size() > 0 ? static_cast<float>(xy[0]) : 0.0f, xy.size() > 1 ? static_cast<float>(xy[1]) : 0.0f);
        }
        // Without a pin 0, selected stays null, and then "switch" and "motion" move nothing.
        if (i == 0) {
            pin->IterateState(2, false);
            selected = pin;
        } else {
            pin->IterateState(1, false);
        }
    }
    StopLoop();
    resetFlag = false;
}

void CMakeTheKey_2::OnReset() { resetFlag = true; }

bool CMakeTheKey_2::IsPinInPlace(size_t pin) {
    CWorldObject* object = PinAt(pin);
    if (!object || pin >= flags.actions3.size()) return false;
    const std::vector<int> target = BarSeparatedInts(flags.actions3[pin], 2);
    if (target.size() < 2) return false;
    // With a target of 100 and a tolerance of 5, heights between 95 and 105 pass, while 95 and 105
    // themselves do not.
    const float t = static_cast<float>(std::atoi(flags.value.c_str()));
    const float ty = static_cast<float>(target[1]), y = object->GetPosition()->y;
    return ty - t < y && y < ty + t;
}

void CMakeTheKey_2::Press(CWorldObject* button) {
    clicked = button;
    const TParam* group = FindParamGroupPtr(behavior.params, button->GetName());
    if (!group) return;
    buttonGroup = *group;
    KeepDataSoundPlaying(buttonGroup.value3, "m_ButtonsParam.m_Value3.c_str()");
    const std::string& kind = buttonGroup.value;
    const long pins = PinsUsable() ? static_cast<long>(flags.actions.size()) : 0;
    if (kind == "switch") {
        long next = selectedIndex + std::atoi(buttonGroup.value2.c_str());
        // Running off an end lands on the opposite end whatever the step. With 4 pins, 3 + 1 gives
        // 0 and 0 - 1 gives 3, but 2 + 3 also gives 0. With no pins a backward step leaves -1,
        // which the test below keeps away from PinAt.
        if (next < 0) next = pins - 1;
        if (next >= pins) next = 0;
        CWorldObject* pin = next >= 0 ? PinAt(static_cast<size_t>(next)) : nullptr;
        if (!pin || !selected) return;
        // The old pin is released before the new one is chosen, so a lone pin that follows itself
        // still ends in state 2.
        selected->IterateState(1, false);
        pin->IterateState(2, false);
        selected = pin;
        selectedIndex = next;
    } else if (kind == "motion") {
        ISoundService* sounds = GetMediaServices().sound;
        if (!loop && !buttonGroup.value4.empty() && sounds) loop = sounds->Play(buttonGroup.value4, true, "");
        speed = NumberOf(buttonGroup.value2);
        phase = kMoving;
        if (const TParam* moved = FindParamGroupPtr(behavior.params3, button->GetName()))
            for (size_t i = 0; i < moved->actions.size(); ++i)
                if (CWorldObject* companion = FindObject(moved->actions[i])) {
                    companions.push_back(companion);
                    movements.push_back(NumberOf(TextAt(moved->actions2, static_cast<long>(i))));
                }
    } else if (kind == "check") {
        for (long i = 0; i < pins; ++i)
            if (CWorldObject* pin = PinAt(static_cast<size_t>(i))) pin->IterateState(IsPinInPlace(static_cast<size_t>(i)) ? 3 : 4, false);
        phase = kChecking;
    } else if (kind == "play") {
        // A pin whose object is not found does not hold up the solve.
        for (long i = 0; i < pins; ++i)
            if (PinAt(static_cast<size_t>(i)) && !IsPinInPlace(static_cast<size_t>(i))) return;
        Solve();
    }
}

// A step that would leave the range is dropped, not shortened: with a range of 100 to 200, a pin
// at 198 asked to move by 5 stays at 198.
void CMakeTheKey_2::MoveWithin(CWorldObject* object, float dy) const {
    const engVector at = *object->GetPosition();
    const float y = at.y + dy;
    // The lowest allowed height is reached, the highest never.
    if (flags.vec_val1.x <= y && y < flags.vec_val1.y) object->SetPosition(at.x, y);
}

void CMakeTheKey_2::StepMoving(bool held) {
    if (!held) {
        clicked = nullptr;
        phase = kIdle;
        companions.clear();
        movements.clear();
        StopLoop();
        return;
    }
    if (!selected) return;
    MoveWithin(selected, speed);
    // Companions take their direction from the sign of speed: at speed -3 a movement of 2 becomes
    // -2. Each is held to the range by its own height, so it can go on moving after the pin has
    // stopped at a limit.
    for (size_t k = 0; k < companions.size(); ++k) MoveWithin(companions[k], speed > 0.0f ? movements[k] : -movements[k]);
}

void CMakeTheKey_2::UpdateGame(float dt) {
    const PointerFrame pointer = ReadPointer();
    if (firstFrame && AreConditionsMet()) {
        ResolveObjects();
        firstFrame = false;
    }
    switch (phase) {
        case kIdle:
            if (pointer.pressed && pointer.under) Press(pointer.under);
            break;
        case kMoving: StepMoving(pointer.held); break;
        case kChecking:
            checkTimer += dt;
            // The pointer is ignored while the result shows. A time of 0 ends the display on the
            // next frame.
            if (static_cast<float>(std::atoi(flags.value2.c_str())) > checkTimer) break;
            for (size_t i = 0; PinsUsable() && i < flags.actions.size(); ++i)
                if (CWorldObject* pin = PinAt(i)) pin->IterateState(static_cast<long>(i) == selectedIndex ? 2 : 1, false);
            phase = kIdle;
            checkTimer = 0.0f;
            break;
        default: break;
    }
}

std::optional<std::string> CMakeTheKey_2::SaveState() { return SavePoints({}); }

// The points are parsed only to see whether the text is valid; no pin is moved by them.
bool CMakeTheKey_2::LoadState(const std::string& text) {
    std::vector<engVector> discarded;
    return !text.empty() && LoadPoints(text, discarded);
}
