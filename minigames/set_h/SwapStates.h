// The states swapped between pieces (type 182), on the colour-swapping base: two clicked pieces
// exchange their states ("paint", counted from 1); a piece's state picks a row of its own images
// (image k of state s is k + (s - 1) x "sequence"), so no image groups are copied. A piece that
// comes into place lights its indicator; solved when every piece shows its "need_state". The input
// opens 500 ms after the first set-up and stays open. The state text is the base's.
// Data keys of CSwapStates:
//   the keys of CSwapColor (minigames/bases/SwapColor.h), and in each sprite record:
//     "sequence": whole number; required: images a state. Image k of state s is image k + (s - 1) x n of "States"
//     (k 1 normal, 2 under the pointer, 3 picked, 4 in place when frozen).
//   Worked example: tests/minigames/harness/fixtures/SetHStateFixtures.cpp
#pragma once
#include <string>

#include "data/MiniGameRecords.h"
#include "minigames/bases/SwapColor.h"

class CSwapStates : public CSwapColor {
public:
    ~CSwapStates() override;

    void Update(float dt) override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;
    // The state row's image: k + ("paint" - 1) x "sequence", when the list holds it.
    TSpriteStates* SetSpriteImage(TSpriteStates* sprite, int k) override;
    // No image groups are copied: the state row is chosen by the image setter.
    void ApplyColour(int colour, TSpriteStates* sprite) override;

private:
    void StepStateSwap();
    // The piece's sound and its indicator (the first sprite whose "mutex" is its "min_length", 0
    // included) when it is in place; true then.
    bool ArriveInPlace(TSpriteStates& piece, const char* soundLabel);
    void ShowStartStates(bool everySprite);
};
