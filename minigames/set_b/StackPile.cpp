#include "minigames/set_b/StackPile.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/MediaServices.h"
#include "core/Motion.h"
#include "data/ParamLookup.h"
#include "engine/gfx/Sprite.h"
#include "engine/util/StringSplit.h"
#include "game/minigames/EmptyState.h"
#include "minigames/shared/CarriedObject.h"
#include "minigames/shared/MiniGameTweens.h"
#include "world/WorldObject.h"

namespace {
constexpr int kPileLinearEasing = 0;
constexpr size_t kPileStateCount = 3;

void PileSetState(PileObject* entry, int state) {
    if (entry && entry->object) entry->object->SetState(state, false);
}
}  // namespace

void PileRecord::Push(PileObject* entry) {
    if (!entry || !entry->object) return;
    if (object) entry->object->SetPositionV(*object->GetPosition());
    if (PileObject* top = Top()) entry->object->SetZOrder(static_cast<int16_t>(top->object->GetZOrder() + 10));
    stack.push_back(entry);
}

void CStackPile::InitGame() {
    BeginSetUp();
    phase = kIdle;
    piles.clear();
    objects.clear();
    carried = nullptr;
    destination = nullptr;
    kept.clear();
    soundParams = TParam{};
    TParam additional;
    FindParamGroup(behavior.params, "Sounds", soundParams);
    FindParamGroup(behavior.params, "AdditionalParam", additional);
    swapMode = !additional.value.empty();
    for (const TParam& group : behavior.params) {
        if (group.name != "Pile") continue;
        if (CWorldObject* pile = FindObject(group.value)) piles.push_back(PileRecord{pile, group.value2, {}});
    }
    for (const TParam& group : behavior.params) {
        if (group.name != "StackObject") continue;
        CWorldObject* object = FindObject(group.value);
        PileRecord* start = nullptr;
        for (PileRecord& pile : piles)
            if (!start && pile.object->GetName() == group.value2) start = &pile;
        if (!object || !start) continue;
        auto entry = std::make_unique<PileObject>();
        entry->object = object;
        std::vector<int> states;
        if (!group.value3.empty()) SplitToInts(states, group.value3, "|");
        if (states.size() == kPileStateCount) {
            entry->restState = states[0];
            entry->carriedState = states[1];
            entry->finishedState = states[2];
        }
        start->Push(entry.get());
        objects.push_back(std::move(entry));
    }
}

int CStackPile::CountUnfinishedPiles() {
    int unfinished = 0;
    for (PileRecord& pile : piles) {
        bool finished = !pile.stack.empty();
        for (const PileObject* entry : pile.stack) finished = finished && entry->object->GetName() == pile.target;
        if (!finished) {
            ++unfinished;
            continue;
        }
        PileSetState(pile.Top(), pile.Top()->finishedState);
    }
    return unfinished;
}

PileRecord* CStackPile::PileUnderCarried(bool loadedOnly) {
    if (!carried) return nullptr;
    Sprite* image = carried->object->GetActiveSpriteState();
    const float dx = image ? image->GetHeight() / 2.0f : 0.0f;
    const float dy = image ? image->GetWidth() / 2.0f : 0.0f;
    for (PileRecord& pile : piles) {
        if (loadedOnly && pile.stack.empty()) continue;
        if (CWorldObject::TestObjectOverObject(carried->object, pile.object, dx, dy)) return &pile;
    }
    return nullptr;
}

void CStackPile::PlayPileSound(const std::string& name) const {
    if (name.empty()) return;
    if (ISoundService* sounds = GetMediaServices().sound) sounds->Play(name, false, "m_SoundParam");
}

void CStackPile::TakeTop(const PointerFrame& pointer) {
    PlayPileSound(soundParams.value);
    for (PileRecord& pile : piles) {
        PileObject* top = pile.Top();
        if (!top || !pointer.under || top->object != pointer.under) continue;
        kept = PilesText();
        pile.stack.pop_back();
        carried = top;
        destination = &pile;
        top->object->SetZOrder(kCarriedZ);
        PileSetState(top, top->carriedState);
        returnPoint = *top->object->GetPosition();
        carryOffset = returnPoint - pointer.at;
        phase = kCarrying;
        return;
    }
}

void CStackPile::Carry(const PointerFrame& pointer) {
    if (!CarryWhileHeld(carried->object, pointer, carryOffset)) Drop();
}

void CStackPile::SwapWith(PileRecord& pile) {
    PileObject* top = pile.Top();
    pile.stack.pop_back();
    const engVector was = *top->object->GetPosition();
    destination->Push(top);
    top->object->SetPositionV(was);
    AddMoveTween(top->object, returnPoint, kFlightMs, 1, false, 0, kPileLinearEasing);
    returnPoint = *pile.object->GetPosition();
    destination = &pile;
}

