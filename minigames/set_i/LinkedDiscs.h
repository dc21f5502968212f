// Linked turning discs (type 150). Every record with a non-zero "mutex" is a disc that starts at its
// "first_angle" (degrees) and turns by its step "angles" (degrees); a key-down on a disc turns it by
// its step (minus it while its "active_factor" is set) and each disc its "Points" link (x the linked
// "mutex", y below 0 the other way) by that disc's own step. A target outside the disc's range
// ("min_height" to "max_height" degrees, ends included) flips the disc's "active_factor" and the
// turn goes the other way. The turns run at each disc's "speed" (radians a second) with its
// "move_sound"; the game is won when every disc stands within 0.1 of its "need_angle" (no wrapping):
// the completion flag and "sound_win". Input waits 500 ms. The state text is per record its position
// and (angle, 0).
// Data keys of CRotationAround5:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "sound_win": sound name; default none. The game won.
//   each disc (a sprite whose "mutex" is not 0):
//     "first_angle": whole number, degrees, its start angle; default 0.
//     "angles": whole number, degrees, its step; default 1.
//     "Points": list of x,y pairs; default empty. Its links: x a linked disc's "mutex", y below 0 that disc turns the
//     other way; each linked disc turns by its own step.
//     "min_height", "max_height": numbers, degrees, its range (ends included); default 0. A turn leaving it goes the
//     other way.
//     "need_angle": whole number, degrees, its wanted angle (within 0.1 radian); default 0.
//     "speed": number, radians a second of its turn; default 1.
//     "press_sound": sound name; default none. The disc clicked.
//     "move_sound": sound name; default none. Played while it turns.
//   Worked example: demo/generator/kitchen_discs.cpp; tests/minigames/harness/fixtures/SetIFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "minigames/shared/SetTemplateGame.h"

class CRotationAround5 : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kTurning = 5, kSolved = 10;
    static constexpr int kImageNormal = 1, kImageTurning = 3;
    // Input waits until more than 500 ms have passed.
    static constexpr uint32_t kGateMs = 501;
    static constexpr float kWinTolerance = 0.1f;

    CRotationAround5();
    ~CRotationAround5() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    // True when the disc's turn target lies within its range; otherwise its "active_factor" flips and
    // the answer is false. False for no disc.
    bool IsInRange(TSpriteStates* disc);
    // Every disc within 0.1 of its "need_angle".
    bool IsWon() const;

    int m_nGameState = kIdle;
    TSpriteStates* m_pOverSprite = nullptr;
    TSpriteStates* m_pTurnSpt = nullptr;
    std::vector<TSpriteStates*> m_TurnList;

private:
    void StartTurn(TSpriteStates& disc);
    void StepTurns(float dt);
};
