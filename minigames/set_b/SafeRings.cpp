#include "minigames/set_b/SafeRings.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <cstdlib>

#include "core/Angles.h"
#include "core/CoreLog.h"
#include "core/DebugDraw.h"
#include "data/ParamLookup.h"
#include "data/StateRecords.h"
#include "engine/resources/BitmapFont.h"
#include "gui/XDialog.h"
#include "minigames/shared/DragTurn.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/MiniGameTweens.h"
#include "minigames/shared/SharedBodies.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"
#include "xml/XmlFiles.h"

namespace {

const char* const kSafeRingsStateRoot = "Serialize";
constexpr float kSafeRingsDegree = 3.14159265f / 180.0f;
constexpr float kSafeRingsPanelRadius = 50.0f;
constexpr float kSafeRingsPanelStep = 100.0f;
constexpr int kSafeRingsCircleSegments = 10;
// The debug sectors take ten triangles a radian; angles from the data stay within a few turns.
constexpr int kSafeRingsMostSectorTriangles = 360;
constexpr uint32_t kSafeRingsFailedColour = 0xFFFF0000u, kSafeRingsPanelColour = 0xFF101010u;

// Whole degrees of an angle, kept within the range of an int.
int SafeRingsDegrees(float angle) {
    return static_cast<int>(std::clamp(angle / kSafeRingsDegree, -1.0e9f, 1.0e9f));
}

int SafeRingsTriangles(float from, float to) {
    const float count = std::fabs(from - to) * 10.0f;
    if (!(count >= 1.0f)) return 0;
    return static_cast<int>(std::min(count, static_cast<float>(kSafeRingsMostSectorTriangles)));
}

}  // namespace

float SafeLockRing::StepAngle() const {
    const auto found = steps.find(step);
    return found == steps.end() ? 0.0f : found->second;
}

CCircleLockpick_2::~CCircleLockpick_2() { StopTurningSound(); }

// ---- set-up ----

void CCircleLockpick_2::InitGame() {
    BeginSetUp();
    setUp = true;
    phase = kWaiting;
    rings.clear();
    grabbed = nullptr;
    failed = false;
    lastAllowed = 0.0f;
    for (const TParam& group : behavior.params) {
        if (group.name == "SafeLock") ReadRing(group);
        else if (group.name == "Debug") ReadDebug(group);
        else if (group.name == "Sounds") soundParams = group;
        else if (group.name == "AdditionalParams") ReadAdditional(group);
    }
}

void CCircleLockpick_2::ReadRing(const TParam& group) {
    CWorldObject* object = FindObject(group.value);
    if (!object) return;
    auto ring = std::make_unique<SafeLockRing>();
    ring->placedRotation = object->GetRotation();
    object->SetRotation(0.0f);
    ring->object = object;
    ring->colour = static_cast<uint32_t>(std::strtoul(group.value2.c_str(), nullptr, 16));
    ring->tolerance = NumberOf(group.value3) * kSafeRingsDegree;
    for (size_t k = 0; k < group.points.size(); ++k)
        ring->steps[static_cast<int>(k)] = std::clamp(group.points[k].y, -static_cast<float>(kLargestNumber),
                                                      static_cast<float>(kLargestNumber)) *
                                           kSafeRingsDegree;
    const size_t indicators = std::min({group.actions.size(), group.actions2.size(), group.actions3.size()});
    for (size_t k = 0; k < indicators; ++k) {
        ring->indicators.push_back(
            {group.actions[k], std::atoi(group.actions2[k].c_str()), std::atoi(group.actions3[k].c_str())});
        if (CWorldObject* shown = IndicatorObject(ring->indicators.back()))
            shown->SetState(ring->indicators.back().startState, false);
    }
    rings.push_back(std::move(ring));
}

void CCircleLockpick_2::ReadDebug(const TParam& group) {
    if (!group.value.empty()) debug = true;
    debugFontName = group.value2;
    debugFont = debugFontName.empty() ? nullptr : ::GetFont(debugFontName.c_str());
    debugOrigin = group.vec_val1;
    debugColumns = group.vec_val2.x;
}

void CCircleLockpick_2::ReadAdditional(const TParam& group) {
    KeepLoseDialog(failureDialog, group.value, ResetOnDialogEvent);
    easy = group.value2 == "easy";
}

CWorldObject* CCircleLockpick_2::IndicatorObject(const StepIndicator& indicator) {
    return indicator.name.empty() ? nullptr : GetWorldObjectRegistry().FindObjectByDescriptionName(indicator.name, this);
}

// ---- the state text ----

std::optional<std::string> CCircleLockpick_2::SaveState() {
    // Restored from a saved game and not yet set up: the restored text stands for the game.
    if (!setUp && !savedStateText.empty()) return savedStateText;
    TSerializeIntArray list;
    for (const auto& ring : rings) {
        if (static_cast<size_t>(ring->step) < ring->indicators.size()) {
            for (const StepIndicator& indicator : ring->indicators)
                if (CWorldObject* shown = IndicatorObject(indicator)) list.int_array.push_back(shown->GetStateIndex());
        } else {
            list.int_array.push_back(kFinishedRing);
        }
        list.int_array.push_back(kStepMark);
        list.int_array.push_back(ring->step);
    }
    list.int_array.push_back(kEndMark);
    return SaveObjectToXmlString(list, kSafeRingsStateRoot);
}

