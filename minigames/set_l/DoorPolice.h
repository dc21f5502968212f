// The sticks and pegs (type 50): sticks ("mutex" 1) dragged over the board, or turned an eighth by
// a click that does not move them under "type_no_demo", until the line of some stick passes within
// every peg's ("mutex" 2) radius and no two sticks cross; then "accept_particle" plays at
// "arroy_pos" and the game completes "steam_time" seconds later. The state is a "level_sprite"
// record (position and angle) of every sprite.
// Data keys of CDoorPolice:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "type_no_demo": flag 0/1; default 0. Set: a click that does not move a stick turns it an eighth.
//     "accept_particle": particle name of the win effect; default none.
//     "arroy_pos": x,y point, where it plays; default 0,0.
//     "steam_time": number, seconds from solving to completion; default 0.
//   each stick ("mutex" 1, a segment as wide as its picture through its position):
//     "rotate": number, radians, its start angle; default 0.
//     "press_sound": sound name; default none. Pressed.
//     "user_sound_rotate": sound name; default none. Turned.
//     "user_sound_place": sound name; default none. Let go.
//     "States": sprite names; required: look 3 pressed.
//   each peg ("mutex" 2):
//     "States": sprite names; required: a circle in the middle of its picture, half the smaller side its radius.
//   Worked example: tests/minigames/harness/fixtures/SetLFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CDoorPolice : public SetTemplateGame {
public:
    static constexpr int kStickMutex = 1, kPegMutex = 2;
    static constexpr int kLookNormal = 1, kLookOver = 2, kLookHeld = 3;
    static constexpr int kPlaying = 0, kSolved = 10;
    static constexpr float kTurnStep = 0.7853982f, kFullTurn = 6.2831855f;
    // How far the crossing point of two lines may miss either line's equation.
    static constexpr float kCrossTolerance = 0.1f;

    CDoorPolice();
    ~CDoorPolice() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // The first stick whose picture, turned with it, holds the game point.
    TSpriteStates* FindStickAt(const engVector& point);
    void RecomputeTouchedPegs();
    // Every peg touched and no two sticks crossing.
    bool IsBoardSolved() const;
    // The ends of a stick: half its picture's width each way along its angle (false without one).
    static bool StickEnds(const TSpriteStates& stick, engVector& a, engVector& b);
    // Whether the segments cross: their lines' crossing point on both lines within 0.1 and inside
    // both segments' boxes (edges included).
    static bool SegmentsCross(const engVector& a1, const engVector& b1, const engVector& a2, const engVector& b2);

    // Run-time state.
    TSpriteStates* m_SpriteStick = nullptr;  // the stick held
    TSpriteStates* m_pHovered = nullptr;
    engVector m_vLastMouse;
    engVector m_vDragStart;
    int m_nPegCount = 0;
    std::vector<TSpriteStates*> m_vTouchedPegs;
    float m_fWinTimer = 0.0f;
    int m_nWinEmitter = -1;

private:
    void StepPlay();
    void Release();
    void DestroyWinEmitter();
};
