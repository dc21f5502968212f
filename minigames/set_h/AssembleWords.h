// Four words assembled by swapping letter pieces (type 189): a click chooses a piece ("mutex" 100),
// a second click exchanges the two places. Word n is the pieces of ids 10 (n - 1) + 1 to 10 n; a
// piece is in place on the start place of the sprite its "need_position" x names (or y, when not
// 0). A finished word plays "sound_win" and the finish effect ("fire_anim" at "fire_position"), then
// the movie ("steam_right_anim" at "steam_position") during which the cup 501 turns to the next
// stage at its "max_height" seconds and the cups 601-604 ("mutex" 600) open; the next word's pieces
// come when the movie ends (without an effect or a movie the game is back in play at once, the
// finished word's pieces still shown: the next word's come at a reset or a restore). Solved after
// the fourth word's effect. The state text is the stage.
// Data keys of CAssembleWords:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "fire_anim": particle name; default none. The finish effect, at "fire_position" (x,y on the screen,
//     the field origin not added; default 0,0).
//     "steam_right_anim": movie name; default none. Played after each word, at "steam_position" (x,y).
//     "sound_win": sound name; default none. A word finished.
//   each letter piece ("mutex" 100; "id" 10 (n - 1) + 1 to 10 n make word n, 1 to 4):
//     "need_position": x,y point; required: x the "id" of the sprite whose start place is its place; y,
//     when not 0, a second such sprite (a letter that occurs twice).
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 3 chosen.
//     "user_sound1": sound name; default none. Every click on it.
//   each opening cup ("mutex" 600, "id" 601 to 604; stage L hides 601 to 599 + L):
//     "press_sound": sound name; default none. It opens.
//   the cup "id" 501 (its row of images is the stage):
//     "sequence": whole number; required: images a row; row image k is (stage - 1) x n + k.
//     "max_height": number, seconds; default 0. When into the movie it moves to the next stage.
//   Worked example: tests/minigames/harness/fixtures/SetHFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class IMoviePlayer;

class CAssembleWords : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kEffect = 3, kMovie = 4, kSolved = 10, kWordDone = 11;
    static constexpr int kPieceMutex = 100, kCupMutex = 600;
    static constexpr int kCupId = 501, kFirstOpeningCup = 601;
    static constexpr int kWords = 4, kWordIds = 10;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageChosen = 3;

    ~CAssembleWords() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    // The stage is held to 1-5; stage 5 is solved.
    bool LoadState(const char* text) override;

    // Image k; for the cup 501 image ("brush" - 1) x "sequence" + k.
    void ShowState(TSpriteStates* sprite, int k);
    void SelectOrSwap(TSpriteStates* piece);
    void ApplyCupStage();
    void ShowWordPieces();
    bool IsWordAssembled();
    static int WordOf(int id) { return id >= 1 ? (id - 1) / kWordIds + 1 : 0; }

    int m_iState = kPlaying;
    TSpriteStates* m_pHoverSprite = nullptr;
    int m_iSelectedId = 0;
    int m_iLevel = 1;
    float m_fMovieTime = 0.0f;
    int m_iFinishEffect = -1;
    IMoviePlayer* m_pMovie = nullptr;
    engVector m_vMoviePos;
    TSpriteStates* m_pCup = nullptr;

private:
    // What follows the finish effect: the win after the last word, else the movie (none: back in
    // play).
    void AfterEffect();
    void AfterMovie();
};
