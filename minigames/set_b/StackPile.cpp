/*
 * Runs a sorting puzzle in which objects stacked on piles are dragged from one pile to another.
 * InitGame builds piles and entries from the behaviour parameters, then UpdateGame counts the
 * unfinished piles and acts on the current phase. A press takes a top entry off its stack; a drop
 * settles the destination and return point that the flight and Land use to stack it again. The
 * objects vector owns the entries, while the stacks and carried merely point at them, so they must
 * be rebuilt together.
 */
#include "minigames/set_b/StackPile.h"

#include "core/MediaServices.h"
#include "core/Motion.h"
#include "data/ParamLookup.h"
#include "engine/gfx/Sprite.h"
#include "engine/util/StringSplit.h"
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
    // The old top has to be read before push_back, since afterwards Top() would be the entry
    // itself. Above a top at z 20 the entry gets 30; on an empty pile it keeps its own z.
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
    soundParams = TParam{};
    TParam additional;
    FindParamGroup(behavior.params, "Sounds", soundParams);
    FindParamGroup(behavior.params, "AdditionalParam", additional);
    swapMode = !additional.value.empty();
    for (const TParam& group : behavior.params) {
        if (group.name != "Pile") continue;
        if (CWorldObject* pile = FindObject(group.value)) piles.push_back(PileRecord{pile, group.value2, {}});
    }
    // The piles are complete before anything is stacked, because start, and later destination,
    // point into the piles vector and would dangle if it grew. Where two piles share a name, the
    // first takes the object.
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
        // An empty pile is unfinished from the start. One wrong name anywhere in the stack fails
        // it, not just on top: for the target "gem", a stack of gem, coin, gem does not pass.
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

// TakeTop has already removed the carried entry from its stack, so with loadedOnly its old pile
// counts only if others remain there. SwapWith depends on this filter, as it needs a top to trade.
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
        pile.stack.pop_back();
        carried = top;
        // The start pile and start position stand as destination and return point until a drop
        // replaces them, which is how a refused object flies home.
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
    // The game's cursor kind, which its drawing shows, is none while an object is carried.
    cursor = -1;
    if (!CarryWhileHeld(carried->object, pointer, carryOffset)) Drop();
}

// At this point destination is still the pile the carried entry came from, so the displaced top
// goes there. Its flight must be given returnPoint before that is overwritten for the carried
// entry. Push moves the top to its new place at once, hence the position saved before and restored
// after, from which the flight starts.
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
    // Until its tween is gone the entry belongs to no stack. Push then sets its final place and,
    // above another object, its z.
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
        // The MoveTowards call below stands left of the || so that it runs for each target found;
        // the other way round, the first one still moving would hold up the rest.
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
    // The count comes before the switch, so a finished layout reaches Solve in the same update.
    // With no piles it is 0 and the game is solved at once.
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

bool CStackPile::Skip() {
    InitGame();
    // This has to follow InitGame, which sets the idle phase.
    phase = kSkipGlide;
    return false;
}
