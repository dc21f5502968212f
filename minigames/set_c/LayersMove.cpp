/*
 * Runs a puzzle of layers that slide up and down and of objects that must be clicked in a set
 * order. UpdateGame lights the layer under the pointer and then acts by phase: Press starts a drag
 * or a glide on a layer, or counts a click in the order, and DragStep or GlideStep carries the
 * layer on until EndMove. CanShift has the last word on each move. A layer's stored extent has to
 * move together with its object, since CanShift reads the extents and not the objects.
 */
#include "minigames/set_c/LayersMove.h"

#include <cmath>
#include <string>

#include "core/Motion.h"
#include "data/ParamLookup.h"
#include "world/WorldObject.h"

CLayersMove::~CLayersMove() { ClearLayers(); }

// moving points into layers, so it must be dropped with them.
void CLayersMove::ClearLayers() {
    layers.clear();
    clickedCount = 0;
    moving = nullptr;
    previousHovered = nullptr;
}

void CLayersMove::InitGame() {
    BeginSetUp();
    phase = kWaiting;
    ClearLayers();
    addParams = m_SoundParam = TParam{};
    FindParamGroup(behavior.params, "AddParams", addParams);
    FindParamGroup(behavior.params, "Sounds", m_SoundParam);
    parameters = behavior.params;
    if (parameters.empty()) {
        phase = kNoParameters;
        return;
    }
    for (const TParam& group : parameters) {
        if (group.name != "Layer") continue;
        CWorldObject* object = group.value.empty() ? nullptr : FindObject(group.value);
        if (!object) continue;
        auto layer = std::make_unique<LayerEntry>();
        layer->object = object;
        const engVector at{CoordinateOf(group.vec_val1.x), CoordinateOf(group.vec_val1.y)};
        // The extent is kept in absolute y: a place at 200 with offsets of -50 and 50 gives 150 to
        // 250.
        layer->y1 = at.y + CoordinateOf(group.vec_val2.y);
        layer->y2 = at.y + CoordinateOf(group.vec_val3.y);
        layer->id = static_cast<int>(NumberOf(group.value2));
        layer->outerId = static_cast<int>(NumberOf(group.value3));
        layer->innerId = static_cast<int>(NumberOf(group.value4));
        object->SetPosition(at.x, at.y);
        object->SetState(kNormal, false);
        layers.push_back(std::move(layer));
    }
    ResetSequence();
}

void CLayersMove::ResetSequence() {
    for (const std::string& name : addParams.actions)
        if (CWorldObject* object = FindObject(name)) object->SetState(kNormal, false);
    clickedCount = 0;
}

CLayersMove::LayerEntry* CLayersMove::LayerOf(const CWorldObject* object) {
    if (!object) return nullptr;
    for (const auto& layer : layers)
        if (layer->object->GetName() == object->GetName()) return layer.get();
    return nullptr;
}

// Tests the extent as it would be after the move: first the limits, then the first layer with the
// inner id, then the first with the outer id. An extent of 150 to 250 moved by 60 becomes 210 to
// 310, which no longer covers an inner layer at 200 to 230, so it is refused. An id that no layer
// carries sets no bound, but 0 is matched like any other id. The negated comparisons also refuse a
// dy that is not a number.
bool CLayersMove::CanShift(const LayerEntry& layer, float dy) const {
    const float top = layer.y1 + dy, bottom = layer.y2 + dy;
    if (!(top >= addParams.vec_val1.y) || !(bottom <= addParams.vec_val2.y)) return false;
    for (const auto& inner : layers)
        if (inner->id == layer.innerId) {
            if (!(top <= inner->y1) || !(bottom >= inner->y2)) return false;
            break;
        }
    for (const auto& outer : layers)
        if (outer->id == layer.outerId) {
            if (!(top >= outer->y1) || !(bottom <= outer->y2)) return false;
            break;
        }
    return true;
}

void CLayersMove::Shift(LayerEntry& layer, float dy) {
    const engVector at = *layer.object->GetPosition();
    layer.object->SetPosition(at.x, at.y + dy);
    layer.y1 += dy;
    layer.y2 += dy;
}

