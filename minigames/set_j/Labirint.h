// A token walked along the right path of nodes (type 101). Nodes ("mutex" 100) within "max_count"
// of the token ("mutex" 200) show their reach look; a click sends the token gliding to one at
// "step" (1 when 0; a speed of 1 moves 333 units a second). Each node names the place of the next
// right step ("need_position"), which the token takes as its own "icon_position" while it stands
// there (when an indicator, "mutex" 300, shows the node's "need_state" image); a step elsewhere
// sends it home and shows its "dialog". Solved while the token stands exactly on its goal
// ("need_position"). The state text keeps every position.
// Data keys of CLabirint:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "max_count": whole number, pixels; default 0. The reach: how near the token a node may be stepped to.
//     "step": number, "MoveTowards" speed (1 = 333 units a second); default 0 (read as 1). The token's glide.
//   each node ("mutex" 100):
//     "need_position": x,y point; required: where the token must step next from it.
//     "need_state": whole number; default 0. The indicator's image while the token stands on it.
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 3 within reach.
//     "press_sound": sound name; default none. Clicked.
//   the token ("mutex" 200):
//     "need_position": x,y point; required: the goal.
//     "icon_position": x,y point; default 0,0. The first right step.
//     "dialog": dialog name; default none. Shown after a wrong step.
//     "user_sound1": sound name; default none. While it moves. "user_sound2": it arrives.
//   the indicator ("mutex" 300):
//     "States": sprite names; required: the images the nodes name.
//   Worked example: tests/minigames/harness/fixtures/SetJFixtures.cpp
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/MiniGameRecords.h"
#include "minigames/shared/SetTemplateGame.h"

class CBaseGui;

class CLabirint : public SetTemplateGame {
public:
    static constexpr int kNodeMutex = 100, kTokenMutex = 200, kIndicatorMutex = 300;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageNear = 3;
    static constexpr int kStateIdle = 0, kStateMoving = 5;
    static constexpr uint32_t kGateMs = 101;  // more than 100 ms

    CLabirint();
    ~CLabirint() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    bool TokenAtGoal();
    void RefreshNodes();

    TSpriteStates* m_pDragSprite = nullptr;
    TSpriteStates* m_pHoverSprite = nullptr;
    int m_nGameState = kStateIdle;
    float m_fMoveSpeed = 0.0f;
    CBaseGui* m_pDialog = nullptr;

private:
    bool InReach(const TSpriteStates& node, const TSpriteStates& token) const;
};