// Read ring by ring, as written: a ring's indicator states count from its first number, 999 and
// the step number close it and the next ring's numbers follow; -1 (a finished ring) sets no state;
// 777 ends the list.
bool CCircleLockpick_2::RestoreState(const std::string& text) {
    TSerializeIntArray list;
    if (!LoadObjectFromXmlString(list, text.c_str())) return false;
    size_t ringIndex = 0, position = 0;
    const std::vector<int>& numbers = list.int_array;
    for (size_t i = 0; i < numbers.size() && ringIndex < rings.size(); ++i) {
        SafeLockRing& ring = *rings[ringIndex];
        const int number = numbers[i];
        if (number == kEndMark) break;
        if (number == kStepMark) {
            if (i + 1 < numbers.size()) {
                const int step = numbers[++i];
                if (step >= 0 && static_cast<size_t>(step) <= ring.steps.size()) RestoreStep(ring, step);
                else CoreLog("Mini-game 357: a saved step number %d outside ring %zu's steps is not applied", step,
                             ringIndex);
            }
            ++ringIndex;
            position = 0;
            continue;
        }
        if (number != kFinishedRing && position < ring.indicators.size())
            if (CWorldObject* shown = IndicatorObject(ring.indicators[position])) shown->SetState(number, false);
        ++position;
    }
    return true;
}

// A ring restored past its first step stands as the saved scene turned it, the last step reached
// (as when that step was taken in play); a ring at its first step stays at 0 as set-up left it.
void CCircleLockpick_2::RestoreStep(SafeLockRing& ring, int step) {
    ring.step = step;
    if (step == 0) return;
    ring.object->SetRotation(ring.placedRotation);
    const auto reached = ring.steps.find(step - 1);
    lastAllowed = reachedAngle = reached == ring.steps.end() ? 0.0f : reached->second;
    reference = ring.placedRotation;
}

// ---- play ----

bool CCircleLockpick_2::StepReached(const SafeLockRing& ring, float angle) {
    const auto found = ring.steps.find(ring.step);
    return found != ring.steps.end() && AnglesWithinTolerance(found->second, angle, ring.tolerance);
}

bool CCircleLockpick_2::TurnAllowed(const SafeLockRing& ring) const {
    const float c = ring.StepAngle(), t = ring.tolerance, r = ring.object->GetRotation();
    if (StepReached(ring, r)) return true;
    const bool nearReference = std::fabs(reference - r) < t;
    if (c >= lastAllowed) return r <= c + t && (r >= lastAllowed || nearReference);
    return r >= c - t && (r <= lastAllowed || nearReference);
}

bool CCircleLockpick_2::AllFinished() const {
    return std::all_of(rings.begin(), rings.end(), [](const auto& ring) { return ring->Finished(); });
}

void CCircleLockpick_2::PlaySound(const std::string& name, bool unlessPlaying, const char* label) {
    ISoundService* sounds = GetMediaServices().sound;
    if (name.empty() || !sounds || (unlessPlaying && sounds->IsPlayingName(name))) return;
    sounds->Play(name, false, label);
}

void CCircleLockpick_2::StopTurningSound() {
    ISoundService* sounds = GetMediaServices().sound;
    if (sounds && turningSound) sounds->Stop(turningSound.get());
    turningSound.reset();
}

void CCircleLockpick_2::SkipRunStep() {
    for (const auto& ring : rings) {
        CWorldObject* object = ring->object;
        if (object->GetFirstTween()) continue;
        // A tween that turned the ring to its due step has reached it, whatever the tolerance.
        if (ring->skipTowardStep || StepReached(*ring, object->GetRotation())) {
            ++ring->step;
            if (static_cast<size_t>(ring->step) >= ring->steps.size()) {
                phase = kSolved;
                skipRun = false;
            }
        }
        ring->skipTowardStep = !ring->Finished();
        StartRotationTween(object, ring->StepAngle(), kSkipTurnMs, 1, false, 0, kSkipEasing);
    }
}

void CCircleLockpick_2::TurnStep(const PointerFrame& pointer) {
    SafeLockRing& ring = *grabbed;
    CWorldObject* object = ring.object;
    const float d = DragTurnAngle(*object->GetPosition(), pointer.at, lastPointer, object->GetRotation());
    if (!easy) {
        if (TurnAllowed(ring)) lastAllowed = object->GetRotation();
        else failed = true;
    }
    object->SetRotation(object->GetRotation() + d);
    ISoundService* sounds = GetMediaServices().sound;
    if (std::fabs(d) > NumberOf(soundParams.value3) * kSafeRingsDegree && sounds && !soundParams.value2.empty() &&
        !(turningSound && sounds->IsPlaying(turningSound.get())))
        turningSound = sounds->Play(soundParams.value2, false, "m_SoundParam.m_Value2.c_str()");
}

