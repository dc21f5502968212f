// Wheels that turn pieces into counted zones (type 113): a released wheel ("mutex" 1001-1999) turns
// the pieces ("mutex" 1-999) within its "min_length" one place round its centre, each gliding along
// its circle to its neighbour's place. A wheel with a "need_state" is also a zone: the values
// ("need_state") of the pieces within its radius must sum to it, and its indicator ("sequence")
// lights. Every zone right plays the win effect; the game completes once the effect has ended.
// Data keys of CRotationAround3:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "step": number, the turning speed in radians a second; default 0 (taken as 1, as is a step below 0).
//     "type_no_demo": flag 0/1; default 0. Set: the wheels turn toward smaller angles.
//     "back_fx": particle name of the win effect; default none.
//     "back_fx_pos": x,y point, where the win effect is drawn; default 0,0.
//     "user_sound1": sound name; default none. The game won.
//   each wheel ("mutex" 1001 to 1999) and each zone (a wheel or other sprite with a "need_state"):
//     "position": x,y point, its centre; default 0,0.
//     "min_length": number, its radius: pieces nearer its position belong to it; default 0.
//     "need_state": whole number, a zone's required sum of its pieces' values; default 0 (not a zone).
//     "sequence": whole number, the "mutex" of the zone's indicator sprite; default 0 (none).
//     "vector_int": list of whole numbers, the pieces ("mutex") the skip places in the zone; default empty.
//     "press_sound": sound name; default none. The wheel clicked; on an indicator: it lights.
//   each piece ("mutex" 1 to 999):
//     "position": x,y point, its place; default 0,0.
//     "need_state": whole number, its value; default 0.
//     "user_sound_rotate": sound name; default none. Played while it turns.
//   Worked example: demo/generator/kitchen_wheels.cpp; tests/minigames/harness/fixtures/SetICentreFixtures.cpp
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
