// Quarter pieces swapped round a centre (type 114): pieces ("mutex" not 0) face along their
// direction from "border_local_position" (away from it with "accept_good_state"). Two released
// pieces that form a corner (directions at right angles, outer edges meeting) orbit the centre in
// opposite directions into each other's places, trading turns. Solved when every piece stands
// exactly on its "need_position". The state text holds per sprite its position and (0, turn).
// Data keys of CHalfSwap:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "border_local_position": x,y point, the centre of the orbits; default 0,0.
//     "step": number, the orbit's speed; default 0 (taken as 1).
//     "coeff_swap": number, the speed of the pieces' turns; default 0 (taken as 1).
//   each piece (a sprite whose "mutex" is not 0):
//     "position": x,y point, its start place; default 0,0.
//     "need_position": x,y point, its target place (compared exactly); default 0,0.
//     "accept_good_state": flag 0/1; default 0. Set: the piece faces away from the centre.
//     "press_sound": sound name; default none. The piece chosen.
//     "move_sound": sound name; default none. A swap starts moving the piece.
//   Worked example: tests/minigames/harness/fixtures/SetICentreFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

struct TSpriteStates;

class CHalfSwap : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kSwapping = 5, kSolved = 10;
    static constexpr int kLookNormal = 1, kLookHover = 2, kLookChosen = 3;
    static constexpr float kCornerCosine = 0.1f, kEdgeReach = 5.0f;

    ~CHalfSwap() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // Every piece exactly on its "need_position".
    bool AllOnTargets() const;
    // Whether the two pieces form a corner about the centre (pieces on one position always do).
    bool FormCorner(const TSpriteStates& a, const TSpriteStates& b) const;
    static bool IsPiece(const TSpriteStates& sprite) { return sprite.mutex != 0; }

    int m_nGameState = kWaiting;
    bool m_bInputReady = false;
    float m_fOrbitRadius = 0.0f;
    TSpriteStates* m_pHoverSprite = nullptr;
    float m_fOrbitStart = 0.0f;
    TSpriteStates* m_pSwapSprite1 = nullptr;
    TSpriteStates* m_pSwapSprite2 = nullptr;
    float m_fOrbitAngle = 0.0f;
    float m_fOrbitTarget = 0.0f;

private:
    void StepHover(TSpriteStates* hit);
    void Choose(TSpriteStates& piece);
    void StartSwap();
    void StepSwap();
    void ClearChoice();
};
