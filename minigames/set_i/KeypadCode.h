// A keypad (type 144). Each key ("mutex" 1-999) appends the text of its "need_states" token to the
// entry, shown by the display ("mutex" 1000) in its font or as digit pictures (the record of "id" k
// shows the k-th character). An entry as long as the wanted code's text ("words") is compared: a
// match wins; a mismatch plays the lose sound, may show a dialog and starts again. A movie loops
// beside the keypad. Keys wait 500 ms from the set-up; the state text is the empty one.
// Data keys of CEnterCode:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "words": localisation token whose text is the wanted code; required.
//     "steam_right_anim": movie name of the looping movie; default none.
//     "steam_position": x,y point on the screen (the field origin not added), the movie's place; default 0,0.
//     "steam_def_anim": dialog name of the game screen's layout, opened after a wrong code; default none.
//     "CheckButtonNeed": flag 0/1; default 0. Set: that dialog is not opened.
//     "sound_win", "sound_lose": sound names of a right and a wrong code; default none.
//   each key ("mutex" 1 to 999):
//     "need_states": localisation token whose text the key appends; required.
//     "press_sound": sound name; default none. The key pressed.
//     "States": sprite names; required: looks 1 up, 2 hovered, 3 down.
//   the display ("mutex" 1000):
//     "Animations": list: the font name of the entry and, second, its alignment as a whole number; default empty
//     (digit pictures: the record whose "id" is k shows the k-th character as image code - 46).
//     "position": x,y point, where the entry is drawn; default 0,0.
//   every record:
//     "first_angle": whole number, degrees, its angle after a reset; default 0.
//     "vector_int": list of whole numbers, degrees, the angles it may stand at after a restore; default empty.
//   Worked example: tests/minigames/harness/fixtures/SetILockFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class Font;
class IMoviePlayer;
struct TSpriteStates;

class CEnterCode : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kSolved = 10;
    static constexpr int kDisplayMutex = 1000, kLastKeyMutex = 999;
    static constexpr int kImageUp = 1, kImageOver = 2, kImageDown = 3, kImageRight = 4;
    static constexpr uint32_t kKeyGateMs = 501;  // more than 500 ms

    ~CEnterCode() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // Records that list angles ("vector_int") show image 4 when their angle is within 0.2 of one of
    // them, else image 1; the other records image 1. True when every listing record shows 4.
    bool CheckAngles();
    // The wanted code: the text of the "words" token.
    std::wstring WantedCode() const;

    int m_nGameState = kPlaying;
    TSpriteStates* m_pOverSprite = nullptr;
    TSpriteStates* m_pPressedKey = nullptr;
    std::wstring m_srEntered;
    Font* m_pFont = nullptr;
    int m_nFontAlign = 0;
    IMoviePlayer* m_pLoopMovie = nullptr;
    engVector m_vLoopMoviePos;

private:
    void PressKey(TSpriteStates& key);
    void StepMovie(float dt);
    void MakeMovie();
    bool DigitPictures() const;

    CBaseGui* m_pWrongDialog = nullptr;
};
