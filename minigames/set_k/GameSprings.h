// Springs released together (type 77): springs ("mutex" 100) stand in slots in list order, each
// with a top ("mutex" 200) at its end. Two clicked springs swap places; the lever ("mutex" 300)
// stretches them all toward their "max_height" scale at their own speed plus their slot's top's.
// When the first arrives every spring is examined: all arrived solves it, else the tops' failure
// effects play and after "pause_time" every spring springs back. Nothing is kept in the state text.
// Data keys of CGameSprings:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "coeff_swap": number, the swap speed (1 = 333 units a second); default 0 (taken as 1, as is a value below 0).
//     "pause_time": number, seconds after a failed release before the springs spring back; default 0.
//   each spring ("mutex" 100; the slots are their order in the list):
//     "min_height": number, its start scale across; default 0.
//     "max_height": number, its target scale; default 0.
//     "min_length": number, its speed; default 0 (taken as 1); below 0 the spring shrinks.
//     "user_sound1": sound name; default none. Chosen.
//     "user_sound2": sound name; default none. While it stretches.
//     "user_sound3": sound name; default none. Arrived.
//     "States": sprite names; required: looks 1 normal, 2 hovered, 3 chosen.
//   each top ("mutex" 200, one a slot in list order):
//     "min_length": number, added to the speed of the spring in its slot; default 0.
//     "particle_fx", "particle_fx_delta": particle name and x,y offset of the success effect; default none, 0,0.
//     "particle_fx_highlight", "particle_fx_highlight_delta": the same of the failure effect; default none, 0,0.
//   the lever ("mutex" 300):
//     "press_sound": sound name; default none. Pulled.
//   every record:
//     "visible": flag 0/1; default 1.
//   Worked example: tests/minigames/harness/fixtures/SetKFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "minigames/shared/SetTemplateGame.h"

class CGameSprings : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kStretching = 5, kSwapping = 7, kFailurePause = 9, kExamined = 10;
    static constexpr int kSpringMutex = 100, kTopMutex = 200, kLeverMutex = 300;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageChosen = 3;

    ~CGameSprings() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    // An empty "int_array"; the restore parses the text and keeps nothing.
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // Each slot's top stands at the end of its spring: x = spring x + scale x its picture's width.
    void AttachTops();
    // The stretching speed of slot i's spring: its "min_length" (1 when 0) plus its top's; below 0
    // the spring shrinks.
    float SlotSpeed(size_t slot) const;

    int m_nState = kIdle;
    TSpriteStates* m_pHoverSprite = nullptr;
    std::vector<TSpriteStates*> m_vSprings, m_vTops;
    TSpriteStates* m_pSwap1 = nullptr;
    TSpriteStates* m_pSwap2 = nullptr;
    float m_fPauseTime = 0.0f;

private:
    void SetUpSlots();
    void PressSpring(TSpriteStates& spring);
    void StepSwap(float dt);
    void StepStretch(float dt);
    void Examine();
    void StepFailurePause(float dt);
    void ShowTopEffect(TSpriteStates& top, bool success);
    void DestroyTopEmitters();
};
