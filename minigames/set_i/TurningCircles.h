// Turning circles with exchangeable pieces (type 112): circles ("mutex" 1001-1999) laid round
// "border_local_position" carry the pieces ("mutex" 1-999) within their "min_length"; a released
// circle turns by its "min_height" degrees. Two released pieces on one circle glide straight into
// each other's places; on two linked circles and closer than "divide_min_lim" they orbit the centre
// into them. Each circle's pieces must sum to its "need_state" (its indicator lit); all right wins.
// The state text holds per sprite its position and (angle on its circle, turn).
// Data keys of CRotationAround2:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "border_local_position": x,y point, the common centre of the circles; default 0,0.
//     "step": number, the circles' turning speed in radians a second; default 0 (taken as 1).
//     "coeff_swap": number, the exchange speed (orbit and straight glide, 1 = 333 units a second); default 0 (taken
//     as 1).
//     "divide_min_lim": number, units; default 0. Two pieces on linked circles are exchanged only when closer.
//   each circle ("mutex" 1001 to 1999):
//     "angles": whole number, degrees: its direction from the centre; default 1.
//     "max_height": number, its distance from the centre; default 0.
//     "first_angle": whole number, degrees: its starting turn; default 0.
//     "min_height": number, degrees: its turn a click; default 0.
//     "min_length": number, its radius: sprites nearer its position lie on it; default 0.
//     "need_state": whole number, the sum its pieces must make; default 0.
//     "sequence": whole number, the "mutex" of its indicator sprite; default 0 (none).
//     "vector_int": list of whole numbers, the circles ("mutex") it is linked with for orbit exchanges; default
//     empty.
//     "user_sound_rotate": sound name; default none. Played while it turns.
//   each piece ("mutex" 1 to 999):
//     "sequence": whole number, the "mutex" of the circle it starts on; required.
//     "angles": whole number, degrees: its starting angle on its circle (added to the circle's turn); default 1.
//     "max_height": number, its distance from its circle's position; default 0.
//     "need_state": whole number, its value; default 0.
//     "move_sound": sound name; default none. Played while it is exchanged.
//   every sprite:
//     "press_sound": sound name; default none. The sprite clicked; on an indicator: its circle's count right.
//   Worked example: tests/minigames/harness/fixtures/SetICentreFixtures.cpp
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
