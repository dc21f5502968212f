// Buttons that cycle pictures until every combination is collected (type 107). Pieces ("mutex" 1 to
// 99) show a picture each (their image index); a button ("mutex" 100) turns the pieces its
// "vector_int" names one picture on (one back for a piece with "accept_good_state"). Once every
// piece shows one picture, 0.2 s after the press, that picture is collected: its movie (entry k of
// the "Animations" of the "mutex" 1000 record) plays with its indicator shown (entry k of the
// "vector_int" of the "mutex" 500 record), then the pieces are scrambled. Every picture collected,
// or the "max_count" one formed, wins: the final effect ("back_fx") plays out, then the flag. The
// state text: the collected pictures ascending, -1, every record's image index.
// Data keys of CCollectLayers2:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "max_count": whole number; default 0 (every picture must be collected). Not 0: the picture whose
//     combination wins at once.
//     "back_fx": particle name; default none. The win effect, at "back_fx_pos" (x,y, default 0,0).
//     "user_sound1": sound name; default none. The win.
//   every sprite record:
//     "mutex": whole number; default 0. 1 to 99 pieces, 100 buttons, 500 the indicator list, 501 to 999 indicators,
//     1000 the movie list.
//     "movie": movie name; default none. Drawn on it.
//     "particle_fx": particle name; default none. Started at once, at its place + "particle_fx_delta".
//   each piece:
//     "first_state": whole number; default 0. Its picture (image index) at the start.
//     "accept_good_state": flag 0/1; default 0. Set: a button turns it one picture back.
//     "States": sprite names; required: its pictures, as many as every other piece's.
//   each button ("mutex" 100):
//     "vector_int": list of "mutex" values; required: the pieces it turns.
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 3 pressed.
//     "press_sound": sound name; default none. Pressed.
//   the indicator list ("mutex" 500):
//     "vector_int": list of sprite "mutex" values; default none. Entry k the indicator of picture k.
//   the movie list ("mutex" 1000):
//     "Animations": list of movie names; default none. Entry k played when picture k is collected.
//   Worked example: tests/minigames/harness/fixtures/SetJFixtures.cpp
#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "minigames/shared/SetTemplateGame.h"

class CCollectLayers2 : public SetTemplateGame {
public:
    static constexpr int kStateIdle = 0, kStateMovie = 8, kStatePause = 9, kStateWon = 10;
    static constexpr int kButtonMutex = 100, kIndicatorListMutex = 500, kMovieHolderMutex = 1000;
    static constexpr int kWon = 1000, kNone = -1;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImagePressed = 3;
    static constexpr float kPressPause = 0.2f;
    // The final effect is waited for at most this long (a bound far above a win effect's length).
    static constexpr float kMostFinalSeconds = 60.0f;
    static constexpr int kScrambleDraws = 100;

    CCollectLayers2();
    ~CCollectLayers2() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    bool Skip() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // The topmost button under the point (null when none).
    TSpriteStates* PickButtonAt(const engVector& point);
    // -1 unless every piece shows one picture; then 1000 for the "max_count" picture, the picture
    // when it is new (1000 once every picture is collected), else -1.
    int CheckCombination();
    // Every piece draws up to 100 times for a picture no earlier piece took in this scramble (after
    // 100 misses it keeps its own); every indicator is hidden.
    void ScramblePieces();

    TSpriteStates* m_pPressedButton = nullptr;
    int m_nGameState = kStateIdle;
    TSpriteStates* m_pHoverSprite = nullptr;
    float m_fPressTimer = 0.0f;
    std::set<int> m_setCollected;
    TSpriteStates* m_pMovieSprite = nullptr;
    int m_nFinalEmitter = -1;
    float m_fFinalTime = 0.0f;

private:
    static bool IsPiece(const TSpriteStates& sprite) { return sprite.mutex >= 1 && sprite.mutex <= 99; }
    static bool IsIndicator(const TSpriteStates& sprite) { return sprite.mutex >= 501 && sprite.mutex <= 999; }
    static int ImageCount(const TSpriteStates& sprite);
    void PressButton(TSpriteStates& button);
    void StepPause(float dt);
    void StepMovie(float dt);
    void StepFinalEffect(float dt);
    void StartFinalEffect();
    void ShowIndicatorOf(int combination);
    void DestroyEffects();
};
