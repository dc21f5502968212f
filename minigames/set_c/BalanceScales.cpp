/*
 * Runs a puzzle in which weights are swapped between pans and a pan's height follows its load.
 * ResolveObjects builds the weights, then the pans; after that UpdateGame moves the pans, places
 * the weights on them, ends a finished swap, takes a click and tests for balance, in that order.
 * The pair first and second holds the state of a move: neither set is idle, first alone is a pick,
 * both set is a swap in flight.
 */
#include "minigames/set_c/BalanceScales.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/MediaServices.h"
#include "core/Motion.h"
#include "data/ParamLookup.h"
#include "game/LocationHost.h"
#include "minigames/shared/MiniGameTweens.h"
#include "minigames/shared/SetMiniGame.h"
#include "world/SpriteWorldObject.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kScalesLeftButton = 1;
constexpr int kScalesEaseInOutSin = 20;
constexpr const char* kScalesFlightName = "move_tw";

// Clamps before the cast, since converting a float beyond the range of int is undefined; the
// fraction is dropped, so 2.7 gives 2.
int ScalesInt(const std::string& text) {
    const float value = SetMiniGame::NumberOf(text);
    return static_cast<int>(std::fmax(std::fmin(value, 1.0e6f), -1.0e6f));
}

void ScalesPlay(const std::string& name, bool unlessPlaying) {
    if (name.empty()) return;
    ISoundService* sounds = GetMediaServices().sound;
    if (!sounds || (unlessPlaying && sounds->IsPlayingName(name))) return;
    sounds->Play(name, false, name.c_str());
}
}  // namespace

void PuzzleScales::Highlight(CWorldObject* object, bool on) {
    if (auto* sprite = dynamic_cast<CSpriteWorldObject*>(object)) sprite->forcedHover = on;
}

void PuzzleScales::ResolveObjects() {
    PuzzleBase::ResolveObjects();
    first = second = nullptr;
    TParam field;
    FindParamGroup(behavior.params, "field", field);
    emptyHeight = SetMiniGame::CoordinateOf(SetMiniGame::NumberOf(field.value));
    fullHeight = SetMiniGame::CoordinateOf(SetMiniGame::NumberOf(field.value2));
    loadScale = ScalesInt(field.value3);
    targetLoad = ScalesInt(field.value4);
    if (field.actions2.size() >= 3) {
        soundFirst = field.actions2[0];
        soundSecond = field.actions2[1];
        soundMove = field.actions2[2];
    }
    weights.clear();
    for (const TParam& entry : behavior.params2) {
        CWorldObject* object = FindObject(entry.name);
        if (!object) continue;
        // A fixed weight is made inactive, so Release ignores it, yet it still counts in its pan's
        // load.
        object->active = ScalesInt(entry.value5) == 0;
        Weight weight;
        weight.object = object;
        weight.pan = ScalesInt(entry.value);
        weight.slot = ScalesInt(entry.value2);
        weight.weight = ScalesInt(entry.value4);
        weight.offset = {SetMiniGame::CoordinateOf(entry.vec_val1.x), SetMiniGame::CoordinateOf(entry.vec_val1.y)};
        weights.push_back(weight);
    }
    // Saved places must replace the starting ones before the pans are built, because UpdatePan
    // sums the loads from weights.
    ApplyPendingState();
    pans.clear();
    for (size_t i = 0; i < field.actions.size(); ++i) {
        CWorldObject* object = FindObject(field.actions[i]);
        if (!object) continue;
        Pan pan;
        pan.object = object;
        pan.points = field.points;
        pan.index = static_cast<int>(i);
        // A step of no time serves to work out load and target; the pan is then put straight
        // there, so the board opens at rest.
        UpdatePan(pan, 0.0f);
        object->SetPosition(pan.target.x, pan.target.y);
        pans.push_back(pan);
    }
}

void PuzzleScales::ApplyPendingState() {
    for (const TParam& entry : pending)
        for (Weight& weight : weights)
            if (weight.object->GetTypeName() == entry.name) {
                weight.pan = ScalesInt(entry.value);
                weight.slot = ScalesInt(entry.value2);
                break;
            }
    pending.clear();
}

PuzzleScales::Weight* PuzzleScales::FindWeight(CWorldObject* object) {
    if (!object) return nullptr;
    for (Weight& weight : weights)
        if (weight.object == object) return &weight;
    return nullptr;
}

bool PuzzleScales::IsAnyPanMoving() const {
    for (const Pan& pan : pans)
        if (pan.object && (*pan.object->GetPosition() - pan.target).Length() > kRestDistance) return true;
    return false;
}

void PuzzleScales::UpdatePan(Pan& pan, float dt) {
    if (!pan.object) return;
    // A pan holding a picked or flying weight is frozen, its load and target kept. Release
    // exchanges the pan numbers at once, so during a flight both pans involved still hold a
    // selected weight and wait for the landing.
    for (CWorldObject* selected : {first, second}) {
        const Weight* weight = FindWeight(selected);
        if (weight && weight->pan == pan.index) return;
    }
    pan.load = 0;
    for (const Weight& weight : weights) {
        if (first && second && (weight.object == first || weight.object == second)) continue;
        if (weight.pan == pan.index) pan.load += weight.weight;
    }
    // mend: a load scale of 0 would divide every load by 0: the pan stays at the empty height.
    const float share = loadScale != 0 ? static_cast<float>(pan.load) / static_cast<float>(loadScale) : 0.0f;
    // Linear between the two heights and not clamped: with emptyHeight 100, fullHeight 300 and
    // loadScale 10, a load of 4 gives y 180 and a load of 12 gives y 340.
    pan.target = {pan.object->GetX(), emptyHeight + share * (fullHeight - emptyHeight)};
    pan.target.y = SetMiniGame::CoordinateOf(pan.target.y);
    engVector at = *pan.object->GetPosition();
    MoveTowards(at, pan.target, kPanSpeed, &dt);
    pan.object->SetPosition(at.x, at.y);
}

