// Rotation alignment and placement (278): rotation buttons ("mutex" 2) turn themselves and their
// linked sprites by steps; a sprite with "need_states" ("id:degrees" conditions) lights (image 5)
// while they hold; pieces ("mutex" 1) carried onto a lit target ("mutex" 3) of their kind are placed.
// Won when every target is filled (with "type_no_demo": when every target is lit).
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CRotationAround_19 : public SetTemplateGame {
public:
    // The base's m_nState: idle, carrying, turning, returning, won.
    static constexpr int kIdle = 0, kCarrying = 1, kTurning = 2, kReturning = 6, kWon = 10;
    static constexpr int kPiece = 1, kButton = 2, kTarget = 3;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageLitHover = 4, kImageLit = 5;
    static constexpr float kTurnSpeed = 3.0f;          // radians a second
    static constexpr float kConditionReach = 0.08f;    // radians
    static constexpr float kReturnSpeed = 10.0f;
    static constexpr float kOverlapThreshold = 0.2f;

    ~CRotationAround_19() override;

    bool Init() override;
    void Update(float dt) override;
    void Render() override;
    bool Skip() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    // Every "id:degrees" condition of the text holds (also when there is none).
    bool ConditionsHold(const std::string& conditions);
    bool IsWon() const;
    TSpriteStates* FindSpriteAt(const engVector& point);

    TSpriteStates* m_pHovered = nullptr;
    TSpriteStates* m_pDragSprite = nullptr;
    engVector m_vGrab;
    std::vector<TSpriteStates*> m_vTurning;
    std::vector<engVector> m_vConditions;  // those of the last test
    std::deque<int> m_qSolving;
    bool m_bSolving = false;
    float m_fWinTimer = 0.0f;

private:
    void UpdateHover(TSpriteStates* found);
    void StartLinkedTurns(TSpriteStates& button);
    void PressButton(TSpriteStates& button);
    void StepIndicators();
    void StepIdle(TSpriteStates* found, bool click, const engVector& mouse);
    void Drop();
    void StepTurning();
    void PlayOnce(const std::string& name, const char* label);
};
