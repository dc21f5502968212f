// Turn the pieces, then run their paths (type 537). Each piece has a button that turns it by a
// step (and the pieces linked to that button by their own angles); the start button sends every
// piece along its path of moves and turns. When every tween has ended, all pieces facing their
// targets (within 0.261 rad) solve the game; otherwise it rebuilds itself 1.5 s later. The skip
// rebuilds the game and plays a script of button and start presses. No state text.
// Data keys of CRotateObjects_02:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h); in the behaviour's "params", each group "rotate_object":
//     "value": object name of the game; required: the piece that turns and travels.
//     "value2": object name of the game; required: the piece's button.
//     "value3": number, degrees; default 0. The turn of one press of the button.
//     "value5": number, degrees; default 0. The piece's target angle (within 0.261 rad after the run wins).
//     "value4": number, ms; default 0 (1 ms). One step of its path.
//     "actions": list of "name:degrees"; default none. The pieces the button turns too, each by its angle.
//     "actions2": list of "XxY:degrees"; default none. The piece's path: a move to the point, then a turn.
//   the behaviour file, "params", group "start_button" (the last of that name):
//     "value": object name of the game; required: the button that runs every piece's path.
//   the behaviour file, "params", group "Skip":
//     "actions": list of "start" or piece names; default none. The skip's presses: the start button, or
//     that piece's button.
//   Worked example: tests/minigames/harness/fixtures/SetAFixtures.cpp
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

struct RotatePathStep {
    engVector point;
    float angle = 0.0f;  // radians
};

struct RotateLink {
    CWorldObject* piece = nullptr;
    float angle = 0.0f;  // radians
};

struct RotateObjectRecord {
    CWorldObject* piece = nullptr;
    CWorldObject* button = nullptr;
    float step = 0.0f;      // radians
    float duration = 0.0f;  // ms
    float target = 0.0f;    // radians
    std::vector<RotatePathStep> path;
    std::vector<RotateLink> links;
};

class CRotateObjects_02 : public SetMiniGame {
public:
    static constexpr int kWaiting = 0, kSkipStep = 6, kRunning = 8, kTurning = 9, kFinished = 10, kWrong = 11;
    static constexpr float kTargetTolerance = 0.261f;
    static constexpr float kWrongWait = 1.5f;  // s
    static constexpr float kSkipDt = 0.1f;     // s
    // OnSkip's passes: ten minutes of game time, far beyond any skip script's presses.
    static constexpr int kMostSkipPasses = 6000;
    static constexpr int kEasing = 20;  // ease_inOutSin

    CRotateObjects_02();
    ~CRotateObjects_02() override;

    void InitGame() override;
    void UpdateGame(float dt) override;
    bool Skip() override;
    void OnSkip() override;
    // No state text: a restored game starts from its data.
    std::optional<std::string> SaveState() override { return std::nullopt; }
    bool LoadState(const std::string&) override { return false; }
    // A reset builds the game through InitGame alone.
    void InitGameAgain() override {}

    void RotateByButton(RotateObjectRecord& record);
    void PlayPath(RotateObjectRecord& record);
    void PlayAllPaths();
    bool AreAllAtTarget() const;
    void OnTweenComplete();
    RotateObjectRecord* FindRecordByObject(const CWorldObject* piece);
    RotateObjectRecord* FindRecordByButton(const CWorldObject* button);

    std::vector<RotateObjectRecord> records;
    CWorldObject* startButton = nullptr;
    int pending = 0;
    float resetTimer = 0.0f;
    TParam skipParams;
    bool skipping = false;
    int skipStep = 0;

private:
    RotateObjectRecord ReadRecord(const TParam& group);
    EventListener CompletionListener();
    void Started();
    // A press that started no tween ends at once, as its last tween would.
    void EndPressWithoutTweens(int before);
    void PlaySkipStep();
    uint32_t generation = 0;  // tweens of an earlier build report to nobody
    bool initialisedOnce = false;  // the first build has reloaded the data
};
