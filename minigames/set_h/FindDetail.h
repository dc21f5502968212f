// The find-the-detail field (type 160): the details ("mutex" 1 to 999) of a picture are clicked;
// a clicked detail plays its "press_sound" and keeps its clicked image. Once every detail shows
// that image the game is solved with "sound_win" (once). Other sprites with a "mutex" only show
// their hover image. The state text is every sprite's position.
// Description: "sound_win". Sprites: "mutex", "parent" (the "mutex" of the sprite it is drawn on),
// "first_angle" (degrees), "position", "press_sound"; images 1 normal, 2 under the pointer,
// 3 clicked.
// Data keys of CFindDetail:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "sound_win": sound name; default none. Every detail found.
//   every sprite record:
//     "mutex": whole number; default 0. 1 to 999: a detail to click; any other but 0 only shows image 2
//     under the pointer.
//     "parent": whole number, the "mutex" of the sprite it is placed on (not an "id"); default none.
//     "first_angle": whole number, degrees; default 0. Its angle.
//   each detail ("mutex" 1 to 999):
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 3 clicked (it stays).
//     "press_sound": sound name; default none. Clicked.
//   Worked example: tests/minigames/harness/fixtures/SetHFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "data/MiniGameRecords.h"
#include "minigames/shared/SetTemplateGame.h"

class CFindDetail : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kSolved = 10;
    static constexpr int kFirstDetail = 1, kLastDetail = 999;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageClicked = 3;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    static bool IsDetail(const TSpriteStates* sprite) {
        return sprite && sprite->mutex >= kFirstDetail && sprite->mutex <= kLastDetail;
    }
    // Every detail shows its clicked image (false without details).
    bool AllDetailsFound() const;

    // A sprite in motion; no rule of the game sets it (the save writes its start place).
    TSpriteStates* m_pMoveSprite = nullptr;
    int m_iState = kPlaying;
    TSpriteStates* m_pHoverSprite = nullptr;
};
