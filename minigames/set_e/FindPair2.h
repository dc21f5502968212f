// The objects found again in a listed order (type 309). Objects ("mutex" not 0) grow at
// "coeff_swap" a second, stay shown for "pause_time" seconds and shrink away; the list ("ints")
// names the "id" sought, each entry drawn at its object's "need_position2" from "States_Over"
// (image 0 sought, 1 found). A click on the sought object finds it (scale 1, image 3, "paint" 1);
// every click shows the objects not found again. With "CheckButtonNeed" a found object and its
// partner ("brush") turn on their holders (the sprites whose "paint" is their "id"), which swap
// angles. Solved when every entry is found. The skip ends at once; the state text is the empty
// float list, and a restore only parses it.
#pragma once
#include <optional>
#include <string>

#include "data/MiniGameRecords.h"
#include "minigames/shared/SetTemplateGame.h"

class CFindPair2 : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kGrowing = 3, kShown = 5, kTurning = 8, kSolved = 10, kShrinking = 11;
    static constexpr int kImageNormal = 1, kImageFound = 3;

    ~CFindPair2() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    int m_nTargetId = 0;
    int m_nTargetIndex = 0;
    float m_fShowTimer = 0.0f;
    TSpriteStates* m_pLastHover = nullptr;
    TSpriteStates* m_pFound = nullptr;
    TSpriteStates* m_pPartner = nullptr;
    TSpriteStates* m_pHolderA = nullptr;
    TSpriteStates* m_pHolderB = nullptr;
    float m_fTargetA = 0.0f, m_fTargetB = 0.0f;
    engVector m_vOffsetFound, m_vOffsetPartner;
    bool m_bTurning = false;

private:
    // The sought id from the entry of "ints" at `index`, when a sprite carries it.
    void SeekEntryCarried(int index);
    void Click(TSpriteStates* under);
    // Every object not found grows (+1) or shrinks (-1) by the step; true once all are there.
    bool ScaleObjects(float step, float toward);
    void StepTurn();
    bool AllFound() const;
};
