// The instruction tiles and their runner (type 265): pieces ("mutex" 100, "paint" steps forward or
// back) set into numbered slots (200, ids 1 to "step"), then the start button (300) sends the runner
// (400) along its "Points", slot by slot, one point a step with a pause after each instruction.
// Solved on the goal point after the last slot; a step off the path, a trap at an instruction's end
// or an end elsewhere fails and retries. Drag mode carries the pieces into the slots; swap mode
// ("CheckButtonNeed") exchanges pieces on their slots. No state text (rule K).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class CBaseGui;
class IMoviePlayer;

class CMoveOnInstruction_2 : public SetFGame {
public:
    static constexpr int kPieceMutex = 100, kSlotMutex = 200, kStartMutex = 300, kRunnerMutex = 400;
    static constexpr int kPhaseDragging = 1, kPhaseReady = 3, kPhaseExecute = 5, kPhaseReturn = 6, kPhaseTrap = 8,
                         kPhaseStep = 11;
    static constexpr int kStepNone = 0, kStepForward = 1, kStepBack = 2, kStepFailed = 3, kStepEnds = 4;
    static constexpr int kImageAllFilled = 4, kImageRan = 5;
    static constexpr float kDefaultPause = 3.0f, kRunnerSpeed = 1.0f, kReturnSpeed = 5.0f, kDropAlpha = 0.2f;

    CMoveOnInstruction_2();
    ~CMoveOnInstruction_2() override;

    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;

    TSpriteStates* FindTopInteractiveSprite(const engVector& point);
    bool IsNotTrapPoint() const;
    bool IsRunnerAtGoal();
    bool AreAllSlotsFilled() const;
    void ResetAttempt();
    void RetryAttempt();
    void RestartAfterDialog();
    // The number of slots that run ("step" cut to an integer).
    size_t SlotCount() const;
    // The goal point: "max_count" - 1, with "max_count" held to the runner's points.
    int GoalIndex();

    std::vector<int> m_vSlotValues;
    std::vector<int> m_vSlotPieces;
    std::vector<int> m_vTrapPoints;
    TSpriteStates* m_DragObj = nullptr;
    TSpriteStates* m_pRunner = nullptr;
    engVector m_vDragOffset;
    int m_nPointIndex = 0;
    size_t m_nInstruction = 0;
    int m_nStepCount = 0;
    int m_nStepState = kStepNone;
    bool m_bPausing = false;
    float m_fPauseTime = kDefaultPause;
    IMoviePlayer* m_pTrapMovie = nullptr;
    engVector m_vTrapMovieOffset;
    IMoviePlayer* m_pSetupMovie = nullptr;
    IMoviePlayer* m_pBackMovie = nullptr;
    TSpriteStates* m_pSelected = nullptr;
    CBaseGui* m_pRetryDialog = nullptr;

private:
    bool IsPiece(const TSpriteStates* s) const { return s && s->mutex == kPieceMutex; }
    bool IsStart(const TSpriteStates* s) const { return s && s->mutex == kStartMutex; }
    // The list place of the slot with that id, or -1 for an id outside 1 to N.
    long SlotPlace(int id) const;
    void ClearSlots();
    void FillSlot(const TSpriteStates& slot, const TSpriteStates& piece);
    void PlaceSwapPieces();
    void ClearCounters();
    bool ArrangePhase() const;
    void StepDragArrange(bool press, TSpriteStates* test, const engVector& pointer);
    // Answers false when the update ends at once.
    bool StepSwapArrange(bool press, TSpriteStates* test);
    void StepDragging(bool press, TSpriteStates* test, const engVector& pointer);
    void StartRun();
    void StepExecute();
    void StepRunner(float dt);
    void FailRun();
    void DrawMovie(IMoviePlayer* movie, const engVector& at) const;
};
