/*
 * Moves objects through two queues of fixed slots and sends matching front pairs to a shelf. Press
 * starts the tweens, and on later updates ShiftStep or FlightStep polls the positions and changes
 * the queues once the objects have arrived. The slots stay put while the objects change between
 * them, so a slot's object is out of step with the screen during a shift. An object's base
 * position holds the target of its flight, which the arrival tests read. Skip sends the pairs
 * through the same flight code, driven by SkipStep instead of clicks.
 */
#include "minigames/set_c/PairSlider.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "core/Angles.h"
#include "core/CoreEngine.h"
#include "core/Tween.h"
#include "data/ParamLookup.h"
#include "data/StateRecords.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/MiniGameTweens.h"
#include "minigames/shared/TemplateSetUps.h"
#include "world/WorldObject.h"
#include "xml/XmlFiles.h"

namespace {

constexpr float kPairSliderDegrees = 3.1415927f / 180.0f;
constexpr int kPairSliderEasing = 20;  // ease_inOutSin
const char* const kPairSliderStateRoot = "Serialize";

// Only empty text takes the fallback; a written 0 stays 0.
int PairSliderMs(const std::string& text, int fallback) {
    return text.empty() ? fallback : static_cast<int>(SetMiniGame::NumberOf(text));
}

// The layer a "set layer" message gives (current and stored) and the same z order.
void PairSliderSetLayer(CWorldObject* object, int layer) {
    if (!object) return;
    object->layer = object->layerCopy = layer;
    // The clamp keeps the order of extreme layers: 40000 becomes 32767, where a bare cast to 16
    // bits would wrap to -25536.
    object->SetZOrder(static_cast<int16_t>(std::clamp(layer, -32768, 32767)));
}

}  // namespace

CPairSlider::CPairSlider() { startTime = CoreMilliseconds(); }

CPairSlider::~CPairSlider() { ClearAll(); }

// The sliders and shelf queues hold plain pointers into slots, so they are emptied together with
// it. This also resets skipping and phase, so a caller that wants other values sets them
// afterwards.
void CPairSlider::ClearAll() {
    slider1.clear();
    slider2.clear();
    placed1.clear();
    placed2.clear();
    slots.clear();
    skipping = false;
    phase = kWaiting;
}

void CPairSlider::InitGame() {
    // The input gate runs from the game's construction; a set-up lets the final object move once more.
    finalMoved = false;
    ClearAll();
    slider1Params = slider2Params = playParams = winParams = m_SoundParams = TParam{};
    // The lookup stops at the first group not found, and the phase set below has no case in
    // UpdateGame, so the board stays idle. Sounds is looked up apart because the game runs without
    // it.
    const bool complete = FindParamGroup(behavior.params, "Slider1", slider1Params) &&
                          FindParamGroup(behavior.params, "Slider2", slider2Params) &&
                          FindParamGroup(behavior.params, "Play", playParams) &&
                          FindParamGroup(behavior.params, "Win", winParams);
    FindParamGroup(behavior.params, "Sounds", m_SoundParams);
    if (!complete) {
        phase = kMissingGroup;
        return;
    }
    pairsLeft = static_cast<int>(NumberOf(winParams.value));
    BuildSlider(slider1, slider1Params);
    BuildSlider(slider2, slider2Params);
    playObject = playParams.value.empty() ? nullptr : FindObject(playParams.value);
    PlaceSlots();
}

void CPairSlider::InitGameAgain() {
    InitGame();
    skipping = false;
}

void CPairSlider::BuildSlider(Slider& slider, const TParam& parameters) {
    for (size_t i = 0; i < parameters.actions.size(); ++i) {
        CWorldObject* object = parameters.actions[i].empty() ? nullptr : FindObject(parameters.actions[i]);
        // An entry without an object gets no slot, so the slider is shorter than its list, but the
        // index keeps the other entries matched with their points, angles and layers.
        if (!object) continue;
        auto slot = std::make_unique<TSlot>();
        slot->angle = NumberOf(TextAt(parameters.actions2, static_cast<long>(i))) * kPairSliderDegrees;
        WrapAngle(slot->angle);
        const engVector at = PointAt(parameters.points, static_cast<long>(i));
        slot->position = {CoordinateOf(at.x), CoordinateOf(at.y)};
        slot->object = object;
        slot->layer = static_cast<int>(NumberOf(TextAt(parameters.actions3, static_cast<long>(i))));
        slider.push_back(slot.get());
        slots.push_back(std::move(slot));
    }
}

