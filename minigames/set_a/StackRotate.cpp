/*
 * Runs a drag puzzle: InitGame builds slots and pieces from the parameter groups, and UpdateGame
 * then steps a phase machine from idle through carrying to solved. A slot's occupant pointer is
 * the record of which piece lies where: TakePiece clears it, PlacePiece sets it, and IsSolved
 * reads it to judge the touching ends and set the pieces' states. The carried pointer and skipList
 * point into the pieces and slots vectors, so these are filled in InitGame and left at that size
 * during play. Skip lays the game out afresh, flies the pieces to their slots and leaves the
 * finish to UpdateGame.
 */
#include "minigames/set_a/StackRotate.h"

#include <cstdlib>

#include "core/MediaServices.h"
#include "data/ParamLookup.h"
#include "engine/util/StringSplit.h"
#include "minigames/shared/CarriedObject.h"
#include "minigames/shared/MiniGameLists.h"
#include "minigames/shared/MiniGameTweens.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {
constexpr int kStackLinearEasing = 1;

// A parameter of the object's own data; empty when it gives none.
std::string StackObjectParam(CWorldObject* object, const char* name) {
    return GetCurrentUnregisteredStateParams(object, name).value_or(std::string());
}

// A short list reads as if filled up with zeros: "3" given for "a|b|c" yields 3, 0, 0.
int StackIntAt(const std::vector<int>& list, size_t index) { return index < list.size() ? list[index] : 0; }

std::vector<int> StackInts(const std::string& text) {
    std::vector<int> out;
    if (!text.empty()) SplitToInts(out, text, "|");
    return out;
}
}  // namespace

// The first 'x' of an entry parts the name from the end, so a slot name must hold no 'x' itself:
// "slotAx1" gives slot "slotA", end 1. Without an 'x' the whole entry is the name and the end is
// 0.
std::vector<NeighbourLink> CStackRotate::ParseLinks(const std::string& text) {
    std::vector<NeighbourLink> links;
    std::vector<std::string> entries;
    SplitString(entries, text, "|");
    for (const std::string& raw : entries) {
        const std::string entry = TrimWhiteSpace(raw);
        if (entry.empty()) continue;
        const size_t x = entry.find('x');
        NeighbourLink link;
        link.slot = entry.substr(0, x);
        link.end = x == std::string::npos ? 0 : std::atoi(entry.c_str() + x + 1);
        links.push_back(link);
    }
    return links;
}

// The slot's angle is taken over as well as its place. A slot the piece lay in before is not
// cleared here; TakePiece has to do that first, or two slots would claim one piece.
void CStackRotate::PlacePiece(StackSlot& slot, CWorldObject* piece) {
    if (!piece) return;
    piece->SetPositionV(*slot.object->GetPosition());
    piece->SetRotation(slot.object->GetRotation());
    slot.occupant = piece;
}

void CStackRotate::InitGame() {
    BeginSetUp();
    phase = kIdle;
    slots.clear();
    pieces.clear();
    skipList.clear();
    carried = nullptr;
    mainParams = soundParams = additionalParams = TParam{};
    FindParamGroup(behavior.params, "Main", mainParams);
    FindParamGroup(behavior.params, "Sounds", soundParams);
    FindParamGroup(behavior.params, "AdditionalParam", additionalParams);
    const std::vector<int> abc = StackInts(mainParams.value);
    // Any text at all turns this on, "0" included.
    freeOrientation = !mainParams.value2.empty();
    // Slots are built before the pieces because a piece's start slot is looked up among them and
    // its occupant is written there.
    for (const std::string& name : mainParams.actions2) {
        CWorldObject* object = FindObject(name);
        if (!object) continue;
        object->hitTest = true;
        StackSlot slot;
        slot.object = object;
        slot.links[0] = ParseLinks(StackObjectParam(object, "neighbours_top"));
        slot.links[1] = ParseLinks(StackObjectParam(object, "neighbours_bottom"));
        slot.div = StackObjectParam(object, "div");
        slots.push_back(std::move(slot));
    }
    pieces.reserve(mainParams.actions.size());
    // i counts the data's list, not the pieces vector, so a name without an object does not shift
    // the start slots of the pieces after it.
    for (size_t i = 0; i < mainParams.actions.size(); ++i) {
        CWorldObject* object = FindObject(mainParams.actions[i]);
        if (!object) continue;
        object->hitTest = true;
        object->SetState(StackIntAt(abc, 0), false);
        StackPiece piece;
        piece.object = object;
        piece.a = StackIntAt(abc, 0), piece.b = StackIntAt(abc, 1), piece.c = StackIntAt(abc, 2);
        // Home is where the piece stood when the game first started: a restored or reset game
        // laid out from a later scene still sends a dropped piece back there.
        piece.home = *object->GetPosition();
        StartPlaceOf(mainParams.actions[i], piece.home);
        piece.startSlot = TextAt(mainParams.actions3, static_cast<long>(i));
        piece.div = StackObjectParam(object, "div");
        const std::vector<int> colours = StackInts(StackObjectParam(object, "color"));
        piece.colours = {StackIntAt(colours, 0), StackIntAt(colours, 1)};
        object->SetPositionV(piece.home);
        // SlotTakes is not asked here, so the data may start a piece on a slot of the other "div".
        // A slot name that matches nothing leaves the piece at home, in no slot.
        if (piece.startSlot != "none")
            for (StackSlot& slot : slots)
                if (slot.object->GetName() == piece.startSlot) {
                    PlacePiece(slot, object);
                    break;
                }
        pieces.push_back(std::move(piece));
    }
}

