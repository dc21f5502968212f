// The flyer steered by a slider (type 239). The flyer ("mutex" 100) first rises "min_height" at its
// "speed" (units a second), then flies on against its direction; a slider handle ("mutex" 200), held
// and dragged strictly between its "min_height" and "max_height" in x, turns the flight every frame
// by its offset from rest / "arroy_rotation" / 2 pi radians. A step into the obstacle's mask
// ("mutex" 400, at (0, 0)) is not taken and reflects the direction; touching the target ("mutex"
// 300) solves. No state text.
#pragma once
#include <string>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class Sprite;

class CFlySprite : public SetFGame {
public:
    static constexpr int kPhaseStart = 0, kPhaseRise = 3, kPhaseFlight = 5, kPhaseWon = 10;
    static constexpr int kFlyerMutex = 100, kHandleMutex = 200, kTargetMutex = 300, kObstacleMutex = 400;
    static constexpr float kRiseReached = 2.0f;
    static constexpr float kSmallestTurn = 0.001f;

    ~CFlySprite() override;

    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;

    // The direction turned by the steering of one frame (none without "arroy_rotation").
    engVector SteeredDirection() const;

    TSpriteStates* m_pFlyer = nullptr;
    TSpriteStates* m_pTarget = nullptr;
    Sprite* m_pObstacleImage = nullptr;
    engVector m_vDirection;
    engVector m_vRisePoint;
    float m_fSteer = 0.0f;

private:
    void StepFlight(float dt, TSpriteStates* hovered, bool held, const engVector& pointer);
};
