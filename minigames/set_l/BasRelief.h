// The bas-relief (type 38): a click on a sprite turns every sprite of its group ("mutex") an eighth
// (backwards for a non-zero "rotate"), and the group its "need_state" names as well. Each sprite
// wants its "angles" in whole degrees as the game reads them (0, 44, 89, ... 359 from 0); the win
// is tested in every Render. The state is every sprite's position; the angles are not kept.
// Data keys of CBasRelief:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//   each part (every sprite):
//     "mutex": whole number, its group: a click turns every part of the group an eighth; default 0.
//     "need_state": whole number, a second group the click turns; default 0 (none).
//     "rotate": number; default 0 (turns forwards). Not 0: backwards.
//     "first_angle": whole number, degrees, its start angle; default 0.
//     "angles": whole number; default 1. Its target in whole degrees as the game reads its angle: 0, 44, 89, 134,
//     179, 224, 269, 314 or 359 from 0.
//     "user_sound1": sound name; default none. The part clicked.
//   Worked example: tests/minigames/harness/fixtures/SetLFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "minigames/shared/SetTemplateGame.h"

class CBasRelief : public SetTemplateGame {
public:
    static constexpr int kLookNormal = 1;

    CBasRelief();
    ~CBasRelief() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // Turns every sprite of the group an eighth; nothing for a group above the sprite count.
    void TurnGroup(int group);
    // The sprite's degrees as the win test reads them: the hundredths of its angle by 1.8 / 3.14,
    // 360 and more a turn less.
    static long DegreeValue(const TSpriteStates& sprite);
    bool CheckSolved() const;

    float m_fStepAngle = 0.7853982f;
};
