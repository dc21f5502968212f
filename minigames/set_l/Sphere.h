// The sphere (type 47): every sprite is a piece turned by the "points"[0].x degrees step on each
// press (the step kept in thousandths of a radian) while its "mutex" is below 100; "rotate" gives
// the start angle, "need_state" the target in whole degrees. The flag is recomputed on every
// release. The state is every piece's angle.
// Data keys of CSphere:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "points": list of x,y points; the first x the turning step in degrees; required (without it the game cannot be
//     won).
//   each piece (every sprite; only those with a "mutex" below 100 turn):
//     "rotate": number, degrees here, its start angle; default 0.
//     "need_state": whole number 0 to 359, its target in degrees; default 0.
//     "mask_spt": sprite name of its hit test; default none (the picture drawn).
//     "user_sound1": sound name; default none. Each turn.
//     "States": sprite names; required: looks 1 normal, 2 hovered.
//   Worked example: demo/generator/vault_sphere.cpp; tests/minigames/harness/fixtures/SetLFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CSphere : public SetTemplateGame {
public:
    static constexpr int kTurningMutexLimit = 100;
    static constexpr int kLookNormal = 1, kLookOver = 2;

    CSphere();
    ~CSphere() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // The first piece in list order whose hit image (its mask, else its shown image), turned with
    // the piece, is opaque under the game point; null for none.
    TSpriteStates* FindPieceAt(const engVector& point);
    // Every piece's angle, rounded to the nearest step and read in whole degrees (360 as 0), at its
    // "need_state". False without "points" and for a step of 0.
    bool CheckSolved() const;

    float m_fStepAngle = 0.0f;
    TSpriteStates* m_pHovered = nullptr;
};