// Null in gives null out, so callers may pass the occupant of an empty slot or a pointer that is
// over nothing.
StackPiece* CStackRotate::PieceOf(const CWorldObject* object) {
    for (StackPiece& piece : pieces)
        if (object && piece.object == object) return &piece;
    return nullptr;
}

// An empty slot and an unknown name both give null, and IsSolved treats them alike.
StackSlot* CStackRotate::OccupiedSlotNamed(const std::string& name) {
    for (StackSlot& slot : slots)
        if (slot.occupant && slot.object->GetName() == name) return &slot;
    return nullptr;
}

void CStackRotate::SetPieceState(CWorldObject* object, const std::string& stateText) const {
    if (object) object->SetState(std::atoi(stateText.c_str()), false);
}

// Walks the links of each filled slot. With "slotBx0" among slot A's bottom links, A's piece "2|5"
// and B's piece "5|3" compare 5 with 5 and match; "3|5" on B would compare 5 with 3 and fail. The
// walk goes on after a mismatch because it also sets the states. A game without slots is never
// solved.
bool CStackRotate::IsSolved() {
    bool result = true;
    bool allFilled = !slots.empty();
    for (StackSlot& slot : slots) {
        StackPiece* piece = PieceOf(slot.occupant);
        allFilled = allFilled && slot.occupant;
        if (!piece) continue;
        for (int end = 0; end < 2; ++end)
            for (const NeighbourLink& link : slot.links[static_cast<size_t>(end)]) {
                StackSlot* other = OccupiedSlotNamed(link.slot);
                StackPiece* neighbour = other ? PieceOf(other->occupant) : nullptr;
                // Nothing lies against this end, so the piece takes the matching state and the
                // result is left alone; an empty slot keeps the game open through allFilled.
                if (!other) {
                    SetPieceState(piece->object, mainParams.value3);
                    continue;
                }
                if (!neighbour || (link.end != 0 && link.end != 1)) continue;
                const bool same = piece->colours[static_cast<size_t>(end)] ==
                                  neighbour->colours[static_cast<size_t>(link.end)];
                // The verdict is shown on the neighbour, not on the piece whose links are being
                // walked. A piece reached by several links keeps the state written last.
                SetPieceState(neighbour->object, same ? mainParams.value3 : mainParams.value4);
                result = result && same;
            }
    }
    return allFilled && result;
}

void CStackRotate::TurnHovered(CWorldObject* hovered) {
    StackPiece* piece = PieceOf(hovered);
    if (!piece) return;
    // The first overlapping slot in list order decides. A "horiz" piece over a "vert" slot is set
    // to -1.57; a piece already of the slot's way keeps its angle.
    for (const StackSlot& slot : slots) {
        if (!GetWorldObjectRegistry().ObjectsOverlap(slot.object, hovered, *slot.object->GetPosition(),
                                                     *hovered->GetPosition(), slot.object->GetRotation(),
                                                     hovered->GetRotation()))
            continue;
        if (slot.div == "vert" && piece->div == "horiz") hovered->SetRotationWrapped(-kQuarterTurn);
        if (slot.div == "horiz" && piece->div == "vert") hovered->SetRotationWrapped(kQuarterTurn);
        return;
    }
    hovered->SetRotation(0.0f);
}

void CStackRotate::TakePiece(StackPiece& piece, const PointerFrame& pointer) {
    // The old slot is freed so that the piece can go back into it: SlotTakes refuses an occupied
    // slot.
    for (StackSlot& slot : slots)
        if (slot.occupant == piece.object) slot.occupant = nullptr;
    carried = &piece;
    carriedHome = piece.home;
    // Keeps the grip: a piece at (300, 200) pressed at (310, 190) gives an offset of (-10, 10).
    carryOffset = *piece.object->GetPosition() - pointer.at;
    // Stays off until DropPiece turns it on again, whichever way the drop ends.
    piece.object->hitTest = false;
    phase = kCarrying;
}

