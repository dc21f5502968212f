// Pieces of two pictures sharing one field (type 108). A piece ("mutex" 1 to 99) is dragged to its
// "need_position" and kept there only while the indicator (the sprite whose "mutex" is the lever's
// "sequence") shows the piece's mode, its "sequence" (0 or 1); anything else flies home. The lever
// ("mutex" 100) switches the indicator's mode behind a movie ("steam_right_anim" 0 -> 1,
// "steam_wrong_anim" 1 -> 0); placed pieces show only in their own mode. Solved when every piece lies
// on its place. The state text is every sprite's position, a carried piece at home.
// Data keys of CCollectorPuzzle2:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "steam_right_anim", "steam_wrong_anim": movie names; default none. The lever's movies from mode 0 to
//     1 and back, drawn at "steam_position" (x,y, default 0,0).
//     "divide_min_lim": number, pixels; default 0. How near its place a dropped piece is kept.
//     "step": number, "MoveTowards" speed (1 = 333 units a second); default 0 (read as 1). A piece's way
//     home.
//   every sprite record ("mutex" 1 to 99 pieces, 100 the lever, any other but 0 only reacts):
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 3 picked or placed.
//     "press_sound": sound name; default none. Any click.
//   each piece:
//     "need_position": x,y point; required: its place.
//     "sequence": whole number, 0 or 1; default 0. Its mode: it is kept only while the indicator shows it.
//     "mask2_spt": sprite name; default none. Its drop area.
//     "user_sound1": sound name; default none. Accepted. "user_sound2": refused.
//   the lever ("mutex" 100):
//     "sequence": whole number; required: the "mutex" of the indicator (100: the lever is its own).
//   the indicator:
//     "States": sprite names; required: two images, mode 0 and mode 1 (fewer: it never switches).
//   Worked example: tests/minigames/harness/fixtures/SetJFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class IMoviePlayer;
class Sprite;

class CCollectorPuzzle2 : public SetTemplateGame {
public:
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageTaken = 3;
    static constexpr int kIdle = 0, kCarrying = 1, kFlyingBack = 6, kLeverMovie = 8;
    static constexpr int kLever = 100;

    CCollectorPuzzle2();
    ~CCollectorPuzzle2() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    void RefreshPieces();
    bool AllPiecesPlaced() const;
    // The indicator's mode: its image index (0 without an indicator).
    int Mode() const;

    static bool IsPiece(const TSpriteStates& sprite) { return sprite.mutex >= 1 && sprite.mutex <= 99; }
    static bool OnItsPlace(const TSpriteStates& sprite) {
        return sprite.position.x == sprite.need_position.x && sprite.position.y == sprite.need_position.y;
    }

    TSpriteStates* m_pDragObject = nullptr;
    TSpriteStates* m_pIndicator = nullptr;
    TSpriteStates* m_pLever = nullptr;
    int m_nGameState = kIdle;
    float m_fReturnSpeed = 1.0f;
    TSpriteStates* m_pHoverSprite = nullptr;
    engVector m_vGrabOffset;
    IMoviePlayer* m_pPlayingMovie = nullptr;
    // The indicator's picture of each mode: the pictures of its first two "States" as the
    // description gives them (a mend, see SwitchIndicator). The indicator is never a piece,
    // whatever its "mutex" (a mend, see RefreshPieces).
    Sprite* m_pModePictures[2] = {nullptr, nullptr};

private:
    // Trades the indicator's first two images and flips its mode; fewer than two images: nothing.
    void SwitchIndicator();
    bool OverItsPlace(const TSpriteStates& piece, const engVector& pointer) const;
    void Drop(const engVector& pointer);
};
