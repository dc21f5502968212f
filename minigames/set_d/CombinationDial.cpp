/*
 * Turns a dial to its next locked stop at each press of a left or right button and checks the
 * stops reached against a fixed sequence. UpdateGame runs the phases: Press picks the stop, judges
 * it and starts the turn, and Arrive acts on that judgement once the dial stands at its target. A
 * right stop lights its indicator and waits for the next press or solves; a wrong one turns the
 * dial back to 0, where the game is lost. Buttons are read only while waiting, so a turn cannot be
 * interrupted.
 */
#include "minigames/set_d/CombinationDial.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "core/Angles.h"
#include "core/MediaServices.h"
#include "data/ParamLookup.h"
#include "minigames/shared/MiniGameTweens.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateSetUps.h"
#include "world/WorldObject.h"

namespace {

constexpr int kCombinationDialEasing = 20;  // ease_inOutSin
constexpr const char* kCombinationDialLock = "lock";

// Text that is no number becomes 0 but still takes its place, so positions match the data's lists.
std::vector<int> CombinationDialNumbers(const std::vector<std::string>& texts) {
    std::vector<int> numbers;
    numbers.reserve(texts.size());
    for (const std::string& text : texts) numbers.push_back(std::atoi(text.c_str()));
    return numbers;
}

int CombinationDialTurnMs(const std::string& text) {
    if (text.empty()) return CUnlockRotate::kDefaultTurnMs;
    return static_cast<int>(SetMiniGame::NumberOf(text));
}

}  // namespace

CUnlockRotate::~CUnlockRotate() { StopTurnSound(); }

std::optional<std::string> CUnlockRotate::SaveState() {
    if (!AreConditionsMet()) return std::nullopt;
    // Progress is not kept: a restored dial starts again with its indicators unlit. An indicator
    // already unlit is left alone: entering its state again at every save would run the state's
    // entry (its sounds, triggers and game event, a "save_game" saving once more inside the save),
    // also under the dialogs the program saves behind.
    for (const TParam& stop : stops)
        if (!stop.value.empty())
            if (CWorldObject* lamp = FindObject(stop.value); lamp && lamp->GetStateIndex() != 1) lamp->IterateState(1, false);
    return SaveEmptyIntState();
}

bool CUnlockRotate::LoadState(const std::string& text) { return LoadEmptyIntState(text); }

// Clearing the handle matters as much as the stop: Press starts the sound only when no handle is
// held.
void CUnlockRotate::StopTurnSound() {
    if (!turnSound) return;
    if (ISoundService* sounds = GetMediaServices().sound) sounds->Stop(turnSound.get());
    turnSound.reset();
}

int CUnlockRotate::AngleAt(long index) const {
    return index >= 0 && static_cast<size_t>(index) < allAngles.size() ? allAngles[static_cast<size_t>(index)] : 0;
}

void CUnlockRotate::InitGame() {
    BeginSetUp();
    StopTurnSound();
    TParam lose;
    FindParamGroup(behavior.params, "LoseDialog", lose);
    KeepLoseDialog(loseDialogHeld, lose.value, RestartAfterLoseDialog);
    trueList.clear();
    allAngles.clear();
    progress = 0;
    dial = nullptr;
    // Press marks stops as unlocked in this list, so refilling it from the data is what locks them
    // again for a new round.
    stops = behavior.params2;
    targetRotation = 0.0f;
    phase = kWaiting;
    indicator = nullptr;
    for (const TParam& stop : stops)
        if (!stop.value.empty())
            if (CWorldObject* lamp = FindObject(stop.value)) lamp->SetState(1, false);
    soundsParam = TParam{};
    FindParamGroup(behavior.params, "Sounds", soundsParam);
    TParam sequence, angles, main;
    FindParamGroup(behavior.params, "TrueList", sequence);
    FindParamGroup(behavior.params, "AllAngles", angles);
    trueList = CombinationDialNumbers(sequence.actions);
    allAngles = CombinationDialNumbers(angles.actions);
    angleIndex = std::atoi(angles.value.c_str());
    FindParamGroup(behavior.params, "MainRotatos", main);
    if (!main.value.empty()) dial = FindObject(main.value);
    if (!dial) return;
    if (angleIndex >= 0 && static_cast<size_t>(angleIndex) < allAngles.size())
        dial->SetRotationWrapped(static_cast<float>(AngleAt(angleIndex)) * kPi / 180.0f);
}

