// Pile sorting (type 509): objects lie stacked on piles and only a pile's top object can be taken.
// The player drags a top object onto another pile (in swap mode it trades places with that pile's
// top); the game is won when every pile holds objects and each is the one that belongs there.
// Groups "Pile" ("value" the pile object, "value2" the name of the object that belongs on it),
// "StackObject" ("value" the object, "value2" its start pile, "value3" "rest|carried|finished"
// states), "Sounds" (press, accepted, refused) and "AdditionalParam" ("value" not empty: swap mode).
// Data keys of CStackPile:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", each group "Pile":
//     "value": object name (in "puzzle_objects"); required: the pile (a group naming no object is left out).
//     "value2": object name; required: the object that belongs on this pile. The game is won when every
//     pile holds objects and all of them are the one that belongs there.
//   the behaviour file, "params", each group "StackObject" (stacked in data order, the last on top):
//     "value": object name (in "puzzle_objects"); required (a group naming no object is left out).
//     "value2": object name of a "Pile"; required: the pile it starts on (none: the object is not used).
//     "value3": list "r|c|f" of three whole numbers; default 0|0|0 (also when not exactly three). Its
//     states resting, carried and finished (the top of a finished pile).
//   the behaviour file, "params", group "AdditionalParam":
//     "value": text; default empty. Not empty: swap mode, a drop trades places with the pile's top.
//   the behaviour file, "params", group "Sounds":
//     "value": sound name; default none. A press while nothing is carried.
//     "value2": sound name; default none. A drop accepted.
//     "value3": sound name; default none. A drop refused.
//   Worked example: tests/minigames/harness/fixtures/SetBFixtures.cpp
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetMiniGame.h"

struct PileObject {
    CWorldObject* object = nullptr;
    int restState = 0;
    int carriedState = 0;
    int finishedState = 0;
};

struct PileRecord {
    CWorldObject* object = nullptr;
    std::string target;
    std::vector<PileObject*> stack;  // the last is the top

    // The object goes to the pile's place, above the current top (z + 10), and becomes the top.
    void Push(PileObject* entry);
    PileObject* Top() const { return stack.empty() ? nullptr : stack.back(); }
};

class CStackPile : public SetMiniGame {
public:
    // Phases: idle, carrying, the flight's start, the flight, solved, the skip's glide.
    static constexpr int kIdle = 0, kCarrying = 1, kFlightStart = 6, kFlying = 9, kSolved = 10, kSkipGlide = 11;
    static constexpr int kCarriedZ = 1000;
    static constexpr int kFlightMs = 250;
    static constexpr float kSkipSpeed = 2.0f;

    void InitGame() override;
    void UpdateGame(float dt) override;
    bool Skip() override;

    // Piles that are empty or hold an object not named by their target; every other pile's top
    // object takes its finished state.
    int CountUnfinishedPiles();
    // The first pile under the carried object (by the drop test point); with `loadedOnly` only
    // piles holding an object count. Null when none.
    PileRecord* PileUnderCarried(bool loadedOnly);

    TParam soundParams;
    bool swapMode = false;
    std::vector<PileRecord> piles;
    std::vector<std::unique_ptr<PileObject>> objects;
    PileObject* carried = nullptr;
    PileRecord* destination = nullptr;
    engVector carryOffset{9999, 9999};
    engVector returnPoint;

private:
    void PlayPileSound(const std::string& name) const;
    void TakeTop(const PointerFrame& pointer);
    void Carry(const PointerFrame& pointer);
    void Drop();
    void SwapWith(PileRecord& pile);
    void Land();
    void GlideTargets(float dt);
};
