// The magic circles (type 23) and the coupled circles (type 30). Circles are dragged round their
// centres and on the release settle (1.5 radians a second) onto the nearest of their "angles"
// steps; solved when every circle stands "need_delta_first_angle" steps ahead of the first (once
// settled, within the hundredths the settled angles are cut to). The cover "over_back_image" lies
// over the circles; "user_particle2" plays 2 s on the win. In the coupled kind a circle's partner
// (the list index its "mutex" gives) turns the other way. A circle of no steps ("angles" 0 or less)
// or a pointer on its centre gives no turn and no snap. The state is every circle's angle.
// Data keys of CMagicCircles:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "Puzzle": its "over_back_image" and "over_back_position"; default none, 0,0. The sprite name of the cover drawn
//     over the circles, and its x,y point from the field origin.
//     "user_particle2": particle name of the success effect, played 2 s; default none.
//     "user_particle_fx_delta": x,y offset of the success effect from the field origin; default 0,0.
//   each circle (every sprite, in list order; the first is the reference):
//     "position": x,y point from the field origin, its centre; default 0,0.
//     "angles": whole number, its steps in a full turn; default 1 (0 or less: it neither turns nor snaps).
//     "first_angle": whole number, its start angle in steps; default 0.
//     "need_delta_first_angle": whole number, the steps it must stand ahead of the first circle; default 0.
//     "press_sound": sound name, looping while it is dragged; default none.
//     "States": sprite names; required: image 1 after a reset.
//   Worked example: tests/minigames/harness/fixtures/SetLFixtures.cpp
// Data keys of CSuperMagicCircles:
//   the keys of CMagicCircles (above), and in each circle's record:
//     "mutex": whole number; default 0. The place in the sprite list (from 0) of its partner, which turns the other
//     way while it is dragged.
//   Worked example: tests/minigames/harness/fixtures/SetLFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "core/MediaServices.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class Sprite;

class CMagicCircles : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kSettling = 1, kDragging = 2;
    static constexpr int kLookNormal = 1;
    static constexpr float kEffectSeconds = 2.0f;
    static constexpr float kSettleSpeed = 1500.0f;  // thousandths of a radian a second

    CMagicCircles();
    ~CMagicCircles() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    bool Skip() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool IsSolved() override;
    virtual bool IsLinkedMode() const { return false; }

    // 2 pi / "angles", 0 for a circle of no steps.
    static float StepOf(const TSpriteStates& circle);
    static void SnapFullTurn(float& angle);
    // The angle the circle stands at in the solution: the first circle's angle and its
    // "need_delta_first_angle" steps (a full turn within 0.01 read as 0 at each step).
    float SolvedAngleOf(const TSpriteStates& circle) const;
    // Whether a circle stands at the angle it must reach: within the cut of settled angles once
    // every circle is settled, exactly while one moves (see the source).
    static bool StandsAt(const TSpriteStates& circle, float wanted, bool settled);
    // The partner of the circle in the coupled kind: the circle at its "mutex", not itself.
    TSpriteStates* PartnerOf(const TSpriteStates* circle);
    // Turns the dragged circle by the pointer's motion `d` (the last place minus the current one).
    void DragRotate(const engVector& d);
    // The dragged circle's target: the nearer of the two steps enclosing its angle (the upper on a tie).
    void SnapToStep();
    void QuantizeAngles();

    Sprite* m_pCoverSprite = nullptr;
    engVector m_vLastMouse;
    bool m_bSolved = false;
    float m_fEffectTimer = 0.0f;
    int m_nDragState = kIdle;

protected:
    // The start angles and targets of every circle.
    void SetStartAngles();
    void StopLoopSound();
};

class CSuperMagicCircles : public CMagicCircles {
public:
    void Update(float dt) override;
    bool IsLinkedMode() const override { return true; }
};
