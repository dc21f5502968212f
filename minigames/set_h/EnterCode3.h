// A digit code entered on keys (type 196): each key ("mutex" 100) adds its "id" to the entry, may
// play a movie (its own "movie" at its "particle_fx_delta", else the display's) and lights the
// indicators 50 + i of the places right so far. After the movie (and, with "CheckButtonNeed", once
// no key is lit any more) the entry is judged: the whole code solves, a wrong digit resets with
// "sound_lose". The code is "gun_default_strings" read from its last digit to its first. The
// display 501 hides while a key movie plays; sprite 666 stands for the ambient movie of its "movie".
// The game keeps no state text.
// Data keys of CEnterCode_3:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "gun_default_strings": whole number; required: the code, entered from its last digit to its first
//     (4071 wants the keys 1, 7, 0, 4).
//     "CheckButtonNeed": flag 0/1; default 0. Set: a pressed key stays lit "max_time_limit" seconds
//     (default 0) and the entry is judged once no key is lit.
//     "sound_win": sound name; default none. The code entered.
//     "sound_lose": sound name; default none. A wrong digit.
//   each key ("mutex" 100):
//     "id": whole number; required: the digit it enters.
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 3 lit.
//     "press_sound": sound name; default none. Pressed.
//     "movie": movie name; default none (the display's). Played after the press, at "particle_fx_delta"
//     (x,y on the screen, the field origin not added; default 0,0).
//   each indicator ("id" 50 + place, from 0):
//     "States": sprite names; required: image 1 normal, 3 while the entry is right up to its place.
//   the sprite record "id" 501 (the display, hidden while a key movie plays):
//     "neighbors": movie name; default none (no movie). The movie of the keys without one, where the
//     display stands (the field origin plus its "position").
//   the sprite record "id" 666:
//     "movie": movie name; default none. The ambient movie, looped instead of its image at its
//     "position" (x,y on the screen, the field origin not added; default 0,0).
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

class CEnterCode_3 : public SetTemplateGame {
public:
    static constexpr int kEntering = 0, kSolved = 10, kJudging = 11;
    static constexpr int kKeyMutex = 100;
    static constexpr int kFirstIndicatorId = 50, kDisplayId = 501, kAmbientId = 666;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageLit = 3;

    ~CEnterCode_3() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // The entry has the code's length and equals it.
    bool IsCodeComplete() const;
    // Lit keys (image 3) count their "max_height" down by dt; one below 0 goes dark (image 1, 0
    // left). True while a lit key has time left.
    bool UpdateKeyLights(float dt);
    // The number's decimal digits appended from the last to the first (0: one digit 0; the sign
    // is dropped).
    void AppendDigits(int number);

    int m_iState = kEntering;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pDisplay = nullptr;
    IMoviePlayer* m_pAmbientMovie = nullptr;
    IMoviePlayer* m_pKeyMovie = nullptr;
    engVector m_KeyMoviePos;
    std::vector<int> m_Code;
    std::vector<int> m_Entered;

private:
    void PressKey(TSpriteStates& key);
    // False while the key movie or a lit key holds the judging back.
    bool Judge(float dt, bool lit);
    static bool IsKey(const TSpriteStates* sprite) { return sprite && sprite->mutex == kKeyMutex; }
};
