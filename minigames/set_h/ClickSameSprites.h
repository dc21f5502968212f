// Three pieces of a kind (type 190): the player clicks pieces one after another; while every chosen
// piece is of one kind the choice grows, and the third piece of a kind removes the three with
// "sound_win". A piece of another kind, or a click on a sprite that is no piece, plays "sound_lose"
// and the choice is dropped after "max_time_limit" seconds or at the next click. Solved when a
// removal leaves no piece. The state text is the ids of the removed pieces.
// Description: "fire_anim" at "fire_position" (an effect drawn behind the field), "max_time_limit",
// "sound_win", "sound_lose". Sprites: "mutex" (100 a piece), "sequence" (the piece's kind; 0 does
// not decide the kind), "id", "press_sound" (every click on a piece); images 1 normal, 2 under the
// pointer, 3 chosen.
// Data keys of CClickSameSprites:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "fire_anim": particle name; default none. Drawn behind the field at "fire_position" (x,y, default 0,0).
//     "max_time_limit": number, seconds; default 0. How long a wrong choice stays shown.
//     "sound_win": sound name; default none. Three pieces removed.
//     "sound_lose": sound name; default none. A wrong click.
//   each piece ("mutex" 100):
//     "sequence": whole number; required: its kind (0 does not decide the kind).
//     "id": whole number; required: kept in the state once it is removed.
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 3 chosen (with four images
//     or more).
//     "press_sound": sound name; default none. Every click on it.
//   Worked example: tests/minigames/harness/fixtures/SetHFixtures.cpp
#pragma once
#include <optional>
#include <set>
#include <string>

#include "data/MiniGameRecords.h"
#include "minigames/shared/SetTemplateGame.h"

class CClickSameSprites : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kSolved = 10;
    static constexpr int kPieceMutex = 100;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageChosen = 3;
    // The pieces a choice removes.
    static constexpr size_t kGroupSize = 3;

    ~CClickSameSprites() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    // Every listed id's sprite is hidden; an id that names no sprite is passed over. The game's
    // state stays.
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    static bool IsPiece(const TSpriteStates* sprite) { return sprite && sprite->mutex == kPieceMutex; }
    // Every chosen piece back to image 1; the choice emptied.
    void ClearChoice();
    // The chosen pieces in list order: the first non-zero "sequence" is the kind, and every later
    // non-zero one matches it.
    bool IsOneKind() const;
    // A click on the sprite: a piece plays its "press_sound" and joins the choice (once). Whether
    // the choice still holds: exactly one chosen piece, or two or more of one kind.
    bool Choose(TSpriteStates* sprite);
    // No piece visible.
    bool NoPieceLeft() const;

    int m_iState = kPlaying;
    TSpriteStates* m_pHoverSprite = nullptr;
    float m_fErrorTime = 0.0f;
    // Pointers into the sprite list: ordered as the list is.
    std::set<TSpriteStates*> m_Chosen;
    bool m_bErrorShown = false;
    int m_iBackEffect = -1;

private:
    void StepPlaying(TSpriteStates* hovered, bool clicked, float dt);
};
