// The lockpick button rows (type 324): one or two rows of buttons under a lockpick that follows the
// pointer sideways. A press picks a button up, it moves along its row while the others slide aside
// into free slot points, a press puts it down and the row snaps to its points. A check (a press on
// the check object, or by itself without extra objects) lifts the rows: they stay up when each row
// reads its expected names from left to right, and the game is solved; they fall back otherwise.
// No state of its own is saved.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetMiniGame.h"

class CLockpick_2 : public SetMiniGame {
public:
    static constexpr int kIdle = 0, kCarrying = 1, kTwoRowPicked = 6, kResting = 7, kChecking = 8,
                         kOneRowPicked = 9, kSolved = 10;
    static constexpr int kCarriedLayer = 1000;
    static constexpr int kPickMs = 300, kMakeRoomMs = 100, kRestMs = 300;
    static constexpr float kNoPoint = 9999.0f;

    void ResolveObjects() override;
    void InitGame() override {}
    void InitGameAgain() override;
    void UpdateGame(float dt) override;
    void OnSkip() override;
    void UpdateSkipButton() override {}
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;

    void RebuildRows();
    bool IsArrangementRight();
    engVector NearestSlotPoint() const;
    void MakeRoom(const engVector& nearest, const std::vector<engVector>& points, const std::vector<CWorldObject*>& row);
    void SnapRowsToPoints();
    void StartPickAnimation();
    void CheckArrangement();

    CWorldObject* carried = nullptr;
    CWorldObject* lockpick = nullptr;
    CWorldObject* extraA = nullptr;
    CWorldObject* extraB = nullptr;
    std::vector<CWorldObject*> row1, row2;
    std::string m_srSoundPick, m_srSoundDrop, m_srSoundCheckTrue, m_srSoundCheckFalse;
    TParam buttons, buttons2, lockpickParam;
    bool done = false;
    bool twoRows = false;
    bool fromRow2 = false;
    int savedLayer = 0;

private:
    const std::vector<engVector>& CarriedRowPoints() const { return fromRow2 ? buttons2.points : buttons.points; }
    void Pick(CWorldObject* button, bool secondRow);
    void PutDown();
    void PlayOnce(const std::string& name, const char* label) const;
    float Number(const std::string& text, float fallback) const;
};
