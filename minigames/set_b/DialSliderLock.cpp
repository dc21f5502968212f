/*
 * Runs a lock whose sliders step along their points when clicked, with an optional dial deciding
 * which of them answer. InitGame turns the behaviour groups into sliders, dial and settings, and
 * UpdateGame then drives one phase at a time. A click leads from kWaiting to kMoving, the end of
 * the slide or a collision leads to kChecking, and CheckStep goes back to waiting, opens the next
 * stage or solves. Skip either solves at once or starts its own slides under kReplay, which end in
 * the same CheckStep. The moving list holds raw pointers into sliders, so the two must be cleared
 * together.
 */
#include "minigames/set_b/DialSliderLock.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/Easing.h"
#include "core/MediaServices.h"
#include "core/SpriteHitTest.h"
#include "data/ParamLookup.h"
#include "engine/gfx/Sprite.h"
#include "minigames/shared/DragTurn.h"
#include "minigames/shared/MiniGameTweens.h"
#include "world/StateRuntime.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr float kDialLockDegree = 3.14159265f / 180.0f;
constexpr float kDialLockMaskAlpha = 0.5f;
constexpr int kDialLockLinear = 1;
// A back-off moves 1 px a pass; no slider is backed further than this before it is set at its
// last clear place.
constexpr int kDialLockMostBackOff = 4096;

// Sets the shown position and the stored base position together. Skip slides a slider whose right
// index lies outside its points to the stored position, so the two must agree from the start.
void DialLockPlace(CWorldObject* object, const engVector& at) {
    object->SetPosition(at.x, at.y);
    *object->GetBasePosition() = at;
}

// The mask belongs to the object's current state, so a state change can also change what collides.
// Null means there is no mask, and the callers leave such a slider out.
Sprite* DialLockMask(CWorldObject* object) {
    const TStateRuntime* rt = object ? object->GetCurrentStateRuntime() : nullptr;
    return rt ? rt->maskSprite : nullptr;
}

