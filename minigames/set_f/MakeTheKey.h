// The key making (type 251): after a click on the starter (100) the key blank (200) fades in and
// the player draws its cut on a hidden grid ("strings" rows of "AxB" points), each press on a point
// within 10 of a candidate, the next candidates its eight neighbours; a step off the solution
// ("need_states") shows the wrong state for a second and starts again from "drop_spt". Then parts
// (500) are dragged onto slots (600), selectors (300) set the slots' values, and the button (400)
// turns the slots to their "Points": the right values and parts ("icon_position") solve, else the
// slots turn back and the failure indicator (800 over 700) shows. A start delay of 1 s; `Reset`
// begins with the arranging. The state text keeps the phase and every sprite's "paint".
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class CMakeTheKey : public SetFGame {
public:
    static constexpr int kStarterMutex = 100, kKeyMutex = 200, kDotMutex = 210, kSelectorMutex = 300,
                         kButtonMutex = 400, kPartMutex = 500, kSlotMutex = 600, kNormalSignMutex = 700,
                         kFailSignMutex = 800;
    static constexpr int kGridColumns = 40, kGridRows = 10;
    static constexpr int kPhaseStart = 0, kPhaseFadeIn = 1, kPhasePath = 2, kPhaseWrongStep = 4, kPhasePathDone = 5,
                         kPhaseArrange = 6, kPhaseDrag = 7, kPhaseReturn = 8, kPhaseTurn = 9, kPhaseTurnBack = 10,
                         kPhaseFailIn = 11, kPhaseFailShown = 12, kPhaseWon = 13;
    static constexpr float kCandidateReach = 10.0f, kStartDelay = 1.0f;
    static constexpr uint32_t kRightLine = 0xFF00FF00u, kWrongLine = 0xFFFF0000u;

    CMakeTheKey();
    ~CMakeTheKey() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    void SetKeyCursor(const std::string& name);
    // The (column, row) of the first grid entry equal to the point; (9999, 9999) when none.
    std::pair<int, int> FindGridCell(const engVector& point) const;
    void AddCandidate(int column, int row);
    TSpriteStates* FindSpriteUnderPointer(const engVector& point);
    bool AllSlotsFilled() const;
    void CheckSolution();
    // Whether path point i equals the solution's point i.
    bool OnTarget(size_t i) const;

    TSpriteStates* m_pKeySprite = nullptr;
    TSpriteStates* m_pDotSprite = nullptr;
    engVector m_vGrid[kGridColumns][kGridRows];
    std::vector<engVector> m_vCandidates;
    std::vector<engVector> m_vPath;
    std::vector<engVector> m_vTargetPath;
    float m_fPathDoneTime = 0.0f;
    TSpriteStates* m_pDragObj = nullptr;
    engVector m_vDragOffset;
    std::vector<TSpriteStates*> m_vReturning;
    std::map<TSpriteStates*, TSpriteStates*> m_mapPlaced;
    bool m_bStarted = false;
    float m_fStartTime = 0.0f;
    float m_fErrorTime = 0.0f;
    float m_fLoseTime = 0.0f;

private:
    void StepPath(const engVector& pointer, bool pressed);
    void StepDrag(const engVector& pointer, bool pressed);
    void ClickOn(TSpriteStates* sprite, bool pressed);
    // Every placed slot toward its place, its part with it; true once all are there.
    bool MoveSlots(bool toPoints, float dt);
    void DrawKeySprite(const TSpriteStates& sprite) const;
};
