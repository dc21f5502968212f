// Coloured-ends stacking (type 542): pieces with a coloured top and bottom end are dragged onto
// free slots; each slot names the ends of other slots that touch its own top and bottom end. The
// game is won when every slot holds a piece and all touching ends have one colour. Groups "Main"
// (pieces, slots, start slots, states), "Sounds" (the press sound) and "AdditionalParam" (unused);
// the objects' own parameters "neighbours_top", "neighbours_bottom", "div" and "color". No state
// text: a restored game lays its pieces out from its data again.
// Data keys of CStackRotate:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", group "Main":
//     "actions": list of object names (in "puzzle_objects"); required: the pieces, dragged onto slots.
//     "actions2": list of object names (in "puzzle_objects"); required: the slots; slot i is piece i's place.
//     "actions3": list of slot names or "none", one a piece; default none. The slot it starts on.
//     "value": list "a|b|c"; default 0. a: every piece's state at the start (b and c are kept, not used).
//     "value3": whole number; default 0. The state of a piece whose touching end matches.
//     "value4": whole number; default 0. The state of a piece whose end does not match, or dropped on no slot.
//     "value5": whole number; default 0. Every piece's state once solved (every slot filled, all touching
//     ends of one colour).
//     "value2": text; default empty. Not empty: a piece fits any slot, turned to the slot's way.
//   the behaviour file, "params", group "Sounds":
//     "value": sound name; default none. A press while nothing is carried.
//   the slots' and pieces' states (parameters of the object's current state):
//     "neighbours_top", "neighbours_bottom": lists "slotxN|slotxN" on a slot; default none. The slot ends
//     touching its top and its bottom end (N 0 top, 1 bottom).
//     "div": "vert" or "horiz" on a slot and a piece; default none. Its way: a piece fits a slot of its way.
//     "color": "t|b" on a piece; default 0|0. The colours of its top and bottom end.
//   Worked example: tests/minigames/harness/fixtures/SetAFixtures.cpp
#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "data/ParamRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetMiniGame.h"

struct NeighbourLink {
    std::string slot;
    int end = 0;  // 0 top, 1 bottom; other numbers never match
};

struct StackSlot {
    CWorldObject* object = nullptr;
    CWorldObject* occupant = nullptr;
    std::array<std::vector<NeighbourLink>, 2> links;  // 0 top end, 1 bottom end
    std::string div;
};

struct StackPiece {
    CWorldObject* object = nullptr;
    int a = 0, b = 0, c = 0;
    std::array<int, 2> colours{};  // top, bottom
    engVector home;
    std::string startSlot;
    std::string div;
};

class CStackRotate : public SetMiniGame {
public:
    // Phases: idle, carrying, solved, the skip's flight.
    static constexpr int kIdle = 0, kCarrying = 1, kSolved = 10, kSkipFlight = 11;
    static constexpr int kFlightHomeMs = 250, kSkipFlightMs = 750;
    static constexpr float kQuarterTurn = 1.57f;

    void InitGame() override;
    void UpdateGame(float dt) override;
    bool Skip() override;

    // Every slot filled and every touching pair of ends of one colour; pieces show "value3" or
    // "value4" as the check reaches them.
    bool IsSolved();
    static void PlacePiece(StackSlot& slot, CWorldObject* piece);
    // The links of a slot end's parameter text: "slotAx0|slotBx1".
    static std::vector<NeighbourLink> ParseLinks(const std::string& text);

    TParam mainParams, soundParams, additionalParams;
    std::vector<StackSlot> slots;
    std::vector<StackPiece> pieces;
    StackPiece* carried = nullptr;
    engVector carryOffset{9999, 9999};
    engVector carriedHome;
    std::vector<std::pair<CWorldObject*, StackSlot*>> skipList;
    bool skipStarted = false;
    bool freeOrientation = false;

private:
    StackPiece* PieceOf(const CWorldObject* object);
    StackSlot* OccupiedSlotNamed(const std::string& name);
    void TurnHovered(CWorldObject* hovered);
    void TakePiece(StackPiece& piece, const PointerFrame& pointer);
    void Carry(const PointerFrame& pointer);
    void DropPiece();
    bool SlotTakes(const StackSlot& slot, const StackPiece& piece) const;
    void SetPieceState(CWorldObject* object, const std::string& stateText) const;
};
