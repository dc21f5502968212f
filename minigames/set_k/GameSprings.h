// Springs released together (type 77): springs ("mutex" 100) stand in slots in list order, each
// with a top ("mutex" 200) at its end. Two clicked springs swap places; the lever ("mutex" 300)
// stretches them all toward their "max_height" scale at their own speed plus their slot's top's.
// When the first arrives every spring is examined: all arrived solves it, else the tops' failure
// effects play and after "pause_time" every spring springs back. Nothing is kept in the state text.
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
    // The stretching speed of slot i's spring: its "min_length" (1 when 0) plus its top's; a
    // "min_length" below 0 reads as 0.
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
