// Boxes turned a quarter with their neighbours (type 52). A sprite with a "mutex" other than 0 is a
// box showing orientation "first_state" (0 to 3, drawn at that many quarter turns). A press lifts
// the box and the boxes its "neighbors" ids name (without any: its neighbours toward its own corner
// of the square grid the list makes) to scale 1.1, turns them a quarter and puts them down. Solved
// when every box shows its "need_state". Images: 1 normal, 2 under the pointer, 3 pressed, 4 solved.
// The state text is every sprite's "first_state".
// Data keys of CGameBoxRotate:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "step": number, the speed factor of the lift, turn and put-down; default 0 (taken as 50, as is a value
//     below 0.001).
//   each box (a sprite whose "mutex" is not 0):
//     "first_state": whole number 0 to 3, its start orientation in quarter turns; default 0.
//     "need_state": whole number, its solved orientation; default 0.
//     "neighbors": list "id|id" of the sprites that turn with it; default empty (the boxes beside it toward its own
//     corner of the square grid the sprite list makes, taken by place in the list).
//     "press_sound", "user_sound1", "user_sound_rotate", "user_sound2": sound names; default none. In turn the press,
//     the lift, the turn and the put-down.
//     "States": sprite names; required: looks 1 normal, 2 hovered, 3 pressed, 4 solved.
//   Worked example: tests/minigames/harness/fixtures/SetKFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "minigames/shared/SetTemplateGame.h"

class CGameBoxRotate : public SetTemplateGame {
public:
    // m_nState: idle, turning, lifting, putting down.
    static constexpr int kIdle = 0, kTurning = 2, kLifting = 3, kPuttingDown = 4;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImagePressed = 3, kImageSolved = 4;
    static constexpr float kQuarterTurn = 1.5707964f;
    static constexpr float kLiftedScale = 1.1f;
    static constexpr float kDefaultStep = 50.0f;

    ~CGameBoxRotate() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    // Sprite i's "first_state" and angle from value i while both last; the images follow in every
    // case.
    bool LoadState(const char* text) override;

    static bool IsBox(const TSpriteStates* sprite) { return sprite && sprite->mutex != 0; }
    // Every box shows image 4 in its solved orientation, else image 1.
    void ApplyBoxImages();
    // No box shows another orientation than its "need_state".
    bool AllBoxesSolved() const;
    // The boxes that turn with `box` (it included), each given its target a quarter on.
    void CollectTurnSet(TSpriteStates& box);
    // The grid rule: the columns are a quarter of the list (none with fewer than four sprites: the
    // box turns alone).
    void CollectGridNeighbours(TSpriteStates& box);
    void AppendSpritesById(const std::vector<int>& ids);

    std::vector<TSpriteStates*> m_vTurnSet;
    std::vector<TSpriteStates> m_vInitialSprites;
    TSpriteStates* m_pHoverSprite = nullptr;

private:
    void StepTurnSet(float s);
};