void PuzzleScales::UpdateWeight(Weight& weight) {
    if (!weight.object || weight.pan < 0 || weight.pan >= static_cast<int>(pans.size())) return;
    const Pan& pan = pans[static_cast<size_t>(weight.pan)];
    // A slot outside the pan's points reads (0, 0).
    weight.target = *pan.object->GetPosition() + SetMiniGame::PointAt(pan.points, weight.slot) + weight.offset;
    const bool selected = first && second && (weight.object == first || weight.object == second);
    // Release has already exchanged pan and slot, so the target above is the partner's slot. The
    // tween's name marks a flight under way and keeps later frames from adding a second one.
    if (selected) {
        if (!weight.object->FindTween(kScalesFlightName)) {
            intrusive_ptr<Tween> tween =
                AddMoveTween(weight.object, weight.target, kFlightMs, 1, false, 0, kScalesEaseInOutSin);
            if (tween) tween->SetName(kScalesFlightName);
        }
        return;
    }
    weight.object->SetPosition(weight.target.x, weight.target.y);
}

// The first click on a weight picks it. The next one starts a swap on a weight in another pan,
// moves the pick on a weight in the same pan, and drops the pick on anything else.
void PuzzleScales::Release() {
    float px = 0.0f, py = 0.0f;
    GetLocationHost().PointerPosition(&px, &py);
    CWorldObject* under = GetWorldObjectRegistry().GetObjectAtPoint(px, py, this, 0);
    if (under && !under->active) under = nullptr;
    Weight* clicked = FindWeight(under);
    if (!first) {
        if (!clicked) return;
        first = under;
        ScalesPlay(soundFirst, false);
        Highlight(first, true);
        return;
    }
    if (second) return;
    Weight* picked = FindWeight(first);
    if (clicked && under != first && picked) {
        Highlight(first, false);
        if (clicked->pan == picked->pan) {
            first = under;
            Highlight(first, true);
            return;
        }
        ScalesPlay(soundSecond, false);
        second = under;
        firstLayer = first->layer;
        secondLayer = second->layer;
        first->layer = first->layerCopy = kSwapLayer;
        second->layer = second->layerCopy = kSwapLayer;
        // Weight and offset stay with the object: A in pan 0 slot 1 and B in pan 2 slot 0 become A
        // in pan 2 slot 0 and B in pan 0 slot 1.
        std::swap(picked->pan, clicked->pan);
        std::swap(picked->slot, clicked->slot);
        return;
    }
    Highlight(first, false);
    first = nullptr;
}

void PuzzleScales::UpdateGame(float dt) {
    if (IsAnyPanMoving()) ScalesPlay(soundMove, true);
    for (Pan& pan : pans) UpdatePan(pan, dt);
    for (Weight& weight : weights) UpdateWeight(weight);
    Weight* a = FindWeight(first);
    Weight* b = FindWeight(second);
    // Landing is tested before Release runs. Release changes pan and slot but not target, so a
    // test right after it would find both weights at their old targets and end the swap before it
    // began.
    if (a && b && (*a->object->GetPosition() - a->target).Length() <= kRestDistance &&
        (*b->object->GetPosition() - b->target).Length() <= kRestDistance) {
        first->layer = first->layerCopy = firstLayer;
        second->layer = second->layerCopy = secondLayer;
        first = second = nullptr;
    }
    const bool held = GetLocationHost().KeyHeld(kScalesLeftButton);
    // Acts on the frame the button goes up. heldBefore is updated regardless, so a release while a
    // pan moves is dropped, not kept for later.
    if (!held && heldBefore && GetGameAlpha() == 255 && !IsAnyPanMoving()) Release();
    heldBefore = held;
    CheckBalance();
}

void PuzzleScales::CheckBalance() {
    for (const Pan& pan : pans)
        if (pan.load != targetLoad || (*pan.object->GetPosition() - pan.target).Length() > kRestDistance) return;
    // A balanced board gets here on every frame; the state test allows the step only while the
    // final object shows the configured state.
    if (finalObject && finalObject->GetStateIndex() == behavior.final_object.state) finalObject->IterateState(-1, false);
}

// Pan and slot are exchanged when a swap starts, so a state saved in mid-flight describes the
// finished swap.
std::optional<std::string> PuzzleScales::SaveState() {
    std::vector<TParam> list;
    for (const Weight& weight : weights) {
        TParam entry;
        entry.name = weight.object->GetTypeName();
        char text[16];
        std::snprintf(text, sizeof text, "%d", weight.pan);
        entry.value = text;
        std::snprintf(text, sizeof text, "%d", weight.slot);
        entry.value2 = text;
        list.push_back(entry);
    }
    return SaveObjectToXmlString(list, "Serialize");
}

// Moves no weight itself: the list waits in pending for ResolveObjects. Empty or unreadable text
// returns false and leaves pending empty.
bool PuzzleScales::LoadState(const std::string& text) {
    pending.clear();
    std::vector<TParam> list;
    if (text.empty() || !LoadObjectFromXmlString(list, text.c_str())) return false;
    pending = list;
    return true;
}
