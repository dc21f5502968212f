// A combination lock of wheels tested by a lever (type 131). A click (release) turns a wheel ("mutex"
// 1-99) to its next value (its previous one with "accept_good_state"), its three looks per value in
// "States_Press". The lever (200) runs a test: the wheels go to their test places in their test
// looks, the moving part (1000) travels to its end, the wheels at their wanted value light their
// lamps, and after "pause_time" everything returns; with every value right the lock is solved and
// the completion flag waits for the "back_fx" effect to end. Clicks wait 700 ms.
#pragma once
#include <optional>
#include <string>

#include "minigames/shared/SetTemplateGame.h"

struct TSpriteStates;

class CGameCombinationLock4 : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kTesting = 5, kPause = 9, kSolved = 10;
    static constexpr int kLastWheelMutex = 99, kLeverMutex = 200, kPartMutex = 1000;
    static constexpr int kImageNormal = 1, kImagePressed = 3;
    static constexpr float kWheelPause = 0.2f;
    static constexpr uint32_t kGateMs = 701;  // more than 700 ms

    ~CGameCombinationLock4() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // Images 3v to 3v + 2 of "States_Press" become images 1 to 3 (image 1 shown); "paint" is v.
    void SetValue(TSpriteStates& wheel, int value);
    bool AllValuesRight() const;
    static bool IsWheel(const TSpriteStates& sprite) { return sprite.mutex >= 1 && sprite.mutex <= kLastWheelMutex; }

    int m_nGameState = kIdle;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pActiveSprite = nullptr;
    float m_fTimer = 0.0f;
    int m_nFinalEmitter = -1;

private:
    void Click(TSpriteStates& pick);
    void TurnWheel(TSpriteStates& wheel);
    void StartTest(TSpriteStates& lever);
    void StepPart(float dt);
    void EndPause(float dt);
    void ShowListed(const TSpriteStates& lever, bool shown);
};