// Unless orientation is free, both ways must be named and equal; an empty "div" on either side
// fits nothing, not even another empty one.
bool CStackRotate::SlotTakes(const StackSlot& slot, const StackPiece& piece) const {
    if (slot.occupant) return false;
    const bool orientation =
        freeOrientation || (slot.div == "vert" && piece.div == "vert") || (slot.div == "horiz" && piece.div == "horiz");
    return orientation &&
           GetWorldObjectRegistry().ObjectsOverlap(slot.object, piece.object, *slot.object->GetPosition(),
                                                   *piece.object->GetPosition(), slot.object->GetRotation(),
                                                   piece.object->GetRotation());
}

void CStackRotate::DropPiece() {
    carried->object->hitTest = true;
    for (StackSlot& slot : slots)
        if (SlotTakes(slot, *carried)) {
            PlacePiece(slot, carried->object);
            carried = nullptr;
            phase = kIdle;
            return;
        }
    SetPieceState(carried->object, mainParams.value4);
    // The flight goes to the piece's starting place, not to the slot it was taken from, which has
    // been free since TakePiece.
    AddMoveTween(carried->object, carriedHome, kFlightHomeMs, 1, false, 0, kStackLinearEasing);
    carryOffset = engVector{0, 0};
    carried = nullptr;
    phase = kIdle;
}

void CStackRotate::Carry(const PointerFrame& pointer) {
    // The carried piece stands in for the pointer: the game's cursor kind is none too, so that the
    // game's drawing does not bring the pointer back.
    cursor = -1;
    if (!CarryWhileHeld(carried->object, pointer, carryOffset)) DropPiece();
}

void CStackRotate::UpdateGame(float) {
    // A closed gate holds back everything below, the end of the skip's flight included.
    if (!InputGateOpen()) return;
    const PointerFrame pointer = ReadPointer();
    // Judged before the switch, so a drop made in this frame counts in the next one. IsSolved
    // stands first in the condition because its call also refreshes the states.
    if (IsSolved() && !solved) phase = kSolved;
    if (freeOrientation) TurnHovered(pointer.under);
    switch (phase) {
        case kIdle:
            if (!pointer.pressed) break;
            if (!soundParams.value.empty())
                if (ISoundService* sounds = GetMediaServices().sound)
                    sounds->Play(soundParams.value, false, "m_SoundParam.m_Value.c_str()");
            if (StackPiece* piece = PieceOf(pointer.under)) TakePiece(*piece, pointer);
            break;
        case kCarrying:
            Carry(pointer);
            break;
        case kSolved:
            // Comes after IsSolved in the frame, so "value5" replaces the match states just
            // written.
            for (StackPiece& piece : pieces) SetPieceState(piece.object, mainParams.value5);
            Solve();
            break;
        case kSkipFlight: {
            bool flying = false;
            for (const StackPiece& piece : pieces) flying = flying || piece.object->GetFirstTween();
            if (flying) break;
            // The flight tweens only the position; PlacePiece adds the slot's angle and replaces
            // the occupants of the starting layout.
            for (auto& [piece, slot] : skipList) PlacePiece(*slot, piece);
            phase = kSolved;
            break;
        }
        default:
            break;
    }
}

bool CStackRotate::Skip() {
    // A second call while the flight is under way cuts it short: the next open update goes
    // straight to the solved phase.
    if (skipStarted) {
        phase = kSolved;
        return true;
    }
    // Drops a carry in progress and empties skipList, whose slot pointers would not outlive the
    // rebuilt slots.
    InitGame();
    for (size_t i = 0; i < mainParams.actions.size(); ++i) {
        StackPiece* piece = nullptr;
        for (StackPiece& candidate : pieces)
            if (!piece && candidate.object->GetName() == mainParams.actions[i]) piece = &candidate;
        StackSlot* slot = nullptr;
        for (StackSlot& candidate : slots)
            if (!slot && candidate.object->GetName() == TextAt(mainParams.actions2, static_cast<long>(i)))
                slot = &candidate;
        // Piece i belongs to slot i of the data's lists; a pair with either side missing gets no
        // flight.
        if (!piece || !slot) continue;
        AddMoveTween(piece->object, *slot->object->GetPosition(), kSkipFlightMs, 1, false, 0, kStackLinearEasing);
        skipList.emplace_back(piece->object, slot);
    }
    skipStarted = true;
    phase = kSkipFlight;
    return false;
}
