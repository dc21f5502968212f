// A lock of buttons pressed in a listed order (type 168): the code is "words", button ids joined by
// "|". A press on a button ("mutex" 100) plays its "press_sound" and a movie on it: the "movie"
// with "user_sound2" when it is the code's next button, else "movie2" with "user_sound1". A right
// press counts once its movie has ended; the button keeps image 4, and the progress sprite (the
// first of "mutex" 1000) shows image k + 1 after k right presses. Sprites whose "id" is at most the
// count done are no longer hit. Solved with "sound_win" once the whole code is pressed. The game
// keeps no state text.
// Data keys of CGameCombinationLock_7:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "words": list "a|b|c" of button ids; required: the code, in order.
//     "sound_win": sound name; default none. The whole code pressed.
//   every sprite record:
//     "first_angle": whole number, degrees; default 0. Its angle.
//   each button ("mutex" 100):
//     "id": whole number; required: its code value.
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 4 pressed right.
//     "press_sound": sound name; default none. Every press.
//     "movie", "user_sound2": movie and sound names; default none. A right press.
//     "movie2", "user_sound1": movie and sound names; default none. A wrong press.
//   the progress sprite (the first "mutex" 1000):
//     "States": sprite names; required: image k + 1 after k right presses.
//   Worked example: tests/minigames/harness/fixtures/SetHCodeFixtures.cpp
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class IMoviePlayer;

class CGameCombinationLock_7 : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kPressMovie = 9, kSolved = 10;
    static constexpr int kButtonMutex = 100, kProgressMutex = 1000;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageKept = 3, kImagePressed = 4;

    ~CGameCombinationLock_7() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    // Sprite positions ("eng_vec_array"); the empty state changes nothing.
    bool LoadState(const char* text) override;

    // The last sprite of the list with a "mutex" whose "id" is above the count done and whose
    // picture, placed on its parent and turned by its angle, holds the point (game coordinates).
    TSpriteStates* HitTestButtons(const engVector& point);

    int m_iState = kWaiting;
    engVector m_vLastMousePos;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pPressedButton = nullptr;
    std::vector<int> m_Code;
    uint32_t m_nCorrect = 0;

private:
    // The movie of the name, made (no name or an unknown one: none).
    static IMoviePlayer* PressMovie(const std::string& name);
    void PressButton(TSpriteStates& button);
    void StepPressMovie(float dt);
    void SetAnglesFromData();
    void DestroyButtonMovies();
};
