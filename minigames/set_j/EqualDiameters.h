// The turned field (type 99). Balls ("mutex" 100) wait in a queue; the current one falls "step"
// units a frame until it rests on an obstacle (200), drops into a hole (300) or leaves the field
// (below "divide_max_lim"). Rotate buttons (1000) turn the whole field about
// "border_local_position" by their "angles" (degrees) while the ball rests, and it falls again. A
// ball in a hole of its own kind ("paint") lights its indicator and the next one starts; another
// hole or the fall out shows the failure dialog ("steam_def_anim") and the game starts again when it
// closes, or at once without it. Solved once every ball is in. The game keeps no state text.
// Data keys of CEqualDiameters:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "border_local_position": x,y point; default 0,0. The centre the field turns about.
//     "divide_max_lim": number, pixels; default 0. Below this y a ball has left the field.
//     "steam_def_anim": dialog name (interface layout 2); default none (the game starts again at once).
//     The failure dialog.
//     "coeff_swap": number, "ApproachAngle" speed; default 0 (read as 1). A turn's speed.
//     "step": number, pixels a frame; default 0 (read as 1). A ball's fall.
//   every sprite record:
//     "mutex": whole number; default 0. 100 balls, queued in list order; 200 obstacles; 300 holes; 1000 rotate
//     buttons; every other but 0 turns with the field.
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 3 pressed or lit.
//   each ball ("mutex" 100):
//     "paint": whole number; required: its kind.
//     "min_length": number, pixels; default 0. From its picture's centre to its lowest point.
//     "sequence": whole number; default 0. The "mutex" of its indicator (image 3 once it is in).
//     "user_sound1": sound name; default none. In its hole. "user_sound2": a wrong hole; "user_sound3": it comes to
//     rest.
//   each hole ("mutex" 300):
//     "paint": whole number; required: the kind it takes.
//   each rotate button ("mutex" 1000):
//     "angles": whole number, degrees; default 1. Its turn (the sign the direction).
//     "user_sound1": sound name; default none. Pressed. "user_sound2": the turn ends.
//   Worked example: tests/minigames/harness/fixtures/SetJFixtures.cpp
#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "data/MiniGameRecords.h"
#include "engine/gfx/engRect.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CBaseGui;

class CEqualDiameters : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kTurning = 2, kFailDialog = 9, kSolved = 10;
    static constexpr int kBallMutex = 100, kObstacleMutex = 200, kHoleMutex = 300, kButtonMutex = 1000;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageLit = 3;
    static constexpr uint32_t kGateMs = 501;  // more than 500 ms

    CEqualDiameters();
    ~CEqualDiameters() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // The point of the ball the fall tests: its image's centre turned with it, "min_length" lower.
    engVector ProbePoint(const TSpriteStates& ball) const;
    // The box of a hole or obstacle: its image's rectangle, the far corner turned with the sprite.
    static bool BoxOf(const TSpriteStates& sprite, engRect& box);
    static bool Turns(const TSpriteStates& sprite) { return sprite.mutex != 0 && sprite.mutex != kButtonMutex; }

    TSpriteStates* m_pDragSprite = nullptr;
    float m_fTurnSpeed = 1.0f;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pBall = nullptr;
    std::deque<TSpriteStates*> m_qBalls;
    float m_fFieldAngle = 0.0f;
    bool m_bFalling = true;
    float m_fFallStep = 1.0f;
    CBaseGui* m_pFailDialog = nullptr;

private:
    void StepFall();
    void StepTurn();
    void Fail();
    void RefillQueue();
};
