// Group buttons that step or rotate piece states (type 116): pieces ("mutex" 1-999) show a state
// image; a released group button ("mutex" 1001-1999) steps each piece it lists one image on (past
// the last back to 1) or, in the rotate mode ("type_no_demo"), passes the states along its list.
// A group whose pieces all show their "need_state" lights its indicator (2001-2999) and its right
// pieces glow in the "color_cast" tint; every group right plays the win effect, and the game is
// complete once the effect has ended.
// Data keys of CPuzzleAround:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "type_no_demo": flag 0/1; default 0. Set: the rotate mode (a button passes the states along its list).
//     "color_cast": whole number as text, the 32-bit ARGB tint right pieces glow in; default 0.
//     "back_fx": particle name of the win effect; default none.
//     "back_fx_pos": x,y point, where the win effect plays; default 0,0.
//     "user_sound1": sound name; default none. The game solved.
//   each piece ("mutex" 1 to 999):
//     "first_state": whole number, its start image; default 0 (taken as 1).
//     "need_state": whole number, its required image; default 0 (the skip takes 1).
//     "States": sprite names; required: image 0 is drawn, the piece's states are images 1 upward.
//   each group button ("mutex" 1001 to 1999):
//     "vector_int": list of whole numbers, the "mutex" of its pieces, in order; default empty.
//     "paint": whole number, the "mutex" of its indicator (2001 to 2999); default 0 (none).
//     "sequence": whole number, the "mutex" of a sprite that mirrors the button's look; default 0 (none).
//     "accept_good_state": flag 0/1, rotate mode: set passes the states backward, else forward; default 0.
//     "press_sound": sound name; default none. The button clicked.
//     "States": sprite names; required: looks 1 normal, 2 hovered, 3 pressed (on an indicator: its group right).
//   any sprite:
//     "movie": movie name, played and drawn with the sprite; default none.
//   Worked example: tests/minigames/harness/fixtures/SetIPictureFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "minigames/shared/SetTemplateGame.h"

struct TSpriteStates;

class CPuzzleAround : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kPressed = 5, kSolved = 10;
    static constexpr int kLookNormal = 1, kLookHover = 2, kLookPressed = 3, kLookRight = 3;
    static constexpr uint32_t kInputGateMs = 201;  // more than 200 ms

    ~CPuzzleAround() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    bool Skip() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // Indicators to look 1, then each group's indicator to look 3 when every piece of the group shows
    // its "need_state"; a piece off it stops glowing. True when every group is right.
    bool CheckGroups();
    static bool IsPiece(const TSpriteStates& sprite) { return sprite.mutex >= 1 && sprite.mutex <= 999; }
    static bool IsGroupButton(const TSpriteStates& sprite) { return sprite.mutex >= 1001 && sprite.mutex <= 1999; }
    static bool IsIndicator(const TSpriteStates& sprite) { return sprite.mutex >= 2001 && sprite.mutex <= 2999; }
    // The "color_cast" tint (C atof, truncated to a whole number).
    uint32_t GlowTint() const;
    // Whether the piece at list place i glows (drawn additive, its glow pass in the tint).
    bool Glowing(size_t i) const { return i < m_vGlowing.size() && m_vGlowing[i]; }

    int m_nGameState = kWaiting;
    bool m_bInputReady = false;
    TSpriteStates* m_pPressedGroup = nullptr;
    TSpriteStates* m_pHoverSprite = nullptr;
    std::vector<TSpriteStates*> m_vIndicators;
    int m_hWinEffect = -1;

private:
    std::vector<TSpriteStates*> GroupPieces(const TSpriteStates& button);
    void ShowStartStates();
    void ApplyGroup(TSpriteStates& button);
    void StartWin();
    void StepWin(float dt);
    void StepHover(TSpriteStates* hit);
    TSpriteStates* GroupButtonAt(const engVector& point);
    void DestroyMovies();
    void RenderPass(bool buttons, uint32_t colour);
    void RenderGlow();

    std::vector<char> m_vGlowing;
};
