// Two counter-turning wheels matched at the top (type 185): wheel A (sprite 1000) carries the pieces
// of "mutex" 150, wheel B (sprite 2000) those of "mutex" 100, each piece at its wheel's angle plus
// its "first_angle". A click on A turns A back a quarter and B on a half turn; a click on B turns B
// on and A back a quarter each; a half turn takes "need_delta_first_angle" frames (below 1: at
// once). The check button (sprite 200) compares the last piece of each wheel in the window about pi:
// when A's id is B's + 10, A's piece shows, B's hides, the button shows image 3 and plays
// "move_sound" ("press_sound" when they differ); after the button's "speed" seconds exactly four
// shown pieces of A solve. The state text is the ids of the shown pieces of A.
// Data keys of CRotationAroud_10:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the sprite records:
//   each wheel ("id" 1000 wheel A, 2000 wheel B):
//     "first_angle": whole number, degrees; default 0. Its angle at a reset.
//     "need_delta_first_angle": whole number; default 0 (a turn lands at once). Frames of a half turn.
//     "press_sound": sound name; default none. Clicked.
//   each piece ("mutex" 150 on wheel A, 100 on wheel B):
//     "first_angle": whole number, degrees; default 0. Its place on its wheel.
//     "visible": flag 0/1; default 1. Shown.
//   the check button ("id" 200):
//     "speed": number, seconds; default 1. How long a match shows.
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 3 after a match.
//     "move_sound": sound name; default none. A match. "press_sound": a check without one.
//   Worked example: tests/minigames/harness/fixtures/SetHTurningFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "data/MiniGameRecords.h"
#include "minigames/shared/SetTemplateGame.h"

class CRotationAroud_10 : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kTurning = 2, kCheckShown = 5, kSolved = 10;
    static constexpr int kWheelA = 1000, kWheelB = 2000, kCheckButton = 200;
    static constexpr int kPieceOfA = 150, kPieceOfB = 100;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageMatched = 3;
    static constexpr int kMatchedToSolve = 4;
    static constexpr double kWindowFrom = 3.1101768136024477, kWindowTo = 3.173008668422699;

    ~CRotationAroud_10() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    // The wheels on their "first_angle", every piece of A hidden and of B shown.
    void Reset() override;
    std::optional<std::string> SaveState() override;
    // Every listed piece shown, the pieces of B they matched hidden; the wheels keep their angles.
    bool LoadState(const char* text) override;

    static bool InCheckWindow(float angle);
    // Every piece at its wheel's angle + its "first_angle" (a wheel missing: its own angle alone).
    void FollowWheels();
    // Exactly four pieces of A shown: solved (true).
    bool CountMatched();
    // For every shown piece of A the sprite of the id 10 below is hidden.
    void HideMatched();

    int m_iState = kWaiting;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pWheelA = nullptr;
    TSpriteStates* m_pWheelB = nullptr;
    bool m_bWheelADone = false, m_bWheelBDone = false;
    float m_fCheckTime = 0.0f;

private:
    void Check(TSpriteStates& button);
    // One frame of a wheel toward its target (up for B, down for A); true once it is there.
    bool StepWheel(TSpriteStates* wheel, bool upward);
};
