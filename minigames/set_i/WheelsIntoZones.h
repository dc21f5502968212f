// Wheels that turn pieces into counted zones (type 113): a released wheel ("mutex" 1001-1999) turns
// the pieces ("mutex" 1-999) within its "min_length" one place round its centre, each gliding along
// its circle to its neighbour's place. A wheel with a "need_state" is also a zone: the values
// ("need_state") of the pieces within its radius must sum to it, and its indicator ("sequence")
// lights. Every zone right plays the win effect; the game completes once the effect has ended.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

struct TSpriteStates;

class CRotationAround3 : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kTurning = 2, kWon = 10;
    static constexpr int kLookNormal = 1, kLookHover = 2, kLookLit = 3;

    ~CRotationAround3() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    bool Skip() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    static bool IsPiece(const TSpriteStates& sprite) { return sprite.mutex >= 1 && sprite.mutex <= 999; }
    static bool IsWheel(const TSpriteStates& sprite) { return sprite.mutex >= 1001 && sprite.mutex <= 1999; }
    static bool IsZone(const TSpriteStates& sprite) { return IsWheel(sprite) && sprite.need_state != 0; }
    // The last wheel in the list whose picture is under the point.
    TSpriteStates* WheelAt(const engVector& point);
    // Each zone's sum against its "need_state", its indicator lit (with its sound the first time) or
    // dark; true when every zone is right.
    bool CheckZones();
    // Orbit angle ("rotate"), radius ("min_height"), and the next place round (or the previous one
    // with "type_no_demo") as target angle and position; pieces at one angle: the later takes part.
    void SetupTurn(const engVector& centre, std::vector<TSpriteStates*>& pieces);
    // The pieces closer to the point than the radius, in list order.
    std::vector<TSpriteStates*> PiecesWithin(const engVector& centre, float radius);

    std::vector<TSpriteStates*> m_vecTurnPieces;
    int m_nGameState = kWaiting;
    bool m_bInputReady = false;
    TSpriteStates* m_pWheel = nullptr;
    TSpriteStates* m_pHoverSprite = nullptr;
    int m_nWinParticle = -1;

private:
    void StepHover(TSpriteStates* hit);
    void StartTurn(TSpriteStates& wheel);
    void StepTurn(float dt);
    void EndTurn();
    void StartWin();
    void SettleTurn();
};
