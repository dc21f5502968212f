// The locker buttons (type 33): buttons ("mutex" 1) pressed in by a release, each press hiding the
// button and playing the "fire_anim" movie at the pointer (the pointer held there, the cursor
// hidden); the press counts once the movie ends, and on the last of "max_count" presses the buttons
// still standing must match one of "step" patterns (each button's "Animations" 0/1), or all come
// back. The reset button ("mutex" 2) brings them back at any time; the presses left are written in
// "steam_def_anim" at "steam_position". The state is every sprite's visibility.
// Data keys of CLocker:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "max_count": whole number, the presses available; required.
//     "step": number, its whole part the number of allowed patterns; default 0.
//     "fire_anim": movie name played at the pointer after every press; default none (the press counts at once).
//     "steam_def_anim": font name of the presses left, written in the font's own colour; default none (not shown).
//     "steam_position": x,y point on the screen, where that number is centred; default 0,0.
//   each button ("mutex" 1):
//     "Animations": list of whole numbers, entry i not 0 when the button must still stand in pattern i; default
//     empty.
//     "States": sprite names; required: looks 1 normal, 2 hovered.
//     "user_sound1": sound name; default none. Pressed.
//   the reset button ("mutex" 2):
//     "States": sprite names; required: look 3 after it was used.
//     "user_sound1": sound name; default none. Pressed.
//   every sprite ("mutex" 0 never reacts):
//     "visible": flag 0/1; default 1 (only visible sprites are drawn and react).
//   Worked example: tests/minigames/harness/fixtures/SetLFixtures.cpp
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class Font;
class IMoviePlayer;

class CLocker : public SetTemplateGame {
public:
    static constexpr int kInertMutex = 0, kButtonMutex = 1, kResetMutex = 2;
    static constexpr int kLookNormal = 1, kLookOver = 2, kLookUsed = 3;
    static constexpr uint32_t kRestoreWaitMs = 700;

    CLocker();
    ~CLocker() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // Every button shown, every press back, the input waiting 700 ms, the movie stopped.
    void RestoreButtons();
    // For the last press (one left, before it is counted): the standing buttons match a pattern.
    bool CheckSolved() const;
    bool MoviePlaying() const;

    // What the description gives.
    Font* m_pCounterFont = nullptr;  // the location's font of "steam_def_anim"
    int m_nPatternCount = 0;
    // Run-time state (each button's pattern in its m_vInts).
    TSpriteStates* m_pHovered = nullptr;
    int m_nMovesLeft = 0;
    uint32_t m_dwResetTime = 0;  // the clock at the last restoring of the buttons
    IMoviePlayer* m_pMovie = nullptr;
    engVector m_vMoviePos;

private:
    // Step 3 of the frame: the movie moved on with the pointer held; false while it still plays.
    bool StepMovie(float dt);
    void PressButton(TSpriteStates& button, const engVector& pointer);
    void CountPress();
};
