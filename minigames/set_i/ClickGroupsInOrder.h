// Pieces clicked one group at a time (type 117). Pieces ("mutex" 11 to 99, the value their group) are
// selected by a release of the left button (image 3, their "press_sound"); once a piece of a group is
// selected, the rest of that group must follow before a piece of another group. A click that breaks
// this unselects every piece and plays the description's "user_sound2". Every piece selected gives
// state 10, and the completion flag the next frame. Other sprites with a "mutex" only show their
// hover image (2); "mutex" 0 is scenery. No input wait, no hint button. The state text is, per
// sprite, (its image index, 1 when it is in the group in progress).
// Data keys of CClickInOrder:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "user_sound2": sound name; default none. A click that breaks the order.
//   each piece ("mutex" 11 to 99, the value its group; "mutex" 0 is scenery, other values are only hovered):
//     "States": sprite names; required: looks 1 normal, 2 hovered, 3 selected.
//     "press_sound": sound name; default none. The piece selected within the rule.
//   Worked example: demo/generator/kitchen_click_groups.cpp; tests/minigames/harness/fixtures/SetIFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "minigames/shared/SetTemplateGame.h"

class CClickInOrder : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kSolved = 10;
    static constexpr int kFirstGroup = 11, kLastGroup = 99;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageSelected = 3;

    CClickInOrder();
    ~CClickInOrder() override;

    bool Init() override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    // Sprite i takes image x of vector i and joins the group in progress when y is 1; the game's
    // state stays.
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    static bool IsPiece(const TSpriteStates* sprite) {
        return sprite && sprite->mutex >= kFirstGroup && sprite->mutex <= kLastGroup;
    }
    // The number of sprites of that group.
    int CountGroup(int group) const;
    // Every piece selected (also with no piece).
    bool AllSelected() const;
    // The selections in click order leave a group only once it is complete.
    bool IsOrderKept() const;

    TSpriteStates* m_pHoverSprite = nullptr;
    int m_nGameState = kPlaying;
    std::vector<TSpriteStates*> m_vClicked;
};