void CStackPile::Drop() {
    PileRecord* under = PileUnderCarried(swapMode);
    if (under && swapMode) {
        SwapWith(*under);
    } else if (under) {
        returnPoint = *under->object->GetPosition();
        destination = under;
    }
    PlayPileSound(under ? soundParams.value2 : soundParams.value3);
    PileSetState(carried, carried->restState);
    phase = kFlightStart;
}

void CStackPile::Land() {
    if (carried->object->GetFirstTween()) return;
    destination->Push(carried);
    carried = nullptr;
    destination = nullptr;
    phase = kIdle;
}

void CStackPile::GlideTargets(float dt) {
    bool moved = false;
    for (PileRecord& pile : piles) {
        CWorldObject* target = FindObject(pile.target);
        if (!target) continue;
        engVector at = *target->GetPosition();
        // The last step lands on the pile's place, so the glide never stops one step short.
        moved = MoveTowards(at, *pile.object->GetPosition(), kSkipSpeed, &dt) || moved;
        target->SetPositionV(at);
    }
    if (!moved) phase = kSolved;
}

void CStackPile::UpdateGame(float dt) {
    if (!InputGateOpen()) return;
    const PointerFrame pointer = ReadPointer();
    if (CountUnfinishedPiles() == 0) phase = kSolved;
    switch (phase) {
        case kIdle:
            if (pointer.pressed) TakeTop(pointer);
            break;
        case kCarrying:
            Carry(pointer);
            break;
        case kFlightStart:
            AddMoveTween(carried->object, returnPoint, kFlightMs, 1, false, 0, kPileLinearEasing);
            phase = kFlying;
            break;
        case kFlying:
            Land();
            break;
        case kSolved:
            Solve();
            break;
        case kSkipGlide:
            GlideTargets(dt);
            break;
        default:
            break;
    }
}

std::string CStackPile::PilesText() const {
    std::vector<engVector> points;
    for (const auto& entry : objects) {
        engVector where{-1.0f, -1.0f};
        for (size_t p = 0; p < piles.size(); ++p)
            for (size_t k = 0; k < piles[p].stack.size(); ++k)
                if (piles[p].stack[k] == entry.get()) where = {static_cast<float>(p), static_cast<float>(k)};
        points.push_back(where);
        points.push_back({static_cast<float>(entry->object->GetZOrder()), 0.0f});
    }
    return SavePoints(points);
}

// While idle or solved the piles as they stand; while an object is carried or flies, the piles from
// before it was taken.
std::optional<std::string> CStackPile::SaveState() {
    if (HoldsRestoredText()) return savedStateText;
    if (phase == kIdle || phase == kSolved) return PilesText();
    return kept.empty() ? SaveEmptyState() : kept;
}

bool CStackPile::LoadState(const std::string& text) {
    std::vector<engVector> points;
    return LoadPoints(text, points) || SetMiniGame::LoadState(text);
}

// A text of other piles (another count of objects, a pile the data does not have, a stack with a gap
// or two objects on one place, a depth out of range) leaves the piles as laid out.
bool CStackPile::RestoreState(const std::string& text) {
    std::vector<engVector> points;
    if (phase != kIdle || !LoadPoints(text, points) || points.size() != 2 * objects.size()) return false;
    std::vector<std::vector<PileObject*>> stacks(piles.size());
    for (size_t i = 0; i < objects.size(); ++i) {
        const engVector where = points[2 * i], depth = points[2 * i + 1];
        if (!(where.x >= 0.0f && where.x < static_cast<float>(piles.size())) || where.x != std::floor(where.x) ||
            !(where.y >= 0.0f && where.y < static_cast<float>(objects.size())) || where.y != std::floor(where.y) ||
            !(std::abs(depth.x) <= static_cast<float>(INT16_MAX)) || depth.x != std::floor(depth.x) || depth.y != 0.0f)
            return false;
        std::vector<PileObject*>& stack = stacks[static_cast<size_t>(where.x)];
        const size_t place = static_cast<size_t>(where.y);
        if (stack.size() <= place) stack.resize(place + 1, nullptr);
        if (stack[place]) return false;
        stack[place] = objects[i].get();
    }
    for (const std::vector<PileObject*>& stack : stacks)
        for (const PileObject* entry : stack)
            if (!entry) return false;
    for (size_t p = 0; p < piles.size(); ++p) {
        piles[p].stack.clear();
        for (PileObject* entry : stacks[p]) piles[p].Push(entry);
    }
    for (size_t i = 0; i < objects.size(); ++i) objects[i]->object->SetZOrder(static_cast<int16_t>(points[2 * i + 1].x));
    // A pile already finished shows so at once, not only once the input gate has opened.
    CountUnfinishedPiles();
    return true;
}

bool CStackPile::Skip() {
    InitGame();
    phase = kSkipGlide;
    return false;
}
