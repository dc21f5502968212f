// The table piece (type 37): the piece ("mutex" 1) follows pointer moves shorter than "step" (0:
// 10) while it stays on the opaque pixels of the hidden area ("mutex" 0), its place truncated and
// the pointer locked on it. Touching an obstacle ("mutex" 2) wipes it ("type_no_demo") or sends the
// piece home; holding the button on the reset sprite ("mutex" 3) sends it home. Won inside the
// rectangle of "points" 0 (in) to 1 (out), every obstacle wiped in the wiping mode. The state is
// every sprite's position. The area test, the obstacle touch and the pointer lock take the piece's
// stored place as a screen point (the field origin not added); the rectangle holds the piece's
// place less the field origin.
// Data keys of CTable:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "points": list of two x,y points; required (with fewer the game cannot be won): the corners of the target
//     rectangle, the first included, the second not.
//     "step": number, units: the largest pointer move a frame the piece follows; default 0 (taken as 10). Below 0
//     no move is followed.
//     "type_no_demo": flag 0/1; default 0 (an obstacle touched sends the piece home). Set: the wiping mode.
//   the allowed area ("mutex" 0, the last such record; hidden):
//     "States": sprite names; required: the piece moves on the opaque pixels of its picture only.
//   the piece ("mutex" 1, the last such record):
//     "States": sprite names; required: looks 1 resting, 2 held.
//     "user_sound1": sound name; default none. Every frame it follows a small move.
//   each obstacle ("mutex" 2) and the reset button ("mutex" 3):
//     "visible": flag 0/1; default 1 (only visible sprites are drawn).
//   Worked example: tests/minigames/harness/fixtures/SetLFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CTable : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kDragging = 1;
    static constexpr int kAreaMutex = 0, kPieceMutex = 1, kObstacleMutex = 2, kResetMutex = 3;
    static constexpr float kDefaultStep = 10.0f;
    static constexpr int kLookRest = 1, kLookHeld = 2;

    CTable();
    ~CTable() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // The first obstacle under the screen point: wiped, or the piece sent home; false for none.
    bool TouchObstacle(const engVector& point);
    bool AreObstaclesGone() const;
    bool CheckSolved() const;

    TSpriteStates* m_pMover = nullptr;
    TSpriteStates* m_pArea = nullptr;
    engVector m_vMouse, m_vLastMouse;
};
