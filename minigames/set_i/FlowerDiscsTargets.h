// Flower discs with per-disc targets and a demonstrated skip (type 141) on the flower discs
// (CCollectFlower): each disc's "Animations" list ("kind|angle") names the petal kinds ("paint")
// it must hold, with their angles under "type_no_demo"; right petals show look 4 (5 hovered).
// Exchanges take the short form. Skip resets and plays the "bonus_matrix" script ("rotate:3",
// "touch:12x15", by "id") step after step until it ends.
// Data keys of CCollectFlower_3:
//   the keys of CCollectFlower (minigames/bases/CollectFlower.h), and in the description, element "TWordsDesc":
//     "max_count": whole number, a petal kind left out of the solved test; default 0.
//     "type_no_demo": flag 0/1; default 0. Set: a petal must also show its entry's angle (within 0.1).
//     "CheckButtonNeed": flag 0/1; default 0. Set: a disc's entries are kinds it may hold, each accepted once; an
//     exchange needs the petals' angles more than 170 degrees apart and nearer than "divide_max_lim".
//     "divide_max_lim": number, units (with "CheckButtonNeed"); default 0.
//     "bonus_matrix": text; default empty (the skip ends at once). The skip's script: steps joined by "|",
//     each "rotate:id" (turn the disc of that "id") or "touch:AxB" (exchange the petals of "id" A and B).
//     "debug_info": flag 0/1; default 0. Set: debug lines for every petal on its disc.
//   each disc ("mutex" 1 to 99):
//     "Animations": list of texts "kind|angle"; default empty. The petal kinds ("paint") it must hold and,
//     with "type_no_demo", their angles in radians.
//   each petal ("mutex" 100 or more):
//     "States": sprite names; required: look 4 right, 5 right and hovered.
//   Worked example: tests/minigames/harness/fixtures/SetICentreFixtures.cpp
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/engVector.h"
#include "minigames/bases/CollectFlower.h"

class CCollectFlower_3 : public CCollectFlower {
public:
    static constexpr int kDemonstrating = 11;
    static constexpr int kImageRight = 4, kImageRightHover = 5;
    static constexpr int kStepOther = 0, kStepTurn = 1, kStepTouch = 2;
    struct SkipStep {
        int index = 0, kind = kStepOther, x = 0, y = 0;
    };

    ~CCollectFlower_3() override;

    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    bool Skip() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool CheckSolved() override;

    // The short exchange's test under "CheckButtonNeed": the angles more than 170 degrees apart
    // (unwrapped), the petals closer than "divide_max_lim" and not on one place.
    bool PassesTurnedTest(const TSpriteStates& first, const TSpriteStates& second) const;
    // "bonus_matrix" read into steps; a piece without ":" or a number is a step of kind 0.
    void ReadScript();

    bool m_bSkipped = false;
    int m_nSkipStep = 0;
    std::map<int, SkipStep> m_mapSkipSteps;
    std::map<int, std::vector<engVector>> m_mapDiscTargets;

private:
    void ReadDiscTargets();
    void StepHoverLooks(TSpriteStates* found);
    void ClickPetal(TSpriteStates& petal);
    void StartShortExchange(TSpriteStates& first, TSpriteStates& second);
    void StepDiscTurn(float dt);
    void StepShortExchange(float dt);
    void PlayDueStep();
    // One frame of a turn, an exchange or a due step; true while one of them still runs.
    bool StepMoves(float dt);
    void RenderDebugLines();
};