void CLayersMove::UpdateGame(float dt) {
    if (!InputGateOpen()) return;
    const PointerFrame pointer = ReadPointer();
    hovered = pointer.under;
    if (hovered && phase != kDragging)
        if (LayerEntry* layer = LayerOf(hovered)) layer->object->SetState(kLit, false);
    // This can dim a layer that is being moved once the pointer leaves it; DragStep and GlideStep
    // light it again later in the same frame. Objects of the click order are not layers, so their
    // lit state survives.
    if (previousHovered && previousHovered != hovered)
        if (LayerEntry* layer = LayerOf(previousHovered)) layer->object->SetState(kNormal, false);
    previousHovered = hovered;
    switch (phase) {
        case kWaiting:
            if (pointer.pressed && !pointer.overInterface && hovered) Press(pointer);
            break;
        case kDragging: DragStep(pointer, dt); break;
        case kGliding: GlideStep(dt); break;
        default: break;
    }
}

void CLayersMove::Press(const PointerFrame& pointer) {
    CWorldObject* under = pointer.under;
    if (LayerEntry* layer = LayerOf(under)) {
        if (addParams.value5.empty()) {
            moving = layer;
            phase = kDragging;
            return;
        }
        const float probe = addParams.vec_val3.y < 0.0f ? -kProbe : kProbe;
        // A layer that cannot take the first step turns the glide round, for every later glide too.
        if (!CanShift(*layer, probe)) addParams.vec_val3 = {-addParams.vec_val3.x, -addParams.vec_val3.y};
        // The base position serves as the glide's target: from y 200 a step of 80 aims at 280, or
        // at 120 if it was just turned round.
        moving = layer;
        *layer->object->GetBasePosition() = *layer->object->GetPosition() + addParams.vec_val3;
        phase = kGliding;
        return;
    }
    const long count = static_cast<long>(addParams.actions.size());
    if (clickedCount >= count) {
        Win();
        return;
    }
    if (under->GetName() == TextAt(addParams.actions, clickedCount)) {
        ++clickedCount;
        under->SetState(kLit, false);
        if (clickedCount >= count) Win();
        return;
    }
    bool inOrder = false;
    for (const std::string& name : addParams.actions) inOrder = inOrder || name == under->GetName();
    // With the order A, B, C and A done, a click on C starts over, while a second click on A,
    // still lit, changes nothing. Objects outside the order are ignored.
    if (inOrder && under->GetStateIndex() != kLit) ResetSequence();
}

void CLayersMove::DragStep(const PointerFrame& pointer, float dt) {
    if (!moving) {
        phase = kWaiting;
        return;
    }
    moving->object->SetState(kLit, false);
    if (pointer.held) {
        if (pointer.at != lastCursor) {
            // A pointer move of 12 pixels with a factor of 60 in a frame of 1/60 s gives 12
            // pixels. A refused step is dropped whole, not shortened, and lastCursor still
            // advances, so the lost distance is not made up later.
            const float dy = (pointer.at.y - lastCursor.y) * NumberOf(addParams.value) * dt;
            if (std::isfinite(dy) && CanShift(*moving, dy)) Shift(*moving, dy);
        }
    } else {
        EndMove();
    }
    lastCursor = pointer.at;
}

void CLayersMove::GlideStep(float dt) {
    if (!moving) {
        phase = kWaiting;
        return;
    }
    moving->object->SetState(kLit, false);
    const float speed = NumberOf(addParams.value);
    // mend: a glide of no speed would never arrive, and the game would take no click again: it ends
    // where it stands. A speed below 0 glides away from the target until a limit stops it.
    if (speed == 0.0f) {
        EndMove();
        return;
    }
    const engVector from = *moving->object->GetPosition();
    engVector at = from;
    const bool still = MoveTowards(at, *moving->object->GetBasePosition(), speed, &dt);
    const float dy = at.y - from.y;
    if (still && CanShift(*moving, dy)) {
        moving->object->SetPosition(at.x, at.y);
        moving->y1 += dy;
        moving->y2 += dy;
        return;
    }
    EndMove();
}

void CLayersMove::EndMove() {
    if (moving) moving->object->SetState(kNormal, false);
    moving = nullptr;
    phase = kWaiting;
}

void CLayersMove::Win() {
    Solve();
    phase = kSolved;
}
