// Discs turned in steps (type 60): in the drag variant a disc is grabbed and turned with the
// pointer and settles on its nearest step on release, a linked disc ("sequence") turning along; in
// the button variant ("iterations_matrix") a selected disc and its group turn by step, hold and
// target buttons, and two discs may swap faces. Five solution tests (angles, angles and faces, a
// staged angle list, checkers of listed angles, equal angles). The state text is every sprite's
// angle, its row first in the button variant.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "core/MediaServices.h"
#include "minigames/shared/SetTemplateGame.h"

class CGameRotateDisc : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kDrag = 2, kStepTurn = 3, kHoldTurn = 4, kSettle = 7, kSkipTurn = 9,
                         kSolved = 10;
    static constexpr int kScenery = 0, kChecker = 1000, kHoldButton = 500, kStepButton = 600, kTargetButton = 777;
    static constexpr int kIndicatorId = 100, kSelectedAtStart = 999;
    static constexpr float kDefaultTolerance = 5.0f;
    static constexpr int kPlain = 1, kHovered = 2, kSelected = 3, kRight = 4, kRightHovered = 5;

    ~CGameRotateDisc() override;
    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool Skip() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    // Image `index` of the sprite's row ("brush", "icon_position" x images a row); m_nImage keeps
    // the index asked for.
    TSpriteStates* SetSpriteImage(TSpriteStates* sprite, int index) override;

    bool CheckSolution();
    // The sprite's start angle: "first_angle" steps of a turn of "angles" steps (0 steps read as 1).
    static float StartAngle(const TSpriteStates& sprite);
    bool ButtonVariant() const { return !words.iterations_matrix.empty(); }

    TSpriteStates* m_pSpriteRotate = nullptr;
    int m_nMode = kIdle;
    float m_fTurnSpeed = 1.0f;
    engVector m_vLastPointer;
    TSpriteStates* m_pHoverSprite = nullptr;
    float m_fTolerance = kDefaultTolerance;
    int m_nStage = 0;
    SoundChannelHandle m_pLoopSound;
    TSpriteStates* m_pLastSprite = nullptr;
    TSpriteStates* m_pButton = nullptr;
    bool m_bPressScale = false;
    int m_nSkipUpdates = 0;  // updates of the skip turn so far

private:
    void StartSprites(bool atInit);
    bool StepModes(float dt, bool held, bool wentDown, bool wentUp, TSpriteStates* pointed, const engVector& pointer);
    void StepIdleDrag(TSpriteStates* pointed, bool wentDown);
    void StepIdleButtons(TSpriteStates* pointed, bool wentDown);
    void StepDrag(bool wentUp, const engVector& pointer);
    void StepSettle(float dt);
    bool StepTurn();
    void StepHold(bool held);
    void StepSkipTurn();
    void StartGroupTurn(TSpriteStates* button);
    bool InGroup(const TSpriteStates& sprite) const;
    void TurnLinked(const TSpriteStates& disc, float amount);
    void SnapAll();
    void StartLoopSound(const TSpriteStates& disc);
    void StopLoopSound();
    float Difference(const TSpriteStates& sprite) const;
    void DestroyEmitters();
};