bool CCircleLockpick_2::ReleaseStep() {
    StopTurningSound();
    if (failed) {
        Failure();
        return false;
    }
    SafeLockRing& ring = *grabbed;
    CWorldObject* object = ring.object;
    if (easy) {
        float rotation = object->GetRotation();
        WrapAngle(rotation);
        object->SetRotation(rotation);
    }
    const float rotation = object->GetRotation();
    if (StepReached(ring, rotation)) {
        lastAllowed = reachedAngle = ring.StepAngle();
        reference = rotation;
        if (static_cast<size_t>(ring.step) < ring.indicators.size())
            if (CWorldObject* shown = IndicatorObject(ring.indicators[static_cast<size_t>(ring.step)]))
                shown->IterateState(ring.indicators[static_cast<size_t>(ring.step)].reachedState, false);
        ++ring.step;
    } else if (easy && std::fabs(reference - rotation) > ring.tolerance) {
        Failure();
        return false;
    }
    if (AllFinished()) {
        phase = kSolved;
        return false;
    }
    grabbed = nullptr;
    phase = kWaiting;
    return true;
}

void CCircleLockpick_2::Failure() {
    auto* dialog = dynamic_cast<CXDialog*>(failureDialog);
    if (!dialog) {
        Reset();
        return;
    }
    PlaySound(soundParams.value4, true, "m_SoundParam.m_Value4.c_str()");
    dialog->Show();
}

void CCircleLockpick_2::UpdateGame(float) {
    if (!InputGateOpen()) return;
    if (skipRun) {
        SkipRunStep();
        return;
    }
    const PointerFrame pointer = ReadPointer();
    if (AllFinished()) phase = kSolved;
    if (phase == kWaiting && pointer.pressed && pointer.under) {
        grabbed = nullptr;
        for (const auto& ring : rings)
            if (ring->object == pointer.under) {
                grabbed = ring.get();
                break;
            }
        if (grabbed) {
            reference = grabbed->object->GetRotation();
            reachedAngle = 0.0f;
            PlaySound(soundParams.value, false, "m_SoundParam.m_Value.c_str()");
            phase = kTurning;
        }
    } else if (phase == kTurning && grabbed) {
        if (pointer.held) TurnStep(pointer);
        else if (!ReleaseStep()) return;
    }
    if (phase == kSolved && !solved) Solve();
    lastPointer = pointer.at;
}

void CCircleLockpick_2::OnSkip() {
    if (skipRun) {
        phase = kSolved;
        return;
    }
    skipRun = true;
    StopTurningSound();
    // The family's skip moves the final object on right after this hook: the solve must not again.
    finalMoved = true;
}

// ---- drawing ----

void CCircleLockpick_2::RenderRingPanel(const SafeLockRing& ring, const engVector& at) {
    const float rotation = ring.object->GetRotation(), stepAngle = ring.StepAngle();
    RenderFilledCircle(at.x, at.y, kSafeRingsPanelRadius, failed ? kSafeRingsFailedColour : kSafeRingsPanelColour,
                       kSafeRingsCircleSegments);
    if (const int triangles = SafeRingsTriangles(lastAllowed, stepAngle))
        RenderFilledArc(at.x, at.y, lastAllowed, stepAngle, kSafeRingsPanelRadius, ring.colour, triangles);
    if (const int triangles = SafeRingsTriangles(reachedAngle, stepAngle))
        RenderFilledArc(at.x, at.y, reachedAngle, rotation, kSafeRingsPanelRadius, kSafeRingsFailedColour, triangles);
    const engVector hand = RotateVector(engVector{0.0f, -kSafeRingsPanelRadius}, rotation, 0.001f, true);
    RenderThickLine(at.x, at.y, at.x + hand.x, at.y + hand.y, ring.colour, 0.0f, 0.0f);
    if (!debugFont) return;
    const uint32_t before = debugFont->GetDrawColor();
    debugFont->SetDrawColor(ring.colour);
    debugFont->RenderText(std::to_wstring(SafeRingsDegrees(rotation)), at.x, at.y, 0);
    debugFont->RenderText(std::to_wstring(SafeRingsDegrees(stepAngle)), at.x, at.y + kSafeRingsPanelRadius, 0);
    debugFont->SetDrawColor(before);
}

void CCircleLockpick_2::RenderInterface() {
    SetMiniGame::RenderInterface();
    if (!debug) return;
    engVector cursor = debugOrigin;
    int counter = 0;
    for (const auto& ring : rings) {
        if (static_cast<float>(counter) < debugColumns) {
            cursor.x += kSafeRingsPanelStep;
        } else {
            counter = 0;
            cursor.y += kSafeRingsPanelStep;
        }
        RenderRingPanel(*ring, cursor);
        ++counter;
    }
}
