// A lock of sliding bolts (type 126): every sprite of a non-zero "mutex" is a bolt. A press slides a
// bolt out along its "first_angle" by "max_height", or home when it is out, and toggles the bolts
// its "vector_int" lists with it; bolts slide independently. The lock opens once every bolt stands
// "min_height" out (within 2). Presses wait 200 ms; the state text is every position.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

struct TSpriteStates;

class CGameCombinationLock_3 : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kSolved = 10;
    static constexpr int kImageNormal = 1, kImagePressed = 3;
    static constexpr uint32_t kGateMs = 201;  // more than 200 ms
    static constexpr float kOpenTolerance = 2.0f;

    ~CGameCombinationLock_3() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // Home when the bolt stands anywhere else, else "max_height" out along its angle; it slides.
    void ToggleBolt(TSpriteStates& bolt);
    // Every bolt within 2 of home plus "min_height" along its angle.
    bool AllBoltsOpen() const;
    static engVector Along(const TSpriteStates& bolt, float distance);

    int m_nGameState = kPlaying;
    TSpriteStates* m_pHoverSprite = nullptr;
    std::vector<TSpriteStates*> m_vMoving;  // in the order started

private:
    void Press(TSpriteStates& bolt);
    void StepBolts(float dt);
};
