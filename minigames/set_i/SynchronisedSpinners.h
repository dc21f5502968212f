// Synchronised spinners (type 130). Spinners ("mutex" 1 to 99) stand on sockets ("mutex" 101 to
// 199); two sockets clicked one after the other swap places at their "speed". The start button
// ("mutex" 1000) starts a run: each spinner turns at its "speed" plus the "min_length" of the socket
// at its place (a spinner on no socket keeps its last run speed); the run stops when one passes a
// full turn (it stands at 0 then). All within 0.1 of 0 solves (the completion flag, "sound_win");
// else each spinner shows "particle_fx" (at exactly 0) or "particle_fx_highlight" with
// "user_sound1" for "particle_effect_time" seconds and turns back to 0. A run speed below 0 turns
// backwards; a run in which no spinner passes a full turn goes on, the start button pressed, until
// the reset. Input waits 500 ms. The state text is per record its position and (angle, 0).
// Data keys of CRotationAround4:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "particle_effect_time": number, seconds a failed run's particles show; default 0.
//     "sound_win": sound name; default none. The game solved.
//   each spinner ("mutex" 1 to 99):
//     "first_angle": whole number, degrees, its start angle; default 0.
//     "speed": number, radians a second of its own turn (below 0 backwards); default 1.
//     "particle_fx": particle name shown after a failed run when it stands at exactly 0; default none.
//     "particle_fx_highlight": particle name shown after a failed run otherwise; default none.
//     "user_sound1": sound name; default none. With its particle after a failed run.
//     "move_sound": sound name; default none. Looping while it turns.
//   each socket ("mutex" 101 to 199):
//     "min_length": number, radians a second added to the turn of the spinner on it; default 0.
//     "speed": number, its glide when two sockets swap (1 = 333 units a second); default 1.
//     "press_sound": sound name; default none. The socket clicked.
//     "move_sound": sound name; default none. Looping while it swaps.
//   the start button ("mutex" 1000):
//     "press_sound": sound name; default none. A run started.
//   Worked example: tests/minigames/harness/fixtures/SetIFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "data/MiniGameRecords.h"
#include "minigames/shared/SetTemplateGame.h"

class CRotationAround4 : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kSpinning = 5, kSwapping = 7, kEffects = 9, kSolved = 10;
    static constexpr int kStartMutex = 1000;
    static constexpr int kImageNormal = 1, kImagePressed = 3;
    static constexpr float kAlignedWithin = 0.1f;
    // Input waits until more than 500 ms have passed.
    static constexpr uint32_t kGateMs = 501;

    CRotationAround4();
    ~CRotationAround4() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    static bool IsSpinner(const TSpriteStates* s) { return s && s->mutex >= 1 && s->mutex <= 99; }
    static bool IsSocket(const TSpriteStates* s) { return s && s->mutex >= 101 && s->mutex <= 199; }
    // Every spinner within 0.1 of 0.
    bool AllSpinnersAligned() const;

    int m_nGameState = kIdle;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pSwapObject1 = nullptr;
    TSpriteStates* m_pSwapObject2 = nullptr;
    float m_fTimer = 0.0f;

private:
    void PressStart(TSpriteStates& button);
    void PressSocket(TSpriteStates& socket);
    void StepRun(float dt);
    // One step of the swap; false once both sockets stand on their targets.
    bool StepSwap(float dt);
    void EndEffects();
};
