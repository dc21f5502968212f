// Tokens orbiting turning centres (type 233): a click on a rotator ("mutex" 1001-1999) turns it by
// "max_height" degrees at "velocity_angle" radians a second, and every token ("mutex" 1-999) closer
// than its "min_length" orbits its centre by the same step. A token within "wait_demo_step" of one
// of its "Points" is placed; every token placed solves. The state text keeps every sprite's position.
// Data keys of CRotationAround15:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "wait_demo_step": number, pixels; default 0. How near one of its "Points" a token must stop to be
//     placed.
//   each token ("mutex" 1 to 999):
//     "Points": x,y points, relative to the origin; required (a token without one is never placed): its
//     goal places, any one of them places it.
//     "States": sprite names; required: image 1 normal, 3 placed.
//     "user_sound1": sound name; default none. The token stops on a goal.
//   each rotator ("mutex" 1001 to 1999; another "mutex" is scenery, never moved):
//     "max_height": number, degrees; default 0. The step of a turn.
//     "velocity_angle": number, radians a second; default 0 (a turn ends at once, with one log line).
//     "min_length": number, pixels; default 0. A token nearer the rotator's place than this orbits with it.
//     "States": sprite names; required: image 1 normal, 2 under the pointer.
//     "press_sound": sound name; default none. The rotator clicked.
//   Worked example: demo/generator/greenhouse_orbits.cpp; tests/minigames/harness/fixtures/SetGFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "minigames/shared/SetTemplateGame.h"

class CRotationAround15 : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kTurning = 2, kSolved = 10;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImagePlaced = 3;

    CRotationAround15();
    ~CRotationAround15() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    static bool IsToken(const TSpriteStates* sprite) { return sprite && sprite->mutex >= 1 && sprite->mutex <= 999; }
    static bool IsRotator(const TSpriteStates* sprite) {
        return sprite && sprite->mutex >= 1001 && sprite->mutex <= 1999;
    }
    // False for no sprite, true for a sprite that is no token, else whether the token stands at most
    // "wait_demo_step" from one of its "Points".
    bool IsPieceOnPoint(const TSpriteStates* sprite) const;
    // Every token placed (also none): the game is solved.
    bool CheckAllPiecesPlaced();
    // The topmost rotator under the point; every sprite walked past keeps its angle as its saved one.
    TSpriteStates* FindRotatorAt(const engVector& point);
    void StartTurn(TSpriteStates& rotator);
    void StepTurn(float dt);

    std::vector<TSpriteStates*> m_vTurnPieces;
    int m_nPhase = kWaiting;
    TSpriteStates* m_pActiveRotator = nullptr;
    TSpriteStates* m_pHoverSprite = nullptr;
};
