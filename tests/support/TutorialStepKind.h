// Gives the program's tutorial manager a current step of a close kind (-1: no current step), as a
// loaded behaviour whose one common step is active, for tests of the location play that react to
// the kind of the shown step. Header-only: the support library stays below the play library.
#pragma once
#include <vector>

#include "data/HintRecords.h"
#include "game/TutorialManager.h"

inline void SetTutorialCurrentStepKind(int kind) {
    std::vector<TStepHint>& steps = GetTutorialManager().Behaviour(false).CommonHintSteps.steps;
    steps.clear();
    if (kind < 0) return;
    TStepHint step;
    step.active = true;
    step.closeKind = kind;
    steps.push_back(step);
}