// Puts each object where its slot says, so it must run again whenever objects change slots without
// a tween, as after the sort in Skip.
void CPairSlider::PlaceSlots() {
    for (Slider* slider : {&slider1, &slider2})
        for (TSlot* slot : *slider) {
            slot->object->SetPosition(slot->position.x, slot->position.y);
            *slot->object->GetBasePosition() = slot->position;
            slot->object->SetRotation(slot->angle);
            slot->object->SetState(kPlain, false);
            PairSliderSetLayer(slot->object, slot->layer);
        }
}

bool CPairSlider::IsSliderObject(const Slider& slider, const std::string& name) {
    return std::any_of(slider.begin(), slider.end(), [&name](const TSlot* slot) { return slot->object->GetName() == name; });
}

// Object i heads for slot i - 1 and the front for the last slot: with four slots 0 goes to 3, 1 to
// 0, 2 to 1 and 3 to 2. Just the tweens start here; the slots get their new objects in
// RotateObjects, which must use the same mapping. The front makes two moves of moveMs each, the
// others one.
void CPairSlider::StartShift(const Slider& slider, const TParam& parameters) {
    const size_t n = slider.size();
    const int moveMs = PairSliderMs(parameters.value, 0), turnMs = PairSliderMs(parameters.value2, kDefaultTurnMs);
    const int easing = static_cast<int>(NumberOf(parameters.value3));
    for (size_t i = 0; i < n; ++i) {
        CWorldObject* object = slider[i]->object;
        const TSlot& target = *slider[i == 0 ? n - 1 : i - 1];
        *object->GetBasePosition() = target.position;
        intrusive_ptr<TweenQueue> moves(new TweenQueue);
        // The front object goes back by way of the lift point.
        if (i == 0) moves->MoveTo({CoordinateOf(parameters.vec_val1.x), CoordinateOf(parameters.vec_val1.y)}, moveMs, 1,
                                  false, 0, kPairSliderEasing);
        moves->MoveTo(target.position, moveMs, 1, false, 0, easing);
        object->AddTweenRef(moves);
        StartRotationTween(object, target.angle, turnMs, 1, false, 0, kPairSliderEasing);
    }
}

// Uses the same targets as StartShift, so it holds only until RotateObjects has run. It also
// changes the front object's layer on the way, and for that reason it notes an unfinished move in
// a flag instead of returning at once.
bool CPairSlider::IsShifting(const Slider& slider) const {
    const size_t n = slider.size();
    bool shifting = false;
    for (size_t i = 0; i < n; ++i) {
        CWorldObject* object = slider[i]->object;
        const TSlot& target = *slider[i == 0 ? n - 1 : i - 1];
        if (!AnglesWithinTolerance(object->GetRotation(), target.angle, kTurnTolerance) ||
            !IsPointWithinDistance(*object->GetPosition(), target.position, kArrivalDistance))
            shifting = true;
        if (i == 0) {
            // Tells the sliders apart by address, so the argument must be slider1 or slider2
            // itself, not a copy.
            const TParam& parameters = &slider == &slider1 ? slider1Params : slider2Params;
            const engVector lift{CoordinateOf(parameters.vec_val1.x), CoordinateOf(parameters.vec_val1.y)};
            // Past the lift the front object goes behind the others.
            if (IsPointWithinDistance(*object->GetPosition(), lift, kArrivalDistance))
                PairSliderSetLayer(object, slider[n - 1]->layer - 1);
        }
    }
    return shifting;
}

// Objects A, B, C in slots 0, 1, 2 become B, C, A. Setting the layers afterwards also ends the
// temporary layer the front object got past the lift point.
void CPairSlider::RotateObjects(Slider& slider) {
    if (slider.empty()) return;
    CWorldObject* front = slider.front()->object;
    for (size_t i = 0; i + 1 < slider.size(); ++i) slider[i]->object = slider[i + 1]->object;
    slider.back()->object = front;
    for (TSlot* slot : slider) PairSliderSetLayer(slot->object, slot->layer);
}

