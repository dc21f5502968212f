// The steam network with valves and a pressure goal (type 179): node sprites ("mutex" 500 source,
// 501 fork, 502 faucet, 503 change, 504 end) feed the nodes their "vector_int" ids name; a click on
// a valve handle ("mutex" 10) moves it to its next position (1 open, 2 closed, 3 vented for the
// faucets whose "parent" it is) and turns it by its position's angle; after every click the source's
// pressure ("speed") is carried through the network: a fork passes half to each output (all when an
// output is a closed faucet), a closed or vented faucet nothing, an active change node its factor
// ("velocity_angle") times. Solved when the goal end ("parent" 1) gets exactly its "min_length".
// Gauges (a node's "paint") turn 270 degrees at their "max_height". The state text is per sprite its
// position index and used flag.
// Data keys of CSteamControl_1:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the sprite records:
//   each scenery sprite ("mutex" 0):
//     "particle_fx": particle name; default none. Runs all the time at its place + "particle_fx_delta".
//   each valve handle ("mutex" 10):
//     "brush": whole number, from 1; default 0. Its position at the start (1 open, 2 closed, 3 vented).
//     "max_height": number; required: its positions.
//     "first_angle": whole number, degrees; default 0. Its angle.
//     "neighbors": list "a|b|c" of whole numbers, degrees; default none. The turn added at each position.
//     "floats": list of numbers, radians; default none. Turns added at each position (before "neighbors").
//     "accept_good_state": flag 0/1; default 0. Set: it can be clicked once.
//     "press_sound": sound name; default none. Clicked.
//   each node ("mutex" 500 source, the last counts; 501 fork; 502 faucet; 503 change; 504 end):
//     "id": whole number; required: the node's id.
//     "vector_int": list of node ids; default none. The nodes it feeds.
//     "paint": whole number; default 0 (none). The "id" of its gauge, which turns 270 degrees at its
//     own "max_height" of pressure.
//   the source ("mutex" 500):
//     "speed": number; default 1. Its pressure.
//   each faucet ("mutex" 502):
//     "parent": whole number; required: the "id" of its valve handle (none: closed).
//   each change node ("mutex" 503):
//     "first_state": whole number; default 0. Above 0: active from the start.
//     "velocity_angle": number; default 0. The factor it multiplies by while active.
//   faucets and change nodes:
//     "particle_fx": particle name; default none. Steam while vented or active, at "particle_fx_delta"
//     (a field point), turned to "need_angle" (whole number).
//   each end node ("mutex" 504):
//     "min_length": number; default 0. The pressure it needs.
//     "need_state": whole number; default 0. The "id" of a change node active exactly while it gets it.
//     "parent": whole number; default none. 1: the goal; exactly its "min_length" there solves.
//   Worked example: demo/generator/observatory_steam_valves.cpp; tests/minigames/harness/fixtures/SetHFlowFixtures.cpp
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/MiniGameRecords.h"
#include "minigames/shared/SetTemplateGame.h"

class CSteamControl_1 : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kSolved = 10;
    static constexpr int kValveMutex = 10;
    static constexpr int kStart = 500, kFork = 501, kFaucet = 502, kChange = 503, kEnd = 504;
    static constexpr int kOpen = 1, kClosed = 2, kVented = 3;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImagePressed = 3;

    // One node of the network; the fields after the outputs belong to the kinds that use them.
    struct sConnectionPoint {
        int m_iId = 0;
        int m_iKind = 0;
        TSpriteStates* m_pSprite = nullptr;
        std::vector<std::pair<float, sConnectionPoint*>> m_Inputs;
        std::vector<sConnectionPoint*> m_Outputs;
        float pressure = 0.0f;     // the source's
        int state = kClosed;       // the faucet's
        bool active = false;       // the change node's
        float factor = 1.0f;       // the change node's
        // The source's own pressure, else the sum of the inputs.
        float GetPressure() const;
        bool ShowsSteam() const {
            return (m_iKind == kFaucet && state == kVented) || (m_iKind == kChange && active);
        }
    };

    ~CSteamControl_1() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    // Every handle back on its start position and unused; the network built again; state 0.
    void Reset() override;
    std::optional<std::string> SaveState() override;
    // Positions and used flags back; the network built again and updated (a goal met solves).
    bool LoadState(const char* text) override;

    static void NextPosition(TSpriteStates& handle);
    static void ApplyPositionAngle(TSpriteStates& handle);
    TSpriteStates* FindSteamSpriteAt(const engVector& point);
    sConnectionPoint* FindPoint(int id);
    void BuildPoints();
    void FreePoints();
    void Connect(sConnectionPoint& node);
    void UpdateFaucets();
    void ClearInputs();
    void Propagate(sConnectionPoint* node);
    void UpdateGauges();
    // The four steps after a click: faucets, inputs cleared, the source's pressure carried on, gauges.
    void UpdateNetwork();
    static bool IsUsedOneClickHandle(const TSpriteStates& sprite) {
        return sprite.mutex == kValveMutex && sprite.accept_good_state && sprite.m_bPlaced;
    }

    int m_iState = kPlaying;
    TSpriteStates* m_pHoverSprite = nullptr;
    std::vector<std::unique_ptr<sConnectionPoint>> m_Points;
    sConnectionPoint* m_pStartPoint = nullptr;
    std::vector<int> m_vStartPositions;

private:
    void ClickHandle(TSpriteStates& handle);
    void StepSceneryEmitters(float dt);
    void StepSteamEmitters(float dt);
    void RebuildNetwork();
    // The nodes on the way from the source to the node being carried on (a cycle's guard).
    std::vector<const sConnectionPoint*> m_vPath;
};
