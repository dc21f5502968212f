// The linked discs turned home (type 92). Every sprite with a non-zero "mutex" is a disc of
// "angles" steps a turn, starting "first_angle" steps on. A disc grabbed and dragged turns about its
// centre, and the discs its "Points" name (x: their "mutex"; y 0 the same way, any other y the
// other way) turn with it; on release it settles on its nearest step at "coeff_swap" radians a
// second, carrying its linked discs, and then every disc snaps to its step. Solved while every
// disc stands within 0.05 of angle 0.
// Data keys of CPuzzleDisc:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "coeff_swap": number, radians a second; default 0 (read as 1). A released disc's settling.
//   each disc (any "mutex" but 0):
//     "angles": whole number; default 1. Its steps in a full turn.
//     "first_angle": whole number, steps; default 0. Its start angle.
//     "Points": list of x,y points; default none. Its linked discs: x a "mutex", y 0 the same way, else
//     the other way.
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 3 grabbed.
//     "user_sound1": sound name; default none. Grabbed. "user_sound2": while it stands nearest its zero
//     step; "press_sound": while it is dragged.
//   Worked example: tests/minigames/harness/fixtures/SetJFixtures.cpp
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CPuzzleDisc : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kDragging = 2, kSettling = 7;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageGrabbed = 3;
    static constexpr float kHomeTolerance = 0.05f;

    CPuzzleDisc();
    ~CPuzzleDisc() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // Every disc within 0.05 of angle 0.
    bool AllHome() const;
    // The disc's start angle: "first_angle" steps of 2 pi / "angles"; a sprite of no steps keeps
    // its angle.
    static void PlaceAtFirstStep(TSpriteStates& sprite);

    TSpriteStates* m_pSpriteRotate = nullptr;
    int m_nGameState = kIdle;
    float m_fSnapSpeed = 1.0f;
    engVector m_vLastMouse;
    TSpriteStates* m_pHoverSprite = nullptr;

private:
    // Turns every disc the grabbed one names by `delta` (the other way for a non-zero y), in its drag
    // or, `settling`, its settle.
    void TurnLinked(float delta, bool settling);
    void EndSettle();
};
