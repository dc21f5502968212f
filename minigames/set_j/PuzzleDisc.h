// The linked discs turned home (type 92). Every sprite with a non-zero "mutex" is a disc of
// "angles" steps a turn, starting "first_angle" steps on. A disc grabbed and dragged turns about its
// centre, and the discs its "Points" name (x: their "mutex"; y 0 the same way, any other y the
// other way) turn with it; on release it settles on its nearest step at "coeff_swap" radians a
// second, carrying its linked discs, and then every disc snaps to its step. Solved while every
// disc stands within 0.05 of angle 0.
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
    // Turns every disc the grabbed one names by `delta` (the other way for a non-zero y).
    void TurnLinked(float delta);
    void EndSettle();
};
