// State tweens: a state's lists of tween steps turned into tween queues on the object. Each group
// of a list is one queue whose steps run one after the other; the groups run side by side.
#include <cmath>
#include <cstdlib>

#include "core/Tween.h"
#include "world/WorldObject.h"

namespace {

// Turns a state's text records into tween queues and hands them to the object, which runs them
// from its own update. The three public methods each pass one of the state's lists with its kind,
// and the kind decides repetition, easing, the accepted step types and sounds. Targets are
// computed while the queue is being built, so a relative step measures from the object's values at
// that moment.
enum class StateTweenList { Loop, Leave, Over };

// Empty or non-numeric text gives 0, so a blank parameter is a target of 0, or no change when the
// step is relative.
float StateTweenNumber(const std::string& text) { return static_cast<float>(std::atof(text.c_str())); }
bool StateTweenFlag(const std::string& text) { return std::atoi(text.c_str()) != 0; }

// One step of a group; null for a type the list does not make.
Tween* AppendStateTweenStep(TweenQueue& queue, CWorldObject& object, const TweenTransform& step,
                            StateTweenList list) {
    const bool loopList = list == StateTweenList::Loop;
    const int duration = static_cast<int>(step.duration);
    const int delay = static_cast<int>(step.delay);
    // Endless repetition (-1) needs both the loop list and a nonzero param4; leave and over steps
    // run once.
    const int repeat = loopList && StateTweenFlag(step.param4) ? -1 : 1;
    const int easing = loopList ? Tween::EaseFromName(step.type_int.c_str()) : Tween().easing;
    const bool relative = StateTweenFlag(step.param3);
    const float first = StateTweenNumber(step.param1);
    const float second = StateTweenNumber(step.param2);
    if (step.type == "scale") {
        engVector to{first, second};
        if (relative) to += *object.GetScale();
        return queue.ScaleTo(to, duration, repeat, false, delay, easing);
    }
    if (step.type == "position") {
        engVector to{first, second};
        // Steps of one group share the same base: with the object at x 100, relative steps of 10
        // and then 20 aim at 110 and 120, not 130.
        if (relative) to += *object.GetPosition();
        return queue.MoveTo(to, duration, repeat, false, delay, easing);
    }
    if (step.type == "positionX") {
        if (!loopList) return nullptr;
        auto* tween = new XTween(relative ? first + object.GetX() : first);
        tween->Setup(duration, repeat, false, delay, easing);
        queue.Append(tween);
        return tween;
    }
    if (step.type == "alpha") {
        // Rounds, then keeps the low eight bits: 254.6 becomes 255, while 256 becomes 0. The
        // relative flag has no effect here.
        const long rounded = std::lround(first);
        return queue.FadeTo(static_cast<uint8_t>(rounded & 0xFF), duration, repeat, false, delay, easing);
    }
    if (step.type == "rotation") return queue.RotateTo(relative ? first + object.GetRotation() : first, duration,
                                                       repeat, false, delay, easing);
    return nullptr;
}

void PlayStateTweenGroups(CWorldObject& object, const std::vector<std::vector<TweenTransform>>& groups,
                          StateTweenList list) {
    for (const std::vector<TweenTransform>& group : groups) {
        intrusive_ptr<TweenQueue> queue(new TweenQueue);
        for (const TweenTransform& step : group) {
            Tween* tween = AppendStateTweenStep(*queue, object, step, list);
            const bool sounding = step.type == "position" || step.type == "rotation";
            // A null step is skipped and the rest of its group still plays.
            if (!tween || list != StateTweenList::Loop || !sounding || step.sound_end.empty()) continue;
            // The listener keeps its own copy of the sound name; holding the object would keep it
            // alive through its own tween list.
            const std::string sound = step.sound_end;
            tween->AddCompleteListener([sound](Event*) {
                if (ISoundService* service = GetMediaServices().sound) service->Play(sound, false, "sound_end");
            });
        }
        // This repeats the whole group, separately from the repeat count of a single step.
        queue->repeat = list == StateTweenList::Loop ? -1 : 1;
        object.AddTweenRef(queue);
    }
}

}  // namespace

void CWorldObject::ApplyStateTweens(const TStateHidingObjDesc* state) {
    if (state) PlayStateTweenGroups(*this, state->tweens_loop, StateTweenList::Loop);
}

void CWorldObject::PlayLeaveTweens(const TStateHidingObjDesc* state) {
    if (state) PlayStateTweenGroups(*this, state->tweens_transformations, StateTweenList::Leave);
}

// A state without over tweens leaves the object untouched, running tweens included. Otherwise
// those are stopped first, and reset restores fixed values and the start position at once, without
// a queue.
void CWorldObject::PlayOverTweens(const TStateHidingObjDesc* state, bool reset) {
    if (!state) return;
    if (!state->tweens_over.empty()) StopAllTweens(false);
    if (reset && !state->tweens_over.empty()) {
        SetUniformScale(1.0f);
        SetRotationWrapped(0.0f);
        SetRotation(0.0f);
        SetAlpha(255);
        SetPosition(startPosition.x, startPosition.y);
        return;
    }
    if (!reset) PlayStateTweenGroups(*this, state->tweens_over, StateTweenList::Over);
}