// Takes the types in the list's order and keeps the queue's order within a type: for the types x,
// y the queue y1, x1, y2 becomes x1, y1, y2. Just the objects change slots. Two queues with equal
// numbers of each type come out with matching types at each index.
void CPairSlider::SortByTypes(Slider& a, Slider& b) const {
    for (Slider* queue : {&a, &b}) {
        std::vector<CWorldObject*> sorted;
        for (const std::string& type : winParams.actions)
            for (const TSlot* slot : *queue)
                if (slot->object->GetTypeName() == type) sorted.push_back(slot->object);
        // Objects of types the list leaves out keep the queue as it is.
        if (sorted.size() != queue->size()) continue;
        for (size_t i = 0; i < sorted.size(); ++i) (*queue)[i]->object = sorted[i];
    }
}

void CPairSlider::FlyPairToShelf(TSlot& a, TSlot& b) {
    // The number of pairs already placed picks the shelf place: with 6 pairs to place and 4 left,
    // k is 2 and the objects go to points 4 and 5. Callers therefore lower pairsLeft after this
    // call, not before. With too few points nothing is moved.
    const long k = static_cast<long>(NumberOf(winParams.value)) - pairsLeft;
    if (k < 0 || 2 * k + 1 >= static_cast<long>(winParams.points.size())) return;
    const int flightMs = PairSliderMs(winParams.value3, kDefaultFlightMs);
    const int turnMs = PairSliderMs(winParams.value4, kDefaultFlightMs);
    for (long place : {2 * k, 2 * k + 1}) {
        CWorldObject* object = (place == 2 * k ? a : b).object;
        const engVector at = winParams.points[static_cast<size_t>(place)];
        *object->GetBasePosition() = {CoordinateOf(at.x), CoordinateOf(at.y)};
        StartMoveToTween(object, object->GetBasePosition()->x, object->GetBasePosition()->y, flightMs, 1, false, 0,
                         kPairSliderEasing);
        StartRotationTween(object, NumberOf(TextAt(winParams.actions2, place)) * kPairSliderDegrees, turnMs, 1, false, 0,
                           kPairSliderEasing);
        PairSliderSetLayer(object, static_cast<int>(NumberOf(TextAt(winParams.actions3, place))));
    }
}

bool CPairSlider::FrontsMatch() const {
    return !slider1.empty() && !slider2.empty() &&
           slider1.front()->object->GetTypeName() == slider2.front()->object->GetTypeName();
}

void CPairSlider::UpdateGame(float dt) {
    if (!InputGateOpen()) return;
    const PointerFrame pointer = ReadPointer();
    // Clicks count in the waiting phase alone, so a shift or flight can't be disturbed by another
    // press.
    switch (phase) {
        case kWaiting:
            if (pointer.pressed && pointer.under) Press(pointer.under);
            break;
        case kShifting1: ShiftStep(slider1); break;
        case kShifting2: ShiftStep(slider2); break;
        case kPause:
            pauseTimer += dt;
            if (pauseTimer > NumberOf(winParams.value2)) {
                // Both a match and a wrong pair mark just the front of the first slider, so that
                // is the one to reset.
                if (!slider1.empty()) slider1.front()->object->SetState(kPlain, false);
                phase = kWaiting;
            }
            break;
        case kFlying: FlightStep(); break;
        case kSortedFlight: SortedFlightStep(); break;
        case kSkipPlacing: SkipStep(); break;
        default: break;
    }
}

void CPairSlider::Press(CWorldObject* under) {
    const std::string& name = under->GetName();
    if (IsSliderObject(slider1, name)) {
        PlayDataSoundOnce(m_SoundParams.value, "m_SoundParams.m_Value.c_str()");
        StartShift(slider1, slider1Params);
        phase = kShifting1;
    } else if (IsSliderObject(slider2, name)) {
        PlayDataSoundOnce(m_SoundParams.value, "m_SoundParams.m_Value.c_str()");
        StartShift(slider2, slider2Params);
        phase = kShifting2;
    } else if (under == playObject && !slider1.empty() && !slider2.empty()) {
        if (!FrontsMatch()) {
            slider1.front()->object->SetState(kWrongOrFlown, false);
            pauseTimer = 0.0f;
            phase = kPause;
            return;
        }
        PlayDataSoundOnce(m_SoundParams.value2, "m_SoundParams.m_Value2.c_str()");
        FlyPairToShelf(*slider1.front(), *slider2.front());
        phase = kFlying;
    }
}