float DialLockDistance(const engVector& a, const engVector& b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

// ---- set-up ----

void CUnlockRotate_3::Clear() {
    // Destroys the sliders, which leaves the pointers in moving dangling until that list is
    // emptied below.
    sliders.clear();
    dial = nullptr;
    moving.clear();
}

void CUnlockRotate_3::InitGame() {
    BeginSetUp();
    phase = kWaiting;
    Clear();
    addParams = soundParams = skipParams = objectStates = debugParams = TParam{};
    collisions = neededMode = false;
    FindParamGroup(behavior.params, "AddParams", addParams);
    // The stage values and objectStates must be in place before the loop below, because ReadSlider
    // uses them to pick a slider's starting state.
    stage = 1;
    stages = std::atoi(addParams.value3.c_str());
    FindParamGroup(behavior.params, "Sounds", soundParams);
    FindParamGroup(behavior.params, "SkipProcess", skipParams);
    FindParamGroup(behavior.params, "ObjectStates", objectStates);
    for (const TParam& group : behavior.params) {
        if (group.name == "Button") ReadSlider(group);
        else if (group.name == "Rotator") ReadDial(group);
        else if (group.name == "CheckButtonCollision") collisions = true;
        else if (group.name == "CheckWinByNeedPosition") neededMode = true;
        else if (group.name == "Debug") debugParams = group;
    }
}

// Lets each caller choose what an empty text means: ReadSlider falls back to state 1, the win
// tests and ChangeStage to 0, which they take as no change. Text that is not a number gives 0
// through atoi.
int CUnlockRotate_3::StateNumber(const std::string& text, int empty) const {
    return text.empty() ? empty : std::atoi(text.c_str());
}

void CUnlockRotate_3::ReadSlider(const TParam& group) {
    CWorldObject* object = GetWorldObjectRegistry().FindObjectInGame(group.value, this);
    // Every entry in sliders therefore has an object, and the other methods use it without a null
    // test.
    if (!object) return;
    auto slider = std::make_unique<RotateSlider>();
    slider->object = object;
    slider->points = group.points;
    slider->index = std::atoi(group.value3.c_str());
    slider->right = std::atoi(group.value4.c_str());
    // The window is kept in radians to match GetRotation: 30 and 60 degrees become about 0.524 and
    // 1.047.
    slider->windowLow = group.vec_val1.x * kDialLockDegree;
    slider->windowHigh = group.vec_val1.y * kDialLockDegree;
    slider->linked = group.actions;
    slider->needed = group.vec_val2;
    slider->stage = std::atoi(group.value7.c_str());
    object->SetRotation(NumberOf(group.value2) * kDialLockDegree);
    // A slide still running from an earlier round would otherwise pull the slider off the place
    // set below.
    object->StopAllTweens(false);
    // A first index outside the points starts at point 0; a slider without points stays put.
    if (slider->index < 0 || static_cast<size_t>(slider->index) >= slider->points.size()) slider->index = 0;
    if (!slider->points.empty()) DialLockPlace(object, slider->points[static_cast<size_t>(slider->index)]);
    // Without stages every slider gets its starting state; with them only stage 1 does, and the
    // others wait for ChangeStage.
    if (stages == 0 || slider->stage == stage) object->SetState(StateNumber(objectStates.value, 1), false);
    slider->indicator = GetWorldObjectRegistry().FindObjectInGame(group.value5, this);
    if (slider->indicator) {
        DialLockPlace(slider->indicator, group.vec_val5);
        slider->indicator->SetState(0, false);
    }
    sliders.push_back(std::move(slider));
}

void CUnlockRotate_3::ReadDial(const TParam& group) {
    // A later dial group replaces an earlier one. If the name finds no object, dial is null and
    // DialAllows lets every slider move.
    dial = GetWorldObjectRegistry().FindObjectInGame(group.value, this);
    if (!dial) return;
    DialLockPlace(dial, group.vec_val1);
    dial->SetState(1, false);
    dial->SetRotation(NumberOf(group.value2) * kDialLockDegree);
}

// ---- the rules ----

void CUnlockRotate_3::StepSlider(RotateSlider& slider) {
    const int count = static_cast<int>(std::min<size_t>(slider.points.size(), 1u << 30));
    // Turns round before stepping, so an end point is not repeated. With 4 points and direction 1,
    // index 3 would reach 4, so the direction becomes -1 and the index 2; from 0 with direction -1
    // it goes to 1.
    if (slider.index + slider.direction >= count) slider.direction = -1;
    if (slider.index + slider.direction < 0) slider.direction = 1;
    slider.index += slider.direction;
    // With fewer than two points the index can leave the list, and the stored position then stays
    // as it was.
    if (slider.index >= 0 && slider.index < count)
        *slider.object->GetBasePosition() = slider.points[static_cast<size_t>(slider.index)];
}

// Turns distance into time, so sliders keep the same speed on long and short steps: 150 px at
// factor 2 take 300 ms. A slider already at its target still gets kStillMs.
int CUnlockRotate_3::SlideDuration(RotateSlider& slider, const engVector& target, float factor) {
    const float distance = DialLockDistance(*slider.object->GetPosition(), target);
    if (distance == 0.0f) return kStillMs;
    const float ms = distance * factor;
    // Written as a negation so that a NaN product ends here too, along with zero and negative
    // factors. The limit below is applied before the cast, since a float too large for int has no
    // defined conversion.
    if (!(ms > 0.0f)) return 0;
    return static_cast<int>(std::min(ms, static_cast<float>(kLongestSlideMs)));
}

float CUnlockRotate_3::SpeedFactor() const {
    return addParams.value2.empty() ? kDefaultSpeedFactor : NumberOf(addParams.value2);
}

// Compares the masks where the sliders are shown now, not at their stored targets. The hot spot is
// subtracted because the position marks that point and not the picture's corner.
bool CUnlockRotate_3::SlidersCollide(const RotateSlider& a, const RotateSlider& b) {
    Sprite* ma = DialLockMask(a.object);
    Sprite* mb = DialLockMask(b.object);
    if (!ma || !mb) return false;
    const engVector pa = *a.object->GetPosition(), pb = *b.object->GetPosition();
    return TestSpritesPixelOverlap(ma, pa.x - ma->hotX, pa.y - ma->hotY, mb, pb.x - mb->hotX, pb.y - mb->hotY, 0.0f,
                                   kDialLockMaskAlpha, 0);
}

// Returns the first slider of that name, or null. The pointer stays valid until Clear, because the
// sliders are held by unique_ptr.
RotateSlider* CUnlockRotate_3::FindSlider(const std::string& name) const {
    for (const auto& slider : sliders)
        if (slider->object->GetName() == name) return slider.get();
    return nullptr;
}

// Both bounds are excluded, so a dial standing exactly on one refuses the click. The angle is
// compared as it stands, which is why DragStep wraps it on release.
bool CUnlockRotate_3::DialAllows(const RotateSlider& slider) const {
    if (!dial) return true;
    const float angle = dial->GetRotation();
    return angle > slider.windowLow && angle < slider.windowHigh;
}

// Compares indices, not positions. The loop has no early exit because it also updates the
// indicators of the sliders after a wrong one.
bool CUnlockRotate_3::PlainWinTest() {
    bool won = true;
    for (const auto& slider : sliders) {
        if (slider->index == slider->right) {
            // Advances the indicator only from state 0, so repeated checks do not start its change
            // again while the slider stays right.
            if (slider->indicator && slider->indicator->GetStateIndex() == 0) slider->indicator->IterateState(-1, false);
        } else {
            if (slider->indicator) slider->indicator->SetState(0, false);
            won = false;
        }
    }
    return won;
}

// Judges by shown position, so a slider backed off by a collision counts where it really stopped.
// Sliders of other stages neither count nor change state.
bool CUnlockRotate_3::NeededWinTest() {
    bool won = true;
    const int nearState = StateNumber(objectStates.value2, 0), awayState = StateNumber(objectStates.value, 0);
    for (const auto& slider : sliders) {
        if (stages != 0 && slider->stage != stage) continue;
        const bool near = DialLockDistance(*slider->object->GetPosition(), slider->needed) <= kNearDistance;
        const int state = near ? nearState : awayState;
        if (state != 0) slider->object->IterateState(state, false);
        // The state is changed before the result is joined, so one slider out of place does not
        // keep the rest from showing theirs.
        won = won && near;
    }
    return won;
}

// Must run while stage still holds the finished number: going from 1 to 2, it marks the sliders of
// stage 1 as finished and wakes those of stage 2, and only then counts up.
void CUnlockRotate_3::ChangeStage() {
    const int finished = StateNumber(objectStates.value3, 0), next = StateNumber(objectStates.value, 0);
    for (const auto& slider : sliders) {
        if (slider->stage == stage && finished != 0) slider->object->SetState(finished, false);
        if (slider->stage == stage + 1 && next != 0) slider->object->SetState(next, false);
    }
    ++stage;
}

// ---- play ----

void CUnlockRotate_3::PlaySound(const std::string& name, bool unlessPlaying, const char* label) {
    ISoundService* sounds = GetMediaServices().sound;
    // The unlessPlaying flag is for callers that run every frame, such as DragStep, which would
    // otherwise start the sound anew each time.
    if (name.empty() || !sounds || (unlessPlaying && sounds->IsPlayingName(name))) return;
    sounds->Play(name, false, label);
}

void CUnlockRotate_3::ArrivedSound(SetMiniGame& game) {
    // The cast holds because this callback is handed out only together with a CUnlockRotate_3, in
    // ClickSlider and Skip.
    auto& self = static_cast<CUnlockRotate_3&>(game);
    self.PlaySound(self.soundParams.value3, false, "m_SoundParam.m_Value3.c_str()");
}

int CUnlockRotate_3::SlideEasing() const {
    const int easing = Tween::EaseFromName(addParams.value7.c_str());
    return easing == 0 ? kDialLockLinear : easing;
}

void CUnlockRotate_3::ClickSlider(RotateSlider& slider) {
    // Stepping changes the index and the stored position but not the shown one, so the duration
    // below is measured from where the slider still stands.
    StepSlider(slider);
    const engVector target = *slider.object->GetBasePosition();
    const int duration = SlideDuration(slider, target, SpeedFactor());
    StartMoveToTween(slider.object, target.x, target.y, duration, 1, false, 0,
                     SlideEasing(), MakePhaseListener(*this, kChecking, ArrivedSound));
    // Only the clicked slider is watched for collisions as a mover. The place noted here is the
    // one it returns to if it is blocked before any clear frame.
    moving.emplace_back(&slider, *slider.object->GetPosition());
    // Linked sliders step without asking the dial and share the clicked slider's duration, so they
    // all arrive together however far each has to go. They carry no listener; the clicked slider's
    // arrival alone starts the check.
    for (const std::string& name : slider.linked) {
        RotateSlider* linked = FindSlider(name);
        if (!linked) continue;
        StepSlider(*linked);
        const engVector at = *linked->object->GetBasePosition();
        StartMoveToTween(linked->object, at.x, at.y, duration, 1, false, 0, kDialLockLinear);
    }
    phase = kMoving;
}

void CUnlockRotate_3::DragStep(const PointerFrame& pointer) {
    if (pointer.held) {
        PlaySound(soundParams.value, true, "m_SoundParam.m_Value.c_str()");
        // The dial is used without a null test, so UpdateGame calls this only when there is one.
        const float rotation = dial->GetRotation();
        dial->SetRotation(rotation + DragTurnAngle(*dial->GetPosition(), pointer.at, lastPointer, rotation));
    } else {
        float rotation = dial->GetRotation();
        // While held, the angle may grow over several turns. It is wrapped before clicks are
        // accepted again, so that DialAllows compares a normalised angle.
        WrapAngle(rotation);
        dial->SetRotation(rotation);
        phase = kWaiting;
    }
    lastPointer = pointer.at;
}

// Moves the slider back toward its last clear place until the masks part. Only its position
// changes; the index stays at the point the click chose.
void CUnlockRotate_3::BackOff(RotateSlider& mover, const RotateSlider& other, const engVector& last) {
    engVector at = *mover.object->GetPosition();
    const float distance = DialLockDistance(last, at);
    // Without a distance there is no direction to back off in, and the division below would be by
    // zero.
    if (!(distance > 0.0f)) return;
    const engVector toward{(last.x - at.x) / distance, (last.y - at.y) / distance};
    for (int pass = 0; SlidersCollide(mover, other); ++pass) {
        const engVector next{at.x + toward.x, at.y + toward.y};
        // Stops when another pixel would not bring the slider nearer. From 2.4 px away, two passes
        // leave 0.4 px; a third would overshoot to 0.6 px, so it is set on the last place itself.
        if (pass == kDialLockMostBackOff || !(DialLockDistance(last, next) < DialLockDistance(last, at))) {
            mover.object->SetPosition(last.x, last.y);
            return;
        }
        at = next;
        mover.object->SetPosition(at.x, at.y);
    }
}

void CUnlockRotate_3::CollisionStep() {
    for (auto entry = moving.begin(); entry != moving.end();) {
        RotateSlider& mover = *entry->first;
        const RotateSlider* hit = nullptr;
        for (const auto& other : sliders)
            if (other.get() != &mover && SlidersCollide(mover, *other)) {
                hit = other.get();
                break;
            }
        if (!hit) {
            // A clear frame renews the place to fall back to, which keeps any later back-off
            // short.
            entry->second = *mover.object->GetPosition();
            ++entry;
            continue;
        }
        mover.object->StopAllTweens(false);
        PlaySound(soundParams.value2, true, "m_SoundParam.m_Value2.c_str()");
        BackOff(mover, *hit, entry->second);
        // Erasing yields the next entry, so the iterator is not advanced as well.
        entry = moving.erase(entry);
    }
    // Once no watched slider is left, the check begins here instead of waiting for a slide to
    // arrive.
    if (moving.empty()) phase = kChecking;
}

void CUnlockRotate_3::CheckStep() {
    // Waiting is the default outcome, so a failed check outside a skip simply hands play back; the
    // branches below overwrite it.
    phase = kWaiting;
    moving.clear();
    if (!(neededMode ? NeededWinTest() : PlainWinTest())) {
        // A skip whose moves do not open the lock would wait for ever.
        if (skipping) {
            SolveForMissingData("the skip's moves leave the lock closed");
            phase = kSolved;
        }
        return;
    }
    // With no stages given, 1 >= 0 solves on the first win; with 3 stages, the wins at 1 and 2 go
    // on to ChangeStage and the third solves.
    if (stage >= stages) {
        Solve();
        phase = kSolved;
        return;
    }
    ChangeStage();
    // The skip flag is already set, so this call starts the next stage's slides without setting
    // the game up again.
    if (skipping) Skip();
}

void CUnlockRotate_3::UpdateGame(float) {
    // A skip has to go on even while input is shut off.
    if (!skipping && !InputGateOpen()) return;
    const PointerFrame pointer = ReadPointer();
    hovered = skipping ? nullptr : pointer.under;
    switch (phase) {
        case kWaiting:
            if (!pointer.pressed || pointer.overInterface || !hovered) break;
            // A null dial cannot match, because hovered is known to be set here.
            if (hovered == dial) {
                phase = kDragging;
                lastPointer = pointer.at;
            } else if (RotateSlider* slider = FindSlider(hovered->GetName())) {
                if (DialAllows(*slider)) ClickSlider(*slider);
            }
            break;
        case kDragging:
            if (dial) DragStep(pointer);
            else phase = kWaiting;
            break;
        case kMoving:
            if (collisions) CollisionStep();
            break;
        case kReplay:
            // A slide counts as finished once its object has no tween left. An empty list, as when
            // the skip names no usable slider, goes straight to the check.
            std::erase_if(moving, [](const auto& entry) { return !entry.first->object->GetFirstTween(); });
            if (moving.empty()) phase = kChecking;
            break;
        case kChecking:
            CheckStep();
            break;
        default:
            break;
    }
}

// ---- skip ----

bool CUnlockRotate_3::Skip() {
    // The game is reset only on the first call; the calls from CheckStep must keep the stage
    // reached so far.
    if (!skipping) InitGameAgain();
    skipping = true;
    if (dial) {
        for (const auto& slider : sliders) {
            // The indices are set before the slides start, so PlainWinTest holds whichever slide
            // ends first.
            slider->index = slider->right;
            if (slider->right >= 0 && static_cast<size_t>(slider->right) < slider->points.size())
                *slider->object->GetBasePosition() = slider->points[static_cast<size_t>(slider->right)];
            const engVector target = *slider->object->GetBasePosition();
            StartMoveToTween(slider->object, target.x, target.y, SlideDuration(*slider, target, SpeedFactor()), 1, false,
                             0, kDialLockLinear, MakePhaseListener(*this, kChecking, ArrivedSound));
            moving.emplace_back(slider.get(), *slider->object->GetPosition());
        }
        phase = kReplay;
        return false;
    }
    if (neededMode) {
        int delay = 0;
        for (const std::string& name : skipParams.actions) {
            RotateSlider* slider = FindSlider(name);
            if (!slider || (stages != 0 && slider->stage != stage)) continue;
            const int duration = SlideDuration(*slider, slider->needed, SpeedFactor());
            StartMoveToTween(slider->object, slider->needed.x, slider->needed.y, duration, 1, false, delay,
                             kDialLockLinear);
            moving.emplace_back(slider, *slider->object->GetPosition());
            // Delays add up so that the sliders move one after another: durations of 300 and 200
            // ms start at 0 and 300, and a third at 500. The cap keeps a long list from
            // overflowing int.
            delay = std::min(delay + std::max(duration, 1), kLongestSlideMs * 100);
        }
        PlaySound(soundParams.value3, true, "m_SoundParam.m_Value3.c_str()");
        phase = kReplay;
        return false;
    }
    Solve();
    phase = kSolved;
    return true;
}

void CUnlockRotate_3::OnSkip() {
    // Only the needed-place skip without a dial is fast-forwarded; the dial's slides play out in
    // normal updates.
    if (!skipping || dial || !neededMode) return;
    for (int pass = 0; phase != kSolved; ++pass) {
        if (pass == kMostSkipPasses) {
            SolveForMissingData("the skip's fast-forward has not opened the lock after 600 s of play");
            phase = kSolved;
            return;
        }
        // Tweens advance first, so UpdateGame sees slides that ended in this pass. It may also
        // erase from moving or add to it, which is why it runs after the loop over that list.
        for (const auto& [slider, last] : moving) slider->object->UpdateTweens(kSkipPassDt);
        UpdateGame(kSkipPassDt);
    }
}

// ---- drawing ----

void CUnlockRotate_3::RenderInterface() {
    SetMiniGame::RenderInterface();
    if (debugParams.vec_val1.x != 1.0f) return;
    // Puts the game's alpha in the top byte over white: an alpha of 128 gives 0x80FFFFFF.
    const uint32_t colour = (static_cast<uint32_t>(GetGameAlpha()) << 24) | 0x00FFFFFFu;
    for (const auto& slider : sliders) {
        Sprite* mask = DialLockMask(slider->object);
        if (!mask) continue;
        const engVector at = *slider->object->GetPosition();
        RenderSpriteScreen(mask, at.x, at.y, slider->object->GetRotation(), 1.0f, 1.0f, &colour);
    }
}