void CUnlockRotate::Lose() { ShowLoseDialogOrRestart(); }

// Left gives 0 or less, right gives 0 or more, and a turn past 0 goes the long way through 360.
// From 30 to 300 is -90 to the left and 270 to the right; from 300 to 30 is 90 to the right.
int CUnlockRotate::TurnDegrees(int previous, int next, bool left) {
    if (left) return next <= previous ? next - previous : -((360 - next) + previous);
    return next <= previous ? (360 - previous) + next : next - previous;
}

void CUnlockRotate::Press(const TParam& button) {
    const bool left = button.value == "left";
    if (!left && button.value != "right") return;
    // Without angles there is nowhere to turn; one round of them without a stop that still locks
    // leaves the dial where it stands.
    if (allAngles.empty()) return;
    const int direction = left ? -1 : 1;
    const long count = static_cast<long>(allAngles.size());
    const int previous = AngleAt(angleIndex);
    long index = angleIndex;
    TParam* match = nullptr;
    // Walks the angles in the pressed direction, wrapping at both ends, until one has a locked
    // stop. With the angles 0, 90, 180, 270 and the dial at 270, a right press tries 0 first. The
    // last step tests the angle where the dial already stands.
    for (long step = 0; step < count && !match; ++step) {
        index += direction;
        if (index >= count) index = 0;
        if (index < 0) index = count - 1;
        const int angle = AngleAt(index);
        for (TParam& stop : stops)
            if (std::atoi(stop.name.c_str()) == angle && stop.value2 == kCombinationDialLock) {
                match = &stop;
                break;
            }
    }
    if (!match) return;
    // Nothing is changed before this point, so a press that finds no locked stop has no effect.
    angleIndex = index;
    const int next = AngleAt(index);
    if (!match->value.empty()) indicator = FindObject(match->value);
    // A stop past the end of the sequence is a wrong one.
    stepCorrect = progress < trueList.size() && next == trueList[progress];
    const int turn = TurnDegrees(previous, next, left);
    // Left unwrapped on purpose of direction: 300 degrees plus 90 aims at 390, so the tween runs
    // forward through 360 rather than back to 30. Arrive wraps the angle afterwards.
    targetRotation = dial->GetRotation() + static_cast<float>(turn) * kPi / 180.0f;
    StartRotationTween(dial, targetRotation, CombinationDialTurnMs(button.value3), 1, false, 0,
                       kCombinationDialEasing);
    // Later presses pass over this stop, so each one can be reached once a round.
    match->value2 = "unlock";
    ++progress;
    phase = kTurning;
    ISoundService* sounds = GetMediaServices().sound;
    if (sounds && !soundsParam.value.empty() && !turnSound) turnSound = sounds->Play(soundsParam.value, true, "");
}

void CUnlockRotate::Arrive() {
    dial->StopAllTweens(false);
    dial->SetRotationWrapped(dial->GetRotation());
    // The turning sound is left on here, as the dial sets off again at once. progress and the
    // unlocked stop are not undone either; InitGame resets both.
    if (!stepCorrect) {
        KeepDataSoundPlaying(soundsParam.value2, "m_SoundsParam.m_Value2.c_str()");
        StartRotationTween(dial, 0.0f, kTurnBackMs, 1, false, 0, kCombinationDialEasing);
        phase = kTurningBack;
        return;
    }
    if (indicator) indicator->IterateState(2, false);
    indicator = nullptr;
    phase = kWaiting;
    StopTurnSound();
    if (progress < trueList.size()) return;
    phase = kSolved;
    Solve();
}

void CUnlockRotate::UpdateGame(float) {
    if (!dial) return;
    const PointerFrame pointer = ReadPointer();
    switch (phase) {
        case kTurning:
            // An exact comparison, so the tween has to end on the very value Press stored, and
            // nothing else may set the rotation meanwhile.
            if (dial->GetRotation() == targetRotation) Arrive();
            break;
        case kTurningBack:
            // The lose dialog is asked to show in every frame the dial stands at 0.
            if (dial->GetRotation() == 0.0f) Lose();
            break;
        case kWaiting: {
            if (!pointer.pressed || !pointer.under) break;
            clickedObject = pointer.under;
            // The clicked object's name picks its group, and Press ignores a group whose value is
            // neither left nor right.
            if (const TParam* button = FindParamGroupPtr(behavior.params, clickedObject->GetName())) Press(*button);
            break;
        }
        default:
            break;
    }
}
