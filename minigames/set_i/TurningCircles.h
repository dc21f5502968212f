// Turning circles with exchangeable pieces (type 112): circles ("mutex" 1001-1999) laid round
// "border_local_position" carry the pieces ("mutex" 1-999) within their "min_length"; a released
// circle turns by its "min_height" degrees. Two released pieces on one circle glide straight into
// each other's places; on two linked circles and closer than "divide_min_lim" they orbit the centre
// into them. Each circle's pieces must sum to its "need_state" (its indicator lit); all right wins.
// The state text holds per sprite its position and (angle on its circle, turn).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

struct TSpriteStates;

class CRotationAround2 : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kTurning = 2, kOrbiting = 5, kGliding = 7, kWon = 10;
    static constexpr int kLookNormal = 1, kLookHover = 2, kLookChosen = 3;

    ~CRotationAround2() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    static bool IsPiece(const TSpriteStates& sprite) { return sprite.mutex >= 1 && sprite.mutex <= 999; }
    static bool IsCircle(const TSpriteStates& sprite) { return sprite.mutex >= 1001 && sprite.mutex <= 1999; }
    // Each circle's sum against its "need_state", its indicator lit with its sound at every right
    // check, else dark; true when every circle is right.
    bool CheckCircles();
    bool Holds(const TSpriteStates& circle, const TSpriteStates& sprite) const;

    std::vector<TSpriteStates*> m_vecTurnPieces;
    int m_nGameState = kWaiting;
    TSpriteStates* m_pPressCircle = nullptr;
    TSpriteStates* m_pHoverSprite = nullptr;
    float m_fOrbitRadius = 0.0f;
    float m_fOrbitStart = 0.0f;
    TSpriteStates* m_pSwapSprite1 = nullptr;
    TSpriteStates* m_pSwapSprite2 = nullptr;
    float m_fOrbitAngle = 0.0f;
    float m_fOrbitTarget = 0.0f;

private:
    void LayOut();
    void StepHover(TSpriteStates* hit);
    void Press(TSpriteStates& sprite);
    void StartCircleTurn(TSpriteStates& circle);
    void ChoosePiece(TSpriteStates& piece);
    void StepCircleTurn(float dt);
    void StepOrbit();
    void StepGlide(float dt);
    void EndExchange();
    void ClearChoice();
};
