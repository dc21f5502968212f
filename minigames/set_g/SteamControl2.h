// Steam routed through turning valves to three targets in turn (type 205): steam enters at the
// source pipe ("gun_default_strings", then stage x 100 + 1) and runs along the pipes ("mutex" 100,
// "paint" the next sprite); each valve ("mutex" 1000) sends it to the outlet its position opens.
// A click turns a valve of the current stage (ids 1101-1199, 1201-1299, above 1300) and its
// partner; steam reaching a target of sprite 777 puffs, the stage counter (999) advances after
// "pause_time" and the next source flows; the third target solves. With "CheckButtonNeed" the
// valves have five positions, two of them closed, and the state text keeps every sprite's "brush".
// Data keys of CSteamControl_2:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "gun_default_strings": whole number; required: the "id" of the first stage's source pipe (the sources
//     of stages 2 and 3 are the pipes of "id" 201 and 301).
//     "CheckButtonNeed": flag 0/1; default 0 (positions 1, 2, 3 open outlets A, B, C). Set: five positions,
//     2, 3 and 5 open B, C and A, the others are closed; the saved state keeps every sprite's "brush".
//     "type_no_demo": flag 0/1; default 0. Set: the game is solved once the pipe of "id" "max_count" (whole
//     number, default 0) is filled.
//     "pause_time": number, seconds; default 0. From a target reached to the next stage.
//     "user_sound1": sound name; default none. The hiss, looped while the game runs.
//     "sound_win": sound name; default none. Played when 4, 8 or 12 filled sprites have "brush" 3.
//   each pipe ("mutex" 100):
//     "paint": whole number; default 0 (none). The "id" of the next pipe or valve.
//     "movie": particle name; default none. Its steam puff while filled.
//     "movie2": particle name; default none. The puff when it is a reached target.
//     "accept_good_state": flag 0/1; default 0. Set: filled at the start.
//   each valve ("mutex" 1000; "id" 1101-1199 turn in stage 1, 1201-1299 in 2, above 1300 in 3):
//     "paint": whole number; required: its positions, 1 to this, in turn ("brush" holds the position).
//     "angles": whole number; default 1. The "id" of its inlet (never filled from it).
//     "first_angle", "need_angle", "need_delta_first_angle": whole numbers; default 0 (none). The "id"s of
//     its outlets A, B and C.
//     "need_state": whole number; default 0. The "id" of a partner valve that turns with it.
//     "sequence": whole number; default 0. The images a position: image n of position p is
//     n + (p - 1) x this; 1 normal, 2 under the pointer or just turned.
//     "press_sound": sound name; default none. The valve turned.
//   the sprite record "id" 999 (the stage counter):
//     "States": sprite names; default none. Image n shows stage n; the puff of pipe 999 is drawn in its turn.
//   the sprite record "id" 777:
//     "vector_int": list of pipe ids; required: the targets; the other puffs are drawn in its turn. The
//     third target reached solves.
//   the sprite record "id" 2851:
//     "vector_int": list of pairs "pipe id, sprite id"; default none. Each sprite is shown while its pipe is
//     filled.
//   Worked example: tests/minigames/harness/fixtures/SetGFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "minigames/shared/SetTemplateGame.h"

class CSteamControl_2 : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kSolved = 10, kPause = 11;
    static constexpr int kPipeMutex = 100, kValveMutex = 1000, kCounterId = 999, kTargetsId = 777, kPairsId = 2851;
    static constexpr int kLastStage = 3;

    struct Puff {
        int pipeId = 0;
        int emitter = -1;
        bool active = false;
    };

    CSteamControl_2();
    ~CSteamControl_2() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    // 1 for ids 1101-1199, 2 for 1201-1299, 3 above 1300, else 0.
    static int ValveStage(int id);
    // Image n of the valve's position row, image n of others.
    void SetValveImage(TSpriteStates* sprite, int n);
    void Fill(TSpriteStates* sprite);
    void Drain(TSpriteStates* sprite);
    void RouteValve(TSpriteStates& valve);
    // True when a filled pipe is a target (each such pipe counts a stage).
    bool UpdatePuffs();
    // True when solved; else the next stage's source starts to flow.
    bool NextStage();
    void RefreshPairs();
    void ShowStage();
    void ResetValves();

    int m_nPhase = kPlaying;
    int m_nStage = 1;
    float m_fTimer = 0.0f;
    bool m_bStarted = false;
    std::vector<Puff> m_vPuffs;
    std::vector<int> m_vFilled, m_vDrained;
    int m_nTargetPuff = -1;
    TSpriteStates* m_pHoverSprite = nullptr;

private:
    static bool IsFlowing(const TSpriteStates& sprite) {
        return sprite.mutex == kPipeMutex || sprite.mutex == kValveMutex;
    }
    bool IsTarget(int pipeId);
    void AdvanceValve(TSpriteStates& valve);
    // After a turn of a filled valve: a target reached pauses; with "type_no_demo" a filled end pipe
    // solves.
    void AfterRoute(TSpriteStates& valve);
    void DestroyPuffs();
    void StartHiss();

    std::vector<bool> m_vStartFilled;
    SoundChannelHandle m_Hiss;
};
