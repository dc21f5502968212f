// Steam routed through turning valves to three targets in turn (type 205): steam enters at the
// source pipe ("gun_default_strings", then stage x 100 + 1) and runs along the pipes ("mutex" 100,
// "paint" the next sprite); each valve ("mutex" 1000) sends it to the outlet its position opens.
// A click turns a valve of the current stage (ids 1101-1199, 1201-1299, above 1300) and its
// partner; steam reaching a target of sprite 777 puffs, the stage counter (999) advances after
// "pause_time" and the next source flows; the third target solves. With "CheckButtonNeed" the
// valves have five positions, two of them closed, and the state text keeps every sprite's "brush".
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
