// The door dials (type 42): dials ("mutex" 100) turned by dragging round their centres by the small
// arc, or exchanged by a click on one and a click on another, the exchange animated at
// "coeff_swap" radians a second (0: 3). Each dial wants its "angles" degrees within the window of
// "points"[0] (lower, upper offsets); a dial in its window shows look 3. "render_up" sprites are
// drawn again above the interface. The state is every sprite's angle.
// Data keys of CDoorAdel:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "points": list of x,y pairs; required (without it the game cannot be won): entry 0 the lower and upper offsets
//     in degrees of every dial's window round its "angles".
//     "coeff_swap": number, radians a second of the exchange; default 0 (taken as 3).
//   each dial ("mutex" 100):
//     "first_angle": whole number, degrees, its start angle; default 0.
//     "angles": whole number, degrees, its target; default 1.
//     "press_sound": sound name; default none. Grabbed.
//     "user_sound_rotate": sound name; default none. While it turns.
//     "user_sound1": sound name; default none. Let go.
//     "States": sprite names; required: looks 1 normal, 2 hovered, 3 in its window.
//   every sprite:
//     "render_up": flag 0/1; default 0. Set: drawn again above the interface.
//   Worked example: tests/minigames/harness/fixtures/SetLFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CDoorAdel : public SetTemplateGame {
public:
    static constexpr int kDialMutex = 100;
    static constexpr int kIdle = 0, kTurning = 1, kExchanging = 7;
    static constexpr int kLookNormal = 1, kLookOver = 2, kLookInWindow = 3;
    static constexpr float kDefaultSwapSpeed = 3.0f;

    CDoorAdel();
    ~CDoorAdel() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void RenderInterface() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // The last dial in list order whose picture, turned with it, lies under the point; null for none.
    TSpriteStates* FindDialAt(const engVector& point);
    // Every dial in its window (looks 3 and 1 set on the way); false without "points" or dials.
    bool CheckSolved();

    TSpriteStates* m_SptState = nullptr;
    TSpriteStates* m_pSwapFirst = nullptr;
    TSpriteStates* m_pSwapSecond = nullptr;
    TSpriteStates* m_pHovered = nullptr;
    engVector m_vLastMouse;
    float m_fPressAngle = 0.0f;

private:
    void StepTurning(const engVector& p, const engVector& d);
    void ReleaseDial();
    void StepExchange(float dt);
};