void CPairSlider::ShiftStep(Slider& slider) {
    // The objects must arrive before they are handed to their new slots, and the fronts can be
    // compared only after that. A match is just shown; the pair still waits for the Play button.
    if (IsShifting(slider)) return;
    RotateObjects(slider);
    phase = kWaiting;
    if (FrontsMatch()) {
        slider1.front()->object->SetState(kMatch, false);
        pauseTimer = 0.0f;
        phase = kPause;
    }
}

void CPairSlider::FlightStep() {
    if (slider1.empty() || slider2.empty()) return;
    CWorldObject* first = slider1.front()->object;
    if (!IsPointWithinDistance(*first->GetPosition(), *first->GetBasePosition(), kArrivalDistance)) return;
    slider2.front()->object->SetState(kWrongOrFlown, false);
    first->SetState(kShelved, false);
    --pairsLeft;
    // The slots leave the sliders with their objects, so each slider gets one slot shorter and the
    // rest stay where they are. On the last pair of a skip this is left out, as the game is solved
    // right below.
    if (pairsLeft > 0 || !skipping) {
        placed1.push_back(slider1.front());
        placed2.push_back(slider2.front());
        slider1.pop_front();
        slider2.pop_front();
    }
    if (pairsLeft > 0) {
        phase = skipping ? kSkipPlacing : kWaiting;
        return;
    }
    if (skipping) {
        Solve();
        return;
    }
    SortByTypes(placed1, placed2);
    // Restarts the count so that FlyPairToShelf numbers the places from 0 again: with 3 pairs,
    // pairsLeft runs 3, 2, 1 and k runs 0, 1, 2.
    pairsLeft = static_cast<int>(NumberOf(winParams.value));
    for (size_t i = 0; i < placed1.size() && i < placed2.size(); ++i) {
        FlyPairToShelf(*placed1[i], *placed2[i]);
        --pairsLeft;
    }
    phase = kSortedFlight;
}

// One object still on its way, in either queue, puts off the solve to a later update.
void CPairSlider::SortedFlightStep() {
    for (const Slider* queue : {&placed1, &placed2})
        for (const TSlot* slot : *queue)
            if (!IsPointWithinDistance(*slot->object->GetPosition(), *slot->object->GetBasePosition(), kArrivalDistance))
                return;
    Solve();
}

// Alternates with FlightStep, one pair per flight, until pairsLeft reaches 0. The types are not
// compared here; the pairing rests on the sort done in Skip.
void CPairSlider::SkipStep() {
    if (pairsLeft <= 0) {
        Solve();
        return;
    }
    // Placing waits for no input: without a pair at the fronts it would wait for ever.
    if (slider1.empty() || slider2.empty()) {
        SolveForMissingData("a slider has no front object while pairs are left");
        return;
    }
    FlyPairToShelf(*slider1.front(), *slider2.front());
    phase = kFlying;
}

// InitGame has to come first, as it builds the sliders to sort and clears skipping. The sort
// changes just the slots' objects, so PlaceSlots then moves them on screen.
bool CPairSlider::Skip() {
    InitGame();
    SortByTypes(slider1, slider2);
    PlaceSlots();
    skipping = true;
    phase = kSkipPlacing;
    return false;
}

std::optional<std::string> CPairSlider::SaveState() {
    return SaveObjectToXmlString(TSVecStringSerialize{}, kPairSliderStateRoot);
}

// Reports whether the text could be read and leaves the board as it is; empty text counts as a
// failure.
bool CPairSlider::LoadState(const std::string& text) {
    TSVecStringSerialize state;
    return !text.empty() && LoadObjectFromXmlString(state, text.c_str(), nullptr);
}
